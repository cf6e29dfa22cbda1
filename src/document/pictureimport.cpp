/*
 * Turns a picture into a painted band, and the band into a new project. The picture is flattened
 * onto white, scaled to one pixel per card and pick, and quantised; the index of each pixel then
 * becomes a colour code in its card's column. convert() touches no project and returns a Band that
 * owns its palette and cells, so createProject() can close the open project first and still have
 * both. Settings that fail check() give an empty Band, with no warps and zero picks, and
 * createProject() takes the band as it is given.
 */
#include "document/pictureimport.h"

#include "base/encodings.h"
#include "base/projectparams.h"
#include "document/project.h"
#include "guess/colourdistance.h"
#include "models/bandmodel.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <libimagequant.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr int paletteSize = 16;

struct LiqDeleter
{
    void operator()(liq_attr *attr) const { liq_attr_destroy(attr); }
    void operator()(liq_image *image) const { liq_image_destroy(image); }
    void operator()(liq_result *result) const { liq_result_destroy(result); }
};
template <typename T> using LiqPointer = std::unique_ptr<T, LiqDeleter>;

// Index of the palette entry with the smallest deltaE. The comparison is strict, so of equal
// entries the first wins; an empty palette also gives 0.
int nearest(const QColor &colour, const QList<QColor> &palette)
{
    int best = 0;
    double bestDistance = std::numeric_limits<double>::max();
    for (int i = 0; i < palette.size(); ++i) {
        const double distance = ColourDistance::deltaE(colour, palette.at(i));
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

// Palette indices of every pixel of `rgba` (width × height, RGBA bytes) and the colours they
// name; fixed colours, when given, are the only ones the quantiser may choose.
bool quantise(const QImage &rgba, int colours, const QList<QColor> &fixed, bool dither,
              std::vector<unsigned char> &indices, QList<QColor> &chosen)
{
    LiqPointer<liq_attr> attr(liq_attr_create());
    if (!attr || liq_set_max_colors(attr.get(), colours) != LIQ_OK)
        return false;
    // The image refers to the pixels of `rgba` without copying them, so `rgba` must outlive it.
    // RGBA8888 rows are four bytes a pixel with no padding, which is the layout expected here.
    LiqPointer<liq_image> image(
        liq_image_create_rgba(attr.get(), rgba.constBits(), rgba.width(), rgba.height(), 0));
    if (!image)
        return false;
    for (const QColor &colour : fixed) {
        const liq_color c{uchar(colour.red()), uchar(colour.green()), uchar(colour.blue()), 255};
        liq_image_add_fixed_color(image.get(), c);
    }
    liq_result *raw = nullptr;
    if (liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK || !raw)
        return false;
    LiqPointer<liq_result> result(raw);
    // The level has to be set before the remapping below, which is the step that dithers.
    liq_set_dithering_level(result.get(), dither ? 1.0f : 0.0f);
    indices.resize(size_t(rgba.width()) * size_t(rgba.height()));
    if (liq_write_remapped_image(result.get(), image.get(), indices.data(), indices.size()) !=
        LIQ_OK)
        return false;
    // Read after the remapping, which may still adjust the colours. The count can be lower than
    // the number asked for.
    const liq_palette *palette = liq_get_palette(result.get());
    chosen.clear();
    for (unsigned i = 0; i < palette->count; ++i)
        chosen.append(QColor(palette->entries[i].r, palette->entries[i].g, palette->entries[i].b));
    return true;
}

} // namespace

Result<QImage> PictureImport::read(const QString &fileName)
{
    QImageReader reader(fileName);
    // Applies the orientation stored in the file, so that cards run across the picture as it is
    // meant to be seen.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return Outcome::failure(tr("Cannot read the picture %1: %2.")
                                    .arg(QFileInfo(fileName).fileName(), reader.errorString()));
    return image;
}

int PictureImport::proportionalPicks(QSize picture, int cards, int pickWidth, int pickLength)
{
    if (picture.isEmpty() || cards <= 0 || pickWidth <= 0 || pickLength <= 0)
        return 1;
    // A picture of 800 × 600 on 24 cards with picks 10 wide and 20 long gives 24 * 10 * 600 / (800
    // * 20) = 9 picks. Starting from a double keeps the products from overflowing an int.
    const double picks =
        double(cards) * pickWidth * picture.height() / (double(picture.width()) * pickLength);
    return std::clamp(int(std::lround(picks)), 1, maxPicks);
}

