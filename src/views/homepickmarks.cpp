/*
 * Draws a small flag beside each home pick, on a strip that is a child of the chart it covers. The
 * picks come from the watcher's card turns and the positions from the two callbacks, all read
 * again at each paint, so no state here can go stale. The watcher's signal asks for a repaint, and
 * an event filter on the chart keeps the strip's height in step.
 */
#include "views/homepickmarks.h"

#include "views/loomwatcher.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>

namespace {
constexpr int markHalfHeight = 4;
constexpr int markLength = 7;
} // namespace

HomePickMarks::HomePickMarks(QWidget *chart, LoomWatcher *watcher,
                             std::function<int(int)> rowCentre, std::function<int()> lastPick)
    : QWidget(chart), watcher(watcher), rowCentre(std::move(rowCentre)),
      lastPick(std::move(lastPick))
{
    setObjectName("homePickMarks");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setToolTip(tr("Every card is back at its starting position after the marked picks"));
    // The chart's own resize events reach the strip only through this filter.
    chart->installEventFilter(this);
    connect(watcher, &LoomWatcher::changed, this, qOverload<>(&QWidget::update));
    followChart();
    show();
}

QColor HomePickMarks::markColor()
{
    return QColor(0, 128, 64);
}

// With tipX 8 the flag's base stands at x 1, inside the 9 pixels of the strip. The painter's pen
// and brush stay changed afterwards.
void HomePickMarks::paintMark(QPainter &painter, int tipX, int centreY)
{
    // A small flag pointing at the pick number.
    const QPolygon flag({QPoint(tipX - markLength, centreY - markHalfHeight), QPoint(tipX, centreY),
                         QPoint(tipX - markLength, centreY + markHalfHeight)});
    painter.setPen(Qt::NoPen);
    painter.setBrush(markColor());
    painter.drawPolygon(flag);
}

QList<int> HomePickMarks::markedPicks() const
{
    QList<int> picks;
    const int last = lastPick();
    for (int pick : watcher->turns().homePicks()) {
        // Stopping here relies on the picks coming in ascending order: with picks 4, 8, 12 and a
        // last pick of 10, the result is 4, 8.
        if (pick > last)
            break;
        picks.append(pick);
    }
    return picks;
}

bool HomePickMarks::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        followChart();
    // Passing the event on lets the chart still handle its own resize.
    return QWidget::eventFilter(watched, event);
}

void HomePickMarks::followChart()
{
    setGeometry(0, 0, stripWidth, parentWidget()->height());
    // Keeps the strip above sibling widgets that would otherwise cover the flags.
    raise();
}

void HomePickMarks::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    for (int pick : markedPicks()) {
        const int y = rowCentre(pick);
        // The flag's half height counts too: a flag centred at 50 spans 46 to 54 and is redrawn
        // when the dirty area starts at 54.
        if (y + markHalfHeight >= dirty.top() && y - markHalfHeight <= dirty.bottom())
            paintMark(painter, stripWidth - 1, y);
    }
}
