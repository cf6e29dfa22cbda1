#pragma once

#include "dialogs/banddialog.h"

#include <QList>

// Removes the selected warps after confirmation.
class RemoveWarpDialog : public BandDialog
{
    Q_OBJECT

  public:
    RemoveWarpDialog(ProjectParams *params, DispatchControl *dispatch,
                     const QList<int> &selectedWarps, QWidget *parent = nullptr);

  private slots:
    void checkBeforeAccept() override;

  private:
    QList<int> selectedWarps;
};
