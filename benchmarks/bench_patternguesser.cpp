// Time of one guess of one warp, as the mediator asks for it after each completed warp
// (automatic guess) or as the "guess with idles" command does (forced guess).

#include "base/encodings.h"
#include "base/permutationtables.h"
#include "base/projectparams.h"
#include "guess/candidatesearch.h"
#include "guess/patternguesser.h"
#include "models/weavesimulator.h"

#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

constexpr int holes = 6;
constexpr int repeats = 3;
constexpr int forward = 0;
constexpr int backward = 1;
constexpr int idle = 3;

struct Band
{
    int length = 0;
    bool cyclic = true;
    int colors = 1;
    int keptColors = 1;
    std::vector<quint8> picks; // (slant << 6) | label, every pick of the band
};

// The band an S-mounted card weaves with these moves (repeated) and this threading of labels,
// woven by the program's own simulator: an idle pick keeps the slant of the card's last turn.
Band weave(const std::vector<int> &moves, const std::vector<int> &threading, int colors)
{
    Band band;
    band.length = int(moves.size());
    band.colors = band.keptColors = colors;
    QList<quint8> rotations;
    for (int move : moves)
        rotations.append(quint8(move << MoveCell::directionShift));
    const QList<quint8> labels(threading.begin(), threading.end());
    for (const WeaveSimulator::Pick &pick :
         WeaveSimulator(holes, Lettering::anticlockwise)
             .weave(WeaveSimulator::Mount::S, rotations, labels, repeats))
        band.picks.push_back(quint8((pick.slant ? 1 : 0) << 6 | pick.color));
    return band;
}

// Copies the first pattern of a band into its other repeats.
void repeatFirstPattern(Band &band)
{
    for (size_t p = size_t(band.length); p < band.picks.size(); ++p)
        band.picks[p] = band.picks[p % size_t(band.length)];
}

// Random forward/backward moves with the given idles, shifted until the card returns.
std::vector<int> cyclicMoves(QRandomGenerator &rng, int length, const std::vector<int> &idles)
{
    std::vector<int> moves(length);
    for (;;) {
        int shift = 0;
        for (int i = 0; i < length; ++i) {
            moves[i] = rng.bounded(2) ? forward : backward;
            shift += moves[i] == forward ? -1 : 1;
        }
        for (int i : idles) {
            shift -= moves[i] == forward ? -1 : 1;
            moves[i] = idle;
        }
        if (shift % holes == 0)
            return moves;
    }
}

// One colour in every hole, the slants of random turns that bring the card home.
Band oneColour()
{
    QRandomGenerator rng(1);
    return weave(cyclicMoves(rng, 20, {}), std::vector<int>(holes, 1), 1);
}

// Five colours woven with two idles; the sixth label is a colour the threading may keep.
Band fiveColoursKeptSixth()
{
    QRandomGenerator rng(2);
    Band band = weave(cyclicMoves(rng, 20, {6, 13}), {1, 2, 3, 4, 5, 3}, 5);
    band.keptColors = 6;
    return band;
}

// Four colours painted at random in the first pattern and repeated, so that the search runs
// (a band whose repeats differ is turned down before it): no row and no threading weave it.
Band noSolution(int length)
{
    QRandomGenerator rng(3);
    Band band;
    band.length = length;
    band.colors = band.keptColors = 4;
    for (int p = 0; p < band.length * repeats; ++p)
        band.picks.push_back(quint8((rng.bounded(2) << 6) | (1 + (p % 4 + rng.bounded(2)) % 4)));
    repeatFirstPattern(band);
    return band;
}

Band twoIdles(int length)
{
    QRandomGenerator rng(4);
    return weave(cyclicMoves(rng, length, {length / 3, 2 * length / 3}), {1, 2, 3, 1, 2, 4}, 4);
}

