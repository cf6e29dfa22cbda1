/*
 * Draws the threading grid with hole letters at the left, card numbers above and S or Z mount
 * letters below, and reports clicks on holes. computeGeometry derives the cell size and grid edges
 * from the project parameters; the size hint, painting, partial updates and hit testing all use
 * these, so they must be current before any of them runs. The view changes no threading itself: a
 * click goes out as holeClicked, and the model's change signals bring the repaint.
 */
#include "views/threading/threadingview.h"

#include "base/projectparams.h"
#include "models/threadingmodel.h"
#include "views/chartlabels.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

ThreadingView::ThreadingView(ProjectParams *params, ThreadingModel *model, QWidget *parent)
    : ChartView(parent), params(params), model(model)
{
    fitGeometry();

    connect(model, &ThreadingModel::threadingChanged, this, &ThreadingView::updateCard);
    connect(model, &ThreadingModel::allThreadingsChanged, this, &ThreadingView::updateView);
}

QSize ThreadingView::sizeHint() const
{
    return QSize(left + size * params->bandWidth() + 10, gridBottom + labels.largeHeight() + 15);
}

// Room is kept at the left for the hole letters and above for the card numbers. Four holes at size
// 20 make gridBottom lie 80 pixels below gridTop.
void ThreadingView::computeGeometry()
{
    size = params->threadSize();
    left = labels.holeLetterWidth() + 15;
    gridTop = labels.smallHeight() + 15;
    gridBottom = gridTop + params->nbHoles() * size;
}

// Only the card's column: its number, holes and mount letter.
void ThreadingView::updateCard(int cardId)
{
    // One pixel more on either side, because the two-pixel outline of a cell spills over its edge.
    update(QRect(left + cardId * size - 1, 0, size + 2, height()));
}

// Equal settings show the model's holes from the top down, differing ones from the bottom up: with
// four holes, row 0 is then hole 3. Together with letterOfRow this means that changing the
// numbering order alone turns the picture over, while each letter stays with its hole.
int ThreadingView::holeOfRow(int row) const
{
    return params->letteringType() == params->numberingOrder() ? row : params->nbHoles() - 1 - row;
}

QChar ThreadingView::letterOfRow(int row) const
{
    // Order 2 puts A in the top row; otherwise the top row has the last letter, D for four holes.
    const int index = params->numberingOrder() == 2 ? row : params->nbHoles() - 1 - row;
    return QChar('A' + index);
}

const std::vector<quint8> &ThreadingView::shownThreading(int cardId) const
{
    return model->shownThreading(cardId);
}

bool ThreadingView::showsMount(int cardId) const
{
    // A mount letter under a card that carries no thread would tell the weaver to mount an
    // empty card; in band click mode the card must also have been guessed.
    if (params->creationMode() == CreationMode::BandClick && !params->warpCompleted().value(cardId))
        return false;
    const std::vector<quint8> &holes = shownThreading(cardId);
    for (int j = 0; j < params->nbHoles() && size_t(j) < holes.size(); ++j) {
        if (holes[j] != 0)
            return true;
    }
    return false;
}

void ThreadingView::paintEvent(QPaintEvent *event)
{
    // A guess repaints one card's column: the others are not drawn again.
    const QRect dirty = event->rect();
    // One card more on either side, since neighbouring outlines overlap the column. After
    // updateCard(5) at size 20 the dirty rectangle spans left + 99 to left + 120, which gives
    // cards 3 to 7. The qMax guards against dividing by zero.
    const int firstCard = qMax(0, (dirty.left() - left) / qMax(1, size) - 1);
    const int lastCard = qMin(params->bandWidth() - 1, (dirty.right() - left) / qMax(1, size) + 1);
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 2));
    painter.setFont(ChartLabels::largeFont());
    for (int j = 0; j < params->nbHoles(); ++j)
        painter.drawText(10, gridTop + (j + 1) * size - 4, QString(letterOfRow(j)));

    painter.setFont(ChartLabels::smallFont());
    for (int c = firstCard; c <= lastCard; ++c)
        painter.drawText(left + (size - labels.cardNumberWidth()) / 2 + c * size,
                         labels.smallHeight() + 10, QString::number(c + 1));

    const QBrush empty(Qt::black, Qt::Dense6Pattern);
    for (int c = firstCard; c <= lastCard; ++c) {
        const std::vector<quint8> &holes = shownThreading(c);
        // A card with an empty threading gets no cells at all; any other must have an entry for
        // each hole, as the index below is not checked.
        for (int j = 0; j < params->nbHoles() && !holes.empty(); ++j) {
            const int colour = holes[holeOfRow(j)];
            // Colours count from 1 in the palette, and 0 means no thread. A number past the end of
            // the palette is drawn with the same pattern as an empty hole.
            if (colour != 0 && colour <= params->palette().size())
                painter.setBrush(params->palette().at(colour - 1));
            else
                painter.setBrush(empty);
            painter.drawRect(left + c * size, gridTop + j * size, size, size);
        }
    }

    painter.setFont(ChartLabels::largeFont());
    for (int c = firstCard; c <= lastCard; ++c) {
        if (!showsMount(c))
            continue;
        const QString mount = params->warpMounts().value(c) == WarpMount::S ? QStringLiteral("S")
                                                                            : QStringLiteral("Z");
        painter.drawText(left + (size - labels.mountLetterWidth()) / 2 + c * size,
                         gridBottom + labels.largeHeight() + 5, mount);
    }
}

void ThreadingView::mousePressEvent(QMouseEvent *event)
{
    if (params->creationMode() != CreationMode::RotationsClick)
        return;
    const QPoint pos = event->position().toPoint();
    // Checked before the division, which rounds towards zero and would take a press just left of
    // the grid for card 0.
    if (pos.x() < left || pos.x() >= left + size * params->bandWidth())
        return;
    if (pos.y() < gridTop || pos.y() > gridBottom)
        return;
    const int card = (pos.x() - left) / size;
    // Holes are counted from A here, whichever way up the grid is: from the top with order 2, else
    // from the bottom.
    const int hole =
        params->numberingOrder() == 2 ? (pos.y() - gridTop) / size : (gridBottom - pos.y()) / size;
    // A press right on an edge can give one hole too many: with four holes at size 20, y =
    // gridBottom gives 4 in order 2, and y = gridTop gives 4 otherwise.
    if (hole < 0 || hole >= params->nbHoles())
        return;
    emit holeClicked(card, hole, event->button() == Qt::RightButton);
}
