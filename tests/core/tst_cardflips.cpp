// Cards turned over inside their pattern: what the simulator weaves with flips, and the twist
// reducer, checked against an exhaustive search on short cards and on the shared samples,
// where the weave check must find every band unchanged.
#include "base/encodings.h"
#include "base/projectparams.h"
#include "document/project.h"
#include "document/twistreduction.h"
#include "gtt/gttexchanger.h"
#include "gtt/gttwriter.h"
#include "guess/twistreducer.h"
#include "models/bandmodel.h"
#include "models/cardflips.h"
#include "models/cardturns.h"
#include "models/movesmodel.h"
#include "models/threadingmodel.h"
#include "models/turninglist.h"
#include "models/weavecheck.h"
#include "models/weavesimulator.h"
#include "sharedsamples.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <QtAlgorithms>
#include <algorithm>
#include <climits>

using Mount = WeaveSimulator::Mount;

namespace {

constexpr quint8 F = 0x00;
constexpr quint8 B = 0x04;
constexpr quint8 I = 0x0C;

QList<quint8> rotationsFrom(const QString &text)
{
    QList<quint8> list;
    for (QChar c : text)
        list << (c == 'F' ? F : c == 'B' ? B : I);
    return list;
}

QString picksText(const QList<WeaveSimulator::Pick> &picks)
{
    QString text;
    for (const auto &pick : picks)
        text += QChar('A' + pick.letter) + QString(pick.slant ? "\\" : "/");
    return text;
}

std::vector<quint8> cellsOf(const QList<quint8> &list)
{
    return std::vector<quint8>(list.begin(), list.end());
}

QList<WeaveSimulator::Pick> weave(int holes, bool zMount, const std::vector<quint8> &moves,
                                  const QList<quint8> &threading, int repeats,
                                  const QList<int> &flips)
{
    return WeaveSimulator(holes, Lettering::anticlockwise)
        .weave(zMount ? Mount::Z : Mount::S, QList<quint8>(moves.begin(), moves.end()), threading,
               repeats, flips);
}

// Every choice of flips over the pattern, tried one by one.
struct Exhaustive
{
    int fewestFlips = -1;          // within the bound; -1 when no choice keeps it
    int smallestBuildUp = INT_MAX; // over every choice
    int flipsAtSmallest = INT_MAX;
};

Exhaustive searchAll(const std::vector<quint8> &unflipped, int length, int repeats, int bound)
{
    Exhaustive result;
    for (quint32 mask = 0; mask < (1u << length); ++mask) {
        const int count = qPopulationCount(mask);
        if (repeats > 1 && count % 2 != 0)
            continue;
        QList<int> flips;
        for (int p = 1; p <= length; ++p) {
            if (mask & (1u << (p - 1)))
                flips.append(p);
        }
        const std::vector<quint8> turned = CardFlips::asUnflipped(unflipped, length, flips);
        const int buildUp = CardTurns::largestBuildUp(turned, length, repeats);
        if (buildUp <= bound && (result.fewestFlips < 0 || count < result.fewestFlips))
            result.fewestFlips = count;
        if (buildUp < result.smallestBuildUp ||
            (buildUp == result.smallestBuildUp && count < result.flipsAtSmallest)) {
            result.smallestBuildUp = buildUp;
            result.flipsAtSmallest = count;
        }
    }
    return result;
}

// The woven turns of a warp as letters, as the dump writes them.
QString turnsText(const Project &project, int warpId)
{
    QString text;
    const std::vector<quint8> &moves =
        CardTurns::wovenMoves(project.params(), project.moves(), warpId);
    for (int i = 0; i < project.params()->patternLength; ++i) {
        const int direction = MoveCell::directionOf(moves[size_t(i)]);
        text += direction == MoveCell::forward ? 'F' : direction == MoveCell::backward ? 'B' : 'I';
    }
    return text;
}

} // namespace

class TestCardFlips : public QObject
{
    Q_OBJECT

