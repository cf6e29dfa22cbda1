#include "guess/cardsearch.h"

#include "base/cardstart.h"
#include "base/encodings.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <tuple>
#include <utility>

namespace {

constexpr int directions = 2; // the last turn: forward or backward
constexpr int stages = 2;     // turned yet or not
constexpr int slants = 2;
constexpr CardSearch::Turn turnOrder[] = {CardSearch::Turn::Forward, CardSearch::Turn::Backward,
                                          CardSearch::Turn::Idle};

int wrap(int value, int modulus)
{
    const int r = value % modulus;
    return r < 0 ? r + modulus : r;
}

} // namespace

CardSearch::CardSearch(int holes, bool zMount, std::vector<quint8> threading)
    : holes(std::clamp(holes, minHoles, maxHoles)), zMount(zMount), threading(std::move(threading))
{
    this->threading.resize(size_t(this->holes), 0);
}

quint8 CardSearch::cellOfTurn(quint8 mount, Turn turn)
{
    switch (turn) {
    case Turn::Forward:
        return MoveCell::withDirection(mount, MoveCell::forward);
    case Turn::Backward:
        return MoveCell::withDirection(mount, MoveCell::backward);
    default:
        return MoveCell::withDirection(mount, MoveCell::idle);
    }
}

CardSearch::Turn CardSearch::turnOfCell(quint8 cell)
{
    return WeaveSimulator::turnOf(cell);
}

CardSearch::Result CardSearch::search(const Options &options, const PickCost &cost) const
{
    Result result;
    const int length = options.patternLength;
    const int picks = std::max(options.bandPicks, length);
    if (length <= 0 || !cost)
        return result;
    std::vector<quint32> bandCosts(size_t(picks) * holes * slants);
    for (int p = 0; p < picks; ++p) {
        for (int h = 0; h < holes; ++h) {
            for (int s = 0; s < slants; ++s)
                bandCosts[(size_t(p) * holes + h) * slants + s] = cost(p, threading[h], s != 0);
        }
    }
    Options band = options;
    band.bandPicks = picks;
    const Track track = trackFor(band);
    Candidate best;
    for (int shift : shiftsFor(band)) {
        for (bool startBackward : {false, true}) {
            Candidate candidate = searchFrom(band, track, bandCosts, shift, startBackward);
            if (candidate.found && (!best.found || candidate.score < best.score))
                best = std::move(candidate);
        }
    }
    if (!best.found)
        return result;
    result.found = true;
    result.cost = best.score.cost;
    result.turns = std::move(best.turns);
    Turn last = Turn::Idle;
    for (Turn turn : result.turns) {
        if (turn == Turn::Idle) {
            ++result.idles;
            continue;
        }
        if (turn == Turn::Forward)
            ++result.forwards;
        result.netTurns += turn == Turn::Forward ? 1 : -1;
        last = turn;
    }
    // The pattern read as a loop: the first turn follows the last one.
    for (Turn turn : result.turns) {
        if (turn == Turn::Idle)
            continue;
        if (turn != last)
            ++result.reversals;
        last = turn;
    }
    return result;
}

// A pattern that is not cyclic shifts the card by some holes per repeat, and later repeats
// show the holes shifted as much; with a single repeat the shift does not matter (-1).
std::vector<int> CardSearch::shiftsFor(const Options &options) const
{
    if (options.cyclic)
        return {0};
    if (options.bandPicks <= options.patternLength)
        return {-1};
    std::vector<int> shifts;
    for (int shift = 0; shift < holes; ++shift)
        shifts.push_back(shift);
    return shifts;
}

quint64 CardSearch::leastCost(const Options &options,
                              const std::vector<const quint32 *> &holeCosts) const
{
    quint64 least = std::numeric_limits<quint64>::max();
    if (options.patternLength <= 0 || int(holeCosts.size()) < holes)
        return least;
    Options band = options;
    band.bandPicks = std::max(options.bandPicks, options.patternLength);
    // A pattern never turns further than its length: such a bound leaves the cost as without
    // one, and the card's hole is all the search needs to follow.
    if (band.maxNetTurns >= band.patternLength)
        band.maxNetTurns = unboundedTwist;
    const Track track = trackFor(band);
    for (int shift : shiftsFor(band))
        least = std::min(least, leastCostFrom(band, track, holeCosts, shift));
    return least;
}

