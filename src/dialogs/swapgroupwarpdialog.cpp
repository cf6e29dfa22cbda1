/*
 * Swaps one group of warps with another, pair by pair, once confirmAccept agrees. The base class
 * supplies the pairs and the mirror choice; this class supplies the wording and the edit made for
 * each pair.
 */
#include "dialogs/swapgroupwarpdialog.h"

#include "base/projectparams.h"
#include "document/warpedits.h"

#include <QCheckBox>
#include <QSpinBox>

SwapGroupWarpDialog::SwapGroupWarpDialog(ProjectParams *params, WarpEdits *edits, QWidget *parent)
    : GroupWarpDialog(tr("Swap a group of warps"), tr("Swap "),
                      params->creationMode() == CreationMode::BandClick ? tr(" to warps at ")
                                                                      : tr(" to rotations at "),
                      params, edits, parent)
{
    // While the base constructor runs, a virtual call would not reach the messageTemplate of this
    // class, so the message is set here.
    setMessage();
}

void SwapGroupWarpDialog::checkBeforeAccept()
{
    // A refusal leaves the dialog open and the warps as they were.
    if (!confirmAccept())
        return;
    const bool mirror = mirrorCheck->isChecked();
    for (const auto &[source, destination] : warpPairs())
        edits->swapWarp(source, destination, mirror);
    accept();
}

QString SwapGroupWarpDialog::messageTemplate(bool bandMode, bool mirror) const
{
    if (!mirror)
        return bandMode ? tr("swap warps %1 -> %2 to %3 -> %4")
                        : tr("swap rotations %1 -> %2 to %3 -> %4");
    return bandMode ? tr("swap warps %1 -> %2 with %4 -> %3, then flip all their slants")
                    : tr("swap rotations %1 -> %2 with %4 -> %3, then swap S and Z on all of "
                         "them");
}
