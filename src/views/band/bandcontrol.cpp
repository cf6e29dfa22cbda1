#include "views/band/bandcontrol.h"

#include "document/projectparams.h"
#include "models/bandmodel.h"
#include "views/band/bandlockersview.h"
#include "views/band/bandselectorsview.h"
#include "views/band/bandview.h"

BandControl::BandControl(ProjectParams *params, BandModel *model, BandView *view,
                         BandLockersView *lockers, BandSelectorsView *selectors)
    : QObject(nullptr), params(params), model(model), bandView(view), lockersView(lockers),
      selectorsView(selectors)
{
    connect(view, &BandView::pickClicked, this, &BandControl::slotSelectPick);
    connect(selectors, &BandSelectorsView::warpSelected, model, &BandModel::selectWarp);
    connect(selectors, &BandSelectorsView::allWarpsSelected, model, &BandModel::selectAllWarps);
    connect(lockers, &BandLockersView::warpTotallyLocked, model, &BandModel::totalLockWarp);
    connect(lockers, &BandLockersView::warpShapeLocked, model, &BandModel::shapeLockWarp);
}

void BandControl::setMode(int _mode)
{
    mode = _mode;
}

void BandControl::setModel(QList<QList<quint16> *> _warps)
{
    model->setModel(_warps);
}

void BandControl::twistUnlessShapeLocked(int warpId, int pickId)
{
    if (!model->shapeLocks.value(warpId, true))
        model->twistPick(warpId, pickId);
}

void BandControl::slotSelectPick(int warpId, int pickId, bool rightButton)
{
    if (mode == 0) {
        if (rightButton)
            twistUnlessShapeLocked(warpId, pickId);
        else
            model->colorPick(warpId, pickId, false);
    } else if (mode == 1) {
        if (rightButton)
            model->colorPick(warpId, pickId, false);
        else
            twistUnlessShapeLocked(warpId, pickId);
    }
}
