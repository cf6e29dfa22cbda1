#include "models/cardturns.h"

#include "document/celllists.h"
#include "document/projectparams.h"
#include "models/movesmodel.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The signed turn of one move: +1 forward, -1 backward, 0 idle (or undefined).
int turnOf(quint8 move)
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

bool isMultipleOf(int turns, int holes)
{
    return holes > 0 && turns % holes == 0;
}
} // namespace

CardTurns::CardTurns(const ProjectParams *params, const MovesModel *moves)
    : nbPatterns(params->nbPatterns), nbHoles(params->nbHoles)
{
    const int length = params->patternLength;
    const int warps = int(qMin(qsizetype(params->bandWidth), params->warpMounts.size()));
    for (int w = 0; w < warps; ++w) {
        const std::vector<quint8> &list = wovenMoves(params, moves, w);
        woven.append(!list.empty());
        patternTurns.append(list.empty() ? 0 : netTurns(list, length));
        buildUps.append(list.empty() ? 0 : largestBuildUp(list, length, nbPatterns));
    }
    findHomePicks(params, moves);
}

const std::vector<quint8> &CardTurns::wovenMoves(const ProjectParams *params,
                                                 const MovesModel *moves, int warpId)
{
    const QList<std::vector<quint8>> *lists = &moves->movesForS;
    if (params->creationMode == CreationMode::RotationsClick)
        lists = &moves->moves;
    else if (params->warpMounts.value(warpId) == WarpMount::Z)
        lists = &moves->movesForZ;
    const std::vector<quint8> &list = CellLists::at(*lists, warpId);
    if (list.empty() || params->patternLength <= 0 || list[0] == MoveCell::voidMove)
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
    return std::abs(netTurnsBand(warpId)) > thresholdTurns;
}

bool CardTurns::isHomePick(int pick) const
{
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
        if (woven.at(w) && patternTurns.at(w) != 0)
            return false;
    }
    return true;
}

void CardTurns::findHomePicks(const ProjectParams *params, const MovesModel *moves)
{
    const int length = params->patternLength;
    if (!anyMoves() || length <= 0 || nbHoles <= 0)
        return;
    QList<const std::vector<quint8> *> lists;
    for (int w = 0; w < warpCount(); ++w)
        lists.append(&wovenMoves(params, moves, w));
    // Turn positions, modulo the hole count, of every card with rotations after each pick.
    QList<int> position(warpCount(), 0);
    const int picks = length * nbPatterns;
    for (int pick = 1; pick <= picks; ++pick) {
        const int move = (pick - 1) % length;
        bool allHome = true;
        for (int w = 0; w < warpCount(); ++w) {
            const std::vector<quint8> &list = *lists.at(w);
            if (list.empty())
                continue;
            position[w] = (position.at(w) + turnOf(list[move]) + nbHoles) % nbHoles;
            allHome = allHome && position.at(w) == 0;
        }
        if (allHome)
            home.append(pick);
    }
}
