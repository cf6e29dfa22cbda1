/*
 * Exercises the band model's edits: colouring, twisting, rolling, resizing, copying, locking, and
 * deriving picks from card rotations. A test fills a ProjectParams, builds a BandModel on its
 * address, edits through the model, then compares the cells, the count of coloured picks, the
 * completion flags kept in the params and the signals emitted. The two objects share state, so a
 * change of pattern length or repeat count goes into the params first and the model is then told
 * the old value. Many tests end with bandInvariantError, where an empty string means that the warp
 * is consistent.
 */
#include "base/projectparams.h"
#include "models/bandmodel.h"
#include "modeltestutils.h"

#include <QSignalSpy>
#include <QTest>

using namespace modeltest;

namespace {

// Short names for the two shape bits of a cell. Colour lies in the bits below them and the hole
// letter above, which is why some comparisons mask with 0xFF to leave the letter out.
constexpr quint16 S = PickCell::slantMask;
constexpr quint16 R = PickCell::reversalMask;

// letter(1) is 0x100, the value insertAndRemoveWarps expects for a pick lettered with hole 1.
quint16 letter(int l)
{
    return quint16(l << PickCell::letterShift);
}

// Records the names of the model's signals in the order they are emitted.
struct SignalLog
{
    QStringList names;
    // The lambdas capture this, so a log must stay where it was built, without being copied or
    // moved, and must live as long as the model may emit. The tests declare it after the model and
    // clear names between steps.
    explicit SignalLog(BandModel &m)
    {
        QObject::connect(&m, &BandModel::warpChanged, [this](int w) { add("warpChanged", w); });
        QObject::connect(&m, &BandModel::letteringChanged,
                         [this](int w) { add("letteringChanged", w); });
        QObject::connect(&m, &BandModel::warpCompleted, [this](int w) { add("warpCompleted", w); });
        QObject::connect(&m, &BandModel::warpUncompleted,
                         [this](int w) { add("warpUncompleted", w); });
        QObject::connect(&m, &BandModel::allWarpsChanged, [this] { names << "allWarpsChanged"; });
        QObject::connect(&m, &BandModel::selectionChanged,
                         [this](int w) { add("selectionChanged", w); });
        QObject::connect(&m, &BandModel::selectionAllChanged,
                         [this] { names << "selectionAllChanged"; });
        QObject::connect(&m, &BandModel::lockChanged, [this](int w) { add("lockChanged", w); });
        // Both arguments go into one entry, so a test can check the text and the maximum together,
        // as in "progressStarted Computing solutions... 2".
        QObject::connect(&m, &BandModel::progressStarted, [this](const QString &label, int max) {
            names << QString("progressStarted %1 %2").arg(label).arg(max);
        });
        QObject::connect(&m, &BandModel::progressChanged,
                         [this](int v) { add("progressChanged", v); });
        QObject::connect(&m, &BandModel::progressFinished, [this] { names << "progressFinished"; });
    }
    void add(const char *name, int arg) { names << QString("%1 %2").arg(name).arg(arg); }
};

} // namespace

// Each slot builds its own params and model, so the tests don't depend on their order. Qt Test
// runs a slot once for each row of the slot with the same name and the _data suffix.
class TestBandModel : public QObject
{
    Q_OBJECT

  private slots:
    void constructorLettersDescendFromLastHole()
    {
        ProjectParams p;
        makeProject(p, 2, 3, 2, 4);
        BandModel m(&p);
        QCOMPARE(m.warps.size(), 2);
        // Three picks times two repeats, plus the leading cell at index 0, make 7 cells. Picks are
        // therefore numbered from 1.
        QCOMPARE(m.warps[1].size(), 7);
        QCOMPARE((m.warps[0])[0], quint16(0));
        // The letters run on across the repeats instead of starting again: with 4 holes, pick 4,
        // the first of the second repeat, shows hole 0 and only pick 5 is back at hole 3.
        QCOMPARE(lettersOf(m, 0), QList<int>({3, 2, 1, 0, 3, 2}));
        QCOMPARE(colorsOf(m, 1), QList<int>(6, 0));
        QCOMPARE(m.nbColoredPicks, QList<quint16>({0, 0}));
        QCOMPARE(m.selectedWarps, QList<bool>({false, false}));
        QVERIFY(!m.allSelected);
    }

    void rollWarp_data()
    {
        QTest::addColumn<quint32>("nbRoll");
        QTest::addColumn<bool>("toDown");
        QTest::addColumn<QList<int>>("expectedColors");

        // Rolling down by 1 moves pick 2 into the place of pick 1, so a, b, c becomes b, c, a. In
        // a pattern of 3, up by 1 equals down by 2, hence the same expected colours in those rows.
        QTest::newRow("down by 1") << 1u << true << QList<int>{2, 3, 1, 2, 3, 1};
        QTest::newRow("up by 1") << 1u << false << QList<int>{3, 1, 2, 3, 1, 2};
        QTest::newRow("down by 2") << 2u << true << QList<int>{3, 1, 2, 3, 1, 2};
        QTest::newRow("by 0") << 0u << true << QList<int>{1, 2, 3, 1, 2, 3};
    }

    void rollWarp()
    {
        QFETCH(quint32, nbRoll);
        QFETCH(bool, toDown);
        QFETCH(QList<int>, expectedColors);
        ProjectParams p;
        makeProject(p, 1, 3, 2, 4);
        BandModel m(&p);
        // Pattern a, b, c told apart by their colours; pick b has slant 1.
        setPicks(m, 0, repeated(picksFromSlants({0, 1, 0}), 2));
        // The colours are added with OR, which works because the picks start with empty colour
        // bits.
        for (int r = 0; r < 2; ++r)
            for (int i = 0; i < 3; ++i)
                (m.warps[0])[1 + i + 3 * r] |= quint16(i + 1);
        // The colours were written straight into the cells, without the model counting them, so
        // the count is set by hand: 3 picks in 2 repeats.
        m.nbColoredPicks[0] = 6;
        QSignalSpy changed(&m, &BandModel::warpChanged);
        m.rollWarp(0, nbRoll, toDown);
        QCOMPARE(colorsOf(m, 0), expectedColors);
        // This holds for the "by 0" row too: a roll of zero leaves the colours alone but still
        // emits warpChanged.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(bandInvariantError(m, p, 0), QString());
        QCOMPARE(m.nbColoredPicks[0], quint16(6));
    }

    void rollByPatternLengthDoesNothing()
    {
        ProjectParams p;
        makeProject(p, 1, 3, 2, 4);
        BandModel m(&p);
        setPicks(m, 0, repeated(picksFromSlants({0, 1, 1}, 2), 2));
        const QList<quint16> before = m.warps[0];
        QSignalSpy changed(&m, &BandModel::warpChanged);
        m.rollWarp(0, 3, true);
        // Reduced modulo 3, a roll of 7 would move the pattern by 1. Unchanged cells and no signal
        // show that amounts from the pattern length up are ignored, not wrapped.
        m.rollWarp(0, 7, false);
        QCOMPARE(m.warps[0], before);
        QCOMPARE(changed.size(), 0);
    }