// searchFrom's programme, keeping only each state's least cost, for both starts at once. A
// card that has not turned yet has a single state per start (at home, as the start left it),
// so only turned cards need the position and direction.
quint64 CardSearch::leastCostFrom(const Options &options, const Track &track,
                                  const std::vector<const quint32 *> &holeCosts, int shift) const
{
    constexpr quint64 none = std::numeric_limits<quint64>::max();
    const int length = options.patternLength;
    const int step = std::max(shift, 0);
    const int states = track.positions * directions;
    auto index = [](int position, int backward) { return position * directions + backward; };
    // The hole at the front of each position, and the one before it.
    std::vector<int> fronts(size_t(track.positions));
    std::vector<int> previous(size_t(track.positions));
    for (int position = 0; position < track.positions; ++position) {
        fronts[size_t(position)] = wrap(position - track.origin, holes);
        previous[size_t(position)] = wrap(position - track.origin - 1, holes);
    }
    const int forwardSlant = slantOf(zMount, Turn::Forward) ? 1 : 0;
    const int backwardSlant = slantOf(zMount, Turn::Backward) ? 1 : 0;
    // Per start (the direction of the pattern's last turn): the turned states and the one
    // not turned yet; the positions reached lie within [low, high].
    std::vector<quint64> row[directions];
    std::vector<quint64> next[directions];
    for (int start = 0; start < directions; ++start) {
        row[start].assign(size_t(states), none);
        next[start].assign(size_t(states), none);
    }
    quint64 unturned[directions] = {0, 0};
    int low = track.origin;
    int high = track.origin;
    std::array<quint64, maxHoles> forwardCost;
    std::array<quint64, maxHoles> backwardCost;
    // The positions given a cost within the limit this pick: the next pick starts from them
    // (and from home, while the card may not have turned).
    int firstKept = track.origin;
    int lastKept = track.origin;
    auto relax = [&options](quint64 &cell, quint64 cost) {
        if (cost <= options.costLimit && cost < cell)
            cell = cost;
    };
    auto relaxAt = [&](quint64 &cell, int position, quint64 cost) {
        if (cost > options.costLimit || cost >= cell)
            return;
        cell = cost;
        firstKept = std::min(firstKept, position);
        lastKept = std::max(lastKept, position);
    };
    for (int i = 0; i < length; ++i) {
        // What each hole costs at this pick with either turn's slant, over the repeats.
        for (int h = 0; h < holes; ++h) {
            quint64 forward = 0;
            quint64 backward = 0;
            for (int q = 0, p = i; p < options.bandPicks; ++q, p += length) {
                const quint32 *costs = holeCosts[size_t(wrap(h + q * step, holes))];
                forward += costs[2 * p + forwardSlant];
                backward += costs[2 * p + backwardSlant];
            }
            forwardCost[size_t(h)] = forward;
            backwardCost[size_t(h)] = backward;
        }
        // One turn on: the positions reachable next, within the track.
        const auto [nextLow, nextHigh] = nextRange(track, low, high, length - i - 1);
        auto inside = [nextLow = nextLow, nextHigh = nextHigh](int position) {
            return position >= nextLow && position <= nextHigh;
        };
        bool reached = false;
        firstKept = lastKept = track.origin;
        for (int start = 0; start < directions; ++start) {
            const std::vector<quint64> &from = row[start];
            std::vector<quint64> &to = next[start];
            std::fill(to.begin() + index(nextLow, 0), to.begin() + index(nextHigh + 1, 0), none);
            for (int position = low; position <= high; ++position) {
                const int front = fronts[size_t(position)];
                const int before = previous[size_t(position)];
                int ahead = position - 1;
                int behind = position + 1;
                if (track.wraps) {
                    ahead = wrap(ahead, track.positions);
                    behind = wrap(behind, track.positions);
                }
                for (int backward = 0; backward < directions; ++backward) {
                    const quint64 cost = from[size_t(index(position, backward))];
                    if (cost == none)
                        continue;
                    reached = true;
                    if (options.allowIdles && inside(position)) {
                        relaxAt(to[size_t(index(position, backward))], position,
                                cost + (backward ? backwardCost[size_t(before)]
                                                 : forwardCost[size_t(front)]));
                    }
                    if (inside(ahead)) {
                        relaxAt(to[size_t(index(ahead, 0))], ahead,
                                cost + forwardCost[size_t(before)]);
                    }
                    if (inside(behind)) {
                        relaxAt(to[size_t(index(behind, 1))], behind,
                                cost + backwardCost[size_t(front)]);
                    }
                }
            }
            // The card at home, front hole 0, as a last turn in direction `start` left it.
            const quint64 cost = unturned[start];
            if (cost == none)
                continue;
            reached = true;
            const int origin = track.origin;
            const int ahead = track.wraps ? wrap(origin - 1, track.positions) : origin - 1;
            const int behind = track.wraps ? wrap(origin + 1, track.positions) : origin + 1;
            if (inside(ahead))
                relaxAt(to[size_t(index(ahead, 0))], ahead, cost + forwardCost[size_t(holes - 1)]);
            if (inside(behind))
                relaxAt(to[size_t(index(behind, 1))], behind, cost + backwardCost[0]);
            quint64 idle = none;
            if (options.allowIdles)
                relax(idle, cost + (start ? backwardCost[size_t(holes - 1)] : forwardCost[0]));
            unturned[start] = idle;
        }
        if (!reached)
            return none;
        // A cost limit often leaves a narrow band of net turns: only it is followed on.
        low = track.wraps ? nextLow : std::max(nextLow, firstKept);
        high = track.wraps ? nextHigh : std::min(nextHigh, lastKept);
        for (int start = 0; start < directions; ++start)
            std::swap(row[start], next[start]);
    }
    // The pattern ends on the shift, within the twist bound, after a last turn in the start's
    // direction; a card that never turns stands as after a forward turn.
    quint64 least = none;
    for (int start = 0; start < directions; ++start) {
        for (int position = low; position <= high; ++position) {
            if (shift >= 0 && fronts[size_t(position)] != shift)
                continue;
            if (!track.wraps && std::abs(track.origin - position) > track.maxNetTurns)
                continue;
            least = std::min(least, row[start][size_t(index(position, start))]);
        }
    }
    if (shift <= 0)
        least = std::min(least, unturned[0]);
    return least;
}

