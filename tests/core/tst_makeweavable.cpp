// Make weavable on a whole project: bands woven by random cards, then repainted here and
// there, come back woven with no more differing picks than were repainted; the step undoes
// to the exact state before it; the kept target survives saving and reading.
#include "base/projectparams.h"
#include "document/makeweavable.h"
#include "document/project.h"
#include "document/projectstate.h"
#include "guess/candidatesearch.h"
#include "models/bandmodel.h"
#include "models/movesmodel.h"
#include "models/targetdifferences.h"
#include "models/threadingmodel.h"
#include "models/weavecheck.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The sizes go into the parameters before create() runs. A warp then has repeats times length
// picks: a pattern of 6 with 2 repeats gives the 12 picks that the file test below counts on.
void setUp(Project &project, int width, int holes, int length, int repeats)
{
    ProjectParams &params = *project.params();
    params.resetParams();
    params.setBandWidth(width);
    params.setNbHoles(holes);
    params.setNbPatterns(repeats);
    params.setPatternLength(length);
    project.create();
}

// Every warp woven by random turns (not cyclic) of a random two-colour threading.
void weaveRandomCards(Project &project, QRandomGenerator &random)
{
    ProjectParams &params = *project.params();
    for (int w = 0; w < params.bandWidth; ++w) {
        std::vector<quint8> row;
        // One mount is drawn for the whole warp. It is the base value of every cell in the row,
        // and below it decides whether the moves and the threading go to the S or the Z lists.
        const quint8 mount = quint8(random.bounded(2));
        for (int i = 0; i < params.patternLength; ++i) {
            // On average one turn in four goes backward, so a row mixes both directions.
            const int direction = random.bounded(4) == 0 ? MoveCell::backward : MoveCell::forward;
            row.push_back(MoveCell::withDirection(mount, direction));
        }
        // Runs on the finished row, because the side a card shows at a pick depends on the turns
        // before it and on the number of holes.
        CandidateSearch::addSides(row, params.nbHoles);
        std::vector<quint8> threading;
        // Only colours 1 and 2 are threaded. repaint() and the "^= 3" flips in the tests rely on
        // this to swap one colour for the other.
        for (int h = 0; h < params.nbHoles; ++h)
            threading.push_back(quint8(1 + random.bounded(2)));
        // Random turns need not bring a card back to its starting side, so the warp is marked as
        // not cyclic. For example, 7 turns forward and 1 backward leave a 4-hole card two sides
        // further on.
        params.warpMounts[w] = mount;
        params.cyclicPatterns[w] = CyclicMark::notCyclic;
        project.band()->updateWarpFromMoves(w, row, threading, false);
        project.band()->translateCompleteWarp(w, false);
        const std::vector<quint8> none;
        // The row goes to the list of the warp's own mount, and the other mount gets an empty row.
        project.moves()->updateWarpMoves(w, mount ? none : row, mount ? row : none);
        (mount ? project.threading()->threadingForZ : project.threading()->threadingForS)[w] =
            threading;
    }
    params.allowNoCyclic = true;
    // Everything above was written straight into the parameters and the models, without
    // project.edit(), so finishLoading() comes once, after the last warp is in place.
    project.finishLoading();
}

// Returns the number of strokes, not of changed cells. Two strokes may hit the same cell and give
// it back its first colour, so the result is an upper limit on the picks that differ from the
// woven band.
int repaint(Project &project, QRandomGenerator &random, int count)
{
    int repainted = 0;
    QList<QList<quint16>> &warps = project.band()->warps;
    for (int i = 0; i < count; ++i) {
        const int w = random.bounded(int(warps.size()));
        // Entry 0 of a warp is not a pick. With 16 picks the list has 17 entries and p runs from 1
        // to 16.
        const int p = 1 + random.bounded(int(warps[w].size()) - 1);
        quint16 &cell = warps[w][p];
        const quint16 colour = (cell & PickCell::colorMask) == 1 ? 2 : 1;
        // Only the colour bits are replaced; the slant and the other bits of the cell stay as
        // woven.
        cell = quint16((cell & ~PickCell::colorMask) | colour);
        ++repainted;
    }
    return repainted;
}

} // namespace

// Each test builds its own project and draws from a generator with a fixed seed, so a failure
// comes back the same way on the next run.
class TestMakeWeavable : public QObject
{
    Q_OBJECT

  private slots:
    void repaintedBandsComeBackWoven_data();
    void repaintedBandsComeBackWoven();
    void undoRestoresTheBandAndTarget();
    void targetKeptInTheFile();
    void paintingOverForgetsTheWarp();
    void onlyChosenWarpsChange();
    void alikeColumnsGetAlikeCards();
    void differenceCountFollowsEdits();
};

