// The weave simulator against hand-worked cards, and against the band the models derive
// from rotations: two implementations of the same weaving rules must agree pick for pick.
#include "base/projectparams.h"
#include "models/bandmodel.h"
#include "models/movesmodel.h"
#include "models/threadingmodel.h"
#include "models/weavecheck.h"
#include "models/weavesimulator.h"
#include "modeltestutils.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

using namespace modeltest;
using Mount = WeaveSimulator::Mount;

namespace {

// The turn sits above the two low bits: shifted right by 2 these give 0, 1 and 3, which is how the
// failure text below looks up its letters.
constexpr quint8 F = 0x00;
constexpr quint8 B = 0x04;
constexpr quint8 I = 0x0C;

// Any character other than F or B becomes an idle, so a mistyped row still weaves instead of
// failing here.
QList<quint8> rotationsFrom(const QString &text)
{
    QList<quint8> list;
    for (QChar c : text)
        list << (c == 'F' ? F : c == 'B' ? B : I);
    return list;
}

// One character per pick. The expected strings are C++ literals, so each backslash slant is
// written there as two characters.
QString slantsText(const QList<WeaveSimulator::Pick> &picks)
{
    QString text;
    for (const auto &pick : picks)
        text += pick.slant ? '\\' : '/';
    return text;
}

// Letters are counted from 0, so 0 reads A and 3 reads D.
QString lettersText(const QList<WeaveSimulator::Pick> &picks)
{
    QString text;
    for (const auto &pick : picks)
        text += QChar('A' + pick.letter);
    return text;
}

// Numbers are joined without a separator, so the text has one character per pick only while
// colours stay within 0 to 9. The hand-worked rows keep to single digits for that reason.
QString colorsText(const QList<WeaveSimulator::Pick> &picks)
{
    QString text;
    for (const auto &pick : picks)
        text += QString::number(pick.color);
    return text;
}

} // namespace

// Two kinds of test share this class. The first two check the simulator itself, by hand-worked
// rows and by random cards; the other two check WeaveCheck, which compares a painted band with
// what the stored turns and threading weave.
class TestWeaveSimulator : public QObject
{
    Q_OBJECT

  private slots:
    void handWorkedCards_data();
    void handWorkedCards();
    void agreesWithBandDerivation();
    void weaveCheckFindsFirstDifference();
    void weaveCheckFollowsMountAndMode();
};

// Each row gives a card and what it must show, pick by pick over all repeats. For FFBB on 1234 the
// first forward turn shows hole 4 and the second hole 3; the reversal shows 3 again and the next
// backward turn 4, hence 4334.
void TestWeaveSimulator::handWorkedCards_data()
{
    QTest::addColumn<int>("holes");
    QTest::addColumn<bool>("zMount");
    QTest::addColumn<int>("letteringType");
    QTest::addColumn<QString>("rotations");
    QTest::addColumn<int>("repeats");
    // One digit per hole, first hole first, so the text must be as long as the number of holes.
    QTest::addColumn<QString>("threading");
    QTest::addColumn<QString>("slants");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QString>("colors");

    // Forward turns bring the holes up in falling order, a reversal shows the same hole twice.
    QTest::newRow("S forward twice then back") << 4 << false << 2 << "FFBB" << 1 << "1234"
                                               << "//\\\\"
                                               << "DCCD"
                                               << "4334";
    // Only the slants change with the mount; holes and colours come up in the same order as in the
    // row above.
    QTest::newRow("Z mirrors the slants") << 4 << true << 2 << "FFBB" << 1 << "1234"
                                          << "\\\\//"
                                          << "DCCD"
                                          << "4334";
    // The lettering changes names only: the hole with colour 4 is now A instead of D, while
    // colours and slants stay as they were.
    QTest::newRow("reversed lettering") << 4 << false << 1 << "FFBB" << 1 << "1234"
                                        << "//\\\\"
                                        << "ABBA"
                                        << "4334";
    // A card that does not come back carries on from where it stands in the next repeat.
    QTest::newRow("non-cyclic repeats go on") << 3 << false << 2 << "FF" << 3 << "123"
                                              << "//////"
                                              << "CBACBA"
                                              << "321321";
    // Backward turns bring the holes up in rising order, starting with the first one.
    QTest::newRow("backward from the start") << 4 << false << 2 << "BBB" << 1 << "1234"
                                             << "\\\\\\"
                                             << "ABC"
                                             << "123";
    // An idle first pick after a forward last turn shows hole A with the forward slant.
    QTest::newRow("idle first pick") << 4 << false << 2 << "IBFF" << 1 << "5678"
                                     << "/\\//"
                                     << "AAAD"
                                     << "5558";
    // After a backward last turn the card at home shows its last hole with that slant, so
    // every repeat looks like the first.
    QTest::newRow("idle first, backward last") << 3 << false << 2 << "IFB" << 3 << "123"
                                               << "\\/\\\\/\\\\/\\"
                                               << "CCCCCCCCC"
                                               << "333333333";
    // F and B undo each other, so the card is home again after each repeat and the last hole shows
    // on every pick. The slants are those of the S card above, mirrored.
    QTest::newRow("idle first, backward last, Z") << 4 << true << 2 << "IFB" << 2 << "1234"
                                                  << "/\\//\\/"
                                                  << "DDDDDD"
                                                  << "444444";
    // With no turn to take a slant from, the card shows its first hole with the forward slant of
    // its mount. Only that hole has colour 9, so any other hole would show as 0.
    QTest::newRow("all idle") << 3 << true << 2 << "II" << 2 << "900"
                              << "\\\\\\\\"
                              << "AAAA"
                              << "9999";
}

