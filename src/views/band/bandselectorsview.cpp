#include "views/band/bandselectorsview.h"

#include "models/bandmodel.h"

#include <QMouseEvent>
#include <QPainter>

BandSelectorsView::BandSelectorsView(ProjectParams *params, BandModel *model, QWidget *parent)
    : WarpStrip(params, Columns::Band, parent), model(model)
{
    updateView();
    connect(model, &BandModel::selectionChanged, this, qOverload<>(&QWidget::update));
    connect(model, &BandModel::selectionAllChanged, this, qOverload<>(&QWidget::update));
    connect(model, &BandModel::allWarpsChanged, this, &BandSelectorsView::updateView);
}

int BandSelectorsView::stripHeight() const
{
    return numberHeight() + cellSize() + 25;
}

void BandSelectorsView::layoutRows()
{
    rowY = numberHeight() + 15;
}

void BandSelectorsView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    paintWarpNumbers(painter, numberHeight() + 5);
    // A locked warp cannot be selected: its box is filled, black for a total lock and grey for
    // a shape lock.
    paintSelectionRow(painter, rowY, model->allSelected, model->selectedWarps, [this](int w) {
        if (model->totalLocks.value(w))
            return QBrush(Qt::black, Qt::SolidPattern);
        if (model->shapeLocks.value(w))
            return QBrush(Qt::gray, Qt::SolidPattern);
        return QBrush(Qt::NoBrush);
    });
}

void BandSelectorsView::mousePressEvent(QMouseEvent *event)
{
    const SelectionHit hit = selectionHit(event->position().toPoint(), rowY);
    if (hit.all)
        emit allWarpsSelected();
    else if (hit.warp >= 0 && !model->totalLocks.value(hit.warp, true))
        emit warpSelected(hit.warp);
}
