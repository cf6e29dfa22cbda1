/*
 * Passes the texts to CustomDialog and keeps both pointers without owning them.
 */
#include "dialogs/banddialog.h"

BandDialog::BandDialog(const QString &title, const QString &groupTitle, ProjectParams *params,
                       WarpEdits *edits, QWidget *parent)
    : CustomDialog(title, groupTitle, parent), params(params), edits(edits)
{
}
