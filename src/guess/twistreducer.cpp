#include "guess/twistreducer.h"

#include "base/encodings.h"
#include "models/cardflips.h"
#include "models/cardturns.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

constexpr int unreachable = INT_MAX;

// The card's turns with those made turned over reversed, and its largest build-up.
struct Applied
{
    std::vector<quint8> moves;
    int buildUp = 0;
};

Applied apply(const std::vector<quint8> &unflipped, int length, int repeats,
              const QList<int> &flips)
{
    Applied result;
    result.moves = CardFlips::asUnflipped(unflipped, length, flips);
    result.buildUp = CardTurns::largestBuildUp(result.moves, length, repeats);
    return result;
}

} // namespace

bool TwistReducer::Plan::changes(const std::vector<quint8> &oldMoves,
                                 const QList<int> &oldFlips) const
{
    return (outcome == Outcome::Reduced || outcome == Outcome::BestEffort) &&
           (moves != oldMoves || flips != oldFlips);
}

TwistReducer::TwistReducer(int patternLength, int nbRepeats, int boundTurns)
    : length(std::max(patternLength, 0)), repeats(std::max(nbRepeats, 1)),
      bound(std::max(boundTurns, 0))
{
}

TwistReducer::Path TwistReducer::search(const QList<int> &turns, int lowest, int highest, int net,
                                        bool anyNet) const
{
    Path path;
    if (lowest > 0 || highest < 0)
        return path;
    const int width = highest - lowest + 1;
    // cost[q][t - lowest]: fewest flips to reach twist t, turned over when q is 1.
    // came[i][q][t]: how pick i + 1 was reached: bit 0 the face it was made with, bit 1
    // whether the card was flipped after it.
    std::vector<int> cost(size_t(2 * width), unreachable);
    std::vector<std::vector<quint8>> came(size_t(length), std::vector<quint8>(size_t(2 * width)));
    cost[size_t(0 - lowest)] = 0;
    auto at = [width](int q, int t) { return size_t(q * width + t); };
    for (int i = 0; i < length; ++i) {
        std::vector<int> next(size_t(2 * width), unreachable);
        std::vector<quint8> &from = came[size_t(i)];
        for (int q = 0; q < 2; ++q) {
            const int turn = q ? -turns.at(i) : turns.at(i);
            for (int t = 0; t < width; ++t) {
                const int c = cost[at(q, t)];
                const int reached = t + turn;
                if (c == unreachable || reached < 0 || reached >= width)
                    continue;
                if (c < next[at(q, reached)]) {
                    next[at(q, reached)] = c;
                    from[at(q, reached)] = quint8(q);
                }
            }
        }
        // A flip after this pick: from either face to the other, at the twist reached.
        for (int t = 0; t < width; ++t) {
            const int stay0 = next[at(0, t)];
            const int stay1 = next[at(1, t)];
            if (stay1 != unreachable && stay1 + 1 < stay0) {
                next[at(0, t)] = stay1 + 1;
                from[at(0, t)] = quint8(from[at(1, t)] | 2);
            }
            if (stay0 != unreachable && stay0 + 1 < stay1) {
                next[at(1, t)] = stay0 + 1;
                from[at(1, t)] = quint8(from[at(0, t)] | 2);
            }
        }
        cost = std::move(next);
    }
    // With one repeat the card may end turned over; with more it must be the right way round
    // for the next pattern.
    int bestFace = -1;
    int bestTwist = 0;
    for (int q = 0; q < (repeats == 1 ? 2 : 1); ++q) {
        for (int t = 0; t < width; ++t) {
            if (!anyNet && t + lowest != net)
                continue;
            const int c = cost[at(q, t)];
            if (c != unreachable && (bestFace < 0 || c < cost[at(bestFace, bestTwist)])) {
                bestFace = q;
                bestTwist = t;
            }
        }
    }
    if (bestFace < 0)
        return path;
    path.flips = cost[at(bestFace, bestTwist)];
    int q = bestFace;
    int t = bestTwist;
    for (int i = length - 1; i >= 0; --i) {
        const quint8 step = came[size_t(i)][at(q, t)];
        if (step & 2)
            path.picks.prepend(i + 1);
        q = step & 1;
        t -= q ? -turns.at(i) : turns.at(i);
    }
    return path;
}

