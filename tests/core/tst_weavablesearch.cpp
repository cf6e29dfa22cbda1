// The nearest weavable card against a brute force over every mount, every threading drawn
// from the column's colours and every forward, backward and idle sequence, woven by the weave
// simulator (an independent card). The search must reach the brute force's best cost, with
// as few reversals and idles and as little net twist, and weave what it claims.
#include "base/encodings.h"
#include "guess/colourdistance.h"
#include "guess/weavablesearch.h"
#include "models/weavesimulator.h"

#include <QRandomGenerator>
#include <QTest>

#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace {

using Turn = CardSearch::Turn;
using Key = std::tuple<quint64, int, int>; // cost, reversals and idles, |net turns|

constexpr quint8 moveForward = 0x00;
constexpr quint8 moveBackward = 0x04;
constexpr quint8 moveIdle = 0x0C;

QList<quint8> rotationsOf(const std::vector<Turn> &turns)
{
    QList<quint8> rotations;
    for (Turn turn : turns)
        rotations << (turn == Turn::Forward    ? moveForward
                      : turn == Turn::Backward ? moveBackward
                                               : moveIdle);
    return rotations;
}

struct Case
{
    WeavableSearch::Options options;
    std::vector<quint16> target;
    QList<QColor> palette;
};

// The key of a card weaving `turns`, or nothing when the options forbid the sequence.
std::optional<Key> keyOf(const WeavableSearch &search, const Case &c, bool zMount,
                         const QList<quint8> &threading, const std::vector<Turn> &turns)
{
    int net = 0;
    int idles = 0;
    for (Turn turn : turns) {
        net += turn == Turn::Forward ? 1 : turn == Turn::Backward ? -1 : 0;
        idles += turn == Turn::Idle;
    }
    const int holes = c.options.holes;
    if (!c.options.allowIdles && idles > 0)
        return std::nullopt;
    if (c.options.cyclic && net % holes != 0)
        return std::nullopt;
    if (c.options.maxNetTurns >= 0 && std::abs(net) > c.options.maxNetTurns)
        return std::nullopt;
    int reversals = 0;
    Turn last = Turn::Idle;
    for (Turn turn : turns) {
        if (turn != Turn::Idle)
            last = turn;
    }
    for (Turn turn : turns) {
        if (turn == Turn::Idle)
            continue;
        reversals += turn != last;
        last = turn;
    }
    const int length = int(turns.size());
    const int repeats = (int(c.target.size()) + length - 1) / length;
    const QList<WeaveSimulator::Pick> picks =
        WeaveSimulator(holes, 2).weave(zMount ? WeaveSimulator::Mount::Z : WeaveSimulator::Mount::S,
                                       rotationsOf(turns), threading, repeats);
    quint64 cost = 0;
    for (size_t p = 0; p < c.target.size(); ++p)
        cost += search.pickCost(c.target[p], picks.at(int(p)).color, picks.at(int(p)).slant,
                                c.options.coloursOnly);
    return Key{cost, reversals + idles, std::abs(net)};
}

std::optional<Key> bruteForce(const WeavableSearch &search, const Case &c)
{
    std::set<quint8> present;
    for (quint16 cell : c.target) {
        if (cell & PickCell::colorMask)
            present.insert(quint8(cell & PickCell::colorMask));
    }
    const std::vector<quint8> colours(present.begin(), present.end());
    const int holes = c.options.holes;
    const int length = c.options.patternLength;
    int threadings = 1;
    for (int h = 0; h < holes; ++h)
        threadings *= int(colours.size());
    int sequences = 1;
    for (int i = 0; i < length; ++i)
        sequences *= 3;
    std::optional<Key> best;
    for (bool zMount : {false, true}) {
        for (int t = 0; t < threadings; ++t) {
            QList<quint8> threading;
            for (int h = 0, rest = t; h < holes; ++h, rest /= int(colours.size()))
                threading << colours[size_t(rest) % colours.size()];
            for (int code = 0; code < sequences; ++code) {
                std::vector<Turn> turns;
                for (int i = 0, rest = code; i < length; ++i, rest /= 3)
                    turns.push_back(Turn(rest % 3));
                const auto key = keyOf(search, c, zMount, threading, turns);
                if (key && (!best || *key < *best))
                    best = key;
            }
        }
    }
    return best;
}

