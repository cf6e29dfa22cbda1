#pragma once

#include <QList>
#include <QtGlobal>

#include <vector>

// Where a card is turned over on its vertical axis. A card's flips are the pattern picks
// (1..patternLength) after which it is flipped, in increasing order, in every repeat; a flip
// after the last pick falls between two repeats. Flipping swaps the card's mount and the
// sense of the turns that follow, so a flipped card turning backward weaves exactly what the
// unflipped card turning forward would, while its warp untwists instead of twisting further.
namespace CardFlips {
// Increasing, without repeats, each within 1..patternLength.
bool isValid(const QList<int> &flips, int patternLength);
// The valid list closest to flips: sorted, repeats and picks outside the pattern dropped.
QList<int> normalized(QList<int> flips, int patternLength);
// Whether the card is turned over at the end of each pattern (an odd count of flips): then
// the next repeat is woven by the other face, and the pattern no longer repeats as drawn.
bool leavesFlipped(const QList<int> &flips);
// The move cell with forward and backward exchanged (idle and void cells as they are).
quint8 reversed(quint8 move);
// The turns of one pattern as the unflipped card would make them to weave the same picks:
// turns made while the card is flipped are reversed. `repeat` (from 0) matters only when the
// flips leave the card flipped, since each repeat then starts from the other face.
std::vector<quint8> asUnflipped(const std::vector<quint8> &moves, int patternLength,
                                const QList<int> &flips, int repeat = 0);
// The turns of every pick of the band (nbRepeats patterns) as the unflipped card would make
// them.
std::vector<quint8> bandAsUnflipped(const std::vector<quint8> &moves, int patternLength,
                                    const QList<int> &flips, int nbRepeats);
// What the band model weaves a card from: one pattern of turns as the unflipped card would
// make them, repeated; or, when the flips leave the card turned over and there are several
// repeats, the turns of every pick of the band, since no one pattern weaves it.
std::vector<quint8> wovenTurns(const std::vector<quint8> &moves, int patternLength,
                               const QList<int> &flips, int nbRepeats);
// For each pick of one pattern (from 0), whether the card is turned over while making it.
QList<bool> flippedPicks(const QList<int> &flips, int patternLength, int repeat = 0);
} // namespace CardFlips
