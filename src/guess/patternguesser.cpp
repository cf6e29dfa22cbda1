#include "guess/patternguesser.h"

#include "base/encodings.h"
#include "base/permutationtables.h"
#include "base/projectparams.h"
#include "guess/candidatesearch.h"
#include "guess/cardsearch.h"
#include "guess/threadingfilter.h"

#include <algorithm>

namespace {
// Largest candidate set a forced guess may consider for one idle count, in bytes.
constexpr quint64 candidateMemoryCap = 52428799;
// Idle counts above this are never tried by the forced guess.
constexpr int maxForcedIdles = 19;
constexpr quint8 noMountChange = 2;
} // namespace

PatternGuesser::PatternGuesser(ProjectParams *params) : QObject(nullptr), params(params) {}

// Takes the document's sizes; every guess does so first, as the document may have changed
// size without telling us.
void PatternGuesser::readDimensions()
{
    patternLength = quint32(std::max(params->patternLength(), 0));
    nbPicks = quint32(std::max(params->totalPicks() - 1, 0));
    nbHoles = quint32(std::max(params->nbHoles(), 0));
}

bool PatternGuesser::warpIsGuessable(int warpId) const
{
    return warpId >= 0 && warpId < params->translatedWarps().size() &&
           warpId < params->nbWarpColors().size() && warpId < params->nbThreadingColors().size() &&
           warpId < params->cyclicPatterns().size() && warpId < params->warpMounts().size();
}

// The warp's translation, long enough for the first pattern and every compared pick even
// when the document holds fewer picks (missing picks read as unpainted).
std::vector<quint8> PatternGuesser::paddedTranslation(int warpId) const
{
    std::vector<quint8> padded(std::max(patternLength, nbPicks), 0);
    const std::vector<quint8> &stored = params->translatedWarps().at(warpId);
    const size_t picks = std::min(size_t(std::max(params->totalPicks(), 0)), stored.size());
    std::copy_n(stored.begin(), std::min(picks, padded.size()), padded.begin());
    return padded;
}

// Cards of 3 to 6 holes have threading tables; a warp without colours has nothing to weave.
bool PatternGuesser::hasTables(int colors) const
{
    return nbHoles >= 3 && nbHoles <= quint32(CandidateSearch::maxHoles) && colors >= 1 &&
           patternLength > 0;
}

CandidateSearch::Warp PatternGuesser::searchedWarp(int warpId,
                                                   const std::vector<quint8> &translated,
                                                   int minColors, int maxColors) const
{
    CandidateSearch::Warp warp;
    warp.holes = int(nbHoles);
    warp.length = int(patternLength);
    warp.cyclic = params->cyclicPatterns()[warpId] == CyclicMark::cyclic;
    // Every repeat is compared, cyclic or not: a cyclic card comes back to its start after
    // each pattern, but an idle first pick still shows what the previous repeat ended on.
    warp.comparedPicks = std::max(int(nbPicks), warp.length);
    warp.translated = translated.data();
    warp.minColors = minColors;
    // Threadings never hold more colours than the card has holes.
    warp.maxColors = std::min(maxColors, int(nbHoles));
    return warp;
}

void PatternGuesser::autoGuessForWarp(int warpId)
{
    if (!warpIsGuessable(warpId))
        return;
    readDimensions();
    const int colors = params->nbWarpColors()[warpId];
    std::vector<quint8> rows[2];
    QList<quint16> codes[2];
    if (hasTables(colors)) {
        const std::vector<quint8> translated = paddedTranslation(warpId);
        const CandidateSearch::Warp warp =
            searchedWarp(warpId, translated, colors, params->nbThreadingColors()[warpId]);
        CandidateSearch search(warp);
        const bool walkIdles =
            params->guessIdles() && patternLength <= quint32(maxWalkedIdleLength);
        // A band that no card weaves on one mount has no weaving on the other either: the
        // mirror of a card (the other mount, every turn the other way, the holes in reverse
        // order) weaves what the card weaves. Only a card that never turns has no mirror, so
        // a band of one colour and one slant is still tried on both mounts.
        bool noWeaving = false;
        for (int mount = 0; mount < 2 && !noWeaving; ++mount) {
            if (search.searchAuto(quint8(mount), walkIdles)) {
                rows[mount] = search.bestRow();
                codes[mount] = search.solutionCodes(PermutationTables::shared());
            } else if (exactSearch(warpId, translated, quint8(mount), params->guessIdles(),
                                   rows[mount], codes[mount]) == Exact::NoThreading) {
                noWeaving = !oneColourOneSlant(translated, warp.comparedPicks);
            }
        }
    }
    publish(warpId, rows, codes);
}

