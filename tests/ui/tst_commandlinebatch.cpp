// Runs the program itself on the command line, without a display, on the shared GTT samples
// and on projects saved from them, and checks what it writes.
#include "../core/writefaults.h"
#include "base/projectparams.h"
#include "document/project.h"
#include "sharedsamples.h"

#include "base/projectparams.h"
#include "document/project.h"
#include "models/movesmodel.h"
#include "models/turninglist.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

#include <sys/stat.h>

namespace {

// Initialised before main() runs, so SharedSamples::folder() must not need an application object.
// Every path made by sample() starts from it.
const QString samplesDir = SharedSamples::folder();

// What one run left behind. The status stays -1 when the program could not start, crashed or ran
// out of time; the tests expect 0 or 1, so such a run fails their status comparison instead of
// passing for a refusal.
struct Run
{
    int status = -1;
    QByteArray out;
    QString err;
};

// One run of the program. No display is offered and no platform chosen: batch options must
// select the window-less platform themselves.
Run velmorante(const QStringList &arguments, const QString &standardOutput = QString())
{
    QProcess process;
    // With the output sent to a file, QProcess has nothing to read back and Run::out stays empty.
    // dumpToAFullOutput() uses this to hand the program a device that refuses writes.
    if (!standardOutput.isEmpty())
        process.setStandardOutputFile(standardOutput);
    // setProcessEnvironment() replaces the whole environment, so the copy starts from the current
    // one; otherwise PATH and the library paths would be lost along with the display variables.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    // The program reads its user settings at start: give it an empty folder of its own.
    static QTemporaryDir configHome;
    // The folder is static: it is made at the first run, shared by all later ones and removed when
    // the test program ends. Settings that one run writes there are therefore seen by the next.
    env.insert("XDG_CONFIG_HOME", configHome.path());
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VELMORANTE_EXECUTABLE), arguments);
    Run run;
    // The limit is in milliseconds, so five minutes. An exit code means something only after a
    // normal exit, which is why the default Run is returned otherwise; the QProcess destructor
    // kills a child that is still running.
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// Text that is not JSON, or whose top level is not an object, gives an empty object. Callers must
// check for that, since two failed dumps would otherwise compare equal.
QJsonObject parseDump(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    return error.error == QJsonParseError::NoError ? doc.object() : QJsonObject();
}

// Bare file names in name order; sample() puts the folder in front. A missing folder gives an
// empty list and so no test rows.
QStringList sampleFiles()
{
    return QDir(samplesDir).entryList({"*.gtt", "*.GTT"}, QDir::Files, QDir::Name);
}

// The hole whose thread shows at every pick of a card turned by the given moves, one per
// pattern pick and repeated over the band. The two top holes of a card start as the last
// hole and hole A: a forward turn brings up the hole before the upper one, a backward turn
// the hole after the lower one, and an idle pick shows again what the previous pick showed
// (hole A when the card has not turned yet).
QList<int> shownHoles(const QString &moves, int nbHoles, int nbPicks)
{
    int upper = 0;
    int lower = nbHoles - 1;
    int shown = 0;
    QList<int> holes;
    for (int p = 0; p < nbPicks; ++p) {
        // The moves cover one repeat and are read round and round. They must not be empty when
        // there is a pick to weave, as the remainder would divide by zero; callers set aside warps
        // without rotations first.
        const QChar move = moves.at(p % moves.size());
        if (move == QLatin1Char('F')) {
            // Adding nbHoles - 1 steps back by one without a negative remainder: from hole 0 of 4,
            // (0 + 3) % 4 is 3, whereas (0 - 1) % 4 would be -1 in C++.
            upper = (upper + nbHoles - 1) % nbHoles;
            lower = (lower + nbHoles - 1) % nbHoles;
            shown = upper;
        } else if (move == QLatin1Char('B')) {
            upper = (upper + 1) % nbHoles;
            lower = (lower + 1) % nbHoles;
            shown = lower;
        }
        holes.append(shown);
    }
    return holes;
}

// The turns of every pick of the band as the card would make them never turned over: a
// turn made while it is flipped weaves what the opposite turn of the unflipped card would.
QString unflippedTurns(const QString &moves, const QJsonArray &flips, int nbPicks)
{
    // The flips are pick numbers within one repeat, counted from 1, after which the card is turned
    // over. A set makes their order and any duplicates irrelevant.
    QSet<int> after;
    for (const QJsonValue &pick : flips)
        after.insert(pick.toInt());
    QString turns;
    // The flipped state is not reset at the end of a repeat. For "FFFF" flipped after pick 2 over
    // 8 picks, picks 3 to 6 are reversed and the flip in the second repeat turns the card back,
    // giving "FFBBBBFF".
    bool flipped = false;
    for (int p = 0; p < nbPicks; ++p) {
        const QChar move = moves.at(p % moves.size());
        // Only F and B swap while the card is flipped; an idle pick or a '?' passes through
        // unchanged, and shownHoles() treats both as no turn.
        turns += !flipped                   ? move
                 : move == QLatin1Char('F') ? QLatin1Char('B')
                 : move == QLatin1Char('B') ? QLatin1Char('F')
                                            : move;
        // Looked up after the turn has been added, so the pick named in the flips is still woven
        // the old way and the change begins with the next one. The + 1 converts the index to the
        // numbering of the flips.
        if (after.contains(p % moves.size() + 1))
            flipped = !flipped;
    }
    return turns;
}

// Gathers one number per pick, over the whole band. toInt() gives 0 for a missing key or a value
// that is not a number, so the list is always as long as the picks array.
QList<int> pickValues(const QJsonObject &warp, const char *key)
{
    QList<int> values;
    for (const QJsonValue &pick : warp.value("picks").toArray())
        values.append(pick.toObject().value(key).toInt());
    return values;
}

