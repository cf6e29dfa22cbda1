#include "dialogs/removewarpdialog.h"

#include "document/warpedits.h"

RemoveWarpDialog::RemoveWarpDialog(ProjectParams *params, WarpEdits *edits,
                                   const QList<int> &selectedWarps, QWidget *parent)
    : WarpQuestionDialog(tr("Removing warps"), tr("Remove the selected warps?"), params, edits,
                         selectedWarps, parent)
{
}

void RemoveWarpDialog::apply(const QList<int> &warps)
{
    // Highest index first: removing a warp shifts only the warps after it.
    for (int k = warps.size() - 1; k >= 0; --k)
        edits->removeWarp(warps[k], k == 0);
}
