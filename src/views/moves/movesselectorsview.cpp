/*
 * Feeds SelectionStrip with callbacks that read the MovesModel on each call, so the boxes follow
 * the model without a copy of its state. The model's signals only trigger a repaint or updateView.
 */
#include "views/moves/movesselectorsview.h"

#include "models/movesmodel.h"

MovesSelectorsView::MovesSelectorsView(ProjectParams *params, MovesModel *model, QWidget *parent)
    : SelectionStrip(params, Columns::Rotations,
                     {[model] { return model->allSelected; },
                      [model]() -> const QList<bool> & { return model->selectedMoves; },
                      // A locked card's box is black.
                      [model](int warp) {
                          // A warp outside the list counts as unlocked here and gets no fill,
                          // while the last callback defaults to locked and so returns false for
                          // it.
                          return model->lockedMoves.value(warp)
                                     ? QBrush(Qt::black, Qt::SolidPattern)
                                     : QBrush(Qt::NoBrush);
                      },
                      [model](int warp) { return !model->lockedMoves.value(warp, true); }},
                     parent)
{
    connect(model, &MovesModel::selectionChanged, this, qOverload<>(&QWidget::update));
    connect(model, &MovesModel::selectionAllChanged, this, qOverload<>(&QWidget::update));
    connect(model, &MovesModel::allMovesChanged, this, &MovesSelectorsView::updateView);
}
