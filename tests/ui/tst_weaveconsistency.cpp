// Random sequences of user actions through the real mediator and models: after every action
// each warp that shows rotations must weave its band (checked by the independent weave
// simulator), and no warp the action does not concern may change.
#include "app/mainwindow.h"
#include "app/projectdump.h"
#include "base/projectparams.h"
#include "control/panelwiring.h"
#include "document/project.h"
#include "document/projectfile.h"
#include "document/warpedits.h"
#include "guess/patternguesser.h"
#include "models/bandmodel.h"
#include "models/cardturns.h"
#include "models/movesmodel.h"
#include "models/threadingmodel.h"
#include "models/weavecheck.h"
#include "models/weavesimulator.h"
#include "paneltestutils.h"
#include "sharedsamples.h"
#include "views/band/bandwidget.h"
#include "views/designwidget.h"
#include "views/loomwatcher.h"
#include "views/moves/movescontrol.h"
#include "views/moves/movesszview.h"
#include "views/moves/moveswidget.h"
#include "views/threading/threadingwidget.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QRandomGenerator>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

using Picks = QList<QList<quint16>>;

// Bits that must survive an action which may turn slants. masked() keeps just these, so two picks
// that differ only in a slant bit compare equal.
constexpr quint16 colorAndShape = PickCell::colorMask | PickCell::shapeMask;
// The counterpart for actions that may redraw shapes: a changed shape bit passes, a changed colour
// or slant does not.
constexpr quint16 colorAndSlant = PickCell::colorMask | PickCell::slantMask;

// The document, mediator and design area of one open project, as the main window holds
// them; saving and reopening goes through a project file as the commands do.
struct Session
{
    // Declared first because the references below and the wiring are initialised from it, and
    // members are destroyed in reverse order, so it also outlives the wiring and the design
    // widget. Moving it down would bind the references to an object not yet built.
    Project project;
    ProjectParams &params = *project.params();
    PatternGuesser &guesser = *project.guesser();
    PanelWiring wiring{&project};
    WarpEdits &edits = *project.warpEdits();
    std::unique_ptr<DesignWidget> design;
    QTemporaryDir folder;

    Session(int width, int holes, int length, int repeats)
    {
        paneltest::setUpProject(project, width, holes, length, repeats);
        params.setName(QStringLiteral("random"));
        openDesign();
    }
    // The destructor body runs before any member is destroyed, so the wiring lets go of the design
    // widget while that widget still exists.
    ~Session() { wiring.clearDesignWidget(); }

    void openDesign()
    {
        // An assignment would build the new widget before deleting an old one, so saveAndReopen()
        // empties the pointer first and two design widgets never share the project.
        design = std::make_unique<DesignWidget>(&project);
        wiring.setDesignWidget(design.get());
    }

    BandModel *band() const { return project.band(); }
    MovesModel *moves() const { return project.moves(); }
    ThreadingModel *threading() const { return project.threading(); }
    WeaveCheck *check() const { return project.weaveCheck(); }
    bool bandMode() const { return params.creationMode == CreationMode::BandClick; }

    QByteArray dump() const { return ProjectDump(&params, band(), moves(), threading()).toText(); }

    // Saves and opens the result as a new project, panels first as the window does; empty
    // text when it worked.
    QString saveAndReopen()
    {
        const QString path = folder.filePath(QStringLiteral("random.vtd"));
        QFile file(path);
        // The name is the same for every save of a session, and Truncate drops the previous
        // content, so a shorter document leaves no old tail behind.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QStringLiteral("save: ") + file.errorString();
        QString error =
            ProjectFile::write(&file, params, *band(), *moves(), *threading()).message();
        // Closing flushes the buffered bytes to disk; the read below opens the file again by its
        // path and would otherwise risk seeing only part of it.
        file.close();
        if (!error.isEmpty())
            return QStringLiteral("save: ") + error;
        // The wiring drops the widget before it is deleted, and both happen before the read, so no
        // panel watches the models while they are refilled. The same Project object is read into,
        // and the session goes on using the references it bound at construction. finishLoading()
        // comes last, when the new panels are attached. After a failed read there is no design
        // widget, so the caller has to stop.
        wiring.clearDesignWidget();
        design.reset();
        error = project.readFile(path).message();
        if (!error.isEmpty())
            return QStringLiteral("read: ") + error;
        openDesign();
        project.finishLoading();
        return QString();
    }

