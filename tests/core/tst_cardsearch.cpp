// The per-card search against a brute force: every forward, backward and idle sequence of
// short patterns woven by the weave simulator (an independent implementation of the same
// card), scored by the same rules. The search must find a sequence of the brute force's best
// score, and that sequence must weave with the cost it claims.
#include "guess/cardsearch.h"
#include "models/weavesimulator.h"

#include <QRandomGenerator>
#include <QTest>

#include <cstdlib>
#include <limits>
#include <optional>
#include <tuple>

namespace {

using Turn = CardSearch::Turn;

constexpr quint8 moveForward = 0x00;
constexpr quint8 moveBackward = 0x04;
constexpr quint8 moveIdle = 0x0C;

struct Case
{
    int holes = 4;
    bool zMount = false;
    std::vector<quint8> threading;
    CardSearch::Options options;
    // costs[p][colour][slant]: the pluggable cost, random weights or 0/1 mismatches.
    std::vector<std::array<std::array<quint32, 2>, 8>> costs;
};

QList<quint8> rotationsOf(const std::vector<Turn> &turns)
{
    QList<quint8> rotations;
    for (Turn turn : turns)
        rotations << (turn == Turn::Forward    ? moveForward
                      : turn == Turn::Backward ? moveBackward
                                               : moveIdle);
    return rotations;
}

QString text(const std::vector<Turn> &turns)
{
    QString s;
    for (Turn turn : turns)
        s += turn == Turn::Forward ? 'F' : turn == Turn::Backward ? 'B' : 'I';
    return s;
}

// What the simulator weaves over the compared picks, as (colour index, slant) per pick.
QList<WeaveSimulator::Pick> woven(const Case &c, const std::vector<Turn> &turns)
{
    QList<quint8> threading;
    for (int h = 0; h < c.holes; ++h)
        threading << quint8(h); // hole indices, so the cost table can be read per hole
    const int length = c.options.patternLength;
    const int repeats = (c.options.bandPicks + length - 1) / length;
    QList<WeaveSimulator::Pick> picks =
        WeaveSimulator(c.holes, 2)
            .weave(c.zMount ? WeaveSimulator::Mount::Z : WeaveSimulator::Mount::S,
                   rotationsOf(turns), threading, repeats);
    picks.resize(c.options.bandPicks);
    return picks;
}

// (cost, reversals + idles, turns not forward) of a sequence, or nothing when it is not
// allowed (idles forbidden, or a cyclic pattern that does not return).
std::optional<std::tuple<quint64, int, int>> score(const Case &c, const std::vector<Turn> &turns)
{
    int net = 0;
    int idles = 0;
    int forwards = 0;
    for (Turn turn : turns) {
        net += turn == Turn::Forward ? 1 : turn == Turn::Backward ? -1 : 0;
        idles += turn == Turn::Idle;
        forwards += turn == Turn::Forward;
    }
    if (!c.options.allowIdles && idles > 0)
        return std::nullopt;
    if (c.options.cyclic && net % c.holes != 0)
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
    quint64 cost = 0;
    const auto picks = woven(c, turns);
    for (int p = 0; p < picks.size(); ++p)
        cost += c.costs[p][picks[p].color][picks[p].slant ? 1 : 0];
    return std::make_tuple(cost, reversals + idles, int(turns.size()) - forwards);
}

int netTurns(const std::vector<Turn> &turns)
{
    int net = 0;
    for (Turn turn : turns)
        net += turn == Turn::Forward ? 1 : turn == Turn::Backward ? -1 : 0;
    return net;
}

Case randomCase(QRandomGenerator &random, bool weighted)
{
    Case c;
    c.holes = 3 + random.bounded(weighted ? 4 : 6);
    c.zMount = random.bounded(2);
    c.options.patternLength = 1 + random.bounded(6);
    const int repeats = 1 + random.bounded(3);
    c.options.bandPicks =
        std::max(c.options.patternLength,
                 c.options.patternLength * repeats - random.bounded(c.options.patternLength));
    c.options.cyclic = random.bounded(2);
    c.options.allowIdles = random.bounded(4) != 0;
    if (random.bounded(3) == 0)
        c.options.costLimit = random.bounded(3);
    const int colours = 1 + random.bounded(3);
    for (int h = 0; h < c.holes; ++h)
        c.threading.push_back(quint8(1 + random.bounded(colours)));
    c.costs.resize(size_t(c.options.bandPicks));
    // Half the bands are woven by some sequence, so that exact solutions are common.
    std::vector<Turn> source;
    for (int i = 0; i < c.options.patternLength; ++i)
        source.push_back(Turn(random.bounded(3)));
    const bool fromSource = random.bounded(2);
    const auto sourcePicks = woven(c, source);
    for (int p = 0; p < c.options.bandPicks; ++p) {
        const int wantedHole = fromSource ? sourcePicks[p].color : random.bounded(c.holes);
        const bool wantedSlant = fromSource ? sourcePicks[p].slant : random.bounded(2);
        for (int h = 0; h < c.holes; ++h) {
            for (int s = 0; s < 2; ++s) {
                if (weighted) {
                    c.costs[p][h][s] = random.bounded(5);
                } else {
                    const bool sameColour = c.threading[h] == c.threading[wantedHole];
                    c.costs[p][h][s] = (sameColour && bool(s) == wantedSlant) ? 0 : 1;
                }
            }
        }
    }
    return c;
}

} // namespace

