/*
 * Checks how MovesModel keeps its lists of cell bytes, its selection and lock flags, and the
 * signals it emits about them. A test fills a ProjectParams with makeProject, gives its address to
 * a MovesModel, writes bytes into the lists or calls methods, and reads the result back through
 * the helpers. The params object stays shared: a test changes a setting there first and then calls
 * the matching update method, which takes no argument. In RotationsClick mode the edited list is
 * moves; in band mode the solution is the pair movesForS and movesForZ.
 */
#include "base/projectparams.h"
#include "models/movesmodel.h"
#include "modeltestutils.h"

#include <QSignalSpy>
#include <QTest>

using namespace modeltest;

namespace {

// Bits 2 and 3 of a cell hold the direction: 0x00 reads as 0, 0x04 as 1 and 0x0C as 3. Value 2
// belongs to none of these constants, and some tests use it on purpose.
constexpr quint8 F = 0x00;
constexpr quint8 B = 0x04;
constexpr quint8 I = 0x0C;
constexpr quint8 T = MoveCell::twistMask;

QList<quint8> bytesOf(const std::vector<quint8> &list, int n)
{
    // The range is not checked, so n must not exceed the size of the list.
    return QList<quint8>(list.begin(), list.begin() + n);
}

// Writes straight into existing cells: the list must already hold at least bytes.size() of them,
// and later cells keep their value. No signal is emitted and no side is computed, so a test that
// needs sides must call a model method afterwards.
void setBytes(CellRow &list, const QList<quint8> &bytes)
{
    for (int i = 0; i < bytes.size(); ++i)
        list[i] = bytes[i];
}

QList<int> sidesOf(const std::vector<quint8> &list, int n)
{
    // The side sits in bits 4 to 6, below the void bit 0x80, which the mask with 7 drops. A byte
    // 0x35 gives 3, and a void cell 0x80 gives 0.
    QList<int> sides;
    for (int i = 0; i < n; ++i)
        sides << ((list[i] >> 4) & 7);
    return sides;
}

QList<int> directionsOf(const std::vector<quint8> &list, int n)
{
    // Ignores the side, void and low bits, so directions can be compared whatever sides the model
    // has computed. A byte 0x55 gives 1.
    QList<int> directions;
    for (int i = 0; i < n; ++i)
        directions << ((list[i] >> 2) & 3);
    return directions;
}

// Records the names of the model's signals in the order they are emitted.
struct SignalLog
{
    // An entry is the signal name followed by its arguments, such as "moveToggled 0 2"; signals
    // without a warp leave the bare name.
    QStringList names;
    explicit SignalLog(MovesModel &m)
    {
        // The lambdas keep the address of this object and are connected without a context object,
        // so they stay connected as long as the model lives. Do not copy or move a log, and let
        // the model emit nothing once its log is gone.
        auto add = [this](const char *name, int arg) {
            names << QString("%1 %2").arg(name).arg(arg);
        };
        QObject::connect(&m, &MovesModel::moveChanged, [add](int w) { add("moveChanged", w); });
        QObject::connect(&m, &MovesModel::allMovesChanged, [this] { names << "allMovesChanged"; });
        QObject::connect(&m, &MovesModel::guessNeeded, [add](int w) { add("guessNeeded", w); });
        QObject::connect(&m, &MovesModel::moveCleared, [add](int w) { add("moveCleared", w); });
        QObject::connect(&m, &MovesModel::selectionChanged,
                         [add](int w) { add("selectionChanged", w); });
        QObject::connect(&m, &MovesModel::selectionAllChanged,
                         [this] { names << "selectionAllChanged"; });
        QObject::connect(&m, &MovesModel::lockChanged, [add](int w) { add("lockChanged", w); });
        // Carries a warp and a pick, so it cannot use add, which takes a single argument.
        QObject::connect(&m, &MovesModel::moveToggled, [this](int w, int move) {
            names << QString("moveToggled %1 %2").arg(w).arg(move);
        });
        QObject::connect(&m, &MovesModel::moveGuessed, [add](int w) { add("moveGuessed", w); });
    }
};

} // namespace

class TestMovesModel : public QObject
{
    Q_OBJECT

