// The threading filter against the per-card search it stands in front of: on seeded small
// cards, for every threading of the labels, the filter allows a threading exactly when the
// search finds a sequence that weaves the band with cost 0. Bands are woven by the weave
// simulator (an independent implementation of the card), woven then changed at one pick, or
// painted at random, so that both answers are common.
#include "guess/cardsearch.h"
#include "guess/threadingfilter.h"
#include "models/weavesimulator.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

namespace {

using Turn = CardSearch::Turn;

constexpr quint8 moveForward = 0x00;
constexpr quint8 moveBackward = 0x04;
constexpr quint8 moveIdle = 0x0C;
constexpr int lettering = 2;

struct Case
{
    int holes = 3;
    int labels = 1;
    bool zMount = false;
    CardSearch::Options options;
    std::vector<ThreadingFilter::Pick> band;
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

Case randomCase(QRandomGenerator &random, int holes)
{
    Case c;
    c.holes = holes;
    // Every threading is tried: at most 4^4 or 3^6 of them.
    c.labels = 1 + random.bounded(holes <= 4 ? 4 : 3);
    c.zMount = random.bounded(2);
    c.options.patternLength = 1 + random.bounded(8);
    const int length = c.options.patternLength;
    const int repeats = 1 + random.bounded(3);
    // A last repeat may be cut short.
    c.options.bandPicks = std::max(length, length * repeats - random.bounded(length));
    c.options.cyclic = random.bounded(2);
    c.options.allowIdles = random.bounded(4) != 0;
    c.options.costLimit = 0;

    QList<quint8> threading;
    for (int h = 0; h < holes; ++h)
        threading << quint8(1 + random.bounded(c.labels));
    std::vector<Turn> turns;
    // Idles often, so that idle first picks after a backward last turn come up.
    for (int i = 0; i < length; ++i)
        turns.push_back(Turn(random.bounded(3)));
    const auto woven = WeaveSimulator(holes, lettering)
                           .weave(c.zMount != (random.bounded(4) == 0) ? WeaveSimulator::Mount::Z
                                                                       : WeaveSimulator::Mount::S,
                                  rotationsOf(turns), threading, repeats);
    const int kind = random.bounded(4);
    for (int p = 0; p < c.options.bandPicks; ++p) {
        ThreadingFilter::Pick pick{quint8(woven[p].color), woven[p].slant};
        if (kind == 2)
            pick = {quint8(1 + random.bounded(c.labels)), random.bounded(2) != 0};
        c.band.push_back(pick);
    }
    if (kind == 1) {
        ThreadingFilter::Pick &changed = c.band[size_t(random.bounded(c.options.bandPicks))];
        if (random.bounded(2))
            changed.slant = !changed.slant;
        else
            changed.colour = quint8(random.bounded(c.labels + 1)); // 0: an unpainted pick
    }
    return c;
}

std::vector<quint8> threadingOf(int code, int holes, int labels)
{
    std::vector<quint8> threading;
    for (int h = 0; h < holes; ++h, code /= labels)
        threading.push_back(quint8(1 + code % labels));
    return threading;
}

} // namespace

class TestThreadingFilter : public QObject
{
    Q_OBJECT

