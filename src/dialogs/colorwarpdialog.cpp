/*
 * Supplies the title and question to WarpQuestionDialog, and paints the warps passed to apply()
 * one at a time through WarpEdits.
 */
#include "dialogs/colorwarpdialog.h"

#include "document/warpedits.h"

ColorWarpDialog::ColorWarpDialog(ProjectParams *params, WarpEdits *edits,
                                 const QList<int> &selectedWarps, QWidget *parent)
    : WarpQuestionDialog(tr("Painting warps"),
                         tr("Paint the selected warps with the current color?"), params, edits,
                         selectedWarps, parent)
{
}

void ColorWarpDialog::apply(const QList<int> &warps)
{
    for (int warpId : warps)
        edits->colorWarp(warpId);
}
