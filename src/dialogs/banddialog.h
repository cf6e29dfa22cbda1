#pragma once

#include "dialogs/customdialog.h"

class WarpEdits;
class ProjectParams;

// Dialog frame for the dialogs that act on the open project, through its parameters or the
// warp edits that keep every model in step (null for a dialog that edits no warp).
class BandDialog : public CustomDialog
{
    Q_OBJECT

  public:
    BandDialog(const QString &title, const QString &groupTitle, ProjectParams *params,
               WarpEdits *edits, QWidget *parent = nullptr);

  protected:
    ProjectParams *params;
    WarpEdits *edits;
};
