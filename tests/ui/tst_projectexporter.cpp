#include "app/projectexporter.h"
#include "document/projectparams.h"
#include "models/bandmodel.h"
#include "models/movesmodel.h"
#include "models/threadingmodel.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {
// A small project: 12 warps of 4 holes, a pattern of 4 picks repeated 3 times, every warp
// painted and guessed.
struct Project
{
    Project()
    {
        params.setName(QStringLiteral("band1"));
        params.setBandWidth(12);
        params.setNbHoles(4);
        params.setNbPatterns(3);
        params.setPatternLength(4);
        band = std::make_unique<BandModel>(&params);
        threading = std::make_unique<ThreadingModel>(&params);
        moves = std::make_unique<MovesModel>(&params);
        for (int w = 0; w < params.bandWidth; ++w) {
            QList<quint16> &warp = *band->warps[w];
            for (int k = 1; k < warp.size(); ++k)
                warp[k] = quint16(3 + (w + k) % 4) | (warp[k] & 0xFF00);
            const quint8 holes[] = {3, 4, 5, 6};
            std::memcpy(threading->threadingForS[w], holes, 4);
            const quint8 rotation[] = {0x30, 0x20, 0x14, 0x2C};
            moves->updateWarpMoves(w, const_cast<quint8 *>(rotation), nullptr);
        }
    }

    ProjectExporter exporter()
    {
        return ProjectExporter(&params, threading.get(), moves.get(), band.get());
    }

    // What each drawing covers on an export page, in threading, rotations, band order.
    QList<QRect> coveredRects()
    {
        QList<QRect> rects;
        QImage page(ProjectExporter::imageWidth, ProjectExporter::imageHeight,
                    QImage::Format_RGB888);
        page.setDotsPerMeterX(ProjectExporter::imageDotsPerMeter);
        page.setDotsPerMeterY(ProjectExporter::imageDotsPerMeter);
        params.setExportForPrinter();
        QPainter painter(&page);
        rects << threading->draw(&painter) << moves->draw(&painter) << band->draw(&painter);
        return rects;
    }

    ProjectParams params;
    std::unique_ptr<BandModel> band;
    std::unique_ptr<ThreadingModel> threading;
    std::unique_ptr<MovesModel> moves;
};

const QStringList suffixes{"-threading.jpg", "-moves.jpg", "-band.jpg"};
} // namespace

class TestProjectExporter : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase();
    void exportWritesThreeCroppedImages();
    void exportOverwritesExistingFiles();
    void unwritableImageWritesNone();
    void exportUnderAnotherName();
    void exportAddsDefaultSeparators_data();
    void exportAddsDefaultSeparators();
    void printerIsLandscapeColour600Dpi();
    void printsThreePagesInOrder();
    void printerFailureIsReported();
};

void TestProjectExporter::initTestCase()
{
    Q_INIT_RESOURCE(icons);
    QVERIFY(QImageWriter::supportedImageFormats().contains("jpg"));
}

void TestProjectExporter::exportWritesThreeCroppedImages()
{
    Project project;
    const QList<QRect> rects = project.coveredRects();
    project.params.setExportForImage(); // the export must set the printer geometry itself
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ProjectExporter exporter = project.exporter();
    QCOMPARE(exporter.exportImages(dir.path()), QStringList());

    for (int i = 0; i < 3; ++i) {
        const QString file = dir.path() + QStringLiteral("/band1") + suffixes.at(i);
        QImageReader reader(file);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(file));
        if (i == 1) {
            // The rotations image also holds the cards' twist table above the chart.
            QVERIFY(image.height() > rects.at(i).height());
            QVERIFY(image.width() >= rects.at(i).width());
        } else {
            QCOMPARE(image.size(), rects.at(i).size());
        }
        QVERIFY(image.width() < ProjectExporter::imageWidth);
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3);
}

void TestProjectExporter::exportOverwritesExistingFiles()
{
    Project project;
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/band1-band.jpg");
    QFile old(file);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("not an image");
    old.close();
    QCOMPARE(project.exporter().exportImages(dir.path()), QStringList());
    QVERIFY(!QImage(file).isNull());
}