// The card the search is documented to return, found without any bound: every threading
// drawn from the column's colours (most wished first, hole A first), each searched in full,
// the first of least key kept. Where only colours count, a threading greater than its mirror
// image is left out, and each one kept is followed by its mirror image.
WeavableSearch::Result plainWalk(const WeavableSearch &search, const Case &c)
{
    std::map<quint8, int> counts;
    for (quint16 cell : c.target) {
        if (cell & PickCell::colorMask)
            ++counts[quint8(cell & PickCell::colorMask)];
    }
    std::vector<quint8> colours;
    for (const auto &[colour, count] : counts)
        colours.push_back(colour);
    std::stable_sort(colours.begin(), colours.end(),
                     [&counts](quint8 a, quint8 b) { return counts[a] > counts[b]; });
    const int holes = c.options.holes;
    CardSearch::Options options;
    options.patternLength = c.options.patternLength;
    options.bandPicks = int(c.target.size());
    options.cyclic = c.options.cyclic;
    options.allowIdles = c.options.allowIdles;
    options.maxNetTurns =
        c.options.maxNetTurns >= 0 ? c.options.maxNetTurns : c.options.patternLength;
    const auto cost = [&](int pick, quint8 colour, bool slant) {
        return search.pickCost(c.target[size_t(pick)], colour, slant, c.options.coloursOnly);
    };
    WeavableSearch::Result best;
    auto consider = [&](bool zMount, const std::vector<quint8> &threading) {
        const CardSearch::Result found = CardSearch(holes, zMount, threading).search(options, cost);
        if (!found.found)
            return;
        const auto key =
            std::make_tuple(found.cost, found.reversals + found.idles, std::abs(found.netTurns),
                            int(found.turns.size()) - found.forwards);
        if (best.found && key >= std::make_tuple(best.cost, best.changes, std::abs(best.netTurns),
                                                 best.notForward))
            return;
        best.found = true;
        best.zMount = zMount;
        best.threading = threading;
        best.turns = found.turns;
        best.cost = found.cost;
        best.changes = found.reversals + found.idles;
        best.netTurns = found.netTurns;
        best.notForward = int(found.turns.size()) - found.forwards;
    };
    int threadings = 1;
    for (int h = 0; h < holes; ++h)
        threadings *= int(colours.size());
    const std::vector<bool> mounts =
        c.options.coloursOnly ? std::vector<bool>{false} : std::vector<bool>{false, true};
    for (bool zMount : mounts) {
        for (int t = 0; t < threadings; ++t) {
            std::vector<quint8> threading(static_cast<size_t>(holes));
            for (int h = holes - 1, rest = t; h >= 0; --h, rest /= int(colours.size()))
                threading[size_t(h)] = colours[size_t(rest) % colours.size()];
            const std::vector<quint8> mirror(threading.rbegin(), threading.rend());
            if (c.options.coloursOnly && mirror < threading)
                continue;
            consider(zMount, threading);
            if (c.options.coloursOnly)
                consider(zMount, mirror);
        }
    }
    return best;
}

