#include "projectfilefixtures.h"
#include "sharedsamples.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString appId = QStringLiteral("org.velmorante.Velmorante");
const QString projectType = QStringLiteral("application/x-velmorante-project");
const QString gttType = QStringLiteral("application/x-gtt-pattern");
const QString samplesDir = SharedSamples::folder();

} // namespace

// What `cmake --install` puts under a prefix: the program, its translations and its place on
// the desktop (menu entry, file types, icons, software-centre description), checked with the
// desktop's own validators when they are installed and with Qt's reading of the file types.
class TestInstall : public QObject
{
    Q_OBJECT

    QTemporaryDir prefix;
    QTemporaryDir emptyHome;

    QString installed(const QString &relative) const { return prefix.filePath(relative); }

    static QString run(const QString &program, const QStringList &arguments, int &exitCode)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        if (!process.waitForFinished(120000)) {
            exitCode = -1;
            return process.errorString();
        }
        exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        return QString::fromLocal8Bit(process.readAll());
    }

  private slots:
    void initTestCase()
    {
        QVERIFY(prefix.isValid());
        int exitCode = 0;
        const QString output =
            run(VELMORANTE_CMAKE_COMMAND,
                {"--install", VELMORANTE_BUILD_DIR, "--prefix", prefix.path()}, exitCode);
        QVERIFY2(exitCode == 0, qPrintable(output));
        // The file types are read from the installed tree alone, not from the machine's.
        qputenv("XDG_DATA_DIRS", QFile::encodeName(installed("share")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(emptyHome.path()));
    }

    void filesAreInstalled_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("program") << "bin/velmorante";
        QTest::newRow("French translation") << "share/velmorante/translations/velmorante_fr.qm";
        QTest::newRow("menu entry") << "share/applications/" + appId + ".desktop";
        QTest::newRow("file types") << "share/mime/packages/" + appId + ".xml";
        QTest::newRow("description") << "share/metainfo/" + appId + ".metainfo.xml";
    }

    void filesAreInstalled()
    {
        QFETCH(QString, path);
        const QFileInfo info(installed(path));
        QVERIFY2(info.isFile(), qPrintable(path));
        QVERIFY(info.size() > 0);
        if (path.startsWith("bin/"))
            QVERIFY(info.isExecutable());
    }

    void iconsAtTheUsualSizes_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            QTest::addRow("%dx%d", size, size) << size;
    }

    void iconsAtTheUsualSizes()
    {
        QFETCH(int, size);
        const QString path =
            installed(QString("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(appId));
        QImageReader reader(path);
        QVERIFY2(reader.canRead(), qPrintable(path));
        QCOMPARE(reader.size(), QSize(size, size));
    }

    void validatorsAccept_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("menu entry")
            << "desktop-file-validate"
            << QStringList{installed("share/applications/" + appId + ".desktop")};
        QTest::newRow("description")
            << "appstreamcli"
            << QStringList{"validate", "--no-net",
                           installed("share/metainfo/" + appId + ".metainfo.xml")};
    }

    void validatorsAccept()
    {
        QFETCH(QString, tool);
        QFETCH(QStringList, arguments);
        const QString program = QStandardPaths::findExecutable(tool);
        if (program.isEmpty())
            QSKIP("the validator is not installed (scripts/setup installs it)");
        int exitCode = 0;
        const QString output = run(program, arguments, exitCode);
        QVERIFY2(exitCode == 0, qPrintable(output));
        // desktop-file-validate reports problems on its output even when it exits with 0.
        if (tool == "desktop-file-validate")
            QVERIFY2(output.trimmed().isEmpty(), qPrintable(output));
    }

    void projectFilesAreKnownByNameAndContent_data()
    {
        QTest::addColumn<int>("minor");
        for (int minor = 0; minor <= 5; ++minor)
            QTest::addRow("format 0.%d", minor) << minor;
    }

    void projectFilesAreKnownByNameAndContent()
    {
        QFETCH(int, minor);
        QTemporaryDir dir;
        const QByteArray bytes = fixtures::file(minor);
        for (const QString &name : {QString("band.vtd"), QString("band-without-extension")}) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        QMimeDatabase mime;
        QCOMPARE(mime.mimeTypeForFile(dir.filePath("band.vtd")).name(), projectType);
        QCOMPARE(mime.mimeTypeForFile(dir.filePath("band-without-extension")).name(), projectType);
        QCOMPARE(mime.mimeTypeForData(bytes).name(), projectType);
        QVERIFY(mime.mimeTypeForName(projectType).comment().contains("Velmorante"));
    }

    void otherFilesAreNotProjects()
    {
        QMimeDatabase mime;
        QByteArray other = fixtures::file(4);
        other[7] = 0x16; // a longer first string: not the name of the format
        QVERIFY(mime.mimeTypeForData(other).name() != projectType);
        QVERIFY(mime.mimeTypeForData(QByteArray("velmorante")).name() != projectType);
    }

    void gttFilesHaveTheirType()
    {
        QMimeDatabase mime;
        QCOMPARE(mime.mimeTypeForFile("pattern.gtt", QMimeDatabase::MatchExtension).name(),
                 gttType);
        QCOMPARE(mime.mimeTypeForFile("PATTERN.GTT", QMimeDatabase::MatchExtension).name(),
                 gttType);
        QVERIFY(mime.mimeTypeForName(gttType).inherits("application/xml"));
        const QStringList samples = QDir(samplesDir).entryList({"*.gtt"}, QDir::Files);
        REQUIRE_SHARED_SAMPLE(SharedSamples::folder());
        QFile sample(QDir(samplesDir).filePath(samples.first()));
        QVERIFY(sample.open(QIODevice::ReadOnly));
        // By content alone, as a file saved under another name.
        QCOMPARE(mime.mimeTypeForData(sample.read(4096)).name(), gttType);
    }
};

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
