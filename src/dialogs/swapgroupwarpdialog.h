#pragma once

#include "dialogs/groupwarpdialog.h"

// Exchanges two blocks of consecutive warps (or their rotations), one of them reversed and
// both twisted in mirror mode.
class SwapGroupWarpDialog : public GroupWarpDialog
{
    Q_OBJECT

  public:
    SwapGroupWarpDialog(ProjectParams *params, WarpEdits *edits, QWidget *parent = nullptr);

  private slots:
    void checkBeforeAccept() override;

  private:
    QString messageTemplate(bool bandMode, bool mirror) const override;
};