    Picks picks() const
    {
        // A snapshot by value: the lists share their data only until the band is edited, so the
        // picks taken before an action stay as they were for the comparison after it.
        Picks all;
        for (const QList<quint16> &warp : band()->warps)
            all.append(warp);
        return all;
    }
};

// Copies the cells from first up to, but not including, first + count, with only the mask's bits.
// The default start of 1 skips cell 0, as picks are numbered from 1. With 9 cells, first 5 and
// count 4 give cells 5 to 8. A range past the end is cut short, so a warp with too few picks
// yields a shorter list and compares unequal.
QList<quint16> masked(const QList<quint16> &cells, quint16 mask, int first = 1, int count = -1)
{
    QList<quint16> result;
    const int last = count < 0 ? int(cells.size()) : qMin(int(cells.size()), first + count);
    for (int p = first; p < last; ++p)
        result.append(cells.at(p) & mask);
    return result;
}

// The lines around the first line where two texts differ, with the warp they belong to.
QString firstDifference(const QByteArray &before, const QByteArray &after)
{
    const QList<QByteArray> a = before.split('\n');
    const QList<QByteArray> b = after.split('\n');
    int line = 0;
    // Stops at the first unequal line, or at the end of the shorter text when one is the beginning
    // of the other.
    while (line < a.size() && line < b.size() && a.at(line) == b.at(line))
        ++line;
    int warp = -1;
    // Counts the lines before the difference that consist of a brace indented by exactly eight
    // spaces, which is how a warp opens in the dump; deeper braces have a space where the brace is
    // expected. Starting from -1 gives the warp's index from 0, and -1 itself means the difference
    // lies before the first warp. Another indentation in the dump would break this count.
    for (int i = 0; i < line && i < a.size(); ++i)
        warp += a.at(i).trimmed() == "{" && a.at(i).startsWith("        {") ? 1 : 0;
    QString text = QString("warp %1, line %2\n").arg(warp).arg(line);
    // Prints up to six lines of context before the difference and two after it, the old text on
    // the left padded to 40 characters. value() returns an empty array past the end, so texts of
    // unequal length need no extra check.
    for (int i = qMax(0, line - 6); i < line + 3; ++i)
        text += QString("%1 | %2\n")
                    .arg(QString::fromUtf8(a.value(i)), -40)
                    .arg(QString::fromUtf8(b.value(i)));
    return text;
}

// Weaves one dumped warp with the simulator from the dump's own fields; the first pick
// (1..N) whose colour or slant differs, 0 when none does, -1 without rotations.
int firstDifferenceInDump(const QJsonObject &warp, int holes, int letteringType, int repeats)
{
    // The mount picks which of the two stored sets of rotations and threading is woven; anything
    // but "Z" is taken as S.
    const bool z = warp.value("mount").toString() == "Z";
    const QJsonValue moves = warp.value(z ? "movesZ" : "movesS");
    if (moves.isNull())
        return -1;
    QList<quint8> rotations;
    // F becomes 0x00, B becomes 0x04 and every other character 0x0C, so "FFB" turns into 0x00,
    // 0x00, 0x04.
    for (QChar c : moves.toString())
        rotations << (c == 'F' ? 0x00 : c == 'B' ? 0x04 : 0x0C);
    QList<quint8> threading;
    for (const QJsonValue &hole : warp.value(z ? "threadingZ" : "threadingS").toArray())
        threading << quint8(hole.toInt());
    QList<int> flips;
    for (const QJsonValue &pick : warp.value("flips").toArray())
        flips << pick.toInt();
    const auto woven = WeaveSimulator(holes, letteringType)
                           .weave(z ? WeaveSimulator::Mount::Z : WeaveSimulator::Mount::S,
                                  rotations, threading, repeats, flips);
    const QJsonArray picks = warp.value("picks").toArray();
    // With different lengths the picks cannot be paired, so the warp counts as differing from pick
    // 1.
    if (picks.size() != woven.size())
        return 1;
    for (int p = 0; p < picks.size(); ++p) {
        const QJsonObject pick = picks.at(p).toObject();
        // The dump stores the slant as a number and the simulator gives a truth value, so only a 1
        // counts as slanted. The array starts at 0 and picks at 1, hence p + 1 below, which also
        // leaves 0 free to mean no difference.
        if (pick.value("color").toInt() != woven.at(p).color ||
            (pick.value("slant").toInt() == 1) != woven.at(p).slant)
            return p + 1;
    }
    return 0;
}

