#include "guess/patternguesser.h"

#include "document/projectparams.h"
#include "guess/candidatesearch.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr quint32 minimumBufferSize = 100;
// Largest candidate set a forced guess may consider for one idle count, in bytes.
constexpr quint64 candidateMemoryCap = 52428799;
// Idle counts above this are never tried by the forced guess.
constexpr int maxForcedIdles = 19;
constexpr quint8 noMountChange = 2;
} // namespace

PatternGuesser::PatternGuesser(ProjectParams *params) : QObject(nullptr), params(params)
{
    resizeBuffers(minimumBufferSize);
}

PatternGuesser::~PatternGuesser()
{
    freeCandidates();
    delete[] movesBufferS;
    delete[] movesBufferZ;
}

void PatternGuesser::freeCandidates()
{
    if (candidatesFreed)
        return;
    delete[] candidates;
    delete[] scores;
    delete[] solutions;
    candidates = nullptr;
    scores = nullptr;
    solutions = nullptr;
    nbCandidates = 0;
    candidatesFreed = true;
}

void PatternGuesser::resizeBuffers(quint32 size)
{
    size = std::max(size, minimumBufferSize);
    if (size <= movesBufferSize)
        return;
    delete[] movesBufferS;
    delete[] movesBufferZ;
    movesBufferS = new quint8[size]();
    movesBufferZ = new quint8[size]();
    movesBufferSize = size;
}

// Only the two published rows are kept, whatever the number of candidate rows searched.
void PatternGuesser::update()
{
    freeCandidates();
    patternLength = quint32(std::max(params->patternLength, 0));
    nbPicks = quint32(std::max(params->totalPicks - 1, 0));
    nbHoles = quint32(std::max(params->nbHoles, 0));
    nbCandidates = 2;
    candidates = new quint8[nbCandidates * std::max(patternLength, 1u)]();
    scores = new quint16[nbCandidates]();
    solutions = new QList<quint16>[nbCandidates];
    candidatesFreed = false;
    resizeBuffers(patternLength);
}

// The document may have changed size without telling us; never guess with stale sizes.
void PatternGuesser::refreshIfStale()
{
    if (candidatesFreed || patternLength != quint32(std::max(params->patternLength, 0)) ||
        nbPicks != quint32(std::max(params->totalPicks - 1, 0)) ||
        nbHoles != quint32(std::max(params->nbHoles, 0)))
        update();
}

bool PatternGuesser::warpIsGuessable(int warpId) const
{
    return warpId >= 0 && warpId < params->translatedWarps.size() &&
           warpId < params->nbWarpColors.size() && warpId < params->nbThreadingColors.size() &&
           warpId < params->cyclicPatterns.size() && warpId < params->warpMounts.size() &&
           params->translatedWarps[warpId] != nullptr;
}

// The warp's translation, long enough for the first pattern and every compared pick even
// when the document holds fewer picks (missing picks read as unpainted).
std::vector<quint8> PatternGuesser::paddedTranslation(int warpId) const
{
    std::vector<quint8> padded(std::max(patternLength, nbPicks), 0);
    const quint32 stored = quint32(std::max(params->totalPicks, 0));
    std::memcpy(padded.data(), params->translatedWarps[warpId],
                std::min<size_t>(stored, padded.size()));
    return padded;
}

void PatternGuesser::keepRow(int slot, const std::vector<quint8> &cells, quint64 score)
{
    std::copy(cells.begin(), cells.end(), candidates + slot * patternLength);
    scores[slot] = quint16(std::min<quint64>(score, 0xFFFF));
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
    warp.cyclic = params->cyclicPatterns[warpId] == CyclicMark::cyclic;
    // Every repeat is compared, cyclic or not: a cyclic card comes back to its start after
    // each pattern, but an idle first pick still shows what the previous repeat ended on.
    warp.comparedPicks = std::max(int(nbPicks), warp.length);
    warp.translated = translated.data();
    warp.minColors = minColors;
    // Threadings never hold more colours than the card has holes.
    warp.maxColors = std::min(maxColors, int(nbHoles));
    return warp;
}

int PatternGuesser::autoGuessForWarp(int warpId)
{
    if (!warpIsGuessable(warpId))
        return 0;
    refreshIfStale();
    solutions[0].clear();
    solutions[1].clear();
    const int colors = params->nbWarpColors[warpId];
    bool found[2] = {false, false};
    if (hasTables(colors)) {
        const std::vector<quint8> translated = paddedTranslation(warpId);
        CandidateSearch search(
            searchedWarp(warpId, translated, colors, params->nbThreadingColors[warpId]));
        for (int mount = 0; mount < 2; ++mount) {
            found[mount] = search.searchAuto(quint8(mount), params->guessIdles);
            if (found[mount]) {
                keepRow(mount, search.bestRow(), search.bestScore());
                solutions[mount] = search.solutionCodes(*params->permutations);
            }
        }
    }
    publish(warpId, found[0] ? candidates : nullptr,
            found[1] ? candidates + patternLength : nullptr);
    return 0;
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

int PatternGuesser::forcedGuessForWarp(int warpId, int maxIdles)
{
    if (!warpIsGuessable(warpId))
        return 0;
    refreshIfStale();
    const int colors = params->nbWarpColors[warpId];
    const int maxCount = std::min(maxIdles, int(patternLength / 2));
    bool found[2] = {false, false};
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
                quint8 *buffer = mount == 0 ? movesBufferS : movesBufferZ;
                std::copy(search.bestRow().begin(), search.bestRow().end(), buffer);
                codes[mount] = search.solutionCodes(*params->permutations);
            }
        }
    }
    solutions[0] = codes[0];
    solutions[1] = codes[1];
    publish(warpId, found[0] ? movesBufferS : nullptr, found[1] ? movesBufferZ : nullptr);
    update();
    return 0;
}

// The mount follows the only mount that works; it is set before the receivers hear of it.
void PatternGuesser::publish(int warpId, quint8 *movesForS, quint8 *movesForZ)
{
    quint8 mount = noMountChange;
    if (movesForS && !movesForZ)
        mount = 0;
    else if (movesForZ && !movesForS)
        mount = 1;
    if (mount != noMountChange)
        params->setWarpMount(warpId, mount);
    if (!movesForS)
        solutions[0].clear();
    if (!movesForZ)
        solutions[1].clear();
    emit movesChanged(warpId, movesForS, movesForZ);
    emit threadingChanged(warpId, solutions[0], solutions[1]);
}