Case randomCase(QRandomGenerator &random, int holes, int length, int colours, int repeats)
{
    Case c;
    c.options.holes = holes;
    c.options.patternLength = length;
    c.options.cyclic = random.bounded(2);
    c.options.allowIdles = random.bounded(3) != 0;
    c.options.coloursOnly = random.bounded(4) == 0;
    c.options.maxNetTurns = random.bounded(2) ? CardSearch::unboundedTwist : random.bounded(length);
    for (int i = 0; i < colours; ++i)
        c.palette << QColor::fromRgb(random.bounded(256), random.bounded(256), random.bounded(256));
    // Half the columns are woven by some card and then a few picks repainted, the others
    // are noise; a few picks are left unpainted.
    const bool woven = random.bounded(2);
    QList<quint8> threading;
    std::vector<Turn> turns;
    for (int h = 0; h < holes; ++h)
        threading << quint8(1 + random.bounded(colours));
    for (int i = 0; i < length; ++i)
        turns.push_back(Turn(random.bounded(3)));
    const QList<WeaveSimulator::Pick> picks = WeaveSimulator(holes, 2).weave(
        random.bounded(2) ? WeaveSimulator::Mount::Z : WeaveSimulator::Mount::S, rotationsOf(turns),
        threading, repeats);
    for (int p = 0; p < length * repeats; ++p) {
        quint16 colour = woven ? picks.at(p).color : quint16(1 + random.bounded(colours));
        bool slant = woven ? picks.at(p).slant : random.bounded(2);
        if (woven && random.bounded(6) == 0) {
            colour = quint16(1 + random.bounded(colours));
            slant = random.bounded(2);
        }
        if (random.bounded(10) == 0)
            colour = 0;
        c.target.push_back(quint16(colour | (slant ? PickCell::slantMask : 0)));
    }
    return c;
}

} // namespace

class TestWeavableSearch : public QObject
{
    Q_OBJECT

  private slots:
    void matchesBruteForce_data();
    void matchesBruteForce();
    void keptThreadingOnlyTurns();
    void weighsColoursByHowTheyLook();
    void sameCardAsThePlainWalk();
};

void TestWeavableSearch::matchesBruteForce_data()
{
    QTest::addColumn<int>("holes");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("colours");
    QTest::addColumn<int>("repeats");
    QTest::addColumn<quint32>("seed");
    QTest::newRow("3 holes, 8 picks, 2 colours") << 3 << 8 << 2 << 1 << 11u;
    QTest::newRow("3 holes, 6 picks, 3 colours, 2 repeats") << 3 << 6 << 3 << 2 << 12u;
    QTest::newRow("4 holes, 7 picks, 2 colours, 2 repeats") << 4 << 7 << 2 << 2 << 13u;
    QTest::newRow("4 holes, 5 picks, 3 colours, 3 repeats") << 4 << 5 << 3 << 3 << 14u;
    QTest::newRow("5 holes, 5 picks, 2 colours, 2 repeats") << 5 << 5 << 2 << 2 << 15u;
    QTest::newRow("5 holes, 4 picks, 3 colours") << 5 << 4 << 3 << 1 << 16u;
    QTest::newRow("6 holes, 4 picks, 3 colours, 2 repeats") << 6 << 4 << 3 << 2 << 17u;
    QTest::newRow("6 holes, 6 picks, 2 colours") << 6 << 6 << 2 << 1 << 18u;
}

void TestWeavableSearch::matchesBruteForce()
{
    QFETCH(int, holes);
    QFETCH(int, length);
    QFETCH(int, colours);
    QFETCH(int, repeats);
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    for (int round = 0; round < 6; ++round) {
        const Case c = randomCase(random, holes, length, colours, repeats);
        const WeavableSearch search(c.palette);
        const WeavableSearch::Result found = search.solve(c.target, c.options);
        const std::optional<Key> expected = bruteForce(search, c);
        QCOMPARE(found.found, expected.has_value());
        if (!expected)
            continue;
        const Key claimed{found.cost, found.changes, std::abs(found.netTurns)};
        QCOMPARE(claimed, *expected);
        // What the card weaves is what the search claims.
        QList<quint8> threading(found.threading.begin(), found.threading.end());
        QCOMPARE(keyOf(search, c, found.zMount, threading, found.turns), std::optional(claimed));
    }
}

