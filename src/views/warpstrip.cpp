/*
 * Ties x positions to warp columns for a strip with one column per warp, and paints the numbers
 * and lock boxes on those same columns. computeGeometry sets the column size and left margin that
 * sizing, hit testing and painting all read, so it has to run again whenever the parameters behind
 * them change.
 */
#include "views/warpstrip.h"

#include "base/projectparams.h"
#include "views/chartcolumns.h"
#include "views/chartlabels.h"

#include <QPainter>

namespace {
// Space left of the last column, so that the last box is not drawn against the edge.
constexpr int rightGap = 10;
} // namespace

WarpStrip::WarpStrip(const ProjectParams *params, Columns columns, QWidget *parent)
    : ChartView(parent), params(params), columns(columns)
{
}

QSize WarpStrip::sizeHint() const
{
    return QSize(left + cell * warpCount() + rightGap, stripHeight());
}

void WarpStrip::computeGeometry()
{
    // The column size comes first because the left margin is computed from it, and layoutRows
    // comes last because it needs the new size.
    cell = columns == Columns::Band ? params->pickWidth() : params->moveSize();
    left = ChartColumns::leftMargin(cell, params->patternLength());
    layoutRows();
}

int WarpStrip::warpCount() const
{
    return params->bandWidth();
}

int WarpStrip::warpAt(int x) const
{
    // Tested before dividing, since division rounds toward zero: with left 30 and cell 20, x = 25
    // would otherwise give warp 0.
    if (x < left || x >= left + cell * warpCount())
        return -1;
    return (x - left) / cell;
}

std::pair<int, int> WarpStrip::warpsIn(const QRect &area) const
{
    const int first = qBound(0, (area.left() - left) / qMax(1, cell), warpCount());
    const int end = qBound(first, (area.right() - left) / qMax(1, cell) + 1, warpCount());
    return {first, end};
}

int WarpStrip::warpOfBoxAt(int x, int side) const
{
    const int warp = warpAt(x);
    if (warp < 0)
        return -1;
    const int offset = (x - left) % cell;
    // With cell 20 and side 14, offsets 3 to 17 hit the box.
    if (offset < cell / 2 - side / 2 || offset > cell / 2 + side / 2)
        return -1;
    return warp;
}

void WarpStrip::paintWarpNumbers(QPainter &painter, int baseline) const
{
    painter.setFont(ChartLabels::smallFont());
    for (int w = 0; w < warpCount(); ++w)
        painter.drawText(columnX(w) + (cell - labels.cardNumberWidth()) / 2, baseline,
                         QString::number(w + 1));
}

void WarpStrip::paintLockRow(QPainter &painter, int y, const QList<bool> &locks,
                             RowIcons::Icon locked, RowIcons::Icon unlocked)
{
    const int side = boxSide();
    const qreal ratio = devicePixelRatioF();
    const QImage &lockedImage = icons.image(locked, side, ratio);
    const QImage &unlockedImage = icons.image(unlocked, side, ratio);
    // Stops at the shorter count, so a lock list shorter than the band is not read past its end.
    const int count = qMin(warpCount(), int(locks.size()));
    for (int w = 0; w < count; ++w) {
        const int x = columnX(w);
        painter.drawRect(QRect(QPoint(x + 2, y), QPoint(x + cell - 3, y + cell - 5)));
        const QPoint corner(x + cell / 2 - side / 2, y + cell / 2 - side / 2);
        painter.drawImage(corner, locks.at(w) ? lockedImage : unlockedImage);
    }
}
