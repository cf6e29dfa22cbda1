#include "app/projectexporter.h"

#include "base/outputfiles.h"
#include "base/projectparams.h"
#include "base/xmltext.h"
#include "document/loomsettings.h"
#include "models/backface.h"
#include "models/bandmodel.h"
#include "models/cardturns.h"
#include "models/movesmodel.h"
#include "models/threadingmodel.h"
#include "models/turningcards.h"
#include "models/weavingsheet.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPrinter>
#include <QSvgGenerator>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <new>

namespace {
constexpr int printerResolution = 600;
constexpr int imageResolution = 200;
// Without separators of its own the rotation chart is printed with one every fifth warp.
constexpr int defaultSeparatorGap = 5;
// A thin white border around what a page covers, so that nothing touches the image's edge.
constexpr int imageBorder = 10;
// The sheet's pages, then the back of the band when it is part of the output.
const char *const pageSuffixes[] = {"-threading", "-moves", "-band", "-turning", "-back"};
// How every PDF document starts and how a complete one ends.
const QByteArray pdfHeader = QByteArrayLiteral("%PDF-");
const QByteArray pdfTrailer = QByteArrayLiteral("%%EOF");
// Where the trailer is looked for: the end of the document, line ends after it included.
constexpr qint64 pdfTailSize = 64;
constexpr qint64 copyPieceSize = 1 << 20;

int dots(double cm, int dpi)
{
    return int(dpi * cm / 2.54);
}

// Paints, with owned holding the painter (and its device when it is ours). When memory runs
// out meanwhile, they are left unfinished, never deleted: finishing the painter writes the rest
// of the document, which needs the memory that has just run out, from a destructor, where a
// second failure would end the program at once. The run fails anyway, and its draft is dropped.
template <typename Paint, typename... Owned>
void paintOrAbandon(Paint paint, std::unique_ptr<Owned> &...owned)
{
    try {
        paint();
    } catch (const std::bad_alloc &) {
        (owned.release(), ...);
        throw;
    }
}

// Passes what the SVG generator writes on to the file, less the characters XML forbids: the
// drawn texts are escaped by the generator, but control characters of a name pass through it
// and would make the file one no XML parser reads. The page goes to the file as it is written,
// never held as a second copy.
class CleanedOutput : public QIODevice
{
  public:
    explicit CleanedOutput(QIODevice *file) : file(file) { open(QIODevice::WriteOnly); }

    // Writes what was kept back; false when any write to the file failed.
    bool finish()
    {
        passOn(filter.finish());
        return !failed;
    }

  protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        passOn(filter.feed(QByteArrayView(data, size)));
        return failed ? -1 : size;
    }

  private:
    void passOn(const QByteArray &bytes)
    {
        if (!failed && !bytes.isEmpty())
            failed = file->write(bytes) != bytes.size();
    }

    QIODevice *file;
    XmlText::ForbiddenFilter filter;
    bool failed = false;
};

} // namespace

ProjectExporter::ProjectExporter(ProjectParams *params, ThreadingModel *threading,
                                 MovesModel *moves, BandModel *band)
    : params(params), threading(threading), moves(moves), band(band)
{
}

QString ProjectExporter::outOfMemoryText()
{
    return tr("Not enough memory to finish the command: nothing was written.");
}

std::unique_ptr<QPrinter> ProjectExporter::createPrinter()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    printer->setPageOrientation(QPageLayout::Landscape);
    printer->setColorMode(QPrinter::Color);
    printer->setResolution(printerResolution);
    return printer;
}

bool ProjectExporter::formatFromName(const QString &name, ImageFormat &format)
{
    const QString lower = name.toLower();
    if (lower == QLatin1String("jpg") || lower == QLatin1String("jpeg"))
        format = Jpeg;
    else if (lower == QLatin1String("png"))
        format = Png;
    else if (lower == QLatin1String("svg"))
        format = Svg;
    else
        return false;
    return true;
}

QString ProjectExporter::suffixOf(ImageFormat format)
{
    switch (format) {
    case Png:
        return QStringLiteral("png");
    case Svg:
        return QStringLiteral("svg");
    case Jpeg:
        break;
    }
    return QStringLiteral("jpg");
}

QStringList ProjectExporter::formatNames()
{
    return {suffixOf(Jpeg), suffixOf(Png), suffixOf(Svg)};
}

WeavingSheet ProjectExporter::sheet() const
{
    return WeavingSheet(params, band->warps, moves->movesForS, moves->movesForZ, moves->flips,
                        threading->threadingForS, threading->threadingForZ);
}

void ProjectExporter::prepareGeometry()
{
    params->setExportForPrinter();
}

void ProjectExporter::ensureMovesSeparators()
{
    if (params->movesVertSeps.isEmpty())
        params->setMovesVertSep(defaultSeparatorGap);
}

// The device's page inside the export margins of the project.
TurningCards ProjectExporter::cards() const
{
    return TurningCards(params, moves->movesForS, moves->movesForZ, moves->flips,
                        CardTurns(params, moves).homePicks());
}

