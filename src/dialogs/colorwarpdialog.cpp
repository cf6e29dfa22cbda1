#include "dialogs/colorwarpdialog.h"

#include "control/dispatchcontrol.h"

ColorWarpDialog::ColorWarpDialog(ProjectParams *params, DispatchControl *dispatch,
                                 const QList<int> &selectedWarps, QWidget *parent)
    : WarpQuestionDialog(tr("Painting warps"),
                         tr("Paint the selected warps with the current color?"), params, dispatch,
                         selectedWarps, parent)
{
}

void ColorWarpDialog::apply(const QList<int> &warps)
{
    for (int warpId : warps)
        dispatch->colorWarp(warpId);
}
