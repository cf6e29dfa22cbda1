#pragma once

#include "dialogs/banddialog.h"

#include <QList>

// Twists the selected warps: flips their slants, or their mounts in rotations click mode.
class TwistWarpDialog : public BandDialog
{
    Q_OBJECT

  public:
    TwistWarpDialog(ProjectParams *params, DispatchControl *dispatch,
                    const QList<int> &selectedWarps, QWidget *parent = nullptr);

  private slots:
    void checkBeforeAccept() override;

  private:
    QList<int> selectedWarps;
};
