#include "models/weavecheck.h"

#include "document/projectparams.h"
#include "models/bandmodel.h"
#include "models/movesmodel.h"
#include "models/threadingmodel.h"

#include <QTimer>

namespace {
constexpr quint8 zMount = 1;
constexpr quint8 rotationsClickMode = 2;
} // namespace

WeaveCheck::WeaveCheck(const ProjectParams *params, const BandModel *band,
                       const MovesModel *moves, const ThreadingModel *threading,
                       QObject *parent)
    : QObject(parent), params(params), band(band), moves(moves), threading(threading)
{
    const auto schedule = [this] { scheduleRecount(); };
    connect(band, &BandModel::warpChanged, this, schedule);
    connect(band, &BandModel::letteringChanged, this, schedule);
    connect(band, &BandModel::allWarpsChanged, this, schedule);
    connect(moves, &MovesModel::moveChanged, this, schedule);
    connect(moves, &MovesModel::allMovesChanged, this, schedule);
    connect(threading, &ThreadingModel::threadingChanged, this, schedule);
    connect(threading, &ThreadingModel::allThreadingsChanged, this, schedule);
    lastCount = notWovenCount();
}

QList<quint8> WeaveCheck::rotationsOf(int warpId) const
{
    const bool z = params->warpMounts.value(warpId) == zMount;
    const QList<quint8 *> &lists = params->creationMode == rotationsClickMode
                                       ? moves->moves
                                       : (z ? moves->movesForZ : moves->movesForS);
    const quint8 *list = lists.value(warpId);
    const int length = params->patternLength;
    if (!list || length <= 0 || list[0] == MovesModel::voidMove)
        return {};
    return QList<quint8>(list, list + length);
}

QList<quint8> WeaveCheck::threadingOf(int warpId) const
{
    const bool z = params->warpMounts.value(warpId) == zMount;
    const QList<quint8 *> &lists =
        params->creationMode == rotationsClickMode
            ? threading->threading
            : (z ? threading->threadingForZ : threading->threadingForS);
    const quint8 *holes = lists.value(warpId);
    if (!holes)
        return {};
    return QList<quint8>(holes, holes + params->nbHoles);
}

QList<WeaveSimulator::Pick> WeaveCheck::simulate(int warpId) const
{
    const QList<quint8> rotations = rotationsOf(warpId);
    if (rotations.isEmpty())
        return {};
    const auto mount = params->warpMounts.value(warpId) == zMount ? WeaveSimulator::Mount::Z
                                                                  : WeaveSimulator::Mount::S;
    return WeaveSimulator(params->nbHoles, params->letteringType)
        .weave(mount, rotations, threadingOf(warpId), params->nbPatterns);
}

int WeaveCheck::firstDifferingPick(int warpId) const
{
    if (warpId < 0 || warpId >= band->warps.size())
        return noRotations;
    const QList<WeaveSimulator::Pick> woven = simulate(warpId);
    if (woven.isEmpty())
        return noRotations;
    const QList<quint16> &cells = *band->warps.at(warpId);
    const int picks = int(cells.size()) - 1;
    for (int p = 1; p <= qMax(picks, int(woven.size())); ++p) {
        if (p > picks || p > woven.size())
            return p;
        const quint16 cell = cells.at(p);
        const WeaveSimulator::Pick &pick = woven.at(p - 1);
        if ((cell & BandModel::colorMask) != pick.color ||
            ((cell & BandModel::slantMask) != 0) != pick.slant)
            return p;
    }
    return noDifference;
}

bool WeaveCheck::isWoven(int warpId) const
{
    return firstDifferingPick(warpId) == noDifference;
}

bool WeaveCheck::disagrees(int warpId) const
{
    return firstDifferingPick(warpId) > noDifference;
}

int WeaveCheck::notWovenCount() const
{
    int count = 0;
    for (int w = 0; w < band->warps.size(); ++w)
        count += disagrees(w) ? 1 : 0;
    return count;
}

void WeaveCheck::scheduleRecount()
{
    if (recountPending)
        return;
    recountPending = true;
    QTimer::singleShot(0, this, &WeaveCheck::recount);
}

void WeaveCheck::recount()
{
    recountPending = false;
    const int count = notWovenCount();
    emit recounted();
    if (count == lastCount)
        return;
    lastCount = count;
    emit notWovenCountChanged(count);
}
