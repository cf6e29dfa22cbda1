#pragma once

#include "dialogs/groupwarpdialog.h"

// Copies a block of consecutive warps (or their rotations) onto another block, the
// destination reversed and twisted in mirror mode.
class CopyGroupWarpDialog : public GroupWarpDialog
{
    Q_OBJECT

  public:
    CopyGroupWarpDialog(ProjectParams *params, WarpEdits *edits, QWidget *parent = nullptr);

  private slots:
    void checkBeforeAccept() override;

  private:
    QString messageTemplate(bool bandMode, bool mirror) const override;

    QCheckBox *copyThreadingCheck;
};
