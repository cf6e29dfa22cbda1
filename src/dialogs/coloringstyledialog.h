#pragma once

#include "dialogs/banddialog.h"

class QGroupBox;
class QRadioButton;

// Chooses how painting one pick colours the other picks of its warp.
class ColoringStyleDialog : public BandDialog
{
    Q_OBJECT

  public:
    ColoringStyleDialog(ProjectParams *params, WarpEdits *edits, QWidget *parent = nullptr);

  private slots:
    void checkBeforeAccept() override;

  private:
    QGroupBox *styleBox;
    QRadioButton *cyclicRadio;
    QRadioButton *notCyclicRadio;
    QRadioButton *letteringRadio;
};
