#pragma once

#include "dialogs/banddialog.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;

// Gives the selected warps a whole pattern at once: a base (pick orientation, or mount of the
// first pick in rotations click mode) and, per pick, twisted or not (backward or not).
class SetPatternDialog : public BandDialog
{
    Q_OBJECT

  public:
    SetPatternDialog(ProjectParams *params, WarpEdits *edits, const QList<int> &selectedWarps,
                     QWidget *parent = nullptr);

  private slots:
    void checkBeforeAccept() override;
    void setClassicTwists(int index);

  private:
    QGroupBox *createBaseBox(bool bandMode);
    QGroupBox *createClassicBox(bool bandMode);
    QLayout *createPickGrid(bool bandMode);

    QList<int> selectedWarps;
    QGroupBox *baseBox;
    QRadioButton *rightRadio;
    QRadioButton *leftRadio;
    QList<QCheckBox *> pickCheckBoxes;
    QComboBox *classicCombo;
};
