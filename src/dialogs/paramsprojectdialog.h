#pragma once

#include "dialogs/banddialog.h"

class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

// Renames the open project, changes its pattern length and number of repeats, and edits the
// notes that go with the pattern.
class ParamsProjectDialog : public BandDialog
{
    Q_OBJECT

  public:
    ParamsProjectDialog(ProjectParams *params, WarpEdits *edits, QWidget *parent = nullptr);

  private slots:
    void checkBeforeAccept() override;

  private:
    QLineEdit *nameEdit;
    QSpinBox *nbPatternsSpin;
    QSpinBox *patternLengthSpin;
    QSpinBox *nbHolesSpin;
    QPlainTextEdit *notesEdit;
};
