#include "dialogs/twistwarpdialog.h"

#include "control/dispatchcontrol.h"

#include <QLabel>
#include <QVBoxLayout>

TwistWarpDialog::TwistWarpDialog(ProjectParams *params, DispatchControl *dispatch,
                                 const QList<int> &selectedWarps, QWidget *parent)
    : BandDialog(tr("Twisting warps"), tr("Question"), params, dispatch, parent),
      selectedWarps(selectedWarps)
{
    auto *layout = new QVBoxLayout;
    layout->addWidget(new QLabel(tr("Twist selected warps ?")));
    setDialogLayout(layout);
}

void TwistWarpDialog::checkBeforeAccept()
{
    for (int k = selectedWarps.size() - 1; k >= 0; --k)
        dispatch->twistWarp(selectedWarps[k]);
    accept();
}
