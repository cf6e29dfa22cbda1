#include "dialogs/twistwarpdialog.h"

#include "control/dispatchcontrol.h"

TwistWarpDialog::TwistWarpDialog(ProjectParams *params, DispatchControl *dispatch,
                                 const QList<int> &selectedWarps, QWidget *parent)
    : WarpQuestionDialog(tr("Twisting warps"), tr("Twist selected warps ?"), params, dispatch,
                         selectedWarps, parent)
{
}

void TwistWarpDialog::apply(const QList<int> &warps)
{
    for (int k = warps.size() - 1; k >= 0; --k)
        dispatch->twistWarp(warps[k]);
}
