#include "views/moves/movesselectorsview.h"

#include "models/movesmodel.h"

#include <QMouseEvent>
#include <QPainter>

MovesSelectorsView::MovesSelectorsView(ProjectParams *params, MovesModel *model, QWidget *parent)
    : WarpStrip(params, Columns::Rotations, parent), model(model)
{
    updateView();
    connect(model, &MovesModel::selectionChanged, this, qOverload<>(&QWidget::update));
    connect(model, &MovesModel::selectionAllChanged, this, qOverload<>(&QWidget::update));
    connect(model, &MovesModel::allMovesChanged, this, &MovesSelectorsView::updateView);
}

int MovesSelectorsView::stripHeight() const
{
    return numberHeight() + cellSize() + 25;
}

void MovesSelectorsView::layoutRows()
{
    rowY = numberHeight() + 15;
}

void MovesSelectorsView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    paintWarpNumbers(painter, numberHeight() + 5);
    // A locked card cannot be selected: its box is filled black.
    paintSelectionRow(painter, rowY, model->allSelected, model->selectedMoves, [this](int w) {
        return model->lockedMoves.value(w) ? QBrush(Qt::black, Qt::SolidPattern)
                                           : QBrush(Qt::NoBrush);
    });
}

void MovesSelectorsView::mousePressEvent(QMouseEvent *event)
{
    const SelectionHit hit = selectionHit(event->position().toPoint(), rowY);
    if (hit.all)
        emit allWarpsSelected();
    else if (hit.warp >= 0 && !model->lockedMoves.value(hit.warp, true))
        emit warpSelected(hit.warp);
}