// Every pick the band compares shows one colour with one slant.
bool PatternGuesser::oneColourOneSlant(const std::vector<quint8> &translated, int picks)
{
    constexpr quint8 look = PickCell::colorMask | PickCell::slantMask;
    const auto end = translated.begin() + std::min(size_t(std::max(picks, 0)), translated.size());
    return std::all_of(translated.begin(), end,
                       [&](quint8 pick) { return (pick & look) == (translated.front() & look); });
}

// Every threading of the tables is tried with an exact per-card search; the one whose
// turns a weaver would choose wins (the first in table order among equals), and every
// threading those turns weave is listed, as the candidate walk lists them. The threadings
// the filter rules out would find nothing: a band no card weaves is turned down before any
// of them is searched.
PatternGuesser::Exact PatternGuesser::exactSearch(int warpId, const std::vector<quint8> &translated,
                                                  quint8 mount, bool idles,
                                                  std::vector<quint8> &row,
                                                  QList<quint16> &codes) const
{
    const CandidateSearch::Warp warp = searchedWarp(
        warpId, translated, params->nbWarpColors()[warpId], params->nbThreadingColors()[warpId]);
    CardSearch::Options options;
    options.patternLength = warp.length;
    options.bandPicks = warp.comparedPicks;
    options.cyclic = warp.cyclic;
    options.allowIdles = idles;
    options.costLimit = 0;
    const quint8 *band = translated.data();
    const CardSearch::PickCost cost = [band](int pick, quint8 label, bool slant) {
        const quint8 wanted = band[pick];
        return quint32((wanted & PickCell::colorMask) != label ||
                       bool(wanted & PickCell::slantMask) != slant);
    };
    const int n = int(nbHoles);
    const bool zMount = mount == WarpMount::Z;
    std::vector<ThreadingFilter::Pick> picks(size_t(warp.comparedPicks));
    for (size_t p = 0; p < picks.size(); ++p) {
        picks[p].colour = quint8(band[p] & PickCell::colorMask);
        picks[p].slant = band[p] & PickCell::slantMask;
    }
    const ThreadingFilter filter(n, zMount, options, picks);
    if (!filter.possible())
        return Exact::NoThreading;
    const PermutationTables &tables = PermutationTables::shared();
    auto threadingOf = [&tables, n](int colors, int r) {
        const quint8 *t = tables.tables[n - 3][colors - 1].data() + r * n;
        return std::vector<quint8>(t, t + n);
    };
    CardSearch::Result best;
    for (int c = warp.minColors; c <= warp.maxColors; ++c) {
        for (int r = 0; r < tables.counts[n - 3][c - 1]; ++r) {
            const std::vector<quint8> threading = threadingOf(c, r);
            if (!filter.allows(threading))
                continue;
            CardSearch::Result found = CardSearch(n, zMount, threading).search(options, cost);
            if (!found.found)
                continue;
            const auto key = [](const CardSearch::Result &x) {
                return std::make_pair(x.reversals + x.idles, int(x.turns.size()) - x.forwards);
            };
            if (!best.found || key(found) < key(best))
                best = std::move(found);
        }
    }
    if (!best.found)
        return Exact::NotFound;
    row.clear();
    for (CardSearch::Turn turn : best.turns)
        row.push_back(CardSearch::cellOfTurn(mount, turn));
    CandidateSearch::addSides(row, n);
    codes.clear();
    for (int c = warp.minColors; c <= warp.maxColors; ++c) {
        for (int r = 0; r < tables.counts[n - 3][c - 1]; ++r) {
            const std::vector<quint8> threading = threadingOf(c, r);
            if (filter.allows(threading) &&
                CardSearch(n, zMount, threading).costOf(options, best.turns, cost) == 0)
                codes.append(SolutionCode::make(c, r));
        }
    }
    return Exact::Found;
}

