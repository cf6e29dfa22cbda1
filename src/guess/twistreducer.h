#pragma once

#include <QList>
#include <QtGlobal>

#include <vector>

// Finds where to turn a card over, and which of its turns to reverse with it, so that its
// warp twists no further than a bound while the band stays exactly as it is: a flipped card
// turning the other way weaves the same picks (see CardFlips). Among the choices that keep
// the bound it takes one with the fewest flips, and among those the smallest build-up.
//
// The search is exact per card: a shortest path over the pattern's picks whose state is the
// twist reached and whether the card is turned over. With several repeats the card must be
// the right way round at the end of each pattern, so that every repeat weaves alike; the
// pattern's net turns then shift the twist of each repeat, and the search runs once for each
// net that the bound allows.
class TwistReducer
{
  public:
    enum class Outcome {
        Reduced,    // within the bound
        BestEffort, // no choice keeps the bound: the smallest build-up reachable
        NoRotations,
        // Turned over at the end of each pattern: the repeats weave differently, so there is
        // no single pattern to rework.
        LeftFlipped
    };

    struct Plan
    {
        Outcome outcome = Outcome::NoRotations;
        // The card's new turns (one pattern, move cells) and flips.
        std::vector<quint8> moves;
        QList<int> flips;
        int netTurnsBefore = 0; // over the band
        int netTurnsAfter = 0;
        int buildUpBefore = 0; // largest over the band
        int buildUpAfter = 0;
        bool changes(const std::vector<quint8> &oldMoves, const QList<int> &oldFlips) const;
    };

    // boundTurns: the largest build-up allowed, in quarter turns (one hole each).
    TwistReducer(int patternLength, int nbRepeats, int boundTurns);

    // moves: the card's current turns (one pattern of move cells), flips its current flips.
    Plan reduce(const std::vector<quint8> &moves, const QList<int> &flips) const;

    // The fewest flips that bring turns (+1 forward, -1 backward, 0 idle, as the unflipped
    // card makes them) within `bound`, or -1 when none do; `flipsOut` receives one such
    // choice of pattern picks, the one with the smallest build-up among them.
    int fewestFlips(const QList<int> &turns, int bound, QList<int> *flipsOut) const;

  private:
    struct Path
    {
        int flips = -1;
        QList<int> picks;
    };
    Path search(const QList<int> &turns, int lowest, int highest, int net, bool anyNet) const;

    int length;
    int repeats;
    int bound;
};
