/*
 * Asks for a number of picks and a direction, then rolls each selected warp by them. The spin box
 * limits the count to between 1 and the pattern length less one, so checkBeforeAccept passes it on
 * without testing it: a pattern of 24 picks offers 1 to 23.
 */
#include "dialogs/rollwarpdialog.h"

#include "base/projectparams.h"
#include "document/warpedits.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

RollWarpDialog::RollWarpDialog(ProjectParams *params, WarpEdits *edits,
                               const QList<int> &selectedWarps, QWidget *parent)
    : BandDialog(tr("Rolling warps"), tr("Parameters"), params, edits, parent),
      selectedWarps(selectedWarps)
{
    countSpin = new QSpinBox;
    countSpin->setObjectName("countSpin");
    // Rolling by a whole pattern would give the same pattern back; a one-pick pattern still
    // keeps the value 1.
    countSpin->setRange(1, qMax(1, params->patternLength() - 1));
    countSpin->setValue(1);
    upRadio = new QRadioButton(tr("up"));
    upRadio->setObjectName("upRadio");
    downRadio = new QRadioButton(tr("down"));
    downRadio->setObjectName("downRadio");
    downRadio->setChecked(true);
    setSentence({new QLabel(tr("Roll")), countSpin, choiceBox(upRadio, downRadio),
                 new QLabel(tr("selected warps"))});
}

void RollWarpDialog::checkBeforeAccept()
{
    const auto count = static_cast<quint32>(countSpin->value());
    // Down is checked from the start, so reading the other button alone settles the direction.
    const bool toDown = !upRadio->isChecked();
    for (int k = selectedWarps.size() - 1; k >= 0; --k)
        edits->rollWarp(selectedWarps[k], count, toDown);
    accept();
}
