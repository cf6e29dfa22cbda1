#pragma once

#include "dialogs/banddialog.h"

class QCheckBox;
class QLabel;
class QSpinBox;

// Exchanges two blocks of consecutive warps (or their rotations), one of them reversed and
// both twisted in mirror mode.
class SwapGroupWarpDialog : public BandDialog
{
    Q_OBJECT

  public:
    SwapGroupWarpDialog(ProjectParams *params, DispatchControl *dispatch,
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
    int lastFrom = 1;
    int lastTo = 2;
};
