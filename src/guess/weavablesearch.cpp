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

// A hole whose colour is not chosen yet: it shows whichever candidate costs least.
constexpr quint8 openHole = 0xFF;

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
        openCosts.assign(target.size() * 2, 0);
        for (size_t p = 0; p < target.size(); ++p) {
            for (int slant = 0; slant < 2; ++slant) {
                quint32 least = std::numeric_limits<quint32>::max();
                for (quint8 colour : candidates)
                    least = std::min(
                        least, owner.pickCost(target[p], colour, slant != 0, options.coloursOnly));
                openCosts[p * 2 + slant] = candidates.empty() ? 0 : least;
            }
        }
    }

    bool hasColours() const { return !candidates.empty(); }

    void searchAll()
    {
        // A mount changes the slants only: where slants do not count, an S card weaves what
        // a Z card with the same threading and turns weaves, at the same cost and plan.
        const std::vector<bool> mounts =
            options.coloursOnly ? std::vector<bool>{false} : std::vector<bool>{false, true};
        for (bool zMount : mounts) {
            std::vector<quint8> threading(size_t(options.holes), openHole);
            descend(zMount, threading, 0);
        }
    }

    void searchKept(const Threading &kept)
    {
        std::vector<quint8> threading = kept.holes;
        threading.resize(size_t(options.holes), 0);
        finish(kept.zMount, threading);
    }

    Result best;

  private:
    quint32 cost(int pick, quint8 colour, bool slant) const
    {
        if (colour == openHole)
            return openCosts[size_t(pick) * 2 + (slant ? 1 : 0)];
        return owner.pickCost(target[size_t(pick)], colour, slant, options.coloursOnly);
    }

    CardSearch::PickCost costFunction() const
    {
        return [this](int pick, quint8 colour, bool slant) { return cost(pick, colour, slant); };
    }

    quint64 limit() const { return best.found ? best.cost : std::numeric_limits<quint64>::max(); }

    void descend(bool zMount, std::vector<quint8> &threading, int hole)
    {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return;
        // Where slants do not count, a card threaded the other way round, turned backward
        // where this one turns forward, shows the same colours: one of the two is searched.
        if (hole == options.holes && options.coloursOnly &&
            std::lexicographical_compare(threading.rbegin(), threading.rend(), threading.begin(),
                                         threading.end()))
            return;
        CardSearch::Options bound = fast;
        bound.costLimit = limit();
        if (!CardSearch(options.holes, zMount, threading).search(bound, costFunction()).found)
            return;
        if (hole == options.holes) {
            finish(zMount, threading);
            if (options.coloursOnly)
                finish(zMount, std::vector<quint8>(threading.rbegin(), threading.rend()));
            return;
        }
        for (quint8 colour : candidates) {
            threading[size_t(hole)] = colour;
            descend(zMount, threading, hole + 1);
        }
        threading[size_t(hole)] = openHole;
    }

    void finish(bool zMount, const std::vector<quint8> &threading)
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
        if (!best.found || keyOf(candidate) < keyOf(best))
            best = std::move(candidate);
    }

    const WeavableSearch &owner;
    const std::vector<quint16> &target;
    const Options &options;
    const std::atomic_bool *cancel;
    CardSearch::Options fast;
    CardSearch::Options exact;
    std::vector<quint8> candidates;
    std::vector<quint32> openCosts;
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