    void rollSpreadsFirstRepeatAndRecounts()
    {
        ProjectParams p;
        makeProject(p, 1, 2, 2, 3);
        BandModel m(&p);
        // Only the first repeat is painted (the not-cyclic style allows it).
        setPicks(m, 0, {quint16(1), quint16(2), quint16(0), quint16(0)});
        QSignalSpy completed(&m, &BandModel::warpCompleted);
        // The first repeat 1, 2 becomes 2, 1 and is copied over the unpainted second repeat. All 4
        // picks are then coloured, so a roll can complete a warp that was incomplete before.
        m.rollWarp(0, 1, true);
        QCOMPARE(colorsOf(m, 0), QList<int>({2, 1, 2, 1}));
        QCOMPARE(m.nbColoredPicks[0], quint16(4));
        QCOMPARE(completed.size(), 1);
        QVERIFY(p.warpCompleted()[0]);
    }

    void shorteningPatternRepairsReversals()
    {
        ProjectParams p;
        makeProject(p, 1, 6, 3, 4);
        BandModel m(&p);
        // Pick 4 has slant 0 and is followed by slant 1 picks 5, 6: after the cut it is
        // followed by pick 1 of the next repeat (slant 0), so it must lose its flag.
        setPicks(m, 0, repeated(picksFromSlants({0, 0, 0, 0, 1, 1}, 3), 3));
        // Makes sure the flag is there to begin with, otherwise its absence after the cut would
        // prove nothing.
        QVERIFY((m.warps[0])[4] & R);
        p.setPatternLength(4);
        // The argument is the old length, as the params already hold the new one. Three repeats of
        // 4 picks plus the leading cell give 13 cells.
        m.updateForNewPatternLength(6);
        QCOMPARE(m.warps[0].size(), 13);
        QCOMPARE(slantsOf(m, 0), QList<int>(12, 0));
        QCOMPARE(colorsOf(m, 0), QList<int>(12, 3));
        QCOMPARE(bandInvariantError(m, p, 0), QString());
        QCOMPARE(m.nbColoredPicks[0], quint16(12));
        QVERIFY(p.warpCompleted()[0]);
    }

    void lengtheningPatternMakesWarpIncomplete()
    {
        ProjectParams p;
        makeProject(p, 1, 3, 2, 4);
        BandModel m(&p);
        setPicks(m, 0, repeated(picksFromSlants({0, 1, 1}, 2), 2));
        m.translateCompleteWarp(0, false);
        QVERIFY(p.warpCompleted()[0]);
        // The flag is cleared by hand so that the checks below show the update doesn't set it
        // again while only 6 of the 10 picks are coloured.
        p.setWarpCompleted(0, false);
        QSignalSpy completed(&m, &BandModel::warpCompleted);
        QSignalSpy all(&m, &BandModel::allWarpsChanged);
        p.setPatternLength(5);
        m.updateForNewPatternLength(3);
        QCOMPARE(m.warps[0].size(), 11);
        // Inserted picks take the slant of the pick that follows the cut.
        QCOMPARE(slantsOf(m, 0), QList<int>({0, 1, 1, 0, 0, 0, 1, 1, 0, 0}));
        QCOMPARE(colorsOf(m, 0), QList<int>({2, 2, 2, 0, 0, 2, 2, 2, 0, 0}));
        QCOMPARE(m.nbColoredPicks[0], quint16(6));
        QCOMPARE(bandInvariantError(m, p, 0), QString());
        QVERIFY(!p.warpCompleted()[0]);
        QCOMPARE(completed.size(), 0);
        QCOMPARE(all.size(), 1);
    }

    void patternLengthOneAndBack()
    {
        ProjectParams p;
        makeProject(p, 2, 4, 3, 4);
        BandModel m(&p);
        setPicks(m, 0, repeated(picksFromSlants({1, 0, 0, 1}, 5), 3));
        p.setPatternLength(1);
        // Cutting 4 picks down to 1 keeps the first pick of each repeat, whose slant is 1, so the
        // three remaining picks agree and need no reversal flag.
        m.updateForNewPatternLength(4);
        QCOMPARE(slantsOf(m, 0), QList<int>({1, 1, 1}));
        QCOMPARE(bandInvariantError(m, p, 0), QString());
        QCOMPARE(bandInvariantError(m, p, 1), QString());
        p.setPatternLength(3);
        m.updateForNewPatternLength(1);
        QCOMPARE(m.warps[0].size(), 10);
        QCOMPARE(bandInvariantError(m, p, 0), QString());
        // The three picks that survived the cut keep their colour, and the six inserted ones come
        // in uncoloured.
        QCOMPARE(m.nbColoredPicks[0], quint16(3));
    }

    void nbPatternsChange()
    {
        ProjectParams p;
        makeProject(p, 1, 3, 2, 3);
        BandModel m(&p);
        QList<quint16> pattern = picksFromSlants({0, 1, 1}, 4);
        // Gives the middle pick another colour without touching its slant and reversal bits, so
        // that a repeat copied in the wrong order would show.
        pattern[1] = (pattern[1] & ~PickCell::colorMask) | 5;
        setPicks(m, 0, repeated(pattern, 2));
        p.setNbPatterns(4, true);
        // Here too the model gets the old count. Two more repeats of 4, 5, 4 are appended, which
        // makes 12 picks and the leading cell.
        m.updateForNewNbPatterns(2);
        QCOMPARE(m.warps[0].size(), 13);
        QCOMPARE(colorsOf(m, 0), QList<int>({4, 5, 4, 4, 5, 4, 4, 5, 4, 4, 5, 4}));
        QCOMPARE(m.nbColoredPicks[0], quint16(12));
        QCOMPARE(bandInvariantError(m, p, 0), QString());
        p.setNbPatterns(1, true);
        // Going from 4 repeats to 1 keeps the first one, and the count must fall from 12 to 3.
        m.updateForNewNbPatterns(4);
        QCOMPARE(colorsOf(m, 0), QList<int>({4, 5, 4}));
        QCOMPARE(m.nbColoredPicks[0], quint16(3));
        QCOMPARE(bandInvariantError(m, p, 0), QString());
    }

    void cyclicColouring_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("repeats");
        QTest::addColumn<int>("pick");
        QTest::addColumn<QList<int>>("colored");