// The rows give bands of 16, 24, 18 and 20 picks, on cards of 3 to 6 holes. One has a single
// repeat, and the last also turns on the option that keeps the threading.
void TestMakeWeavable::repaintedBandsComeBackWoven_data()
{
    QTest::addColumn<int>("holes");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("repeats");
    QTest::addColumn<bool>("keepThreading");
    QTest::newRow("4 holes") << 4 << 8 << 2 << false;
    QTest::newRow("3 holes, long pattern") << 3 << 24 << 1 << false;
    QTest::newRow("6 holes") << 6 << 6 << 3 << false;
    QTest::newRow("5 holes, threading kept") << 5 << 10 << 2 << true;
}

void TestMakeWeavable::repaintedBandsComeBackWoven()
{
    QFETCH(int, holes);
    QFETCH(int, length);
    QFETCH(int, repeats);
    QFETCH(bool, keepThreading);
    // The seed differs from row to row, for example 4 * 100 + 8 = 408 for the first. The generator
    // lives outside the loop, so the three rounds weave different bands.
    QRandomGenerator random(quint32(holes * 100 + length));
    for (int round = 0; round < 3; ++round) {
        Project project;
        setUp(project, 6, holes, length, repeats);
        weaveRandomCards(project, random);
        // The limit checked below rests on this: the cards that wove the band are themselves an
        // answer that misses at most the repainted picks.
        for (int w = 0; w < 6; ++w)
            QVERIFY(project.weaveCheck()->isWoven(w));
        // Two colours and colours only: every differing pick costs the same, so the
        // repainted band's own cards (not cyclic) bound the count.
        const int repainted = repaint(project, random, 1 + random.bounded(4));
        MakeWeavable::Options options;
        options.coloursOnly = true;
        // The cards woven above are not cyclic. If cyclic cards were asked for, they would no
        // longer count as a possible answer and the limit would not hold.
        options.cyclic = false;
        options.keepThreading = keepThreading;
        // An empty list of warps stands for the whole band: all six warps are checked after
        // apply().
        MakeWeavable make(&project, {}, options);
        make.solve();
        make.apply();
        QVERIFY(make.unsolvedWarps().isEmpty());
        QVERIFY(make.differingPicks() <= repainted);
        // A second count, made from the target kept in the parameters and the cells now in the
        // band. It has to agree with the number the solver reports.
        int differing = 0;
        for (int w = 0; w < 6; ++w) {
            QVERIFY2(project.weaveCheck()->isWoven(w), qPrintable(QString::number(w)));
            differing += project.params()->target.differingPicks(w, project.band()->warps.at(w));
        }
        QCOMPARE(differing, make.differingPicks());
    }
}

void TestMakeWeavable::undoRestoresTheBandAndTarget()
{
    QRandomGenerator random(77);
    Project project;
    setUp(project, 5, 4, 8, 2);
    weaveRandomCards(project, random);
    repaint(project, random, 5);
    // Taken after the repainting, which leaves no undo step of its own. Undo must therefore lead
    // back to the repainted band, not to the woven one before it.
    const QByteArray before = project.snapshot();
    MakeWeavable::Options options;
    options.twistRotations = 1;
    MakeWeavable make(&project, {}, options);
    make.solve();
    QVERIFY(make.apply());
    QVERIFY(!project.params()->target.isEmpty());
    const QByteArray after = project.snapshot();
    QCOMPARE(project.undoStack()->undoText(), QStringLiteral("Make weavable"));
    project.undoStack()->undo();
    QCOMPARE(project.snapshot(), before);
    // The target is checked by itself as well, so the test does not depend on what the snapshot
    // covers.
    QVERIFY(project.params()->target.isEmpty());
    project.undoStack()->redo();
    QCOMPARE(project.snapshot(), after);
}

void TestMakeWeavable::targetKeptInTheFile()
{
    QRandomGenerator random(91);
    Project project;
    setUp(project, 4, 4, 6, 2);
    weaveRandomCards(project, random);
    repaint(project, random, 4);
    MakeWeavable make(&project, {}, MakeWeavable::Options());
    make.solve();
    QVERIFY(make.apply());
    const BandTarget target = project.params()->target;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("kept.vtd"));
    // An empty message means success, both for save() and for open().
    QCOMPARE(project.save(file).message(), QString());
    Project read;
    QCOMPARE(read.open(file).message(), QString());
    QVERIFY(read.params()->target == target);
    for (int w = 0; w < 4; ++w)
        QVERIFY(read.weaveCheck()->isWoven(w));

    // Bytes that do not describe this band make the file corrupted.
    BandTarget parsed;
    // The band has 4 warps of 6 * 2 = 12 picks. Each call after this one changes a single thing:
    // one warp more, one pick less, one byte cut off, one byte added. The bytes must fit the band
    // exactly, with nothing left over.
    QVERIFY(BandTarget::fromBytes(target.toBytes(), 4, 12, parsed));
    QVERIFY(!BandTarget::fromBytes(target.toBytes(), 5, 12, parsed));
    QVERIFY(!BandTarget::fromBytes(target.toBytes(), 4, 11, parsed));
    QVERIFY(!BandTarget::fromBytes(target.toBytes().chopped(1), 4, 12, parsed));
    QVERIFY(!BandTarget::fromBytes(target.toBytes() + '\0', 4, 12, parsed));
}

