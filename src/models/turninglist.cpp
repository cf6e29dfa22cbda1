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

QString TurningList::line(int pick) const
{
    QStringList parts;
    for (const Run &run : runs(pick)) {
        const QString cards = run.firstCard == run.lastCard
                                  ? QString::number(run.firstCard)
                                  : QStringLiteral("%1–%2").arg(run.firstCard).arg(run.lastCard);
        parts << cards + QLatin1Char(' ') + letter(run.turn);
    }
    return tr("pick %1: %2").arg(pick + 1).arg(parts.join(QStringLiteral(" · ")));
}

QStringList TurningList::lines() const
{
    QStringList result;
    for (int pick = 0; pick < pickCount(); ++pick)
        result << line(pick);
    return result;
}
