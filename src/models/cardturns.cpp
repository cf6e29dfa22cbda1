/*
 * Counts how far the cards have turned from their start and finds the band picks after which they
 * are all back home. update compares the woven rotations with the ones it counted last and, for a
 * card that differs, takes its old positions out of the shared awayCards tally and adds the new
 * ones. findHomePicks then reads the picks whose tally is zero. The remaining queries answer from
 * these stored results, so they are as old as the last update.
 */
#include "models/cardturns.h"

#include "base/celllists.h"
#include "base/projectparams.h"
#include "models/movesmodel.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool isMultipleOf(int turns, int holes)
{
    return holes > 0 && turns % holes == 0;
}
} // namespace

CardTurns::CardTurns(const ProjectParams *params, const MovesModel *moves)
{
    update(params, moves);
}

void CardTurns::update(const ProjectParams *params, const MovesModel *moves)
{
    const int length = std::max(params->patternLength(), 0);
    const int warps = warpsOf(params);
    if (!countedWith(params)) {
        nbPatterns = params->nbPatterns();
        nbHoles = params->nbHoles();
        patternLength = length;
        // A card back where it started after nbHoles repeats turns the same from then on.
        cycleRepeats = std::clamp(nbPatterns, 1, std::max(nbHoles, 1));
        patternTurns = QList<int>(warps, 0);
        buildUps = QList<int>(warps, 0);
        woven = QList<bool>(warps, false);
        countedMoves = QList<std::vector<quint8>>(warps);
        awayCards.assign(size_t(cycleRepeats) * size_t(length), 0);
    }
    for (int w = 0; w < warps; ++w) {
        const std::vector<quint8> &list = wovenMoves(params, moves, w);
        const auto usedEnd = list.begin() + std::min(list.size(), size_t(length));
        const std::vector<quint8> &counted = countedMoves.at(w);
        // This form of std::equal compares lengths too, so a list that merely became longer or
        // shorter is counted again.
        if (woven.at(w) == !list.empty() &&
            std::equal(counted.begin(), counted.end(), list.begin(), usedEnd))
            continue;
        // The old turns must be subtracted while they are still stored; once the row is
        // overwritten, their share could no longer be taken out of the tally.
        countAway(counted, -1);
        countedMoves[w].assign(list.begin(), usedEnd);
        countAway(countedMoves.at(w), +1);
        woven[w] = !list.empty();
        patternTurns[w] = netTurns(countedMoves.at(w), int(countedMoves.at(w).size()));
        buildUps[w] =
            countedMoves.at(w).empty()
                ? 0
                : largestBuildUp(countedMoves.at(w), int(countedMoves.at(w).size()), nbPatterns);
    }
    findHomePicks();
}

int CardTurns::warpsOf(const ProjectParams *params)
{
    return int(qMin(qsizetype(params->bandWidth()), params->warpMounts().size()));
}

bool CardTurns::countedWith(const ProjectParams *params) const
{
    return params->nbPatterns() == nbPatterns && params->nbHoles() == nbHoles &&
           std::max(params->patternLength(), 0) == patternLength && warpsOf(params) == warpCount();
}

void CardTurns::countAway(const std::vector<quint8> &moves, int sign)
{
    if (moves.empty() || nbHoles <= 0 || int(moves.size()) < patternLength)
        return;
    int position = 0;
    for (size_t pick = 0; pick < awayCards.size(); ++pick) {
        // Adding nbHoles keeps the remainder from going negative: with 4 holes, a backward turn
        // from 0 gives (0 - 1 + 4) % 4 = 3. Position 0 is home.
        position = (position + turnOf(moves[pick % size_t(patternLength)]) + nbHoles) % nbHoles;
        if (position != 0)
            awayCards[pick] += sign;
    }
}

const std::vector<quint8> &CardTurns::wovenMoves(const ProjectParams *params,
                                                 const MovesModel *moves, int warpId)
{
    const QList<CellRow> *lists = &moves->movesForS;
    // In rotations click mode the edited list counts whatever the mount is.
    if (params->creationMode() == CreationMode::RotationsClick)
        lists = &moves->moves;
    else if (params->warpMounts().value(warpId) == WarpMount::Z)
        lists = &moves->movesForZ;
    const std::vector<quint8> &list = CellLists::at(*lists, warpId);
    if (list.empty() || params->patternLength() <= 0 || list[0] == MoveCell::voidMove)
        return CellLists::none();
    return list;
}