  private slots:
    void constructionGivesVoidLists()
    {
        ProjectParams p;
        makeProject(p, 3, 5, 2, 4);
        MovesModel m(&p);
        QCOMPARE(m.movesForS.size(), 3);
        QCOMPARE(m.movesForZ.size(), 3);
        QCOMPARE(m.moves.size(), 3);
        // An untouched list holds one 0x80 byte per pick, here five for a pattern length of 5.
        QCOMPARE(bytesOf(m.movesForZ[2], 5), QList<quint8>(5, 0x80));
        QCOMPARE(m.selectedMoves, QList<bool>(3, false));
        QCOMPARE(m.lockedMoves, QList<bool>(3, false));
        QVERIFY(m.isVoidMove(1));
        p.setCreationMode(CreationMode::RotationsClick);
        QVERIFY(m.isVoidMove(1));
        // isVoidMove depends on the mode as well as on the bytes: for this value it answers false
        // although the lists were never filled.
        p.setCreationMode(CreationMode(3));
        QVERIFY(!m.isVoidMove(1));
    }

    void updateWarpMovesWithOneMount()
    {
        ProjectParams p;
        makeProject(p, 2, 3, 2, 4);
        MovesModel m(&p);
        const std::vector<quint8> z = {F | 1, B | 1, I | 1};
        SignalLog log(m);
        // The second argument goes to movesForS and the third to movesForZ. An empty vector voids
        // its list, while given bytes are stored unchanged, here with side 0. One filled list is
        // enough for the warp not to be void.
        m.updateWarpMoves(1, {}, z);
        QCOMPARE(bytesOf(m.movesForS[1], 3), QList<quint8>(3, 0x80));
        QCOMPARE(bytesOf(m.movesForZ[1], 3), QList<quint8>({F | 1, B | 1, I | 1}));
        QVERIFY(!m.isVoidMove(1));
        QVERIFY(m.isVoidMove(0));
        // The change is announced before the guess, and warp 0 gets no signal.
        QCOMPARE(log.names, QStringList({"moveChanged 1", "moveGuessed 1"}));
        m.updateWarpMoves(1, z, {});
        QCOMPARE(bytesOf(m.movesForS[1], 3), QList<quint8>({F | 1, B | 1, I | 1}));
        QCOMPARE(bytesOf(m.movesForZ[1], 3), QList<quint8>(3, 0x80));
        m.updateWarpMoves(1, {}, {});
        QVERIFY(m.isVoidMove(1));
    }

    void togglingAndIdles()
    {
        ProjectParams p;
        makeProject(p, 1, 3, 1, 4);
        p.setCreationMode(CreationMode::RotationsClick);
        MovesModel m(&p);
        setBytes(m.moves[0], {I, F | 1, B});
        SignalLog log(m);
        // Starting from I, F, B the three toggles give F, B, F: forward becomes backward, and both
        // backward and idle become forward. The low bit of the middle cell must survive.
        m.toggleMove(0, 0);
        m.toggleMove(0, 1);
        m.toggleMove(0, 2);
        QCOMPARE(directionsOf(m.moves[0], 3), QList<int>({0, 1, 0}));
        QCOMPARE(m.moves[0][1] & 1, 1);
        QCOMPARE(log.names.mid(0, 2), QStringList({"moveChanged 0", "moveToggled 0 0"}));
        QCOMPARE(log.names.last(), QString("moveToggled 0 2"));
        m.putIdle(0, 1);
        QCOMPARE(directionsOf(m.moves[0], 3), QList<int>({0, 3, 0}));
        // Toggling an idle goes to forward, not back to the backward turn it held before putIdle.
        m.toggleMove(0, 1);
        QCOMPARE(directionsOf(m.moves[0], 3), QList<int>({0, 0, 0}));
        // Sides follow the edits: three forward turns of a 4-hole card.
        QCOMPARE(sidesOf(m.moves[0], 3), QList<int>({3, 2, 1}));
        // Direction 2 is left alone.
        m.moves[0][2] = 0x08;
        m.toggleMove(0, 2);
        QCOMPARE(directionsOf(m.moves[0], 3)[2], 2);
    }

