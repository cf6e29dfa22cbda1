/*
 * Shows a row of lock boxes with warp numbers below, and turns a press on a box into a signal. The
 * view does not change the locks itself: it reads them from the model when painting and repaints
 * when the model reports a change.
 */
#include "views/moves/moveslockersview.h"

#include "models/movesmodel.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
// Shared by painting and hit testing, so that clicks match the boxes drawn.
constexpr int rowTop = 10;
} // namespace

MovesLockersView::MovesLockersView(ProjectParams *params, MovesModel *model, QWidget *parent)
    : WarpStrip(params, Columns::Rotations, parent), model(model)
{
    const QString tip = tr("Locks: a locked card keeps its rotations and threading. Click a box "
                           "to lock or unlock its card.");
    setToolTip(tip);
    setStatusTip(tip);
    updateView();
    connect(model, &MovesModel::lockChanged, this, qOverload<>(&QWidget::update));
    connect(model, &MovesModel::allMovesChanged, this, &MovesLockersView::updateView);
}

// Tied to the number position in paintEvent: with a cell of 20 and a number height of 15 the strip
// is 54 high and the numbers are placed at 44.
int MovesLockersView::stripHeight() const
{
    return cellSize() + numberHeight() + 19;
}

void MovesLockersView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QBrush(Qt::darkGray, Qt::SolidPattern));
    paintLockRow(painter, rowTop, model->lockedMoves, RowIcons::LockedAll, RowIcons::UnlockedAll);
    paintWarpNumbers(painter, cellSize() + 9 + numberHeight());
}

void MovesLockersView::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const int warp = warpOfBoxAt(pos.x(), boxSide());
    // A negative warp means no box at that x. With a box side of 16, y from 10 to 26 counts, both
    // ends included.
    if (warp >= 0 && pos.y() >= rowTop && pos.y() <= rowTop + boxSide())
        emit warpTotallyLocked(warp);
}
