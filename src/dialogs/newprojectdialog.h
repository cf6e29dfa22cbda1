#pragma once

#include "dialogs/customdialog.h"

class ProjectParams;
class QLineEdit;
class QSpinBox;

// Asks for the name and dimensions of a new project and writes them into the document.
class NewProjectDialog : public CustomDialog
{
    Q_OBJECT

  public:
    NewProjectDialog(ProjectParams *params, QWidget *parent = nullptr);

  private slots:
    void checkBeforeAccept() override;

  private:
    bool needsConfirmation() const;

    ProjectParams *params;
    QLineEdit *nameEdit;
    QSpinBox *bandWidthSpin;
    QSpinBox *nbHolesSpin;
    QSpinBox *patternLengthSpin;
    QSpinBox *nbPatternsSpin;
};