quint64 CardSearch::costOf(const Options &options, const std::vector<Turn> &turns,
                           const PickCost &cost) const
{
    const int length = int(turns.size());
    if (length == 0 || !cost)
        return std::numeric_limits<quint64>::max();
    const bool lastBackward = CardStart::endsBackward(
        turns, [](Turn t) { return t != Turn::Idle; }, [](Turn t) { return t == Turn::Backward; });
    int front = 0;
    int shown = CardStart::shownHole(lastBackward, holes);
    bool slant = slantOf(zMount, lastBackward ? Turn::Backward : Turn::Forward);
    quint64 total = 0;
    const int picks = std::max(options.bandPicks, length);
    for (int p = 0; p < picks; ++p) {
        const Turn turn = turns[size_t(p % length)];
        if (turn == Turn::Forward) {
            front = wrap(front - 1, holes);
            shown = front;
        } else if (turn == Turn::Backward) {
            shown = front;
            front = wrap(front + 1, holes);
        }
        if (turn != Turn::Idle)
            slant = slantOf(zMount, turn);
        total += cost(p, threading[size_t(shown)], slant);
        if (p == length - 1 && options.cyclic && front != 0)
            return std::numeric_limits<quint64>::max();
    }
    return total;
}

// Cost of pattern pick i, per hole shown and slant, summed over the repeats; worked out only
// for the picks a search reaches, as a wrong shift or threading often fails within a few.
void CardSearch::repeatCosts(const Options &options, const std::vector<quint32> &bandCosts,
                             int shift, int i, quint64 *costs) const
{
    std::fill(costs, costs + holes * slants, 0);
    for (int q = 0, p = i; p < options.bandPicks; ++q, p += options.patternLength) {
        for (int h = 0; h < holes; ++h) {
            const int hole = wrap(h + q * shift, holes);
            for (int s = 0; s < slants; ++s)
                costs[h * slants + s] += bandCosts[(size_t(p) * holes + hole) * slants + s];
        }
    }
}