// The first figure where the weave check and the loom watcher of the session, which keep
// their answers between edits, disagree with a check and a count of the turns made afresh;
// empty when none does.
QString keptFiguresDiffer(Session &s)
{
    // Built anew on each call from the same models the session uses, so a disagreement points to
    // an answer that was not renewed after an edit.
    const WeaveCheck fresh(&s.params, s.band(), s.moves(), s.threading());
    for (int w = 0; w < s.params.bandWidth; ++w) {
        const int kept = s.check()->firstDifferingPick(w);
        const int now = fresh.firstDifferingPick(w);
        if (kept != now)
            return QString("warp %1: the kept check says %2, a new one %3")
                .arg(w)
                .arg(kept)
                .arg(now);
    }
    // Compared separately from the answers per warp, because the total can be out of date while
    // each single answer is right.
    if (s.check()->notWovenCount() != fresh.notWovenCount())
        return QString("%1 warps counted not woven, %2 afresh")
            .arg(s.check()->notWovenCount())
            .arg(fresh.notWovenCount());
    const CardTurns &kept = s.design->getLoomWatcher()->turns();
    const CardTurns now(&s.params, s.moves());
    // The lists are compared as a whole but the message gives only their sizes, so two equal
    // numbers in it mean that the contents differ.
    if (kept.homePicks() != now.homePicks())
        return QString("home picks kept %1, afresh %2")
            .arg(kept.homePicks().size())
            .arg(now.homePicks().size());
    for (int w = 0; w < now.warpCount(); ++w) {
        // Equal turn figures in this message mean that the warp differs in whether it has moves at
        // all.
        if (kept.hasMoves(w) != now.hasMoves(w) ||
            kept.netTurnsPattern(w) != now.netTurnsPattern(w))
            return QString("warp %1: turns kept %2, afresh %3")
                .arg(w)
                .arg(kept.netTurnsPattern(w))
                .arg(now.netTurnsPattern(w));
    }
    return QString();
}

} // namespace

class TestWeaveConsistency : public QObject
{
    Q_OBJECT

  private slots:
    // Qt Test runs this slot once, before the test functions.
    void initTestCase() { loadIconResources(); }
    void randomActionsKeepBandAndInstructionsTogether();
    void gttSamplesAreWoven_data();
    void gttSamplesAreWoven();
};

