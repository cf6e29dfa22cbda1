#include "app/projectexporter.h"

#include "document/projectparams.h"
#include "models/bandmodel.h"
#include "models/movesmodel.h"
#include "models/threadingmodel.h"
#include "models/weavingsheet.h"

#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPrinter>
#include <QSvgGenerator>

namespace {
constexpr int printerResolution = 600;
constexpr int imageResolution = 200;
// Without separators of its own the rotation chart is printed with one every fifth warp.
constexpr int defaultSeparatorGap = 5;
// A thin white border around what a page covers, so that nothing touches the image's edge.
constexpr int imageBorder = 10;
const char *const pageSuffixes[] = {"-threading", "-moves", "-band", "-turning"};

int dots(double cm, int dpi)
{
    return int(dpi * cm / 2.54);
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
    return WeavingSheet(params, band->warps, moves->movesForS, moves->movesForZ,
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
QRect ProjectExporter::pageArea(const QPaintDevice *device) const
{
    const int dpi = device->logicalDpiY();
    const QRect page(0, 0, device->width(), device->height());
    return page.adjusted(dots(params->exportMarginLeft, dpi), dots(params->exportMarginTop, dpi),
                         -dots(params->exportMarginRight, dpi),
                         -dots(params->exportMarginBottom, dpi));
}

QString ProjectExporter::print(QPrinter *printer)
{
    prepareGeometry();
    ensureMovesSeparators();
    printer->setDocName(params->name);
    QPainter painter;
    if (!painter.begin(printer))
        return tr("The printer could not be started: nothing was printed.");
    const WeavingSheet pages = sheet();
    for (int page = 0; page < WeavingSheet::pageCount; ++page) {
        if (page > 0)
            printer->newPage();
        pages.paint(&painter, WeavingSheet::Page(page), pageArea(printer));
    }
    painter.end();
    if (printer->printerState() == QPrinter::Error)
        return tr("The printer reported an error: the pages may be incomplete.");
    return QString();
}

QStringList ProjectExporter::exportImages(const QString &directory, ImageFormat format)
{
    return exportImages(directory, params->name, format);
}

QStringList ProjectExporter::exportImages(const QString &directory, const QString &baseName,
                                          ImageFormat format)
{
    QImage image(imageWidth, imageHeight, QImage::Format_RGB888);
    image.setDotsPerMeterX(imageDotsPerMeter);
    image.setDotsPerMeterY(imageDotsPerMeter);
    prepareGeometry();
    ensureMovesSeparators();

    QStringList errors;
    const QString base = directory + QLatin1Char('/') + baseName;
    const WeavingSheet pages = sheet();
    for (int page = 0; page < WeavingSheet::pageCount; ++page) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QRect covered = pages.paint(&painter, WeavingSheet::Page(page), pageArea(&image));
        painter.end();
        covered =
            covered.adjusted(-imageBorder, -imageBorder, imageBorder, imageBorder) & image.rect();
        const QString fileName =
            base + QLatin1String(pageSuffixes[page]) + QLatin1Char('.') + suffixOf(format);
        const QString error = format == Svg ? writeSvg(page, pageArea(&image), covered, fileName)
                                            : writeImage(image.copy(covered), fileName, format);
        if (!error.isEmpty())
            errors.append(error);
    }
    return errors;
}

QString ProjectExporter::writeImage(const QImage &image, const QString &fileName,
                                    ImageFormat format) const
{
    QImageWriter writer(fileName, format == Png ? "PNG" : "JPG");
    if (writer.write(image))
        return QString();
    return tr("The image %1 could not be written: %2")
        .arg(QDir::toNativeSeparators(fileName), writer.errorString());
}

// The page painted again as vector drawing, laid out as on the image and cropped to what it
// covered there: the same physical size as the other formats.
QString ProjectExporter::writeSvg(int page, const QRect &area, const QRect &covered,
                                  const QString &fileName) const
{
    QSvgGenerator svg;
    svg.setFileName(fileName);
    svg.setResolution(imageResolution);
    svg.setSize(covered.size());
    svg.setViewBox(covered);
    svg.setTitle(params->name + QStringLiteral(" — ") +
                 WeavingSheet::pageTitle(WeavingSheet::Page(page)));
    QPainter painter;
    if (!painter.begin(&svg))
        return tr("The image %1 could not be written.").arg(QDir::toNativeSeparators(fileName));
    painter.fillRect(covered, Qt::white);
    sheet().paint(&painter, WeavingSheet::Page(page), area);
    painter.end();
    return QString();
}