// A mix of bands a weaver may paint: woven by a random row with idles, the same with one pick
// of the pattern changed, or the pattern coloured at random; cyclic or not. Every repeat is
// painted the same, as a weaver paints a pattern.
Band randomBand(QRandomGenerator &rng)
{
    const int colors = 1 + int(rng.bounded(holes));
    std::vector<int> threading(holes);
    for (int &h : threading)
        h = 1 + int(rng.bounded(colors));
    std::vector<int> moves(20);
    const int idleChance = int(rng.bounded(4)); // in eighths
    for (int &m : moves)
        m = int(rng.bounded(8)) < idleChance ? idle : int(rng.bounded(2));
    Band band = weave(moves, threading, colors);
    band.cyclic = rng.bounded(2) == 0;
    const int kind = int(rng.bounded(3));
    for (quint8 &pick : band.picks) {
        if (kind == 2)
            pick = quint8((rng.bounded(2) << 6) | (1 + rng.bounded(colors)));
    }
    if (kind == 1)
        band.picks[rng.bounded(band.length)] ^= 0x40;
    repeatFirstPattern(band);
    // Number the colours actually shown 1..k, as the band model does.
    std::vector<int> shown;
    for (quint8 pick : band.picks)
        shown.push_back(pick & 0x3F);
    std::sort(shown.begin(), shown.end());
    shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
    for (quint8 &pick : band.picks) {
        const auto label = std::find(shown.begin(), shown.end(), pick & 0x3F) - shown.begin();
        pick = quint8((pick & 0x40) | (label + 1));
    }
    band.colors = int(shown.size());
    band.keptColors = band.colors + int(rng.bounded(holes - band.colors + 1));
    return band;
}

// One warp per band, as a project whose warps share the pattern length.
void prepare(ProjectParams &params, const std::vector<Band> &bands)
{
    params.setNbHoles(holes);
    params.setBandWidth(int(bands.size()));
    params.setNbPatterns(repeats);
    params.setPatternLength(bands[0].length);
    for (int w = 0; w < int(bands.size()); ++w) {
        const Band &band = bands[w];
        std::memcpy(params.editTranslatedWarp(w).data(), band.picks.data(), band.picks.size());
        params.setNbWarpColors(w, quint8(band.colors));
        params.setNbThreadingColors(w, quint8(band.keptColors));
        params.setCyclicPattern(w, band.cyclic ? 1 : 2);
    }
}

void prepare(ProjectParams &params, const Band &band)
{
    prepare(params, std::vector<Band>{band});
}

// Counts the warps a guesser published a solution for, from its signals, and keeps the rows
// and threading codes it published last for each mount.
struct SolvedCounter
{
    std::vector<bool> solved;
    std::vector<std::array<std::vector<quint8>, 2>> rows;
    std::vector<std::array<QList<quint16>, 2>> codes;
    SolvedCounter(PatternGuesser &guesser, int warps)
        : solved(size_t(warps), false), rows(size_t(warps)), codes(size_t(warps))
    {
        QObject::connect(&guesser, &PatternGuesser::movesChanged,
                         [this](int w, const std::vector<quint8> &s, const std::vector<quint8> &z) {
                             solved[size_t(w)] = !s.empty() || !z.empty();
                             rows[size_t(w)] = {s, z};
                         });
        QObject::connect(&guesser, &PatternGuesser::threadingChanged,
                         [this](int w, const QList<quint16> &s, const QList<quint16> &z) {
                             codes[size_t(w)] = {s, z};
                         });
    }
    int count() const { return int(std::count(solved.begin(), solved.end(), true)); }
    int mounts() const
    {
        int n = 0;
        for (const auto &pair : rows)
            n += int(!pair[0].empty()) + int(!pair[1].empty());
        return n;
    }
};

enum class Expect { Solution, NoSolution };

// Runs the guess once outside the timing to report whether the band has a solution; a band
// woven by real moves that finds none (or a band made to have none that finds one) fails
// the benchmark, which would otherwise time a search that is not the one named.
template <typename Guess>
void run(benchmark::State &state, const Band &band, bool guessIdles, Expect expect, Guess guess)
{
    ProjectParams params;
    prepare(params, band);
    if (params.guessIdles() != guessIdles)
        params.toggleGuessIdles();
    PatternGuesser guesser(&params);
    guesser.readDimensions();
    const SolvedCounter solved(guesser, 1);
    guess(guesser);
    state.counters["solved"] = solved.count();
    if ((solved.count() == 1) != (expect == Expect::Solution)) {
        state.SkipWithError(expect == Expect::Solution ? "a woven band found no solution"
                                                       : "a band without solution found one");
        return;
    }
    for (auto _ : state) {
        guess(guesser);
        benchmark::ClobberMemory();
    }
}

void autoGuess(benchmark::State &state, const Band &band, Expect expect = Expect::Solution)
{
    run(state, band, true, expect, [](PatternGuesser &g) { g.autoGuessForWarp(0); });
}

