#include "app/projectexporter.h"

#include "document/loomsettings.h"
#include "document/outputfiles.h"
#include "document/projectparams.h"
#include "document/xmltext.h"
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

int dots(double cm, int dpi)
{
    return int(dpi * cm / 2.54);
}

// A null image of a valid size is how Qt says that its pixels could not be allocated: it fails
// like any other allocation, instead of being drawn and written empty.
void throwIfNotAllocated(const QImage &image)
{
    if (image.isNull())
        throw std::bad_alloc();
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

QImage croppedCopy(const QImage &image, const QRect &area)
{
    QImage copy = image.copy(area);
    if (!area.isEmpty())
        throwIfNotAllocated(copy);
    return copy;
}
} // namespace

ProjectExporter::ProjectExporter(ProjectParams *params, ThreadingModel *threading,
                                 MovesModel *moves, BandModel *band)
    : params(params), threading(threading), moves(moves), band(band)
{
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
    const int dpi = device->logicalDpiY();
    const QRect page(0, 0, device->width(), device->height());
    return page.adjusted(dots(params->exportMarginLeft, dpi), dots(params->exportMarginTop, dpi),
                         -dots(params->exportMarginRight, dpi),
                         -dots(params->exportMarginBottom, dpi));
}

int ProjectExporter::outputPageCount() const
{
    return WeavingSheet::pageCount + (printsBack() ? 1 : 0);
}

QRect ProjectExporter::paintPage(QPainter *painter, int page, const QRect &area) const
{
    WeavingSheet pages = sheet();
    if (page < WeavingSheet::pageCount)
        return pages.paint(painter, WeavingSheet::Page(page), area);
    BackFace back(params, band, moves, threading);
    pages.setBackOfBand(back.cells(), back.cardNumbers());
    return pages.paint(painter, WeavingSheet::BandPage, area);
}

bool ProjectExporter::printsBack() const
{
    return includeBack && BackFace::isAvailable(params->nbHoles);
}

QString ProjectExporter::print(QPrinter *printer)
{
    if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty())
        return printPdf(printer);
    return printPages(printer);
}

QString ProjectExporter::printPages(QPrinter *printer)
{
    prepareGeometry();
    ensureMovesSeparators();
    printer->setDocName(params->name);
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(printer))
        return tr("The printer could not be started: nothing was printed.");
    paintOrAbandon(
        [&] {
            const TurningCards tickable = cards();
            const QRect area = pageArea(printer);
            const int pages =
                turningCards ? tickable.pageCount(painter.get(), area) : outputPageCount();
            for (int page = 0; page < pages; ++page) {
                if (page > 0)
                    printer->newPage();
                if (turningCards)
                    tickable.paint(painter.get(), page, area);
                else
                    paintPage(painter.get(), page, area);
            }
            painter->end();
        },
        painter);
    if (printer->printerState() == QPrinter::Error)
        return tr("The printer reported an error: the pages may be incomplete.");
    return QString();
}

// The printer writes its file itself and says nothing when the disk fills up. It is given a
// draft in a private folder instead; the draft is checked to be a complete document and only
// then written over the chosen file, which is kept as it was on any failure.
QString ProjectExporter::printPdf(QPrinter *printer)
{
    const QString target = printer->outputFileName();
    QTemporaryDir drafts;
    if (!drafts.isValid())
        return OutputFiles::failureText(target, drafts.errorString());
    const QString draftName = drafts.filePath(QStringLiteral("draft.pdf"));
    printer->setOutputFileName(draftName);
    const QString error = printPages(printer);
    printer->setOutputFileName(target);
    if (!error.isEmpty())
        return OutputFiles::failureText(target, error);
    QFile draft(draftName);
    if (!draft.open(QIODevice::ReadOnly))
        return OutputFiles::failureText(target, draft.errorString());
    const QByteArray pdf = draft.readAll();
    if (!pdf.startsWith(pdfHeader) || !pdf.trimmed().endsWith(pdfTrailer))
        return OutputFiles::failureText(
            target, tr("the printed document is incomplete (is the temporary folder %1 full?)")
                        .arg(QDir::toNativeSeparators(QDir::tempPath())));
    return OutputFiles::write(target, pdf);
}

QStringList ProjectExporter::exportImages(const QString &directory, ImageFormat format)
{
    return exportImages(directory, params->name, format);
}

QStringList ProjectExporter::exportImages(const QString &directory, const QString &baseName,
                                          ImageFormat format)
{
    const qint64 picks = qint64(params->bandWidth) * params->totalPicks;
    if (format == Svg && picks > maxSvgPicks)
        return {tr("The band has %L1 picks in all; an SVG export holds at most %L2. Choose PNG or "
                   "JPEG for this band.")
                    .arg(picks)
                    .arg(maxSvgPicks)};
    QImage image(imageWidth, imageHeight, QImage::Format_RGB888);
    throwIfNotAllocated(image);
    image.setDotsPerMeterX(imageDotsPerMeter);
    image.setDotsPerMeterY(imageDotsPerMeter);
    prepareGeometry();
    ensureMovesSeparators();

    // All pages are drawn and encoded before any is written, and written as one set: an
    // image that cannot be written leaves the older ones in place.
    OutputFiles files;
    const QString base = QDir(directory).filePath(OutputFiles::safeFileName(baseName));
    for (int page = 0; page < outputPageCount(); ++page) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QRect covered = paintPage(&painter, page, pageArea(&image));
        painter.end();
        covered =
            covered.adjusted(-imageBorder, -imageBorder, imageBorder, imageBorder) & image.rect();
        const QString fileName =
            base + QLatin1String(pageSuffixes[page]) + QLatin1Char('.') + suffixOf(format);
        QByteArray bytes;
        QString error = format == Svg
                            ? encodeSvg(page, pageArea(&image), covered, fileName, bytes)
                            : encodeImage(croppedCopy(image, covered), fileName, format, bytes);
        if (error.isEmpty())
            error = files.add(fileName, bytes);
        if (!error.isEmpty())
            return {error};
    }
    const QString error = files.commit();
    return error.isEmpty() ? QStringList() : QStringList{error};
}

QString ProjectExporter::encodeImage(const QImage &image, const QString &fileName,
                                     ImageFormat format, QByteArray &bytes) const
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format == Png ? "PNG" : "JPG");
    if (writer.write(image))
        return QString();
    return OutputFiles::failureText(fileName, writer.errorString());
}

// The page painted again as vector drawing, laid out as on the image and cropped to what it
// covered there: the same physical size as the other formats.
QString ProjectExporter::encodeSvg(int page, const QRect &area, const QRect &covered,
                                   const QString &fileName, QByteArray &bytes) const
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    auto svg = std::make_unique<QSvgGenerator>();
    svg->setOutputDevice(&buffer);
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
        return OutputFiles::failureText(fileName, tr("the drawing could not be started"));
    paintOrAbandon(
        [&] {
            painter->fillRect(covered, Qt::white);
            paintPage(painter.get(), page, area);
            painter->end();
        },
        painter, svg);
    // The drawn texts are escaped by the generator, but control characters of a name pass
    // through it and would make the file one no XML parser reads.
    bytes = XmlText::withoutForbidden(bytes);
    return QString();
}
