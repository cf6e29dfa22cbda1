#include "models/turninglist.h"

#include "document/celllists.h"
#include "document/encodings.h"
#include "document/projectparams.h"

namespace {
using namespace MoveCell;
} // namespace

TurningList::TurningList(const ProjectParams *params, const QList<std::vector<quint8>> &movesForS,
                         const QList<std::vector<quint8>> &movesForZ)
    : params(params), movesForS(movesForS), movesForZ(movesForZ)
{
}

int TurningList::pickCount() const
{
    return qMax(0, params->patternLength);
}

TurningList::Turn TurningList::turnOf(int warp, int pick) const
{
    const bool z = params->warpMounts.value(warp) == WarpMount::Z;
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

QList<TurningList::Run> TurningList::runs(int pick) const
{
    QList<Run> result;
    for (int w = 0; w < params->bandWidth; ++w) {
        const Turn turn = turnOf(w, pick);
        if (!result.isEmpty() && result.last().turn == turn)
            result.last().lastCard = w + 1;
        else
            result.append(Run{w + 1, w + 1, turn});
    }
    return result;
}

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

QString TurningList::line(int pick) const
{
    QStringList parts;
    for (const Run &run : runs(pick))
        parts << cardRange(run.firstCard, run.lastCard) + QLatin1Char(' ') + letter(run.turn);
    return tr("pick %1: %2").arg(pick + 1).arg(parts.join(QStringLiteral(" · ")));
}

QString TurningList::flipLine(int pick) const
{
    QStringList ranges;
    int first = 0;
    for (int w = 0; w <= params->bandWidth; ++w) {
        const bool flips = w < params->bandWidth && cardFlips.value(w).contains(pick + 1);
        if (flips && first == 0)
            first = w + 1;
        if (!flips && first != 0) {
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
