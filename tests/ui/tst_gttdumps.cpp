// Dumps of GTT imports made by the program itself, compared with recorded ones: the shared
// samples, and files that scripts/generate-gtt makes from a seed in each of its layouts. They
// were recorded before the GTT reader became a streaming one (which left every byte as it
// was) and recorded again when the import started keeping each card's mount from the file,
// marking cards that do not come back to their start as not cyclic, and the dump gained the
// "woven" key, then the twist figures, and again when the import started keeping the file's
// turns, length and name and reading double-face and broken twill designs, and when the dump
// gained "differsFromTarget", and again when cards flipped inside their pattern kept the file's
// turns and flips and the dump gained "flips", "largestBuildUp" and "packs". Any change in a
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
const QString doubles = QStringLiteral(
    "Warning on opening gtt file: These cards turn two holes at once in the file: %1. Turned one "
    "hole a pick (forward, backward or idle), whatever their threading and mount, they would "
    "weave another band, so they have no rotations.");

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
        auto twoHoles = [](const QString &cards) { return QStringList{doubles.arg(cards)}; };
        sample("gttweb-chevrons-24cards-48picks.gtt", 0,
               "d9c3abf868935fa0a83c199cbf6080412ab623602535dcf8b4c8fa3391845d95", none);
        sample("gttweb-gen-broc-brocade-8cards.gtt", 1, empty, {unread.arg("brocade")});
        sample("gttweb-gen-df2-doubleface-8cards.gtt", 0,
               "f35a2aa1c8f2bef92a8ef4564d2df3703267c6687f9cb5a9230915fa5ded4d9e", none);
        sample("gttweb-packs-and-twists-16cards.gtt", 0,
               "d5a42368e49413a3cb94910e4aa25c6d0f57cb12d06b0f345bea9a9846df6fe1", none);
        sample("gttweb-t1-basic-4cards.gtt", 0,
               "c3fa4a9e510339bbde23e3dff3e6587f34aee0198494ce8fea3551f6c002ae12", none);
        sample("gttweb-t2-dist-twist-idle-5cards.gtt", 0,
               "a2ba55291ad2aa2a70be5371c8d6067212bcb8d9911e32e8955378d51cf9dd89",
               twoHoles("1, 4"));
        sample("gttweb-twill-s-brokentwill-12cards.gtt", 0,
               "9ece765d45bb130f931112afe4919c1ce576a02055b4147eb77342fb8ece6116", none);
        sample("gttweb-twist-small-twistpatterned-10cards.gtt", 1, empty,
               {unread.arg("twist-patterned")});
        sample("jtt-sample9-threaded12.gtt", 0,
               "0b1104e33b60e2a42e981851dcfa778d77090139087c3c028a05c13b82d98a6f", none);
        sample("twine-oseberg-10cards-threaded.gtt", 0,
               "003086866f2438b4eb08396ab3a7cb4671cfe0f1dedc4ee7ddb3b69d172859d1", none);

        auto generated = [&](const char *name, const QString &arguments, const char *sha,
                             const QStringList &messages) {
            QTest::newRow(name) << QString() << arguments.split(QLatin1Char(' ')) << 0
                                << QByteArray(sha) << messages;
        };
        generated("4x20 repeating, compact", "4 20 1 --holes 4 --repeat 5 --layout compact",
                  "e4715b1696c8c955d542d6222080491e3c13551db39a2dc2c13ecf3d6d32cab5", none);
        generated("8x24 six holes, indented", "8 24 2 --holes 6 --layout indented",
                  "74590bfe99ce250cb4d3b6cf3288737b4e867296d4509e4e72fc9b8a9d775e79",
                  twoHoles("1, 4, 8"));
        generated("12x30 three holes, Windows-1252", "12 30 3 --holes 3 --repeat 10 --layout mixed",
                  "1549273dac2037fde59f1a5ae89a89509886e55f38f03d2d6ad0860383cfa160",
                  twoHoles("1, 3, 6, 10"));
        generated("5x40 five holes, repeating", "5 40 4 --holes 5 --repeat 8 --layout compact",
                  "063b5367bde25d07109b655891cb1e2c10cb2a8e655f6b64fe1dd7d22e516594", none);
        generated("30x60 indented", "30 60 5 --holes 4 --layout indented",
                  "d2a25b82662f2b9c30c6f4e58b7f8dd7fdb6dddc50f83c6aee0e8fda6c85bafe",
                  twoHoles("3, 4, 5, 6, 8, 9, 10, 11, 13, 14, 15, 16, 19, 20, 21, 22, 23, 24, 25, "
                           "26, 27, 28, 29"));
        generated("one card", "1 6 6 --holes 4 --layout mixed",
                  "9f5ab218cb275a0216ebc0e1b0d1c601e490d253a683713ecc1d0905cf8a0e3f", none);
        generated("16x48 packs and twists", "16 48 7 --holes 4 --repeat 16 --layout compact",
                  "806c0c15bd7013700a3f92b01b703c12292f73b6462056a103a2218d92f6824e",
                  twoHoles("1, 3, 4, 5, 6, 7, 9, 11, 12, 14, 16"));
        generated(
            "100x100", "100 100 8 --holes 4 --layout compact",
            "41cacdb40ad38c8e4bbb0ba2acd5e5ffc831285bbcd35df186c7cf34c63dfb45",
            twoHoles("1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, "
                     "24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 43, 44, "
                     "45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 61, 62, 63, 64, "
                     "65, 66, 67, 68, 70, 71, 72, 73, 74, 75, 76, 77, 79, 80, 81, 82, 83, 84, 85, "
                     "86, 87, 88, 90, 92, 93, 94, 95, 96, 97, 98, 99, 100"));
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
