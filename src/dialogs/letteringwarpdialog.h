#pragma once

#include "dialogs/banddialog.h"

#include <QList>

class QCheckBox;
class QPushButton;

// Chooses the warps on whose picks the hole letters are shown.
class LetteringWarpDialog : public BandDialog
{
    Q_OBJECT

  public:
    LetteringWarpDialog(ProjectParams *params, WarpEdits *edits, QWidget *parent = nullptr);

  private slots:
    void checkBeforeAccept() override;
    void selectAll();
    void deselectAll();

  private:
    QPushButton *selectAllButton;
    QPushButton *deselectAllButton;
    QList<QCheckBox *> warpCheckBoxes;
};
