/*
 * Draws a letter box per card, a red dot where the weave check disagrees and, below, the cyclic
 * mark, and turns presses on them into signals. It changes no project data itself: mountClicked
 * and cycleClicked leave that to their receivers. The predicates showsMount, showsNotWoven and
 * showsCyclic decide what a card displays, and painting, hit tests and tooltips go through them so
 * that they agree.
 */
#include "views/moves/movesszview.h"

#include "base/projectparams.h"
#include "models/movesmodel.h"
#include "models/weavecheck.h"
#include "views/chartlabels.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStringList>
#include <QToolTip>

namespace {
constexpr int mountTop = 10;
} // namespace

MovesSZView::MovesSZView(ProjectParams *params, MovesModel *model, QWidget *parent)
    : WarpStrip(params, Columns::Rotations, parent), model(model)
{
    setStatusTip(tr("Mount S or Z of each card, and whether it comes back to its start"));
    updateView();
    // The cursor tells over which letters a click changes the mount.
    setMouseTracking(true);

    connect(model, &MovesModel::moveChanged, this, qOverload<>(&QWidget::update));
    connect(model, &MovesModel::allMovesChanged, this, &MovesSZView::updateView);
}

int MovesSZView::stripHeight() const
{
    // The cyclic marks are only ever shown in band click mode, and only when the project lets
    // cards end a pattern elsewhere than they started; otherwise the row holds the mount
    // letters alone and leaves the height to the charts.
    if (params->creationMode() == CreationMode::BandClick && params->allowNoCyclic())
        return labels.largeHeight() + cellSize() + 21;
    return labels.largeHeight() + 15;
}

void MovesSZView::layoutRows()
{
    // The cyclic row starts where the letters-only strip would end, so this sum must match the
    // last return of stripHeight. With a large font 14 high, rowY is 29; with 20-pixel cells the
    // full strip is 55 high.
    rowY = labels.largeHeight() + 15;
}

// In rotations click mode a card gets its letter even when its move is void; in band click mode a
// void card has none.
bool MovesSZView::showsMount(int warpId) const
{
    if (params->creationMode() == CreationMode::RotationsClick)
        return true;
    return params->creationMode() == CreationMode::BandClick && !model->isVoidMove(warpId);
}

void MovesSZView::setWeaveCheck(const WeaveCheck *check)
{
    // The old check is disconnected first, otherwise it would go on repainting this row after
    // being replaced. Null is accepted and removes the marks; the view does not own the check.
    if (weaveCheck)
        disconnect(weaveCheck, nullptr, this, nullptr);
    weaveCheck = check;
    if (weaveCheck)
        connect(weaveCheck, &WeaveCheck::recounted, this, qOverload<>(&QWidget::update));
    update();
}

bool MovesSZView::showsNotWoven(int warpId) const
{
    return weaveCheck && showsMount(warpId) && weaveCheck->disagrees(warpId);
}

QString MovesSZView::notWovenTip(int warpId) const
{
    if (!showsNotWoven(warpId))
        return {};
    return tr("Warp %1: these rotations and this threading do not weave the band shown; "
              "the first pick that differs is pick %2.")
        .arg(warpId + 1)
        .arg(weaveCheck->firstDifferingPick(warpId));
}

QRect MovesSZView::mountRect(int warpId) const
{
    // Starts 2 pixels above mountTop and ends 2 below the baseline: with a font height of 14 the
    // baseline is 24 and the box covers y 8 to 26, clear of the cyclic row at 29.
    return QRect(columnX(warpId) + 1, mountTop - 2, cellSize() - 2, mountBaseline() - mountTop + 5);
}

QString MovesSZView::mountTip(int warpId) const
{
    if (!showsMount(warpId))
        return {};
    const bool z = params->warpMounts().value(warpId) == WarpMount::Z;
    return tr("Card %1 is threaded %2; click to thread it %3.")
        .arg(warpId + 1)
        .arg(z ? QStringLiteral("Z") : QStringLiteral("S"))
        .arg(z ? QStringLiteral("S") : QStringLiteral("Z"));
}