void TestWeaveConsistency::gttSamplesAreWoven_data()
{
    QTest::addColumn<QString>("path");
    const QStringList files = SharedSamples::names();
    // Without samples one row reports the missing folder.
    if (files.isEmpty())
        QTest::newRow("samples") << SharedSamples::folder();
    // The types the import reads: threaded-in, double-face and 3/1 broken twill.
    for (const QString &file : files) {
        QFile sample(SharedSamples::path(file));
        if (!sample.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = sample.readAll();
        // The quotes are part of the search, so a type matches only as a complete quoted value and
        // not inside a longer one. Each matching file becomes a row under its own name.
        if (text.contains("\"Threaded-in\"") || text.contains("\"Doubleface\"") ||
            text.contains("\"BrokenTwill\""))
            QTest::newRow(qPrintable(file)) << sample.fileName();
    }
}

// Imports each sample as the import command does, dumps it and weaves every card of the
// dump with the simulator: a card with rotations weaves its band, and without twists in
// the file every card gets rotations.
void TestWeaveConsistency::gttSamplesAreWoven()
{
    QFETCH(QString, path);
    REQUIRE_SHARED_SAMPLE(path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const bool twists = file.readAll().contains("Type=\"Twist\"");

    // The window takes ownership on the next lines; this plain pointer and params are only
    // borrowed and are dead once the window is reset at the end.
    auto *project = new Project;
    const ProjectParams *params = project->params();
    auto window = std::make_unique<MainWindow>(std::unique_ptr<Project>(project));
    const Outcome imported = window->importGttFile(path);
    QVERIFY2(!imported.failed(), qPrintable(imported.message()));

    const QJsonObject dump =
        ProjectDump(params, window->bandModel(), window->movesModel(), window->threadingModel())
            .toJson();
    const int holes = dump.value("nbHoles").toInt();
    const int lettering = dump.value("letteringType").toInt();
    const int repeats = dump.value("nbPatterns").toInt();
    const QJsonArray warps = dump.value("warps").toArray();
    QCOMPARE(warps.size(), params->bandWidth);
    for (int w = 0; w < warps.size(); ++w) {
        const QJsonObject warp = warps.at(w).toObject();
        const int differs = firstDifferenceInDump(warp, holes, lettering, repeats);
        const QString where = QString("card %1").arg(w + 1);
        if (!twists)
            QVERIFY2(differs >= 0, qPrintable(where + " has no rotations"));
        // Both -1 (no rotations) and 0 (woven) pass here; -1 was already refused above for files
        // without twists. The comparison below then demands that the dump's woven flag is true for
        // 0 and false for -1.
        QVERIFY2(differs <= 0, qPrintable(where + QString(" differs at pick %1").arg(differs)));
        QCOMPARE(warp.value("woven").toBool(), differs == 0);
    }
    // Zero is required even when a file with twists leaves cards without rotations, so such cards
    // must not enter the count.
    QCOMPARE(project->weaveCheck()->notWovenCount(), 0);
    const auto *count = window->findChild<QLabel *>("notWovenLabel");
    QVERIFY(count);
    // Retries while events are processed, so the label may be updated through the event loop after
    // the import.
    QTRY_COMPARE(count->text(), QStringLiteral("Warps not woven: 0"));

    window->closeProject();
    window->close();
    window.reset();
}

// Each action says which warps it may change; the check afterwards holds every other warp
// to its picks from before.
void TestWeaveConsistency::randomActionsKeepBandAndInstructionsTogether()
{
    // 2000 sequences run clean; the suite runs fewer by default to stay fast, and
    // VELMORANTE_RANDOM_SEQUENCES asks for more.
    const int sequences = qEnvironmentVariableIntValue("VELMORANTE_RANDOM_SEQUENCES") > 0
                              ? qEnvironmentVariableIntValue("VELMORANTE_RANDOM_SEQUENCES")
                              : 500;
    constexpr int actionsPerSequence = 24;
    // The fixed seed repeats the same series on every run of a build, so a reported sequence
    // number can be reproduced, and a larger number of sequences only extends the series. All
    // choices draw from this one generator: an added or removed draw changes everything after it.
    QRandomGenerator random(20261215);

    for (int sequence = 0; sequence < sequences; ++sequence) {
        // bounded() excludes its upper limit, so sessions have 1 to 4 warps, 3 to 5 holes, a
        // pattern length of 2 to 6 and 1 to 3 repeats.
        Session s(1 + random.bounded(4), 3 + random.bounded(3), 2 + random.bounded(5),
                  1 + random.bounded(3));
        QString log;
        for (int step = 0; step < actionsPerSequence; ++step) {
            // A reference, so p shows the new values once the action has run; width, oldLength and
            // oldRepeats are copies from before it.
            ProjectParams &p = s.params;
            const int width = p.bandWidth;
            const Picks before = s.picks();
            const int oldLength = p.patternLength;
            const int oldRepeats = p.nbPatterns;
            // Warps the action may change, in the numbering after it; -1 means all of them.
            QList<int> touched;
            // Maps each warp after the action to the warp it was before it (-1 for new ones).
            QList<int> origin;
            for (int w = 0; w < width; ++w)
                origin << w;
            // Which bits of untouched picks must stay; structural actions only keep colours
            // and slants of the picks they keep.
            quint16 keep = 0xFFFF;
            // With no warps w is -1, but then only the two insert branches can be reached and
            // neither uses it.
            const int w = width > 0 ? random.bounded(width) : -1;
            // Gives 1 to totalPicks - 1, for example 1 to 8 when totalPicks is 9, since index 0 is
            // no pick. qMax keeps the bound positive.
            const int pick = 1 + random.bounded(qMax(1, p.totalPicks - 1));
            QString action;

            // The thresholds below are percentages and their order matters. In band mode 12 to 29
            // paints a pick, 30 to 33 a whole warp and 34 to 39 twists a pick; in the other mode
            // those branches are passed over, so 12 to 29 changes a rotation and 30 to 39 a hole.
            const int choice = random.bounded(100);
            if (width == 0 && choice >= 8) {
                action = "insert into an empty band";
                s.edits.insertWarp(0, true);
                origin = {-1};
                touched = {0};
            } else if (choice < 8) {
                const int at = random.bounded(width + 1);
                action = QString("insert %1").arg(at);
                s.edits.insertWarp(at, true);
                // Inserting at 1 among three warps turns {0, 1, 2} into {0, -1, 1, 2}: the warp
                // now at 2 is compared with the old warp 1.
                origin.insert(at, -1);
                for (int i = at + 1; i < origin.size(); ++i)
                    origin[i] = i - 1;
                touched = {at};
            } else if (choice < 12) {
                action = QString("remove %1").arg(w);
                s.edits.removeWarp(w, true);
                // Removing warp 1 of three leaves {0, 2}. Nothing is marked as touched, so each
                // remaining warp must keep its picks bit for bit.
                origin.removeAt(w);
                for (int i = w; i < origin.size(); ++i)
                    origin[i] = i + 1;
            } else if (choice < 30 && s.bandMode()) {
                p.setCurrentColor(quint8(random.bounded(5)));
                action = QString("paint %1:%2 colour %3").arg(w).arg(pick).arg(p.currentColor);
                s.band()->colorPick(w, pick, false);
                touched = {w};
            } else if (choice < 34 && s.bandMode()) {
                p.setCurrentColor(quint8(random.bounded(5)));
                action = QString("paint warp %1 colour %2").arg(w).arg(p.currentColor);
                s.edits.colorWarp(w);
                touched = {w};
            } else if (choice < 40 && s.bandMode()) {
                action = QString("twist pick %1:%2").arg(w).arg(pick);
                s.band()->twistPick(w, pick);
                touched = {w};
            } else if (choice < 30) {
                const int move = random.bounded(p.patternLength);
                action = QString("rotation %1:%2").arg(w).arg(move);
                // A warp whose moves are void is left alone and the step does nothing; otherwise
                // one change in three, on average, places an idle.
                if (!s.moves()->isVoidMove(w)) {
                    if (random.bounded(3) == 0)
                        s.moves()->putIdle(w, move);
                    else
                        s.moves()->toggleMove(w, move);
                }
                touched = {w};
            } else if (choice < 40) {
                p.setCurrentColor(quint8(random.bounded(5)));
                const int hole = random.bounded(p.nbHoles);
                action = QString("hole %1:%2 colour %3").arg(w).arg(hole).arg(p.currentColor);
                s.threading()->updateHoleColor(w, quint8(hole));
                touched = {w};
            } else if (choice < 43) {
                action = QString("twist warp %1").arg(w);
                s.edits.twistWarp(w);
                touched = {w};
            } else if (choice < 50) {
                action = "switch mode";
                s.wiring.toggleCreationMode();
                keep = colorAndSlant;
            } else if (choice < 55) {
                action = QString("mount click %1").arg(w);
                // Emitting the control's signal sends the click through the wiring as a user's
                // click would go, and only for a warp whose mount the view shows.
                if (s.design->getMovesWidget()->getSZView()->showsMount(w))
                    emit s.design->getMovesWidget()->getControl()->mountClicked(w);
                touched = {w};
            } else if (choice < 59) {
                action = QString("cyclic click %1").arg(w);
                // The option is switched on before the view is asked, since the answer of
                // showsCyclic() may depend on it.
                if (!p.allowNoCyclic)
                    emit s.design->getMovesWidget()->allowCyclicToggled();
                if (s.design->getMovesWidget()->getSZView()->showsCyclic(w))
                    emit s.design->getMovesWidget()->getControl()->cycleClicked(w);
                // Switching the option on and off may re-guess any warp's rotations.
                keep = colorAndSlant;
            } else if (choice < 62) {
                action = QString("guess with idles %1").arg(w);
                // Guesses only for a fully painted warp: with totalPicks 9 all 8 picks must be
                // coloured, index 0 not being counted.
                if (s.bandMode() && s.band()->nbColoredPicks.at(w) + 1 == p.totalPicks)
                    s.guesser.forcedGuessForWarp(w, 10);
                touched = {w};
            } else if (choice < 66) {
                const int repeats = 1 + random.bounded(4);
                action = QString("repeats %1").arg(repeats);
                s.edits.setNbPatterns(repeats);
                keep = colorAndSlant;
            } else if (choice < 69) {
                const int length = 2 + random.bounded(5);
                action = QString("pattern length %1").arg(length);
                s.edits.setPatternLength(length);
                keep = PickCell::colorMask;
            } else if (choice < 74) {
                const int dest = random.bounded(width);
                const bool twist = random.bounded(2);
                action = QString("copy %1 to %2%3").arg(w).arg(dest).arg(twist ? " twisted" : "");
                if (s.bandMode())
                    s.edits.copyWarp(w, dest, twist);
                else
                    s.edits.copyMoves(w, dest, twist);
                // Only the destination may change, so the comparison also proves that copying
                // leaves its source intact.
                touched = {dest};
            } else if (choice < 78) {
                const int other = random.bounded(width);
                const bool twist = random.bounded(2);
                action = QString("swap %1 and %2%3").arg(w).arg(other).arg(twist ? " twisted" : "");
                s.edits.swapWarp(w, other, twist);
                touched = {w, other};
                // When both are the same warp these two lines leave the mapping as it was.
                origin[w] = other;
                origin[other] = w;
            } else if (choice < 82) {
                const int roll = random.bounded(p.patternLength);
                action = QString("roll %1 by %2").arg(w).arg(roll);
                s.edits.rollWarp(w, quint32(roll), random.bounded(2));
                touched = {w};
            } else if (choice < 85) {
                action = "lettering type";
                emit s.design->getThreadingWidget()->letteringTypeChanged();
                keep = colorAndShape;
            } else if (choice < 88) {
                action = "refresh";
                emit s.design->getMovesWidget()->refreshClicked();
                keep = colorAndShape;
            } else if (choice < 90) {
                // No warp is touched and keep stays full, so a new colouring style must not alter
                // a single bit of any pick.
                p.coloringStyle = quint8(random.bounded(3));
                action = QString("colouring style %1").arg(p.coloringStyle);
            } else if (choice < 92) {
                action = "guess idles option";
                emit s.design->getMovesWidget()->guessIdleToggled();
                keep = colorAndSlant;
            } else {
                // The file holds the band click mode lists: the project returns to that
                // mode before it is saved.
                action = "save and reopen";
                if (!s.bandMode())
                    s.wiring.toggleCreationMode();
                // Taken after the possible mode switch, so a difference between the dumps can come
                // only from saving and reopening.
                const QByteArray dumpBefore = s.dump();
                const QString error = s.saveAndReopen();
                QVERIFY2(error.isEmpty(), qPrintable(log + action + ": " + error));
                const QByteArray dumpAfter = s.dump();
                if (dumpAfter != dumpBefore)
                    QFAIL(qPrintable(log + action + ": the dump changed\n" +
                                     firstDifference(dumpBefore, dumpAfter)));
            }
            log += QString::number(step) + ": " + action + "\n";

            // What the window keeps per warp (the weave check's answers, the cards' turns)
            // is what a check and a count made afresh find.
            const QString kept = keptFiguresDiffer(s);
            // Checked before the weaving below, which relies on the kept check: by then its
            // answers are known to equal fresh ones.
            if (!kept.isEmpty())
                QFAIL(qPrintable(QString("sequence %1\n%2%3").arg(sequence).arg(log, kept)));

            // Every warp that shows rotations weaves its band.
            const Picks after = s.picks();
            for (int v = 0; v < p.bandWidth; ++v) {
                const int differs = s.check()->firstDifferingPick(v);
                if (differs > 0)
                    QFAIL(qPrintable(QString("sequence %1\n%2warp %3 is not woven from pick %4")
                                         .arg(sequence)
                                         .arg(log)
                                         .arg(v)
                                         .arg(differs)));
            }
            // Warps the action does not concern keep their picks.
            for (int v = 0; v < p.bandWidth && v < origin.size(); ++v) {
                // A new warp has no earlier picks to be held to, and a touched one may differ.
                if (touched.contains(v) || origin.at(v) < 0)
                    continue;
                const QList<quint16> &old = before.at(origin.at(v));
                const QList<quint16> &now = after.at(v);
                bool same = true;
                if (p.patternLength != oldLength) {
                    const int kept = qMin(oldLength, int(p.patternLength));
                    // Each repeat is compared on its own because its start moves with the length.
                    // Going from 4 to 6 with two repeats compares old picks 1 to 4 with new 1 to
                    // 4, then old 5 to 8 with new 7 to 10; picks 5, 6, 11 and 12 are new and go
                    // unchecked.
                    for (int r = 0; r < p.nbPatterns; ++r)
                        same = same && masked(old, keep, 1 + r * oldLength, kept) ==
                                           masked(now, keep, 1 + r * p.patternLength, kept);
                } else {
                    // Only repeats present both before and after count: with length 4, going from
                    // 3 repeats to 2 or from 2 to 3 compares picks 1 to 8.
                    const int kept = qMin(oldRepeats, int(p.nbPatterns)) * oldLength;
                    same = masked(old, keep, 1, kept) == masked(now, keep, 1, kept);
                }
                if (!same)
                    QFAIL(qPrintable(
                        QString("sequence %1\n%2warp %3 changed").arg(sequence).arg(log).arg(v)));
            }
        }
    }
}

// Supplies main() with the application object that the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestWeaveConsistency)
#include "tst_weaveconsistency.moc"
