// Dumps of GTT imports made by the program itself, compared with recorded ones: the shared
// samples, and files that scripts/generate-gtt makes from a seed in each of its layouts. They
// were recorded before the GTT reader became a streaming one (which left every byte as it
// was) and recorded again when the import started keeping each card's mount from the file,
// marking cards that do not come back to their start as not cyclic, and the dump gained the
// "woven" key, then the twist figures. Any change in a byte of a dump, in the exit status or in the
// message is a change in what the importer reads.
#include "sharedsamples.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString generator = QStringLiteral(VELMORANTE_SOURCE_DIR "/scripts/generate-gtt");

const QString noPatternLength = QStringLiteral(
    "Warning on opening gtt file: The pattern length could not be found. It was set to %1 picks, "
    "which may be wrong: check the band, and correct the length in Project parameters if "
    "needed.");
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
               "40c2c93b355c700ec684570a2e4394c0381dd8121219115c4dc06e9107afe560", QString());
        sample("gttweb-gen-broc-brocade-8cards.gtt", 1, empty, notThreadedIn);
        sample("gttweb-gen-df2-doubleface-8cards.gtt", 1, empty, notThreadedIn);
        sample("gttweb-packs-and-twists-16cards.gtt", 0,
               "e7192cfeb528a616b98ebbd991926f84b124aa49ce4423e513227e6fdf8f71d2",
               noPatternLength.arg(32));
        sample("gttweb-t1-basic-4cards.gtt", 0,
               "82a499c5b6289125510543285d65b5fb91ebd952ff0b0002aa6ab9ef48ca427d",
               noPatternLength.arg(12));
        sample("gttweb-t2-dist-twist-idle-5cards.gtt", 0,
               "2b5558f83d93df51ad71fa368ccd7898b185cef8836ef11f20ec92abfee73daf",
               noPatternLength.arg(8));
        sample("gttweb-twill-s-brokentwill-12cards.gtt", 1, empty, notThreadedIn);
        sample("gttweb-twist-small-twistpatterned-10cards.gtt", 1, empty, notThreadedIn);
        sample("jtt-sample9-threaded12.gtt", 0,
               "e394a96343be64e4ecbb7dd4e83f8ac5a750c2efb5c3e93b337576ecfb500cb1", QString());
        sample("twine-oseberg-10cards-threaded.gtt", 0,
               "6e97e3cc830fc54385c9f81fbbfe8d84e24fa2d473c5eb0c54e8cb4c8255a609", QString());

        auto generated = [&](const char *name, const QString &arguments, const char *sha,
                             const QString &message) {
            QTest::newRow(name) << QString() << arguments.split(QLatin1Char(' ')) << 0
                                << QByteArray(sha) << message;
        };
        generated("4x20 repeating, compact", "4 20 1 --holes 4 --repeat 5 --layout compact",
                  "0c3b066f9b7e5854d8d90dfcfab5e3c0ddf6288cc4a2f3626b3ec44d5a09c086", QString());
        generated("8x24 six holes, indented", "8 24 2 --holes 6 --layout indented",
                  "5136ca5a92830f9b5ac4a3d26a32a389dccbf11e1b71232b16659173ba30245b",
                  noPatternLength.arg(24));
        generated("12x30 three holes, Windows-1252", "12 30 3 --holes 3 --repeat 10 --layout mixed",
                  "fcfcea3451e79bf8c11aa98f1902e7a4a42ecfb5e06bea7f2ad65f239277e003",
                  noPatternLength.arg(30));
        generated("5x40 five holes, repeating", "5 40 4 --holes 5 --repeat 8 --layout compact",
                  "1c8cb4161fba4c3e8e3e70753c53e57a9786d07e758af325f6fac2ff8ac76481", QString());
        generated("30x60 indented", "30 60 5 --holes 4 --layout indented",
                  "8611ee658ab873e3acb0454bda6354a4bb578b9a34c18307076e38650d800078",
                  noPatternLength.arg(60));
        generated("one card", "1 6 6 --holes 4 --layout mixed",
                  "84f58595143062ae844709f14be1a504ba0e81f7a7fbf92a57d04157bc747e19",
                  noPatternLength.arg(6));
        generated("16x48 packs and twists", "16 48 7 --holes 4 --repeat 16 --layout compact",
                  "4cf83763d68f24d1b12381f04381ffe1a3bd33e7aa4fd842da02300eb3d250fa",
                  noPatternLength.arg(48));
        generated("100x100", "100 100 8 --holes 4 --layout compact",
                  "473fd8d3b21b89be83b8c6cb2f5c2ca50f52d655c8aaee2cfce96cd897fd95c6",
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
            file = SharedSamples::path(sample);
            REQUIRE_SHARED_SAMPLE(file);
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