void TestWeaveSimulator::handWorkedCards()
{
    QFETCH(int, holes);
    QFETCH(bool, zMount);
    QFETCH(int, letteringType);
    QFETCH(QString, rotations);
    QFETCH(int, repeats);
    QFETCH(QString, threading);
    QFETCH(QString, slants);
    QFETCH(QString, letters);
    QFETCH(QString, colors);

    QList<quint8> holesColors;
    for (QChar c : threading)
        holesColors << quint8(c.digitValue());
    const auto picks =
        WeaveSimulator(holes, letteringType)
            .weave(zMount ? Mount::Z : Mount::S, rotationsFrom(rotations), holesColors, repeats);
    // The pattern is woven in full for every repeat: FF three times gives 6 picks.
    QCOMPARE(picks.size(), rotations.size() * repeats);
    QCOMPARE(slantsText(picks), slants);
    QCOMPARE(lettersText(picks), letters);
    QCOMPARE(colorsText(picks), colors);
}

// The band model rebuilds a warp from rotations by its own rules (reversal tracking); the
// simulator turns the card. Over random cards both must give the same picks.
void TestWeaveSimulator::agreesWithBandDerivation()
{
    // The fixed seed gives the same 400 cards on each run, so a round named in a failure can be
    // found again.
    QRandomGenerator random(1309);
    for (int round = 0; round < 400; ++round) {
        // The upper bound is exclusive: 3 to 6 holes, and below it 1 to 12 picks and 1 to 3
        // repeats.
        const int holes = 3 + random.bounded(4);
        const int length = 1 + random.bounded(12);
        const int repeats = 1 + random.bounded(3);
        ProjectParams params;
        makeProject(params, 1, length, repeats, holes);
        params.setLetteringType(quint8(1 + random.bounded(2)));
        params.setWarpMount(0, quint8(random.bounded(2)));
        BandModel band(&params);
        QList<quint8> rotations;
        for (int i = 0; i < length; ++i)
            rotations << QList<quint8>{F, B, I}.at(random.bounded(3));
        QList<quint8> threading;
        // Colours run from 1 to 16, never 0.
        for (int h = 0; h < holes; ++h)
            threading << quint8(1 + random.bounded(16));
        band.updateWarpFromMoves(0, cellsOf(rotations), cellsOf(threading), false);

        // Mount and lettering are read back from the params, so both sides work from the same
        // settings.
        const auto picks =
            WeaveSimulator(holes, params.letteringType())
                .weave(params.warpMounts()[0] ? Mount::Z : Mount::S, rotations, threading, repeats);
        const QList<quint16> &cells = band.warps[0];
        // Cell 0 of a warp is not a pick, so the band has one cell more than the simulator has
        // picks, and cell p belongs to picks p - 1. A length of 12 with 3 repeats gives 36 picks
        // and 37 cells.
        QCOMPARE(picks.size(), cells.size() - 1);
        for (int p = 1; p < cells.size(); ++p) {
            const auto &pick = picks.at(p - 1);
            QString rotationText;
            for (quint8 r : rotations)
                rotationText += "FB?I"[r >> 2];
            const QString where = QString("round %1 pick %2: %3 on %4 holes, %5 repeats, mount %6")
                                      .arg(round)
                                      .arg(p)
                                      .arg(rotationText)
                                      .arg(holes)
                                      .arg(repeats)
                                      .arg(params.warpMounts()[0]);
            QVERIFY2((cells[p] & PickCell::colorMask) == pick.color, qPrintable(where));
            QVERIFY2(bool(cells[p] & PickCell::slantMask) == pick.slant, qPrintable(where));
            // The letter takes the top bits of the cell, so the shift alone isolates it and no
            // mask is needed.
            QVERIFY2((cells[p] >> PickCell::letterShift) == pick.letter, qPrintable(where));
        }
    }
}

