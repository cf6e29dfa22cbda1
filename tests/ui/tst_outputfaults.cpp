// The printed PDF and the exported images under the write faults a careful user meets: each
// failure is reported with the file and the reason, and leaves the older files byte for byte;
// the images are written all four or not at all, inside the chosen folder whatever the
// project's name; new files get the permissions the umask gives.
#include "../core/writefaults.h"
#include "app/projectdump.h"
#include "app/projectexporter.h"
#include "hostilenames.h"
#include "openproject.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTest>
#include <QXmlStreamReader>

#include <sys/stat.h>

namespace {
const QStringList imageSuffixes{"-threading.jpg", "-moves.jpg", "-band.jpg", "-turning.jpg"};

QStringList imageNames(const QString &base)
{
    QStringList names;
    for (const QString &suffix : imageSuffixes)
        names << base + suffix;
    return names;
}

// A project of 6 warps with some colour, so that every drawing has something on it.
struct PaintedProject : OpenProject
{
    PaintedProject() : OpenProject(6, 4, 2)
    {
        params.setName(QStringLiteral("band"));
        for (int w = 0; w < params.bandWidth; ++w)
            paintWarp(w, 2 + w % 3);
    }
    ProjectExporter exporter() { return ProjectExporter(&params, threading(), moves(), band()); }
    QString printPdf(const QString &fileName)
    {
        std::unique_ptr<QPrinter> printer = ProjectExporter::createPrinter();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(fileName);
        return exporter().print(printer.get()).message();
    }
};

QByteArray printedPdf(const OpenProject &project)
{
    std::unique_ptr<QPrinter> printer = ProjectExporter::createPrinter();
    printer->setOutputFormat(QPrinter::PdfFormat);
    QTemporaryDir dir;
    printer->setOutputFileName(dir.filePath("band.pdf"));
    ProjectExporter exporter(&project.params, project.threading(), project.moves(), project.band());
    if (!exporter.print(printer.get()).message().isEmpty())
        return {};
    QFile file(dir.filePath("band.pdf"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

mode_t modeOf(const QString &fileName)
{
    struct stat info;
    return stat(qPrintable(fileName), &info) == 0 ? info.st_mode & 0777 : 0;
}

QStringList everythingIn(const QString &folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next().mid(folder.size() + 1);
    found.sort();
    return found;
}
} // namespace

class TestOutputFaults : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase() { Q_INIT_RESOURCE(icons); }

    void pdfFailure_data() { FaultyFolder::addRows(); }
    void pdfFailure()
    {
        PaintedProject project;
        // Under a file size limit (no tmpfs), the draft is cut short as well.
        checkWriteFailure(
            {"band.pdf"}, "band.pdf",
            [&project](FaultyFolder &folder) { return project.printPdf(folder.path("band.pdf")); },
            {"the printed document is incomplete"});
    }

    // The fault is on the last image written: the three before it keep their older bytes.
    void imagesFailure_data() { FaultyFolder::addRows(); }
    void imagesFailure()
    {
        PaintedProject project;
        checkWriteFailure(imageNames("band"), "band-turning.jpg", [&project](FaultyFolder &folder) {
            return project.exporter().exportImages(folder.path()).message();
        });
    }

    // The images keep to the chosen folder whatever the project is called.
    void imagesNamedAfterAnyProject_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("base");
        QTest::newRow("plain") << "band"
                               << "band";
        QTest::newRow("parent folders") << "../../escaped2"
                                        << "___.._escaped2";
        QTest::newRow("separator") << "a/b"
                                   << "a_b";
        QTest::newRow("leading dot") << ".hidden"
                                     << "_hidden";
        QTest::newRow("nul character") << QString("a") + QChar(0) + "b"
                                       << "a_b";
        QTest::newRow("control characters") << "a\r\nb"
                                            << "a__b";
        QTest::newRow("empty") << ""
                               << "untitled";
    }
    void imagesNamedAfterAnyProject()
    {
        QFETCH(QString, name);
        QFETCH(QString, base);
        PaintedProject project;
        project.params.setName(name);
        QTemporaryDir root;
        const QString folder = root.filePath("a/b");
        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(project.exporter().exportImages(folder).message(), QString());
        QStringList expected{"a", "a/b"};
        for (const QString &image : imageNames(base))
            expected << "a/b/" + image;
        expected.sort();
        QCOMPARE(everythingIn(root.path()), expected);
    }

    // Whatever the project is called, every SVG page is well-formed XML whose only markup is
    // the drawing's: the name is text in the title, without the characters XML forbids.
    void svgPagesKeepAnyNameAsText_data() { hostilenames::addRows(); }
    void svgPagesKeepAnyNameAsText()
    {
        QFETCH(QString, name);
        PaintedProject project;
        project.params.setName(name);
        QTemporaryDir dir;
        QCOMPARE(project.exporter().exportImages(dir.path(), ProjectExporter::Svg).message(),
                 QString());
        const QStringList pages = QDir(dir.path()).entryList({"*.svg"}, QDir::Files);
        QCOMPARE(pages.size(), imageSuffixes.size());
        for (const QString &page : pages) {
            QFile file(dir.filePath(page));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QXmlStreamReader svg(&file);
            QStringList titles;
            QSet<QString> elements;
            while (!svg.atEnd()) {
                if (svg.readNext() != QXmlStreamReader::StartElement)
                    continue;
                elements.insert(svg.name().toString());
                if (svg.name() == QLatin1String("title"))
                    titles << svg.readElementText();
            }
            QVERIFY2(!svg.hasError(), qPrintable(page + ": " + svg.errorString()));
            QVERIFY2(!elements.contains("script"), qPrintable(page));
            QCOMPARE(titles.size(), 1);
            QVERIFY2(titles.first().startsWith(hostilenames::asReadBack(name) + " — "),
                     qPrintable(titles.first()));
        }
    }

    // Whatever a stranger's project is called, what it says in its name, notes and colour
    // names comes back from a save exactly as it was (the project file escapes every
    // character, even those XML forbids); the dump is
    // JSON any parser reads with the name in it; the PDF is a complete document.
    void anyNameThroughProjectDumpAndPdf_data() { hostilenames::addRows(); }
    void anyNameThroughProjectDumpAndPdf()
    {
        QFETCH(QString, name);
        PaintedProject project;
        project.params.setName(name);
        project.params.notes = ProjectParams::cleanNotes(name + QStringLiteral("\nsecond line"));
        project.params.setColourName(1, name);
        const QString notes = project.params.notes;
        const QString colourName = project.params.colourName(1);
        QTemporaryDir dir;

        const QString saved = dir.filePath("shared.vtd");
        QCOMPARE(project.project.save(saved).message(), QString());
        Project reopened;
        QCOMPARE(reopened.open(saved).message(), QString());
        const ProjectParams &read = *reopened.params();
        QCOMPARE(read.name, name);
        QCOMPARE(read.notes, notes);
        QCOMPARE(read.colourName(1), colourName);

        QJsonParseError error;
        const QJsonDocument dump = QJsonDocument::fromJson(
            ProjectDump(&project.params, project.band(), project.moves(), project.threading())
                .toText(),
            &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        // Even a lone surrogate comes back: JSON writes it as an escape.
        QCOMPARE(dump.object().value("name").toString(), name);

        const QString pdf = dir.filePath("shared.pdf");
        QCOMPARE(project.printPdf(pdf), QString());
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        QVERIFY(bytes.trimmed().endsWith("%%EOF"));
        // The sheet's title says the name: checked where a text extractor is at hand.
        const QString extractor = QStandardPaths::findExecutable("pdftotext");
        if (extractor.isEmpty())
            return;
        QProcess text;
        text.start(extractor, {pdf, "-"});
        QVERIFY(text.waitForFinished());
        QCOMPARE(text.exitCode(), 0);
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        static const QRegularExpression plainRun(QStringLiteral("[!-~]{3,40}"));
        const QRegularExpressionMatch plain = plainRun.match(name);
        if (plain.hasMatch())
            QVERIFY2(printed.contains(plain.captured()), qPrintable(plain.captured()));
    }

    // A printer holds a page's drawing whole: past 200,000 cells the charts are printed as
    // pictures, written to the file as they are made, instead of one shape per cell.
    void denseChartsPrintedAsPictures_data()
    {
        QTest::addColumn<int>("cards");
        QTest::addColumn<int>("picks");
        QTest::addColumn<bool>("pictures");
        QTest::newRow("just under the bound") << 400 << 498 << false;
        QTest::newRow("past the bound") << 400 << 502 << true;
    }
    void denseChartsPrintedAsPictures()
    {
        QFETCH(int, cards);
        QFETCH(int, picks);
        QFETCH(bool, pictures);
        OpenProject project(cards, picks / 2, 2);
        for (int w = 0; w < cards; ++w)
            project.paintWarp(w, 2 + w % 3);
        const QByteArray printed = printedPdf(project);
        QVERIFY(printed.trimmed().endsWith("%%EOF"));
        // A small sheet has pictures of its own (the pattern of unpainted picks).
        const qsizetype ownPictures = printedPdf(PaintedProject()).count("/Subtype /Image");
        QCOMPARE(printed.count("/Subtype /Image") > ownPictures, pictures);
    }

    // A band too large for vector pages is refused as SVG up front, naming the bound, and
    // nothing is written; the raster formats still take it.
    void svgRefusedPastItsBound()
    {
        const int width = 100;
        const int length = int(ProjectExporter::maxSvgPicks / width / 2);
        OpenProject project(width, length, 2);
        ProjectExporter exporter(&project.params, project.threading(), project.moves(),
                                 project.band());
        QTemporaryDir dir;
        const Outcome refused = exporter.exportImages(dir.path(), ProjectExporter::Svg);
        QVERIFY(refused.failed());
        QVERIFY2(refused.message().contains(QLocale().toString(ProjectExporter::maxSvgPicks)),
                 qPrintable(refused.message()));
        QCOMPARE(everythingIn(dir.path()), QStringList());
        QCOMPARE(exporter.exportImages(dir.path(), ProjectExporter::Png).message(), QString());
        QCOMPARE(everythingIn(dir.path()).size(), imageSuffixes.size());
    }

    // New outputs are readable by all under umask 022, as any other file the user makes.
    void newOutputsFollowTheUmask()
    {
        const mode_t previous = umask(022);
        PaintedProject project;
        QTemporaryDir dir;
        const QString pdf = dir.filePath("band.pdf");
        const QString pdfError = project.printPdf(pdf);
        const QString imageErrors = project.exporter().exportImages(dir.path()).message();
        umask(previous);
        QCOMPARE(pdfError, QString());
        QCOMPARE(imageErrors, QString());
        QCOMPARE(modeOf(pdf), mode_t(0644));
        for (const QString &image : imageNames("band"))
            QCOMPARE(modeOf(dir.filePath(image)), mode_t(0644));
        QStringList expected = imageNames("band") << "band.pdf";
        expected.sort();
        QCOMPARE(everythingIn(dir.path()), expected);
    }
};

QTEST_MAIN(TestOutputFaults)
#include "tst_outputfaults.moc"
