#include "dialogs/insertwarpdialog.h"

#include "control/dispatchcontrol.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

InsertWarpDialog::InsertWarpDialog(ProjectParams *params, DispatchControl *dispatch,
                                   const QList<int> &selectedWarps, QWidget *parent)
    : BandDialog(tr("Inserting new warps"), tr("Parameters"), params, dispatch, parent),
      selectedWarps(selectedWarps)
{
    countSpin = new QSpinBox;
    countSpin->setObjectName("countSpin");
    countSpin->setRange(1, 50);
    countSpin->setValue(1);
    positionBox = new QGroupBox;
    beforeRadio = new QRadioButton(tr("before"));
    beforeRadio->setObjectName("beforeRadio");
    beforeRadio->setChecked(true);
    afterRadio = new QRadioButton(tr("after"));
    afterRadio->setObjectName("afterRadio");
    auto *positionLayout = new QVBoxLayout;
    positionLayout->addWidget(beforeRadio);
    positionLayout->addWidget(afterRadio);
    positionBox->setLayout(positionLayout);

    auto *layout = new QHBoxLayout;
    layout->addWidget(new QLabel(tr("Insert")));
    layout->addWidget(countSpin);
    layout->addWidget(positionBox);
    layout->addWidget(new QLabel(tr("selected warps")));
    setDialogLayout(layout);
}

void InsertWarpDialog::checkBeforeAccept()
{
    const int count = countSpin->value();
    const int offset = afterRadio->isChecked() ? 1 : 0;
    // From the last selected warp down, so that earlier insertions never shift a warp still to
    // be handled; only the very last call refreshes the views.
    for (int k = selectedWarps.size() - 1; k >= 0; --k) {
        for (int i = 0; i < count; ++i) {
            const bool last = (k == 0 && i == count - 1);
            dispatch->insertWarp(selectedWarps[k] + offset, last);
        }
    }
    accept();
}
