/*
 * Builds a small painted band, exports or prints it, and checks the files, pages and error
 * messages that come out. The tests make a Project fixture, ask it for a ProjectExporter and read
 * the results back from a temporary folder, as decoded images, folder listings or the raw bytes of
 * a PDF. Results arrive as an Outcome whose message is empty on success, so comparing message()
 * with QString() shows the reason when a test fails. The exporter works on the fixture's own
 * params, and a run may change them, so every test starts from a new Project.
 */
#include "app/projectexporter.h"
#include "base/projectparams.h"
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
    // The sizes must be set before the models are built: the models take the address of params,
    // and the loop below indexes their warps without resizing anything.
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
            QList<quint16> &warp = band->warps[w];
            // Slot 0 is left alone. The low byte becomes a value from 3 to 6 and the high byte is
            // kept: for w = 0, k = 1 gives 4, k = 3 gives 6 and k = 4 wraps round to 3.
            for (int k = 1; k < warp.size(); ++k)
                warp[k] = quint16(3 + (w + k) % 4) | (warp[k] & 0xFF00);
            // The same values 3 to 6 that the warps are painted with. The copy below writes
            // exactly 4 bytes, so it holds only while setNbHoles(4) stands above.
            const quint8 holes[] = {3, 4, 5, 6};
            std::memcpy(threading->threadingForS[w].data(), holes, 4);
            // Four entries, one for each pick of the pattern; a change of setPatternLength needs a
            // change here.
            const std::vector<quint8> rotation = {0x30, 0x20, 0x14, 0x2C};
            moves->updateWarpMoves(w, rotation, {});
        }
    }

    // The exporter gets raw pointers to members the fixture owns, so it must not be used after its
    // Project is gone.
    ProjectExporter exporter()
    {
        return ProjectExporter(&params, threading.get(), moves.get(), band.get());
    }

    // Declared first and therefore destroyed last: the models below were given its address.
    ProjectParams params;
    std::unique_ptr<BandModel> band;
    std::unique_ptr<ThreadingModel> threading;
    std::unique_ptr<MovesModel> moves;
};

// The suffixes include the .jpg ending, so they suit only the default format; exportFormats builds
// its own names.
const QStringList suffixes{"-threading.jpg", "-moves.jpg", "-band.jpg", "-turning.jpg"};
} // namespace

// QtTest runs the private slots in the order declared: initTestCase once before the others, and a
// slot ending in _data to supply the rows for the test of the same name.
class TestProjectExporter : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase();
    void exportWritesFourCroppedImages();
    void exportFormats_data();
    void exportFormats();
    void exportOverwritesExistingFiles();
    void unwritableImageWritesNone();
    void exportUnderAnotherName();
    void exportAddsDefaultSeparators_data();
    void exportAddsDefaultSeparators();
    void printerIsLandscapeColour600Dpi();
    void printsFourPagesInOrder();
    void printerFailureIsReported();
};

void TestProjectExporter::initTestCase()
{
    // Qt needs this call when a resource is compiled into a static library, where it would not
    // register itself. The macro must be used outside any namespace.
    Q_INIT_RESOURCE(icons);
    // Qt can load JPEG support as a plugin. When initTestCase fails the remaining tests are
    // skipped, so a missing plugin shows up here once and not as many unreadable files.
    QVERIFY(QImageWriter::supportedImageFormats().contains("jpg"));
}

void TestProjectExporter::exportWritesFourCroppedImages()
{
    Project project;
    project.params.setExportForImage(); // the export must set the printer geometry itself
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ProjectExporter exporter = project.exporter();
    QCOMPARE(exporter.exportImages(dir.path()).message(), QString());

    for (int i = 0; i < 4; ++i) {
        const QString file = dir.path() + QStringLiteral("/band1") + suffixes.at(i);
        QImageReader reader(file);
        // format() is empty for a file that is absent or not recognised, so such a file fails
        // here, before it is decoded.
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(file));
        // Cropped to what the page covers, inside the 1 cm margins of an A4 landscape page.
        QVERIFY(image.width() < ProjectExporter::imageWidth);
        QVERIFY(image.height() < ProjectExporter::imageHeight);
        // With the upper bound above, this rejects both an uncropped page and one cropped down to
        // a scrap.
        QVERIFY(image.width() > ProjectExporter::imageWidth / 2);
        // JPEG stores no transparency, so a background left unfilled would not read back as white.
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
    }
    // Exactly the four pages, with no further visible file beside them.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 4);
}

