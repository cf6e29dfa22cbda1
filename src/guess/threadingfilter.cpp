#include "guess/threadingfilter.h"

#include <algorithm>

namespace {

constexpr int bitsPerHole = 4;
constexpr quint32 holeMask = (1u << bitsPerHole) - 1;
constexpr int maxLabel = int(holeMask);
constexpr int frontShift = 32;
constexpr quint64 frontMask = 0x7;
constexpr int backwardBit = 35;
constexpr int turnedBit = 36;

using Turn = CardSearch::Turn;
constexpr Turn turns[] = {Turn::Forward, Turn::Backward, Turn::Idle};

int wrap(int value, int modulus)
{
    const int r = value % modulus;
    return r < 0 ? r + modulus : r;
}

struct Path
{
    quint32 colours = 0;
    int front = 0;
    bool backward = false;
    bool turned = false;

    static Path unpack(quint64 state)
    {
        Path path;
        path.colours = quint32(state);
        path.front = int((state >> frontShift) & frontMask);
        path.backward = (state >> backwardBit) & 1;
        path.turned = (state >> turnedBit) & 1;
        return path;
    }
    quint64 pack() const
    {
        return quint64(colours) | quint64(front) << frontShift |
               quint64(backward ? 1 : 0) << backwardBit | quint64(turned ? 1 : 0) << turnedBit;
    }
};

} // namespace

ThreadingFilter::ThreadingFilter(int holes, bool zMount, const CardSearch::Options &options,
                                 const std::vector<Pick> &band, int maxPaths)
    : holes(std::clamp(holes, CardSearch::minHoles, CardSearch::maxHoles)), zMount(zMount)
{
    const int length = options.patternLength;
    const int picks = std::max(options.bandPicks, length);
    if (length <= 0)
        return; // nothing to weave: CardSearch finds nothing either
    // Labels the packed state cannot hold, or picks the band lacks: no filtering at all.
    if (int(band.size()) < picks ||
        std::any_of(band.begin(), band.begin() + picks,
                    [](const Pick &pick) { return pick.colour > maxLabel; })) {
        gaveUp = true;
        return;
    }
    // The repeats and starts CardSearch tries, in the same way.
    for (bool startBackward : {false, true}) {
        std::vector<int> shifts{0};
        if (!options.cyclic) {
            shifts = {-1};
            if (picks > length) {
                // Where a pattern not cyclic repeats, each repeat shows the holes some shift on:
                // the first repeat alone tells which holes a card may end on, and only those
                // shifts need following over every repeat.
                shifts.clear();
                for (quint64 state : follow(options, band, length, -1, startBackward, maxPaths))
                    shifts.push_back(Path::unpack(state).front);
                std::sort(shifts.begin(), shifts.end());
                shifts.erase(std::unique(shifts.begin(), shifts.end()), shifts.end());
            }
        }
        for (int shift : shifts) {
            for (quint64 state : follow(options, band, picks, shift, startBackward, maxPaths))
                fixedHoles.push_back(Path::unpack(state).colours);
        }
        if (gaveUp)
            return;
    }
    std::sort(fixedHoles.begin(), fixedHoles.end());
    fixedHoles.erase(std::unique(fixedHoles.begin(), fixedHoles.end()), fixedHoles.end());
}

bool ThreadingFilter::allows(const std::vector<quint8> &threading) const
{
    if (gaveUp)
        return true;
    return std::any_of(fixedHoles.begin(), fixedHoles.end(), [&](quint32 fixed) {
        for (int h = 0; h < holes; ++h) {
            const quint32 colour = (fixed >> (bitsPerHole * h)) & holeMask;
            const quint8 threaded = size_t(h) < threading.size() ? threading[size_t(h)] : 0;
            if (colour != 0 && colour != threaded)
                return false;
        }
        return true;
    });
}

// The paths of one start (the direction of the pattern's last turn) and one shift per repeat
// (a repeat shows the holes `shift` on from the one before; any end position when < 0) that
// weave the first `picks` band picks, as packed states at the pattern's end.
std::vector<quint64> ThreadingFilter::follow(const CardSearch::Options &options,
                                             const std::vector<Pick> &band, int picks, int shift,
                                             bool startBackward, int maxPaths)
{
    const int length = options.patternLength;
    const int step = std::max(shift, 0);
    // Slants do not depend on the threading: a pattern pick whose repeats wish different
    // slants, or not this one, rules out the turn at once.
    auto slantFits = [&](int i, bool slant) {
        for (int p = i; p < picks; p += length) {
            if (band[size_t(p)].slant != slant)
                return false;
        }
        return true;
    };
    // Every repeat of pattern pick i shows hole `shown` moved on by the repeat's shift.
    auto show = [&](quint32 &colours, int i, int shown) {
        for (int q = 0, p = i; p < picks; ++q, p += length) {
            const quint32 wished = band[size_t(p)].colour;
            if (wished == 0)
                return false;
            const int at = bitsPerHole * wrap(shown + q * step, holes);
            const quint32 threaded = (colours >> at) & holeMask;
            if (threaded == 0)
                colours |= wished << at;
            else if (threaded != wished)
                return false;
        }
        return true;
    };
    Path start;
    start.backward = startBackward;
    std::vector<quint64> paths{start.pack()};
    std::vector<quint64> next;
    for (int i = 0; i < length && !paths.empty(); ++i) {
        const bool fits[2] = {slantFits(i, false), slantFits(i, true)};
        next.clear();
        for (quint64 state : paths) {
            const Path from = Path::unpack(state);
            for (Turn turn : turns) {
                if (turn == Turn::Idle && !options.allowIdles)
                    continue;
                Path to = from;
                int shown = 0;
                bool slant = false;
                if (turn == Turn::Idle) {
                    shown = from.backward ? wrap(from.front - 1, holes) : from.front;
                    slant =
                        CardSearch::slantOf(zMount, from.backward ? Turn::Backward : Turn::Forward);
                } else {
                    const bool back = turn == Turn::Backward;
                    to.front = wrap(from.front + (back ? 1 : -1), holes);
                    to.backward = back;
                    to.turned = true;
                    shown = back ? from.front : to.front;
                    slant = CardSearch::slantOf(zMount, turn);
                }
                if (!fits[slant ? 1 : 0] || !show(to.colours, i, shown))
                    continue;
                next.push_back(to.pack());
            }
        }
        std::sort(next.begin(), next.end());
        next.erase(std::unique(next.begin(), next.end()), next.end());
        paths.swap(next);
        if (int(paths.size()) > maxPaths) {
            gaveUp = true;
            return {};
        }
    }
    // How the pattern must end, as CardSearch ends it: on the shift, in the start's direction,
    // and a card that never turns stands as after a forward turn.
    std::vector<quint64> ends;
    for (quint64 state : paths) {
        const Path end = Path::unpack(state);
        if ((shift >= 0 && end.front != shift) || end.backward != startBackward ||
            (!end.turned && startBackward))
            continue;
        ends.push_back(state);
    }
    return ends;
}
