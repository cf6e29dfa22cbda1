#include "guess/candidatesearch.h"

#include "base/cardstart.h"
#include "base/encodings.h"
#include "base/permutationtables.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <limits>
#include <string_view>

namespace {
constexpr quint64 idleStep = 50;
} // namespace

CandidateSearch::CandidateSearch(const Warp &warp) : warp(warp)
{
    labels.resize(std::max(warp.comparedPicks, 0));
    for (int p = 0; p < warp.comparedPicks; ++p)
        labels[p] = warp.translated[p] & PickCell::colorMask;
    slants.resize(std::max(warp.length, 0));
    for (int i = 0; i < warp.length; ++i)
        slants[i] = (warp.translated[i] & PickCell::slantMask) ? 1 : 0;
    for (int p = warp.length; p < warp.comparedPicks; ++p) {
        if (((warp.translated[p] & PickCell::slantMask) ? 1 : 0) != slants[p % warp.length])
            slantsRepeat = false;
    }
    if (warp.length > 0)
        repeats = std::max(1, (warp.comparedPicks + warp.length - 1) / warp.length);
}

bool CandidateSearch::searchAuto(quint8 searchedMount, bool idles)
{
    mode = Mode::Auto;
    mount = searchedMount;
    allowIdles = idles;
    idleTarget = 0;
    return run();
}

bool CandidateSearch::searchForced(quint8 searchedMount, int idleCount)
{
    mode = Mode::Forced;
    mount = searchedMount;
    allowIdles = true;
    idleTarget = idleCount;
    return run();
}

void CandidateSearch::countMovesAfter()
{
    forwardAfter.assign(warp.length + 1, 0);
    backwardAfter.assign(warp.length + 1, 0);
    for (int i = warp.length - 1; i >= 0; --i) {
        const bool forward = slants[i] == mount;
        forwardAfter[i] = forwardAfter[i + 1] + (forward ? 1 : 0);
        backwardAfter[i] = backwardAfter[i + 1] + (forward ? 0 : 1);
    }
}

bool CandidateSearch::run()
{
    const int length = warp.length;
    found = false;
    bestCost = std::numeric_limits<quint64>::max();
    if (length < 1 || !slantsRepeat || (mode == Mode::Forced && idleTarget > length))
        return false;
    countMovesAfter();
    stack.assign(length + 1, Node());
    // An idle first pick shows what the card at home shows after the pattern's last turn,
    // whose slant the last pick carries (CardStart).
    stack[0].visible = CardStart::shownHole(slants[length - 1] != mount, warp.holes);
    row.assign(length, 0);
    // Only later repeats of a pattern that need not return depend on how far one repeat
    // shifts the card; every shift is open until the picks rule it out.
    stack[0].alive = shiftsMatter() ? quint8((1u << warp.holes) - 1) : 1;
    visited.clear();
    int depth = 0;
    while (depth >= 0) {
        if (depth == length) {
            leaf(stack[depth]);
            --depth;
            continue;
        }
        Node &node = stack[depth];
        if (node.choice >= 2) {
            --depth;
            continue;
        }
        const bool idle = optionIsIdle(node.choice++);
        if (!optionAllowed(node, depth, idle))
            continue;
        Node &child = stack[depth + 1];
        child = node;
        child.choice = 0;
        if (!apply(child, depth, idle) || !firstVisit(child, depth + 1))
            continue;
        row[depth] = moveCell(depth, idle);
        ++depth;
    }
    if (found)
        addSides(best, warp.holes);
    return found;
}

// Candidate order: the automatic rows put the move before the idle at every pick, the
// forced placements put the idle first.
bool CandidateSearch::optionIsIdle(int choice) const
{
    return mode == Mode::Auto ? choice == 1 : choice == 0;
}

bool CandidateSearch::optionAllowed(const Node &node, int pick, bool idle) const
{
    // An idle card keeps the slant of its last turn, which for a first pick is the last
    // turn of the pattern: the band must show that slant.
    if (idle && slants[pick] != slants[pick > 0 ? pick - 1 : warp.length - 1])
        return false;
    if (mode == Mode::Forced) {
        if (idle)
            return node.idles < idleTarget;
        return warp.length - pick - 1 >= idleTarget - node.idles;
    }
    if (!idle)
        return true;
    // An idle first pick belongs to the mount that the slant of that pick points to.
    return allowIdles && (pick > 0 || slants[0] == mount);
}

