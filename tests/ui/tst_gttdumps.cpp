// Dumps of GTT imports made by the program itself, compared with recorded ones: the shared
// samples, and files that scripts/generate-gtt makes from a seed in each of its layouts. They
// were recorded before the GTT reader became a streaming one (which left every byte as it
// was) and recorded again when the import started keeping each card's mount from the file,
// marking cards that do not come back to their start as not cyclic, and the dump gained the
// "woven" key, then the twist figures, and again when the import started keeping the file's
// turns, length and name and reading double-face and broken twill designs, and when the dump
// gained "differsFromTarget". Any change in a
// byte of a dump, in the exit status or in the messages is a change in what the importer reads.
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

const QString unread = QStringLiteral(
    "Error on opening gtt file: The file holds a %1 pattern. Velmorante reads threaded-in, "
    "double-face and 3/1 broken twill patterns.");
const QString doubles = QStringLiteral("Warning on opening gtt file: These cards turn two holes "
                                       "at once in the file, and no rotations weave their band: "
                                       "%1.");
const QString twisted =
    QStringLiteral("These cards are twisted in the file, and no rotations weave their band: %1.");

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
        QTest::addColumn<QStringList>("messages");

        const QStringList none;
        const QByteArray empty = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
        auto sample = [&](const char *name, int status, const char *sha,
                          const QStringList &messages) {
            QTest::newRow(name) << QString::fromLatin1(name) << none << status << QByteArray(sha)
                                << messages;
        };
        auto unwoven = [](const QString &twoHoles, const QString &twists) {
            return QStringList{doubles.arg(twoHoles), twisted.arg(twists)};
        };
        sample("gttweb-chevrons-24cards-48picks.gtt", 0,
               "8b8ace59f4549fe752fc3fa180aa61e88ba862870d8d6b89821aaaa85a108144", none);
        sample("gttweb-gen-broc-brocade-8cards.gtt", 1, empty, {unread.arg("brocade")});
        sample("gttweb-gen-df2-doubleface-8cards.gtt", 0,
               "a6023c5cdecd17127e9d6decb10a0e79c47c8be5ca8e3e12b0839558172bdb74", none);
        sample("gttweb-packs-and-twists-16cards.gtt", 0,
               "b9dbb7d6c9bef79499ce5345b5eabff338cd8a8b2797e525296c945fc643f8cf", none);
        sample("gttweb-t1-basic-4cards.gtt", 0,
               "a6deab08a9a6ec58af986eacd2c7df806685d101a0e0a9c8097596de9dd32bbb", none);
        sample("gttweb-t2-dist-twist-idle-5cards.gtt", 0,
               "4d8ce1b8b51fe4eb8360dacaf53482cb23f39d8d0f8b6dc428d12702388dd053",
               unwoven("1", "4"));
        sample("gttweb-twill-s-brokentwill-12cards.gtt", 0,
               "040bdc9a39478fae62a226336bcc37a96f2e23acfda4e67a4259705156bf08ad", none);
        sample("gttweb-twist-small-twistpatterned-10cards.gtt", 1, empty,
               {unread.arg("twist-patterned")});
        sample("jtt-sample9-threaded12.gtt", 0,
               "6cddeaab1fa0b2f62e7010da655f709ba1247761657a4d9e9e567746a1365771", none);
        sample("twine-oseberg-10cards-threaded.gtt", 0,
               "70e0d0331878722547ed8d15cd4ea822ecb379258c53089b3367cbb152476faa", none);

        auto generated = [&](const char *name, const QString &arguments, const char *sha,
                             const QStringList &messages) {
            QTest::newRow(name) << QString() << arguments.split(QLatin1Char(' ')) << 0
                                << QByteArray(sha) << messages;
        };
        generated("4x20 repeating, compact", "4 20 1 --holes 4 --repeat 5 --layout compact",
                  "0ed076f4b7af8df15e9accccaefe71ca3c3fd65ae3cecd4a3f2c0382d058a0be", none);
        generated("8x24 six holes, indented", "8 24 2 --holes 6 --layout indented",
                  "60f8170b4b19bb1b8e0056b108838d48756160041c69b5ba1f7e7f3ee3c0c840",
                  unwoven("8", "1, 4"));
        generated("12x30 three holes, Windows-1252", "12 30 3 --holes 3 --repeat 10 --layout mixed",
                  "0edc433aa19090676a7643f423801e122c2196c48597d3e4067a74be3f1a7b01",
                  unwoven("1, 3, 6", "10"));
        generated("5x40 five holes, repeating", "5 40 4 --holes 5 --repeat 8 --layout compact",
                  "efe555bbf964bda4dd87139aa90fe24cd9db75650af48085fc43e8f6fc1270b2", none);
        generated("30x60 indented", "30 60 5 --holes 4 --layout indented",
                  "68230f199e17a571d6360b33384db735c9ce7afbc1d1dfbd7feea160fc17503d",
                  unwoven("3, 4, 5, 8, 9, 10, 11, 13, 14, 16, 19, 20, 21, 22, 24, 25, 26, 27, "
                          "28, 29",
                          "6, 15, 23"));
        generated("one card", "1 6 6 --holes 4 --layout mixed",
                  "c059e3e9aa0edd444bc877970753a0f05ca8b48a4a623bad63dc8ffd0e6a434d", none);
        generated("16x48 packs and twists", "16 48 7 --holes 4 --repeat 16 --layout compact",
                  "3811d5c3f58020c79b2f2f966e982aed4e151c057c669bd08d81cd6192d7b213",
                  unwoven("1, 3, 4, 5, 6, 7, 9, 11, 12, 16", "14"));
        generated("100x100", "100 100 8 --holes 4 --layout compact",
                  "2560072b455ca5157de3b7933de9d24738d7d75f9ac0e9e88721314b3cd18b82",
                  unwoven("1, 2, 3, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 21, 22, 24, 26, "
                          "27, 28, 29, 30, 31, 32, 34, 35, 36, 37, 38, 39, 40, 43, 44, 45, 46, "
                          "47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 61, 63, 64, 65, "
                          "66, 67, 68, 70, 71, 72, 73, 74, 75, 76, 79, 80, 81, 82, 83, 84, 85, "
                          "86, 87, 88, 90, 92, 93, 94, 95, 96, 97, 98, 99, 100",
                          "4, 12, 19, 23, 25, 33, 62, 77"));
    }

    void dumpsUnchanged()
    {
        QFETCH(QString, sample);
        QFETCH(QStringList, generated);
        QFETCH(int, status);
        QFETCH(QByteArray, sha256);
        QFETCH(QStringList, messages);

        QString file;
        if (!sample.isEmpty()) {
            file = SharedSamples::path(sample);
            REQUIRE_SHARED_SAMPLE(file);
        } else {
            QVERIFY(dir.isValid());
            // The files are named after their seed.
            file = dir.filePath(QStringLiteral("g%1.gtt").arg(generated.at(2)));
            QStringList arguments = generated;
            arguments.insert(3, file);
            if (!generate(arguments))
                QSKIP("python3 is needed to generate the files");
        }

        const Run run = dump(file);
        QCOMPARE(run.status, status);
        QCOMPARE(run.messages, messages);
        QCOMPARE(QCryptographicHash::hash(run.out, QCryptographicHash::Sha256).toHex(), sha256);
    }
};

QTEST_GUILESS_MAIN(TestGttDumps)
#include "tst_gttdumps.moc"