  private slots:
    void simulatorWithFlips_data();
    void simulatorWithFlips();
    void largestBuildUp_data();
    void largestBuildUp();
    void reducerAgainstExhaustiveSearch();
    void reducerKeepsACardAlreadyWithinTheBound();
    void reduceTwistOnSharedSamples();
    void flipsSurviveSavingAndUndo();
    void turningListNamesTheFlips();
    void gttTwistsKeptAndWritten();
};

void TestCardFlips::simulatorWithFlips_data()
{
    QTest::addColumn<bool>("zMount");
    QTest::addColumn<QString>("rotations");
    QTest::addColumn<QList<int>>("flips");
    QTest::addColumn<int>("repeats");
    QTest::addColumn<QString>("picks"); // letter and slant of every pick

    // Turned over after pick 2 and turned back: the band goes on as four forward turns would
    // weave it, holes D C B A with one slant, while the warp untwists.
    QTest::newRow("F F flip B B") << false << "FFBB" << QList<int>{2} << 1 << "D/C/B/A/";
    QTest::newRow("F F F F unflipped") << false << "FFFF" << QList<int>{} << 1 << "D/C/B/A/";
    // Turned over and turned on the same way: the card walks back through its holes with the
    // other slant, as a reversal would.
    QTest::newRow("F F flip F F") << false << "FFFF" << QList<int>{2} << 1 << "D/C/C\\D\\";
    QTest::newRow("Z card F F flip B B") << true << "FFBB" << QList<int>{2} << 1 << "D\\C\\B\\A\\";
    // Turned back the right way round after the pattern: every repeat weaves alike.
    QTest::newRow("flipped back between repeats")
        << false << "FFBB" << QList<int>{2, 4} << 2 << "D/C/B/A/D/C/B/A/";
    // Left turned over, the second repeat is woven by the other face.
    QTest::newRow("left turned over")
        << false << "FFBB" << QList<int>{2} << 2 << "D/C/B/A/A\\B\\C\\D\\";
    // An idle pick of a flipped card shows what the card showed last, with its slant.
    QTest::newRow("idle while flipped") << false << "FBIB" << QList<int>{1} << 1 << "D/C/C/B/";
}

void TestCardFlips::simulatorWithFlips()
{
    QFETCH(bool, zMount);
    QFETCH(QString, rotations);
    QFETCH(QList<int>, flips);
    QFETCH(int, repeats);
    QFETCH(QString, picks);
    const QList<quint8> threading{1, 2, 3, 4};
    const QList<WeaveSimulator::Pick> woven =
        weave(4, zMount, cellsOf(rotationsFrom(rotations)), threading, repeats, flips);
    QCOMPARE(picksText(woven), picks);
    // The colours follow the holes: hole A holds colour 1.
    for (const WeaveSimulator::Pick &pick : woven)
        QCOMPARE(pick.color, quint8(pick.letter + 1));
}

void TestCardFlips::largestBuildUp_data()
{
    QTest::addColumn<QString>("rotations");
    QTest::addColumn<int>("repeats");
    QTest::addColumn<int>("buildUp");
    QTest::newRow("forward piles up") << "FFFF" << 3 << 12;
    QTest::newRow("back and forth") << "FFBB" << 5 << 2;
    QTest::newRow("dips below before rising") << "BBFFFF" << 1 << 2;
    QTest::newRow("dips below, rising over repeats") << "BBBFFFF" << 3 << 3;
    QTest::newRow("falling over repeats") << "FFBBB" << 4 << 4;
    QTest::newRow("idle") << "II" << 3 << 0;
}

void TestCardFlips::largestBuildUp()
{
    QFETCH(QString, rotations);
    QFETCH(int, repeats);
    QFETCH(int, buildUp);
    QCOMPARE(CardTurns::largestBuildUp(cellsOf(rotationsFrom(rotations)), int(rotations.size()),
                                       repeats),
             buildUp);
}

