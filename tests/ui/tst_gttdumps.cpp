// Dumps of GTT imports made by the program itself, compared with dumps recorded before the GTT
// reader became a streaming one: the shared samples, and files that scripts/generate-gtt
// makes from a seed in each of its layouts. Any change in a byte of a dump, in the exit status
// or in the message is a change in what the importer reads.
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
               "0f03cb8684f4a5f2ae3b8d0c1099946a0372243a9d6956f3adfa8b80ba0d11f8", QString());
        sample("gttweb-gen-broc-brocade-8cards.gtt", 1, empty, notThreadedIn);
        sample("gttweb-gen-df2-doubleface-8cards.gtt", 1, empty, notThreadedIn);
        sample("gttweb-packs-and-twists-16cards.gtt", 0,
               "5d45d15fbdb27fd19592d04ca03f2716273ed1a3a660521b222f8e4bcbd8860c",
               noPatternLength.arg(32));
        sample("gttweb-t1-basic-4cards.gtt", 0,
               "d51743fdd320935777a6f9cf23f5aa25e9295ebe5a71ce2d6a59611fb3c00fd2",
               noPatternLength.arg(12));
        sample("gttweb-t2-dist-twist-idle-5cards.gtt", 0,
               "bb0c15c22d352bc12a211c93a694d28061ba3ac773885fa5c031c03f718b6db4",
               noPatternLength.arg(8));
        sample("gttweb-twill-s-brokentwill-12cards.gtt", 1, empty, notThreadedIn);
        sample("gttweb-twist-small-twistpatterned-10cards.gtt", 1, empty, notThreadedIn);
        sample("jtt-sample9-threaded12.gtt", 0,
               "3b458c2b9de7eacdd8481facef6548ec35fff403eec6dba0c7d1ddba9c32c620", QString());
        sample("twine-oseberg-10cards-threaded.gtt", 0,
               "48666eb17438394a490ed5ade574e3fb3d5621803360f5f85b82d1617a4d9bc8", QString());

        auto generated = [&](const char *name, const QString &arguments, const char *sha,
                             const QString &message) {
            QTest::newRow(name) << QString() << arguments.split(QLatin1Char(' ')) << 0
                                << QByteArray(sha) << message;
        };
        generated("4x20 repeating, compact", "4 20 1 --holes 4 --repeat 5 --layout compact",
                  "4c1f513a7cd471c2bbbdb85a388319f865aba9554482e2591993974867c3860a", QString());
        generated("8x24 six holes, indented", "8 24 2 --holes 6 --layout indented",
                  "865e2349890348d605a401a5e69903aced3fe2ae3dfa488856cb8d22bcd06fed",
                  noPatternLength.arg(24));
        generated("12x30 three holes, Windows-1252", "12 30 3 --holes 3 --repeat 10 --layout mixed",
                  "c8112987e8d8c3399c649b212db3df9220347e823e65ef371eb3cccc4a62188f",
                  noPatternLength.arg(30));
        generated("5x40 five holes, repeating", "5 40 4 --holes 5 --repeat 8 --layout compact",
                  "fa75679a7a023bfa97c13cc88d9142eec473aa16b5bbc2795d14ea32a3fbb05b", QString());
        generated("30x60 indented", "30 60 5 --holes 4 --layout indented",
                  "f0a424d9a3f1519f81ca9ce5c79e8de49d40e3a24e72edcc685642580fac8945",
                  noPatternLength.arg(60));
        generated("one card", "1 6 6 --holes 4 --layout mixed",
                  "645935669fe1c66f9934affe9e32c4955ff93ff27ea955b3f2bb38df22b9ee67",
                  noPatternLength.arg(6));
        generated("16x48 packs and twists", "16 48 7 --holes 4 --repeat 16 --layout compact",
                  "cd837904a57e23e696a6772c74a180eb683364a7805bda61ab39fe790d3a4986",
                  noPatternLength.arg(48));
        generated("100x100", "100 100 8 --holes 4 --layout compact",
                  "f19f28b1e88d65e85a44f1b4da4b44628bfd68be36b4aa4e946c4bcaaa3d7e72",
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
