/*
 * Translates the turns of a card that is turned over part-way into the turns an unflipped card
 * would need to weave the same picks. flippedPicks works out on which picks the card is turned
 * over, asUnflipped reverses the turns on those picks, and bandAsUnflipped joins such patterns
 * when the face changes from one repeat to the next. wovenTurns chooses between one pattern and
 * the whole band. The flips have to be in increasing order, as normalized leaves them.
 */
#include "models/cardflips.h"

#include "base/encodings.h"

#include <algorithm>

namespace CardFlips {

bool isValid(const QList<int> &flips, int patternLength)
{
    // Starting from 0 makes the first comparison reject picks below 1; the <= also rejects a
    // repeated pick.
    int previous = 0;
    for (int pick : flips) {
        if (pick <= previous || pick > patternLength)
            return false;
        previous = pick;
    }
    return true;
}

QList<int> normalized(QList<int> flips, int patternLength)
{
    flips.removeIf([patternLength](int pick) { return pick < 1 || pick > patternLength; });
    std::sort(flips.begin(), flips.end());
    flips.erase(std::unique(flips.begin(), flips.end()), flips.end());
    return flips;
}

bool leavesFlipped(const QList<int> &flips)
{
    return flips.size() % 2 != 0;
}

quint8 reversed(quint8 move)
{
    if (move == MoveCell::voidMove)
        return move;
    switch (MoveCell::directionOf(move)) {
    case MoveCell::forward:
        return MoveCell::withDirection(move, MoveCell::backward);
    case MoveCell::backward:
        return MoveCell::withDirection(move, MoveCell::forward);
    default:
        return move;
    }
}

std::vector<quint8> wovenTurns(const std::vector<quint8> &moves, int patternLength,
                               const QList<int> &flips, int nbRepeats)
{
    if (leavesFlipped(flips) && nbRepeats > 1 && !moves.empty() && moves[0] != MoveCell::voidMove)
        return bandAsUnflipped(moves, patternLength, flips, nbRepeats);
    return asUnflipped(moves, patternLength, flips);
}

QList<bool> flippedPicks(const QList<int> &flips, int patternLength, int repeat)
{
    // Each earlier repeat that ended turned over starts this one turned over.
    bool flipped = leavesFlipped(flips) && repeat % 2 != 0;
    QList<bool> picks(std::max(patternLength, 0), false);
    auto next = flips.cbegin();
    for (int pick = 1; pick <= patternLength; ++pick) {
        // A flip acts from the pick after it, so the state is stored before the flips at this pick
        // are applied. With flips {2} and four picks, repeat 0 gives false, false, true, true and
        // repeat 1 gives the opposite.
        picks[pick - 1] = flipped;
        for (; next != flips.cend() && *next == pick; ++next)
            flipped = !flipped;
    }
    return picks;
}

std::vector<quint8> asUnflipped(const std::vector<quint8> &moves, int patternLength,
                                const QList<int> &flips, int repeat)
{
    std::vector<quint8> result(moves);
    if (flips.isEmpty() || moves.empty() || moves[0] == MoveCell::voidMove)
        return result;
    const int length = std::min(patternLength, int(moves.size()));
    const QList<bool> flipped = flippedPicks(flips, length, repeat);
    for (int i = 0; i < length; ++i) {
        if (flipped.at(i))
            result[size_t(i)] = reversed(moves[size_t(i)]);
    }
    return result;
}

std::vector<quint8> bandAsUnflipped(const std::vector<quint8> &moves, int patternLength,
                                    const QList<int> &flips, int nbRepeats)
{
    std::vector<quint8> band;
    if (patternLength <= 0 || int(moves.size()) < patternLength)
        return band;
    band.reserve(size_t(patternLength) * size_t(std::max(nbRepeats, 0)));
    for (int r = 0; r < nbRepeats; ++r) {
        const std::vector<quint8> pattern = asUnflipped(moves, patternLength, flips, r);
        // asUnflipped returns the whole row, which may be longer than the pattern, so only its
        // first patternLength cells are joined on.
        band.insert(band.end(), pattern.begin(), pattern.begin() + patternLength);
    }
    return band;
}

} // namespace CardFlips