// The colours that the rotations and the threading of the warp's mount weave, pick by pick.
QList<int> wovenColors(const QJsonObject &warp, int nbHoles)
{
    // Only the side the card is mounted on counts: its moves go with its own threading, and mixing
    // the S moves with the Z threading would give other colours. The moves of that side must not
    // be null, since an empty string cannot be repeated over the band.
    const bool onS = warp.value("mount").toString() == "S";
    const QString moves = warp.value(onS ? "movesS" : "movesZ").toString();
    const QJsonArray threading = warp.value(onS ? "threadingS" : "threadingZ").toArray();
    QList<int> colors;
    const int picks = int(warp.value("picks").toArray().size());
    // The flips are worked into the turns first, so that shownHoles() can follow a card that is
    // never turned over. The holes it returns then index the threading directly, entry 0 being
    // hole A.
    const QString turns = unflippedTurns(moves, warp.value("flips").toArray(), picks);
    for (int hole : shownHoles(turns, nbHoles, picks))
        colors.append(threading.at(hole).toInt());
    return colors;
}

// Compares each pick after the first repeat with the pick at the same place in the first: with a
// length of 4, index 9 is held against index 1. A band no longer than one repeat always passes.
bool repeatsAlike(const QList<int> &colors, int patternLength)
{
    for (int p = patternLength; p < colors.size(); ++p)
        if (colors.at(p) != colors.at(p % patternLength))
            return false;
    return true;
}

// Sorted by character code, so the lists of expected keys in the tests must be written in that
// order too.
QStringList keysOf(const QJsonObject &object)
{
    QStringList keys = object.keys();
    keys.sort();
    return keys;
}

} // namespace

// Qt Test calls each slot once per row of the table filled by the slot of the same name ending in
// _data. The tests reach the program through velmorante() and judge it by exit status, output and
// files. They share the work folder; those that check which files are left in a folder make a
// fresh one for themselves.
class TestCommandLineBatch : public QObject
{
    Q_OBJECT

  private:
    // Lives as long as the test object. It keeps the projects made by savedProject() and
    // importSaveAndDump(), and serves as the parent of a folder that unwritableOutput() requires
    // to stay missing.
    QTemporaryDir work;

    QString sample(const QString &name) const { return samplesDir + QLatin1Char('/') + name; }
    QString workFile(const QString &name) const { return work.filePath(name); }

    // Imports and saves a sample; its name without the extension names the project file.
    QString savedProject(const QString &sampleName)
    {
        const QString project = workFile(QFileInfo(sampleName).completeBaseName() + ".vtd");
        // The first test that asks for a project creates it and later ones reuse the file. The
        // result of the import is not checked here: if it failed, the returned path names no file
        // and the caller's own run reports it.
        if (!QFile::exists(project))
            velmorante({"--import-gtt", sample(sampleName), "--save", project});
        return project;
    }

    // Fills the "name" column with the samples, or only with those that the program can dump.
    // Samples left out because they are refused or crash are still covered by importSaveAndDump(),
    // which asks for all of them.
    void addSampleRows(bool importableOnly)
    {
        QTest::addColumn<QString>("name");
        for (const QString &name : sampleFiles()) {
            // This starts the program once per sample while the table is being built, before the
            // first row is tested.
            const Run run = velmorante({"--dump", sample(name)});
            if (!importableOnly || run.status == 0)
                QTest::newRow(qPrintable(name)) << name;
        }
    }

  private slots:
    // When this first slot fails, Qt Test runs none of the others, so they can rely on the work
    // folder.
    void initTestCase() { QVERIFY(work.isValid()); }

    // Every sample either imports (perhaps with a warning) into a project whose dump is
    // the dump of the project file saved from it, or is refused with nothing written.
    void importSaveAndDump_data() { addSampleRows(false); }
    void importSaveAndDump()
    {
        // Stands before QFETCH because without the samples folder the table has no rows, and
        // QFETCH would then find no data to fetch.
        REQUIRE_SHARED_SAMPLE(SharedSamples::folder());
        QFETCH(QString, name);
        // The prefix keeps these files apart from the ones savedProject() makes in the same
        // folder. Without it, a project left by another test could make the check for a missing
        // file fail.
        const QString project = workFile("saved-" + QFileInfo(name).completeBaseName() + ".vtd");
        const Run imported = velmorante({"--import-gtt", sample(name), "--save", project});
        // Status 1 is a refusal and needs both the message and the absence of a file. Any other
        // status falls through to the comparison with 0, so a crash, reported as -1, is not taken
        // for a refusal.
        if (imported.status == 1) {
            QVERIFY2(imported.err.contains("Error on opening gtt file: "),
                     qPrintable(imported.err));
            QVERIFY(!QFile::exists(project));
            return;
        }
        QCOMPARE(imported.status, 0);
        // Standard output is kept for dumps; an import that saves has to leave it empty, and its
        // warnings go to the error output.
        QVERIFY(imported.out.isEmpty());
        if (imported.err.contains("Warning"))
            QVERIFY(imported.err.contains("Warning on opening gtt file: "));
        QVERIFY(QFile::exists(project));

        const Run fromGtt = velmorante({"--dump", sample(name)});
        const Run fromProject = velmorante({"--dump", project});
        QCOMPARE(fromGtt.status, 0);
        QCOMPARE(fromProject.status, 0);
        QVERIFY(!fromGtt.out.isEmpty());
        // Needed before the comparison below: if neither dump could be parsed, both would be empty
        // objects and would compare equal. Comparing objects rather than bytes leaves layout and
        // key order out of it.
        QVERIFY(!parseDump(fromGtt.out).isEmpty());
        QCOMPARE(parseDump(fromProject.out), parseDump(fromGtt.out));
    }