    void sides_data()
    {
        QTest::addColumn<int>("holes");
        QTest::addColumn<QList<quint8>>("moves");
        QTest::addColumn<QList<int>>("sides");

        QTest::newRow("F F B I") << 4 << QList<quint8>{F, F, B, I} << QList<int>{3, 2, 3, 3};
        // Going up from 4 wraps to 1, and the idles then repeat that side.
        QTest::newRow("backward once") << 4 << QList<quint8>{B, I, I, I} << QList<int>{1, 1, 1, 1};
        QTest::newRow("idle start") << 6 << QList<quint8>{I, F, B, B} << QList<int>{6, 5, 6, 1};
        // With 3 holes the third forward turn goes down from 1 and wraps to 3, then the fourth
        // gives 2.
        QTest::newRow("full forward turn")
            << 3 << QList<quint8>{F, F, F, F} << QList<int>{2, 1, 3, 2};
        // A twist acts on its own pick: the forward turn already counts upwards, so 4 wraps to 1
        // instead of going down to 3.
        QTest::newRow("twist forward")
            << 4 << QList<quint8>{F | T, I, I, I} << QList<int>{1, 1, 1, 1};
        // Once flipped, a forward turn goes the other way round.
        QTest::newRow("twist then forward")
            << 4 << QList<quint8>{F | T, F, F, B} << QList<int>{1, 2, 3, 2};
        // The first twist makes backward count down, 4 to 3. The second twist restores the usual
        // sense within its own pick, so backward counts up again, 3 to 4.
        QTest::newRow("twist backward")
            << 4 << QList<quint8>{B | T, B | T, I, I} << QList<int>{3, 4, 4, 4};
        // A twisted idle keeps the side but flips the sense for what follows: 3 stays 3, then the
        // forward turn goes up to 4.
        QTest::newRow("twist idle")
            << 4 << QList<quint8>{F, I | T, F, I | T} << QList<int>{3, 3, 4, 4};
    }

    void sides()
    {
        QFETCH(int, holes);
        QFETCH(QList<quint8>, moves);
        QFETCH(QList<int>, sides);
        ProjectParams p;
        makeProject(p, 1, 4, 1, holes);
        p.setCreationMode(CreationMode::RotationsClick);
        MovesModel m(&p);
        m.setPattern(0, QList<bool>(4, false));
        setBytes(m.moves[0], moves);
        // Rolling by 0 recomputes the sides without moving anything.
        m.rollWarp(0, 0, true);
        QCOMPARE(sidesOf(m.moves[0], 4), sides);
        // The mask 0x8F takes out the side bits, so this checks that direction, twist, void and
        // low bits came through the computation unchanged.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(m.moves[0][i] & 0x8F, moves[i]);
    }

    void rollWarp_data()
    {
        QTest::addColumn<quint32>("nbRoll");
        QTest::addColumn<bool>("toDown");
        QTest::addColumn<QList<int>>("directions");
        // The edited list is F, B, I, or 0, 1, 3. Rolling down by 1 moves the first cell to the
        // end; rolling up by 1 moves the last cell to the front.
        QTest::newRow("down 1") << 1u << true << QList<int>{1, 3, 0};
        QTest::newRow("up 1") << 1u << false << QList<int>{3, 0, 1};
        // On three picks, up 2 gives the same result as down 1.
        QTest::newRow("up 2") << 2u << false << QList<int>{1, 3, 0};
        QTest::newRow("whole pattern") << 3u << true << QList<int>{0, 1, 3};
    }

    void rollWarp()
    {
        QFETCH(quint32, nbRoll);
        QFETCH(bool, toDown);
        QFETCH(QList<int>, directions);
        ProjectParams p;
        makeProject(p, 1, 3, 2, 4);
        p.setCreationMode(CreationMode::RotationsClick);
        MovesModel m(&p);
        setBytes(m.moves[0], {F, B, I});
        SignalLog log(m);
        m.rollWarp(0, nbRoll, toDown);
        QCOMPARE(directionsOf(m.moves[0], 3), directions);
        // A roll by the whole pattern length changes no direction and must stay silent. Otherwise
        // the whole-list change is reported once, with pick 0 in moveToggled.
        if (nbRoll < 3)
            QCOMPARE(log.names, QStringList({"moveChanged 0", "moveToggled 0 0"}));
        else
            QVERIFY(log.names.isEmpty());
    }