QRect ProjectExporter::pageArea(const QPaintDevice *device) const
{
    return pageArea(QSize(device->width(), device->height()), device->logicalDpiY());
}

QRect ProjectExporter::pageArea(const QSize &size, int dpi) const
{
    const QRect page(QPoint(0, 0), size);
    return page.adjusted(dots(params->exportMarginLeft, dpi), dots(params->exportMarginTop, dpi),
                         -dots(params->exportMarginRight, dpi),
                         -dots(params->exportMarginBottom, dpi));
}

int ProjectExporter::outputPageCount() const
{
    return WeavingSheet::pageCount + (printsBack() ? 1 : 0);
}

WeavingSheet ProjectExporter::sheetFor(int page) const
{
    WeavingSheet pages = sheet();
    if (page >= WeavingSheet::pageCount) {
        BackFace back(params, band, moves, threading);
        pages.setBackOfBand(back.cells(), back.cardNumbers());
    }
    return pages;
}

WeavingSheet::Page ProjectExporter::sheetPage(int page)
{
    return page < WeavingSheet::pageCount ? WeavingSheet::Page(page) : WeavingSheet::BandPage;
}

QRect ProjectExporter::paintPage(QPainter *painter, int page, const QRect &area) const
{
    return sheetFor(page).paint(painter, sheetPage(page), area);
}

bool ProjectExporter::printsBack() const
{
    return includeBack && BackFace::isAvailable(params->nbHoles);
}

Outcome ProjectExporter::print(QPrinter *printer)
{
    if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty())
        return printPdf(printer);
    return printPages(printer);
}

Outcome ProjectExporter::printPages(QPrinter *printer)
{
    prepareGeometry();
    ensureMovesSeparators();
    printer->setDocName(params->name);
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(printer))
        return Outcome::failure(tr("The printer could not be started: nothing was printed."));
    paintOrAbandon(
        [&] {
            const QRect area = pageArea(printer);
            const auto paintEach = [&](int pages, const std::function<void(int)> &paint) {
                for (int page = 0; page < pages; ++page) {
                    if (page > 0)
                        printer->newPage();
                    paint(page);
                }
            };
            // The turning list follows every card over the whole band: only when it is printed.
            if (turningCards) {
                const TurningCards tickable = cards();
                paintEach(tickable.pageCount(painter.get(), area),
                          [&](int page) { tickable.paint(painter.get(), page, area); });
            } else {
                paintEach(outputPageCount(),
                          [&](int page) { paintPage(painter.get(), page, area); });
            }
            painter->end();
        },
        painter);
    if (printer->printerState() == QPrinter::Error)
        return Outcome::failure(tr("The printer reported an error: the pages may be incomplete."));
    return Outcome::done();
}

// The printer writes its file itself and says nothing when the disk fills up. It is given a
// draft in a private folder instead; the draft is checked to be a complete document and only
// then written over the chosen file, which is kept as it was on any failure.
Outcome ProjectExporter::printPdf(QPrinter *printer)
{
    const QString target = printer->outputFileName();
    const auto failure = [&target](const QString &reason) {
        return Outcome::failure(OutputFiles::failureText(target, reason));
    };
    QTemporaryDir drafts;
    if (!drafts.isValid())
        return failure(drafts.errorString());
    const QString draftName = drafts.filePath(QStringLiteral("draft.pdf"));
    printer->setOutputFileName(draftName);
    const Outcome printed = printPages(printer);
    printer->setOutputFileName(target);
    if (printed.failed())
        return failure(printed.message());
    QFile draft(draftName);
    if (!draft.open(QIODevice::ReadOnly))
        return failure(draft.errorString());
    if (!isCompletePdf(draft))
        return failure(tr("the printed document is incomplete (is the temporary folder %1 full?)")
                           .arg(QDir::toNativeSeparators(QDir::tempPath())));
    // Copied a piece at a time: a band's document can be tens of megabytes.
    OutputFiles files;
    Outcome written = files.add(target, [&draft](QIODevice &file) {
        draft.seek(0);
        QByteArray piece;
        while (!(piece = draft.read(copyPieceSize)).isEmpty()) {
            if (file.write(piece) != piece.size())
                return false;
        }
        return draft.error() == QFileDevice::NoError;
    });
    if (written)
        written = files.commit();
    return written;
}

// Whether the document starts as a PDF does and ends with the mark of a complete one.
bool ProjectExporter::isCompletePdf(QFile &pdf)
{
    const QByteArray head = pdf.read(pdfHeader.size());
    if (head != pdfHeader)
        return false;
    const qint64 size = pdf.size();
    if (!pdf.seek(qMax<qint64>(0, size - pdfTailSize)))
        return false;
    return pdf.read(pdfTailSize).trimmed().endsWith(pdfTrailer);
}

Outcome ProjectExporter::exportImages(const QString &directory, ImageFormat format)
{
    return exportImages(directory, params->name, format);
}