void BM_AutoGuessIdlesOneColour(benchmark::State &state)
{
    autoGuess(state, oneColour());
}

void BM_AutoGuessIdlesOneColourNotCyclic(benchmark::State &state)
{
    Band band = oneColour();
    band.cyclic = false;
    autoGuess(state, band);
}

void BM_AutoGuessIdlesFiveColoursKeptSixth(benchmark::State &state)
{
    autoGuess(state, fiveColoursKeptSixth());
}

void BM_AutoGuessIdlesNoSolution(benchmark::State &state)
{
    autoGuess(state, noSolution(20), Expect::NoSolution);
}

std::vector<Band> randomBands(int count)
{
    QRandomGenerator rng(5);
    std::vector<Band> bands;
    for (int i = 0; i < count; ++i)
        bands.push_back(randomBand(rng));
    return bands;
}

// Guesses every warp of a project once per iteration; `solved` counts the warps that got a
// row, `mounts` the rows published. Fails when the count is not the one expected, as the
// benchmark would time another search than the one named.
void guessEveryWarp(benchmark::State &state, const std::vector<Band> &bands, int expectedSolved)
{
    if (bands.empty()) {
        state.SkipWithError("no band of this kind");
        return;
    }
    ProjectParams params;
    prepare(params, bands);
    PatternGuesser guesser(&params);
    guesser.readDimensions();
    const SolvedCounter solved(guesser, int(bands.size()));
    for (auto _ : state) {
        for (int w = 0; w < int(bands.size()); ++w)
            guesser.autoGuessForWarp(w);
    }
    state.counters["warps"] = double(bands.size());
    state.counters["solved"] = solved.count();
    state.counters["mounts"] = solved.mounts();
    if (solved.count() != expectedSolved)
        state.SkipWithError("the guess did not solve the warps expected");
}

// 100 random bands, one warp each: each iteration guesses every warp.
void BM_AutoGuessIdlesRandomBands(benchmark::State &state)
{
    const std::vector<Band> bands = randomBands(100);
    guessEveryWarp(state, bands, 47);
}

// The random bands sorted by what the guess does with them. The candidate walk alone, run
// here as the guesser runs it, says which mounts it solves; the guess says which it solves
// in the end (the exact per-card search takes over where the walk finds nothing).
struct SortedBands
{
    std::vector<Band> walked;      // the walk solves every mount the guess solves, as it did
    std::vector<Band> unsolved;    // no mount weaves the band
    std::vector<Band> newlySolved; // the guess solves a mount the walk does not
    bool walkKept = true;          // the walked bands got the walk's own rows and codes
};

SortedBands sortBands(const std::vector<Band> &bands)
{
    SortedBands sorted;
    ProjectParams params;
    prepare(params, bands);
    PatternGuesser guesser(&params);
    guesser.readDimensions();
    const SolvedCounter solved(guesser, int(bands.size()));
    const PermutationTables &tables = PermutationTables::shared();
    for (int w = 0; w < int(bands.size()); ++w) {
        guesser.autoGuessForWarp(w);
        const Band &band = bands[size_t(w)];
        CandidateSearch::Warp warp;
        warp.holes = holes;
        warp.length = band.length;
        warp.cyclic = band.cyclic;
        warp.comparedPicks = int(band.picks.size());
        warp.translated = band.picks.data();
        warp.minColors = band.colors;
        warp.maxColors = std::min(band.keptColors, holes);
        CandidateSearch walk(warp);
        const bool idles = band.length <= PatternGuesser::maxWalkedIdleLength;
        bool newMount = false;
        for (int mount = 0; mount < 2; ++mount) {
            const bool walkSolves = walk.searchAuto(quint8(mount), idles);
            const bool guessSolves = !solved.rows[size_t(w)][mount].empty();
            newMount = newMount || (guessSolves && !walkSolves);
            if (walkSolves && guessSolves)
                sorted.walkKept = sorted.walkKept &&
                                  walk.bestRow() == solved.rows[size_t(w)][mount] &&
                                  walk.solutionCodes(tables) == solved.codes[size_t(w)][mount];
        }
        if (newMount)
            sorted.newlySolved.push_back(band);
        else if (solved.solved[size_t(w)])
            sorted.walked.push_back(band);
        else
            sorted.unsolved.push_back(band);
    }
    return sorted;
}

