#pragma once

#include "dialogs/banddialog.h"

#include <QList>

// Paints every pick of the selected warps with the current colour, after confirmation.
class ColorWarpDialog : public BandDialog
{
    Q_OBJECT

  public:
    ColorWarpDialog(ProjectParams *params, DispatchControl *dispatch,
                    const QList<int> &selectedWarps, QWidget *parent = nullptr);

  private slots:
    void checkBeforeAccept() override;

  private:
    QList<int> selectedWarps;
};
