/*
 * Keeps one cached count of the cards' turns and tells views when to read it again. Model signals
 * end in invalidate(), which marks the cache stale at once but announces the change later, from
 * the event loop. The recount waits until someone calls turns(), so edits that nobody looks at
 * cost little. The back of the band is not cached, and the status texts depend only on the turns
 * passed in.
 */
#include "views/loomwatcher.h"

#include "base/projectparams.h"
#include "models/bandmodel.h"
#include "models/movesmodel.h"
#include "models/threadingmodel.h"

LoomWatcher::LoomWatcher(ProjectParams *params, BandModel *band, MovesModel *moves,
                         ThreadingModel *threading, QObject *parent)
    : QObject(parent), params(params), band(band), moves(moves), threading(threading)
{
    auto stale = [this] { invalidate(); };
    connect(band, &BandModel::warpChanged, this, stale);
    connect(band, &BandModel::letteringChanged, this, stale);
    connect(band, &BandModel::allWarpsChanged, this, stale);
    connect(moves, &MovesModel::moveChanged, this, stale);
    connect(moves, &MovesModel::allMovesChanged, this, stale);
    connect(moves, &MovesModel::moveGuessed, this, stale);
    connect(moves, &MovesModel::moveToggled, this, stale);
    connect(moves, &MovesModel::moveCleared, this, stale);
    connect(threading, &ThreadingModel::threadingChanged, this, stale);
    connect(threading, &ThreadingModel::allThreadingsChanged, this, stale);
    connect(params, &ProjectParams::dimensionsChanged, this, stale);
}

// The stale flag is set before the early return, so a call to turns() ahead of the queued signal
// still recounts. Ten edits made before the event loop runs again lead to one changed().
void LoomWatcher::invalidate()
{
    turnsStale = true;
    if (notificationPending)
        return;
    notificationPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before emitting, so that a slot which invalidates again gets a new
            // notification queued.
            notificationPending = false;
            emit changed();
        },
        Qt::QueuedConnection);
}

// The first call builds the cache whatever the flag says; later calls update it in place if it is
// stale or was counted with other parameters. The reference points at the cache, so its contents
// change with later updates.
const CardTurns &LoomWatcher::turns()
{
    if (!cachedTurns)
        cachedTurns.emplace(params, moves);
    else if (turnsStale || !cachedTurns->countedWith(params))
        cachedTurns->update(params, moves);
    turnsStale = false;
    return *cachedTurns;
}

// Built anew from the current models on each call, so callers should keep the result while they
// paint.
BackFace LoomWatcher::backFace() const
{
    return BackFace(params, band, moves, threading);
}

// Short enough to leave the other indicators room in a narrow window; the tooltip explains.
QString LoomWatcher::statusText(const CardTurns &turns)
{
    if (!turns.anyMoves())
        return QString();
    const QString repeats =
        turns.repeatsCleanly() ? tr("Repeats cleanly") : tr("Does not repeat cleanly");
    const QString twist = turns.twistNeutral() ? tr("twist-neutral") : tr("twists up");
    // The two verdicts are independent, so "Repeats cleanly, twists up" is possible.
    return tr("%1, %2").arg(repeats, twist);
}

QString LoomWatcher::statusToolTip(const CardTurns &turns)
{
    if (!turns.anyMoves())
        return QString();
    const QString repeats = turns.repeatsCleanly()
                                ? tr("The pattern repeats cleanly: every card is home at its end")
                                : tr("The pattern does not repeat cleanly: some cards are not "
                                     "home at its end");
    const QString twist =
        turns.twistNeutral() ? tr("twist-neutral") : tr("not twist-neutral: some warps twist up");
    return tr("%1; %2.").arg(repeats, twist);
}