bool CandidateSearch::apply(Node &node, int pick, bool idle) const
{
    const int n = warp.holes;
    if (idle) {
        node.score += node.penalty;
        node.penalty += idleStep;
        ++node.idles;
    } else {
        node.score += 1;
        node.penalty = idleStep;
        if (slants[pick] == mount) { // forward
            node.pos = (node.pos + n - 1) % n;
            node.visible = node.pos;
        } else {
            node.visible = node.pos;
            node.pos = (node.pos + 1) % n;
        }
        if (node.firstMove < 0)
            node.firstMove = pick;
    }
    // Before the first move, later repeats show what the previous repeat ended on: known
    // only once the row is complete.
    const bool deferred = idle && node.firstMove < 0;
    for (int shift = 0; shift < n; ++shift) {
        if ((node.alive >> shift & 1) && !requireRepeats(node, pick, shift, deferred))
            node.alive &= quint8(~(1u << shift));
    }
    if (node.alive == 0)
        return false;
    if (warp.cyclic && !cyclicReachable(node, pick + 1))
        return false;
    return lowerBound(node, pick + 1) < bestCost;
}

bool CandidateSearch::requireRepeats(Node &node, int pick, int shift, bool deferred) const
{
    const int n = warp.holes;
    quint8 *req = node.req[shift];
    for (int q = 0; q < repeats; ++q) {
        const int p = q * warp.length + pick;
        if (p >= warp.comparedPicks || (q > 0 && deferred))
            break;
        const int hole = (node.visible + (q % n) * shift) % n;
        const quint8 label = labels[p];
        if (label == 0 || label > n)
            return false;
        if (req[hole] == 0)
            req[hole] = label;
        else if (req[hole] != label)
            return false;
    }
    return colorsFit(req);
}

bool CandidateSearch::colorsFit(const quint8 *req) const
{
    int freeHoles = 0;
    int maxLabel = 0;
    std::bitset<8> used;
    for (int h = 0; h < warp.holes; ++h) {
        if (req[h] == 0) {
            ++freeHoles;
        } else {
            used.set(req[h]);
            maxLabel = std::max(maxLabel, int(req[h]));
        }
    }
    const int lowest = std::max(warp.minColors, maxLabel);
    const int highest = std::min(warp.maxColors, int(used.count()) + freeHoles);
    return lowest <= highest;
}

bool CandidateSearch::shiftsMatter() const
{
    return !warp.cyclic && repeats > 1;
}

// Whether the remaining picks can still bring the card back to its start. With idles free
// they shift it by any amount from all their forward moves to all their backward moves;
// with a fixed number of idles, by the moves that stay.
bool CandidateSearch::cyclicReachable(const Node &node, int nextPick) const
{
    const int n = warp.holes;
    const int forward = forwardAfter[nextPick];
    const int backward = backwardAfter[nextPick];
    if (mode == Mode::Auto && !allowIdles)
        return true; // a single row: the last pick decides
    int lowest = -forward;
    int highest = backward;
    int step = 1;
    if (mode == Mode::Forced) {
        const int idles = idleTarget - node.idles;
        // x forward moves become idles, idles - x backward ones: shift = b - a - idles + 2x.
        const int fewest = std::max(0, idles - backward);
        const int most = std::min(forward, idles);
        if (fewest > most)
            return false;
        lowest = backward - forward - idles + 2 * fewest;
        highest = backward - forward - idles + 2 * most;
        step = 2;
    }
    for (int d = lowest; d <= highest; d += step) {
        if (((node.pos + d) % n + n) % n == 0)
            return true;
    }
    return false;
}

// Two rows that reach the same state after the same picks have the same futures; the one
// met first comes first in candidate order, so the later one only matters if it is cheaper.
bool CandidateSearch::firstVisit(const Node &node, int nextPick)
{
    if (warp.length - nextPick < memoMinRemaining || visited.size() >= memoMaxEntries)
        return true;
    StateKey key;
    quint8 *b = key.bytes.data();
    // Without later repeats to check, only whether the card has moved yet matters.
    const qint32 firstMove = shiftsMatter() || node.firstMove < 0 ? node.firstMove : 0;
    const qint32 fields[3] = {nextPick, firstMove, qint32(node.penalty / idleStep)};
    std::memcpy(b, fields, sizeof(fields));
    b += sizeof(fields);
    *b++ = quint8(node.pos);
    *b++ = quint8(node.visible);
    *b++ = quint8(mode == Mode::Forced ? node.idles : 0);
    *b++ = node.alive;
    for (int shift = 0; shift < maxHoles; ++shift) {
        if (node.alive >> shift & 1)
            std::memcpy(b + shift * maxHoles, node.req[shift], maxHoles);
    }
    auto it = visited.find(key);
    if (it == visited.end()) {
        visited.emplace(key, node.score);
        return true;
    }
    if (it->second <= node.score)
        return false;
    it->second = node.score;
    return true;
}

