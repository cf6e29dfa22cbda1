/*
 * Draws two rows of lock boxes with the warp numbers below them, and turns a click on a box into a
 * signal carrying its warp. It does not change the locks itself: the model does, and its
 * lockChanged signal brings the repaint.
 */
#include "views/band/bandlockersview.h"

#include "models/bandmodel.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int totalRowTop = 10;
} // namespace

BandLockersView::BandLockersView(ProjectParams *params, BandModel *model, QWidget *parent)
    : WarpStrip(params, Columns::Band, parent), model(model)
{
    const QString tip = tr("Locks: the upper box keeps a warp from every change, the lower one "
                           "keeps its slants. Click a box to lock or unlock its warp.");
    setToolTip(tip);
    setStatusTip(tip);
    updateView();
    connect(model, &BandModel::lockChanged, this, qOverload<>(&QWidget::update));
    // A change of all warps can alter their number, so it goes through updateView() rather than a
    // plain repaint.
    connect(model, &BandModel::allWarpsChanged, this, &BandLockersView::updateView);
}

int BandLockersView::stripHeight() const
{
    return 2 * cellSize() + 18 + numberHeight();
}

void BandLockersView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QBrush(Qt::darkGray, Qt::SolidPattern));
    paintLockRow(painter, totalRowTop, model->totalLocks, RowIcons::LockedAll,
                 RowIcons::UnlockedAll);
    // The twist mark stands one cell to the left of the first column and labels the lower row.
    painter.drawImage(QPoint(leftMargin() - cellSize(), shapeRowTop()),
                      twistIcon.image(RowIcons::WarpTwist, cellSize(), devicePixelRatioF()));
    paintLockRow(painter, shapeRowTop(), model->shapeLocks, RowIcons::Locked, RowIcons::Unlocked);
    paintWarpNumbers(painter, 2 * cellSize() + 8 + numberHeight());
}

void BandLockersView::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const int warp = warpOfBoxAt(pos.x(), boxSide());
    if (warp < 0)
        return;
    // These bounds use the same row tops as paintEvent(), so both must change together. A click
    // between the two rows does nothing.
    if (pos.y() >= totalRowTop && pos.y() <= totalRowTop + boxSide())
        emit warpTotallyLocked(warp);
    else if (pos.y() >= shapeRowTop() && pos.y() <= shapeRowTop() + boxSide())
        emit warpShapeLocked(warp);
}
