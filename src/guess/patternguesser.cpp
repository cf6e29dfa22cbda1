#include "guess/patternguesser.h"

#include "document/projectparams.h"
#include "guess/candidatesearch.h"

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
void PatternGuesser::update()
{
    patternLength = quint32(std::max(params->patternLength, 0));
    nbPicks = quint32(std::max(params->totalPicks - 1, 0));
    nbHoles = quint32(std::max(params->nbHoles, 0));
}

bool PatternGuesser::warpIsGuessable(int warpId) const
{
    return warpId >= 0 && warpId < params->translatedWarps.size() &&
           warpId < params->nbWarpColors.size() && warpId < params->nbThreadingColors.size() &&
           warpId < params->cyclicPatterns.size() && warpId < params->warpMounts.size();
}

// The warp's translation, long enough for the first pattern and every compared pick even
// when the document holds fewer picks (missing picks read as unpainted).
std::vector<quint8> PatternGuesser::paddedTranslation(int warpId) const
{
    std::vector<quint8> padded(std::max(patternLength, nbPicks), 0);
    const std::vector<quint8> &stored = params->translatedWarps.at(warpId);
    const size_t picks = std::min(size_t(std::max(params->totalPicks, 0)), stored.size());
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
    update();
    const int colors = params->nbWarpColors[warpId];
    std::vector<quint8> rows[2];
    QList<quint16> codes[2];
    if (hasTables(colors)) {
        const std::vector<quint8> translated = paddedTranslation(warpId);
        CandidateSearch search(
            searchedWarp(warpId, translated, colors, params->nbThreadingColors[warpId]));
        for (int mount = 0; mount < 2; ++mount) {
            if (search.searchAuto(quint8(mount), params->guessIdles)) {
                rows[mount] = search.bestRow();
                codes[mount] = search.solutionCodes(*params->permutations);
            }
        }
    }
    publish(warpId, rows, codes);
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
    update();
    const int colors = params->nbWarpColors[warpId];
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
                codes[mount] = search.solutionCodes(*params->permutations);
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
    return 0;
}

// The mount follows the only mount that works; it is set before the receivers hear of it.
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
    if (mount != noMountChange)
        params->setWarpMount(warpId, mount);
    if (!hasS)
        codes[0].clear();
    if (!hasZ)
        codes[1].clear();
    emit movesChanged(warpId, rows[0], rows[1]);
    emit threadingChanged(warpId, codes[0], codes[1]);
}
