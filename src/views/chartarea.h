#pragma once

#include <QScrollArea>

#include <functional>

// The scroll area of a chart (band, rotations, threading). It asks for room to show the
// whole chart, yet can shrink to a small corner of it, so that a large project scrolls
// inside the window instead of growing the window past the screen. Ctrl + wheel over it
// asks for a zoom instead of scrolling, and keeps the point under the cursor where it is.
class ChartArea : public QScrollArea
{
    Q_OBJECT

  public:
    ChartArea(QWidget *chart, const QSize &smallest, QWidget *parent = nullptr);

    // Where the chart's cells lie in it: the zoom scales that rectangle, not the margins
    // around it, so the cell under the cursor stays under it.
    void setGrid(std::function<QRect()> grid) { cells = std::move(grid); }

    // The corner of the chart the area can shrink to; a panel whose chart must always show
    // whole gives its full height.
    void setSmallest(const QSize &size);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    // +1 for a step in, -1 for a step out.
    void zoomRequested(int steps);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

  private:
    void zoomAround(const QPoint &viewportPos, int steps);

    QRect gridRect() const;

    QSize smallest;
    int pendingDelta = 0;
    std::function<QRect()> cells;
};
