#include "guess/candidatesearch.h"

#include "guess/permutationtables.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <limits>

namespace {
constexpr quint8 labelMask = 0x3F;
constexpr quint8 slantBit = 0x40;
constexpr quint8 idleCell = 12;
constexpr quint8 backwardCell = 4;
constexpr quint64 idleStep = 50;
} // namespace

CandidateSearch::CandidateSearch(const Warp &warp) : warp(warp)
{
    labels.resize(std::max(warp.comparedPicks, 0));
    for (int p = 0; p < warp.comparedPicks; ++p)
        labels[p] = warp.translated[p] & labelMask;
    slants.resize(std::max(warp.length, 0));
    for (int i = 0; i < warp.length; ++i)
        slants[i] = (warp.translated[i] & slantBit) ? 1 : 0;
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

bool CandidateSearch::run()
{
    const int length = warp.length;
    found = false;
    bestCost = std::numeric_limits<quint64>::max();
    forwardAfter.assign(length + 1, 0);
    backwardAfter.assign(length + 1, 0);
    for (int i = length - 1; i >= 0; --i) {
        const bool forward = slants[i] == mount;
        forwardAfter[i] = forwardAfter[i + 1] + (forward ? 1 : 0);
        backwardAfter[i] = backwardAfter[i + 1] + (forward ? 0 : 1);
    }
    if (length < 1 || (mode == Mode::Forced && idleTarget > length))
        return false;

    stack.assign(length + 1, Node());
    row.assign(length, 0);
    // A cyclic pattern must bring the card back; otherwise every shift per repeat is open.
    stack[0].alive = warp.cyclic ? 1 : quint8((1u << warp.holes) - 1);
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
        if (!apply(child, depth, idle))
            continue;
        row[depth] = moveCell(depth, idle);
        ++depth;
    }
    if (found)
        addSides(best);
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
    if (mode == Mode::Auto && warp.cyclic && allowIdles && !cyclicReachable(node, pick + 1))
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

// With idles free, the remaining picks can shift the card by any amount from all their
// forward moves to all their backward moves.
bool CandidateSearch::cyclicReachable(const Node &node, int nextPick) const
{
    const int n = warp.holes;
    const int forward = forwardAfter[nextPick];
    const int backward = backwardAfter[nextPick];
    if (forward + backward >= n - 1)
        return true;
    for (int d = -forward; d <= backward; ++d) {
        if (((node.pos + d) % n + n) % n == 0)
            return true;
    }
    return false;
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
    const int shift = node.pos;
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
        return idleCell | mount;
    return slants[pick] == mount ? mount : quint8(backwardCell | mount);
}

// Side facing up after each pick: the pair of holes on top starts as (A, last hole).
void CandidateSearch::addSides(std::vector<quint8> &cells) const
{
    const int n = warp.holes;
    int c = 0;
    int d = n - 1;
    for (quint8 &cell : cells) {
        const int direction = (cell >> 2) & 3;
        if (direction == 0) {
            c = (c + n - 1) % n;
            d = (d + n - 1) % n;
        } else if (direction == 1) {
            c = (c + 1) % n;
            d = (d + 1) % n;
        }
        int side = n;
        if (d == c + 1)
            side = d;
        else if (c == d + 1)
            side = c;
        cell = quint8((side << 4) | (cell & 0x8F));
    }
}

QList<quint16> CandidateSearch::solutionCodes(const PermutationTables &tables) const
{
    QList<quint16> codes;
    if (!found)
        return codes;
    const int n = warp.holes;
    for (int c = warp.minColors; c <= warp.maxColors; ++c) {
        const quint8 *table = tables.tables[n - 3][c - 1];
        const int rows = tables.counts[n - 3][c - 1];
        for (int r = 0; r < rows; ++r) {
            const quint8 *threading = table + r * n;
            bool fits = true;
            for (int h = 0; h < n && fits; ++h)
                fits = bestReq[h] == 0 || threading[h] == bestReq[h];
            if (fits)
                codes.append(quint16((c << 13) | r));
        }
    }
    return codes;
}
