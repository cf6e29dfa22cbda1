#pragma once

#include <QtGlobal>

// Where a card stands before its first turn, the one rule the simulator, the guess, the band
// rebuild and the GTT import share. The weaving was under way before the first pick: the card
// stands at home as the last turn of its pattern left it. After a forward turn the front hole
// of the top pair (hole 0) shows with the forward slant; after a backward turn the back hole
// (the last hole) shows with the backward slant. A pattern that never turns counts as after a
// forward turn. So an idle first pick shows what a card at home can show, and every repeat of
// a pattern that returns home looks like the first.
namespace CardStart {

// Whether the last turn of a pattern is backward; `isTurn` and `isBackward` read one pick.
template <typename Picks, typename IsTurn, typename IsBackward>
bool endsBackward(const Picks &picks, IsTurn isTurn, IsBackward isBackward)
{
    for (auto it = picks.rbegin(); it != picks.rend(); ++it) {
        if (isTurn(*it))
            return isBackward(*it);
    }
    return false;
}

// Hole shown at an idle pick before the card's first turn.
constexpr int shownHole(bool lastTurnBackward, int holes)
{
    return lastTurnBackward ? holes - 1 : 0;
}

} // namespace CardStart
