/*
 * Turns a click on a hole of the threading grid into a named edit of the project.
 */
#include "views/threading/threadingcontrol.h"

#include "base/projectparams.h"
#include "document/project.h"
#include "models/threadingmodel.h"
#include "views/threading/threadingview.h"

ThreadingControl::ThreadingControl(Project *project, ThreadingView *view)
    : QObject(nullptr), project(project), params(project->params()), model(project->threading()),
      threadingView(view)
{
    // No QObject parent is set: the threading widget holds this object in a unique_ptr.
    connect(view, &ThreadingView::holeClicked, this, &ThreadingControl::slotSelectHole);
}

// The mouse button makes no difference here, so its flag is left unnamed.
void ThreadingControl::slotSelectHole(int cardId, int holeId, bool)
{
    project->edit(tr("Set hole colour"),
                  [&] { model->updateHoleColor(cardId, static_cast<quint8>(holeId)); });
}
