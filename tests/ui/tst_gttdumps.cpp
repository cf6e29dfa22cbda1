// Dumps of GTT imports made by the program itself, compared with recorded ones: the shared
// samples, and files that scripts/generate-gtt makes from a seed in each of its layouts. They
// were recorded before the GTT reader became a streaming one (which left every byte as it
// was) and recorded again when the import started keeping each card's mount from the file,
// marking cards that do not come back to their start as not cyclic, and the dump gained the
// "woven" key. Any change in a byte of a dump, in the exit status or in the message is a
// change in what the importer reads.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString samplesDir = QStringLiteral(VELMORANTE_SHARED_DIR "/gtt-samples");
const QString generator = QStringLiteral(VELMORANTE_SOURCE_DIR "/scripts/generate-gtt");

const QString noPatternLength = QStringLiteral(
    "Warning on opening gtt file: Impossible to find the pattern length. It has been set up to "
    "%1 but the result may be not accurate. Try to load the pattern in GTT and correct it to "
    "have the same sequence twice.");
const QString notThreadedIn =
    QStringLiteral("Error on opening gtt file: The file does not contain a threaded-in pattern.");

struct Run
{
    int status = -1;
    QByteArray out;
    QStringList messages;
};

// The program's own messages, without what Qt says about the environment.
QStringList programMessages(const QByteArray &err)
{
    QStringList lines = QString::fromUtf8(err).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeIf(
        [](const QString &line) { return line.startsWith(QLatin1String("QStandardPaths")); });
    return lines;
}

Run velmorante(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VELMORANTE_EXECUTABLE), arguments);
    Run run;
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.messages = programMessages(process.readAllStandardError());
    return run;
}

Run dump(const QString &file)
{
    return velmorante({QStringLiteral("--dump"), file});
}

bool generate(const QStringList &arguments)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    return !python.isEmpty() && QProcess::execute(python, QStringList{generator} + arguments) == 0;
}

} // namespace

class TestGttDumps : public QObject
{
    Q_OBJECT

  private:
    QTemporaryDir dir;

  private slots:
    void dumpsUnchanged_data()
    {
        QTest::addColumn<QString>("sample");
        QTest::addColumn<QStringList>("generated"); // generate-gtt's arguments, output aside
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("sha256");
        QTest::addColumn<QString>("message");

        const QStringList none;
        const QByteArray empty = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
        auto sample = [&](const char *name, int status, const char *sha, const QString &message) {
            QTest::newRow(name) << QString::fromLatin1(name) << none << status << QByteArray(sha)
                                << message;
        };
        sample("gttweb-chevrons-24cards-48picks.gtt", 0,
               "b4e67e0f99fec8fc93e5b72d54aea5e06403f2108f635686245305500760380e", QString());
        sample("gttweb-gen-broc-brocade-8cards.gtt", 1, empty, notThreadedIn);
        sample("gttweb-gen-df2-doubleface-8cards.gtt", 1, empty, notThreadedIn);
        sample("gttweb-packs-and-twists-16cards.gtt", 0,
               "64b8ba009eb0a18e78102aa1f875c4965e6ed5d9c9d07016c5968ca8d81c2eaa",
               noPatternLength.arg(32));
        sample("gttweb-t1-basic-4cards.gtt", 0,
               "28b93909d349156337b509dcc9956a81c491699dd3c45c5e8b7f87552c5e8d3e",
               noPatternLength.arg(12));
        sample("gttweb-t2-dist-twist-idle-5cards.gtt", 0,
               "c6740d75a5dfc0a9fd0dbc806ed062b116dd92f98275a0e5979bdf76662f099d",
               noPatternLength.arg(8));
        sample("gttweb-twill-s-brokentwill-12cards.gtt", 1, empty, notThreadedIn);
        sample("gttweb-twist-small-twistpatterned-10cards.gtt", 1, empty, notThreadedIn);
        sample("jtt-sample9-threaded12.gtt", 0,
               "1fb405437e25dfa934045aa4e72cee3cbace70a775a0e314e417207247415e8a", QString());
        sample("twine-oseberg-10cards-threaded.gtt", 0,
               "260ac523a7a4f59687be5e91f4713b2c2993a7f7dbedaa9874ec63273e1ca700", QString());

        auto generated = [&](const char *name, const QString &arguments, const char *sha,
                             const QString &message) {
            QTest::newRow(name) << QString() << arguments.split(QLatin1Char(' ')) << 0
                                << QByteArray(sha) << message;
        };
        generated("4x20 repeating, compact", "4 20 1 --holes 4 --repeat 5 --layout compact",
                  "29c952af02f9034175e94ae9e23216d41c0c06a8669811b719b9bd6959ab9ffe", QString());
        generated("8x24 six holes, indented", "8 24 2 --holes 6 --layout indented",
                  "145185261424f8d5f100175ec582a0a813395e922279f392c5d2d25060653575",
                  noPatternLength.arg(24));
        generated("12x30 three holes, Windows-1252", "12 30 3 --holes 3 --repeat 10 --layout mixed",
                  "dd5351552a9d26f04c6db1575aa102bb1f2471171ddc8b8c8fc248d78d8c0413",
                  noPatternLength.arg(30));
        generated("5x40 five holes, repeating", "5 40 4 --holes 5 --repeat 8 --layout compact",
                  "5a2fa56972d73920c43ffd16de06317281e6004246e1563de031de2c0db041ab", QString());
        generated("30x60 indented", "30 60 5 --holes 4 --layout indented",
                  "78de18252ed7fc2035e9478756cd40df1ed35bbf9a23ca1d75320851b8620c74",
                  noPatternLength.arg(60));
        generated("one card", "1 6 6 --holes 4 --layout mixed",
                  "45219a680460bb3d731ddd1a5912af5aeb9090728d711aaa5f8fad9aeb658219",
                  noPatternLength.arg(6));
        generated("16x48 packs and twists", "16 48 7 --holes 4 --repeat 16 --layout compact",
                  "20ec6ab92b50459f8bb8ba309de68f6654e5fe58b417ae45080b660b17dcb7f3",
                  noPatternLength.arg(48));
        generated("100x100", "100 100 8 --holes 4 --layout compact",
                  "24da2b93616dce114f5feb0fb031ad29ece3a859863fd96e71dd2a902a2faa2b",
                  noPatternLength.arg(100));
    }

    void dumpsUnchanged()
    {
        QFETCH(QString, sample);
        QFETCH(QStringList, generated);
        QFETCH(int, status);
        QFETCH(QByteArray, sha256);
        QFETCH(QString, message);

        QString file;
        if (!sample.isEmpty()) {
            file = samplesDir + QLatin1Char('/') + sample;
            if (!QFile::exists(file))
                QSKIP("the shared GTT samples are not available");
        } else {
            QVERIFY(dir.isValid());
            // The dump carries the project name, taken from the file name.
            file = dir.filePath(QStringLiteral("g%1.gtt").arg(generated.at(2)));
            QStringList arguments = generated;
            arguments.insert(3, file);
            if (!generate(arguments))
                QSKIP("python3 is needed to generate the files");
        }

        const Run run = dump(file);
        QCOMPARE(run.status, status);
        QCOMPARE(run.messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(QCryptographicHash::hash(run.out, QCryptographicHash::Sha256).toHex(), sha256);
    }
};

QTEST_GUILESS_MAIN(TestGttDumps)
#include "tst_gttdumps.moc"
