/*
 * Shows a question and, in checkBeforeAccept, hands the warps to the subclass's apply before
 * closing. The list is copied at construction, so later changes to the caller's list do not reach
 * the command.
 */
#include "dialogs/warpquestiondialog.h"

#include <QLabel>
#include <QVBoxLayout>

WarpQuestionDialog::WarpQuestionDialog(const QString &title, const QString &question,
                                       ProjectParams *params, WarpEdits *edits,
                                       const QList<int> &selectedWarps, QWidget *parent)
    : BandDialog(title, tr("Question"), params, edits, parent), selectedWarps(selectedWarps)
{
    auto *layout = new QVBoxLayout;
    layout->addWidget(new QLabel(question));
    setDialogLayout(layout);
}

void WarpQuestionDialog::checkBeforeAccept()
{
    apply(selectedWarps);
    accept();
}
