#pragma once

#include "dialogs/banddialog.h"

class QLineEdit;
class QSpinBox;

// Renames the open project and changes its pattern length and number of repeats.
class ParamsProjectDialog : public BandDialog
{
    Q_OBJECT

  public:
    ParamsProjectDialog(ProjectParams *params, DispatchControl *dispatch,
                        QWidget *parent = nullptr);

  private slots:
    void checkBeforeAccept() override;

  private:
    QLineEdit *nameEdit;
    QSpinBox *nbPatternsSpin;
    QSpinBox *patternLengthSpin;
    QSpinBox *nbHolesSpin;
};
