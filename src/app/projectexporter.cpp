#include "app/projectexporter.h"

#include "document/loomsettings.h"
#include "document/outputfiles.h"
#include "document/projectparams.h"
#include "models/backface.h"
#include "models/banddrawing.h"
#include "models/bandmodel.h"
#include "models/cardturns.h"
#include "models/movesmodel.h"
#include "models/threadingmodel.h"
#include "models/twisttabledrawing.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

namespace {
constexpr int printerResolution = 600;
// Without separators of its own the rotation chart is printed with one every fifth warp.
constexpr int defaultSeparatorGap = 5;
const char *const imageSuffixes[] = {"-threading.jpg", "-moves.jpg", "-band.jpg", "-back.jpg"};
// How every PDF document starts and how a complete one ends.
const QByteArray pdfHeader = QByteArrayLiteral("%PDF-");
const QByteArray pdfTrailer = QByteArrayLiteral("%%EOF");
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
    if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty())
        return printPdf(printer);
    return printPages(printer);
}

QString ProjectExporter::printPages(QPrinter *printer)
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

    // All images are drawn and encoded before any is written, and written as one set: an
    // image that cannot be written leaves the older ones in place.
    OutputFiles files;
    const QString base = QDir(directory).filePath(OutputFiles::safeFileName(baseName));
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
        const QString fileName = base + QLatin1String(imageSuffixes[drawing]);
        QByteArray bytes;
        QString error = encodeImage(image.copy(covered), fileName, bytes);
        if (error.isEmpty())
            error = files.add(fileName, bytes);
        if (!error.isEmpty())
            return {error};
    }
    const QString error = files.commit();
    return error.isEmpty() ? QStringList() : QStringList{error};
}

QString ProjectExporter::encodeImage(const QImage &image, const QString &fileName,
                                     QByteArray &bytes) const
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPG");
    if (writer.write(image))
        return QString();
    return OutputFiles::failureText(fileName, writer.errorString());
}
