/*
 * Connects the band's views to its model. Clicks on the selection and lock boxes go straight to
 * the model, while a click on a pick passes through clickPick(), which chooses between painting
 * and twisting and runs the choice inside Project::edit().
 */
#include "views/band/bandcontrol.h"

#include "base/projectparams.h"
#include "document/project.h"
#include "models/bandmodel.h"
#include "views/band/bandlockersview.h"
#include "views/band/bandselectorsview.h"
#include "views/band/bandview.h"

// It takes no QObject parent, which leaves the unique_ptr in BandWidget as its one owner.
BandControl::BandControl(Project *project, BandView *view, BandLockersView *lockers,
                         BandSelectorsView *selectors)
    : QObject(nullptr), project(project), params(project->params()), model(project->band()),
      bandView(view), lockersView(lockers), selectorsView(selectors)
{
    connect(view, &BandView::pickClicked, this, &BandControl::clickPick);
    connect(selectors, &BandSelectorsView::warpSelected, model, &BandModel::selectWarp);
    connect(selectors, &BandSelectorsView::allWarpsSelected, model, &BandModel::selectAllWarps);
    connect(lockers, &BandLockersView::warpTotallyLocked, model, &BandModel::totalLockWarp);
    connect(lockers, &BandLockersView::warpShapeLocked, model, &BandModel::shapeLockWarp);
}

void BandControl::setMode(PickClick _mode)
{
    mode = _mode;
}

void BandControl::setModel(QList<QList<quint16>> _warps)
{
    model->setModel(std::move(_warps));
}

void BandControl::twistUnlessShapeLocked(int warpId, int pickId)
{
    // A warp outside the lock list counts as locked, so an unknown id changes nothing.
    if (!model->shapeLocks.value(warpId, true))
        model->twistPick(warpId, pickId);
}

// In Paint mode a left click gives false != false and paints, while a right click gives false !=
// true and twists. In FlipSlant mode both results are reversed.
void BandControl::clickPick(int warpId, int pickId, bool rightButton)
{
    // The left button does what the click mode says, the right button the other thing.
    const bool twist = (mode == PickClick::FlipSlant) != rightButton;
    if (twist) {
        project->edit(tr("Flip slant"), [&] { twistUnlessShapeLocked(warpId, pickId); });
    } else {
        project->edit(tr("Paint pick"), [&] { model->colorPick(warpId, pickId, false); });
    }
}
