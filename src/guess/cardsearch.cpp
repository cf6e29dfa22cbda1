#include "guess/cardsearch.h"

#include "base/cardstart.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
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
    // A pattern that is not cyclic shifts the card by some holes per repeat, and later repeats
    // show the holes shifted as much; with a single repeat the shift does not matter.
    std::vector<int> shifts{0};
    if (!options.cyclic) {
        shifts = {-1};
        if (picks > length) {
            shifts.clear();
            for (int shift = 0; shift < holes; ++shift)
                shifts.push_back(shift);
        }
    }
    Options band = options;
    band.bandPicks = picks;
    const Track track = trackFor(band);
    Candidate best;
    for (int shift : shifts) {
        const std::vector<quint64> pickCosts = repeatCosts(band, bandCosts, std::max(shift, 0));
        for (bool startBackward : {false, true}) {
            Candidate candidate = searchFrom(band, track, pickCosts, shift, startBackward);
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

// Cost of every pattern pick, per hole shown and slant, summed over the repeats.
std::vector<quint64> CardSearch::repeatCosts(const Options &options,
                                             const std::vector<quint32> &bandCosts, int shift) const
{
    const int length = options.patternLength;
    std::vector<quint64> costs(size_t(length) * holes * slants, 0);
    for (int i = 0; i < length; ++i) {
        for (int q = 0; i + q * length < options.bandPicks; ++q) {
            const int p = i + q * length;
            for (int h = 0; h < holes; ++h) {
                const int hole = wrap(h + q * shift, holes);
                for (int s = 0; s < slants; ++s)
                    costs[(size_t(i) * holes + h) * slants + s] +=
                        bandCosts[(size_t(p) * holes + hole) * slants + s];
            }
        }
    }
    return costs;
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
                                             const std::vector<quint64> &pickCosts, int shift,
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
        int from = -1;
        Turn turn = Turn::Forward;
        bool reached = false;
    };
    std::vector<Cell> table(size_t(length + 1) * states);
    table[index(track.origin, startBackward ? 1 : 0, 0)].reached = true;
    for (int i = 0; i < length; ++i) {
        const Cell *row = &table[size_t(i) * states];
        if (std::none_of(row, row + states, [](const Cell &cell) { return cell.reached; }))
            return Candidate();
        Cell *next = &table[size_t(i + 1) * states];
        const quint64 *costs = &pickCosts[size_t(i) * holes * slants];
        for (int position = 0; position < track.positions; ++position) {
            const int front = frontOf(position);
            for (int backward = 0; backward < directions; ++backward) {
                for (int turned = 0; turned < stages; ++turned) {
                    const int from = index(position, backward, turned);
                    if (!row[from].reached)
                        continue;
                    for (Turn turn : turnOrder) {
                        if (turn == Turn::Idle && !options.allowIdles)
                            continue;
                        int to = from;
                        int shown = 0;
                        bool slant = false;
                        Score score = row[from].score;
                        if (turn == Turn::Idle) {
                            // The thread and slant of the last turn, at home as the
                            // pattern's last turn left the card before any turn.
                            shown = backward ? wrap(front - 1, holes) : front;
                            slant = slantOf(zMount, backward ? Turn::Backward : Turn::Forward);
                            ++score.changes;
                            ++score.notForward;
                        } else {
                            const bool back = turn == Turn::Backward;
                            int moved = position + (back ? 1 : -1);
                            if (track.wraps)
                                moved = wrap(moved, holes);
                            else if (moved < 0 || moved >= track.positions)
                                continue;
                            shown = back ? front : frontOf(moved);
                            slant = slantOf(zMount, turn);
                            to = index(moved, back ? 1 : 0, 1);
                            if (back != bool(backward))
                                ++score.changes;
                            if (back)
                                ++score.notForward;
                        }
                        score.cost += costs[shown * slants + (slant ? 1 : 0)];
                        if (score.cost > options.costLimit)
                            continue;
                        Cell &cell = next[to];
                        if (!cell.reached || score < cell.score) {
                            cell.reached = true;
                            cell.score = score;
                            cell.from = from;
                            cell.turn = turn;
                        }
                    }
                }
            }
        }
    }
    Candidate best;
    const Cell *last = &table[size_t(length) * states];
    int bestState = -1;
    for (int position = 0; position < track.positions; ++position) {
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
        const Cell &cell = table[size_t(i) * states + state];
        best.turns[size_t(i - 1)] = cell.turn;
        state = cell.from;
    }
    return best;
}
