// Undo and redo of whole sequences of edits made the way the panels and dialogs make them:
// every step must put back exactly the state before it (the dump, and the raw state with
// locks, selection and options) and never run a guess.

#include "app/projectdump.h"
#include "document/snapshotcommand.h"
#include "openproject.h"
#include "paneltestutils.h"
#include "views/moves/movescontrol.h"
#include "views/moves/movesszview.h"
#include "views/threading/threadingview.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <functional>

namespace {

// One user action: what it does and when it can be done.
struct Action
{
    const char *name;
    std::function<bool(OpenProject &)> possible;
    std::function<void(OpenProject &, QRandomGenerator &)> run;
};

int randomWarp(OpenProject &p, QRandomGenerator &rng)
{
    return rng.bounded(p.params.bandWidth);
}

bool bandMode(OpenProject &p)
{
    return p.params.creationMode == CreationMode::BandClick;
}

bool rotationsMode(OpenProject &p)
{
    return p.params.creationMode == CreationMode::RotationsClick;
}

bool anyMode(OpenProject &)
{
    return true;
}

// Paints a whole pattern position, so that warps complete and get guessed often.
void paintPosition(OpenProject &p, QRandomGenerator &rng, bool rightButton)
{
    p.params.setCurrentColor(quint8(1 + rng.bounded(3)));
    const int pick = 1 + rng.bounded(p.params.patternLength * p.params.nbPatterns);
    emit p.design->getBandWidget()->getBandView()->pickClicked(randomWarp(p, rng), pick,
                                                               rightButton);
}

const QList<Action> &actions()
{
    static const QList<Action> list = {
        {"paint pick", bandMode,
         [](OpenProject &p, QRandomGenerator &rng) { paintPosition(p, rng, false); }},
        {"twist pick", bandMode,
         [](OpenProject &p, QRandomGenerator &rng) { paintPosition(p, rng, true); }},
        {"colorize warp", bandMode,
         [](OpenProject &p, QRandomGenerator &rng) {
             p.params.setCurrentColor(quint8(rng.bounded(4)));
             p.edits.colorWarp(randomWarp(p, rng));
         }},
        {"twist warp", anyMode,
         [](OpenProject &p, QRandomGenerator &rng) { p.edits.twistWarp(randomWarp(p, rng)); }},
        {"roll warp", anyMode,
         [](OpenProject &p, QRandomGenerator &rng) {
             p.edits.rollWarp(randomWarp(p, rng), quint32(1 + rng.bounded(3)), rng.bounded(2) == 1);
         }},
        {"insert warp", [](OpenProject &p) { return p.params.bandWidth < 8; },
         [](OpenProject &p, QRandomGenerator &rng) {
             p.edits.insertWarp(rng.bounded(p.params.bandWidth + 1), true);
         }},
        {"remove warp", [](OpenProject &p) { return p.params.bandWidth > 2; },
         [](OpenProject &p, QRandomGenerator &rng) {
             p.edits.removeWarp(randomWarp(p, rng), true);
         }},
        // At the left edge every other warp moves: the history keeps them by their data.
        {"insert warp at the left edge", [](OpenProject &p) { return p.params.bandWidth < 8; },
         [](OpenProject &p, QRandomGenerator &) { p.edits.insertWarp(0, true); }},
        {"remove warp at the left edge", [](OpenProject &p) { return p.params.bandWidth > 2; },
         [](OpenProject &p, QRandomGenerator &) { p.edits.removeWarp(0, true); }},
        {"flip card", anyMode,
         [](OpenProject &p, QRandomGenerator &rng) {
             const int w = randomWarp(p, rng);
             const int pick = 1 + rng.bounded(p.params.patternLength);
             p.project.edit("Flip card", [&] { p.moves()->toggleFlip(w, pick); });
         }},
        {"keep wish", anyMode,
         [](OpenProject &p, QRandomGenerator &rng) {
             const int w = randomWarp(p, rng);
             p.project.edit("Make weavable", [&] {
                 p.params.target.setWarp(w, p.band()->warps.at(w), p.params.bandWidth);
             });
         }},
        {"forget wish", [](OpenProject &p) { return !p.params.target.isEmpty(); },
         [](OpenProject &p, QRandomGenerator &rng) {
             const int w = randomWarp(p, rng);
             p.project.edit("Paint warp", [&] { p.params.target.forgetWarp(w); });
         }},
        {"rename", anyMode,
         [](OpenProject &p, QRandomGenerator &rng) {
             const QString name = QString("band %1").arg(rng.bounded(3));
             p.project.edit("Rename", [&] { p.params.setName(name); });
         }},
        {"swap warps", anyMode,
         [](OpenProject &p, QRandomGenerator &rng) {
             p.edits.swapWarp(randomWarp(p, rng), randomWarp(p, rng), rng.bounded(2) == 1);
         }},
        {"copy warp", bandMode,
         [](OpenProject &p, QRandomGenerator &rng) {
             p.edits.copyWarp(randomWarp(p, rng), randomWarp(p, rng), rng.bounded(2) == 1);
         }},
        {"copy rotations", rotationsMode,
         [](OpenProject &p, QRandomGenerator &rng) {
             p.edits.copyMoves(randomWarp(p, rng), randomWarp(p, rng), rng.bounded(2) == 1);
         }},
        {"set pattern", anyMode,
         [](OpenProject &p, QRandomGenerator &rng) {
             QList<bool> twisted(p.params.patternLength);
             for (auto &&t : twisted)
                 t = rng.bounded(2) == 1;
             p.edits.setPattern(randomWarp(p, rng), quint16(rng.bounded(2)), twisted);
         }},
        {"click mount", anyMode,
         [](OpenProject &p, QRandomGenerator &rng) {
             emit p.design->getMovesWidget()->getSZView()->mountClicked(randomWarp(p, rng));
         }},
        {"click cyclic", bandMode,
         [](OpenProject &p, QRandomGenerator &rng) {
             emit p.design->getMovesWidget()->getSZView()->cycleClicked(randomWarp(p, rng));
         }},
        {"click rotation", rotationsMode,
         [](OpenProject &p, QRandomGenerator &rng) {
             emit p.design->getMovesWidget()->getMovesView()->moveClicked(
                 randomWarp(p, rng), rng.bounded(p.params.patternLength), rng.bounded(2) == 1);
         }},
        {"click hole", rotationsMode,
         [](OpenProject &p, QRandomGenerator &rng) {
             p.params.setCurrentColor(quint8(rng.bounded(4)));
             emit p.design->getThreadingWidget()->getThreadingView()->holeClicked(
                 randomWarp(p, rng), rng.bounded(p.params.nbHoles), false);
         }},
        {"make pack", anyMode,
         [](OpenProject &p, QRandomGenerator &rng) {
             QList<int> cards;
             for (int w = 0; w < p.params.bandWidth; ++w)
                 if (rng.bounded(3) == 0)
                     cards << w;
             p.project.edit("Make pack", [&] { p.params.makePack(cards); });
         }},
        {"dissolve pack", [](OpenProject &p) { return !p.params.packs.isEmpty(); },
         [](OpenProject &p, QRandomGenerator &rng) {
             const int pack = int(rng.bounded(p.params.packs.count()));
             p.project.edit("Dissolve pack", [&] { p.params.dissolvePack(pack); });
         }},
        {"palette", anyMode,
         [](OpenProject &p, QRandomGenerator &rng) {
             emit p.design->getBandWidget()->paletteChanged(
                 quint8(rng.bounded(4)), QColor::fromRgb(rng.generate() & 0xFFFFFF));
         }},
        {"name colour", anyMode,
         [](OpenProject &p, QRandomGenerator &rng) {
             const QStringList names{"Linen", "Madder", "", "Indigo <dark> & deep"};
             emit p.design->getBandWidget()->colourNamed(quint8(rng.bounded(4)),
                                                         names.at(rng.bounded(names.size())));
         }},
        {"notes", anyMode,
         [](OpenProject &p, QRandomGenerator &rng) {
             const QStringList notes{"", "Weave 8 forward,\n8 backward", "Keep the tension"};
             p.project.edit("Project parameters",
                            [&] { p.params.notes = notes.at(rng.bounded(notes.size())); });
         }},
        {"lettering type", anyMode,
         [](OpenProject &p, QRandomGenerator &) {
             emit p.design->getThreadingWidget()->letteringTypeChanged();
         }},
        {"numbering order", anyMode,
         [](OpenProject &p, QRandomGenerator &) {
             emit p.design->getThreadingWidget()->letteringOrderChanged();
         }},
        {"pick lettering", anyMode,
         [](OpenProject &p, QRandomGenerator &rng) {
             p.edits.setWarpLettering(randomWarp(p, rng), rng.bounded(2) == 1);
         }},
        {"allow non-cyclic", bandMode,
         [](OpenProject &p, QRandomGenerator &) {
             emit p.design->getMovesWidget()->allowCyclicToggled();
         }},
        {"pattern length", bandMode,
         [](OpenProject &p, QRandomGenerator &rng) {
             p.edits.setPatternLength(3 + rng.bounded(3));
         }},
        {"pattern count", bandMode,
         [](OpenProject &p, QRandomGenerator &rng) { p.edits.setNbPatterns(1 + rng.bounded(3)); }},
        {"refresh", bandMode,
         [](OpenProject &p, QRandomGenerator &) {
             emit p.design->getMovesWidget()->refreshClicked();
         }},
        {"creation mode", anyMode,
         [](OpenProject &p, QRandomGenerator &) { p.wiring.toggleCreationMode(); }},
    };
    return list;
}

// Locks and selection are not edits of their own, but undo must bring them back as they were.
void touchLocksAndSelection(OpenProject &p, QRandomGenerator &rng)
{
    const int w = randomWarp(p, rng);
    switch (rng.bounded(4)) {
    case 0:
        p.band()->selectWarp(w);
        break;
    case 1:
        p.band()->shapeLockWarp(w);
        break;
    case 2:
        p.moves()->selectMove(w);
        break;
    default:
        break;
    }
}

void runRandomAction(OpenProject &p, QRandomGenerator &rng)
{
    const QList<Action> &all = actions();
    for (;;) {
        const Action &action = all.at(rng.bounded(int(all.size())));
        if (action.possible(p)) {
            action.run(p, rng);
            return;
        }
    }
}

QByteArray dumpOf(OpenProject &p)
{
    return ProjectDump(&p.params, p.band(), p.moves(), p.threading()).toText();
}

using Act = std::function<void(OpenProject &)>;

} // namespace

