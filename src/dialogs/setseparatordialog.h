#pragma once

#include "dialogs/banddialog.h"

#include <QList>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QSpinBox;

// Chooses after which warps a vertical separator line is drawn in the rotations.
class SetSeparatorDialog : public BandDialog
{
    Q_OBJECT

  public:
    SetSeparatorDialog(ProjectParams *params, WarpEdits *edits, QWidget *parent = nullptr);

  private slots:
    void checkBeforeAccept() override;
    void setRegularGap();

  private:
    QGroupBox *createGapBox();

    QGroupBox *gapBox;
    QSpinBox *gapSpin;
    QPushButton *setGapButton;
    QList<QCheckBox *> sepCheckBoxes;
};