void TestProjectExporter::exportFormats_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QByteArray>("readAs");
    QTest::newRow("png") << int(ProjectExporter::Png) << "png" << QByteArray("png");
    QTest::newRow("svg") << int(ProjectExporter::Svg) << "svg" << QByteArray("svg");
}

// PNG and SVG pages that image readers open, of the size of the JPEG pages.
void TestProjectExporter::exportFormats()
{
    QFETCH(int, format);
    QFETCH(QString, suffix);
    QFETCH(QByteArray, readAs);
    Project project;
    QTemporaryDir dir;
    // Writes the JPEG pages that serve as the reference for the shape. Both exports use the base
    // name "a" and differ only in their suffix, so neither overwrites the other.
    QCOMPARE(project.exporter().exportImages(dir.path(), QStringLiteral("a")).message(), QString());
    QCOMPARE(
        project.exporter()
            .exportImages(dir.path(), QStringLiteral("a"), ProjectExporter::ImageFormat(format))
            .message(),
        QString());
    for (const char *page : {"-threading.", "-moves.", "-band.", "-turning."}) {
        const QString file = dir.filePath(QStringLiteral("a") + page + suffix);
        QImageReader reader(file);
        QCOMPARE(reader.format(), readAs);
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(file));
        // The same part of the page: the same shape (an SVG reader chooses its own scale).
        const QImage jpeg(dir.filePath(QStringLiteral("a") + page + "jpg"));
        const double ratio = double(jpeg.width()) / jpeg.height();
        // The tolerance is one percent of the ratio: for a 3000x2000 JPEG, 1.485 to 1.515 passes.
        // A JPEG that did not load measures 0x0, which makes the ratio NaN and the comparison
        // false, so the test fails then too.
        QVERIFY2(qAbs(double(image.width()) / image.height() - ratio) < 0.01 * ratio,
                 qPrintable(file + QStringLiteral(" %1x%2 %3x%4")
                                       .arg(image.width())
                                       .arg(image.height())
                                       .arg(jpeg.width())
                                       .arg(jpeg.height())));
    }
    // SVG is readable as text, so its content can be searched. The title carries the project's
    // name even though the file was exported as "a".
    if (format == ProjectExporter::Svg) {
        QFile svg(dir.filePath(QStringLiteral("a-turning.svg")));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        const QByteArray content = svg.readAll();
        QVERIFY(content.contains("pick 1: 1"));
        QVERIFY(content.contains("<title>band1"));
    }
}

void TestProjectExporter::exportOverwritesExistingFiles()
{
    Project project;
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/band1-band.jpg");
    QFile old(file);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("not an image");
    // Closing flushes the text to disk, so the export really meets a file with content.
    old.close();
    QCOMPARE(project.exporter().exportImages(dir.path()).message(), QString());
    QVERIFY(!QImage(file).isNull());
}

void TestProjectExporter::unwritableImageWritesNone()
{
    Project project;
    QTemporaryDir dir;
    // A folder in the way of the rotations image: the threading image, drawn first, must not
    // be written either.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("band1-moves.jpg")));
    const Outcome blocked = project.exporter().exportImages(dir.path());
    QVERIFY(blocked.failed());
    QVERIFY2(blocked.message().contains(QDir::toNativeSeparators(dir.path() + "/band1-moves.jpg")),
             qPrintable(blocked.message()));
    // Hidden entries are listed as well, so a draft left behind under a dot name would be noticed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"band1-moves.jpg"});

    // A folder that does not exist: reported with the system's reason, nothing is created.
    const QString missing = dir.path() + QStringLiteral("/missing");
    const Outcome all = project.exporter().exportImages(missing);
    QVERIFY(all.failed());
    // The error names the first page, the threading, as the one that could not be written.
    QVERIFY2(all.message().contains(QDir::toNativeSeparators(missing + "/band1-threading.jpg")),
             qPrintable(all.message()));
    // This is the English wording for ENOENT, so the check depends on the language in which the
    // system gives its errors.
    QVERIFY2(all.message().contains(QStringLiteral("No such file or directory")),
             qPrintable(all.message()));
    QVERIFY(!QDir(missing).exists());
}

void TestProjectExporter::exportUnderAnotherName()
{
    Project project;
    QTemporaryDir dir;
    QCOMPARE(project.exporter().exportImages(dir.path(), QStringLiteral("copy")).message(),
             QString());
    // entryList sorts by name, hence band before threading here, unlike the order in which the
    // pages are drawn.
    QCOMPARE(
        QDir(dir.path()).entryList(QDir::Files),
        QStringList({"copy-band.jpg", "copy-moves.jpg", "copy-threading.jpg", "copy-turning.jpg"}));
}

