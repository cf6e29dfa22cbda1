/*
 * Keeps a chart widget at exactly its size hint.
 */
#include "views/chartview.h"

ChartView::ChartView(QWidget *parent) : QWidget(parent)
{
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ChartView::minimumSizeHint() const
{
    return sizeHint();
}

void ChartView::updateView()
{
    fitGeometry();
    update();
}

void ChartView::fitGeometry()
{
    // Must come first, so that the resize and the listeners to measured find the new geometry.
    computeGeometry();
    resize(sizeHint());
    emit measured();
}
