#include "guess/weavablesearch.h"

#include "base/encodings.h"
#include "guess/colourdistance.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <tuple>

namespace {

auto keyOf(const WeavableSearch::Result &r)
{
    return std::make_tuple(r.cost, r.changes, std::abs(r.netTurns), r.notForward);
}

} // namespace

WeavableSearch::WeavableSearch(const QList<QColor> &palette)
    : codes(int(palette.size()) + 1), colourCosts(size_t(codes) * codes, 0)
{
    for (int a = 1; a < codes; ++a) {
        for (int b = 1; b < codes; ++b) {
            if (a == b)
                continue;
            const double distance = ColourDistance::deltaE(palette.at(a - 1), palette.at(b - 1));
            colourCosts[size_t(a) * codes + b] =
                differingColour + quint32(std::lround(distance * perDeltaE));
        }
    }
}

quint32 WeavableSearch::pickCost(quint16 wanted, quint8 colour, bool slant, bool coloursOnly) const
{
    const int wish = wanted & PickCell::colorMask;
    if (wish == 0)
        return 0;
    quint32 cost = 0;
    if (wish != colour) {
        cost = wish < codes && colour < codes ? colourCosts[size_t(wish) * codes + colour]
                                              : differingColour;
    }
    if (!coloursOnly && bool(wanted & PickCell::slantMask) != slant)
        cost += differingSlant;
    return cost;
}

// The depth-first walk over threadings of one search, holding the best card so far.
//
// Each card found is ranked by its key, then by the place its threading has in the walk over
// holes A, B, C... taking the colours in candidate order (its ordinal): the best is the same
// whatever order the threadings are actually tried in. Where only colours count, holes are
// chosen from both ends inwards (A, then the last hole, then B...), so that a threading whose
// mirror image comes first is known, and dropped, after two holes rather than at the end.
class WeavableSearch::Branching
{
  public:
    Branching(const WeavableSearch &owner, const std::vector<quint16> &target,
              const Options &options, const std::atomic_bool *cancel)
        : owner(owner), target(target), options(options), cancel(cancel)
    {
        fast.patternLength = options.patternLength;
        fast.bandPicks = int(target.size());
        fast.cyclic = options.cyclic;
        fast.allowIdles = options.allowIdles;
        exact = fast;
        // The least net twist breaks ties, so the twist is always followed at the end; a
        // pattern never turns further than its length.
        exact.maxNetTurns = options.maxNetTurns >= 0 ? options.maxNetTurns : options.patternLength;
        std::map<quint8, int> counts;
        for (quint16 cell : target) {
            if (cell & PickCell::colorMask)
                ++counts[quint8(cell & PickCell::colorMask)];
        }
        for (const auto &[colour, count] : counts)
            candidates.push_back(colour);
        std::stable_sort(candidates.begin(), candidates.end(),
                         [&counts](quint8 a, quint8 b) { return counts[a] > counts[b]; });
        // The cost of every pick for each candidate colour, and for an open hole the least
        // of them.
        const size_t picks = target.size();
        columns.assign(candidates.size(), std::vector<quint32>(picks * 2, 0));
        openCosts.assign(picks * 2, 0);
        for (size_t p = 0; p < picks; ++p) {
            for (int slant = 0; slant < 2; ++slant) {
                quint32 least = std::numeric_limits<quint32>::max();
                for (size_t k = 0; k < candidates.size(); ++k) {
                    const quint32 cost =
                        owner.pickCost(target[p], candidates[k], slant != 0, options.coloursOnly);
                    columns[k][p * 2 + slant] = cost;
                    least = std::min(least, cost);
                }
                openCosts[p * 2 + slant] = candidates.empty() ? 0 : least;
            }
        }
        for (int i = 0, low = 0, high = options.holes - 1; i < options.holes; ++i)
            holeOrder.push_back(!options.coloursOnly || i % 2 == 0 ? low++ : high--);
    }

    bool hasColours() const { return !candidates.empty(); }

