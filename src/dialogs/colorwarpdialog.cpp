#include "dialogs/colorwarpdialog.h"

#include "control/dispatchcontrol.h"

#include <QLabel>
#include <QVBoxLayout>

ColorWarpDialog::ColorWarpDialog(ProjectParams *params, DispatchControl *dispatch,
                                 const QList<int> &selectedWarps, QWidget *parent)
    : BandDialog(tr("Painting warps"), tr("Question"), params, dispatch, parent),
      selectedWarps(selectedWarps)
{
    auto *layout = new QVBoxLayout;
    layout->addWidget(new QLabel(tr("Paint selected warps with current color ?")));
    setDialogLayout(layout);
}

void ColorWarpDialog::checkBeforeAccept()
{
    // The dialog itself is the question; OK is the weaver's answer.
    for (int warpId : selectedWarps)
        dispatch->colorWarp(warpId);
    accept();
}