void TestMakeWeavable::paintingOverForgetsTheWarp()
{
    QRandomGenerator random(5);
    Project project;
    setUp(project, 3, 4, 4, 2);
    weaveRandomCards(project, random);
    // Every warp gets one repainted pick, so that a neighbour of the painted warp has a target
    // that can be seen to survive.
    for (int w = 0; w < 3; ++w)
        project.band()->warps[w][1] ^= 3; // colour 1 <-> 2
    MakeWeavable make(&project, {}, MakeWeavable::Options());
    make.solve();
    QVERIFY(make.apply());
    QVERIFY(project.params()->target.hasWarp(1));
    // The current colour counts from 0 while cells store colours from 1, so this paints colour 1.
    project.params()->setCurrentColor(0);
    // Painting goes through edit() so that it becomes an undo step; the undo below must bring back
    // the forgotten target along with the cell.
    project.edit(QStringLiteral("Paint pick"), [&] { project.band()->colorPick(1, 2); });
    QVERIFY(!project.params()->target.hasWarp(1));
    QVERIFY(project.params()->target.hasWarp(0));
    project.undoStack()->undo();
    QVERIFY(project.params()->target.hasWarp(1));
}

void TestMakeWeavable::onlyChosenWarpsChange()
{
    QRandomGenerator random(8);
    Project project;
    setUp(project, 4, 4, 6, 1);
    weaveRandomCards(project, random);
    for (int w = 0; w < 4; ++w)
        project.band()->warps[w][2] ^= 3;
    // A copy by value, taken after the flips. The warps that were not chosen must keep their
    // flipped pick and must not be woven again.
    const QList<QList<quint16>> before = project.band()->warps;
    project.band()->selectWarp(2);
    QCOMPARE(MakeWeavable::chosenWarps(&project), QList<int>{2});
    MakeWeavable make(&project, MakeWeavable::chosenWarps(&project), MakeWeavable::Options());
    QCOMPARE(make.cardCount(), 1);
    make.solve();
    QVERIFY(make.apply());
    for (int w : {0, 1, 3})
        QCOMPARE(project.band()->warps.at(w), before.at(w));
    QVERIFY(project.weaveCheck()->isWoven(2));

    // Cancelled before applying: nothing changes and no step is left.
    const QByteArray state = project.snapshot();
    const int steps = project.undoStack()->count();
    MakeWeavable cancelled(&project, {0, 1, 3}, MakeWeavable::Options());
    // The cancel comes before solve(), so it has to outlast the later call. The number of steps is
    // compared too, because a step that changes nothing would pass the snapshot check.
    cancelled.cancel();
    cancelled.solve();
    QVERIFY(!cancelled.apply());
    QCOMPARE(project.snapshot(), state);
    QCOMPARE(project.undoStack()->count(), steps);
}

// Columns wished alike are solved once and get the same card as a column solved alone.
void TestMakeWeavable::alikeColumnsGetAlikeCards()
{
    QRandomGenerator random(12);
    Project project;
    setUp(project, 4, 4, 6, 2);
    weaveRandomCards(project, random);
    // A reference into the band: after apply() the comparisons below read the new cells through
    // it, not the wished ones.
    QList<QList<quint16>> &warps = project.band()->warps;
    for (int w = 0; w < 4; ++w)
        warps[w][3] ^= 3; // colour 1 <-> 2
    // Only the cells are made alike. Warp 2 keeps the mount and the threading drawn for it, which
    // must not influence the card found.
    warps[2] = warps[0];

    // This project receives the wished cells but none of the random cards, so the comparisons at
    // the end check that the result follows from the cells.
    Project alone;
    setUp(alone, 4, 4, 6, 2);
    alone.band()->warps = warps;
    alone.finishLoading();

    MakeWeavable make(&project, {}, MakeWeavable::Options());
    // Counts warps, not different columns: warps 0 and 2 are alike and still count as two.
    QCOMPARE(make.cardCount(), 4);
    make.solve();
    QVERIFY(make.apply());
    MakeWeavable single(&alone, {2}, MakeWeavable::Options());
    single.solve();
    QVERIFY(single.apply());

    const ProjectParams &params = *project.params();
    QVERIFY(project.weaveCheck()->isWoven(0));
    QVERIFY(project.weaveCheck()->isWoven(2));
    QCOMPARE(warps.at(2), warps.at(0));
    QCOMPARE(params.warpMounts.at(2), params.warpMounts.at(0));
    QCOMPARE(project.threading()->shownThreading(2), project.threading()->shownThreading(0));
    QCOMPARE(alone.band()->warps.at(2), warps.at(2));
    QCOMPARE(alone.params()->warpMounts.at(2), params.warpMounts.at(2));
    QCOMPARE(alone.threading()->shownThreading(2), project.threading()->shownThreading(2));
    QCOMPARE(params.target.differingPicks(2, warps.at(2)),
             params.target.differingPicks(0, warps.at(0)));
}

