#pragma once

#include "dialogs/banddialog.h"

class QCheckBox;
class QLabel;
class QSpinBox;

// Copies a block of consecutive warps (or their rotations) onto another block, the
// destination reversed and twisted in mirror mode.
class CopyGroupWarpDialog : public BandDialog
{
    Q_OBJECT

  public:
    CopyGroupWarpDialog(ProjectParams *params, DispatchControl *dispatch,
                        QWidget *parent = nullptr);

  private slots:
    void checkBeforeAccept() override;
    void fromChanged(int val);
    void nbWarpChanged(int val);
    void toChanged(int val);
    void setMessage();

  private:
    int movedOffCollision(int val, int last) const;

    QSpinBox *fromSpin;
    QSpinBox *nbWarpSpin;
    QSpinBox *toSpin;
    QLabel *messageLabel;
    QCheckBox *mirrorCheck;
    QCheckBox *copyThreadingCheck;
    int lastFrom = 1;
    int lastTo = 2;
};