class TestCardSearch : public QObject
{
    Q_OBJECT

  private slots:
    void matchesBruteForce_data();
    void matchesBruteForce();
    void prefersWhatAWeaverTurns_data();
    void prefersWhatAWeaverTurns();
    void longPatternsWithIdles();
};

void TestCardSearch::matchesBruteForce_data()
{
    QTest::addColumn<bool>("weighted");
    QTest::newRow("mismatch count") << false;
    QTest::newRow("weighted costs") << true;
}

void TestCardSearch::matchesBruteForce()
{
    QFETCH(bool, weighted);
    QRandomGenerator random(weighted ? 2711 : 1723);
    for (int round = 0; round < 1500; ++round) {
        const Case c = randomCase(random, weighted);
        // The search sees colours; the brute force reads the cost table per hole, which is
        // the same thing as long as the cost follows the hole's colour.
        const CardSearch::PickCost cost = [&c](int pick, quint8 colour, bool slant) {
            for (int h = 0; h < c.holes; ++h) {
                if (c.threading[h] == colour)
                    return c.costs[pick][h][slant ? 1 : 0];
            }
            return quint32(1000);
        };
        Case byHole = c;
        // Holes of one colour must cost the same for the two views to agree.
        for (auto &pick : byHole.costs) {
            for (int h = 0; h < c.holes; ++h) {
                for (int first = 0; first < h; ++first) {
                    if (c.threading[first] == c.threading[h]) {
                        pick[h] = pick[first];
                        break;
                    }
                }
            }
        }

        std::optional<std::tuple<quint64, int, int>> best;
        // Within a bound on the net turns, the least net twist comes after reversals and
        // idles: (cost, reversals + idles, net twist, turns not forward).
        std::optional<std::tuple<quint64, int, int, int>> bestBounded;
        const int length = c.options.patternLength;
        CardSearch::Options bounded = c.options;
        bounded.maxNetTurns = random.bounded(length + 1);
        int total = 1;
        for (int i = 0; i < length; ++i)
            total *= 3;
        for (int code = 0; code < total; ++code) {
            std::vector<Turn> turns;
            for (int i = 0, rest = code; i < length; ++i, rest /= 3)
                turns.push_back(Turn(rest % 3));
            const auto s = score(byHole, turns);
            if (!s || std::get<0>(*s) > c.options.costLimit)
                continue;
            if (!best || *s < *best)
                best = s;
            const int twist = std::abs(netTurns(turns));
            const auto key =
                std::make_tuple(std::get<0>(*s), std::get<1>(*s), twist, std::get<2>(*s));
            if (twist <= bounded.maxNetTurns && (!bestBounded || key < *bestBounded))
                bestBounded = key;
        }

        const CardSearch::Result result =
            CardSearch(c.holes, c.zMount, c.threading).search(c.options, cost);
        const QString where = QString("round %1: %2 holes, mount %3, L %4, %5 picks, cyclic %6, "
                                      "idles %7, found %8")
                                  .arg(round)
                                  .arg(c.holes)
                                  .arg(c.zMount)
                                  .arg(length)
                                  .arg(c.options.bandPicks)
                                  .arg(c.options.cyclic)
                                  .arg(c.options.allowIdles)
                                  .arg(text(result.turns));
        QVERIFY2(result.found == best.has_value(), qPrintable(where));
        // The cost alone, from costs given per hole, is the same search.
        std::vector<std::vector<quint32>> columns(size_t(c.holes));
        std::vector<const quint32 *> holeCosts;
        for (int h = 0; h < c.holes; ++h) {
            for (int p = 0; p < c.options.bandPicks; ++p) {
                for (bool slant : {false, true})
                    columns[size_t(h)].push_back(cost(p, c.threading[size_t(h)], slant));
            }
            holeCosts.push_back(columns[size_t(h)].data());
        }
        const quint64 least =
            CardSearch(c.holes, c.zMount, c.threading).leastCost(c.options, holeCosts);
        QCOMPARE(least, best ? std::get<0>(*best) : std::numeric_limits<quint64>::max());
        // And with a bound on the net turns, it is the full search's cost, and the full
        // search finds a sequence of the brute force's best within the bound.
        const CardSearch::Result twisted =
            CardSearch(c.holes, c.zMount, c.threading).search(bounded, cost);
        QCOMPARE(CardSearch(c.holes, c.zMount, c.threading).leastCost(bounded, holeCosts),
                 twisted.found ? twisted.cost : std::numeric_limits<quint64>::max());
        QVERIFY2(twisted.found == bestBounded.has_value(), qPrintable(where));
        if (twisted.found) {
            const auto own = score(byHole, twisted.turns);
            QVERIFY2(own.has_value(), qPrintable(where));
            QCOMPARE(twisted.netTurns, netTurns(twisted.turns));
            QVERIFY2(std::make_tuple(std::get<0>(*own), std::get<1>(*own),
                                     std::abs(twisted.netTurns), std::get<2>(*own)) == *bestBounded,
                     qPrintable(where));
        }
        if (!best)
            continue;
        const auto own = score(byHole, result.turns);
        QVERIFY2(own.has_value(), qPrintable(where));
        QVERIFY2(*own == *best, qPrintable(where));
        QCOMPARE(result.cost, std::get<0>(*best));
        QCOMPARE(CardSearch(c.holes, c.zMount, c.threading).costOf(c.options, result.turns, cost),
                 result.cost);
        QCOMPARE(result.reversals + result.idles, std::get<1>(*best));
        QCOMPARE(length - result.forwards, std::get<2>(*best));
    }
}