// The count kept warp by warp agrees, after every step of a seeded run of edits, undos and
// redos, with a count made afresh pick by pick; one counter follows the whole run, as the
// status bar's does.
void TestMakeWeavable::differenceCountFollowsEdits()
{
    QRandomGenerator random(2029);
    Project project;
    setUp(project, 6, 4, 8, 2);
    weaveRandomCards(project, random);
    // Made before any target exists and never renewed, so it has to notice each later change by
    // itself.
    const TargetDifferences differences(project.params(), project.band());
    ProjectParams &params = *project.params();
    const auto recount = [&] {
        int count = 0;
        for (int w = 0; w < params.bandWidth; ++w) {
            const QList<quint16> &cells = project.band()->warps.at(w);
            for (int p = 1; p < cells.size(); ++p)
                count += params.target.differs(w, p, cells.at(p)) ? 1 : 0;
        }
        return count;
    };
    const auto makeWeavable = [&](const QList<int> &warps) {
        MakeWeavable make(&project, warps, MakeWeavable::Options());
        make.solve();
        make.apply();
    };
    repaint(project, random, 8);
    makeWeavable({});
    QVERIFY(!params.target.isEmpty());
    // Starting above zero keeps the comparison in the loop from being merely 0 with 0.
    QVERIFY(differences.count() > 0);
    const int picks = int(project.band()->warps.at(0).size()) - 1;
    for (int step = 0; step < 400; ++step) {
        const int w = random.bounded(params.bandWidth);
        const int pick = 1 + random.bounded(picks);
        QString action;
        // Undo has two chances in ten and every other action has one. The default branch is
        // reached by 8 alone, and in a quarter of those cases it clears the target instead of
        // solving again.
        switch (random.bounded(10)) {
        case 0:
            action = QStringLiteral("paint warp %1 pick %2").arg(w).arg(pick);
            params.setCurrentColor(quint8(random.bounded(3)));
            project.edit(action, [&] { project.band()->colorPick(w, pick); });
            break;
        case 9: {
            // The wish is forgotten though no cell changes.
            action = QStringLiteral("paint warp %1 pick %2 in its own colour").arg(w).arg(pick);
            const quint16 cell = project.band()->warps.at(w).at(pick);
            params.setCurrentColor(quint8((cell & PickCell::colorMask) - 1));
            project.edit(action, [&] { project.band()->colorPick(w, pick); });
            break;
        }
        case 1:
            action = QStringLiteral("twist warp %1 pick %2").arg(w).arg(pick);
            project.edit(action, [&] { project.band()->twistPick(w, pick); });
            break;
        case 2:
            action = QStringLiteral("swap warp %1").arg(w);
            // The last warp swaps with the first: for w = 5, (5 + 1) % 6 is 0.
            project.edit(action, [&] { project.band()->swapWarp(w, (w + 1) % 6); });
            break;
        case 3:
            action = QStringLiteral("repaint then make warp %1 weavable").arg(w);
            // The cell is changed directly, so this flip adds no undo step; the counts are
            // compared only after the warp has been solved.
            project.band()->warps[w][pick] ^= 3; // colour 1 <-> 2
            makeWeavable({w});
            break;
        case 4:
            action = QStringLiteral("slants counted or not");
            // This is set without edit(), so the counter has to follow a change of the option that
            // comes with no undo step.
            params.target.coloursOnly = !params.target.coloursOnly;
            break;
        case 5:
        case 6:
            action = QStringLiteral("undo");
            project.undoStack()->undo();
            break;
        case 7:
            action = QStringLiteral("redo");
            project.undoStack()->redo();
            break;
        default:
            action = QStringLiteral("accept the band");
            if (random.bounded(4) == 0)
                project.edit(action, [&] { params.target.clear(); });
            else
                makeWeavable({});
            break;
        }
        // The message names the step and its action; as the seed is fixed, the same step can be
        // reached again.
        QVERIFY2(differences.count() == recount(),
                 qPrintable(QStringLiteral("step %1, %2").arg(step).arg(action)));
    }
}

QTEST_GUILESS_MAIN(TestMakeWeavable)
#include "tst_makeweavable.moc"