    void searchAll()
    {
        // A mount changes the slants only: where slants do not count, an S card weaves what
        // a Z card with the same threading and turns weaves, at the same cost and plan.
        const std::vector<bool> mounts =
            options.coloursOnly ? std::vector<bool>{false} : std::vector<bool>{false, true};
        // A good bound known first lets the walk drop more: each mount's threading taken hole
        // by hole, the colour that keeps the card cheapest first.
        for (bool zMount : mounts)
            boundByGreedyThreading(zMount);
        for (bool zMount : mounts) {
            std::vector<int> chosen(size_t(options.holes), openHole);
            descend(zMount, chosen, 0);
        }
        for (const Leaf &leaf : cheapest) {
            if (cancel && cancel->load(std::memory_order_relaxed))
                return;
            finish(leaf.zMount, leaf.threading, leaf.ordinal);
        }
    }

    void searchKept(const Threading &kept)
    {
        std::vector<quint8> threading = kept.holes;
        threading.resize(size_t(options.holes), 0);
        finish(kept.zMount, threading, 0);
    }

    Result best;

  private:
    static constexpr int openHole = -1;
    static constexpr quint64 none = std::numeric_limits<quint64>::max();

    quint32 cost(int pick, quint8 colour, bool slant) const
    {
        return owner.pickCost(target[size_t(pick)], colour, slant, options.coloursOnly);
    }

    CardSearch::PickCost costFunction() const
    {
        return [this](int pick, quint8 colour, bool slant) { return cost(pick, colour, slant); };
    }

    // What a card may cost and still be the best: no more than the best card found, nor than
    // a card known to weave at that cost.
    quint64 limit() const { return std::min(best.found ? best.cost : none, upperBound); }

    // Where only colours count, a card threaded the other way round, turned backward where
    // this one turns forward, shows the same colours: of the two, the threading that is not
    // greater than its mirror image is searched, and its mirror image with it.
    bool mirrorComesFirst(const std::vector<int> &chosen) const
    {
        if (!options.coloursOnly)
            return false;
        const int holes = options.holes;
        for (int h = 0; h < holes / 2; ++h) {
            const int a = chosen[size_t(h)];
            const int b = chosen[size_t(holes - 1 - h)];
            if (a == openHole || b == openHole)
                return false;
            if (candidates[size_t(a)] != candidates[size_t(b)])
                return candidates[size_t(b)] < candidates[size_t(a)];
        }
        return false;
    }

    // The least cost of the card, its open holes showing the cheapest colour at each pick,
    // without (`fast`) or within (`exact`) the twist bound; `none` when it is over the limit.
    quint64 leastCost(bool zMount, const std::vector<int> &chosen,
                      const CardSearch::Options &search) const
    {
        std::vector<const quint32 *> holeCosts;
        for (int k : chosen)
            holeCosts.push_back(k == openHole ? openCosts.data() : columns[size_t(k)].data());
        CardSearch::Options bound = search;
        bound.costLimit = limit();
        return CardSearch(options.holes, zMount, {}).leastCost(bound, holeCosts);
    }

    // A partial threading is worth following while the card, its open holes showing the
    // cheapest colour at each pick, costs no more than the limit.
    bool withinBound(bool zMount, const std::vector<int> &chosen,
                     const CardSearch::Options &search) const
    {
        const quint64 least = leastCost(zMount, chosen, search);
        return least != none && least <= limit();
    }

    void boundByGreedyThreading(bool zMount)
    {
        std::vector<int> chosen(size_t(options.holes), openHole);
        for (int hole : holeOrder) {
            quint64 least = none;
            int cheapest = 0;
            for (int k = 0; k < int(candidates.size()); ++k) {
                chosen[size_t(hole)] = k;
                const quint64 cost = leastCost(zMount, chosen, fast);
                if (cost < least) {
                    least = cost;
                    cheapest = k;
                }
            }
            chosen[size_t(hole)] = cheapest;
        }
        // The full search of that card costs exactly this: a card weaves at this cost.
        upperBound = std::min(upperBound, leastCost(zMount, chosen, exact));
    }

