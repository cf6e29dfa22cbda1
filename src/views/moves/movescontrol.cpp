/*
 * Connects the views around the rotation grid to the model. Selector and lock clicks go straight
 * to model slots, while clicks on the grid pass through the two slots here, which refuse locked
 * and void cards and wrap the change in a named project edit. Mount and cycle clicks are only
 * passed on as this object's own signals.
 */
#include "views/moves/movescontrol.h"

#include "base/projectparams.h"
#include "document/project.h"
#include "models/movesmodel.h"
#include "views/moves/moveslockersview.h"
#include "views/moves/movesselectorsview.h"
#include "views/moves/movesszview.h"
#include "views/moves/movesview.h"

// Starts without a QObject parent, so its creator must see to its deletion. The project must not
// be null, as its parameters and model are fetched here.
MovesControl::MovesControl(Project *project, MovesView *view, MovesSelectorsView *selectors,
                           MovesLockersView *lockers, MovesSZView *sz)
    : QObject(nullptr), project(project), params(project->params()), model(project->moves()),
      movesView(view), selectorsView(selectors), lockersView(lockers), szView(sz)
{
    connect(sz, &MovesSZView::mountClicked, this, &MovesControl::mountClicked);
    connect(sz, &MovesSZView::cycleClicked, this, &MovesControl::cycleClicked);
    connect(selectors, &MovesSelectorsView::warpSelected, model, &MovesModel::selectMove);
    connect(selectors, &MovesSelectorsView::allWarpsSelected, model, &MovesModel::selectAllMoves);
    connect(lockers, &MovesLockersView::warpTotallyLocked, model, &MovesModel::totalLockMove);
    connect(view, &MovesView::moveClicked, this, &MovesControl::slotSelectMove);
    connect(view, &MovesView::flipClicked, this, &MovesControl::slotFlip);
}

void MovesControl::slotFlip(int warpId, int pick)
{
    // Checked before the edit begins, so a refused click never reaches the project.
    if (model->lockedMoves.value(warpId) || model->isVoidMove(warpId))
        return;
    project->edit(tr("Flip card"), [&] { model->toggleFlip(warpId, pick); });
}

void MovesControl::slotSelectMove(int warpId, int moveId, bool rightButton)
{
    if (model->lockedMoves.value(warpId) || model->isVoidMove(warpId))
        return;
    // The right button puts the card idle at that pick; any other click toggles the turn.
    if (rightButton)
        project->edit(tr("Put idle"), [&] { model->putIdle(warpId, moveId); });
    else
        project->edit(tr("Turn card"), [&] { model->toggleMove(warpId, moveId); });
}