// The bounds drop threadings and change the order they are searched in, never the card
// found: the one the plain walk finds, threading, mount and turns.
void TestWeavableSearch::sameCardAsThePlainWalk()
{
    QRandomGenerator random(3030);
    for (int round = 0; round < 300; ++round) {
        const int holes = 3 + random.bounded(3);
        const int length = 1 + random.bounded(12);
        Case c = randomCase(random, holes, length, 1 + random.bounded(4), 1 + random.bounded(3));
        // Colours only is where the walk leaves threadings out: half the cases.
        c.options.coloursOnly = random.bounded(2);
        const WeavableSearch search(c.palette);
        const WeavableSearch::Result found = search.solve(c.target, c.options);
        const WeavableSearch::Result expected = plainWalk(search, c);
        const QString where = QString("round %1: %2 holes, L %3, %4 picks, colours only %5")
                                  .arg(round)
                                  .arg(holes)
                                  .arg(length)
                                  .arg(c.target.size())
                                  .arg(c.options.coloursOnly);
        QVERIFY2(found.found == expected.found, qPrintable(where));
        QVERIFY2(found.threading == expected.threading, qPrintable(where));
        QVERIFY2(found.zMount == expected.zMount, qPrintable(where));
        QVERIFY2(found.turns == expected.turns, qPrintable(where));
        QCOMPARE(found.cost, expected.cost);
    }
}

// Keeping the threading searches turns only: the card keeps its mount and holes, and its
// turns are the best for them even where another threading would do better.
void TestWeavableSearch::keptThreadingOnlyTurns()
{
    const QList<QColor> palette{Qt::white, Qt::black};
    const WeavableSearch search(palette);
    WeavableSearch::Options options;
    options.holes = 4;
    options.patternLength = 4;
    options.allowIdles = false;
    // Black all along, with one slant: an all-black card weaves it exactly, a half-white
    // one cannot without a turn back, which changes the slant.
    const std::vector<quint16> target(4, 2);
    WeavableSearch::Threading kept{false, {1, 1, 2, 2}};
    const WeavableSearch::Result turnsOnly = search.solve(target, options, &kept);
    QVERIFY(turnsOnly.found);
    QVERIFY(!turnsOnly.zMount);
    QCOMPARE(turnsOnly.threading, kept.holes);
    QVERIFY(turnsOnly.cost > 0);
    const WeavableSearch::Result chosen = search.solve(target, options);
    QCOMPARE(chosen.cost, quint64(0));
    QCOMPARE(chosen.threading, std::vector<quint8>(4, 2));
}

// A wished colour no card can show is replaced by the nearest-looking one: dark grey
// becomes black rather than white.
void TestWeavableSearch::weighsColoursByHowTheyLook()
{
    QVERIFY(ColourDistance::deltaE(Qt::black, Qt::white) > 99.0);
    QVERIFY(ColourDistance::deltaE(Qt::black, Qt::white) < 101.0);
    QCOMPARE(ColourDistance::deltaE(Qt::red, Qt::red), 0.0);
    const QList<QColor> palette{Qt::white, Qt::black, QColor(40, 40, 40), Qt::red};
    const WeavableSearch search(palette);
    WeavableSearch::Options options;
    options.holes = 3;
    options.patternLength = 6;
    // Three holes, four colours wished: one colour must go, and losing the dark grey to the
    // black costs least.
    std::vector<quint16> target;
    for (quint16 colour : {1, 2, 3, 4, 1, 2})
        target.push_back(colour);
    options.coloursOnly = true;
    options.cyclic = false;
    const WeavableSearch::Result found = search.solve(target, options);
    QVERIFY(found.found);
    std::vector<quint8> holes = found.threading;
    std::sort(holes.begin(), holes.end());
    QCOMPARE(holes, (std::vector<quint8>{1, 2, 4}));
    QCOMPARE(found.cost, quint64(search.pickCost(3, 2, false, true)));
    QVERIFY(search.pickCost(3, 2, false, true) < search.pickCost(3, 1, false, true));
    QVERIFY(search.pickCost(quint16(1 | PickCell::slantMask), 1, false, false) <
            WeavableSearch::differingColour);
}

QTEST_GUILESS_MAIN(TestWeavableSearch)
#include "tst_weavablesearch.moc"