// One pick on from positions [low, high], `picksLeft` picks before the pattern ends: a card
// following its net turns moves one position at most, and a card further from home than the
// bound and the picks left allow cannot end within the bound.
std::pair<int, int> CardSearch::nextRange(const Track &track, int low, int high, int picksLeft)
{
    if (track.wraps)
        return {0, track.positions - 1};
    const int farthest = track.maxNetTurns + picksLeft;
    return {std::max({low - 1, track.origin - farthest, 0}),
            std::min({high + 1, track.origin + farthest, track.positions - 1})};
}

// Following the net turns needs a position for every net count the card can reach on its
// way to the bound: at most halfway between the bound and the pattern length.
CardSearch::Track CardSearch::trackFor(const Options &options) const
{
    Track track;
    if (options.maxNetTurns < 0) {
        track.positions = holes;
        return track;
    }
    const int length = options.patternLength;
    const int reach = std::min(length, (options.maxNetTurns + length + 1) / 2);
    track.positions = 2 * reach + 1;
    track.origin = reach;
    track.wraps = false;
    track.maxNetTurns = options.maxNetTurns;
    return track;
}

// The card starts at home as a last turn in direction `startBackward` left it, and must end
// the pattern `shift` holes on (any position when shift < 0) after a last turn in that same
// direction, or without any turn when that direction is forward.
CardSearch::Candidate CardSearch::searchFrom(const Options &options, const Track &track,
                                             const std::vector<quint32> &bandCosts, int shift,
                                             bool startBackward) const
{
    const int length = options.patternLength;
    const int states = track.positions * directions * stages;
    auto index = [](int position, int backward, int turned) {
        return (position * directions + backward) * stages + turned;
    };
    auto frontOf = [this, &track](int position) { return wrap(position - track.origin, holes); };
    struct Cell
    {
        Score score;
        bool reached = false;
    };
    // Only two rows of scores are kept; the way back is a byte per pick and state (the turn
    // taken and the direction and stage it was taken from: the position follows from the
    // turn), so a long pattern's table stays a fraction of its scores.
    std::vector<Cell> row(static_cast<size_t>(states));
    std::vector<Cell> next(static_cast<size_t>(states));
    // Pick i's steps cover the positions the card may stand on after it, from firsts[i]:
    // a card following its net turns is at most i + 1 turns from home.
    std::vector<Step> steps;
    std::vector<size_t> rowStarts;
    std::vector<int> firsts;
    const int width = directions * stages;
    {
        size_t total = 0;
        for (int i = 0, low = track.origin, high = track.origin; i < length; ++i) {
            std::tie(low, high) = nextRange(track, low, high, length - i - 1);
            total += size_t(high - low + 1) * width;
        }
        steps.reserve(total);
    }
    row[size_t(index(track.origin, startBackward ? 1 : 0, 0))].reached = true;
    int low = track.origin;
    int high = track.origin;
    for (int i = 0; i < length; ++i) {
        if (std::none_of(row.begin() + low * width, row.begin() + (high + 1) * width,
                         [](const Cell &cell) { return cell.reached; }))
            return Candidate();
        const auto [nextLow, nextHigh] = nextRange(track, low, high, length - i - 1);
        // Positions outside a row's range are never read: what they held is left there.
        std::fill(next.begin() + nextLow * width, next.begin() + (nextHigh + 1) * width, Cell());
        rowStarts.push_back(steps.size());
        firsts.push_back(nextLow);
        steps.resize(steps.size() + size_t(nextHigh - nextLow + 1) * width);
        Step *back = &steps[rowStarts.back()];
        const int firstState = nextLow * width;
        std::array<quint64, maxHoles * slants> costs;
        repeatCosts(options, bandCosts, std::max(shift, 0), i, costs.data());
        int firstKept = nextHigh + 1;
        int lastKept = nextLow - 1;
        for (int position = low; position <= high; ++position) {
            const int front = frontOf(position);
            for (int backward = 0; backward < directions; ++backward) {
                for (int turned = 0; turned < stages; ++turned) {
                    const int from = index(position, backward, turned);
                    if (!row[size_t(from)].reached)
                        continue;
                    for (Turn turn : turnOrder) {
                        if (turn == Turn::Idle && !options.allowIdles)
                            continue;
                        int to = from;
                        int moved = position;
                        int shown = 0;
                        bool slant = false;
                        Score score = row[size_t(from)].score;
                        if (turn == Turn::Idle) {
                            // The thread and slant of the last turn, at home as the
                            // pattern's last turn left the card before any turn.
                            shown = backward ? wrap(front - 1, holes) : front;
                            slant = slantOf(zMount, backward ? Turn::Backward : Turn::Forward);
                            ++score.changes;
                            ++score.notForward;
                        } else {
                            const bool back = turn == Turn::Backward;
                            moved = position + (back ? 1 : -1);
                            if (track.wraps)
                                moved = wrap(moved, holes);
                            shown = back ? front : frontOf(moved);
                            slant = slantOf(zMount, turn);
                            to = index(moved, back ? 1 : 0, 1);
                            if (back != bool(backward))
                                ++score.changes;
                            if (back)
                                ++score.notForward;
                        }
                        score.cost += costs[shown * slants + (slant ? 1 : 0)];
                        if (score.cost > options.costLimit || moved < nextLow || moved > nextHigh)
                            continue;
                        Cell &cell = next[size_t(to)];
                        if (!cell.reached || score < cell.score) {
                            cell.reached = true;
                            cell.score = score;
                            firstKept = std::min(firstKept, moved);
                            lastKept = std::max(lastKept, moved);
                            back[to - firstState] = Step::of(turn, backward != 0, turned != 0);
                        }
                    }
                }
            }
        }
        std::swap(row, next);
        if (firstKept > lastKept)
            return Candidate();
        // Within a cost limit the positions kept are often a narrow band: only it goes on.
        low = track.wraps ? nextLow : firstKept;
        high = track.wraps ? nextHigh : lastKept;
    }
    Candidate best;
    const std::vector<Cell> &last = row;
    int bestState = -1;
    for (int position = low; position <= high; ++position) {
        if (shift >= 0 && frontOf(position) != shift)
            continue;
        const int twist = track.wraps ? 0 : std::abs(track.origin - position);
        if (twist > track.maxNetTurns && !track.wraps)
            continue;
        for (int turned = 0; turned < stages; ++turned) {
            if (!turned && startBackward)
                continue; // a card that never turns stands as after a forward turn
            const int state = index(position, startBackward ? 1 : 0, turned);
            if (!last[state].reached)
                continue;
            Score score = last[state].score;
            score.twist = twist;
            if (bestState < 0 || score < best.score) {
                bestState = state;
                best.score = score;
            }
        }
    }
    if (bestState < 0)
        return best;
    best.found = true;
    best.turns.resize(size_t(length));
    for (int i = length, state = bestState; i > 0; --i) {
        const Step step =
            steps[rowStarts[size_t(i - 1)] + size_t(state - firsts[size_t(i - 1)] * width)];
        const Turn turn = step.turn();
        best.turns[size_t(i - 1)] = turn;
        int position = state / (directions * stages);
        if (turn != Turn::Idle) {
            position += turn == Turn::Forward ? 1 : -1;
            if (track.wraps)
                position = wrap(position, holes);
        }
        state = index(position, step.backward() ? 1 : 0, step.turned() ? 1 : 0);
    }
    return best;
}
