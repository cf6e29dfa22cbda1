#include "views/chartarea.h"

#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

namespace {
// One notch of a common mouse wheel.
constexpr int wheelNotch = 120;
} // namespace

ChartArea::ChartArea(QWidget *chart, const QSize &smallest, QWidget *parent)
    : QScrollArea(parent), smallest(smallest)
{
    setWidget(chart);
    // A chart resized by new sizes or a new band asks its area for room again.
    chart->installEventFilter(this);
}

bool ChartArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == widget() && event->type() == QEvent::Resize)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

QSize ChartArea::sizeHint() const
{
    // Room for the whole chart and for either scroll bar, which may appear when the window
    // is smaller than this.
    const int frame = 2 * frameWidth();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const QSize chart = widget() ? widget()->sizeHint() : QSize(0, 0);
    return chart + QSize(frame + bar, frame + bar);
}

void ChartArea::setSmallest(const QSize &size)
{
    if (size == smallest)
        return;
    smallest = size;
    updateGeometry();
}

QSize ChartArea::minimumSizeHint() const
{
    return sizeHint().boundedTo(smallest);
}

void ChartArea::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QScrollArea::wheelEvent(event);
        return;
    }
    // Touchpads send many small deltas: one zoom step per notch's worth.
    pendingDelta += event->angleDelta().y();
    while (qAbs(pendingDelta) >= wheelNotch) {
        const int step = pendingDelta > 0 ? 1 : -1;
        pendingDelta -= step * wheelNotch;
        zoomAround(event->position().toPoint(), step);
    }
    event->accept();
}

QRect ChartArea::gridRect() const
{
    const QRect grid = cells ? cells() : QRect();
    return grid.width() > 0 && grid.height() > 0 ? grid : widget()->rect();
}

// The chart grows or shrinks about the point under the cursor: the same part of the band
// stays under it, as far as the scroll bars can go.
void ChartArea::zoomAround(const QPoint &viewportPos, int steps)
{
    QWidget *chart = widget();
    if (!chart || chart->width() <= 0 || chart->height() <= 0) {
        emit zoomRequested(steps);
        return;
    }
    const QPointF before = chart->mapFrom(viewport(), viewportPos);
    const QRect gridBefore = gridRect();
    const QPointF fraction((before.x() - gridBefore.left()) / gridBefore.width(),
                           (before.y() - gridBefore.top()) / gridBefore.height());
    emit zoomRequested(steps);
    const QRect gridAfter = gridRect();
    const QPointF after(gridAfter.left() + fraction.x() * gridAfter.width(),
                        gridAfter.top() + fraction.y() * gridAfter.height());
    const QPoint drift = chart->mapTo(viewport(), after.toPoint()) - viewportPos;
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + drift.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() + drift.y());
}
