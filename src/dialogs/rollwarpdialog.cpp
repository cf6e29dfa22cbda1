#include "dialogs/rollwarpdialog.h"

#include "control/dispatchcontrol.h"
#include "document/projectparams.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

RollWarpDialog::RollWarpDialog(ProjectParams *params, DispatchControl *dispatch,
                               const QList<int> &selectedWarps, QWidget *parent)
    : BandDialog(tr("Rolling warps"), tr("Parameters"), params, dispatch, parent),
      selectedWarps(selectedWarps)
{
    countSpin = new QSpinBox;
    countSpin->setObjectName("countSpin");
    // Rolling by a whole pattern would give the same pattern back; a one-pick pattern still
    // keeps the value 1.
    countSpin->setRange(1, qMax(1, params->patternLength - 1));
    countSpin->setValue(1);
    directionBox = new QGroupBox;
    upRadio = new QRadioButton(tr("up"));
    upRadio->setObjectName("upRadio");
    downRadio = new QRadioButton(tr("down"));
    downRadio->setObjectName("downRadio");
    downRadio->setChecked(true);
    auto *directionLayout = new QVBoxLayout;
    directionLayout->addWidget(upRadio);
    directionLayout->addWidget(downRadio);
    directionBox->setLayout(directionLayout);

    auto *layout = new QHBoxLayout;
    layout->addWidget(new QLabel(tr("Roll")));
    layout->addWidget(countSpin);
    layout->addWidget(directionBox);
    layout->addWidget(new QLabel(tr("selected warps")));
    setDialogLayout(layout);
}

void RollWarpDialog::checkBeforeAccept()
{
    const auto count = static_cast<quint32>(countSpin->value());
    const bool toDown = !upRadio->isChecked();
    for (int k = selectedWarps.size() - 1; k >= 0; --k)
        dispatch->rollWarp(selectedWarps[k], count, toDown);
    accept();
}
