/*
 * Turns per-card move lists into the short text lines read at the loom. turnOf reduces one move to
 * a Turn; groups gathers those turns into packs that turn alike and runs of neighbouring cards;
 * turning and line format the result, and flipLine adds the cards turned over after a pick.
 * Nothing is cached, so each call reads mounts, packs and band width from params, which must
 * outlive the list. Picks and cards count from 0 in the arguments and from 1 in the text.
 */
#include "models/turninglist.h"

#include "base/celllists.h"
#include "base/encodings.h"
#include "base/projectparams.h"

namespace {
using namespace MoveCell;
} // namespace

TurningList::TurningList(const ProjectParams *params, const QList<CellRow> &movesForS,
                         const QList<CellRow> &movesForZ, const QList<QList<int>> &flips)
    : params(params), movesForS(movesForS), movesForZ(movesForZ), cardFlips(flips)
{
}

int TurningList::pickCount() const
{
    return qMax(0, params->patternLength());
}

TurningList::Turn TurningList::turnOf(int warp, int pick) const
{
    const bool z = params->warpMounts().value(warp) == WarpMount::Z;
    // The row is read at pick without a length check, so callers must keep pick within the row.
    const std::vector<quint8> &moves = CellLists::at(z ? movesForZ : movesForS, warp);
    // A void list is marked by its first move; its other bytes mean nothing.
    if (moves.empty() || moves[0] == voidMove || moves[pick] == voidMove)
        return Undefined;
    switch (directionOf(moves[pick])) {
    case forward:
        return Forward;
    case backward:
        return Backward;
    case idle:
        return Idle;
    default:
        return Undefined;
    }
}

// Turns F F B over three cards give the runs 1–2 F and 3–3 B. Packs play no part here, unlike in
// groups.
QList<TurningList::Run> TurningList::runs(int pick) const
{
    QList<Run> result;
    for (int w = 0; w < params->bandWidth(); ++w) {
        const Turn turn = turnOf(w, pick);
        if (!result.isEmpty() && result.last().turn == turn)
            result.last().lastCard = w + 1;
        else
            result.append(Run{w + 1, w + 1, turn});
    }
    return result;
}

// The letters go through translation apart from legend(), so a translation must use the same
// letters in both.
QString TurningList::letter(Turn turn)
{
    switch (turn) {
    case Forward:
        return tr("F", "turn forward");
    case Backward:
        return tr("B", "turn backward");
    case Idle:
        return tr("I", "stay idle");
    case Undefined:
        break;
    }
    return QStringLiteral("?");
}

QString TurningList::legend()
{
    return tr("F: turn forward · B: turn backward · I: stay idle · ?: rotations not known");
}

namespace {
QString cardRange(int first, int last)
{
    return first == last ? QString::number(first) : QStringLiteral("%1–%2").arg(first).arg(last);
}
} // namespace

// turn is written even when the result is false, so it has a meaning only on true. A pack whose
// cards are all Undefined counts as alike and is shown with "?".
bool TurningList::turnsAlike(int pack, int pick, Turn &turn) const
{
    const QList<int> &cards = params->packs().at(pack).cards;
    // Checking the last card covers the whole pack only if its cards are in ascending order. An
    // empty pack, or one reaching past the band, is not named.
    if (cards.isEmpty() || cards.last() >= params->bandWidth())
        return false;
    turn = turnOf(cards.first(), pick);
    for (int card : cards)
        if (turnOf(card, pick) != turn)
            return false;
    return true;
}

QList<TurningList::Group> TurningList::groups(int pick) const
{
    QList<Group> result;
    QList<bool> inAlikePack(qMax(0, params->bandWidth()), false);
    for (int pack = 0; pack < params->packs().count(); ++pack) {
        Turn turn = Undefined;
        if (!turnsAlike(pack, pick, turn))
            continue;
        result.append(Group{pack, 0, 0, turn});
        // These cards are skipped below, so that none appears both in its pack and in a run.
        for (int card : params->packs().at(pack).cards)
            inAlikePack[card] = true;
    }
    // A run stops at a card of a pack named above: it must not seem to include it.
    bool runOpen = false;
    for (int w = 0; w < params->bandWidth(); ++w) {
        if (inAlikePack[w]) {
            runOpen = false;
            continue;
        }
        const Turn turn = turnOf(w, pick);
        // runOpen also keeps a run from extending a pack's entry or reading last() of an empty
        // result. With card 3 in a named pack and 1, 2 and 4 turning forward, the runs are 1–2 and
        // 4, not 1–4.
        if (runOpen && result.last().turn == turn)
            result.last().lastCard = w + 1;
        else
            result.append(Group{-1, w + 1, w + 1, turn});
        runOpen = true;
    }
    return result;
}

QString TurningList::label(const Group &group) const
{
    if (group.pack >= 0)
        return tr("pack %1").arg(params->packs().at(group.pack).name);
    return cardRange(group.firstCard, group.lastCard);
}

QString TurningList::turning(int pick) const
{
    QStringList parts;
    for (const Group &group : groups(pick))
        parts << label(group) + QLatin1Char(' ') + letter(group.turn);
    return parts.join(QStringLiteral(" · "));
}

QString TurningList::line(int pick) const
{
    return tr("pick %1: %2").arg(pick + 1).arg(turning(pick));
}

QString TurningList::flipLine(int pick) const
{
    QStringList ranges;
    int first = 0;
    // Goes one step past the last card, where flips is false, to close a range that reaches the
    // band's edge. first is 0 while no range is open, which no card number can be.
    for (int w = 0; w <= params->bandWidth(); ++w) {
        const bool flips = w < params->bandWidth() && cardFlips.value(w).contains(pick + 1);
        if (flips && first == 0)
            first = w + 1;
        if (!flips && first != 0) {
            // w is the index from 0 of the card after the range, which equals the number from 1 of
            // its last card: flips at indexes 2 to 5 close at w = 6 as 3–6.
            ranges << cardRange(first, w);
            first = 0;
        }
    }
    if (ranges.isEmpty())
        return QString();
    return tr("pick %1: flip %2").arg(pick + 1).arg(ranges.join(QStringLiteral(", ")));
}

QStringList TurningList::lines() const
{
    QStringList result;
    for (int pick = 0; pick < pickCount(); ++pick) {
        result << line(pick);
        const QString flips = flipLine(pick);
        if (!flips.isEmpty())
            result << flips;
    }
    return result;
}