int CardTurns::netTurns(const std::vector<quint8> &moves, int length)
{
    int turns = 0;
    for (int i = 0; i < length; ++i)
        turns += turnOf(moves[i]);
    return turns;
}

int CardTurns::largestBuildUp(const std::vector<quint8> &moves, int length, int nbRepeats)
{
    if (length <= 0 || nbRepeats <= 0 || int(moves.size()) < length)
        return 0;
    // Within one pattern the twist wanders between lowest and highest; each repeat shifts
    // that range by the pattern's net turns, so the extremes lie in the first or last repeat.
    int turns = 0;
    int lowest = 0;
    int highest = 0;
    for (int i = 0; i < length; ++i) {
        turns += turnOf(moves[size_t(i)]);
        lowest = std::min(lowest, turns);
        highest = std::max(highest, turns);
    }
    // Four turns forward, forward, forward, backward range from 0 to 3 and end at 2. Over 3
    // repeats the shift is 2 * 2 = 4, so the highest twist is 3 + 4 = 7. A negative shift lowers
    // the other end instead.
    const int shift = turns * (nbRepeats - 1);
    return std::max(std::abs(lowest + std::min(shift, 0)), std::abs(highest + std::max(shift, 0)));
}

int CardTurns::largestBuildUp(int warpId) const
{
    return hasMoves(warpId) ? buildUps.at(warpId) : 0;
}

int CardTurns::netTurnsPattern(int warpId) const
{
    return hasMoves(warpId) ? patternTurns.at(warpId) : 0;
}

int CardTurns::netTurnsBand(int warpId) const
{
    return netTurnsPattern(warpId) * nbPatterns;
}

bool CardTurns::beyondThreshold(int warpId, int thresholdTurns) const
{
    // This looks at the net twist at the end of the band, not at the largest build-up on the way.
    // A twist equal to the threshold is not beyond it.
    return std::abs(netTurnsBand(warpId)) > thresholdTurns;
}

bool CardTurns::isHomePick(int pick) const
{
    // The binary search relies on findHomePicks appending the picks in increasing order.
    return std::binary_search(home.cbegin(), home.cend(), pick);
}

bool CardTurns::anyMoves() const
{
    return woven.contains(true);
}

bool CardTurns::repeatsCleanly() const
{
    if (!anyMoves())
        return false;
    for (int w = 0; w < warpCount(); ++w) {
        // Zero net turns pass this test as well. Without holes no card passes it.
        if (woven.at(w) && !isMultipleOf(patternTurns.at(w), nbHoles))
            return false;
    }
    return true;
}

bool CardTurns::twistNeutral() const
{
    if (!anyMoves())
        return false;
    for (int w = 0; w < warpCount(); ++w) {
        // This is stricter than repeatsCleanly: on a card with 4 holes, 4 net forward turns bring
        // it home but leave the warp twisted.
        if (woven.at(w) && patternTurns.at(w) != 0)
            return false;
    }
    return true;
}

void CardTurns::findHomePicks()
{
    home.clear();
    if (!anyMoves() || patternLength <= 0 || nbHoles <= 0)
        return;
    const qsizetype picks = qsizetype(patternLength) * nbPatterns;
    const qsizetype cycle = qsizetype(awayCards.size());
    for (qsizetype pick = 1; pick <= picks; ++pick) {
        // The tally covers only the first repeats, so later picks wrap round. With 8 picks and a
        // cycle of 4 repeats it has 32 entries, and pick 33 reads the first one again.
        if (awayCards[size_t((pick - 1) % cycle)] == 0)
            home.append(int(pick));
    }
}

int CardTurns::turnOf(quint8 move)
{
    switch (MoveCell::directionOf(move)) {
    case MoveCell::forward:
        return 1;
    case MoveCell::backward:
        return -1;
    default:
        return 0;
    }
}
