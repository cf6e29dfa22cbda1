/*
 * Keeps the selection given at construction until the dialog is accepted and the insertions are
 * made.
 */
#pragma once

#include "dialogs/banddialog.h"

#include <QList>

class QRadioButton;
class QSpinBox;

// Inserts new warps before or after each selected warp.
class InsertWarpDialog : public BandDialog
{
    Q_OBJECT

  public:
    InsertWarpDialog(ProjectParams *params, WarpEdits *edits, const QList<int> &selectedWarps,
                     QWidget *parent = nullptr);

  private slots:
    void checkBeforeAccept() override;

  private:
    QRadioButton *afterRadio;
    QRadioButton *beforeRadio;
    QSpinBox *countSpin;
    // Expected in ascending order, because the insertions run from its end.
    QList<int> selectedWarps;
};
