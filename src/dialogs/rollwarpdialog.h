#pragma once

#include "dialogs/banddialog.h"

#include <QList>

class QRadioButton;
class QSpinBox;

// Rolls the pattern of the selected warps up or down by a number of picks.
class RollWarpDialog : public BandDialog
{
    Q_OBJECT

  public:
    RollWarpDialog(ProjectParams *params, WarpEdits *edits, const QList<int> &selectedWarps,
                   QWidget *parent = nullptr);

  private slots:
    void checkBeforeAccept() override;

  private:
    QList<int> selectedWarps;
    QRadioButton *upRadio;
    QRadioButton *downRadio;
    QSpinBox *countSpin;
};