    void rollingVoidMovesDoesNothing()
    {
        ProjectParams p;
        makeProject(p, 1, 3, 2, 4);
        p.setCreationMode(CreationMode::RotationsClick);
        MovesModel m(&p);
        QSignalSpy toggled(&m, &MovesModel::moveToggled);
        // Rolling must not turn void cells into real ones, nor announce an edit that did not
        // happen.
        m.rollWarp(0, 1, true);
        QVERIFY(m.isVoidMove(0));
        QCOMPARE(toggled.size(), 0);
    }

    void setPattern()
    {
        ProjectParams p;
        makeProject(p, 2, 4, 1, 4);
        p.setCreationMode(CreationMode::RotationsClick);
        // Set before the model fills the warp, since the new cells take their mount from the
        // params.
        p.setWarpMount(1, 1);
        MovesModel m(&p);
        const QList<bool> fb = {false, true, true, false};
        SignalLog log(m);
        // A void list gets plain cells of the warp's mount.
        m.setPattern(1, fb);
        QVERIFY(!m.isVoidMove(1));
        QCOMPARE(directionsOf(m.moves[1], 4), QList<int>({0, 1, 1, 0}));
        // The mask 0x83 leaves the void bit and the two lowest bits: the cell is no longer void,
        // carries mount 1 and has nothing else set there.
        QCOMPARE(m.moves[1][0] & 0x83, 1);
        // True picks turn backward and false ones forward, so from 4 the sides run 3, 4, then 1 by
        // wrapping, then 4 by wrapping back.
        QCOMPARE(sidesOf(m.moves[1], 4), QList<int>({3, 4, 1, 4}));
        QCOMPARE(log.names, QStringList({"moveChanged 1", "moveToggled 1 0"}));
        // Other bits are kept on an existing list.
        setBytes(m.moves[0], {I | T, F, B, I});
        const QList<bool> all(4, true);
        m.setPattern(0, all);
        // Idles are overwritten as well: a pattern knows two directions only, while the twist of
        // pick 0 stays.
        QCOMPARE(directionsOf(m.moves[0], 4), QList<int>(4, 1));
        QCOMPARE(m.moves[0][0] & T, T);
        // Picks a short list does not reach turn forward.
        m.setPattern(0, {true});
        QCOMPARE(directionsOf(m.moves[0], 4), QList<int>({1, 0, 0, 0}));
    }

    void copyAndSwap()
    {
        ProjectParams p;
        makeProject(p, 2, 2, 1, 4);
        MovesModel m(&p);
        setBytes(m.movesForS[0], {F, B});
        setBytes(m.movesForZ[0], {B | 1, F | 1});
        setBytes(m.moves[0], {I, F});
        m.selectMove(0);
        m.totalLockMove(1);
        SignalLog log(m);
        // In band mode the swap exchanges movesForS, movesForZ and both flags, but leaves the
        // edited list moves where it was.
        m.swapWarp(0, 1);
        QCOMPARE(bytesOf(m.movesForS[1], 2), QList<quint8>({F, B}));
        QCOMPARE(bytesOf(m.movesForZ[1], 2), QList<quint8>({B | 1, F | 1}));
        QCOMPARE(bytesOf(m.moves[0], 2), QList<quint8>({I, F}));
        QCOMPARE(m.selectedMoves, QList<bool>({false, true}));
        QCOMPARE(m.lockedMoves, QList<bool>({true, false}));
        QCOMPARE(log.names, QStringList({"moveChanged 0", "moveChanged 1"}));
        p.setCreationMode(CreationMode::RotationsClick);
        // In RotationsClick mode the roles are reversed: moves is exchanged and movesForS stays in
        // place.
        m.swapWarp(0, 1);
        QCOMPARE(bytesOf(m.moves[1], 2), QList<quint8>({I, F}));
        QCOMPARE(bytesOf(m.movesForS[1], 2), QList<quint8>({F, B}));
        // The source comes first: warp 1 holds I, F and overwrites the void list of warp 0.
        // Copying a warp onto itself must leave its cells intact.
        m.copyWarp(1, 0);
        m.copyWarp(0, 0);
        QCOMPARE(bytesOf(m.moves[0], 2), QList<quint8>({I, F}));
        QCOMPARE(log.names.last(), QString("moveChanged 0"));
    }