Outcome PictureImport::check(const Settings &settings)
{
    if (settings.cards < 1 || settings.cards > maxCards)
        return Outcome::failure(tr("The cards must be between 1 and %1.").arg(maxCards));
    // Zero passes, as it stands for the picture's proportions.
    if (settings.picks < 0 || settings.picks > maxPicks)
        return Outcome::failure(tr("The picks must be between 1 and %1.").arg(maxPicks));
    if (settings.holes < minHoles || settings.holes > maxHoles)
        return Outcome::failure(
            tr("The holes must be between %1 and %2.").arg(minHoles).arg(maxHoles));
    if (settings.colours < minColours || settings.colours > maxColours)
        return Outcome::failure(
            tr("The colours must be between %1 and %2.").arg(minColours).arg(maxColours));
    return Outcome::done();
}

PictureImport::Band PictureImport::convert(const QImage &picture, const Settings &settings,
                                           const QList<QColor> &palette)
{
    Band band;
    if (picture.isNull() || check(settings).failed())
        return band;
    const int cards = settings.cards;
    // Zero becomes a single pick here: a caller that wants the proportions kept passes the result
    // of proportionalPicks().
    const int picks = settings.picks > 0 ? settings.picks : 1;
    band.picks = picks;
    // Transparent parts show as white, the colour of the cloth behind a picture.
    QImage flat(picture.size(), QImage::Format_RGBA8888);
    flat.fill(Qt::white);
    {
        // The inner scope ends the painter before `flat` is read.
        QPainter painter(&flat);
        painter.drawImage(0, 0, picture);
    }
    // Smooth scaling may return another pixel format, while quantise() reads the bytes as RGBA.
    const QImage scaled = flat.scaled(cards, picks, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGBA8888);
    std::vector<unsigned char> indices;
    QList<QColor> chosen;
    QList<QColor> fixed;
    if (settings.projectPalette) {
        for (const QColor &colour : palette) {
            // Repeated entries would inflate the number of colours asked for below.
            if (!fixed.contains(colour))
                fixed.append(colour);
        }
    }
    const int colours = settings.projectPalette ? int(fixed.size()) : settings.colours;
    // `band` already holds its picks, so a fresh Band is returned to keep a failure empty.
    if (!quantise(scaled, std::max(colours, minColours), fixed, settings.dither, indices, chosen))
        return Band();
    // Each chosen colour gets its palette entry: the nearest of the project's palette, or the
    // first entries in the order the quantiser gave.
    QList<int> codeOf;
    if (settings.projectPalette) {
        band.palette = palette;
        // Codes count from 1, palette indices from 0: a colour nearest to entry 3 gets code 4.
        for (const QColor &colour : chosen)
            codeOf.append(nearest(colour, palette) + 1);
    } else {
        band.palette = chosen;
        for (int i = 0; i < chosen.size(); ++i)
            codeOf.append(i + 1);
        // Entries the picture leaves free keep the colour that `palette` has at the same position.
        for (int i = int(band.palette.size()); i < paletteSize; ++i)
            band.palette.append(palette.value(i, QColor(Qt::white)));
    }
    band.palette.resize(paletteSize, QColor(Qt::white));
    band.warps = QList<QList<quint16>>(cards, QList<quint16>(picks, 0));
    for (int y = 0; y < picks; ++y) {
        const int pick = picks - 1 - y; // the bottom row is pick 1
        for (int x = 0; x < cards; ++x) {
            // Indices run row by row from the top: with 24 cards, row 2 and column 5 are at 2 * 24
            // + 5 = 53.
            const int index = indices[size_t(y) * size_t(cards) + size_t(x)];
            band.warps[x][pick] = quint16(codeOf.value(index, 1) & PickCell::colorMask);
        }
    }
    return band;
}

void PictureImport::createProject(Project &project, const Band &band, const Settings &settings,
                                  const QString &name)
{
    // Closing resets the parameters, so it must come before they are set; the parameter object
    // itself stays the same.
    project.close();
    ProjectParams &params = *project.params();
    params.setName(name);
    params.setBandWidth(int(band.warps.size()));
    params.setNbHoles(settings.holes);
    params.setNbPatterns(1);
    params.setPatternLength(band.picks);
    for (int i = 0; i < band.palette.size() && i < paletteSize; ++i)
        params.setPalette(i, band.palette.at(i));
    // The models are built from the parameters, so the sizes above must be in place by now.
    project.create();
    QList<QList<quint16>> warps = project.band()->warps;
    for (int w = 0; w < band.warps.size() && w < warps.size(); ++w) {
        QList<quint16> &warp = warps[w];
        const QList<quint16> &cells = band.warps.at(w);
        // Cell 0 of a model's warp is no pick of the picture: pick 1, at index 0 in the band, goes
        // to index 1. Only the colour bits are replaced; the others stay as the model made them.
        for (int p = 0; p < cells.size() && p + 1 < warp.size(); ++p)
            warp[p + 1] = quint16((warp[p + 1] & ~PickCell::colorMask) | cells.at(p));
    }
    project.band()->setModel(std::move(warps));
    // Nothing is guessed: a picture's columns rarely weave, and Make weavable follows.
    project.finishLoading();
}