int MovesSZView::mountAt(const QPoint &pos) const
{
    const int w = warpAt(pos.x());
    return w >= 0 && showsMount(w) && mountRect(w).contains(pos) ? w : -1;
}

QRect MovesSZView::notWovenMarkRect(int warpId) const
{
    // A 20-pixel cell gets a 5-pixel dot in its top right corner; narrow cells keep at least 4.
    const int side = qMax(4, cellSize() / 4);
    return QRect(columnX(warpId) + cellSize() - side - 1, 4, side, side);
}

bool MovesSZView::showsCyclic(int warpId) const
{
    return params->creationMode() == CreationMode::BandClick && params->allowNoCyclic() &&
           params->warpCompleted().value(warpId);
}

void MovesSZView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setFont(ChartLabels::largeFont());
    const auto [first, end] = warpsIn(event->rect());
    for (int w = first; w < end; ++w) {
        if (!showsMount(w))
            continue;
        // A raised box, as a button is drawn, says the letter can be clicked.
        painter.setPen(QPen(palette().color(QPalette::Mid), 1));
        painter.setBrush(palette().color(QPalette::Button));
        painter.drawRoundedRect(mountRect(w), 3, 3);
        painter.setPen(QPen(Qt::black, 1));
        const QString letter = params->warpMounts().value(w) == WarpMount::S ? QStringLiteral("S")
                                                                             : QStringLiteral("Z");
        painter.drawText(columnX(w) + (cellSize() - labels.mountLetterWidth()) / 2, mountBaseline(),
                         letter);
    }
    // Painted after the letters so that a dot stays on top of the box it may overlap. The save and
    // restore bring back the outline pen for the cyclic boxes.
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(Qt::red));
    for (int w = first; w < end; ++w) {
        if (showsNotWoven(w))
            painter.drawEllipse(notWovenMarkRect(w));
    }
    painter.restore();
    painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
    const int side = cyclicSide();
    const int inset = (cellSize() - side) / 2;
    const qreal ratio = devicePixelRatioF();
    for (int w = first; w < end; ++w) {
        if (!showsCyclic(w))
            continue;
        const int x = columnX(w);
        // Built from two corners, both inside the rectangle: with a 20-pixel cell, side is 16 and
        // the rectangle runs from x + 1 to x + 18, around an image drawn from x + 2 to x + 17.
        painter.drawRect(QRect(QPoint(x + 1, rowY), QPoint(x + side + 2, rowY + side + 1)));
        const bool cyclic = params->cyclicPatterns().value(w) == CyclicMark::cyclic;
        painter.drawImage(QPoint(x + inset, rowY + inset),
                          icons.image(cyclic ? RowIcons::Cyclic : RowIcons::Uncyclic, side, ratio));
    }
}

void MovesSZView::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const int w = warpAt(pos.x());
    if (w < 0)
        return;
    if (mountAt(pos) == w)
        emit mountClicked(w);
    // The letter box ends above rowY, so one press emits at most one of the two signals.
    if (pos.y() >= rowY && pos.y() <= rowY + cyclicSide() + 2 && showsCyclic(w))
        emit cycleClicked(w);
}

void MovesSZView::mouseMoveEvent(QMouseEvent *event)
{
    if (mountAt(event->position().toPoint()) >= 0)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    WarpStrip::mouseMoveEvent(event);
}

QString MovesSZView::generalTip()
{
    return tr("Each card's mount, S or Z (click a letter to thread that card the other way), and "
              "below it whether its rotations bring the card back to its start after one "
              "pattern (click the mark to change it).");
}

bool MovesSZView::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return WarpStrip::event(event);
    auto *help = static_cast<QHelpEvent *>(event);
    const int w = warpAt(help->pos().x());
    // The not-woven text shows anywhere in the card's column, the mount text only over the letter;
    // both may appear, one per line. generalTip fills in when neither applies.
    QStringList tips;
    if (w >= 0 && !notWovenTip(w).isEmpty())
        tips << notWovenTip(w);
    const int mount = mountAt(help->pos());
    if (mount >= 0)
        tips << mountTip(mount);
    const QString tip = tips.isEmpty() ? generalTip() : tips.join(QLatin1Char('\n'));
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), tip, this);
    }
    return true;
}