    void insertAndRemove()
    {
        ProjectParams p;
        makeProject(p, 2, 3, 1, 4);
        MovesModel m(&p);
        setBytes(m.movesForS[1], {F, F, F});
        m.totalLockMove(1);
        QSignalSpy all(&m, &MovesModel::allMovesChanged);
        // The filled, locked warp moves from index 1 to 2. The next insertion at 3, the current
        // size, appends.
        m.insertWarp(0);
        m.insertWarp(3, true);
        QCOMPARE(m.moves.size(), 4);
        QCOMPARE(bytesOf(m.movesForS[2], 3), QList<quint8>({F, F, F}));
        QCOMPARE(m.lockedMoves, QList<bool>({false, false, true, false}));
        QVERIFY(m.isVoidMove(0));
        // Two insertions give one signal; the later pair of removals, again with one call passing
        // true, brings the total to two.
        QCOMPARE(all.size(), 1);
        // The filled warp drops back to index 1, so index 2 in the next call is the appended void
        // warp.
        m.removeWarp(0, true);
        m.removeWarp(2);
        QCOMPARE(m.movesForZ.size(), 2);
        QCOMPARE(m.selectedMoves.size(), 2);
        QCOMPARE(bytesOf(m.movesForS[1], 3), QList<quint8>({F, F, F}));
        QCOMPARE(all.size(), 2);
    }

    void creationModeSwitches_data()
    {
        QTest::addColumn<int>("mount");
        QTest::addColumn<QList<quint8>>("edited");
        QTest::addColumn<QList<int>>("expectedS");
        QTest::addColumn<QList<int>>("expectedZ");

        // Expected lists after going back to band mode: the list of the warp's own mount takes the
        // edited directions, and the other one has forward and backward exchanged, with idles
        // unchanged.
        QTest::newRow("Z mount F B I")
            << 1 << QList<quint8>{F, B, I} << QList<int>{1, 0, 3} << QList<int>{0, 1, 3};
        QTest::newRow("S mount B B F")
            << 0 << QList<quint8>{B, B, F} << QList<int>{1, 1, 0} << QList<int>{0, 0, 1};
    }

    void creationModeSwitches()
    {
        QFETCH(int, mount);
        QFETCH(QList<quint8>, edited);
        QFETCH(QList<int>, expectedS);
        QFETCH(QList<int>, expectedZ);
        ProjectParams p;
        makeProject(p, 2, 3, 1, 4);
        p.setWarpMount(0, quint8(mount));
        MovesModel m(&p);
        setBytes(m.movesForS[0], {F, F, F});
        setBytes(m.movesForZ[0], {B | 1, B | 1, B | 1});
        SignalLog log(m);
        // The mode must be set before the update call, because the model finds out from the params
        // which way to convert.
        p.setCreationMode(CreationMode::RotationsClick);
        m.updateForNewCreationMode();
        // Warp 1 has no solution: its edited list stays void and the band is not rebuilt.
        QCOMPARE(log.names, QStringList({"moveToggled 0 0"}));
        // The edited list starts from the solution of the warp's mount: mount 1 takes movesForZ,
        // backward throughout, and mount 0 takes movesForS, forward throughout.
        QCOMPARE(directionsOf(m.moves[0], 3), QList<int>(3, mount ? 1 : 0));
        QCOMPARE(sidesOf(m.moves[0], 3), mount ? QList<int>({1, 2, 3}) : QList<int>({3, 2, 1}));
        QVERIFY(m.isVoidMove(1));
        log.names.clear();
        setBytes(m.moves[0], edited);
        p.setCreationMode(CreationMode::BandClick);
        m.updateForNewCreationMode();
        // Going back to band mode rewrites both lists without any signal.
        QVERIFY(log.names.isEmpty());
        QCOMPARE(directionsOf(m.movesForS[0], 3), expectedS);
        QCOMPARE(directionsOf(m.movesForZ[0], 3), expectedZ);
        // The mirrored list gets its own sides; the copied list is left as edited.
        const std::vector<quint8> &own = mount ? m.movesForZ[0] : m.movesForS[0];
        const std::vector<quint8> &other = mount ? m.movesForS[0] : m.movesForZ[0];
        // The edited bytes were written with side 0, so equality here shows that the copy computes
        // no sides, unlike the mirrored list checked next.
        QCOMPARE(bytesOf(own, 3), edited);
        QVERIFY(sidesOf(other, 3) != QList<int>(3, 0));
        QVERIFY(m.isVoidMove(1));
    }

