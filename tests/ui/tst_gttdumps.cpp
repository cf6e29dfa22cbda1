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
               "467566103bf10822db4511e494537b579da1d8c5e00383082a9dcce208445908", QString());
        sample("gttweb-gen-broc-brocade-8cards.gtt", 1, empty, notThreadedIn);
        sample("gttweb-gen-df2-doubleface-8cards.gtt", 1, empty, notThreadedIn);
        sample("gttweb-packs-and-twists-16cards.gtt", 0,
               "76d6409730ce7c80365d430eac7b890c2cb3e52317c95f6f91951c7452efea12",
               noPatternLength.arg(32));
        sample("gttweb-t1-basic-4cards.gtt", 0,
               "6869a85217b8b546cdc4a5f7f53b6b42c084396a7fb1d488a9bd6a9a8b9cb937",
               noPatternLength.arg(12));
        sample("gttweb-t2-dist-twist-idle-5cards.gtt", 0,
               "19ab5e9ca3ae6276f95ff69f03abda27e6dc82f56e0b7c5b3b42f6ef9be5182d",
               noPatternLength.arg(8));
        sample("gttweb-twill-s-brokentwill-12cards.gtt", 1, empty, notThreadedIn);
        sample("gttweb-twist-small-twistpatterned-10cards.gtt", 1, empty, notThreadedIn);
        sample("jtt-sample9-threaded12.gtt", 0,
               "3adba1524d59892232cfc61dc439530723bdd1c9ad89ee8774406221d93764ea", QString());
        sample("twine-oseberg-10cards-threaded.gtt", 0,
               "b637619a9a1d6f884253f938d8a986d5a57b160626ad3d81d9a7621800e57934", QString());

        auto generated = [&](const char *name, const QString &arguments, const char *sha,
                             const QString &message) {
            QTest::newRow(name) << QString() << arguments.split(QLatin1Char(' ')) << 0
                                << QByteArray(sha) << message;
        };
        generated("4x20 repeating, compact", "4 20 1 --holes 4 --repeat 5 --layout compact",
                  "f9fb2a1d6b3d7358a5d2ccfa707a49812350b81b78c4a125922e0ce085155c9b", QString());
        generated("8x24 six holes, indented", "8 24 2 --holes 6 --layout indented",
                  "fe6db6d4991ac4088e4fa87c5b7f91c5d7bb5adcdf264f5630574f46dde2976d",
                  noPatternLength.arg(24));
        generated("12x30 three holes, Windows-1252", "12 30 3 --holes 3 --repeat 10 --layout mixed",
                  "d4ae0e46af11c9815b70f41b4ba6dbbb2eb7171a43e305e4d1dfea96c82d2f90",
                  noPatternLength.arg(30));
        generated("5x40 five holes, repeating", "5 40 4 --holes 5 --repeat 8 --layout compact",
                  "78844aa4a60c2ea3461985699172c8e1030e82873127bb41bb3c8abed3a19a1d", QString());
        generated("30x60 indented", "30 60 5 --holes 4 --layout indented",
                  "685b8c9f47d21e21ebff7506f5cfd96cb304f0a68731b4ddf5fce22ad92a8b5b",
                  noPatternLength.arg(60));
        generated("one card", "1 6 6 --holes 4 --layout mixed",
                  "f356f84452e931f35104253fea330babd5e93d649ce394364d29c16ac405d3ce",
                  noPatternLength.arg(6));
        generated("16x48 packs and twists", "16 48 7 --holes 4 --repeat 16 --layout compact",
                  "2d6375bc4e5f00057541da678d2cc93669f7d6164dbbfa1d3eaab62ea87456ec",
                  noPatternLength.arg(48));
        generated("100x100", "100 100 8 --holes 4 --layout compact",
                  "1c284f64733eb0e0baaa6000dca6b116419f2511ed3accf142ea3ecb4e0f7e42",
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
