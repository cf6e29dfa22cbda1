#include "dialogs/removewarpdialog.h"

#include "control/dispatchcontrol.h"

RemoveWarpDialog::RemoveWarpDialog(ProjectParams *params, DispatchControl *dispatch,
                                   const QList<int> &selectedWarps, QWidget *parent)
    : WarpQuestionDialog(tr("Removing warps"), tr("Remove the selected warps?"), params, dispatch,
                         selectedWarps, parent)
{
}

void RemoveWarpDialog::apply(const QList<int> &warps)
{
    // Highest index first: removing a warp shifts only the warps after it.
    for (int k = warps.size() - 1; k >= 0; --k)
        dispatch->removeWarp(warps[k], k == 0);
}