    void mirrorKeepsVoidAndUndefinedBytes()
    {
        ProjectParams p;
        makeProject(p, 1, 3, 1, 4);
        p.setCreationMode(CreationMode::RotationsClick);
        MovesModel m(&p);
        // 0x55 marks the old content, with direction 1 and low bits 1, to show which target cells
        // the conversion leaves alone.
        setBytes(m.movesForZ[0], {0x55, 0x55, 0x55});
        setBytes(m.moves[0], {F, 0x08, 0x80});
        p.setCreationMode(CreationMode::BandClick);
        m.updateForNewCreationMode();
        QCOMPARE(directionsOf(m.movesForZ[0], 3)[0], 1);
        // Direction 2 has no mirror, so the target keeps its old bits. Side bits are masked out of
        // the comparison, which leaves 0x05.
        QCOMPARE(m.movesForZ[0][1] & 0x8F, 0x05 & 0x8F);
        // A void cell stays void in the mirror instead of becoming a turn.
        QCOMPARE(m.movesForZ[0][2] & 0x8F, 0x80);
    }

    void patternLengthChangeVoidsEverything()
    {
        ProjectParams p;
        makeProject(p, 2, 3, 1, 4);
        MovesModel m(&p);
        setBytes(m.movesForS[0], {F, F, F});
        setBytes(m.moves[1], {B, B, B});
        p.setPatternLength(5);
        SignalLog log(m);
        m.updateForNewPatternLength();
        // Both warps are reported cleared before the single allMovesChanged. The list moves is
        // resized and voided too, although band mode is active.
        QCOMPARE(log.names, QStringList({"moveCleared 0", "moveCleared 1", "allMovesChanged"}));
        QCOMPARE(bytesOf(m.movesForS[0], 5), QList<quint8>(5, 0x80));
        QCOMPARE(bytesOf(m.moves[1], 5), QList<quint8>(5, 0x80));
        QCOMPARE(m.selectedMoves.size(), 2);
    }

    void allowCyclic_data()
    {
        QTest::addColumn<bool>("allowNoCyclic");
        QTest::addColumn<QList<quint8>>("cyclic");
        QTest::addColumn<QStringList>("signalNames");
        QTest::addColumn<QList<quint8>>("after");

        // Warps 0 and 2 hold 2, are set back to 1 and each ask for a new guess; warp 1 already
        // holds 1 and is skipped. allMovesChanged comes only when no warp had to be set back.
        QTest::newRow("back to cyclic")
            << false << QList<quint8>{2, 1, 2} << QStringList{"guessNeeded 0", "guessNeeded 2"}
            << QList<quint8>{1, 1, 1};
        QTest::newRow("nothing to change")
            << false << QList<quint8>{1, 1, 1} << QStringList{"allMovesChanged"}
            << QList<quint8>{1, 1, 1};
        QTest::newRow("allowed") << true << QList<quint8>{2, 1, 2} << QStringList{"allMovesChanged"}
                                 << QList<quint8>{2, 1, 2};
    }

    void allowCyclic()
    {
        QFETCH(bool, allowNoCyclic);
        QFETCH(QList<quint8>, cyclic);
        QFETCH(QStringList, signalNames);
        QFETCH(QList<quint8>, after);
        ProjectParams p;
        makeProject(p, 3, 2, 1, 4);
        p.setAllowNoCyclic(allowNoCyclic);
        p.setCyclicPatterns(cyclic);
        MovesModel m(&p);
        SignalLog log(m);
        m.updateForNewAllowCyclic();
        QCOMPARE(log.names, signalNames);
        // The model writes the corrected values into the shared params.
        QCOMPARE(p.cyclicPatterns(), after);
    }

