/*
 * Asks how many warps to insert and on which side of the selected ones, then makes the insertions
 * through the warp edits when the dialog is accepted.
 */
#include "dialogs/insertwarpdialog.h"

#include "document/warpedits.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

InsertWarpDialog::InsertWarpDialog(ProjectParams *params, WarpEdits *edits,
                                   const QList<int> &selectedWarps, QWidget *parent)
    : BandDialog(tr("Inserting new warps"), tr("Parameters"), params, edits, parent),
      selectedWarps(selectedWarps)
{
    countSpin = new QSpinBox;
    countSpin->setObjectName("countSpin");
    // At least 1, so that with a non-empty selection the refreshing call below is always reached.
    countSpin->setRange(1, 50);
    countSpin->setValue(1);
    beforeRadio = new QRadioButton(tr("before"));
    beforeRadio->setObjectName("beforeRadio");
    beforeRadio->setChecked(true);
    afterRadio = new QRadioButton(tr("after"));
    afterRadio->setObjectName("afterRadio");
    setSentence({new QLabel(tr("Insert")), countSpin, choiceBox(beforeRadio, afterRadio),
                 new QLabel(tr("selected warps"))});
}

void InsertWarpDialog::checkBeforeAccept()
{
    const int count = countSpin->value();
    const int offset = afterRadio->isChecked() ? 1 : 0;
    // From the last selected warp down, so that earlier insertions never shift a warp still to
    // be handled; only the very last call refreshes the views.
    for (int k = selectedWarps.size() - 1; k >= 0; --k) {
        // The same index serves all the copies for one selected warp. With warps 2 and 5 selected,
        // a count of 2 and "after", the calls use 6, 6, 3, 3.
        for (int i = 0; i < count; ++i) {
            const bool last = (k == 0 && i == count - 1);
            edits->insertWarp(selectedWarps[k] + offset, last);
        }
    }
    accept();
}
