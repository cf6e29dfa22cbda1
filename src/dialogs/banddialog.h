#pragma once

#include "dialogs/customdialog.h"

class DispatchControl;
class ProjectParams;

// Dialog frame for the dialogs that act on the open project, through the document or the
// mediator that keeps every model in step.
class BandDialog : public CustomDialog
{
    Q_OBJECT

  public:
    BandDialog(const QString &title, const QString &groupTitle, ProjectParams *params,
               DispatchControl *dispatch, QWidget *parent = nullptr);

  protected:
    ProjectParams *params;
    DispatchControl *dispatch;
};
