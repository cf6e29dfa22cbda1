/*
 * Asks for confirmation, then twists the selected warps one by one. The click mode changes only
 * the wording, which speaks of cards turned over in rotations click mode and of slants otherwise;
 * apply makes the same call in both.
 */
#include "dialogs/twistwarpdialog.h"

#include "base/projectparams.h"
#include "document/warpedits.h"

TwistWarpDialog::TwistWarpDialog(ProjectParams *params, WarpEdits *edits,
                                 const QList<int> &selectedWarps, QWidget *parent)
    : WarpQuestionDialog(params->creationMode() == CreationMode::RotationsClick
                             ? tr("Flipping mounts")
                             : tr("Flipping slants"),
                         params->creationMode() == CreationMode::RotationsClick
                             ? tr("Turn the selected cards over, S becoming Z and Z becoming S?")
                             : tr("Flip the slant of every pick of the selected warps?"),
                         params, edits, selectedWarps, parent)
{
}

void TwistWarpDialog::apply(const QList<int> &warps)
{
    // An empty selection starts k at -1 and twists nothing.
    for (int k = warps.size() - 1; k >= 0; --k)
        edits->twistWarp(warps[k]);
}
