/*
 * Paints the rotation grid from the MovesModel and turns clicks into moveClicked or flipClicked,
 * without changing the model itself. computeGeometry derives the edges from the cell size and
 * pattern length; painting, partial updates and hit tests share them. Rows count upwards from
 * bottom, so y is turned round in the conversions. A changed move repaints one column, and
 * painting limits itself to the exposed cells.
 */
#include "views/moves/movesview.h"

#include "base/projectparams.h"
#include "models/movesmodel.h"
#include "models/rotationlook.h"
#include "views/chartcolumns.h"
#include "views/chartlabels.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cstdlib>

namespace {
constexpr int numberGap = 5;
} // namespace

MovesView::MovesView(ProjectParams *params, MovesModel *model, QWidget *parent)
    : ChartView(parent), params(params), model(model)
{
    fitGeometry();

    connect(model, &MovesModel::moveChanged, this, &MovesView::updateMove);
    connect(model, &MovesModel::allMovesChanged, this, &MovesView::updateView);
}

QSize MovesView::sizeHint() const
{
    return QSize(left + size * params->bandWidth() + 10, bottom + 10);
}

void MovesView::computeGeometry()
{
    size = params->moveSize();
    left = ChartColumns::leftMargin(size, params->patternLength());
    top = labels.smallHeight() + 15;
    bottom = top + params->patternLength() * size;
}

QRect MovesView::warpRect(int warpId) const
{
    // The cell outlines are 2 pixels wide and straddle the column's edges.
    const int x = left + warpId * size;
    // A flip after the last pick straddles the top edge.
    return QRect(QPoint(x - 2, top - qMax(2, size / 4) - 2), QPoint(x + size + 2, bottom + 2));
}

void MovesView::updateMove(int warpId)
{
    // An index outside the band repaints the whole chart.
    if (warpId >= 0 && warpId < params->bandWidth())
        update(warpRect(warpId));
    else
        update();
}

void MovesView::updateCyclic(int)
{
    update();
}

const std::vector<quint8> &MovesView::shownMoves(int warpId) const
{
    return model->shownMoves(warpId);
}

void MovesView::paintCell(QPainter &painter, int warpId, int moveId, quint8 move)
{
    const int x = left + warpId * size;
    // With bottom 270 and 20-pixel cells, move 0 has its top at 250 and move 2 at 210.
    const int y = bottom - (moveId + 1) * size;
    painter.setPen(QPen(RotationLook::border(), 2));
    painter.setBrush(QBrush(RotationLook::fill(RotationLook::kindOf(move)), Qt::SolidPattern));
    painter.drawRect(x, y, size, size);
    if (move == MoveCell::voidMove) {
        painter.drawLine(x, y, x + size, y + size);
        painter.drawLine(x + size, y, x, y + size);
    }
    // The void value is ruled out before the mask, so its bits are never read as a twist.
    if (move != MoveCell::voidMove && (move & MoveCell::twistMask)) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(QBrush(Qt::red, Qt::SolidPattern));
        painter.drawRect(x + (size - 6) / 2, y + (size - 6) / 2, 6, 6);
    }
}

// A red diamond astride the line between the two picks: the card is turned over there.
void MovesView::paintFlip(QPainter &painter, int warpId, int pick)
{
    const int centreX = left + warpId * size + size / 2;
    // Line n lies above pick n counted from 1: with bottom 270 and size 20, pick 1 gives 250, and
    // the last pick gives the top edge.
    const int lineY = bottom - pick * size;
    const int half = qMax(3, size / 3);
    const int reach = qMax(2, size / 4);
    const QPoint diamond[4] = {QPoint(centreX - half, lineY), QPoint(centreX, lineY - reach),
                               QPoint(centreX + half, lineY), QPoint(centreX, lineY + reach)};
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(QBrush(flipColor()));
    painter.drawPolygon(diamond, 4);
}

QColor MovesView::flipColor()
{
    return QColor(210, 30, 30);
}

void MovesView::paintEvent(QPaintEvent *event)
{
    // Only what is exposed: a scroll or a changed cell costs a few cells, not the chart.
    const QRect dirty = event->rect();
    // Guards the divisions below against a zero size.
    const int cell = qMax(1, size);
    // One extra cell on each side covers outlines that straddle the edges and the rounding of the
    // division. With left 40 and size 20, an exposed x range of 100 to 139 gives warps 2 to 5.
    const int firstWarp = qMax(0, (dirty.left() - left) / cell - 1);
    const int lastWarp = qMin(params->bandWidth() - 1, (dirty.right() - left) / cell + 1);
    // Rows run upwards, so the lower edge of the exposed area gives the first move.
    const int firstMove = qMax(0, (bottom - dirty.bottom()) / cell - 1);
    const int lastMove = qMin(params->patternLength() - 1, (bottom - dirty.top()) / cell + 1);

    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    if (dirty.left() < left) {
        painter.setFont(ChartLabels::numberFont());
        const QFontMetrics metrics = painter.fontMetrics();
        const int toBaseline = metrics.capHeight() / 2;
        for (int i = firstMove; i <= lastMove; ++i) {
            const QString number = QString::number(i + 1);
            painter.drawText(left - numberGap - metrics.horizontalAdvance(number),
                             bottom - i * size - size / 2 + toBaseline, number);
        }
    }
    if (dirty.top() < top) {
        painter.setFont(ChartLabels::smallFont());
        for (int w = firstWarp; w <= lastWarp; ++w)
            painter.drawText(left + (size - labels.cardNumberWidth()) / 2 + w * size,
                             labels.smallHeight() + 10, QString::number(w + 1));
    }

    for (int w = firstWarp; w <= lastWarp; ++w) {
        const std::vector<quint8> &list = shownMoves(w);
        // A list may be shorter than the pattern; the size test leaves the remaining rows
        // unpainted.
        for (int i = firstMove; i <= lastMove && size_t(i) < list.size(); ++i)
            paintCell(painter, w, i, list[i]);
    }
    // Over the cells, since each mark straddles two of them.
    for (int w = firstWarp; w <= lastWarp; ++w) {
        for (int pick : model->flipsOf(w))
            paintFlip(painter, w, pick);
    }
}

void MovesView::mousePressEvent(QMouseEvent *event)
{
    if (params->creationMode() != CreationMode::RotationsClick)
        return;
    const QPoint pos = event->position().toPoint();
    // This also protects the division below: with size 0 one of the two tests holds for every x.
    if (pos.x() < left || pos.x() >= left + size * params->bandWidth())
        return;
    if (pos.y() < top - flipReach() || pos.y() > bottom)
        return;
    const int w = (pos.x() - left) / size;
    const int fromBottom = bottom - pos.y();
    const int i = fromBottom / size;
    // Near the line above a pick (the top edge included), the click flips the card there.
    const int nearestLine = (fromBottom + size / 2) / size;
    if (event->button() == Qt::LeftButton && nearestLine >= 1 &&
        nearestLine <= params->patternLength() &&
        std::abs(fromBottom - nearestLine * size) <= flipReach()) {
        emit flipClicked(w, nearestLine);
        return;
    }
    // The margin accepted above the top edge serves the flip only, so other clicks there end here.
    if (i >= params->patternLength())
        return;
    emit moveClicked(w, i, event->button() == Qt::RightButton);
}