  private slots:
    void allowsWhatTheSearchWeaves_data();
    void allowsWhatTheSearchWeaves();
    void givesUpByAllowingEverything();
    void bothMountsWeaveTheSameBands_data();
    void bothMountsWeaveTheSameBands();
};

void TestThreadingFilter::allowsWhatTheSearchWeaves_data()
{
    QTest::addColumn<int>("holes");
    for (int holes = CardSearch::minHoles; holes <= 6; ++holes)
        QTest::addRow("%d holes", holes) << holes;
}

void TestThreadingFilter::allowsWhatTheSearchWeaves()
{
    QFETCH(int, holes);
    QRandomGenerator random(9100 + holes);
    int woven = 0;
    int notWoven = 0;
    for (int round = 0; round < 150; ++round) {
        const Case c = randomCase(random, holes);
        const auto cost = [&c](int pick, quint8 colour, bool slant) {
            const ThreadingFilter::Pick &wished = c.band[size_t(pick)];
            return quint32(wished.colour != colour || wished.slant != slant);
        };
        const ThreadingFilter filter(holes, c.zMount, c.options, c.band);
        // A filter that gives up at once must still let every weaving threading through.
        const ThreadingFilter impatient(holes, c.zMount, c.options, c.band, 1);
        QVERIFY(!filter.gaveUpSearching());
        bool any = false;
        int threadings = 1;
        for (int h = 0; h < holes; ++h)
            threadings *= c.labels;
        for (int code = 0; code < threadings; ++code) {
            const std::vector<quint8> threading = threadingOf(code, holes, c.labels);
            const bool found = CardSearch(holes, c.zMount, threading).search(c.options, cost).found;
            any = any || found;
            const QString where =
                QString("round %1: mount %2, L %3, %4 picks, cyclic %5, idles %6, threading %7")
                    .arg(round)
                    .arg(c.zMount)
                    .arg(c.options.patternLength)
                    .arg(c.options.bandPicks)
                    .arg(c.options.cyclic)
                    .arg(c.options.allowIdles)
                    .arg(code);
            QVERIFY2(filter.allows(threading) == found, qPrintable(where));
            QVERIFY2(!found || impatient.allows(threading), qPrintable(where));
        }
        QCOMPARE(filter.possible(), any);
        (any ? woven : notWoven) += 1;
    }
    // Both answers were put to the test.
    QVERIFY(woven > 10);
    QVERIFY(notWoven > 10);
}

// Too many open paths: the filter stops and rules nothing out, rather than guessing.
void TestThreadingFilter::givesUpByAllowingEverything()
{
    CardSearch::Options options;
    options.patternLength = 6;
    options.bandPicks = 6;
    options.cyclic = false;
    // One colour and one slant: every pick may turn or idle, the card ending at any hole.
    const std::vector<ThreadingFilter::Pick> band(6, ThreadingFilter::Pick{1, false});
    const ThreadingFilter filter(4, false, options, band, 2);
    QVERIFY(filter.gaveUpSearching());
    QVERIFY(filter.possible());
    QVERIFY(filter.allows({2, 2, 2, 2}));
    const ThreadingFilter patient(4, false, options, band);
    QVERIFY(!patient.gaveUpSearching());
    QVERIFY(patient.allows({1, 1, 1, 1}));
    QVERIFY(!patient.allows({2, 2, 2, 2}));
}

void TestThreadingFilter::bothMountsWeaveTheSameBands_data()
{
    allowsWhatTheSearchWeaves_data();
}

// A card's mirror (the other mount, every turn the other way, the holes in reverse order)
// weaves what the card weaves, so a band some threading weaves on one mount is woven on the
// other: the guess relies on it to skip the second mount of a band no card weaves. Only a
// card that never turns has no mirror: it shows the slant of a forward turn on either mount,
// which matters only for a band of one colour and one slant.
void TestThreadingFilter::bothMountsWeaveTheSameBands()
{
    QFETCH(int, holes);
    QRandomGenerator random(9300 + holes);
    int woven = 0;
    int notWoven = 0;
    for (int round = 0; round < 400; ++round) {
        const Case c = randomCase(random, holes);
        const int picks = std::max(c.options.bandPicks, c.options.patternLength);
        const bool plain = std::all_of(c.band.begin(), c.band.begin() + picks, [&](const auto &p) {
            return p.colour == c.band[0].colour && p.slant == c.band[0].slant;
        });
        if (plain)
            continue;
        const bool onS = ThreadingFilter(holes, false, c.options, c.band).possible();
        const bool onZ = ThreadingFilter(holes, true, c.options, c.band).possible();
        QVERIFY2(onS == onZ, qPrintable(QString("round %1").arg(round)));
        (onS ? woven : notWoven) += 1;
    }
    QVERIFY(woven > 10);
    QVERIFY(notWoven > 10);
}

QTEST_GUILESS_MAIN(TestThreadingFilter)
#include "tst_threadingfilter.moc"