std::pair<int, int> PatternGuesser::planCost(const std::vector<quint8> &row)
{
    int changes = 0;
    int notForward = 0;
    CardSearch::Turn last = CardSearch::Turn::Idle;
    for (quint8 cell : row) {
        if (CardSearch::turnOfCell(cell) != CardSearch::Turn::Idle)
            last = CardSearch::turnOfCell(cell);
    }
    for (quint8 cell : row) {
        const CardSearch::Turn turn = CardSearch::turnOfCell(cell);
        if (turn != CardSearch::Turn::Forward)
            ++notForward;
        if (turn == CardSearch::Turn::Idle) {
            ++changes;
            continue;
        }
        if (turn != last)
            ++changes;
        last = turn;
    }
    return {changes, notForward};
}

quint8 PatternGuesser::preferredMount(const std::vector<quint8> &rowS,
                                      const std::vector<quint8> &rowZ)
{
    return planCost(rowZ) < planCost(rowS) ? WarpMount::Z : WarpMount::S;
}

// Number of ways to place the idles, or 0 when the forced guess must skip this idle count
// (too many idles, or a candidate set above the memory cap of one guess).
quint64 PatternGuesser::placementsWithinCap(quint32 length, int idles)
{
    if (idles < 1 || idles > maxForcedIdles || quint32(idles) > length)
        return 0;
    quint64 placements = 1;
    for (int i = 1; i <= idles; ++i) {
        placements = placements * (length - quint32(i) + 1) / quint64(i);
        // C(L, i) grows with i up to L / 2, the most idles ever tried: a partial count over
        // the cap means the full one is over it too.
        if (placements > candidateMemoryCap / (2 * quint64(length)))
            return 0;
    }
    return placements;
}

void PatternGuesser::forcedGuessForWarp(int warpId, int maxIdles)
{
    if (!warpIsGuessable(warpId))
        return;
    readDimensions();
    const int colors = params->nbWarpColors()[warpId];
    const int maxCount = std::min(maxIdles, int(patternLength / 2));
    bool found[2] = {false, false};
    std::vector<quint8> rows[2];
    QList<quint16> codes[2];
    if (hasTables(colors)) {
        const std::vector<quint8> translated = paddedTranslation(warpId);
        CandidateSearch search(searchedWarp(warpId, translated, colors, colors));
        for (int idles = 1; idles <= maxCount && !found[0] && !found[1]; ++idles) {
            if (placementsWithinCap(patternLength, idles) == 0)
                continue;
            for (int mount = 0; mount < 2; ++mount) {
                found[mount] = search.searchForced(quint8(mount), idles);
                if (!found[mount])
                    continue;
                rows[mount] = search.bestRow();
                codes[mount] = search.solutionCodes(PermutationTables::shared());
            }
        }
    }
    for (int mount = 0; mount < 2; ++mount) {
        if (!found[mount]) {
            rows[mount].clear();
            codes[mount].clear();
        }
    }
    publish(warpId, rows, codes);
}

// The mount follows the only mount that works, or the one a weaver would choose when both
// do; it is set before the receivers hear of it.
void PatternGuesser::publish(int warpId, const std::vector<quint8> (&rows)[2],
                             QList<quint16> (&codes)[2])
{
    const bool hasS = !rows[0].empty();
    const bool hasZ = !rows[1].empty();
    quint8 mount = noMountChange;
    if (hasS && !hasZ)
        mount = 0;
    else if (hasZ && !hasS)
        mount = 1;
    else if (hasS && hasZ)
        mount = preferredMount(rows[0], rows[1]);
    if (mount != noMountChange)
        params->setWarpMount(warpId, mount);
    if (!hasS)
        codes[0].clear();
    if (!hasZ)
        codes[1].clear();
    emit movesChanged(warpId, rows[0], rows[1]);
    emit threadingChanged(warpId, codes[0], codes[1]);
}