    // A threading of every hole, and where only colours count its mirror image, in their
    // places in the walk. The full search, far slower than its cost alone, runs only where
    // the card may be the best.
    void finishLeaf(bool zMount, const std::vector<int> &chosen)
    {
        std::vector<quint8> threading;
        quint64 ordinal = zMount ? 1 : 0;
        for (int k : chosen) {
            threading.push_back(candidates[size_t(k)]);
            ordinal = ordinal * candidates.size() + quint64(k);
        }
        keepIfBest(zMount, chosen, threading, 2 * ordinal);
        if (options.coloursOnly)
            keepIfBest(zMount, std::vector<int>(chosen.rbegin(), chosen.rend()),
                       std::vector<quint8>(threading.rbegin(), threading.rend()), 2 * ordinal + 1);
    }

    // The cost alone tells the cheapest cards; only those are searched in full, at the end.
    void keepIfBest(bool zMount, const std::vector<int> &chosen,
                    const std::vector<quint8> &threading, quint64 ordinal)
    {
        const quint64 cost = leastCost(zMount, chosen, exact);
        if (cost == none || cost > limit())
            return;
        if (cost < cheapestCost) {
            cheapest.clear();
            cheapestCost = cost;
        }
        upperBound = cost;
        cheapest.push_back({zMount, threading, ordinal});
    }

    void descend(bool zMount, std::vector<int> &chosen, int depth)
    {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return;
        if (mirrorComesFirst(chosen) || !withinBound(zMount, chosen, fast))
            return;
        if (depth == options.holes) {
            finishLeaf(zMount, chosen);
            return;
        }
        const size_t hole = size_t(holeOrder[size_t(depth)]);
        for (int k = 0; k < int(candidates.size()); ++k) {
            chosen[hole] = k;
            descend(zMount, chosen, depth + 1);
        }
        chosen[hole] = openHole;
    }

    void finish(bool zMount, const std::vector<quint8> &threading, quint64 ordinal)
    {
        CardSearch::Options bounded = exact;
        bounded.costLimit = limit();
        CardSearch::Result found =
            CardSearch(options.holes, zMount, threading).search(bounded, costFunction());
        if (!found.found)
            return;
        Result candidate;
        candidate.found = true;
        candidate.zMount = zMount;
        candidate.threading = threading;
        candidate.cost = found.cost;
        candidate.changes = found.reversals + found.idles;
        candidate.netTurns = found.netTurns;
        candidate.notForward = int(found.turns.size()) - found.forwards;
        candidate.turns = std::move(found.turns);
        if (!best.found ||
            std::make_pair(keyOf(candidate), ordinal) < std::make_pair(keyOf(best), bestOrdinal)) {
            best = std::move(candidate);
            bestOrdinal = ordinal;
        }
    }

    const WeavableSearch &owner;
    const std::vector<quint16> &target;
    const Options &options;
    const std::atomic_bool *cancel;
    CardSearch::Options fast;
    CardSearch::Options exact;
    std::vector<quint8> candidates;
    std::vector<std::vector<quint32>> columns; // per candidate: two costs per pick
    std::vector<quint32> openCosts;
    std::vector<int> holeOrder;
    quint64 bestOrdinal = 0;
    quint64 upperBound = none;
    // The cards of least cost so far, in walk order, each with its place in the walk.
    struct Leaf
    {
        bool zMount = false;
        std::vector<quint8> threading;
        quint64 ordinal = 0;
    };
    std::vector<Leaf> cheapest;
    quint64 cheapestCost = none;
};

WeavableSearch::Result WeavableSearch::solve(const std::vector<quint16> &target,
                                             const Options &options, const Threading *kept,
                                             const std::atomic_bool *cancel) const
{
    if (options.patternLength <= 0 || int(target.size()) < options.patternLength ||
        options.holes < CardSearch::minHoles || options.holes > CardSearch::maxHoles)
        return Result();
    Branching branching(*this, target, options, cancel);
    if (kept)
        branching.searchKept(*kept);
    else if (branching.hasColours())
        branching.searchAll();
    if (cancel && cancel->load())
        return Result();
    return branching.best;
}
