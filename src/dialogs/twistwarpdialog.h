#pragma once

#include "dialogs/warpquestiondialog.h"

// Twists the selected warps: flips their slants, or their mounts in rotations click mode.
class TwistWarpDialog : public WarpQuestionDialog
{
    Q_OBJECT

  public:
    TwistWarpDialog(ProjectParams *params, WarpEdits *edits, const QList<int> &selectedWarps,
                    QWidget *parent = nullptr);

  private:
    void apply(const QList<int> &warps) override;
};