Outcome ProjectExporter::exportImages(const QString &directory, const QString &baseName,
                                      ImageFormat format)
{
    const qint64 picks = qint64(params->bandWidth) * params->totalPicks;
    if (format == Svg && picks > maxSvgPicks)
        return Outcome::failure(tr("The band has %L1 picks in all; an SVG export holds at most "
                                   "%L2. Choose PNG or JPEG for this band.")
                                    .arg(picks)
                                    .arg(maxSvgPicks));
    QImage image(imageWidth, imageHeight, QImage::Format_RGB888);
    // A null image of a valid size is how Qt says that its pixels could not be allocated.
    if (image.isNull())
        return Outcome::failure(outOfMemoryText());
    image.setDotsPerMeterX(imageDotsPerMeter);
    image.setDotsPerMeterY(imageDotsPerMeter);
    prepareGeometry();
    ensureMovesSeparators();

    // Every page is staged before any is put in place: an image that cannot be written leaves
    // the older ones as they were. Each page goes to its draft as soon as it is drawn, so that
    // memory holds one page at a time.
    OutputFiles files;
    const QString base = QDir(directory).filePath(OutputFiles::safeFileName(baseName));
    for (int page = 0; page < outputPageCount(); ++page) {
        const QString fileName =
            base + QLatin1String(pageSuffixes[page]) + QLatin1Char('.') + suffixOf(format);
        const Outcome added = format == Svg ? addSvg(files, page, image, fileName)
                                            : addImage(files, page, image, fileName, format);
        if (added.failed())
            return added;
    }
    return files.commit();
}

QRect ProjectExporter::croppedToImage(const QRect &covered)
{
    return covered.adjusted(-imageBorder, -imageBorder, imageBorder, imageBorder) &
           QRect(0, 0, imageWidth, imageHeight);
}

Outcome ProjectExporter::addImage(OutputFiles &files, int page, QImage &image,
                                  const QString &fileName, ImageFormat format) const
{
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect covered = croppedToImage(paintPage(&painter, page, pageArea(&image)));
    painter.end();
    const QImage cropped = image.copy(covered);
    if (cropped.isNull() && !covered.isEmpty())
        return Outcome::failure(outOfMemoryText());
    const Result<QByteArray> encoded = encodeImage(cropped, fileName, format);
    return encoded ? files.add(fileName, encoded.value()) : encoded.outcome();
}

Result<QByteArray> ProjectExporter::encodeImage(const QImage &image, const QString &fileName,
                                                ImageFormat format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format == Png ? "PNG" : "JPG");
    if (!writer.write(image))
        return Outcome::failure(OutputFiles::failureText(fileName, writer.errorString()));
    buffer.close();
    return bytes;
}

// The page as vector drawing, laid out as on the image and cropped to what it covers there:
// the same physical size as the other formats. Its extent is found by laying the page out on
// the image without drawing it, so that the page is drawn once, into the SVG.
Outcome ProjectExporter::addSvg(OutputFiles &files, int page, const QImage &image,
                                const QString &fileName) const
{
    const WeavingSheet pages = sheetFor(page);
    const QRect area = pageArea(&image);
    QImage layout(1, 1, image.format());
    layout.setDotsPerMeterX(image.dotsPerMeterX());
    layout.setDotsPerMeterY(image.dotsPerMeterY());
    QPainter measurer(&layout);
    const QRect covered = croppedToImage(pages.coveredArea(&measurer, sheetPage(page), area));
    measurer.end();

    Outcome drawn;
    const Outcome added = files.add(fileName, [&](QIODevice &file) {
        drawn = drawSvg(file, pages, page, area, covered);
        return !drawn.failed();
    });
    if (drawn.failed())
        return Outcome::failure(OutputFiles::failureText(fileName, drawn.message()));
    return added;
}

Outcome ProjectExporter::drawSvg(QIODevice &file, const WeavingSheet &pages, int page,
                                 const QRect &area, const QRect &covered) const
{
    CleanedOutput output(&file);
    auto svg = std::make_unique<QSvgGenerator>();
    svg->setOutputDevice(&output);
    svg->setResolution(imageResolution);
    svg->setSize(covered.size());
    svg->setViewBox(covered);
    const QString title = page < WeavingSheet::pageCount
                              ? WeavingSheet::pageTitle(WeavingSheet::Page(page))
                              : WeavingSheet::tr("Back of band");
    // The generator writes its title as it is given: a name holding markup would end up as
    // live markup in the file.
    svg->setTitle(XmlText::escaped(params->name + QStringLiteral(" — ") + title));
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(svg.get()))
        return Outcome::failure(tr("the drawing could not be started"));
    paintOrAbandon(
        [&] {
            painter->fillRect(covered, Qt::white);
            pages.paint(painter.get(), sheetPage(page), area);
            painter->end();
        },
        painter, svg);
    // A failed write is explained by the file's own error.
    return output.finish() ? Outcome::done() : Outcome::failure(file.errorString());
}