// The random bands the walk alone solves: the guess must find the walk's rows as fast as the
// walk alone does.
void BM_AutoGuessRandomBandsWalked(benchmark::State &state)
{
    const SortedBands sorted = sortBands(randomBands(100));
    if (!sorted.walkKept) {
        state.SkipWithError("the guess changed a row or a threading the walk finds");
        return;
    }
    guessEveryWarp(state, sorted.walked, int(sorted.walked.size()));
}

// The random bands that no card weaves: the walk fails on both mounts, then the threading
// filter turns the band down.
void BM_AutoGuessRandomBandsUnsolved(benchmark::State &state)
{
    guessEveryWarp(state, sortBands(randomBands(100)).unsolved, 0);
}

// Random bands for which the exact search finds a mount the walk has no row for, among the
// first 1,000 random bands: work the walk alone never did.
void BM_AutoGuessRandomBandsNewlySolved(benchmark::State &state)
{
    const std::vector<Band> bands = sortBands(randomBands(1000)).newlySolved;
    guessEveryWarp(state, bands, int(bands.size()));
}

// The slowest automatic guess found over 90,000 random warps of two colours on 6 holes, L = 20,
// not cyclic (the mix of randomBand(), timed by CPU time, each of the slowest timed again):
// a band of long runs of one slant, woven then one pick changed, every repeat compared.
Band slowestFound()
{
    Band band;
    band.length = 20;
    band.cyclic = false;
    band.colors = band.keptColors = 2;
    const quint8 pattern[] = {2,  2,  2,  2,  2,  66, 66, 66, 66, 66,
                              66, 66, 66, 66, 66, 66, 66, 66, 66, 65};
    for (int r = 0; r < repeats; ++r)
        band.picks.insert(band.picks.end(), std::begin(pattern), std::end(pattern));
    return band;
}

void BM_AutoGuessIdlesSlowestFound(benchmark::State &state)
{
    autoGuess(state, slowestFound(), Expect::NoSolution);
}

void BM_ForcedGuessTwoIdles(benchmark::State &state)
{
    run(state, twoIdles(100), false, Expect::Solution,
        [](PatternGuesser &g) { g.forcedGuessForWarp(0, 10); });
}

void BM_ForcedGuessNoSolution(benchmark::State &state)
{
    run(state, noSolution(100), false, Expect::NoSolution,
        [](PatternGuesser &g) { g.forcedGuessForWarp(0, 10); });
}

// A finished design the candidate walk never handled: 24 warps of 48 picks, each woven by a
// card with idles, found by the exact per-card search. Every warp must be guessed.
void BM_AutoGuessLongPatternsWithIdles(benchmark::State &state)
{
    QRandomGenerator rng(6);
    std::vector<Band> bands;
    for (int w = 0; w < 24; ++w) {
        const int a = 1 + int(rng.bounded(46));
        const int b = (a + 1 + int(rng.bounded(45))) % 48;
        bands.push_back(weave(cyclicMoves(rng, 48, {a, b}), {1, 2, 3, 1, 2, 4}, 4));
    }
    ProjectParams params;
    prepare(params, bands);
    PatternGuesser guesser(&params);
    guesser.readDimensions();
    int solved = 0;
    QObject::connect(&guesser, &PatternGuesser::movesChanged,
                     [&](int, const std::vector<quint8> &s, const std::vector<quint8> &z) {
                         solved += !s.empty() || !z.empty();
                     });
    for (int w = 0; w < int(bands.size()); ++w)
        guesser.autoGuessForWarp(w);
    if (solved != int(bands.size()))
        state.SkipWithError("a woven warp was not guessed");
    state.counters["solved"] = solved;
    for (auto _ : state) {
        for (int w = 0; w < int(bands.size()); ++w)
            guesser.autoGuessForWarp(w);
    }
    state.counters["warps"] = double(bands.size());
}

} // namespace

BENCHMARK(BM_AutoGuessIdlesOneColour)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AutoGuessIdlesOneColourNotCyclic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AutoGuessIdlesFiveColoursKeptSixth)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AutoGuessIdlesNoSolution)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AutoGuessIdlesRandomBands)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AutoGuessRandomBandsWalked)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AutoGuessRandomBandsUnsolved)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AutoGuessRandomBandsNewlySolved)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AutoGuessIdlesSlowestFound)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ForcedGuessTwoIdles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ForcedGuessNoSolution)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AutoGuessLongPatternsWithIdles)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