// Where several sequences weave the band, the search takes the one with the fewest reversals
// and idles, then the most forward turns.
void TestCardSearch::prefersWhatAWeaverTurns_data()
{
    QTest::addColumn<int>("holes");
    QTest::addColumn<bool>("zMount");
    QTest::addColumn<bool>("cyclic");
    QTest::addColumn<QString>("threading");
    QTest::addColumn<QString>("slants");
    QTest::addColumn<QString>("expected");

    // One colour, slants all forward for S: four forward turns, no reversal.
    QTest::newRow("plain forward") << 4 << false << true << "1111"
                                   << "0000"
                                   << "FFFF";
    // A Z card weaving the same slants turns backward all the way: the only way.
    QTest::newRow("Z weaves it backward") << 4 << true << true << "1111"
                                          << "0000"
                                          << "BBBB";
    // A one-colour band whose slant changes once: two runs, not idles.
    QTest::newRow("two runs") << 4 << false << true << "1111"
                              << "00001111"
                              << "FFFFBBBB";
    // An idle first pick after a backward last turn: the card shows its last hole with the
    // backward slant (IFB on 3 holes).
    QTest::newRow("idle first, backward last") << 3 << false << true << "123"
                                               << "101"
                                               << "IFB";
}

void TestCardSearch::prefersWhatAWeaverTurns()
{
    QFETCH(int, holes);
    QFETCH(bool, zMount);
    QFETCH(bool, cyclic);
    QFETCH(QString, threading);
    QFETCH(QString, slants);
    QFETCH(QString, expected);

    std::vector<quint8> colours;
    for (QChar ch : threading)
        colours.push_back(quint8(ch.digitValue()));
    // The band wanted is what the expected sequence weaves, three repeats.
    std::vector<Turn> turns;
    for (QChar ch : expected)
        turns.push_back(ch == 'F' ? Turn::Forward : ch == 'B' ? Turn::Backward : Turn::Idle);
    const int length = int(turns.size());
    const auto picks = WeaveSimulator(holes, 2).weave(
        zMount ? WeaveSimulator::Mount::Z : WeaveSimulator::Mount::S, rotationsOf(turns),
        QList<quint8>(colours.begin(), colours.end()), 3);
    for (int i = 0; i < length; ++i)
        QCOMPARE(picks[i].slant, slants[i] == '1');
    CardSearch::Options options;
    options.patternLength = length;
    options.bandPicks = 3 * length;
    options.cyclic = cyclic;
    const auto result =
        CardSearch(holes, zMount, colours)
            .search(options, [&picks](int pick, quint8 colour, bool slant) {
                return quint32(picks[pick].color != colour || picks[pick].slant != slant);
            });
    QVERIFY(result.found);
    QCOMPARE(result.cost, quint64(0));
    QCOMPARE(text(result.turns), expected);
}

