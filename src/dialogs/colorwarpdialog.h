#pragma once

#include "dialogs/warpquestiondialog.h"

// Paints every pick of the selected warps with the current colour, after confirmation.
class ColorWarpDialog : public WarpQuestionDialog
{
    Q_OBJECT

  public:
    ColorWarpDialog(ProjectParams *params, WarpEdits *edits, const QList<int> &selectedWarps,
                    QWidget *parent = nullptr);

  private:
    void apply(const QList<int> &warps) override;
};