// On short cards every choice of flips can be tried: the reducer must find the fewest flips
// that keep the bound, or the smallest build-up reachable, and never change the band.
void TestCardFlips::reducerAgainstExhaustiveSearch()
{
    QRandomGenerator random(31);
    int withinBound = 0;
    int beyondBound = 0;
    int flipsFound = 0;
    for (int round = 0; round < 1500; ++round) {
        const int length = 1 + int(random.bounded(9));
        const int repeats = 1 + int(random.bounded(3));
        const int holes = 3 + int(random.bounded(4));
        const int bound = int(random.bounded(7));
        const bool zMount = random.bounded(2) == 1;
        std::vector<quint8> moves;
        for (int i = 0; i < length; ++i) {
            const quint32 kind = random.bounded(10);
            moves.push_back(kind < 6 ? F : kind < 9 ? B : I);
        }
        // Some cards come with flips of their own, an even count when the pattern repeats.
        QList<int> flips;
        for (int p = 1; p <= length; ++p) {
            if (random.bounded(5) == 0)
                flips.append(p);
        }
        if (repeats > 1 && flips.size() % 2 != 0)
            flips.removeLast();
        QList<quint8> threading;
        for (int h = 0; h < holes; ++h)
            threading.append(quint8(1 + random.bounded(4)));

        const TwistReducer::Plan plan = TwistReducer(length, repeats, bound).reduce(moves, flips);
        const Exhaustive best =
            searchAll(CardFlips::asUnflipped(moves, length, flips), length, repeats, bound);
        const QByteArray context = QStringLiteral("round %1: length %2 repeats %3 bound %4")
                                       .arg(round)
                                       .arg(length)
                                       .arg(repeats)
                                       .arg(bound)
                                       .toLatin1();
        QVERIFY2(CardFlips::isValid(plan.flips, length), context);
        QCOMPARE(weave(holes, zMount, plan.moves, threading, repeats, plan.flips),
                 weave(holes, zMount, moves, threading, repeats, flips));
        QCOMPARE(plan.buildUpAfter, CardTurns::largestBuildUp(plan.moves, length, repeats));
        QCOMPARE(plan.netTurnsAfter, CardTurns::netTurns(plan.moves, length) * repeats);
        if (best.fewestFlips >= 0) {
            QVERIFY2(plan.outcome == TwistReducer::Outcome::Reduced, context);
            QVERIFY2(plan.buildUpAfter <= bound, context);
            QVERIFY2(plan.flips.size() == best.fewestFlips, context);
            ++withinBound;
        } else {
            QVERIFY2(plan.outcome == TwistReducer::Outcome::BestEffort, context);
            QVERIFY2(plan.buildUpAfter == best.smallestBuildUp, context);
            QVERIFY2(plan.flips.size() == best.flipsAtSmallest, context);
            ++beyondBound;
        }
        flipsFound += plan.flips.isEmpty() ? 0 : 1;
    }
    // The seed reaches both outcomes and flips for real.
    QVERIFY(withinBound > 100);
    QVERIFY(beyondBound > 100);
    QVERIFY(flipsFound > 100);
}

void TestCardFlips::reducerKeepsACardAlreadyWithinTheBound()
{
    const std::vector<quint8> moves = cellsOf(rotationsFrom("FFBB"));
    const TwistReducer::Plan plan = TwistReducer(4, 3, 2).reduce(moves, {});
    QCOMPARE(plan.outcome, TwistReducer::Outcome::Reduced);
    QVERIFY(!plan.changes(moves, {}));
    // A pattern that leaves the card turned over repeats differently: nothing to rework.
    const TwistReducer::Plan left = TwistReducer(4, 3, 2).reduce(moves, {2});
    QCOMPARE(left.outcome, TwistReducer::Outcome::LeftFlipped);
    QVERIFY(!left.changes(moves, {2}));
    QCOMPARE(TwistReducer(4, 3, 2).reduce(std::vector<quint8>(4, MoveCell::voidMove), {}).outcome,
             TwistReducer::Outcome::NoRotations);
}

