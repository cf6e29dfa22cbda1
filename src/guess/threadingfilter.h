#pragma once

#include "guess/cardsearch.h"

#include <QtGlobal>

#include <vector>

// Which threadings let one card weave a band exactly, every pick its colour and slant, found
// without trying them one by one: the card's turns are followed pick by pick as CardSearch
// follows them, and each hole takes its colour the first time the card shows it. A path whose
// hole must show two colours, or a pick whose slant the turn cannot give, ends there; the
// holes each surviving path fixed are what a threading must match. A band no threading weaves
// is told apart in about as long as one threading takes to search.
//
// For a given threading, `allows` is true exactly when CardSearch finds a sequence of cost 0
// with the same options, cost 0 meaning every pick shows the wished colour label and slant.
// Only the hole position is followed: with a bound on the net turns, `allows` may also be
// true for a threading the bound rules out, never false for one CardSearch weaves.
class ThreadingFilter
{
  public:
    struct Pick
    {
        quint8 colour = 0; // a threading label, 1 or more; 0 matches no hole
        bool slant = false;
    };

    // The paths followed at one pick beyond which the filter gives up and allows everything.
    static constexpr int defaultMaxPaths = 1 << 16;

    // band: the wished picks, band pick 0 first, options.bandPicks of them (or the pattern
    // length when more). Options as CardSearch takes them; the cost limit and the twist bound
    // are not read.
    ThreadingFilter(int holes, bool zMount, const CardSearch::Options &options,
                    const std::vector<Pick> &band, int maxPaths = defaultMaxPaths);

    // False when no threading weaves the band.
    bool possible() const { return gaveUp || !fixedHoles.empty(); }
    // Whether CardSearch may find a weaving with this threading (hole A first).
    bool allows(const std::vector<quint8> &threading) const;
    // True when too many paths stayed open: every threading is allowed.
    bool gaveUpSearching() const { return gaveUp; }

  private:
    // A path's state packed in 64 bits: the colour of every hole (4 bits each, 0 while the
    // card has not shown it), the hole at the front, the last turn's direction, turned yet.
    using State = quint64;

    std::vector<quint64> follow(const CardSearch::Options &options, const std::vector<Pick> &band,
                                int picks, int shift, bool startBackward, int maxPaths);

    int holes;
    bool zMount;
    bool gaveUp = false;
    std::vector<quint32> fixedHoles; // 4 bits a hole, 0 where any colour will do
};
