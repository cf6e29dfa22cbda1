/*
 * Sets up a selection strip for the band's warps. The strip gets its state through callables that
 * read the model, and the model's signals make it repaint or update.
 */
#include "views/band/bandselectorsview.h"

#include "models/bandmodel.h"

namespace {
// A totally locked warp's box is black, a shape-locked one's grey.
QBrush lockFill(const BandModel *model, int warp)
{
    // The total lock is tested first, so a warp with both locks shows black.
    if (model->totalLocks.value(warp))
        return QBrush(Qt::black, Qt::SolidPattern);
    if (model->shapeLocks.value(warp))
        return QBrush(Qt::gray, Qt::SolidPattern);
    return QBrush(Qt::NoBrush);
}
} // namespace

// The callables keep the bare model pointer, so the model must outlive the strip. The second one
// spells out its return type to hand over the model's own list instead of a copy.
BandSelectorsView::BandSelectorsView(ProjectParams *params, BandModel *model, QWidget *parent)
    : SelectionStrip(params, Columns::Band,
                     {[model] { return model->allSelected; },
                      [model]() -> const QList<bool> & { return model->selectedWarps; },
                      [model](int warp) { return lockFill(model, warp); },
                      [model](int warp) { return !model->totalLocks.value(warp, true); }},
                     parent)
{
    connect(model, &BandModel::selectionChanged, this, qOverload<>(&QWidget::update));
    connect(model, &BandModel::selectionAllChanged, this, qOverload<>(&QWidget::update));
    connect(model, &BandModel::allWarpsChanged, this, &BandSelectorsView::updateView);
}
