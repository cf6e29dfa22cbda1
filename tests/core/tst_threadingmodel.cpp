/*
 * Checks how the threading model chooses, stores and edits the colours in the holes of each card.
 * Solution codes go in through updateCardThreading, which fills threadingForS and threadingForZ,
 * while hole clicks edit the separate threading list. Model and test share one ProjectParams: it
 * gives the model the hole count, label colours, creation mode and mount, and takes back the
 * colour counts and labels the model works out, so it must be set up before the call under test.
 * Expected colours are mostly read from the permutation tables or written out by hand, and signal
 * spies count the notifications.
 */
#include "base/permutationtables.h"
#include "base/projectparams.h"
#include "models/threadingmodel.h"
#include "modeltestutils.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using namespace modeltest;

namespace {

// A row can be longer than the card has holes, so the comparison takes the first n cells; n must
// not exceed the size of the row.
QList<quint8> holesOf(const std::vector<quint8> &card, int n)
{
    return QList<quint8>(card.begin(), card.begin() + n);
}

// Cells beyond the end of colors keep their old value.
void setHoles(CellRow &card, const QList<quint8> &colors)
{
    for (int h = 0; h < colors.size(); ++h)
        card[h] = colors[h];
}

// The colour count sits in the top three bits and the table row in the low thirteen: code(2, 5) is
// 16384 + 5 = 16389. A row of 8192 or more would spill into the colour count.
quint16 code(int k, int row)
{
    return quint16((k << 13) | row);
}

// The colours a solution code stands for, read straight from the threading tables.
QList<quint8> decoded(const ProjectParams &p, int cardId, quint16 c)
{
    const int n = p.nbHoles();
    const int k = c >> 13;
    // Tables start at three holes and one colour, hence n - 3 and k - 1; a k of 0 must not get
    // here. Rows lie end to end with n labels each, so row 5 on four holes starts at offset 20.
    // Each label then indexes the card's warp colours.
    const quint8 *row = PermutationTables::shared().tables[n - 3][k - 1].data() + (c & 0x1FFF) * n;
    QList<quint8> colors;
    for (int h = 0; h < n; ++h)
        colors << p.warpColors()[cardId][row[h]];
    return colors;
}

// A card whose band shows labels 1 (code 3) and 2 (code 5).
void twoColourCard(ProjectParams &p, int cardId)
{
    p.setNbWarpColors(cardId, 2);
    p.setNbThreadingColors(cardId, 2);
    p.editWarpColors(cardId)[1] = 3;
    p.editWarpColors(cardId)[2] = 5;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake. Every test builds its own project and model, so none depends on the order.
class TestThreadingModel : public QObject
{
    Q_OBJECT

  private slots:
    void constructionAndCardLists()
    {
        ProjectParams p;
        makeProject(p, 3, 2, 1, 5);
        ThreadingModel m(&p);
        QCOMPARE(m.threadingForS.size(), 3);
        QCOMPARE(m.threadingForZ.size(), 3);
        QCOMPARE(m.threading.size(), 3);
        QCOMPARE(holesOf(m.threading[2], 5), QList<quint8>(5, 0));
        setHoles(m.threadingForS[1], {1, 2, 3, 4, 5});
        QSignalSpy all(&m, &ThreadingModel::allThreadingsChanged);
        // The card filled at index 1 is pushed to 2 by this insert and to 3 by the next one; the
        // inserted cards start with empty holes.
        m.insertCard(1);
        m.insertCard(0, true);
        QCOMPARE(m.threadingForS.size(), 5);
        QCOMPARE(holesOf(m.threadingForS[3], 5), QList<quint8>({1, 2, 3, 4, 5}));
        QCOMPARE(holesOf(m.threadingForZ[2], 5), QList<quint8>(5, 0));
        // Two inserts gave one signal: the call that passes true stays silent, as does the second
        // removal below.
        QCOMPARE(all.size(), 1);
        m.removeCard(0);
        m.removeCard(1, true);
        QCOMPARE(m.threading.size(), 3);
        QCOMPARE(holesOf(m.threadingForS[1], 5), QList<quint8>({1, 2, 3, 4, 5}));
        QCOMPARE(all.size(), 2);
        m.updateForNewNbHoles();
        QCOMPARE(all.size(), 3);
    }

    void preferenceForStoredThreading_data()
    {
        QTest::addColumn<QList<quint16>>("codesS");
        QTest::addColumn<int>("storedRow");
        QTest::addColumn<int>("expectedIndex");

        // Stored row 1 is second in the list {0, 1}, so index 1 is expected. The next case offers
        // rows 2 and 3, neither of which matches, and falls back to index 0.
        QTest::newRow("second code reproduces stored")
            << QList<quint16>{code(2, 0), code(2, 1)} << 1 << 1;
        QTest::newRow("nothing reproduces stored")
            << QList<quint16>{code(2, 2), code(2, 3)} << 1 << 0;
        QTest::newRow("first of equal matches") << QList<quint16>{code(2, 4), code(2, 4)} << 4 << 0;
    }

    void preferenceForStoredThreading()
    {
        QFETCH(QList<quint16>, codesS);
        QFETCH(int, storedRow);
        QFETCH(int, expectedIndex);
        ProjectParams p;
        makeProject(p, 2, 4, 1, 4);
        ThreadingModel m(&p);
        twoColourCard(p, 1);
        const QList<quint8> stored = decoded(p, 1, code(2, storedRow));
        setHoles(m.threadingForS[1], stored);
        QList<quint16> codesZ{code(2, 5), code(2, 6)};
        QSignalSpy changed(&m, &ThreadingModel::threadingChanged);
        m.updateCardThreading(1, codesS, codesZ);
        QCOMPARE(holesOf(m.threadingForS[1], 4), decoded(p, 1, codesS[expectedIndex]));
        // The Z holes were still empty, which no two-colour code decodes to, so the first Z code
        // is taken.
        QCOMPARE(holesOf(m.threadingForZ[1], 4), decoded(p, 1, codesZ[0]));
        // One signal covers both mounts, so a listener must reread S and Z together.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0][0].toInt(), 1);
    }

    void stablePreferenceForZ()
    {
        ProjectParams p;
        makeProject(p, 1, 4, 1, 4);
        ThreadingModel m(&p);
        twoColourCard(p, 0);
        QList<quint16> none;
        QList<quint16> codesZ{code(2, 7), code(2, 8), code(2, 9)};
        // The match is placed last in the list, so taking the first code would fail. The empty S
        // list must not stop the Z choice.
        setHoles(m.threadingForZ[0], decoded(p, 0, code(2, 9)));
        m.updateCardThreading(0, none, codesZ);
        QCOMPARE(holesOf(m.threadingForZ[0], 4), decoded(p, 0, code(2, 9)));
    }

    void emptyZListClearsZ()
    {
        ProjectParams p;
        makeProject(p, 1, 4, 1, 4);
        ThreadingModel m(&p);
        p.setNbWarpColors(0, 3);
        p.editWarpColors(0)[1] = 2;
        p.editWarpColors(0)[2] = 6;
        p.editWarpColors(0)[3] = 9;
        setHoles(m.threadingForZ[0], {1, 1, 1, 1});
        QList<quint16> codesS{code(3, 5), code(3, 0)};
        QList<quint16> codesZ;
        m.updateCardThreading(0, codesS, codesZ);
        QCOMPARE(holesOf(m.threadingForS[0], 4), decoded(p, 0, code(3, 5)));
        // An empty list wipes the old {1, 1, 1, 1} instead of keeping it, while S still takes its
        // first code.
        QCOMPARE(holesOf(m.threadingForZ[0], 4), QList<quint8>(4, 0));
        QCOMPARE(p.nbThreadingColors()[0], quint8(3));
    }

    void zSolutionSetsThreadingColourCount()
    {
        ProjectParams p;
        makeProject(p, 1, 4, 1, 4);
        ThreadingModel m(&p);
        // Two colours in the band, a third kept from the previous threading.
        p.setNbWarpColors(0, 2);
        p.editWarpColors(0)[1] = 2;
        p.editWarpColors(0)[2] = 6;
        p.editWarpColors(0)[3] = 9;
        QList<quint16> codesS{code(2, 0)};
        QList<quint16> codesZ{code(3, 0)};
        m.updateCardThreading(0, codesS, codesZ);
        // The S code uses two colours and the Z code three, so the count must end at 3 for label 3
        // to stay in use.
        QCOMPARE(p.nbThreadingColors()[0], quint8(3));
        QVERIFY(holesOf(m.threadingForZ[0], 4).contains(9));
    }

    void colourlessBandClearsBothMounts()
    {
        ProjectParams p;
        makeProject(p, 1, 4, 1, 3);
        ThreadingModel m(&p);
        setHoles(m.threadingForS[0], {1, 2, 3});
        setHoles(m.threadingForZ[0], {3, 2, 1});
        QList<quint16> codes{code(1, 0)};
        QSignalSpy changed(&m, &ThreadingModel::threadingChanged);
        // The codes name a one-colour threading, but the test gives the card no warp colours, so
        // both mounts are emptied, again with a single signal.
        m.updateCardThreading(0, codes, codes);
        QCOMPARE(holesOf(m.threadingForS[0], 3), QList<quint8>(3, 0));
        QCOMPARE(holesOf(m.threadingForZ[0], 3), QList<quint8>(3, 0));
        QCOMPARE(changed.size(), 1);
    }

    void invalidCodesAreSkipped()
    {
        ProjectParams p;
        makeProject(p, 1, 4, 1, 3);
        ThreadingModel m(&p);
        twoColourCard(p, 0);
        // Six colours on three holes, and a row beyond T(3, 2), name no threading.
        QList<quint16> codesS{code(6, 0), code(2, 6), code(2, 5)};
        // No code in this list is usable: a count of 0 has no table, and 7 exceeds the three
        // holes. Z therefore ends up empty, just as with an empty list. In the S list, row 5 is
        // the last valid one and is reached after two skips.
        QList<quint16> codesZ{code(0, 0), code(7, 8191)};
        m.updateCardThreading(0, codesS, codesZ);
        QCOMPARE(holesOf(m.threadingForS[0], 3), decoded(p, 0, code(2, 5)));
        QCOMPARE(holesOf(m.threadingForZ[0], 3), QList<quint8>(3, 0));
        QCOMPARE(p.nbThreadingColors()[0], quint8(2));
    }

    void voidCardThreadingKeepsEditedThreading()
    {
        ProjectParams p;
        makeProject(p, 1, 4, 1, 3);
        ThreadingModel m(&p);
        setHoles(m.threadingForS[0], {1, 2, 3});
        setHoles(m.threadingForZ[0], {3, 2, 1});
        setHoles(m.threading[0], {4, 4, 4});
        QSignalSpy changed(&m, &ThreadingModel::threadingChanged);
        m.voidCardThreading(0);
        QCOMPARE(holesOf(m.threadingForS[0], 3), QList<quint8>(3, 0));
        QCOMPARE(holesOf(m.threadingForZ[0], 3), QList<quint8>(3, 0));
        // Voiding clears the solutions for S and Z; the threading edited by hand survives.
        QCOMPARE(holesOf(m.threading[0], 3), QList<quint8>(3, 4));
        QCOMPARE(changed.size(), 1);
    }

    void holeClick_data()
    {
        QTest::addColumn<int>("lettering");
        QTest::addColumn<int>("hole");
        QTest::addColumn<int>("stored");
        // Lettering 2 stores the clicked hole as it is. Lettering 1 counts the other way, so on
        // four holes the index is 3 - hole: 0 becomes 3 and 2 becomes 1.
        QTest::newRow("anticlockwise hole 0") << 2 << 0 << 0;
        QTest::newRow("clockwise hole 0") << 1 << 0 << 3;
        QTest::newRow("clockwise hole 2") << 1 << 2 << 1;
    }

    void holeClick()
    {
        QFETCH(int, lettering);
        QFETCH(int, hole);
        QFETCH(int, stored);
        ProjectParams p;
        makeProject(p, 2, 4, 1, 4);
        p.setCreationMode(CreationMode::RotationsClick);
        p.setLetteringType(quint8(lettering));
        p.setCurrentColor(6);
        ThreadingModel m(&p);
        setHoles(m.threading[1], {9, 0, 2, 9});
        // Leaves a stale fifth label behind, which the click must clear when it rebuilds the label
        // table.
        p.setNbThreadingColors(1, 5);
        p.editWarpColors(1)[5] = 11;
        QStringList log;
        connect(&m, &ThreadingModel::threadingChanged,
                [&log](int c) { log << QString("threadingChanged %1").arg(c); });
        connect(&m, &ThreadingModel::holeColorChanged, [&log](int c, quint8 h, quint8 color) {
            log << QString("holeColorChanged %1 %2 %3").arg(c).arg(h).arg(color);
        });
        m.updateHoleColor(1, quint8(hole));
        // Holes hold the colour plus one, since 0 means empty: current colour 6 is stored as 7.
        QCOMPARE(m.threading[1][stored], quint8(7));
        // The order matters here, and holeColorChanged reports the hole as clicked, not the index
        // it is stored under.
        QCOMPARE(log,
                 QStringList({"threadingChanged 1", QString("holeColorChanged 1 %1 7").arg(hole)}));
        // The label table lists the card's colours in increasing code order.
        QList<quint8> codes;
        for (int h = 0; h < 4; ++h)
            if (m.threading[1][h] && !codes.contains(m.threading[1][h]))
                codes << m.threading[1][h];
        std::sort(codes.begin(), codes.end());
        // In all three cases the holes end up with codes 2, 7 and 9, so labels 1 to 3 take these
        // and labels 4 to 16 become 0.
        QCOMPARE(p.nbWarpColors()[1], quint8(codes.size()));
        QCOMPARE(p.nbThreadingColors()[1], quint8(codes.size()));
        for (int l = 1; l <= 16; ++l)
            QCOMPARE(p.warpColors()[1][l], l <= codes.size() ? codes[l - 1] : quint8(0));
        QCOMPARE(holesOf(m.threading[0], 4), QList<quint8>(4, 0));
    }

    void holeClickWithSameColourDoesNothing()
    {
        ProjectParams p;
        makeProject(p, 1, 4, 1, 4);
        p.setCurrentColor(1);
        ThreadingModel m(&p);
        setHoles(m.threading[0], {2, 0, 0, 0});
        // One colour is threaded but the count is set to 3, so a needless recount would show up in
        // the last check.
        p.setNbWarpColors(0, 3);
        QSignalSpy changed(&m, &ThreadingModel::threadingChanged);
        QSignalSpy hole(&m, &ThreadingModel::holeColorChanged);
        m.updateHoleColor(0, 0);
        // Hole 4 is one past the last hole of a four-hole card, and the click is ignored.
        m.updateHoleColor(0, 4);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(hole.size(), 0);
        QCOMPARE(p.nbWarpColors()[0], quint8(3));
    }

    void modeSwitches_data()
    {
        QTest::addColumn<int>("mount");
        QTest::addColumn<QList<quint8>>("expectedS");
        QTest::addColumn<QList<quint8>>("expectedZ");
        // Edited threading red, red, blue, white.
        QTest::newRow("S mount") << 0 << QList<quint8>{3, 3, 5, 1} << QList<quint8>{1, 5, 3, 3};
        QTest::newRow("Z mount") << 1 << QList<quint8>{1, 5, 3, 3} << QList<quint8>{3, 3, 5, 1};
    }

    void modeSwitches()
    {
        QFETCH(int, mount);
        QFETCH(QList<quint8>, expectedS);
        QFETCH(QList<quint8>, expectedZ);
        ProjectParams p;
        makeProject(p, 1, 4, 1, 4);
        p.setWarpMount(0, quint8(mount));
        ThreadingModel m(&p);
        setHoles(m.threadingForS[0], {1, 2, 3, 4});
        setHoles(m.threadingForZ[0], {5, 6, 7, 8});
        QSignalSpy changed(&m, &ThreadingModel::threadingChanged);
        p.setCreationMode(CreationMode::RotationsClick);
        // Entering this mode copies the threading of the card's current mount into the editable
        // list.
        m.updateForNewCreationMode();
        QCOMPARE(holesOf(m.threading[0], 4),
                 mount ? QList<quint8>({5, 6, 7, 8}) : QList<quint8>({1, 2, 3, 4}));
        setHoles(m.threading[0], {3, 3, 5, 1});
        p.setCreationMode(CreationMode::BandClick);
        m.updateForNewCreationMode();
        // Going back, the mounted side gets the edited threading and the other side the same holes
        // in reverse: {3, 3, 5, 1} becomes {1, 5, 3, 3}. Neither switch emits threadingChanged.
        QCOMPARE(holesOf(m.threadingForS[0], 4), expectedS);
        QCOMPARE(holesOf(m.threadingForZ[0], 4), expectedZ);
        QCOMPARE(changed.size(), 0);
    }

    void copyAndSwap()
    {
        ProjectParams p;
        makeProject(p, 2, 4, 1, 3);
        ThreadingModel m(&p);
        setHoles(m.threadingForS[0], {1, 1, 1});
        setHoles(m.threadingForZ[0], {2, 2, 2});
        setHoles(m.threading[0], {3, 4, 5});
        QSignalSpy changed(&m, &ThreadingModel::threadingChanged);
        // Before the mode change a swap moves the S and Z lists and leaves the edited threading
        // alone; in RotationsClick it is the other way round.
        m.swapCard(0, 1);
        QCOMPARE(holesOf(m.threadingForS[1], 3), QList<quint8>(3, 1));
        QCOMPARE(holesOf(m.threadingForZ[1], 3), QList<quint8>(3, 2));
        QCOMPARE(holesOf(m.threading[0], 3), QList<quint8>({3, 4, 5}));
        p.setCreationMode(CreationMode::RotationsClick);
        m.swapCard(0, 1);
        QCOMPARE(holesOf(m.threading[1], 3), QList<quint8>({3, 4, 5}));
        QCOMPARE(holesOf(m.threadingForS[1], 3), QList<quint8>(3, 1));
        QCOMPARE(changed.size(), 4);
        // The first argument is the source and the second the target. Copying a card onto itself
        // must leave its holes intact.
        m.copyCard(1, 0);
        m.copyCard(0, 0);
        QCOMPARE(holesOf(m.threading[0], 3), QList<quint8>({3, 4, 5}));
        QCOMPARE(changed.size(), 6);
        QCOMPARE(changed[4][0].toInt(), 0);
    }
};

// The test needs no GUI application. The moc output is included below because the Q_OBJECT class
// is defined in a source file.
QTEST_GUILESS_MAIN(TestThreadingModel)
#include "tst_threadingmodel.moc"
