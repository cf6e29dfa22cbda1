#include "dialogs/banddialog.h"

BandDialog::BandDialog(const QString &title, const QString &groupTitle, ProjectParams *params,
                       DispatchControl *dispatch, QWidget *parent)
    : CustomDialog(title, groupTitle, parent), params(params), dispatch(dispatch)
{
}