int TwistReducer::fewestFlips(const QList<int> &turns, int limit, QList<int> *flipsOut) const
{
    if (turns.size() != length || length == 0)
        return -1;
    // No twist ever exceeds the number of turns made, so a wider bound changes nothing.
    const int span = std::min(limit, length * repeats);
    std::vector<quint8> cells;
    for (int turn : turns)
        cells.push_back(MoveCell::withDirection(0, turn > 0   ? MoveCell::forward
                                                   : turn < 0 ? MoveCell::backward
                                                              : MoveCell::idle));
    Path best;
    int bestBuildUp = 0;
    auto consider = [&](const Path &path) {
        if (path.flips < 0)
            return;
        const int buildUp = apply(cells, length, repeats, path.picks).buildUp;
        if (best.flips < 0 || path.flips < best.flips ||
            (path.flips == best.flips && buildUp < bestBuildUp)) {
            best = path;
            bestBuildUp = buildUp;
        }
    };
    if (repeats == 1) {
        consider(search(turns, -span, span, 0, true));
    } else {
        // Repeat r starts at r times the pattern's net: all of them must stay in the bound.
        const int netLimit = span / repeats;
        for (int net = -netLimit; net <= netLimit; ++net) {
            const int shift = net * (repeats - 1);
            consider(
                search(turns, -span - std::min(shift, 0), span - std::max(shift, 0), net, false));
        }
    }
    if (best.flips >= 0 && flipsOut)
        *flipsOut = best.picks;
    return best.flips;
}

TwistReducer::Plan TwistReducer::reduce(const std::vector<quint8> &moves,
                                        const QList<int> &flips) const
{
    Plan plan;
    if (length == 0 || int(moves.size()) < length || moves[0] == MoveCell::voidMove)
        return plan;
    plan.moves = moves;
    plan.flips = flips;
    plan.netTurnsBefore = CardTurns::netTurns(moves, length) * repeats;
    plan.buildUpBefore = CardTurns::largestBuildUp(moves, length, repeats);
    plan.netTurnsAfter = plan.netTurnsBefore;
    plan.buildUpAfter = plan.buildUpBefore;
    if (CardFlips::leavesFlipped(flips) && repeats > 1) {
        plan.outcome = Outcome::LeftFlipped;
        return plan;
    }
    const std::vector<quint8> unflipped = CardFlips::asUnflipped(moves, length, flips);
    QList<int> turns;
    for (int i = 0; i < length; ++i)
        turns.append(CardTurns::turnOf(unflipped[size_t(i)]));

    QList<int> chosen;
    int reached = bound;
    plan.outcome = Outcome::Reduced;
    if (fewestFlips(turns, bound, &chosen) < 0) {
        // The smallest bound some choice keeps: the unflipped card keeps its own build-up,
        // and a choice that keeps a bound keeps every wider one.
        plan.outcome = Outcome::BestEffort;
        int low = bound + 1;
        int high = CardTurns::largestBuildUp(unflipped, length, repeats);
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (fewestFlips(turns, middle, nullptr) >= 0)
                high = middle;
            else
                low = middle + 1;
        }
        reached = low;
        fewestFlips(turns, reached, &chosen);
    }
    // Keep the card's own choice when it is as good: same flips, no larger build-up.
    const Applied applied = apply(unflipped, length, repeats, chosen);
    const bool ownIsAsGood = plan.buildUpBefore <= reached && flips.size() <= chosen.size() &&
                             plan.buildUpBefore <= applied.buildUp;
    if (ownIsAsGood)
        return plan;
    plan.moves = applied.moves;
    plan.flips = chosen;
    plan.netTurnsAfter = CardTurns::netTurns(applied.moves, length) * repeats;
    plan.buildUpAfter = applied.buildUp;
    return plan;
}
