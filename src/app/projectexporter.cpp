#include "app/projectexporter.h"

#include "document/loomsettings.h"
#include "document/projectparams.h"
#include "models/backface.h"
#include "models/banddrawing.h"
#include "models/bandmodel.h"
#include "models/cardturns.h"
#include "models/movesmodel.h"
#include "models/threadingmodel.h"
#include "models/twisttabledrawing.h"

#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPrinter>

namespace {
constexpr int printerResolution = 600;
// Without separators of its own the rotation chart is printed with one every fifth warp.
constexpr int defaultSeparatorGap = 5;
const char *const imageSuffixes[] = {"-threading.jpg", "-moves.jpg", "-band.jpg", "-back.jpg"};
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
    case Moves: {
        const QRect chart = moves->draw(painter);
        return chart.united(drawTwistTable(painter, chart));
    }
    case Band:
        break;
    case Back: {
        BackFace back(params, band, moves, threading);
        BandDrawing drawing(params, back.columnPointers());
        drawing.setWarpNumbers(back.cardNumbers());
        return drawing.draw(painter);
    }
    }
    return band->draw(painter);
}

// The cards' twist build-up goes above the rotation chart, which grows upward from the
// bottom of the page; it only runs into the top margin when the chart fills the page.
QRect ProjectExporter::drawTwistTable(QPainter *painter, const QRect &chart)
{
    const CardTurns turns(params, moves);
    const TwistTableDrawing table(params, turns, LoomSettings::thresholdTurns(params->nbHoles));
    const int width = qMax(chart.width(), painter->device()->width() / 2);
    const int gap = painter->fontMetrics().height();
    const int bottom = qMax(chart.top() - gap, table.height(painter, width));
    return table.draw(painter, QPoint(chart.left(), bottom), width);
}

bool ProjectExporter::printsBack() const
{
    return includeBack && BackFace::isAvailable(params->nbHoles);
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
    if (printsBack()) {
        printer->newPage();
        drawOn(&painter, Back);
    }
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
    QList<Drawing> drawings{Threading, Moves, Band};
    if (printsBack())
        drawings.append(Back);
    for (Drawing drawing : drawings) {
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