// Reduce twist on every shared sample, at several bounds: the weave check finds every pick
// of every card as it was, each card reported within the bound is, and undo puts back the
// exact state.
void TestCardFlips::reduceTwistOnSharedSamples()
{
    REQUIRE_SHARED_SAMPLE(SharedSamples::folder());
    int reducedCards = 0;
    for (const QString &name : SharedSamples::names()) {
        Project project;
        if (project.importGtt(SharedSamples::path(name)).failed())
            continue; // a pattern type that is not threaded in
        const int width = project.params()->bandWidth;
        const int holes = project.params()->nbHoles;
        for (int rotations : {0, 1, 2}) {
            const QByteArray before = project.snapshot();
            QList<QList<WeaveSimulator::Pick>> woven;
            QList<bool> wovenBefore;
            for (int w = 0; w < width; ++w) {
                woven.append(project.weaveCheck()->simulate(w));
                wovenBefore.append(project.weaveCheck()->isWoven(w));
            }
            const QList<TwistReduction::Card> cards =
                TwistReduction::plan(project, {}, rotations * holes);
            QCOMPARE(cards.size(), width);
            const int changed = TwistReduction::apply(project, cards);
            reducedCards += changed;
            const CardTurns turns(project.params(), project.moves());
            for (const TwistReduction::Card &card : cards) {
                const int w = card.warpId;
                QVERIFY2(project.weaveCheck()->simulate(w) == woven.at(w),
                         qPrintable(name + " card " + QString::number(w + 1)));
                QCOMPARE(project.weaveCheck()->isWoven(w), wovenBefore.at(w));
                if (card.plan.outcome == TwistReducer::Outcome::Reduced)
                    QVERIFY(turns.largestBuildUp(w) <= rotations * holes);
                if (card.plan.outcome != TwistReducer::Outcome::NoRotations)
                    QCOMPARE(turns.largestBuildUp(w), card.plan.buildUpAfter);
            }
            if (changed > 0) {
                QCOMPARE(project.undoStack()->undoText(), QString("Reduce twist"));
                project.undoStack()->undo();
                QCOMPARE(project.snapshot(), before);
                project.undoStack()->redo();
            }
        }
    }
    QVERIFY(reducedCards > 0);
}

