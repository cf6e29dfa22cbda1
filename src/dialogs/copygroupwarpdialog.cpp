/*
 * Adds a threading box to the group dialog and, on OK, copies each source warp to its destination
 * through WarpEdits. The creation mode picks the texts, the box's visibility and the kind of copy.
 */
#include "dialogs/copygroupwarpdialog.h"

#include "base/projectparams.h"
#include "document/warpedits.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QVBoxLayout>

CopyGroupWarpDialog::CopyGroupWarpDialog(ProjectParams *params, WarpEdits *edits, QWidget *parent)
    : GroupWarpDialog(tr("Copy a group of warps"), tr("Copy "),
                      params->creationMode() == CreationMode::BandClick ? tr(" to warps at ")
                                                                      : tr(" to rotations at "),
                      params, edits, parent)
{
    copyThreadingCheck = new QCheckBox(tr("Copy card threading"));
    copyThreadingCheck->setObjectName("copyThreadingCheck");
    copyThreadingCheck->setChecked(true);
    // Threadings only exist apart from the band in rotations click mode; the box goes
    // right below the numbers.
    groupLayout->insertWidget(1, copyThreadingCheck);
    copyThreadingCheck->setVisible(params->creationMode() != CreationMode::BandClick);
    // Called here and not in the base constructor, where the virtual messageTemplate() would not
    // yet reach this class's override.
    setMessage();
}

void CopyGroupWarpDialog::checkBeforeAccept()
{
    if (!confirmAccept())
        return;
    const bool mirror = mirrorCheck->isChecked();
    const bool copyThreading = copyThreadingCheck->isChecked();
    const bool bandMode = params->creationMode() == CreationMode::BandClick;
    // Pairs count from 0, the spin boxes from 1. Copying 3 warps from 1 to 5 gives 0-4, 1-5, 2-6,
    // and in mirror mode 0-6, 1-5, 2-4.
    for (const auto &[source, destination] : warpPairs()) {
        if (bandMode)
            edits->copyWarp(source, destination, mirror);
        else
            edits->copyMoves(source, destination, mirror, copyThreading);
    }
    accept();
}

// The numbered places let mirror mode show the destination backwards: the copy above reads "7 ->
// 5".
QString CopyGroupWarpDialog::messageTemplate(bool bandMode, bool mirror) const
{
    if (!mirror)
        return bandMode ? tr("copy warps %1 -> %2 to %3 -> %4")
                        : tr("copy rotations %1 -> %2 to %3 -> %4");
    return bandMode ? tr("copy warps %1 -> %2 to %4 -> %3, then flip the slants of the copies")
                    : tr("copy rotations %1 -> %2 to %4 -> %3, then swap S and Z on the copies");
}
