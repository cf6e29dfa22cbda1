/*
 * Shows the warp selection as a row of boxes under the warp numbers and turns presses on them into
 * signals. The strip keeps no selection of its own: it reads the state through the callbacks of
 * Selection at each paint and press, and whoever receives the signals must change the selection
 * and have the strip repainted. layoutRows sets rowY, on which height, painting and hit testing
 * all rest.
 */
#include "views/selectionstrip.h"

#include "views/chartcolumns.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
// How far a box's cross keeps from its sides.
constexpr int crossInset = 3;
constexpr int numbersGap = 5;
constexpr int rowGap = 15;
constexpr int bottomGap = 10;

// The box is filled with whatever brush the painter holds, so callers set it first. With side 16
// the cross runs from 3 to 13 both ways.
void drawBox(QPainter &painter, int x, int y, int side, bool crossed)
{
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(x, y, side, side);
    if (!crossed)
        return;
    painter.setPen(QPen(Qt::black, 2));
    const int near = crossInset;
    const int far = side - crossInset;
    painter.drawLine(x + near, y + near, x + far, y + far);
    painter.drawLine(x + near, y + far, x + far, y + near);
}
} // namespace

SelectionStrip::SelectionStrip(const ProjectParams *params, Columns columns, Selection selection,
                               QWidget *parent)
    : WarpStrip(params, columns, parent), selection(std::move(selection))
{
    const QString tip = tr("Selection: click the boxes of the warps the Warps and Pattern "
                           "commands act on; the box on the left selects or clears them all "
                           "(Ctrl+A selects all).");
    setToolTip(tip);
    setStatusTip(tip);
    updateView();
}

int SelectionStrip::stripHeight() const
{
    return rowY + cellSize() + bottomGap;
}

void SelectionStrip::layoutRows()
{
    rowY = numberHeight() + rowGap;
}

void SelectionStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    paintWarpNumbers(painter, numberHeight() + numbersGap);
    const int side = boxSide();
    painter.setBrush(Qt::NoBrush);
    drawBox(painter, ChartColumns::numberX, rowY, side, selection.allSelected());
    const QList<bool> &selected = selection.selected();
    // The selection list may differ in length from the warp count; the smaller of the two keeps
    // at() within range.
    const int count = qMin(warpCount(), int(selected.size()));
    for (int w = 0; w < count; ++w) {
        painter.setBrush(selection.lockFill(w));
        drawBox(painter, columnX(w) + cellSize() / 2 - side / 2, rowY, side, selected.at(w));
    }
}

void SelectionStrip::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const int side = boxSide();
    // The lower bound is inclusive because the outline of a box is drawn at rowY + side as well.
    if (pos.y() < rowY || pos.y() > rowY + side)
        return;
    // Left of the columns there is just the select-all box to hit.
    if (warpAt(pos.x()) < 0) {
        if (pos.x() >= ChartColumns::numberX && pos.x() < ChartColumns::numberX + side)
            emit allWarpsSelected();
        return;
    }
    const int warp = warpOfBoxAt(pos.x(), side);
    // A press on a warp that may not be selected is dropped here, without a signal.
    if (warp >= 0 && selection.selectable(warp))
        emit warpSelected(warp);
}
