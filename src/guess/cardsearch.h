#pragma once

#include "models/weavesimulator.h"

#include <QtGlobal>

#include <functional>
#include <limits>
#include <utility>
#include <vector>

// The cheapest way to turn one threaded card so that it weaves a column of the band: for a
// given hole count, mount and threading, and a target for every band pick, the sequence of
// forward, backward and idle picks of one pattern (repeated over the band) whose picks cost
// least. Exact, by dynamic programming over the card's position, the direction of its last
// turn and whether it has turned yet, so its time grows linearly with the band.
//
// What a card shows is decided here as everywhere else (CardStart): a forward turn shows the
// hole that came to the front of the top pair, a backward turn the one that came to the back,
// an idle pick what the last turn showed, and before the first turn the card stands at home
// as the last turn of the pattern left it.
//
// Among sequences of equal cost the one a weaver would choose wins: the fewest reversals and
// idles, then the most forward turns; the same inputs always give the same sequence.
// Searching over threadings is the caller's business.
class CardSearch
{
  public:
    // The simulator's turns: what the search finds is what the simulator weaves.
    using Turn = WeaveSimulator::Turn;

    // The cost of showing the thread of `colour` with `slant` at band pick `pick` (0 based);
    // 0 when that is what the band wants. Slants read as the band's slant bit.
    using PickCost = std::function<quint32(int pick, quint8 colour, bool slant)>;

    struct Options
    {
        int patternLength = 0; // turns of one pattern, repeated over the band
        int bandPicks = 0;     // picks compared, patternLength or more; a last repeat may be cut
        bool cyclic = true;    // one pattern brings the card back home
        bool allowIdles = true;
        // Sequences costing more are dropped as soon as they do: 0 asks for an exact weave
        // and lets a wrong threading fail within a few picks.
        quint64 costLimit = std::numeric_limits<quint64>::max();
        // A bound on one pattern's net turns (forward minus backward turns) when 0 or more:
        // the search then follows the card's net turns rather than its hole, keeps within
        // the bound and, among sequences of equal cost, reversals and idles, takes the least
        // net twist.
        int maxNetTurns = unboundedTwist;
    };

    struct Result
    {
        bool found = false;
        quint64 cost = 0;
        int reversals = 0; // turns against the turn before, the pattern read as a loop
        int idles = 0;
        int forwards = 0;
        int netTurns = 0;        // forward minus backward turns of one pattern
        std::vector<Turn> turns; // one per pattern pick
    };

    // holes 3..8; threading: one colour per hole, hole 0 (A) first.
    CardSearch(int holes, bool zMount, std::vector<quint8> threading);

    Result search(const Options &options, const PickCost &cost) const;
    // search()'s least cost alone, much quicker: no sequence is kept, and the costs come
    // ready per hole: holeCosts[h] holds, for the colour threaded in hole h, two costs per
    // band pick (slant 0, then slant 1). The highest value when nothing is within the cost
    // limit; the constructor's threading is not read.
    quint64 leastCost(const Options &options, const std::vector<const quint32 *> &holeCosts) const;
    // The cost of weaving the band with the given turns (one per pattern pick), by the same
    // rules; the highest value when a cyclic pattern does not bring the card home.
    quint64 costOf(const Options &options, const std::vector<Turn> &turns,
                   const PickCost &cost) const;

    // The slant bit of a pick woven by a turn of this mount (idles keep the last one).
    static bool slantOf(bool zMount, Turn turn) { return (turn == Turn::Backward) != zMount; }
    // A turn as a cell of the rotations (MoveCell) for a card of this mount, and back.
    static quint8 cellOfTurn(quint8 mount, Turn turn);
    static Turn turnOfCell(quint8 cell);

    static constexpr int unboundedTwist = -1;
    static constexpr int minHoles = 3;
    static constexpr int maxHoles = 8;

  private:
    // Lexicographic: cost, then reversals and idles, then the net twist (when followed),
    // then turns that are not forward.
    struct Score
    {
        quint64 cost = 0;
        int changes = 0;
        int twist = 0;
        int notForward = 0;
        bool operator<(const Score &o) const
        {
            if (cost != o.cost)
                return cost < o.cost;
            if (changes != o.changes)
                return changes < o.changes;
            if (twist != o.twist)
                return twist < o.twist;
            return notForward < o.notForward;
        }
    };
    // The positions the search tells apart: the card's hole at the front (`wraps`, holes
    // positions), or its net turns, position `origin` being none and one position less
    // being one more forward turn.
    struct Track
    {
        int positions = 0;
        int origin = 0;
        bool wraps = true;
        int maxNetTurns = unboundedTwist;
    };
    // The way back into a state: the turn taken, and the direction of the last turn and
    // whether the card had turned in the state it was taken from.
    struct Step
    {
        quint8 bits = 0;
        static Step of(Turn turn, bool backward, bool turned)
        {
            return {quint8(quint8(turn) | (backward ? backwardBit : 0) | (turned ? turnedBit : 0))};
        }
        Turn turn() const { return Turn(bits & turnBits); }
        bool backward() const { return bits & backwardBit; }
        bool turned() const { return bits & turnedBit; }
        static constexpr quint8 turnBits = 0x03;
        static constexpr quint8 backwardBit = 0x04;
        static constexpr quint8 turnedBit = 0x08;
    };
    struct Candidate
    {
        Score score;
        std::vector<Turn> turns;
        bool found = false;
    };

    Candidate searchFrom(const Options &options, const Track &track,
                         const std::vector<quint32> &bandCosts, int shift,
                         bool startBackward) const;
    quint64 leastCostFrom(const Options &options, const Track &track,
                          const std::vector<const quint32 *> &holeCosts, int shift) const;
    Track trackFor(const Options &options) const;
    static std::pair<int, int> nextRange(const Track &track, int low, int high, int picksLeft);
    std::vector<int> shiftsFor(const Options &options) const;
    void repeatCosts(const Options &options, const std::vector<quint32> &bandCosts, int shift,
                     int i, quint64 *costs) const;

    int holes;
    bool zMount;
    std::vector<quint8> threading;
};