        QTest::newRow("pick 2 of 4x3") << 4 << 3 << 2 << QList<int>{2, 6, 10};
        // Pick 10 stands at the same place in the pattern as pick 2, since (10 - 1) % 4 is 1 as is
        // (2 - 1) % 4, so a click in a later repeat colours the earlier ones as well.
        QTest::newRow("pick 10 of 4x3") << 4 << 3 << 10 << QList<int>{2, 6, 10};
        // Reaches pick 360, a number that does not fit in 8 bits.
        QTest::newRow("pick 60 of 100x4") << 100 << 4 << 60 << QList<int>{60, 160, 260, 360};
        QTest::newRow("pick 1 of 1x3") << 1 << 3 << 1 << QList<int>{1, 2, 3};
    }

    void cyclicColouring()
    {
        QFETCH(int, length);
        QFETCH(int, repeats);
        QFETCH(int, pick);
        QFETCH(QList<int>, colored);
        ProjectParams p;
        makeProject(p, 1, length, repeats, 4);
        // The current colour is a palette index, while a cell stores the index plus one because 0
        // means uncoloured. Index 2 is therefore expected as 3.
        p.setCurrentColor(2);
        BandModel m(&p);
        QSignalSpy changed(&m, &BandModel::warpChanged);
        m.colorPick(0, pick);
        const QList<int> colors = colorsOf(m, 0);
        for (int i = 0; i < colors.size(); ++i)
            QCOMPARE(colors[i], colored.contains(i + 1) ? 3 : 0);
        QCOMPARE(m.nbColoredPicks[0], quint16(colored.size()));
        QCOMPARE(changed.size(), 1);
        // Colouring again with the same colour changes nothing and repaints nothing.
        m.colorPick(0, pick);
        QCOMPARE(changed.size(), 1);
    }

    void colouringStyles_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QList<int>>("slants");
        QTest::addColumn<int>("pick");
        QTest::addColumn<QList<int>>("colored");

        // Pattern of 4 picks, 2 repeats. Slants 0,1,1,0 give reversal flags on picks 1, 3,
        // 5, 7 (and 8 wraps onto pick 1 with the same slant).
        const QList<int> slants{0, 1, 1, 0};
        // Pick 1 carries a reversal flag because pick 2 has the other slant. The two show one
        // thread, so clicking pick 2 colours pick 1 as well.
        QTest::newRow("not cyclic, predecessor reversed") << 1 << slants << 2 << QList<int>{1, 2};
        QTest::newRow("not cyclic, own reversal") << 1 << slants << 3 << QList<int>{3, 4};
        // Slants 0, 1, 0 put flags on picks 1 and 2, which links picks 1, 2 and 3 into one group
        // coloured by a single click.
        QTest::newRow("not cyclic, chain")
            << 1 << QList<int>{0, 1, 0, 0} << 1 << QList<int>{1, 2, 3};
        QTest::newRow("not cyclic, no reversal")
            << 1 << QList<int>{0, 0, 0, 0} << 6 << QList<int>{6};
        // The group of picks 1 and 2 is found first and then carried to the second repeat as picks
        // 5 and 6.
        QTest::newRow("cyclic with groups") << 0 << slants << 2 << QList<int>{1, 2, 5, 6};
        QTest::newRow("cyclic group across repeats") << 0 << slants << 8 << QList<int>{3, 4, 7, 8};
        // Pick 4 reverses onto pick 5 but the group of pick 1 stops at row 0: the picks
        // found from the second repeat are carried back to every repeat, pick 8 included.
        QTest::newRow("cyclic group reaching the previous repeat")
            << 0 << QList<int>{1, 0, 0, 0} << 1 << QList<int>{1, 2, 4, 5, 6, 8};
        QTest::newRow("following letters") << 2 << QList<int>{0, 0, 0, 0} << 1 << QList<int>{1, 5};
    }

    void colouringStyles()
    {
        QFETCH(int, style);
        QFETCH(QList<int>, slants);
        QFETCH(int, pick);
        QFETCH(QList<int>, colored);
        ProjectParams p;
        makeProject(p, 1, 4, 2, 4);
        p.setColoringStyle(quint8(style));
        p.setCurrentColor(0);
        BandModel m(&p);
        setPicks(m, 0, repeated(picksFromSlants(slants), 2));
        // The letters are worked out before the click because the last row selects by letter:
        // equal slants on 4 holes give 3, 2, 1, 0, 3, 2, 1, 0, so picks 1 and 5 share hole 3.
        m.findHoleLettersWithoutIdles(0);
        m.colorPick(0, pick);
        const QList<int> colors = colorsOf(m, 0);
        QList<int> got;
        for (int i = 0; i < colors.size(); ++i)
            if (colors[i])
                got << i + 1;
        QCOMPARE(got, colored);
    }

    void colouringCompleteWarpTranslatesAndSignals()
    {
        ProjectParams p;
        makeProject(p, 2, 2, 2, 3);
        p.setCurrentColor(4);
        BandModel m(&p);
        SignalLog log(m);
        // Cyclic colouring paints picks 1 and 3, half of the warp, so only a change is signalled.
        // The second click paints 2 and 4 and completes it.
        m.colorPick(1, 1);
        QCOMPARE(log.names, QStringList({"warpChanged 1"}));
        log.names.clear();
        m.colorPick(1, 2);
        // colorPick announces the completion before the change, the reverse of colorWarp further
        // down.
        QCOMPARE(log.names, QStringList({"warpCompleted 1", "warpChanged 1"}));
        QVERIFY(p.warpCompleted()[1]);
        QCOMPARE(p.nbWarpColors()[1], quint8(1));
        // The colour list of a warp is used from index 1, with entry 1 holding cell colour 5 for
        // current colour 4. Translated picks are numbered from 0 and hold the index into that
        // list, here 1 for each pick.
        QCOMPARE(p.warpColors()[1][1], quint8(5));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(p.translatedWarps()[1][i], quint8(1));
    }

    void twistPickOne()
    {
        ProjectParams p;
        makeProject(p, 1, 3, 3, 4);
        p.setCurrentColor(1);
        BandModel m(&p);
        setPicks(m, 0, repeated(picksFromSlants({0, 0, 0}), 3));
        m.twistPick(0, 1);
        QCOMPARE(slantsOf(m, 0), QList<int>({1, 0, 0, 1, 0, 0, 1, 0, 0}));
        // The leading cell has no slant of its own to choose: it follows pick 1, so it must flip
        // along with it.
        QCOMPARE((m.warps[0])[0], S);
        // The last pick now precedes a slant 1 pick: its reversal flag is set.
        QVERIFY((m.warps[0])[9] & R);
        QCOMPARE(bandInvariantError(m, p, 0), QString());
        // A reversal pair shows one thread: pick 1 and its neighbours in the group share
        // the colour of pick 1, which had none, so no colour appears.
        QCOMPARE(m.nbColoredPicks[0], quint16(0));
        // Pick 4 is pick 1 of the second repeat, so twisting it flips the same three picks and
        // undoes the first twist, leading cell included.
        m.twistPick(0, 4);
        QCOMPARE(slantsOf(m, 0), QList<int>(9, 0));
        QCOMPARE((m.warps[0])[0], quint16(0));
        QCOMPARE(bandInvariantError(m, p, 0), QString());
    }

    void twistPickSpreadsColourOverReversalGroup()
    {
        ProjectParams p;
        makeProject(p, 1, 4, 1, 4);
        BandModel m(&p);
        QList<quint16> picks = picksFromSlants({0, 0, 0, 0});
        picks[1] |= 3;
        picks[2] |= 7;
        setPicks(m, 0, picks);
        m.twistPick(0, 2);
        // Pick 2 flips: picks 1 and 2 become a reversal pair, then 2 and 3 another one.
        QCOMPARE(slantsOf(m, 0), QList<int>({0, 1, 0, 0}));
        // The group of picks 1 to 3 takes the colour of its first pick: 3 replaces the 7 of pick 2
        // and fills the empty pick 3. Pick 4 lies outside the group and stays uncoloured.
        QCOMPARE(colorsOf(m, 0), QList<int>({3, 3, 3, 0}));
        QCOMPARE(bandInvariantError(m, p, 0), QString());
    }

    void twistPickTableKeepsReversalRule()
    {
        // Every slant pattern of 4 picks, twisting each position, stays consistent and two
        // twists restore the shapes.
        ProjectParams p;
        makeProject(p, 1, 4, 2, 4);
        p.setCreationMode(CreationMode::RotationsClick);
        BandModel m(&p);
        for (int bits = 0; bits < 16; ++bits) {
            // Each bit of the counter is the slant of one pick: bits = 5 gives 1, 0, 1, 0.
            QList<int> slants;
            for (int i = 0; i < 4; ++i)
                slants << ((bits >> i) & 1);
            for (int pick = 1; pick <= 8; ++pick) {
                setPicks(m, 0, repeated(picksFromSlants(slants), 2));
                const QList<quint16> before = m.warps[0];
                m.twistPick(0, pick);
                QCOMPARE(bandInvariantError(m, p, 0), QString());
                // Only the twisted place of the pattern flips, in both repeats. For pick 6, (6 -
                // 1) % 4 is 1, so the second pick of each repeat changes.
                QList<int> expected;
                for (int r = 0; r < 2; ++r)
                    for (int i = 0; i < 4; ++i)
                        expected << (slants[i] ^ (i == (pick - 1) % 4 ? 1 : 0));
                QCOMPARE(slantsOf(m, 0), expected);
                m.twistPick(0, pick);
                QCOMPARE(m.warps[0], before);
            }
        }
    }

    void twistPickSinglePick()
    {
        ProjectParams p;
        makeProject(p, 1, 1, 1, 3);
        BandModel m(&p);
        setPicks(m, 0, {quint16(2)});
        m.twistPick(0, 1);
        // A lone pick is its own successor, so its slant never differs from the next one. The
        // expected value has the slant but no reversal flag.
        QCOMPARE((m.warps[0])[1] & 0xFF, S | 2);
        QCOMPARE((m.warps[0])[0], S);
        m.twistPick(0, 1);
        QCOMPARE((m.warps[0])[1] & 0xFF, 2);
        QCOMPARE(bandInvariantError(m, p, 0), QString());
    }

    void setPattern_data()
    {
        QTest::addColumn<quint16>("base");
        QTest::addColumn<QList<bool>>("twisted");
        QTest::addColumn<QList<int>>("slants");

        // The slant of a pick is the base slant, inverted where the list says twisted, and the
        // result is the same in each repeat. Base 1 with the first pick twisted gives 0, 1, 1.
        QTest::newRow("base 0, none twisted")
            << quint16(0) << QList<bool>{false, false, false} << QList<int>{0, 0, 0, 0, 0, 0};
        QTest::newRow("base 1, none twisted")
            << quint16(1) << QList<bool>{false, false, false} << QList<int>{1, 1, 1, 1, 1, 1};
        QTest::newRow("base 0, middle twisted")
            << quint16(0) << QList<bool>{false, true, false} << QList<int>{0, 1, 0, 0, 1, 0};
        QTest::newRow("base 1, first twisted")
            << quint16(1) << QList<bool>{true, false, false} << QList<int>{0, 1, 1, 0, 1, 1};
        // A list shorter than the pattern leaves the picks it does not reach unflipped.
        QTest::newRow("short list")
            << quint16(0) << QList<bool>{true} << QList<int>{1, 0, 0, 1, 0, 0};
        QTest::newRow("empty list") << quint16(1) << QList<bool>{} << QList<int>{1, 1, 1, 1, 1, 1};
    }

    void setPattern()
    {
        QFETCH(quint16, base);
        QFETCH(QList<bool>, twisted);
        QFETCH(QList<int>, slants);
        ProjectParams p;
        makeProject(p, 1, 3, 2, 4);
        BandModel m(&p);
        setPicks(m, 0, repeated(picksFromSlants({1, 0, 1}, 6), 2));
        // Marks the warp complete by hand so that the loss of its colours has a completion to
        // withdraw, and the log shows warpUncompleted.
        p.setWarpCompleted(0, true);
        SignalLog log(m);
        m.setPattern(0, base, twisted);
        QCOMPARE(slantsOf(m, 0), slants);
        // The picks started with colour 6. A new pattern wipes the colours, not just the slants.
        QCOMPARE(colorsOf(m, 0), QList<int>(6, 0));
        QCOMPARE(m.nbColoredPicks[0], quint16(0));
        QVERIFY(!p.warpCompleted()[0]);
        QCOMPARE(bandInvariantError(m, p, 0), QString());
        QCOMPARE(log.names, QStringList({"warpUncompleted 0", "warpChanged 0"}));
    }

    void updateWarpFromMovesForwardBackward()
    {
        ProjectParams p;
        makeProject(p, 1, 4, 1, 4);
        BandModel m(&p);
        // Two turns forward (0x00), then two backward (0x04). The card shows holes 3 and 2 going
        // forward, then 2 and 3 coming back. The colour of a pick is the thread of its hole, so
        // threads 1 to 4 give 4, 3, 3, 4.
        std::vector<quint8> moves = {0x00, 0x00, 0x04, 0x04};
        std::vector<quint8> thread = {1, 2, 3, 4};
        QSignalSpy changed(&m, &BandModel::warpChanged);
        m.updateWarpFromMoves(0, moves, thread);
        QCOMPARE(lettersOf(m, 0), QList<int>({3, 2, 2, 3}));
        QCOMPARE(slantsOf(m, 0), QList<int>({0, 0, 1, 1}));
        QCOMPARE(colorsOf(m, 0), QList<int>({4, 3, 3, 4}));
        const QList<quint16> &w = m.warps[0];
        QVERIFY(!(w[1] & R));
        QVERIFY(w[2] & R);
        QVERIFY(!(w[3] & R));
        // The last pick is compared with the first one, as the pattern repeats: slant 1 followed
        // by slant 0 sets the flag, even with a single repeat.
        QVERIFY(w[4] & R);
        QCOMPARE(w[0], quint16(0));
        QCOMPARE(m.nbColoredPicks[0], quint16(4));
        QVERIFY(p.warpCompleted()[0]);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(bandInvariantError(m, p, 0), QString());
    }

    void updateWarpFromMoves_data()
    {
        QTest::addColumn<int>("mount");
        QTest::addColumn<int>("lettering");
        QTest::addColumn<QList<quint8>>("directions");
        QTest::addColumn<QList<int>>("slants");
        QTest::addColumn<QList<int>>("letters");
        QTest::addColumn<bool>("complete");

        // 4 holes, pattern of 3 picks repeated twice; hole B has no thread. A card that
        // does not come back to its start keeps turning through the second repeat.
        QTest::newRow("Z mount forward")
            << 1 << 2 << QList<quint8>{0, 0, 0} << QList<int>{1, 1, 1, 1, 1, 1}
            << QList<int>{3, 2, 1, 0, 3, 2} << false;
        QTest::newRow("S backward, clockwise")
            << 0 << 1 << QList<quint8>{1, 1, 1} << QList<int>{1, 1, 1, 1, 1, 1}
            << QList<int>{3, 2, 1, 0, 3, 2} << false;
        // An idle pick shows the hole of the pick before it, and the card goes on from there.
        // Three picks with one idle advance it by two holes, so the second repeat starts at hole
        // 1.
        QTest::newRow("idle repeats the hole")
            << 0 << 2 << QList<quint8>{0, 3, 0} << QList<int>{0, 0, 0, 0, 0, 0}
            << QList<int>{3, 3, 2, 1, 1, 0} << false;
        // Idle first after a backward turn at the end: pick 1 shows what a card that last
        // turned backward shows, its last hole with that slant, as every later repeat does.
        QTest::newRow("idle first after backward")
            << 0 << 2 << QList<quint8>{3, 0, 1} << QList<int>{1, 0, 1, 1, 0, 1}
            << QList<int>{3, 3, 3, 3, 3, 3} << true;
    }

    void updateWarpFromMoves()
    {
        QFETCH(int, mount);
        QFETCH(int, lettering);
        QFETCH(QList<quint8>, directions);
        QFETCH(QList<int>, slants);
        QFETCH(QList<int>, letters);
        QFETCH(bool, complete);
        ProjectParams p;
        makeProject(p, 1, 3, 2, 4);
        p.setWarpMount(0, quint8(mount));
        p.setLetteringType(quint8(lettering));
        BandModel m(&p);
        QList<quint8> moves;
        for (quint8 d : directions)
            moves << quint8(d << 2);
        std::vector<quint8> thread = {1, 0, 3, 4};
        QSignalSpy changed(&m, &BandModel::warpChanged);
        m.updateWarpFromMoves(0, cellsOf(moves), thread, false);
        // The last argument of the call is false, which suppresses warpChanged. The previous test
        // leaves it at its default and gets one signal.
        QCOMPARE(changed.size(), 0);
        QCOMPARE(slantsOf(m, 0), slants);
        QCOMPARE(lettersOf(m, 0), letters);
        QCOMPARE(bandInvariantError(m, p, 0), QString());
        QCOMPARE(p.warpCompleted()[0], complete);
    }

    void letteringFromMovesMatchesSlants_data()
    {
        QTest::addColumn<int>("mount");
        QTest::addColumn<int>("lettering");
        QTest::newRow("S anticlockwise") << 0 << 2;
        QTest::newRow("S clockwise") << 0 << 1;
        QTest::newRow("Z anticlockwise") << 1 << 2;
        QTest::newRow("Z clockwise") << 1 << 1;
    }

    void letteringFromMovesMatchesSlants()
    {
        // Letters computed from slants alone equal those of the moves the slants imply.
        QFETCH(int, mount);
        QFETCH(int, lettering);
        ProjectParams p;
        // One repeat of 6 picks on 5 holes takes the card past a full turn, so the wrap from the
        // last hole to the first is tested as well. The loop covers the 64 slant combinations.
        makeProject(p, 1, 6, 1, 5);
        p.setWarpMount(0, quint8(mount));
        p.setLetteringType(quint8(lettering));
        BandModel m(&p);
        for (int bits = 0; bits < 64; ++bits) {
            QList<int> slants;
            QList<quint8> moves;
            for (int i = 0; i < 6; ++i) {
                const int slant = (bits >> i) & 1;
                slants << slant;
                // The mount decides which turn makes which slant: on mount 0 slant 1 is a backward
                // turn, on mount 1 it is a forward one.
                moves << quint8((slant ^ mount) ? 0x04 : 0x00);
            }
            setPicks(m, 0, picksFromSlants(slants));
            m.findHoleLettersWithoutIdles(0);
            // This is kept as a copy because the next call overwrites the letters in the same
            // cells.
            const QList<int> fromSlants = lettersOf(m, 0);
            m.updateLetteringFromMoves(0, cellsOf(moves));
            QCOMPARE(lettersOf(m, 0), fromSlants);
        }
    }

    void letteringFromVoidMovesFallsBack()
    {
        ProjectParams p;
        makeProject(p, 1, 4, 2, 4);
        BandModel m(&p);
        setPicks(m, 0, repeated(picksFromSlants({0, 0, 1, 1}, 2), 2));
        QList<quint16> &w = m.warps[0];
        // Fills in letters that don't fit the slants, so that a call which did nothing would be
        // noticed.
        for (int i = 1; i < w.size(); ++i)
            w[i] |= letter(1);
        std::vector<quint8> moves = {0x80, 0x80, 0x80, 0x80};
        QSignalSpy lettering(&m, &BandModel::letteringChanged);
        m.updateLetteringFromMoves(0, moves);
        // With each move equal to 0x80 the letters come from the slants: 0, 0, 1, 1 shows holes 3,
        // 2, then 2, 3, and the second repeat does the same. Colours must survive.
        QCOMPARE(lettersOf(m, 0), QList<int>({3, 2, 2, 3, 3, 2, 2, 3}));
        QCOMPARE(colorsOf(m, 0), QList<int>(8, 2));
        QCOMPARE(lettering.size(), 1);
        // A list that merely starts with another byte is not void.
        moves[0] = 0x84;
        m.updateLetteringFromMoves(0, moves);
        QCOMPARE(lettering.size(), 2);
        // 0x84 has the backward bit set, so the first pick now follows the moves and shows hole 0,
        // where the slants gave 3.
        QCOMPARE(lettersOf(m, 0)[0], 0);
    }

    void translationKeepsColoursOfPreviousThreading_data()
    {
        QTest::addColumn<int>("holes");
        QTest::addColumn<int>("threadingColors");
        QTest::newRow("4 holes") << 4 << 4;
        QTest::newRow("3 holes") << 3 << 3;
    }

    void translationKeepsColoursOfPreviousThreading()
    {
        QFETCH(int, holes);
        QFETCH(int, threadingColors);
        ProjectParams p;
        makeProject(p, 1, 3, 1, holes);
        BandModel m(&p);
        // Previous threading used codes 2, 9, 5, 7; the band now shows 7, 2 and 12.
        p.setNbThreadingColors(0, 4);
        p.editWarpColors(0)[1] = 2;
        p.editWarpColors(0)[2] = 5;
        p.editWarpColors(0)[3] = 7;
        p.editWarpColors(0)[4] = 9;
        setPicks(m, 0, {quint16(7 | S | R), quint16(2), quint16(12)});
        QSignalSpy completed(&m, &BandModel::warpCompleted);
        m.translateCompleteWarp(0);
        QCOMPARE(p.nbWarpColors()[0], quint8(3));
        QCOMPARE(p.nbThreadingColors()[0], quint8(threadingColors));
        // The colours shown by the band come first, in ascending order, whatever order the picks
        // have: 7, 2, 12 is stored as 2, 7, 12.
        QCOMPARE(p.warpColors()[0][1], quint8(2));
        QCOMPARE(p.warpColors()[0][2], quint8(7));
        QCOMPARE(p.warpColors()[0][3], quint8(12));
        // Of the earlier codes no longer shown, 5 and 9, the card with 4 holes has room for one
        // and keeps 5. With 3 holes the visible colours fill the card and nothing is kept.
        QCOMPARE(p.warpColors()[0][4], quint8(holes >= 4 ? 5 : 0));
        QCOMPARE(p.warpColors()[0][5], quint8(0));
        // The two shape bits are carried over, and the colour is replaced by its place in the
        // list: 7 is the second entry, so pick 1 becomes 0xC0 | 2.
        QCOMPARE(p.translatedWarps()[0][0], quint8(0xC0 | 2));
        QCOMPARE(p.translatedWarps()[0][1], quint8(1));
        QCOMPARE(p.translatedWarps()[0][2], quint8(3));
        QCOMPARE(p.translatedWarps()[0][3], quint8(0));
        QVERIFY(p.warpCompleted()[0]);
        QCOMPARE(completed.size(), 1);
    }

    void translationWithTooManyColours()
    {
        ProjectParams p;
        makeProject(p, 1, 4, 1, 3);
        BandModel m(&p);
        setPicks(m, 0, {quint16(1), quint16(2), quint16(3), quint16(4)});
        QSignalSpy completed(&m, &BandModel::warpCompleted);
        m.translateCompleteWarp(0, true);
        QCOMPARE(p.nbWarpColors()[0], quint8(4));
        QVERIFY(p.warpCompleted()[0]);
        // Four colours cannot be threaded through 3 holes. The warp still counts as complete,
        // because its picks are all coloured, but warpCompleted is withheld although signals were
        // asked for.
        QCOMPARE(completed.size(), 0);
    }

    void translationSkipsIncompleteAndMovesMode()
    {
        ProjectParams p;
        makeProject(p, 1, 2, 1, 3);
        BandModel m(&p);
        setPicks(m, 0, {quint16(1), quint16(0)});
        QSignalSpy completed(&m, &BandModel::warpCompleted);
        m.translateCompleteWarp(0);
        QVERIFY(!p.warpCompleted()[0]);
        QCOMPARE(p.nbWarpColors()[0], quint8(0));
        // Now fully coloured, the warp would be translated in the default mode. Only the switch to
        // rotations click mode keeps it from being marked.
        setPicks(m, 0, {quint16(1), quint16(1)});
        p.setCreationMode(CreationMode::RotationsClick);
        m.translateCompleteWarp(0);
        QVERIFY(!p.warpCompleted()[0]);
        QCOMPARE(completed.size(), 0);
    }

    void refreshReportsProgress()
    {
        ProjectParams p;
        makeProject(p, 3, 2, 1, 3);
        BandModel m(&p);
        setPicks(m, 0, {quint16(1), quint16(1)});
        setPicks(m, 2, {quint16(2), quint16(3)});
        SignalLog log(m);
        m.refresh(true);
        // The maximum is the index of the last warp, 2 for three warps. Progress advances for the
        // uncoloured warp 1 too, but without a completion, and allWarpsChanged comes after the
        // progress has finished.
        QCOMPARE(log.names,
                 QStringList({"progressStarted Computing solutions... 2", "warpCompleted 0",
                              "progressChanged 0", "warpCompleted 2", "progressChanged 1",
                              "progressChanged 2", "progressFinished", "allWarpsChanged"}));
        log.names.clear();
        // Clearing the flag shows that the quiet refresh still translates the warp: it sets the
        // flag again while emitting nothing but allWarpsChanged.
        p.setWarpCompleted(0, false);
        m.refresh(false);
        QCOMPARE(log.names, QStringList({"allWarpsChanged"}));
        QVERIFY(p.warpCompleted()[0]);
    }

    void copyWarp()
    {
        ProjectParams p;
        makeProject(p, 3, 2, 1, 3);
        BandModel m(&p);
        setPicks(m, 0, {quint16(1 | S | R), quint16(0)});
        setPicks(m, 1, {quint16(2), quint16(2)});
        setPicks(m, 2, {quint16(3), quint16(3 | S | R)});
        // Completes the target without a signal, so that copying the half-coloured warp 0 over it
        // has to report warpUncompleted.
        m.translateCompleteWarp(1, false);
        m.selectWarp(0);
        SignalLog log(m);
        m.copyWarp(0, 1);
        QCOMPARE(log.names, QStringList({"warpUncompleted 1", "warpChanged 1"}));
        QCOMPARE(m.warps[1], m.warps[0]);
        QVERIFY(!p.warpCompleted()[1]);
        QCOMPARE(m.nbColoredPicks[1], quint16(1));
        // The source is selected and the target isn't: a copy takes the cells but leaves the
        // selection alone.
        QVERIFY(!m.selectedWarps[1]);
        log.names.clear();
        m.copyWarp(2, 1);
        QCOMPARE(log.names, QStringList({"warpCompleted 1", "warpChanged 1"}));
        log.names.clear();
        // With the third argument set, the slants are inverted on the way: 1, 0 arrives as 0, 1.
        // This form announces the change before the lost completion, unlike the plain copy above.
        m.copyWarp(0, 2, true);
        QCOMPARE(slantsOf(m, 2), QList<int>({0, 1}));
        QCOMPARE(log.names, QStringList({"warpChanged 2", "warpUncompleted 2"}));
    }

    void copyWarpOntoItself()
    {
        ProjectParams p;
        makeProject(p, 1, 3, 1, 3);
        BandModel m(&p);
        setPicks(m, 0, picksFromSlants({0, 1, 1}, 2));
        const QList<quint16> before = m.warps[0];
        m.copyWarp(0, 0);
        // Colours and shapes stay; the letters are those of the slants.
        for (int k = 0; k < before.size(); ++k)
            QCOMPARE((m.warps[0])[k] & 0xFF, before[k] & 0xFF);
        // Slant 0 shows the last hole, 2. The first turn back shows it again, and the next one
        // wraps around to hole 0.
        QCOMPARE(lettersOf(m, 0), QList<int>({2, 2, 0}));
        QCOMPARE(m.nbColoredPicks[0], quint16(3));
    }

    void swapAndTwistWarps()
    {
        ProjectParams p;
        makeProject(p, 2, 2, 2, 3);
        BandModel m(&p);
        setPicks(m, 0, repeated(picksFromSlants({0, 1}, 1), 2));
        setPicks(m, 1, repeated(picksFromSlants({1, 1}), 2));
        // A total lock sets the shape lock too, so both have to travel with the warp when it is
        // swapped.
        m.totalLockWarp(0);
        const QList<quint16> w0 = m.warps[0];
        const QList<quint16> w1 = m.warps[1];
        m.swapWarp(0, 1);
        QCOMPARE(m.warps[0], w1);
        QCOMPARE(m.warps[1], w0);
        QCOMPARE(m.totalLocks, QList<bool>({false, true}));
        QCOMPARE(m.shapeLocks, QList<bool>({false, true}));
        // The counts are swapped along with the cells. Left behind, they would describe the wrong
        // warp.
        QCOMPARE(m.nbColoredPicks, QList<quint16>({0, 4}));
        // Swaps back and inverts both warps, so warp 0 holds its original pattern with slants 1,
        // 0. The twist below inverts it once more and must restore the original shapes.
        m.swapWarp(0, 1, true);
        QCOMPARE(slantsOf(m, 0), QList<int>({1, 0, 1, 0}));
        QCOMPARE(slantsOf(m, 1), QList<int>({0, 0, 0, 0}));
        m.twistWarp(0);
        for (int k = 0; k < w0.size(); ++k)
            QCOMPARE((m.warps[0])[k] & 0xFF, w0[k] & 0xFF);
        QCOMPARE(bandInvariantError(m, p, 1), QString());
    }

    void colorWarp()
    {
        ProjectParams p;
        makeProject(p, 1, 2, 2, 3);
        p.setCurrentColor(6);
        BandModel m(&p);
        SignalLog log(m);
        m.colorWarp(0);
        QCOMPARE(colorsOf(m, 0), QList<int>(4, 7));
        // Colouring the whole warp leaves the letters as the constructor set them: on 3 holes the
        // fourth pick starts again at hole 2.
        QCOMPARE(lettersOf(m, 0), QList<int>({2, 1, 0, 2}));
        QCOMPARE(m.nbColoredPicks[0], quint16(4));
        QCOMPARE(log.names, QStringList({"warpChanged 0", "warpCompleted 0"}));
    }

    void selectAllClearsAnySelection_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QList<bool>>("after");
        // Warp 2 is shape locked: select-all passes it over.
        QTest::newRow("none selected") << QList<int>() << QList<bool>({true, true, false, true});
        QTest::newRow("one selected") << QList<int>({1}) << QList<bool>(4, false);
        QTest::newRow("all selected") << QList<int>({0, 1, 3}) << QList<bool>(4, false);
    }
    // One click on the select-all box clears a partial selection too.
    void selectAllClearsAnySelection()
    {
        QFETCH(QList<int>, selected);
        QFETCH(QList<bool>, after);
        ProjectParams p;
        makeProject(p, 4, 1, 1, 3);
        BandModel m(&p);
        m.shapeLockWarp(2);
        for (int w : selected)
            m.selectWarp(w);
        m.selectAllWarps();
        QCOMPARE(m.selectedWarps, after);
        // allSelected is expected to be true although the locked warp 2 is not selected: it says
        // that all warps open to selection are taken.
        QCOMPARE(m.allSelected, after.contains(true));
    }

    void selectionAndLocks()
    {
        ProjectParams p;
        makeProject(p, 4, 1, 1, 3);
        BandModel m(&p);
        m.shapeLockWarp(2);
        m.selectAllWarps();
        QCOMPARE(m.selectedWarps, QList<bool>({true, true, false, true}));
        QCOMPARE(m.nbSelected(), 3);
        QVERIFY(m.allSelected);
        m.selectAllWarps();
        QCOMPARE(m.nbSelected(), 0);
        QVERIFY(!m.allSelected);

        m.selectWarp(1);
        SignalLog log(m);
        // Locking a selected warp also deselects it, with the lock announced first, and turns on
        // its shape lock.
        m.totalLockWarp(1);
        QCOMPARE(log.names, QStringList({"lockChanged 1", "selectionChanged 1"}));
        QVERIFY(!m.selectedWarps[1]);
        QVERIFY(m.shapeLocks[1]);
        log.names.clear();
        // While the total lock is on, the shape lock cannot be released: the call changes nothing
        // and emits nothing.
        m.shapeLockWarp(1);
        QVERIFY(log.names.isEmpty());
        QVERIFY(m.shapeLocks[1]);
        m.totalLockWarp(1);
        QVERIFY(!m.totalLocks[1]);
        // Releasing the total lock leaves the shape lock on, and a separate call is needed to take
        // it off.
        QVERIFY(m.shapeLocks[1]);
        m.shapeLockWarp(1);
        QVERIFY(!m.shapeLocks[1]);
    }

    void clearWarp()
    {
        ProjectParams p;
        makeProject(p, 1, 2, 1, 3);
        BandModel m(&p);
        setPicks(m, 0, {quint16(1 | S), quint16(2 | S)});
        m.selectWarp(0);
        m.totalLockWarp(0);
        m.clearWarp(0);
        // The letters are zero as well, unlike those of a warp made by the constructor or by
        // insertWarp. Clearing also goes through on a locked warp and releases both locks.
        QCOMPARE(m.warps[0], QList<quint16>(3, 0));
        QCOMPARE(m.nbColoredPicks[0], quint16(0));
        QVERIFY(!m.selectedWarps[0] && !m.totalLocks[0] && !m.shapeLocks[0]);
    }

    void insertAndRemoveWarps()
    {
        ProjectParams p;
        makeProject(p, 2, 2, 1, 3);
        BandModel m(&p);
        setPicks(m, 1, {quint16(4), quint16(4)});
        QSignalSpy all(&m, &BandModel::allWarpsChanged);
        m.insertWarp(1);
        // Index 3 is the end of the band, which has three warps by now, so this appends. The
        // second argument suppresses the signal, which is why only one is counted for the two
        // insertions.
        m.insertWarp(3, true);
        QCOMPARE(m.warps.size(), 4);
        // Uncoloured slant-0 picks, lettered from their slants like a new project's.
        QCOMPARE(m.warps[1], QList<quint16>({0, 0x200, 0x100}));
        QCOMPARE(colorsOf(m, 2), QList<int>({4, 4}));
        QCOMPARE(m.nbColoredPicks, QList<quint16>({0, 0, 2, 0}));
        QCOMPARE(m.totalLocks.size(), 4);
        QCOMPARE(all.size(), 1);
        m.removeWarp(0);
        // The first removal moves the warps down, so index 0 now names the blank warp inserted
        // earlier. The painted warp then becomes warp 0.
        m.removeWarp(0, true);
        QCOMPARE(m.warps.size(), 2);
        QCOMPARE(colorsOf(m, 0), QList<int>({4, 4}));
        QCOMPARE(m.selectedWarps.size(), 2);
        QCOMPARE(m.shapeLocks.size(), 2);
        QCOMPARE(all.size(), 2);
    }

    void pickInsertionAndRemoval()
    {
        ProjectParams p;
        makeProject(p, 1, 4, 1, 3);
        BandModel m(&p);
        setPicks(m, 0, picksFromSlants({0, 1, 1, 0}, 1));
        // The two new picks go between picks 1 and 2, uncoloured and with the slant of the pick
        // that follows them, so the reversal moves from pick 2 to the first new pick.
        m.insertPicksAfter(0, 1, 2);
        QCOMPARE(slantsOf(m, 0), QList<int>({0, 1, 1, 1, 1, 0}));
        QCOMPARE(colorsOf(m, 0), QList<int>({1, 0, 0, 1, 1, 1}));
        // Takes out picks 2 to 4. Slant 0 still meets slant 1 after pick 1, so its reversal flag
        // must be there after the cut.
        m.removePicksAfter(0, 1, 3);
        QCOMPARE(slantsOf(m, 0), QList<int>({0, 1, 0}));
        QVERIFY((m.warps[0])[1] & R);
        // Removing past the end stops at the end of the warp.
        m.removePicksAfter(0, 2, 5);
        QCOMPARE(m.warps[0].size(), 3);
    }

    void updateHoleColor()
    {
        ProjectParams p;
        makeProject(p, 1, 3, 2, 3);
        BandModel m(&p);
        QSignalSpy changed(&m, &BandModel::warpChanged);
        // Hole 1 shows at picks 2 and 5, so these two take the colour. The value is the one stored
        // in a cell, not a palette index.
        m.updateHoleColor(0, 1, 9);
        QCOMPARE(colorsOf(m, 0), QList<int>({0, 9, 0, 0, 9, 0}));
        QCOMPARE(lettersOf(m, 0), QList<int>({2, 1, 0, 2, 1, 0}));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(m.nbColoredPicks[0], quint16(2));
        // In rotations click mode, threading every hole completes the warp.
        p.setCreationMode(CreationMode::RotationsClick);
        m.updateHoleColor(0, 0, 4);
        QVERIFY(!p.warpCompleted()[0]);
        m.updateHoleColor(0, 2, 4);
        QCOMPARE(m.nbColoredPicks[0], quint16(6));
        QVERIFY(p.warpCompleted()[0]);
        // Colour 0 takes the thread out of hole 2: its two picks become uncoloured and the
        // completion is withdrawn.
        m.updateHoleColor(0, 2, 0);
        QCOMPARE(m.nbColoredPicks[0], quint16(4));
        QVERIFY(!p.warpCompleted()[0]);
    }

    void setModelAdoptsBand()
    {
        ProjectParams p;
        makeProject(p, 2, 2, 1, 3);
        BandModel m(&p);
        // The last pick's reversal flag is left for the model to set.
        const QList<quint16> a{S, quint16(S | R | 1), quint16(2)};
        const QList<quint16> b{0, quint16(3), quint16(0)};
        m.setModel({a, b});
        // Only the leading cell and pick 1 are compared, because pick 2 gains a flag: its slant 0
        // is followed, through the repeat, by the slant 1 of pick 1.
        QCOMPARE(m.warps[0].mid(0, 2), a.mid(0, 2));
        QVERIFY(m.warps[0][2] & R);
        QCOMPARE(m.warps[1], b);
        QCOMPARE(m.nbColoredPicks, QList<quint16>({2, 1}));
        QCOMPARE(bandInvariantError(m, p, 0), QString());
    }

    // A band read from a file keeps every slant: a last pick painted unlike the last pick of
    // the first repeat stays as painted, only its reversal following the first pick.
    void setModelKeepsTheLastSlant()
    {
        ProjectParams p;
        makeProject(p, 1, 2, 2, 4);
        BandModel m(&p);
        const QList<quint16> painted{0, quint16(1), quint16(R | 1), quint16(S | 1), quint16(1)};
        m.setModel({painted});
        QCOMPARE(m.warps[0][4] & S, 0);
        QVERIFY(!(m.warps[0][4] & R));
        // Picks 1 to 3 must come through exactly as passed in. Only the flag of the last pick is
        // worked out by the model.
        QCOMPARE(m.warps[0].mid(1, 3), painted.mid(1, 3));
        m.setModel({QList<quint16>{0, quint16(1), quint16(1), quint16(1), quint16(S | 1)}});
        QVERIFY(m.warps[0][4] & S);
        // Here the last pick has slant 1 and the first slant 0, so the flag is set, whereas in the
        // band above the two agreed and it stayed clear.
        QVERIFY(m.warps[0][4] & R);
    }

    void setModelFitsWrongSizes()
    {
        ProjectParams p;
        makeProject(p, 2, 2, 1, 3);
        BandModel m(&p);
        // The project has 2 warps of 3 cells. The first list is one cell short and is padded with
        // an uncoloured pick, the second is cut from 5 cells to 3, and the third list is dropped.
        m.setModel({QList<quint16>{0, 1}, QList<quint16>{0, 1, 1, 1, 1}, QList<quint16>{0, 1, 1}});
        QCOMPARE(m.warps.size(), 2);
        QCOMPARE(m.warps[0].size(), 3);
        QCOMPARE(m.warps[1].size(), 3);
        QCOMPARE(m.nbColoredPicks, QList<quint16>({1, 2}));
        // An empty band still leaves 2 blank warps of the right length, so that other calls can
        // index them.
        m.setModel({});
        QCOMPARE(m.warps.size(), 2);
        QCOMPARE(m.warps[1], QList<quint16>(3, 0));
        // Handing the model its own lists back keeps them alive.
        (m.warps[0])[1] = 7;
        // The argument is the model's own member, so its contents must not be lost when the model
        // starts to replace them.
        m.setModel(m.warps);
        QCOMPARE(colorsOf(m, 0), QList<int>({7, 0}));
    }
};

// The guiless main runs without a GUI application, which is enough as nothing here paints. The moc
// file is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestBandModel)
#include "tst_bandmodel.moc"