void TestProjectExporter::unwritableImageWritesNone()
{
    Project project;
    QTemporaryDir dir;
    // A folder in the way of the rotations image: the threading image, drawn first, must not
    // be written either.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("band1-moves.jpg")));
    const QStringList errors = project.exporter().exportImages(dir.path());
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(QDir::toNativeSeparators(dir.path() + "/band1-moves.jpg")),
             qPrintable(errors.first()));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"band1-moves.jpg"});

    // A folder that does not exist: reported with the system's reason, nothing is created.
    const QString missing = dir.path() + QStringLiteral("/missing");
    const QStringList all = project.exporter().exportImages(missing);
    QCOMPARE(all.size(), 1);
    QVERIFY2(all.first().contains(QDir::toNativeSeparators(missing + "/band1-threading.jpg")),
             qPrintable(all.first()));
    QVERIFY2(all.first().contains(QStringLiteral("No such file or directory")),
             qPrintable(all.first()));
    QVERIFY(!QDir(missing).exists());
}

void TestProjectExporter::exportUnderAnotherName()
{
    Project project;
    QTemporaryDir dir;
    QCOMPARE(project.exporter().exportImages(dir.path(), QStringLiteral("copy")), QStringList());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
             QStringList({"copy-band.jpg", "copy-moves.jpg", "copy-threading.jpg"}));
}

void TestProjectExporter::exportAddsDefaultSeparators_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<QList<int>>("after");
    QTest::newRow("none: every fifth warp") << QList<int>() << QList<int>{5, 10};
    QTest::newRow("own separators kept") << QList<int>{3} << QList<int>{3};
}

void TestProjectExporter::exportAddsDefaultSeparators()
{
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, after);

    for (bool print : {false, true}) {
        Project project;
        project.params.setMovesVertSep(before);
        QTemporaryDir dir;
        if (print) {
            std::unique_ptr<QPrinter> printer = ProjectExporter::createPrinter();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(dir.filePath(QStringLiteral("out.pdf")));
            QCOMPARE(project.exporter().print(printer.get()), QString());
        } else {
            QCOMPARE(project.exporter().exportImages(dir.path()), QStringList());
        }
        QCOMPARE(project.params.movesVertSeps, after);
    }
}

void TestProjectExporter::printerIsLandscapeColour600Dpi()
{
    std::unique_ptr<QPrinter> printer = ProjectExporter::createPrinter();
    QCOMPARE(printer->pageLayout().orientation(), QPageLayout::Landscape);
    QCOMPARE(printer->colorMode(), QPrinter::Color);
    QCOMPARE(printer->resolution(), 600);
}

void TestProjectExporter::printsThreePagesInOrder()
{
    Project project;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("band1.pdf"));
    std::unique_ptr<QPrinter> printer = ProjectExporter::createPrinter();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    QCOMPARE(project.exporter().print(printer.get()), QString());

    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    // Three landscape pages.
    QCOMPARE(content.count("/Type /Page\n"), 3);
    const QRegularExpression mediaBox(QStringLiteral("/MediaBox \\[0 0 ([\\d.]+) ([\\d.]+)\\]"));
    int landscape = 0;
    for (const QRegularExpressionMatch &box : mediaBox.globalMatch(QString::fromLatin1(content)))
        landscape += box.captured(1).toDouble() > box.captured(2).toDouble();
    QCOMPARE(landscape, 3);
    // Pictures are embedded as the pages are drawn: the threading's 5 cm lettering picture on
    // page 1, then the rotations' 2 cm side picture; the band has none.
    QList<int> widths;
    const QRegularExpression imageWidth(QStringLiteral("/Subtype /Image\\s*/Width (\\d+)"));
    for (const QRegularExpressionMatch &match :
         imageWidth.globalMatch(QString::fromLatin1(content)))
        widths.append(match.captured(1).toInt());
    QCOMPARE(widths, QList<int>({int(600 * 5 / 2.54), int(600 * 2 / 2.54)}));
}

void TestProjectExporter::printerFailureIsReported()
{
    Project project;
    QTemporaryDir dir;
    std::unique_ptr<QPrinter> printer = ProjectExporter::createPrinter();
    printer->setOutputFormat(QPrinter::PdfFormat);
    const QString target = dir.filePath(QStringLiteral("missing/band1.pdf"));
    printer->setOutputFileName(target);
    const QString error = project.exporter().print(printer.get());
    QVERIFY2(error.contains(QDir::toNativeSeparators(target)), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("No such file or directory")), qPrintable(error));
    // The printer still names the chosen file, not the draft it printed into.
    QCOMPARE(printer->outputFileName(), target);
    QVERIFY(!QDir(dir.filePath(QStringLiteral("missing"))).exists());
}

QTEST_MAIN(TestProjectExporter)
#include "tst_projectexporter.moc"
