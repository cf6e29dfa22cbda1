#include "views/threading/threadingcontrol.h"

#include "document/projectparams.h"
#include "models/threadingmodel.h"
#include "views/threading/threadingview.h"

ThreadingControl::ThreadingControl(ProjectParams *params, ThreadingModel *model,
                                   ThreadingView *view)
    : QObject(nullptr), params(params), model(model), threadingView(view)
{
    connect(params, &ProjectParams::nbHolesChanged, this, &ThreadingControl::nbHolesChanged);
    connect(view, &ThreadingView::holeClicked, this, &ThreadingControl::slotSelectHole);
}

void ThreadingControl::slotSelectHole(int cardId, int holeId, bool)
{
    model->updateHoleColor(cardId, static_cast<quint8>(holeId));
}

void ThreadingControl::nbHolesChanged()
{
    model->updateForNewNbHoles();
}