// Long patterns are where listing sequences fails: a 60-pick pattern with idles is found
// exactly, and the sequence weaves the band.
void TestCardSearch::longPatternsWithIdles()
{
    QRandomGenerator random(4242);
    for (int round = 0; round < 20; ++round) {
        const int holes = 3 + random.bounded(4);
        const int length = 40 + random.bounded(40);
        std::vector<Turn> source;
        int net = 0;
        for (int i = 0; i < length; ++i) {
            source.push_back(Turn(random.bounded(3)));
            net += source.back() == Turn::Forward ? 1 : source.back() == Turn::Backward ? -1 : 0;
        }
        const bool cyclic = net % holes == 0;
        std::vector<quint8> colours;
        for (int h = 0; h < holes; ++h)
            colours.push_back(quint8(1 + random.bounded(holes)));
        const bool zMount = random.bounded(2);
        const auto picks = WeaveSimulator(holes, 2).weave(
            zMount ? WeaveSimulator::Mount::Z : WeaveSimulator::Mount::S, rotationsOf(source),
            QList<quint8>(colours.begin(), colours.end()), 2);
        CardSearch::Options options;
        options.patternLength = length;
        options.bandPicks = 2 * length;
        options.cyclic = cyclic;
        const auto result =
            CardSearch(holes, zMount, colours)
                .search(options, [&picks](int pick, quint8 colour, bool slant) {
                    return quint32(picks[pick].color != colour || picks[pick].slant != slant);
                });
        QVERIFY(result.found);
        QCOMPARE(result.cost, quint64(0));
        const auto again = WeaveSimulator(holes, 2).weave(
            zMount ? WeaveSimulator::Mount::Z : WeaveSimulator::Mount::S, rotationsOf(result.turns),
            QList<quint8>(colours.begin(), colours.end()), 2);
        for (int p = 0; p < again.size(); ++p) {
            QCOMPARE(again[p].color, picks[p].color);
            QCOMPARE(again[p].slant, picks[p].slant);
        }
    }
}

QTEST_GUILESS_MAIN(TestCardSearch)
#include "tst_cardsearch.moc"
