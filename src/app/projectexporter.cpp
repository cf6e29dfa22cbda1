#include "app/projectexporter.h"

#include "document/projectparams.h"
#include "models/bandmodel.h"
#include "models/movesmodel.h"
#include "models/threadingmodel.h"

#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPrinter>

namespace {
constexpr int printerResolution = 600;
// Without separators of its own the rotation chart is printed with one every fifth warp.
constexpr int defaultSeparatorGap = 5;
const char *const imageSuffixes[] = {"-threading.jpg", "-moves.jpg", "-band.jpg"};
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

void ProjectExporter::prepareGeometry()
{
    params->setExportForPrinter();
}

void ProjectExporter::ensureMovesSeparators()
{
    if (params->movesVertSeps.isEmpty())
        params->setMovesVertSep(defaultSeparatorGap);
}

QRect ProjectExporter::drawOn(QPainter *painter, Drawing drawing)
{
    switch (drawing) {
    case Threading:
        return threading->draw(painter);
    case Moves:
        return moves->draw(painter);
    case Band:
        break;
    }
    return band->draw(painter);
}

QString ProjectExporter::print(QPrinter *printer)
{
    prepareGeometry();
    ensureMovesSeparators();
    QPainter painter;
    if (!painter.begin(printer))
        return tr("The printer could not be started: nothing was printed.");
    drawOn(&painter, Threading);
    printer->newPage();
    drawOn(&painter, Moves);
    printer->newPage();
    drawOn(&painter, Band);
    painter.end();
    if (printer->printerState() == QPrinter::Error)
        return tr("The printer reported an error: the pages may be incomplete.");
    return QString();
}

QStringList ProjectExporter::exportImages(const QString &directory)
{
    return exportImages(directory, params->name);
}

QStringList ProjectExporter::exportImages(const QString &directory, const QString &baseName)
{
    QImage image(imageWidth, imageHeight, QImage::Format_RGB888);
    image.setDotsPerMeterX(imageDotsPerMeter);
    image.setDotsPerMeterY(imageDotsPerMeter);
    prepareGeometry();

    QStringList errors;
    const QString base = directory + QLatin1Char('/') + baseName;
    for (Drawing drawing : {Threading, Moves, Band}) {
        QPainter painter(&image);
        painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
        painter.drawRect(QRect(QPoint(0, 0), QPoint(imageWidth - 1, imageHeight - 1)));
        if (drawing == Moves)
            ensureMovesSeparators();
        const QRect covered = drawOn(&painter, drawing);
        painter.end();
        const QString error =
            writeImage(image.copy(covered), base + QLatin1String(imageSuffixes[drawing]));
        if (!error.isEmpty())
            errors.append(error);
    }
    return errors;
}

QString ProjectExporter::writeImage(const QImage &image, const QString &fileName) const
{
    QImageWriter writer(fileName, "JPG");
    if (writer.write(image))
        return QString();
    return tr("The image %1 could not be written: %2")
        .arg(QDir::toNativeSeparators(fileName), writer.errorString());
}
