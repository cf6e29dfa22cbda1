#include "dialogs/removewarpdialog.h"

#include "control/dispatchcontrol.h"

#include <QLabel>
#include <QVBoxLayout>

RemoveWarpDialog::RemoveWarpDialog(ProjectParams *params, DispatchControl *dispatch,
                                   const QList<int> &selectedWarps, QWidget *parent)
    : BandDialog(tr("Removing warps"), tr("Question"), params, dispatch, parent),
      selectedWarps(selectedWarps)
{
    auto *layout = new QVBoxLayout;
    layout->addWidget(new QLabel(tr("Remove selected warps ?")));
    setDialogLayout(layout);
}

void RemoveWarpDialog::checkBeforeAccept()
{
    // The dialog itself is the question; OK is the weaver's answer.
    // Highest index first: removing a warp shifts only the warps after it.
    for (int k = selectedWarps.size() - 1; k >= 0; --k)
        dispatch->removeWarp(selectedWarps[k], k == 0);
    accept();
}
