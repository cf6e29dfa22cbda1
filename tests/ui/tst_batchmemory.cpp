// Batch commands under a limit on their data, as a user sets one with ulimit -d: at every
// limit a run either finishes as it does without a limit, or stops with the out-of-memory
// message and exit status 1, having written nothing and left an older output as it was. It
// never crashes, hangs or writes a partial output.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

namespace {

const QString generator = QStringLiteral(VELMORANTE_SOURCE_DIR "/scripts/generate-gtt");
const QString outOfMemory =
    QStringLiteral("Not enough memory to finish the command: nothing was written.");
// What an output held before the run.
const QByteArray olderContent = QByteArrayLiteral("older output");
constexpr int runTimeoutMs = 120000;
constexpr rlim_t megabyte = 1024 * 1024;

struct Run
{
    bool ended = false;
    int status = -1;
    QByteArray out;
    QStringList messages;
};

// The program's own messages, without the import warning and without Qt's diagnostics
// ("QImage: out of memory, returning null image", "QStandardPaths: ..."), which name a class.
QStringList programMessages(const QByteArray &err)
{
    static const QRegularExpression qtDiagnostic(QStringLiteral("^Q\\w+(::\\w+)*: "));
    QStringList lines = QString::fromUtf8(err).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeIf([](const QString &line) {
        return qtDiagnostic.match(line).hasMatch() ||
               line.startsWith(QLatin1String("Warning on opening gtt file"));
    });
    return lines;
}

// One run; a limit of 0 runs without one.
Run velmorante(const QStringList &arguments, rlim_t dataLimit)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    static QTemporaryDir configHome;
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome.path());
    process.setProcessEnvironment(env);
    if (dataLimit > 0) {
        process.setChildProcessModifier([dataLimit] {
            const rlimit limit{dataLimit, dataLimit};
            setrlimit(RLIMIT_DATA, &limit);
        });
    }
    process.start(QStringLiteral(VELMORANTE_EXECUTABLE), arguments);
    Run run;
    if (!process.waitForFinished(runTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.ended = process.exitStatus() == QProcess::NormalExit;
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.messages = programMessages(process.readAllStandardError());
    return run;
}

// Every file under dir with its content, names relative to dir.
QMap<QString, QByteArray> contents(const QString &dir)
{
    QMap<QString, QByteArray> files;
    const QDir root(dir);
    for (const QString &name :
         root.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
        QFile file(root.filePath(name));
        files.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return files;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestBatchMemory : public QObject
{
    Q_OBJECT

  private:
    QTemporaryDir dir;
    QString gtt;
    QString project;

    // Fresh output folder holding one older output, named as the command names its output.
    QString prepareOutputs(const QString &older)
    {
        const QString out = dir.filePath(QStringLiteral("out"));
        QDir(out).removeRecursively();
        if (!QDir().mkpath(out) || !writeFile(QDir(out).filePath(older), olderContent))
            return QString();
        return out;
    }

    static QStringList withOutput(QStringList arguments, const QString &out)
    {
        for (QString &argument : arguments)
            argument.replace(QLatin1String("OUT"), out);
        return arguments;
    }

  private slots:
    void initTestCase()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer's shadow memory does not fit under a data limit");
#endif
        QVERIFY(dir.isValid());
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (python.isEmpty())
            QSKIP("python3 is needed to generate the GTT file");
        // Large enough that loading and writing it needs far more than starting the program.
        gtt = dir.filePath(QStringLiteral("large.gtt"));
        QCOMPARE(QProcess::execute(python, {generator, "100", "400", "7", gtt}), 0);
        project = dir.filePath(QStringLiteral("large.vtd"));
        const Run saved = velmorante({"--import-gtt", gtt, "--save", project}, 0);
        QVERIFY2(saved.ended && saved.status == 0, qPrintable(saved.messages.join('\n')));
    }

    void finishesOrRefusesCleanly_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // The output the command writes, kept in an older version before each run; empty for
        // the dump, which goes to the standard output.
        QTest::addColumn<QString>("older");
        QTest::addColumn<int>("expectedFiles");
        QTest::newRow("dump of a GTT file") << QStringList{"--dump", "GTT"} << QString() << 0;
        QTest::newRow("dump of a project") << QStringList{"--dump", "VTD"} << QString() << 0;
        QTest::newRow("import and save")
            << QStringList{"--import-gtt", "GTT", "--save", "OUT/new.vtd"} << "new.vtd" << 1;
        QTest::newRow("images") << QStringList{"--export-images", "OUT", "--format", "png", "VTD"}
                                << QString::fromUtf8("Seed 7 caf\u00e9-band.png") << 4;
        QTest::newRow("pdf") << QStringList{"--print-pdf", "OUT/sheet.pdf", "VTD"} << "sheet.pdf"
                             << 1;
    }
    void finishesOrRefusesCleanly()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, older);
        QFETCH(int, expectedFiles);
        arguments.replaceInStrings(QStringLiteral("GTT"), gtt);
        arguments.replaceInStrings(QStringLiteral("VTD"), project);

        QString out = prepareOutputs(older.isEmpty() ? QStringLiteral("unrelated") : older);
        QVERIFY(!out.isEmpty());
        const Run reference = velmorante(withOutput(arguments, out), 0);
        QVERIFY2(reference.ended && reference.status == 0,
                 qPrintable(reference.messages.join('\n')));
        const QMap<QString, QByteArray> written = contents(out);
        QCOMPARE(written.size(), qMax(expectedFiles, 1));

        int refused = 0;
        // From far too little to plenty; both ends must be reached.
        for (const rlim_t limit : {2, 4, 8, 16, 32, 64, 1024}) {
            out = prepareOutputs(older.isEmpty() ? QStringLiteral("unrelated") : older);
            const QMap<QString, QByteArray> before = contents(out);
            const Run run = velmorante(withOutput(arguments, out), limit * megabyte);
            const QByteArray where = QByteArray::number(qulonglong(limit)) + " MB";
            QVERIFY2(run.ended, where + ": crashed or hung");
            if (run.status == 1) {
                ++refused;
                QVERIFY2(run.messages == QStringList{outOfMemory},
                         where + ": " + run.messages.join('\n').toUtf8());
                QVERIFY2(run.out.isEmpty(), where);
                QVERIFY2(contents(out) == before, where + ": an output was written");
                continue;
            }
            QVERIFY2(run.status == 0, where + ": " + run.messages.join('\n').toUtf8());
            QVERIFY2(run.out == reference.out, where + ": the dump differs");
            // A PDF carries the time it was made: the same files, each of them new.
            const QMap<QString, QByteArray> now = contents(out);
            QVERIFY2(now.keys() == written.keys(), where + ": other files were written");
            if (!older.isEmpty())
                QVERIFY2(now.value(older) != olderContent, where + ": the older output remains");
        }
        QVERIFY2(refused > 0, "no limit was low enough to refuse");
        QVERIFY2(refused < 7, "even the largest limit was refused");
    }
};

QTEST_GUILESS_MAIN(TestBatchMemory)
#include "tst_batchmemory.moc"
