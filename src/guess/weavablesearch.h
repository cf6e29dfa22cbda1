#pragma once

#include "guess/cardsearch.h"

#include <QColor>
#include <QList>
#include <QtGlobal>

#include <atomic>
#include <vector>

// The band nearest to a wished column that one card can weave: its mount, threading and
// turns. Nearest means the least summed pick cost: a pick whose colour differs costs a fixed
// amount plus how far apart the two colours look (ColourDistance), a pick whose slant differs
// costs less than any colour, and nothing when only colours matter. Among bands of equal cost
// the card with the fewest reversals and idles wins, then the least net twist.
//
// Exact: the threadings are drawn from the column's colours hole by hole, and a partial
// threading is dropped as soon as the per-card least cost, with every hole still open showing
// whichever colour costs least at each pick, already costs more than a card known to weave.
// Only the threadings of least cost are searched in full (turns, reversals, twist); among
// equal cards the first in the walk over holes A, B... (colours most wished first) wins.
class WeavableSearch
{
  public:
    struct Options
    {
        int holes = 4;
        int patternLength = 0; // turns of one pattern; the wish may cover several repeats
        bool cyclic = true;
        bool allowIdles = true;
        bool coloursOnly = false;
        // A bound on one pattern's net turns, or CardSearch::unboundedTwist.
        int maxNetTurns = CardSearch::unboundedTwist;
    };

    // A card whose mount and threading stay as they are: only its turns are searched.
    struct Threading
    {
        bool zMount = false;
        std::vector<quint8> holes; // colour codes, hole A first
    };

    struct Result
    {
        bool found = false;
        bool zMount = false;
        std::vector<quint8> threading; // colour codes, hole A first
        std::vector<CardSearch::Turn> turns;
        quint64 cost = 0;
        int changes = 0; // reversals and idles
        int netTurns = 0;
        int notForward = 0;
    };

    // What one pick costs, in whole units.
    static constexpr quint32 differingColour = 1000;
    static constexpr quint32 perDeltaE = 10;
    static constexpr quint32 differingSlant = 400;

    explicit WeavableSearch(const QList<QColor> &palette);

    // The cost of weaving `colour` (a colour code) with `slant` where `wanted` (a band cell)
    // was wished; nothing where no colour was wished.
    quint32 pickCost(quint16 wanted, quint8 colour, bool slant, bool coloursOnly) const;
    // target: the wished band cell of every band pick (all repeats, pick 1 first). Without
    // `kept`, every mount and threading drawn from the column's colours is searched. Stops
    // early, with no result, once `cancel` is set.
    Result solve(const std::vector<quint16> &target, const Options &options,
                 const Threading *kept = nullptr, const std::atomic_bool *cancel = nullptr) const;

  private:
    class Branching;

    int codes = 0; // colour codes 0..codes-1 have costs
    std::vector<quint32> colourCosts;
};