void TestWeaveSimulator::weaveCheckFindsFirstDifference()
{
    ProjectParams params;
    makeProject(params, 2, 4, 2, 4);
    BandModel band(&params);
    MovesModel moves(&params);
    ThreadingModel threading(&params);
    WeaveCheck check(&params, &band, &moves, &threading);

    // A card without rotations is a third state: it is neither woven nor in disagreement.
    QCOMPARE(check.firstDifferingPick(0), WeaveCheck::noRotations);
    QVERIFY(!check.isWoven(0));
    QVERIFY(!check.disagrees(0));

    QList<quint8> forS = rotationsFrom("FFBB");
    const QList<quint8> holes{1, 2, 3, 4};
    band.updateWarpFromMoves(0, cellsOf(forS), cellsOf(holes), false);
    moves.updateWarpMoves(0, cellsOf(forS), {});
    // The copy does not grow the list, so the model must already hold an entry for each of the
    // four holes.
    std::copy(holes.begin(), holes.end(), threading.threadingForS[0].begin());
    QCOMPARE(check.firstDifferingPick(0), WeaveCheck::noDifference);
    QVERIFY(check.isWoven(0));
    // The second card was given no rotations, and such a card is not counted as not woven.
    QCOMPARE(check.notWovenCount(), 0);

    // Repaint pick 7 (repeat 2) only: the rotations still weave repeat 1.
    QList<quint16> &cells = band.warps[0];
    // Only the colour bits are replaced; slant and letter stay. No hole holds colour 9, so no turn
    // could show it. The cell is written directly, without a signal, and the check still has to
    // see it.
    cells[7] = quint16((cells[7] & ~PickCell::colorMask) | 9);
    QCOMPARE(check.firstDifferingPick(0), 7);
    QVERIFY(check.disagrees(0));
    QCOMPARE(check.notWovenCount(), 1);

    // A slant that the turns do not give is a difference too.
    cells[7] = quint16((cells[7] & ~PickCell::colorMask) | 3);
    // Pick 7 is the third pick of FFBB in repeat 2, where the reversal shows hole 3 again, so
    // colour 3 puts the band right.
    QCOMPARE(check.firstDifferingPick(0), WeaveCheck::noDifference);
    // Flips the slant alone. Picks are numbered from 1, like the cells, so the answer is 2.
    cells[2] ^= PickCell::slantMask;
    QCOMPARE(check.firstDifferingPick(0), 2);
}

void TestWeaveSimulator::weaveCheckFollowsMountAndMode()
{
    ProjectParams params;
    makeProject(params, 1, 4, 1, 4);
    BandModel band(&params);
    MovesModel moves(&params);
    ThreadingModel threading(&params);
    WeaveCheck check(&params, &band, &moves, &threading);

    // Two sets of instructions for one band. On the S mount, FFFF brings up holes 4, 3, 2, 1 of
    // 1122, which gives 2211. On the Z mount, BBBB brings up holes 1, 2, 3, 4 of the reversed
    // threading 2211, which gives 2211 again, and with the same slant, because mount and direction
    // are both swapped.
    QList<quint8> forS = rotationsFrom("FFFF");
    QList<quint8> forZ = rotationsFrom("BBBB");
    const QList<quint8> holes{1, 1, 2, 2};
    band.updateWarpFromMoves(0, cellsOf(forS), cellsOf(holes), false);
    moves.updateWarpMoves(0, cellsOf(forS), cellsOf(forZ));
    std::copy(holes.begin(), holes.end(), threading.threadingForS[0].begin());
    std::copy(holes.rbegin(), holes.rend(), threading.threadingForZ[0].begin());
    QVERIFY(check.isWoven(0));
    // From here on the check has to take the Z lists; the band needs no repainting.
    params.setWarpMount(0, 1);
    QVERIFY(check.isWoven(0));
    QCOMPARE(check.rotationsOf(0), forZ);

    // In rotations click mode the edited lists are the instructions.
    params.setCreationMode(CreationMode::RotationsClick);
    // The lists for S and Z are still filled, but this mode does not read them, and its own list
    // is still empty of turns.
    QCOMPARE(check.firstDifferingPick(0), WeaveCheck::noRotations);
    // The mount is still Z, so the turns and the reversed threading of that side are the ones that
    // weave the band.
    std::copy(forZ.begin(), forZ.end(), moves.moves[0].begin());
    std::copy(holes.rbegin(), holes.rend(), threading.threading[0].begin());
    QVERIFY(check.isWoven(0));

    // The count is announced once after a burst of changes, when it changed.
    QSignalSpy counted(&check, &WeaveCheck::notWovenCountChanged);
    // The first backward turn shows the first hole, now 5 where the band has 2, so the count goes
    // from 0 to 1. Writing to the list sends no signal, which is why the signals are emitted by
    // hand.
    threading.threading[0][0] = 5;
    emit threading.threadingChanged(0);
    emit band.warpChanged(0);
    // The announcement comes from the event loop, not from within the emits. Had it come during
    // them, this wait would see nothing new and time out.
    QVERIFY(counted.wait(1000));
    QCOMPARE(counted.size(), 1);
    QCOMPARE(counted.at(0).at(0).toInt(), 1);
}

QTEST_GUILESS_MAIN(TestWeaveSimulator)
#include "tst_weavesimulator.moc"