size_t CandidateSearch::StateKeyHash::operator()(const StateKey &key) const
{
    return std::hash<std::string_view>()(
        std::string_view(reinterpret_cast<const char *>(key.bytes.data()), key.bytes.size()));
}

quint64 CandidateSearch::lowerBound(const Node &node, int nextPick) const
{
    const quint64 remaining = quint64(warp.length - nextPick);
    if (mode == Mode::Forced) {
        const quint64 idles = quint64(idleTarget - node.idles);
        return node.score + (remaining - idles) + idleStep * idles;
    }
    quint64 bound = node.score + remaining;
    if (warp.cyclic && allowIdles) {
        const int n = warp.holes;
        const int allMoves = node.pos - forwardAfter[nextPick] + backwardAfter[nextPick];
        if ((allMoves % n + n) % n != 0)
            bound += idleStep - 1; // at least one move must become an idle
    }
    return bound;
}

void CandidateSearch::leaf(const Node &node)
{
    const int n = warp.holes;
    if (warp.cyclic && node.pos != 0)
        return;
    const int shift = shiftsMatter() ? node.pos : 0;
    if (!(node.alive >> shift & 1) || node.score >= bestCost)
        return;
    quint8 req[maxHoles];
    std::memcpy(req, node.req[shift], maxHoles);
    const int leading = node.firstMove < 0 ? warp.length : node.firstMove;
    for (int pick = 0; pick < leading; ++pick) {
        for (int q = 1; q < repeats; ++q) {
            const int p = q * warp.length + pick;
            if (p >= warp.comparedPicks)
                break;
            const int hole = (node.visible + ((q - 1) % n) * shift) % n;
            const quint8 label = labels[p];
            if (label == 0 || label > n || (req[hole] != 0 && req[hole] != label))
                return;
            req[hole] = label;
        }
    }
    if (!colorsFit(req))
        return;
    found = true;
    bestCost = node.score;
    best = row;
    std::memcpy(bestReq, req, maxHoles);
}

quint8 CandidateSearch::moveCell(int pick, bool idle) const
{
    if (idle)
        return quint8(MoveCell::withDirection(mount, MoveCell::idle));
    return slants[pick] == mount ? mount : MoveCell::withDirection(mount, MoveCell::backward);
}

// Side facing up after each pick: the pair of holes on top starts as (A, last hole).
void CandidateSearch::addSides(std::vector<quint8> &cells, int holes)
{
    const int n = holes;
    int c = 0;
    int d = n - 1;
    for (quint8 &cell : cells) {
        const int direction = MoveCell::directionOf(cell);
        if (direction == MoveCell::forward) {
            c = (c + n - 1) % n;
            d = (d + n - 1) % n;
        } else if (direction == MoveCell::backward) {
            c = (c + 1) % n;
            d = (d + 1) % n;
        }
        int side = n;
        if (d == c + 1)
            side = d;
        else if (c == d + 1)
            side = c;
        cell = MoveCell::withSide(cell, side);
    }
}

QList<quint16> CandidateSearch::solutionCodes(const PermutationTables &tables) const
{
    QList<quint16> codes;
    if (!found)
        return codes;
    const int n = warp.holes;
    for (int c = warp.minColors; c <= warp.maxColors; ++c) {
        const quint8 *table = tables.tables[n - 3][c - 1].data();
        const int rows = tables.counts[n - 3][c - 1];
        for (int r = 0; r < rows; ++r) {
            const quint8 *threading = table + r * n;
            bool fits = true;
            for (int h = 0; h < n && fits; ++h)
                fits = bestReq[h] == 0 || threading[h] == bestReq[h];
            if (fits)
                codes.append(SolutionCode::make(c, r));
        }
    }
    return codes;
}