    // A warning is reported and the run goes on; a refused file stops it before anything is
    // written.
    void warningAndRefusal_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("cards left unwoven")
            << "gttweb-t2-dist-twist-idle-5cards.gtt" << 0
            << "Warning on opening gtt file: These cards turn two holes at once in the file";
        QTest::newRow("a type not read")
            << "gttweb-gen-broc-brocade-8cards.gtt" << 1
            << "Error on opening gtt file: The file holds a brocade pattern.";
    }
    void warningAndRefusal()
    {
        REQUIRE_SHARED_SAMPLE(SharedSamples::folder());
        QFETCH(QString, name);
        QFETCH(int, status);
        QFETCH(QString, message);
        REQUIRE_SHARED_SAMPLE(sample(name));
        // A fresh folder per row, so whether out.vtd exists depends on this run alone.
        QTemporaryDir dir;
        const QString project = dir.filePath("out.vtd");
        const Run imported = velmorante({"--import-gtt", sample(name), "--save", project});
        QCOMPARE(imported.status, status);
        QVERIFY2(imported.err.contains(message), qPrintable(imported.err));
        // One line serves both kinds of row: a warning (status 0) must leave the project file, a
        // refusal (status 1) must not. The check on the parsed dump below works the same way.
        QCOMPARE(QFile::exists(project), status == 0);
        const Run dumped = velmorante({"--dump", sample(name)});
        QCOMPARE(dumped.status, status);
        QVERIFY2(dumped.err.contains(message), qPrintable(dumped.err));
        QCOMPARE(parseDump(dumped.out).isEmpty(), status != 0);
    }

    // The documented keys and sizes, on a GTT file and on a saved project.
    void dumpFormat_data()
    {
        QTest::addColumn<bool>("fromProject");
        QTest::newRow("gtt") << false;
        QTest::newRow("project") << true;
    }
    void dumpFormat()
    {
        REQUIRE_SHARED_SAMPLE(SharedSamples::folder());
        QFETCH(bool, fromProject);
        const QString name = "jtt-sample9-threaded12.gtt";
        REQUIRE_SHARED_SAMPLE(sample(name));
        // The project row makes the program import and save the sample first, so it also shows
        // that the project file carries everything the dump needs.
        const Run run = velmorante({"--dump", fromProject ? savedProject(name) : sample(name)});
        QCOMPARE(run.status, 0);
        const QJsonObject dump = parseDump(run.out);
        // The lists are compared whole, so a key added to the dump fails here just as a missing
        // one does. A change of the format has to be made in this list as well.
        QCOMPARE(keysOf(dump),
                 QStringList({"bandWidth", "letteringType", "name", "nbHoles", "nbPatterns",
                              "numberingOrder", "palette", "patternLength", "warps"}));
        // The pattern's own name.
        QCOMPARE(dump.value("name").toString(), QString("Simple Threaded #9"));
        const int width = dump.value("bandWidth").toInt();
        const int length = dump.value("patternLength").toInt();
        const int holes = dump.value("nbHoles").toInt();
        // The number of picks in the whole band: a pattern of 12 picks repeated 4 times would make
        // 48. The picks arrays have this size, while the moves cover a single repeat.
        const int picks = length * dump.value("nbPatterns").toInt();
        QCOMPARE(width, 12);
        QVERIFY(holes >= 3 && holes <= 6);
        const QJsonArray palette = dump.value("palette").toArray();
        QCOMPARE(palette.size(), 16);
        // Exactly six hexadecimal digits in lower case after the #, so "#FF0000" or "#f00" would
        // not pass.
        const QRegularExpression rgb("^#[0-9a-f]{6}$");
        for (const QJsonValue &color : palette)
            QVERIFY2(rgb.match(color.toString()).hasMatch(), qPrintable(color.toString()));

        const QJsonArray warps = dump.value("warps").toArray();
        QCOMPARE(warps.size(), width);
        // One letter for each pick of a single repeat, nothing before or after: for a length of 12
        // the expression becomes ^[FBI?]{12}$.
        const QRegularExpression movesText(QString("^[FBI?]{%1}$").arg(length));
        for (const QJsonValue &value : warps) {
            const QJsonObject warp = value.toObject();
            QCOMPARE(keysOf(warp), QStringList({"completed", "cyclic", "differsFromTarget", "flips",
                                                "largestBuildUp", "lettering", "mount", "movesS",
                                                "movesZ", "netTurnsBand", "netTurnsPattern",
                                                "picks", "threadingS", "threadingZ", "woven"}));
            // A file no Make weavable ran on keeps no target.
            QVERIFY(warp.value("differsFromTarget").isNull());
            QVERIFY(warp.value("mount") == "S" || warp.value("mount") == "Z");
            QVERIFY(warp.value("cyclic").isBool() && warp.value("completed").isBool());
            QCOMPARE(warp.value("picks").toArray().size(), picks);
            // Only the first pick is looked at for its keys and ranges; the size check above
            // covers the rest of the array.
            const QJsonObject pick = warp.value("picks").toArray().first().toObject();
            QCOMPARE(keysOf(pick), QStringList({"color", "letter", "reversal", "slant"}));
            // Both ends are allowed, which makes 17 values for a palette of 16 colours, so a
            // pick's colour may be one more than the last palette index.
            QVERIFY(pick.value("color").toInt() >= 0 && pick.value("color").toInt() <= 16);
            QVERIFY(pick.value("letter").toInt() < holes);
            for (const char *key : {"movesS", "movesZ"}) {
                const QJsonValue moves = warp.value(key);
                // The moves of a side are null when the warp has no rotations for it, which the
                // format allows.
                QVERIFY(moves.isNull() || movesText.match(moves.toString()).hasMatch());
            }
            QCOMPARE(warp.value("threadingS").toArray().size(), holes);
            QCOMPARE(warp.value("threadingZ").toArray().size(), holes);
            // The twist figures count the mount's rotations: forward minus backward.
            const QString woven =
                warp.value(warp.value("mount") == "Z" ? "movesZ" : "movesS").toString();
            // toString() turns a null into an empty string, so this is the branch of a warp
            // without rotations on its mount. The twist figures are then null rather than 0, which
            // would mean a balanced warp.
            if (woven.isEmpty()) {
                QVERIFY(warp.value("netTurnsPattern").isNull());
                QVERIFY(warp.value("netTurnsBand").isNull());
                QVERIFY(warp.value("largestBuildUp").isNull());
            } else {
                // For "FFFB" the net is 3 - 1 = 2 per repeat; over 12 picks the band has 2 * 12 /
                // 4 = 6. Multiplying first keeps the division exact, as the picks are a multiple
                // of the length. The letters are counted as they stand, without regard to flips.
                const int net = int(woven.count('F') - woven.count('B'));
                QCOMPARE(warp.value("netTurnsPattern").toInt(), net);
                QCOMPARE(warp.value("netTurnsBand").toInt(), net * picks / length);
                // The build-up cannot be smaller than the twist left at the end of the band, in
                // either direction: a net of -6 asks for at least 6.
                QVERIFY(warp.value("largestBuildUp").toInt() >=
                        std::abs(warp.value("netTurnsBand").toInt()));
            }
            QVERIFY(warp.value("flips").isArray());
        }
    }

    // Weaving the guessed rotations of the card's mount with its threading must give the
    // band back, pick by pick.
    void guessedSolutionsWeaveTheBand_data() { addSampleRows(true); }
    void guessedSolutionsWeaveTheBand()
    {
        REQUIRE_SHARED_SAMPLE(SharedSamples::folder());
        QFETCH(QString, name);
        const QJsonObject dump = parseDump(velmorante({"--dump", sample(name)}).out);
        // The exit status is not looked at; a failed run leaves no text to parse and is caught
        // here.
        QVERIFY(!dump.isEmpty());
        const int holes = dump.value("nbHoles").toInt();
        const int length = dump.value("patternLength").toInt();
        const int lettering = dump.value("letteringType").toInt();
        const QJsonArray warps = dump.value("warps").toArray();
        int woven = 0;
        for (int w = 0; w < warps.size(); ++w) {
            const QJsonObject warp = warps.at(w).toObject();
            const bool onS = warp.value("mount").toString() == "S";
            const QJsonValue moves = warp.value(onS ? "movesS" : "movesZ");
            // A warp that is not complete, or has no rotations on its mount, has no full solution
            // to compare with and is passed over.
            if (!warp.value("completed").toBool() || moves.isNull())
                continue;
            const QJsonArray threading = warp.value(onS ? "threadingS" : "threadingZ").toArray();
            const QList<int> colors = pickValues(warp, "color");
            // The flips are undone over the whole band before the holes are followed, as in
            // wovenColors().
            const QList<int> shown = shownHoles(
                unflippedTurns(moves.toString(), warp.value("flips").toArray(), colors.size()),
                holes, colors.size());
            // This list hides the function of the same name for the rest of the loop body, so
            // wovenColors() cannot be called below this point.
            QList<int> wovenColors;
            QList<int> letters;
            for (int hole : shown) {
                wovenColors.append(threading.at(hole).toInt());
                // With lettering type 1 the letters run the other way round the card: of 4 holes,
                // hole 0 gets letter 3 and hole 3 gets letter 0. The threading is still looked up
                // by the hole itself.
                letters.append(lettering == 1 ? holes - 1 - hole : hole);
            }
            // The band is re-lettered from the same rotations.
            QCOMPARE(pickValues(warp, "letter"), letters);
            // The expected failure applies to the next check only, so it must stay directly above
            // the colour comparison. That comparison then has to fail: an unexpected pass is
            // reported as an error, which is why the condition names exactly the warps whose
            // repeats differ.
            if (warp.value("cyclic").toBool() && !repeatsAlike(colors, length))
                QEXPECT_FAIL("",
                             "a cyclic warp is guessed on its first repeat only, while an "
                             "import without a pattern length gives repeats that differ",
                             Continue);
            QVERIFY2(wovenColors == colors, qPrintable(QString("warp %1").arg(w + 1)));
            ++woven;
        }
        // A sample without any warp to check still passes, and the note in the log shows that it
        // proved nothing.
        if (woven == 0)
            qInfo("no complete warp with a guessed solution in %s", qPrintable(name));
    }

    // The four pages as images named after the project, from a GTT file and from a saved
    // project; JPEG unless another format is asked for.
    void exportImages_data()
    {
        QTest::addColumn<bool>("fromProject");
        QTest::addColumn<QString>("format");
        QTest::newRow("gtt") << false << QString();
        QTest::newRow("project") << true << QString();
        QTest::newRow("png") << false << "png";
        QTest::newRow("svg") << false << "svg";
        // Written in capitals to check that the format is accepted in any case, while the files
        // still end in ".jpg".
        QTest::newRow("jpg asked for") << true << "JPG";
    }
    void exportImages()
    {
        REQUIRE_SHARED_SAMPLE(SharedSamples::folder());
        QFETCH(bool, fromProject);
        QFETCH(QString, format);
        const QString name = "twine-oseberg-10cards-threaded.gtt";
        REQUIRE_SHARED_SAMPLE(sample(name));
        const QString input = fromProject ? savedProject(name) : sample(name);
        QTemporaryDir dir;
        QStringList arguments{"--export-images", dir.path(), input};
        // Without --format the program's own default applies, which the expected suffix below
        // takes to be jpg.
        if (!format.isEmpty())
            arguments << "--format" << format;
        const Run run = velmorante(arguments);
        QCOMPARE(run.status, 0);
        const QString suffix = format.isEmpty() ? QString("jpg") : format.toLower();
        QStringList expected;
        // In alphabetical order, because the folder is listed by name and the two lists are
        // compared in order.
        for (const char *page : {"band", "moves", "threading", "turning"})
            expected << QString("Oseberg 12 L 1 - 4 pattern cards-%1.%2").arg(page, suffix);
        // The listing includes hidden entries and folders, so a temporary file left behind fails
        // the test as much as a missing page.
        QCOMPARE(QDir(dir.path())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                 expected);
        for (const QString &file : expected) {
            QFile data(dir.filePath(file));
            QVERIFY(data.open(QIODevice::ReadOnly));
            const QByteArray head = data.read(64);
            // An SVG is recognised by its opening text only; the signature and pixel checks below
            // are for the raster formats.
            if (suffix == "svg") {
                QVERIFY2(head.contains("<?xml") || head.contains("<svg"), qPrintable(file));
                continue;
            }
            // The first bytes of the two formats, so a file with the right name but the wrong
            // content is caught. The escape \x89 ends before the P, which is not a hexadecimal
            // digit.
            QVERIFY(head.startsWith(suffix == "png" ? QByteArray("\x89PNG")
                                                    : QByteArray("\xFF\xD8\xFF")));
            QImage image(dir.filePath(file));
            QVERIFY2(!image.isNull(), qPrintable(file));
            QVERIFY(image.width() <= 2338 && image.height() <= 1653);
        }
    }

    // Written as GTT and imported again, every sample that imports gives the same band
    // (colour and slant of every pick), the same rotations and the same threading; a project
    // with warps that have no rotations is refused, naming them, and nothing is written.
    void exportGttRoundTrip_data() { addSampleRows(true); }
    void exportGttRoundTrip()
    {
        REQUIRE_SHARED_SAMPLE(SharedSamples::folder());
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString gtt = dir.filePath("exported.gtt");
        const Run first = velmorante({"--dump", sample(name)});
        QCOMPARE(first.status, 0);
        const QJsonArray before = parseDump(first.out).value("warps").toArray();
        // The numbers, counted from 1, of the warps with no rotations on the side they are mounted
        // on. This list decides whether the export must succeed or be refused.
        QList<int> unturned;
        for (int w = 0; w < before.size(); ++w) {
            const QJsonObject warp = before[w].toObject();
            const QString moves = warp.value("mount").toString() == "Z" ? "movesZ" : "movesS";
            if (warp.value(moves).isNull())
                unturned << w + 1;
        }
        const Run exported = velmorante({"--export-gtt", gtt, sample(name)});
        if (!unturned.isEmpty()) {
            QCOMPARE(exported.status, 1);
            QStringList numbers;
            for (int w : unturned)
                numbers << QString::number(w);
            // For warps 2 and 5 the message has to contain "2, 5.". The closing full stop makes
            // sure the list ends there, so a message naming "2, 5, 7." would not pass.
            QVERIFY2(exported.err.contains(numbers.join(", ") + "."), qPrintable(exported.err));
            QVERIFY(!QFile::exists(gtt));
            return;
        }
        QCOMPARE(exported.status, 0);
        // The exported file is read back by the program itself, so the comparison covers writing
        // and reading together.
        const Run second = velmorante({"--dump", gtt});
        QCOMPARE(second.status, 0);
        const QJsonObject project = parseDump(second.out);
        const QJsonObject original = parseDump(first.out);
        // Of the top-level keys, the name, the lettering type and the numbering order are not
        // compared; the warps follow one by one.
        for (const char *key : {"bandWidth", "patternLength", "nbPatterns", "nbHoles", "palette"})
            QCOMPARE(project.value(key), original.value(key));
        const QJsonArray after = project.value("warps").toArray();
        QCOMPARE(after.size(), before.size());
        const int holes = original.value("nbHoles").toInt();
        for (int w = 0; w < before.size(); ++w) {
            const QJsonObject a = before[w].toObject();
            const QJsonObject b = after[w].toObject();
            const QString where = QString("warp %1").arg(w + 1);
            // The file holds the instructions: when the project's own rotations do not weave
            // its band (a guess made on the first repeat only), the import gives back what
            // they weave.
            const QList<int> woven = wovenColors(a, holes);
            if (woven != pickValues(a, "color")) {
                qInfo("%s: the rotations of warp %d do not weave its band", qPrintable(name),
                      w + 1);
                QVERIFY2(pickValues(b, "color") == woven, qPrintable(where));
                // For such a warp only the colours are compared; slants, moves and threading are
                // left unchecked.
                continue;
            }
            QVERIFY2(pickValues(a, "color") == pickValues(b, "color"), qPrintable(where));
            QVERIFY2(pickValues(a, "slant") == pickValues(b, "slant"), qPrintable(where));
            // Compared as JSON values, so a side that was null before must be null again and not
            // an empty text.
            for (const char *key : {"mount", "movesS", "movesZ", "threadingS", "threadingZ"})
                QVERIFY2(a.value(key) == b.value(key), qPrintable(where + " " + key));
        }
    }

    void printPdf_data()
    {
        QTest::addColumn<bool>("fromProject");
        QTest::newRow("gtt") << false;
        QTest::newRow("project") << true;
    }
    void printPdf()
    {
        REQUIRE_SHARED_SAMPLE(SharedSamples::folder());
        QFETCH(bool, fromProject);
        const QString name = "gttweb-chevrons-24cards-48picks.gtt";
        REQUIRE_SHARED_SAMPLE(sample(name));
        const QString input = fromProject ? savedProject(name) : sample(name);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("chevrons.pdf");
        // An older file of the same name is replaced.
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        const Run run = velmorante({"--print-pdf", pdf, input});
        QCOMPARE(run.status, 0);
        // The older file has to be replaced under its own name, with no draft or backup left
        // beside it, hidden or not.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({"chevrons.pdf"}));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        QVERIFY(content.startsWith("%PDF"));
        // The line end matters: without it the count would also take in "/Type /Pages", the node
        // that holds the pages together.
        QCOMPARE(content.count("/Type /Page\n"), 4);
        // Kept last because the helper skips when pdftotext is not there; by then the checks above
        // have been made.
        checkSheetText(pdf, "Woad and madder chevrons");
    }

    // The turning cards instead of the sheet: every line of the turning list, pick for pick.
    void printTurningCards()
    {
        const QString name = "gttweb-chevrons-24cards-48picks.gtt";
        REQUIRE_SHARED_SAMPLE(sample(name));
        QTemporaryDir dir;
        const QString pdf = dir.filePath("cards.pdf");
        const Run run = velmorante({"--print-pdf", pdf, sample(name), "--turning-cards"});
        QCOMPARE(run.status, 0);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("%PDF"));
        QProcess text;
        text.start("pdftotext", {pdf, "-"});
        // A program that is not installed makes waitForFinished() return false, so the test is
        // skipped, not failed. The "-" argument above sends the text to standard output instead of
        // a file.
        if (!text.waitForFinished(60000) || text.exitCode() != 0)
            QSKIP("pdftotext is not available");
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        // The expected lines come from the project classes in this process, while the PDF comes
        // from the separate program, both starting from the same sample.
        Project project;
        QVERIFY(!project.importGtt(sample(name)).failed());
        const QStringList lines = TurningList(project.params(), project.moves()->movesForS,
                                              project.moves()->movesForZ, project.moves()->flips)
                                      .lines();
        QVERIFY(printed.contains("Turning card"));
        // The search goes on from the end of the line found before. This checks the order as well,
        // and a line that occurs twice in the list has to be printed twice.
        qsizetype from = 0;
        for (const QString &line : lines) {
            const qsizetype at = printed.indexOf(line, from);
            QVERIFY2(at >= 0, qPrintable(line));
            from = at + line.size();
        }
        // The colour key stands on the pages of the sheet, as checkSheetText() requires, so its
        // absence shows that the cards were printed instead of the sheet and not in addition to
        // it.
        QVERIFY(!printed.contains("Colours:"));
    }

    // --back adds the back of the band to either command, as the Options do in the window.
    void backOfBand_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("name");
        for (const QString command : {"--export-images", "--print-pdf"})
            QTest::newRow(qPrintable(command)) << command << "twine-oseberg-10cards-threaded.gtt";
    }
    void backOfBand()
    {
        REQUIRE_SHARED_SAMPLE(SharedSamples::folder());
        QFETCH(QString, command);
        QFETCH(QString, name);
        REQUIRE_SHARED_SAMPLE(sample(name));
        QTemporaryDir dir;
        const QString pdf = dir.filePath("sheet.pdf");
        // --print-pdf takes a file and --export-images a folder, so the same argument place is
        // filled differently.
        const QString output = command == "--print-pdf" ? pdf : dir.path();
        const Run run = velmorante({command, output, sample(name), "--back"});
        QCOMPARE(run.status, 0);
        if (command == "--print-pdf") {
            QFile file(pdf);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The four pages that printPdf() counts, and one more for the back.
            QCOMPARE(file.readAll().count("/Type /Page\n"), 5);
        } else {
            // The images are named after the project, which takes the pattern's own name.
            const QStringList backs = QDir(dir.path()).entryList({"*-back.jpg"});
            QCOMPARE(backs.size(), 1);
            QVERIFY(!QImage(dir.filePath(backs.first())).isNull());
        }
    }

    // A card of three holes has no back: --back then fails and writes nothing.
    void backOfBandNeedsOppositeHoles()
    {
        QTemporaryDir dir;
        const QString input = dir.filePath("three.vtd");
        {
            // The block ends the Project before the program is started, so the two share nothing
            // but the saved file.
            Project source;
            source.params()->setName("three");
            source.params()->setNbHoles(3);
            source.params()->setBandWidth(2);
            source.params()->setNbPatterns(1);
            source.params()->setPatternLength(2);
            source.create();
            // An empty message is how a save without errors shows itself here.
            QVERIFY(source.save(input).message().isEmpty());
        }
        for (const QString command : {"--export-images", "--print-pdf"}) {
            const QString output = command == "--print-pdf" ? dir.filePath("out.pdf") : dir.path();
            const Run run = velmorante({command, output, input, "--back"});
            QCOMPARE(run.status, 1);
            QVERIFY2(run.err.contains("4 or 6 holes"), qPrintable(run.err));
            // Only the input may be there after each of the two commands, which share the folder;
            // a file left by the first would also fail the second.
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"three.vtd"}));
        }
    }

    // A broken input stops the run with the window's message and leaves the outputs as they
    // were: no new file, and an older file of the same name untouched.
    void brokenInput_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("message");
        const QString corrupted = "Error on opening project file: The project file is corrupted "
                                  "or not a velmorante project";
        const QString notGtt = "Error on opening gtt file: The file cannot be analyzed because "
                               "its structure is not correct. It may be corrupted.";
        const QString missingGtt =
            "Error on opening gtt file: Cannot open file. Check if it exists or if you have "
            "sufficient permissions.";
        const QString missingProject =
            "Error on opening project file: The project file could not be read";
        // Four options with four inputs give 16 rows. The two import rows follow separately, as
        // --import-gtt reads only GTT files and needs --save as well.
        for (const QString option : {"--dump", "--export-images", "--print-pdf", "--export-gtt"}) {
            QTest::addRow("not a project %s", qPrintable(option))
                << "garbage.vtd" << option << corrupted;
            QTest::addRow("truncated project %s", qPrintable(option))
                << "truncated.vtd" << option << corrupted;
            // writeBrokenInputs() never makes a file of this name, nor the absent.gtt of the last
            // row.
            QTest::addRow("missing project %s", qPrintable(option))
                << "absent.vtd" << option << missingProject;
            QTest::addRow("not a gtt file %s", qPrintable(option))
                << "garbage.gtt" << option << notGtt;
        }
        QTest::newRow("import of a broken gtt") << "garbage.gtt"
                                                << "--import-gtt" << notGtt;
        QTest::newRow("import of a missing gtt") << "absent.gtt"
                                                 << "--import-gtt" << missingGtt;
    }
    void brokenInput()
    {
        QFETCH(QString, input);
        QFETCH(QString, option);
        QFETCH(QString, message);
        QTemporaryDir dir;
        writeBrokenInputs(dir);
        const QString output = dir.filePath("out");
        // The folder must exist, or an image export would stop for want of it and never report the
        // broken input.
        QVERIFY(QDir(dir.path()).mkdir("images"));
        QStringList arguments;
        if (option == "--dump")
            arguments = {option, dir.filePath(input)};
        else if (option == "--import-gtt")
            arguments = {option, dir.filePath(input), "--save", output};
        else if (option == "--export-images")
            arguments = {option, dir.filePath("images"), dir.filePath(input)};
        else
            arguments = {option, output, dir.filePath(input)};
        // Taken after the inputs and the images folder are in place, so a difference later can
        // only come from the run.
        const QStringList before =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        const Run run = velmorante(arguments);
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 before);
        // The listing above does not look into subfolders, so pages written into the images folder
        // need this check of their own.
        QVERIFY(QDir(dir.filePath("images"))
                    .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    // Outputs that cannot be written are errors too, and leave nothing behind.
    void unwritableOutput_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // A path that is never created. The word INPUT in the rows stands for the sample, whose
        // path is put in when the test runs.
        const QString missing = work.filePath("no-such-dir");
        QTest::newRow("images into a missing directory")
            << QStringList{"--export-images", missing, "INPUT"} << "does not exist";
        QTest::newRow("pdf into a missing directory")
            << QStringList{"--print-pdf", missing + "/out.pdf", "INPUT"} << "could not be written";
        QTest::newRow("gtt into a missing directory")
            << QStringList{"--export-gtt", missing + "/out.gtt", "INPUT"} << "could not be written";
        QTest::newRow("project into a missing directory")
            << QStringList{"--import-gtt", "INPUT", "--save", missing + "/out.vtd"}
            << "could not be written";
    }
    void unwritableOutput()
    {
        REQUIRE_SHARED_SAMPLE(SharedSamples::folder());
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const QString name = sample("twine-oseberg-10cards-threaded.gtt");
        REQUIRE_SHARED_SAMPLE(name);
        // The anchors limit the replacement to an argument that is exactly INPUT, leaving options
        // and output paths as they are.
        arguments.replaceInStrings(QRegularExpression("^INPUT$"), name);
        const Run run = velmorante(arguments);
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // The program must report the missing folder and not create it.
        QVERIFY(!QFileInfo::exists(work.filePath("no-such-dir")));
    }

    // Every output of the command line under every write fault: exit status 1, a message
    // naming the file and the reason, and the older files as they were.
    void outputFaults_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<WriteFault>("fault");
        QTest::addColumn<QStringList>("reasons");
        for (const QString action : {"--save", "--print-pdf", "--export-images"}) {
            // The row is copied, so the reasons changed below for one action do not carry over to
            // the next.
            for (FaultyFolder::Row row : FaultyFolder::rows()) {
                // Under a file size limit (no tmpfs), the PDF draft is cut short as well.
                if (action == "--print-pdf" && row.fault == WriteFault::FullDisk)
                    row.reasons << "the printed document is incomplete";
                // The image folder is looked for before anything is drawn.
                if (action == "--export-images" && row.fault == WriteFault::MissingFolder)
                    row.reasons = QStringList{"does not exist"};
                // The reasons are alternatives: outputFaults() is content with any one of them, so
                // adding one to a row loosens it and replacing the list changes what is expected.
                QTest::addRow("%s, %s", qPrintable(action), row.name)
                    << action << row.fault << row.reasons;
            }
        }
    }
    void outputFaults()
    {
        QFETCH(QString, action);
        QFETCH(WriteFault, fault);
        QFETCH(QStringList, reasons);
        const QString input = sample("twine-oseberg-10cards-threaded.gtt");
        REQUIRE_SHARED_SAMPLE(input);
        const QString base = "Oseberg 12 L 1 - 4 pattern cards";
        const QStringList images = {base + "-threading.jpg", base + "-moves.jpg",
                                    base + "-band.jpg"};
        // For a single output the list has one name, which is then both its first and its last.
        const QStringList names = action == "--export-images"
                                      ? images
                                      : QStringList{action == "--save" ? "out.vtd" : "out.pdf"};
        FaultyFolder folder;
        QVERIFY(folder.setUp(fault, names, names.last()));
        // The state to come back to. It is taken after setUp() has prepared the folder and before
        // the fault is armed, and compared once the fault has been lifted.
        const auto before = folder.snapshot();
        QStringList arguments;
        if (action == "--save")
            arguments = {"--import-gtt", input, "--save", folder.path(names.first())};
        else if (action == "--print-pdf")
            arguments = {action, folder.path(names.first()), input};
        else
            arguments = {action, folder.path(), input};
        // The fault is in force around the run only, so the test's own work on the folder takes
        // place outside it. disarm() comes before any check, since a failing one returns at once
        // and would leave the fault armed.
        folder.arm();
        const Run run = velmorante(arguments);
        folder.disarm();
        QCOMPARE(run.status, 1);
        // An image export may name just the folder; the other actions have to give the path of the
        // file itself.
        bool namesTarget = action == "--export-images" && run.err.contains(folder.path());
        for (const QString &name : names)
            namesTarget |= run.err.contains(folder.path(name));
        QVERIFY2(namesTarget, qPrintable(run.err));
        bool givesReason = false;
        for (const QString &reason : reasons)
            givesReason |= run.err.contains(reason);
        QVERIFY2(givesReason, qPrintable(run.err));
        QCOMPARE(folder.snapshot(), before);
    }

    // A dump that cannot reach its reader fails the run.
    void dumpToAFullOutput()
    {
        const QString input = sample("twine-oseberg-10cards-threaded.gtt");
        REQUIRE_SHARED_SAMPLE(input);
        if (!QFileInfo::exists("/dev/full"))
            QSKIP("no /dev/full on this system");
        // Every write to /dev/full fails with "No space left on device". Small outputs may sit in
        // a buffer until they are flushed, so the program has to notice errors at that late point
        // too.
        const Run run = velmorante({"--dump", input}, "/dev/full");
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains("The output could not be written: No space left on device"),
                 qPrintable(run.err));
    }

    // Inputs that cannot be read whole are refused before any reading, for every way in.
    void unreadableInputs_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("message");
        // Two suffixes, two options and three kinds of input give 12 rows; two imports follow.
        // Both suffixes are needed because projects and GTT files are opened in different ways.
        for (const QString suffix : {".gtt", ".vtd"}) {
            for (const QString option : {"--dump", "--print-pdf"}) {
                QTest::addRow("pipe%s %s", qPrintable(suffix), qPrintable(option))
                    << "pipe" << suffix << option << "is not a regular file";
                QTest::addRow("link to /dev/zero%s %s", qPrintable(suffix), qPrintable(option))
                    << "zero" << suffix << option << "is not a regular file";
                QTest::addRow("oversized%s %s", qPrintable(suffix), qPrintable(option))
                    << "huge" << suffix << option << "is larger than 256 MB";
            }
        }
        QTest::newRow("pipe imported") << "pipe"
                                       << ".gtt"
                                       << "--import-gtt"
                                       << "is not a regular file";
        QTest::newRow("oversized imported") << "huge"
                                            << ".gtt"
                                            << "--import-gtt"
                                            << "is larger than 256 MB";
    }
    void unreadableInputs()
    {
        QFETCH(QString, kind);
        QFETCH(QString, suffix);
        QFETCH(QString, option);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString input = dir.filePath("input" + suffix);
        if (kind == "pipe") {
            // Opening a pipe that nobody writes to blocks the reader. A program that opened it
            // before checking would hang until velmorante() gives up and returns status -1.
            QCOMPARE(mkfifo(qPrintable(input), 0644), 0);
        } else if (kind == "zero") {
            // The link has to be followed to find out that its target is a device; reading from it
            // would never reach an end.
            QVERIFY(QFile::link("/dev/zero", input));
        } else {
            QFile file(input); // sparse: no block is written
            QVERIFY(file.open(QIODevice::WriteOnly));
            // 257 * 1024 * 1024 is 269484032 bytes, one megabyte over the limit named in the
            // message, and still fits in an int.
            QVERIFY(file.resize(257 * 1024 * 1024));
        }
        const QString output = dir.filePath("out");
        // Already complete for --dump; the other two options need an output, before the input or
        // after --save.
        QStringList arguments{option, input};
        if (option == "--print-pdf")
            arguments = QStringList{option, output, input};
        else if (option == "--import-gtt")
            arguments << "--save" << output;
        const Run run = velmorante(arguments);
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY2(run.err.contains(input), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        QVERIFY(!QFileInfo::exists(output));
    }

    // Mistakes in the options are reported before anything is read or written.
    void usageErrors_data()
    {
        // The files named in the rows need not exist, as the run should end before it looks for
        // them.
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("save alone") << QStringList{"--save", "x.vtd"};
        QTest::newRow("import without save") << QStringList{"--import-gtt", "x.gtt"};
        QTest::newRow("two actions") << QStringList{"--dump", "x.gtt", "--print-pdf", "x.pdf", "y"};
        QTest::newRow("images without input") << QStringList{"--export-images", "."};
        QTest::newRow("gtt without input") << QStringList{"--export-gtt", "x.gtt"};
        QTest::newRow("unknown image format")
            << QStringList{"--export-images", ".", "--format", "bmp", "x.gtt"};
        QTest::newRow("format without images") << QStringList{"--dump", "x.gtt", "--format", "png"};
        QTest::newRow("turning cards without pdf")
            << QStringList{"--dump", "x.gtt", "--turning-cards"};
        QTest::newRow("back without a sheet") << QStringList{"--dump", "x.gtt", "--back"};
        QTest::newRow("back with a gtt export")
            << QStringList{"--export-gtt", "o.gtt", "x.vtd", "--back"};
    }
    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        const Run run = velmorante(arguments);
        QCOMPARE(run.status, 1);
        // The hint at --help marks a mistake in the options. Without this check, status 1 could
        // just as well come from failing to open x.gtt.
        QVERIFY(run.err.contains("--help"));
        QVERIFY(run.out.isEmpty());
    }

  private:
    // The text of the printed sheet, when poppler's pdftotext is there to read it: the
    // project name as the document title, the title block, the colour key and the turning
    // list, on four pages.
    static void checkSheetText(const QString &pdf, const QString &project)
    {
        // The check macros return from this helper only, not from the test that calls it, so a
        // caller should do nothing afterwards that relies on their success.
        QProcess text;
        text.start("pdftotext", {"-layout", pdf, "-"});
        if (!text.waitForFinished(60000) || text.exitCode() != 0)
            QSKIP("pdftotext is not available");
        const QString content = QString::fromUtf8(text.readAllStandardOutput());
        for (const char *title : {"Threading", "Rotations", "Band", "Turning list"})
            QVERIFY2(content.contains(project + " — " + title), title);
        // The total is part of the text, so a fifth page would change "of 4" and fail here.
        for (int page = 1; page <= 4; ++page)
            QVERIFY(content.contains(QString("page %1 of 4").arg(page)));
        // One colour key on each of the four pages.
        QCOMPARE(content.count("Colours:"), 4);
        // These lines of the turning list belong to the sample that printPdf() prints; a call for
        // another project would need its own.
        QVERIFY(content.contains("pick 1: 1–"));
        QVERIFY(content.contains("pick 16: 1–"));
        QVERIFY(content.contains("card"));
        QProcess info;
        info.start("pdfinfo", {pdf});
        // Once pdftotext has been found, pdfinfo is expected as well, and its absence fails the
        // test instead of skipping it.
        QVERIFY(info.waitForFinished(60000));
        // The title is padded with spaces, hence the "+". The project name goes into the
        // expression as it is, so it must hold no characters with a special meaning there.
        QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression("Title: +" + project)));
    }

    // Puts three inputs into the folder that exist but cannot be opened as what their suffix says:
    // plain text, XML that breaks off inside a tag, and a project that ends after its first
    // fields.
    static void writeBrokenInputs(const QTemporaryDir &dir)
    {
        const QList<QPair<QString, QByteArray>> files = {
            {"garbage.vtd", QByteArray("this is not a project file at all")},
            {"garbage.gtt", QByteArray("<?xml version=\"1.0\"?><TWData><Pattern")},
            {"truncated.vtd", truncatedProject()}};
        for (const auto &entry : files) {
            QFile file(dir.filePath(entry.first));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(entry.second);
        }
    }

    // The beginning of a real project file: the magic is right, the rest is missing.
    static QByteArray truncatedProject()
    {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // Fixes how the values are encoded, whatever Qt version runs the test; another setting
        // could change the bytes and with them the reason the file is refused.
        out.setVersion(QDataStream::Qt_4_0);
        // The types matter as much as the values, since the stream stores no type information. A
        // quint32 takes 4 bytes, a text 4 for its length and 2 per character, a qint8 one: 4 + 24
        // + 1 + 1 + 10 makes 40 bytes.
        out << quint32(100) << QString("velmorante") << qint8(0) << qint8(4) << QString("cut");
        return bytes;
    }
};

// Supplies main(), which creates the application object and runs the private slots. The include
// below it is needed because the Q_OBJECT class is declared in a .cpp file, so its generated code
// has to be compiled in here.
QTEST_MAIN(TestCommandLineBatch)
#include "tst_commandlinebatch.moc"
