#pragma once

#include "dialogs/banddialog.h"

#include <QList>

// Asks whether to apply a command to the selected warps (paint them, twist them, remove
// them); the dialog itself is the question, and OK applies the command.
class WarpQuestionDialog : public BandDialog
{
    Q_OBJECT

  protected:
    WarpQuestionDialog(const QString &title, const QString &question, ProjectParams *params,
                       WarpEdits *edits, const QList<int> &selectedWarps, QWidget *parent);

    // Applies the command to the selected warps, in the order they were selected in.
    virtual void apply(const QList<int> &warps) = 0;

  private slots:
    void checkBeforeAccept() override;

  private:
    QList<int> selectedWarps;
};