Q_DECLARE_METATYPE(Act)

class TestUndo : public QObject
{
    Q_OBJECT

  private:
    static void seeds_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : {1u, 7u, 42u, 1234u, 99991u})
            QTest::addRow("seed %u", seed) << seed;
    }

  private slots:
    void initTestCase() { loadIconResources(); }

    void undoEverythingThenRedoEverything_data() { seeds_data(); }
    void undoEverythingThenRedoEverything()
    {
        QFETCH(quint32, seed);
        QRandomGenerator rng(seed);
        OpenProject p(5, 4, 2);
        QUndoStack *history = p.project.undoStack();
        const QByteArray dumpBefore = dumpOf(p);
        // Locks and selection changed between steps belong to no step: the raw state is
        // compared with the one just before the first step and just after the last one.
        QByteArray stateBefore;
        QByteArray stateAfter;
        for (int i = 0; i < 60; ++i) {
            const QByteArray current = p.project.snapshot();
            const int steps = history->count();
            runRandomAction(p, rng);
            if (history->count() != steps) {
                if (steps == 0)
                    stateBefore = current;
                stateAfter = p.project.snapshot();
            }
            touchLocksAndSelection(p, rng);
        }
        QVERIFY(history->count() > 0);
        const QByteArray dumpAfter = dumpOf(p);

        QSignalSpy guessed(p.project.guesser(), &PatternGuesser::movesChanged);
        while (history->canUndo())
            history->undo();
        QCOMPARE(dumpOf(p), dumpBefore);
        QVERIFY(p.project.snapshot() == stateBefore);
        while (history->canRedo())
            history->redo();
        QCOMPARE(dumpOf(p), dumpAfter);
        QVERIFY(p.project.snapshot() == stateAfter);
        // What was published is put back, never guessed again.
        QCOMPARE(guessed.count(), 0);
    }

    // Jumps back and forth in the history, then edits from the middle of it: every index
    // shows the state recorded when the history first stood there.
    void undoAndRedoAtRandomPoints_data() { seeds_data(); }
    void undoAndRedoAtRandomPoints()
    {
        QFETCH(quint32, seed);
        QRandomGenerator rng(seed);
        OpenProject p(4, 4, 2);
        QUndoStack *history = p.project.undoStack();
        QList<QByteArray> states = {p.project.snapshot()};
        QList<QByteArray> dumps = {dumpOf(p)};
        const auto record = [&] {
            states.resize(history->index());
            dumps.resize(history->index());
            states.append(p.project.snapshot());
            dumps.append(dumpOf(p));
        };
        for (int round = 0; round < 40; ++round) {
            if (rng.bounded(3) == 0 && history->count() > 0) {
                const int target = rng.bounded(history->count() + 1);
                history->setIndex(target);
                QCOMPARE(dumpOf(p), dumps.at(target));
                QVERIFY2(p.project.snapshot() == states.at(target),
                         qPrintable(QString("index %1").arg(target)));
            } else {
                const int before = history->index();
                runRandomAction(p, rng);
                if (history->index() != before)
                    record();
                // An action that changed nothing left no step and the state as it was.
                else
                    QVERIFY(p.project.snapshot() == states.at(before));
            }
        }
    }

    void stepsAreNamedForTheWeaver_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<Act>("act");
        QTest::newRow("paint") << 1 << "Paint pick" << Act([](OpenProject &p) {
            emit p.design->getBandWidget()->getBandView()->pickClicked(2, 1, false);
        });
        QTest::newRow("twist") << 1 << "Flip slant" << Act([](OpenProject &p) {
            emit p.design->getBandWidget()->getBandView()->pickClicked(0, 1, true);
        });
        QTest::newRow("insert") << 1 << "Insert warp"
                                << Act([](OpenProject &p) { p.edits.insertWarp(1, true); });
        QTest::newRow("mount") << 1 << "Change the mount of card 2" << Act([](OpenProject &p) {
            emit p.design->getMovesWidget()->getSZView()->mountClicked(1);
        });
        QTest::newRow("mode") << 1 << "Rotations click mode"
                              << Act([](OpenProject &p) { p.wiring.toggleCreationMode(); });
        QTest::newRow("rotation") << 2 << "Turn card" << Act([](OpenProject &p) {
            emit p.design->getMovesWidget()->getMovesView()->moveClicked(0, 0, false);
        });
    }
    void stepsAreNamedForTheWeaver()
    {
        QFETCH(int, mode);
        QFETCH(QString, name);
        QFETCH(Act, act);
        OpenProject p(3, 4, 2);
        p.paintWarp(0, 2);
        if (mode == 2)
            p.wiring.toggleCreationMode();
        const int before = p.project.undoStack()->count();
        act(p);
        QCOMPARE(p.project.undoStack()->count(), before + 1);
        QCOMPARE(p.project.undoStack()->undoText(), name);
    }

    // Completing a warp, its guess and the re-lettering are one step, named for the click.
    void aGuessBelongsToTheClickThatTriggeredIt()
    {
        OpenProject p(2, 4, 2);
        QUndoStack *history = p.project.undoStack();
        BandView *view = p.design->getBandWidget()->getBandView();
        QByteArray almostPainted;
        for (int position = 1; position <= 4; ++position) {
            almostPainted = p.project.snapshot();
            p.params.setCurrentColor(quint8(1 + position % 2));
            emit view->pickClicked(0, position, false);
        }
        QVERIFY(!p.moves()->isVoidMove(0));
        QCOMPARE(history->count(), 4);
        QCOMPARE(history->undoText(), QString("Paint pick"));
        history->undo();
        QVERIFY(p.moves()->isVoidMove(0));
        QVERIFY(p.project.snapshot() == almostPainted);
    }

    void modifiedFollowsTheSavedState()
    {
        OpenProject p(3, 4, 2);
        QTemporaryDir dir;
        QUndoStack *history = p.project.undoStack();
        // A project never saved is modified from the start, even with nothing to undo.
        QVERIFY(p.project.isModified());
        p.edits.colorWarp(0);
        QCOMPARE(p.project.save(dir.filePath("a.vtd")).message(), QString());
        QVERIFY(!p.project.isModified());
        QVERIFY(!p.project.isModified());
        p.edits.twistWarp(1);
        QVERIFY(p.project.isModified());
        history->undo();
        QVERIFY(!p.project.isModified());
        history->undo();
        QVERIFY(p.project.isModified());
        history->redo();
        QVERIFY(!p.project.isModified());
        // Editing from an undone point forgets the saved state's place: modified for good.
        history->undo();
        p.edits.twistWarp(2);
        QVERIFY(p.project.isModified());
        history->undo();
        QVERIFY(p.project.isModified());
    }

    // Saving in rotations click mode writes both mounts' lists to the file without changing
    // the project, so that undo and redo across the save find the states around it.
    void savingInRotationsModeChangesNothing()
    {
        OpenProject p(2, 4, 2);
        QTemporaryDir dir;
        p.edits.colorWarp(0);
        p.wiring.toggleCreationMode();
        // An edited rotation and hole, so that the edited lists differ from the stored ones.
        p.moves()->moves[1] = {0x00, 0x04, 0x0C, 0x00};
        p.threading()->threading[1] = {1, 2, 2, 1};
        const QByteArray before = p.project.snapshot();
        QCOMPARE(p.project.save(dir.filePath("r.vtd")).message(), QString());
        QVERIFY(p.project.snapshot() == before);
    }

    // Rotations set on a warp never painted, then its band changed in band click mode: the
    // file reopens as the project stood, letters included.
    void reopeningKeepsSetRotationsOfAnEditedWarp_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QList<bool>>("backward");
        QTest::addColumn<QString>("edit");
        const QList<bool> forward{false, false, false, false};
        const QList<bool> twoBack{false, false, true, true};
        const QList<bool> oneBack{true, false, false, false};
        for (const char *edit : {"flip", "flip twice", "mirror in place", "roll", "slant"}) {
            QTest::addRow("S, forward, %s", edit) << 0 << forward << QString(edit);
            QTest::addRow("Z, forward, %s", edit) << 1 << forward << QString(edit);
            QTest::addRow("S, two back, %s", edit) << 0 << twoBack << QString(edit);
            QTest::addRow("Z, one back, %s", edit) << 1 << oneBack << QString(edit);
        }
    }
    void reopeningKeepsSetRotationsOfAnEditedWarp()
    {
        QFETCH(int, shape);
        QFETCH(QList<bool>, backward);
        QFETCH(QString, edit);
        QTemporaryDir dir;
        const QString file = dir.filePath("set.vtd");
        QByteArray before;
        QList<QList<quint16>> bandBefore;
        {
            OpenProject p(2, 4, 2, 2);
            p.edits.setPattern(0, quint16(shape), backward);
            p.wiring.toggleCreationMode();
            if (edit.startsWith("flip"))
                p.edits.twistWarp(0);
            if (edit == "flip twice")
                p.edits.twistWarp(0);
            if (edit == "mirror in place")
                p.edits.swapWarp(0, 0, true);
            if (edit == "roll")
                p.edits.rollWarp(0, 1, true);
            if (edit == "slant")
                emit p.design->getBandWidget()->getBandView()->pickClicked(0, 2, true);
            bandBefore = p.band()->warps;
            QCOMPARE(p.project.save(file).message(), QString());
            before = ProjectDump(&p.params, p.band(), p.moves(), p.threading()).toText();
        }
        Project reopened;
        QCOMPARE(reopened.open(file).message(), QString());
        QCOMPARE(reopened.band()->warps, bandBefore);
        const QByteArray after =
            ProjectDump(reopened.params(), reopened.band(), reopened.moves(), reopened.threading())
                .toText();
        QCOMPARE(QString::fromUtf8(after), QString::fromUtf8(before));
    }

    void openingStartsAnEmptyHistory()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("b.vtd");
        {
            OpenProject p(3, 4, 2);
            p.edits.colorWarp(0);
            QCOMPARE(p.project.save(file).message(), QString());
        }
        Project project;
        QCOMPARE(project.open(file).message(), QString());
        QCOMPARE(project.undoStack()->count(), 0);
        QVERIFY(!project.isModified());
        project.close();
        QCOMPARE(project.undoStack()->count(), 0);
        QVERIFY(!project.isOpen());
    }

    void historyKeepsAtMostItsLimit()
    {
        OpenProject p(2, 2, 1);
        for (int i = 0; i < Project::undoLimit + 20; ++i)
            p.edits.twistWarp(0);
        QCOMPARE(p.project.undoStack()->count(), Project::undoLimit);
    }

    // On a long band a click changes a sliver of the state: the history keeps that sliver,
    // not the whole state, and still puts every state back exactly.
    void aClickCostsTheHistoryWhatItChanged()
    {
        OpenProject p(100, 100, 10);
        BandView *view = p.design->getBandWidget()->getBandView();
        QUndoStack *history = p.project.undoStack();
        // The state before each click, which undoing the click puts back.
        QList<QByteArray> states;
        QRandomGenerator rng(5);
        for (int click = 0; click < 30; ++click) {
            states.append(p.project.snapshot());
            p.params.setCurrentColor(quint8(rng.bounded(1, 6)));
            emit view->pickClicked(rng.bounded(100), rng.bounded(1, 101), false);
            // Locks belong to no step, and must not make the next step keep a whole state.
            p.band()->totalLocks[rng.bounded(100)] ^= true;
        }
        QCOMPARE(history->count(), 30);
        const qsizetype stateSize = states.first().size();
        // The first step holds the state it started from; the others only what they changed.
        for (int i = 0; i < history->count(); ++i) {
            const auto *step = dynamic_cast<const SnapshotCommand *>(history->command(i));
            QVERIFY(step);
            QVERIFY2(step->ownBytes() < (i == 0 ? stateSize : 0) + stateSize / 20,
                     qPrintable(QStringLiteral("step %1 keeps %2 of %3 bytes")
                                    .arg(i)
                                    .arg(step->ownBytes())
                                    .arg(stateSize)));
        }
        for (int i = history->count() - 1; i >= 0; --i) {
            history->undo();
            QVERIFY2(p.project.snapshot() == states.at(i), qPrintable(QString::number(i)));
        }
    }

    // Steps that move every warp or none of them, on a band wide enough for the history to
    // keep it in several groups of warps: each step keeps a small part of the state (the
    // places of the warps, not their picks), and undo and redo still put back every byte.
    void stepsThatMoveEveryWarpShareTheirData_data()
    {
        QTest::addColumn<Act>("act");
        QTest::newRow("insert at the left edge")
            << Act([](OpenProject &p) { p.edits.insertWarp(0, true); });
        QTest::newRow("remove at the left edge")
            << Act([](OpenProject &p) { p.edits.removeWarp(0, true); });
        QTest::newRow("insert in the middle")
            << Act([](OpenProject &p) { p.edits.insertWarp(65, true); });
        QTest::newRow("rename") << Act(
            [](OpenProject &p) { p.project.edit("Rename", [&] { p.params.setName("renamed"); }); });
        QTest::newRow("swap the edges")
            << Act([](OpenProject &p) { p.edits.swapWarp(0, p.params.bandWidth - 1, false); });
    }
    void stepsThatMoveEveryWarpShareTheirData()
    {
        QFETCH(Act, act);
        OpenProject p(130, 200, 5);
        for (int w = 0; w < p.params.bandWidth; ++w)
            p.paintWarp(w, 1 + w % 4);
        // Packs, flips and a kept wish travel with the warps too.
        p.project.edit("Make pack", [&] { p.params.makePack({1, 2, 70}); });
        p.project.edit("Flip card", [&] { p.moves()->toggleFlip(3, 2); });
        p.project.edit("Make weavable", [&] {
            p.params.target.setWarp(4, p.band()->warps.at(4), p.params.bandWidth);
        });
        QUndoStack *history = p.project.undoStack();
        const QByteArray before = p.project.snapshot();
        const QByteArray dumpBefore = dumpOf(p);
        act(p);
        const QByteArray after = p.project.snapshot();
        QVERIFY(after != before);
        const auto *step =
            dynamic_cast<const SnapshotCommand *>(history->command(history->index() - 1));
        QVERIFY(step);
        QVERIFY2(step->ownBytes() < before.size() / 20,
                 qPrintable(QStringLiteral("the step keeps %1 of %2 bytes")
                                .arg(step->ownBytes())
                                .arg(before.size())));
        history->undo();
        QCOMPARE(p.project.snapshot(), before);
        QCOMPARE(dumpOf(p), dumpBefore);
        history->redo();
        QCOMPARE(p.project.snapshot(), after);
    }

    // The history shares each warp's data with the project: a write to the project after a
    // step, through any of its lists, must not reach the state the step keeps.
    void writesAfterAStepLeaveItsStatesAlone()
    {
        OpenProject p(70, 4, 2);
        p.paintWarp(0, 2);
        p.params.setCurrentColor(2);
        p.edits.colorWarp(69);
        QUndoStack *history = p.project.undoStack();
        QCOMPARE(history->count(), 1);
        const QByteArray stepped = p.project.snapshot();
        // Outside any step, as a test or a reader may; each list of the state is written.
        p.band()->warps[0][1] ^= PickCell::slantMask;
        p.params.translatedWarps[69][0] ^= 1;
        p.params.warpColors[0][1] ^= 1;
        p.moves()->movesForS[69][0] ^= 1;
        p.threading()->threadingForZ[0][0] ^= 1;
        p.band()->totalLocks[69] = !p.band()->totalLocks[69];
        history->undo();
        history->redo();
        QCOMPARE(p.project.snapshot(), stepped);
    }
};

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