    void guessIdleSwitch()
    {
        ProjectParams p;
        makeProject(p, 3, 3, 1, 4);
        MovesModel m(&p);
        setBytes(m.movesForS[0], {F, I, F});
        setBytes(m.movesForZ[0], {B | 1, I | 1, B | 1});
        setBytes(m.movesForS[1], {F, F, F});
        SignalLog log(m);
        p.setGuessIdles(true);
        // Allowing idles leaves existing solutions valid, so nothing is cleared or announced.
        m.updateForNewGuessIdle();
        QVERIFY(log.names.isEmpty());
        p.setGuessIdles(false);
        // Forbidding idles voids the solution of warp 0, which contains one. Warp 1 has none and
        // stays; warp 2 was already void and gets no moveCleared.
        m.updateForNewGuessIdle();
        QCOMPARE(log.names, QStringList({"moveCleared 0", "allMovesChanged"}));
        QVERIFY(m.isVoidMove(0));
        QVERIFY(!m.isVoidMove(1));
    }

    void requestGuesses()
    {
        ProjectParams p;
        makeProject(p, 3, 2, 1, 4);
        MovesModel m(&p);
        // The three warps cover the cases: warp 0 is completed but lacks its Z list, warp 1 is
        // completed with both lists, and warp 2 is not completed. Only warp 0 needs a guess.
        p.setWarpCompleted({true, true, false});
        setBytes(m.movesForS[1], {F, F});
        setBytes(m.movesForZ[1], {B | 1, B | 1});
        setBytes(m.movesForS[0], {F, F});
        QSignalSpy refresh(&m, &MovesModel::guessNeeded);
        m.requestGuesses();
        QCOMPARE(refresh.size(), 1);
        QCOMPARE(refresh[0][0].toInt(), 0);
    }

    void selectAllClearsAnySelection_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QList<bool>>("after");
        // Warp 1 is locked: select-all passes it over.
        QTest::newRow("none selected") << QList<int>() << QList<bool>({true, false, true});
        QTest::newRow("one selected") << QList<int>({2}) << QList<bool>(3, false);
        QTest::newRow("all selected") << QList<int>({0, 2}) << QList<bool>(3, false);
    }
    // One click on the select-all box clears a partial selection too.
    void selectAllClearsAnySelection()
    {
        QFETCH(QList<int>, selected);
        QFETCH(QList<bool>, after);
        ProjectParams p;
        makeProject(p, 3, 2, 1, 4);
        MovesModel m(&p);
        m.totalLockMove(1);
        for (int w : selected)
            m.selectMove(w);
        m.selectAllMoves();
        QCOMPARE(m.selectedMoves, after);
        // allSelected must follow the outcome: true after selecting, although locked warp 1 is
        // left out, and false after clearing.
        QCOMPARE(m.allSelected, after.contains(true));
    }

    void selectionAndLock()
    {
        ProjectParams p;
        makeProject(p, 3, 2, 1, 4);
        MovesModel m(&p);
        m.totalLockMove(1);
        m.selectAllMoves();
        QCOMPARE(m.selectedMoves, QList<bool>({true, false, true}));
        QCOMPARE(m.nbSelected(), 2);
        QVERIFY(m.allSelected);
        SignalLog log(m);
        // Locking a selected warp also deselects it, and the lock is announced first.
        m.totalLockMove(0);
        QCOMPARE(log.names, QStringList({"lockChanged 0", "selectionChanged 0"}));
        QVERIFY(!m.selectedMoves[0]);
        // Warp 2 is still selected, so this click clears instead of selecting.
        m.selectAllMoves();
        QCOMPARE(m.nbSelected(), 0);
        QVERIFY(!m.allSelected);
        // Warp 1 is still locked: a lock keeps a warp out of select-all, not out of a direct
        // selection.
        m.selectMove(1);
        QCOMPARE(m.nbSelected(), 1);
        QCOMPARE(log.names.last(), QString("selectionChanged 1"));
    }
};

// Runs under a QCoreApplication, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestMovesModel)
#include "tst_movesmodel.moc"