void TestProjectExporter::exportAddsDefaultSeparators_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<QList<int>>("after");
    // With 12 warps, every fifth gives 5 and 10; 15 would lie beyond the band.
    QTest::newRow("none: every fifth warp") << QList<int>() << QList<int>{5, 10};
    QTest::newRow("own separators kept") << QList<int>{3} << QList<int>{3};
}

void TestProjectExporter::exportAddsDefaultSeparators()
{
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, after);

    // Printing and exporting images must both add the separators. Each pass needs a new project,
    // because the first run already fills in the list.
    for (bool print : {false, true}) {
        Project project;
        project.params.setMovesVertSep(before);
        QTemporaryDir dir;
        if (print) {
            std::unique_ptr<QPrinter> printer = ProjectExporter::createPrinter();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(dir.filePath(QStringLiteral("out.pdf")));
            QCOMPARE(project.exporter().print(printer.get()).message(), QString());
        } else {
            QCOMPARE(project.exporter().exportImages(dir.path()).message(), QString());
        }
        // Reads the project's own params: the separators are stored in the project and not just
        // drawn on the page.
        QCOMPARE(project.params.movesVertSeps, after);
    }
}

void TestProjectExporter::printerIsLandscapeColour600Dpi()
{
    std::unique_ptr<QPrinter> printer = ProjectExporter::createPrinter();
    QCOMPARE(printer->pageLayout().orientation(), QPageLayout::Landscape);
    QCOMPARE(printer->colorMode(), QPrinter::Color);
    // printsFourPagesInOrder computes its expected picture widths from this resolution.
    QCOMPARE(printer->resolution(), 600);
}

void TestProjectExporter::printsFourPagesInOrder()
{
    Project project;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("band1.pdf"));
    std::unique_ptr<QPrinter> printer = ProjectExporter::createPrinter();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    QCOMPARE(project.exporter().print(printer.get()).message(), QString());

    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The pattern counted below ends in a newline, which keeps the page tree's "/Type /Pages"
    // entry out of the count.
    const QByteArray content = file.readAll();
    // Four landscape pages, the document titled after the project.
    QCOMPARE(content.count("/Type /Page\n"), 4);
    QVERIFY(content.contains("/Title (\xFE\xFF\x00"
                             "b\x00"
                             "a\x00"
                             "n\x00"
                             "d\x00"
                             "1)"));
    const QRegularExpression mediaBox(QStringLiteral("/MediaBox \\[0 0 ([\\d.]+) ([\\d.]+)\\]"));
    int landscape = 0;
    // fromLatin1 maps each byte to one character, so the binary streams in the PDF do not disturb
    // the search. Each comparison adds 1 for a box wider than it is high and 0 otherwise.
    for (const QRegularExpressionMatch &box : mediaBox.globalMatch(QString::fromLatin1(content)))
        landscape += box.captured(1).toDouble() > box.captured(2).toDouble();
    QCOMPARE(landscape, 4);
    // Pictures are embedded as the pages are drawn: the threading's 4 cm lettering picture on
    // page 1, then the rotations' 2 cm side picture; the band and the turning list have none.
    QList<int> widths;
    const QRegularExpression imageWidth(QStringLiteral("/Subtype /Image\\s*/Width (\\d+)"));
    for (const QRegularExpressionMatch &match :
         imageWidth.globalMatch(QString::fromLatin1(content)))
        widths.append(match.captured(1).toInt());
    // Centimetres to dots at 600 dpi, cut to whole numbers: 2400 / 2.54 gives 944 and 1200 / 2.54
    // gives 472. The list keeps the order of the file, so swapping the first two pages would fail
    // here.
    QCOMPARE(widths, QList<int>({int(600 * 4 / 2.54), int(600 * 2 / 2.54)}));
}

void TestProjectExporter::printerFailureIsReported()
{
    Project project;
    QTemporaryDir dir;
    std::unique_ptr<QPrinter> printer = ProjectExporter::createPrinter();
    printer->setOutputFormat(QPrinter::PdfFormat);
    const QString target = dir.filePath(QStringLiteral("missing/band1.pdf"));
    printer->setOutputFileName(target);
    const QString error = project.exporter().print(printer.get()).message();
    QVERIFY2(error.contains(QDir::toNativeSeparators(target)), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("No such file or directory")), qPrintable(error));
    // The printer still names the chosen file, not the draft it printed into.
    QCOMPARE(printer->outputFileName(), target);
    // A failed print must not create the missing folder on its way.
    QVERIFY(!QDir(dir.filePath(QStringLiteral("missing"))).exists());
}

QTEST_MAIN(TestProjectExporter)
#include "tst_projectexporter.moc"
