#include "models/weavesimulator.h"

#include "base/cardstart.h"
#include "base/encodings.h"
#include "models/cardflips.h"

WeaveSimulator::WeaveSimulator(int nbHoles, int letteringType)
    : nbHoles(qMax(1, nbHoles)), letteringType(letteringType)
{
}

WeaveSimulator::Turn WeaveSimulator::turnOf(quint8 rotation)
{
    switch (MoveCell::directionOf(rotation)) {
    case MoveCell::forward:
        return Turn::Forward;
    case MoveCell::backward:
        return Turn::Backward;
    default:
        return Turn::Idle;
    }
}

bool WeaveSimulator::slantOf(Mount mount, Turn turn)
{
    return (turn == Turn::Backward) != (mount == Mount::Z);
}

QList<WeaveSimulator::Pick> WeaveSimulator::weave(Mount mount, const QList<quint8> &rotations,
                                                  const QList<quint8> &threading,
                                                  int nbRepeats) const
{
    QList<Pick> picks;
    const int length = int(rotations.size());
    if (length == 0 || nbRepeats <= 0)
        return picks;
    // Written in place: appending pick by pick cost more than the weave on long warps.
    picks.resize(qsizetype(length) * nbRepeats);
    Pick *out = picks.data();

    // Before its first turn the card stands at home as the last turn of the pattern left it.
    const bool lastBackward = CardStart::endsBackward(
        rotations, [](quint8 r) { return turnOf(r) != Turn::Idle; },
        [](quint8 r) { return turnOf(r) == Turn::Backward; });
    bool slant = slantOf(mount, lastBackward ? Turn::Backward : Turn::Forward);

    // Each quarter turn brings a new pair of adjacent holes to the top. With `turned` net
    // forward quarter turns, the front hole of the top pair is -turned, the back one the
    // hole before it. A forward turn shows the thread of the hole that just came to the
    // front, a backward turn the one that came to the back; an idle card shows the thread
    // it showed last.
    int turned = 0;
    int shown = CardStart::shownHole(lastBackward, nbHoles);
    auto wrap = [this](int hole) { return ((hole % nbHoles) + nbHoles) % nbHoles; };
    for (int repeat = 0; repeat < nbRepeats; ++repeat) {
        for (int i = 0; i < length; ++i) {
            const Turn turn = turnOf(rotations.at(i));
            if (turn == Turn::Forward) {
                ++turned;
                shown = wrap(-turned);
            } else if (turn == Turn::Backward) {
                --turned;
                shown = wrap(-turned - 1);
            }
            if (turn != Turn::Idle)
                slant = slantOf(mount, turn);
            Pick &pick = *out++;
            pick.color = shown < threading.size() ? threading.at(shown) : 0;
            pick.slant = slant;
            pick.letter =
                quint8(letteringType == Lettering::clockwise ? nbHoles - 1 - shown : shown);
        }
    }
    return picks;
}

QList<WeaveSimulator::Pick> WeaveSimulator::weave(Mount mount, const QList<quint8> &rotations,
                                                  const QList<quint8> &threading, int nbRepeats,
                                                  const QList<int> &flips) const
{
    if (flips.isEmpty())
        return weave(mount, rotations, threading, nbRepeats);
    // A flipped card's turn weaves what the unflipped card's opposite turn would, with its
    // slant too: the mount is swapped along with the sense. So the card weaves its turns as
    // the unflipped card would make them.
    const std::vector<quint8> moves(rotations.cbegin(), rotations.cend());
    const int length = int(rotations.size());
    if (!CardFlips::leavesFlipped(flips)) {
        const std::vector<quint8> pattern = CardFlips::asUnflipped(moves, length, flips);
        return weave(mount, QList<quint8>(pattern.cbegin(), pattern.cend()), threading, nbRepeats);
    }
    // Turned over at the end of each pattern, the card weaves every other repeat by its other
    // face: the band no longer repeats one pattern.
    const std::vector<quint8> band = CardFlips::bandAsUnflipped(moves, length, flips, nbRepeats);
    return weave(mount, QList<quint8>(band.cbegin(), band.cend()), threading, 1);
}
