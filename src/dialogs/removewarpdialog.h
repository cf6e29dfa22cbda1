/*
 * The base class puts the question and, from checkBeforeAccept, calls apply with the warps given
 * to the constructor.
 */
#pragma once

#include "dialogs/warpquestiondialog.h"

// Removes the selected warps after confirmation.
class RemoveWarpDialog : public WarpQuestionDialog
{
    Q_OBJECT

  public:
    RemoveWarpDialog(ProjectParams *params, WarpEdits *edits, const QList<int> &selectedWarps,
                     QWidget *parent = nullptr);

  private:
    void apply(const QList<int> &warps) override;
};