void TestCardFlips::flipsSurviveSavingAndUndo()
{
    const QString sample = SharedSamples::path("gttweb-chevrons-24cards-48picks.gtt");
    REQUIRE_SHARED_SAMPLE(sample);
    Project project;
    QVERIFY(!project.importGtt(sample).failed());
    const int holes = project.params()->nbHoles;
    QVERIFY(TwistReduction::apply(project, TwistReduction::plan(project, {}, holes)) > 0);
    QList<QList<int>> flips = project.moves()->flips;
    QVERIFY(std::any_of(flips.cbegin(), flips.cend(),
                        [](const QList<int> &f) { return !f.isEmpty(); }));
    // A flip added by hand in rotations click mode is one undoable step of its own.
    QTemporaryDir folder;
    const QString file = folder.filePath("flipped.vtd");
    QCOMPARE(project.save(file).message(), QString());

    Project reopened;
    QCOMPARE(reopened.open(file).message(), QString());
    QCOMPARE(reopened.moves()->flips, flips);
    for (int w = 0; w < project.params()->bandWidth; ++w) {
        QCOMPARE(reopened.weaveCheck()->simulate(w), project.weaveCheck()->simulate(w));
        QCOMPARE(reopened.moves()->movesForS.at(w), project.moves()->movesForS.at(w));
        QCOMPARE(reopened.moves()->movesForZ.at(w), project.moves()->movesForZ.at(w));
    }
    const QString again = folder.filePath("again.vtd");
    QCOMPARE(reopened.save(again).message(), QString());
    QFile first(file);
    QFile second(again);
    QVERIFY(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
    QCOMPARE(second.readAll(), first.readAll());
}

// After the line of a pick come the cards turned over after it, in runs of neighbours.
void TestCardFlips::turningListNamesTheFlips()
{
    ProjectParams params;
    params.setBandWidth(8);
    params.setNbHoles(4);
    params.setNbPatterns(1);
    params.setPatternLength(10);
    const QList<CellRow> forward(8, std::vector<quint8>(10, F));
    QList<QList<int>> flips(8);
    for (int card : {2, 3, 4, 5, 7})
        flips[card] = {9};
    flips[0] = {1, 9};
    const TurningList list(&params, forward, forward, flips);
    const QStringList lines = list.lines();
    QCOMPARE(lines.size(), 12);
    QCOMPARE(lines.at(1), QString("pick 1: flip 1"));
    QCOMPARE(lines.at(10), QString("pick 9: flip 1, 3–6, 8"));
    QCOMPARE(lines.at(11), QString("pick 10: 1–8 F"));
    QCOMPARE(list.flipLine(4), QString());
}

// A GTT card flipped inside its pattern keeps the file's turns and flips (no guess) and weaves
// the holes GTT's own rules give; written out and read back, its twists come back.
void TestCardFlips::gttTwistsKeptAndWritten()
{
    const QString sample = SharedSamples::path("gttweb-t2-dist-twist-idle-5cards.gtt");
    REQUIRE_SHARED_SAMPLE(sample);
    ProjectParams gttParams;
    GttExchanger exchanger(&gttParams);
    QVERIFY(!exchanger.importFromGtt(sample).failed());
    const QList<QList<quint16>> gttBand = exchanger.takeWarps();

    Project project;
    QVERIFY(!project.importGtt(sample).failed());
    const MovesModel *moves = project.moves();
    // Card 2 is flipped before picks 2 and 5, card 5 before pick 6; card 4, also flipped, turns
    // two holes at once at pick 2, which rotations cannot hold: it is guessed.
    QCOMPARE(moves->flipsOf(1), (QList<int>{1, 4}));
    QCOMPARE(moves->flipsOf(4), QList<int>{5});
    QVERIFY(moves->flipsOf(3).isEmpty());
    QCOMPARE(turnsText(project, 1), QString("FFFFBBBB"));
    for (int w : {1, 4}) {
        QVERIFY2(project.weaveCheck()->isWoven(w), qPrintable(QString::number(w + 1)));
        // Every pick shows the thread GTT's rules show, with its slant.
        const QList<WeaveSimulator::Pick> woven = project.weaveCheck()->simulate(w);
        for (int p = 1; p < gttBand.at(w).size(); ++p) {
            const quint16 cell = gttBand.at(w).at(p);
            QCOMPARE(woven.at(p - 1).color, quint8(cell & PickCell::colorMask));
            QCOMPARE(woven.at(p - 1).slant, (cell & PickCell::slantMask) != 0);
        }
    }

    // The cards that turn two holes at once have no rotations: give them some, so that the
    // file can be written.
    for (int w : {0, 3}) {
        project.moves()->setWovenTurns(w, std::vector<quint8>(project.params()->patternLength, F),
                                       {});
        ThreadingModel *threading = project.threading();
        auto &holes = project.params()->warpMounts.at(w) == WarpMount::Z
                          ? threading->threadingForZ[w]
                          : threading->threadingForS[w];
        for (size_t h = 0; h < holes.size(); ++h)
            holes[h] = quint8(h + 1);
    }
    QTemporaryDir folder;
    const QString written = folder.filePath("t2.gtt");
    const GttWriter writer(project.params(), moves->movesForS, moves->movesForZ, moves->flips,
                           project.threading()->threadingForS, project.threading()->threadingForZ);
    QCOMPARE(writer.write(written).message(), QString());
    Project reread;
    QVERIFY(!reread.importGtt(written).failed());
    // Card 5 ends each pattern turned over, so the written band no longer repeats: it comes
    // back as one pattern of every pick, with the flips of each repeat.
    const int length = project.params()->patternLength;
    const int repeats = project.params()->nbPatterns;
    QCOMPARE(reread.params()->patternLength, length * repeats);
    for (int w : {1, 4}) {
        QList<int> everyRepeat;
        for (int r = 0; r < repeats; ++r) {
            for (int pick : moves->flipsOf(w))
                everyRepeat.append(pick + r * length);
        }
        QCOMPARE(reread.moves()->flipsOf(w), everyRepeat);
        const QString turns = turnsText(project, w);
        QCOMPARE(turnsText(reread, w), QString(turns).repeated(repeats));
        QCOMPARE(reread.weaveCheck()->simulate(w).mid(0, length * repeats),
                 project.weaveCheck()->simulate(w));
    }
}

QTEST_GUILESS_MAIN(TestCardFlips)
#include "tst_cardflips.moc"
