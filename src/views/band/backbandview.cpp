/*
 * Draws the back of the band from a BackFace that the loom watcher supplies and that is kept until
 * the next updateView(). computeGeometry() fixes the edges, and distances along the band are then
 * measured upward from `bottom`. A paint turns the exposed rectangle into ranges of picks and
 * columns, draws the numbers, then the columns, then the home marks. Columns are numbered as they
 * lie on the back, so anything stored per card goes through cardOfColumn() first.
 */
#include "views/band/backbandview.h"

#include "base/projectparams.h"
#include "models/banddrawing.h"
#include "models/bandmodel.h"
#include "views/chartlabels.h"
#include "views/homepickmarks.h"
#include "views/loomwatcher.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

namespace {
constexpr int margin = 5;

} // namespace

BackBandView::BackBandView(ProjectParams *params, LoomWatcher *watcher, QWidget *parent)
    : ChartView(parent), params(params), watcher(watcher)
{
    setObjectName("backBandView");
    setToolTip(tr("Back of the band, seen after turning the band over: the last card is on "
                  "the left. Read-only."));
    fitGeometry();
    connect(watcher, &LoomWatcher::changed, this, &BackBandView::updateView);
}

QSize BackBandView::sizeHint() const
{
    return QSize(left + params->pickWidth() * params->bandWidth() + 10, bottom + 10);
}

void BackBandView::computeGeometry()
{
    left = labels.pickNumberWidth() + 15;
    top = margin + labels.smallHeight() + margin;
    // The last pick starts (totalPicks - 1) base lengths up and reaches a full pick length beyond
    // that. Ten picks with base 25 and total 50 take 9 * 25 + 50 = 275 pixels.
    bottom =
        top + (params->totalPicks() - 1) * params->pickBaseLength() + params->pickTotalLength();
}

// The kept face is dropped before the base class updates, so that whatever asks for it next gets a
// fresh one from the watcher.
void BackBandView::updateView()
{
    cached.reset();
    ChartView::updateView();
}

// Fetches the face on first use after an update. The reference points into `cached`, so it must
// not be held across updateView().
const BackFace &BackBandView::face()
{
    if (!cached)
        cached.emplace(watcher->backFace());
    return *cached;
}

// The band's own pick outlines, laid along a column that grows upward from the bottom edge:
// side A is the column's left edge, side B its right edge.
QPainterPath BackBandView::pickPath(int column, int pickId, quint16 cell) const
{
    // The outline is first built lying down, with distance along the band as its first coordinate
    // and the column's edges as its second, then turned upright. With bottom at 280, the strip
    // point (30, 80) lands on screen at (80, 250).
    const int xA = left + column * params->pickWidth();
    const int xB = xA + params->pickWidth();
    const QPainterPath strip =
        BandDrawing::pickOutline(pickId, cell, pickId * params->pickBaseLength(), xA, xB,
                                 params->pickBaseLength(), params->pickTotalLength());
    // (a, x) in the strip becomes (x, bottom - a) on screen.
    return QTransform(0, -1, 1, 0, 0, bottom).map(strip);
}

void BackBandView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    const BackFace &back = face();
    // The pick length and width serve as divisors below, so they are kept at 1 or more.
    const int base = qMax(1, params->pickBaseLength());
    // Pick k covers the distances k * base to k * base + total above the bottom edge. The extra
    // pick at each end makes up for the rounding of the divisions. With bottom 280, base 25 and
    // total 50, exposed rows 100 to 150 give picks 2 to 8.
    const int lastPick = qMin(params->totalPicks() - 1, (bottom - dirty.top()) / base + 1);
    const int firstPick = qMax(0, (bottom - dirty.bottom() - params->pickTotalLength()) / base - 1);
    const int width = qMax(1, params->pickWidth());
    // Two pixels of slack on both sides bring in a neighbouring column whose outline reaches into
    // the exposed part.
    const int firstColumn = qMax(0, (dirty.left() - left - 2) / width);
    const int lastColumn = qMin(back.columnCount() - 1, (dirty.right() - left + 2) / width);

    painter.setPen(QPen(Qt::black, 1));
    paintCardNumbers(painter, back);
    // Pick 0 carries no number, so the numbering starts at pick 1 at the earliest.
    paintPickNumbers(painter, qMax(1, firstPick), lastPick);
    for (int c = firstColumn; c <= lastColumn; ++c)
        paintColumn(painter, back, c, firstPick, lastPick);
    // A home mark sits half a base length above the point where its pick starts.
    for (int pick : watcher->turns().homePicks()) {
        if (pick >= firstPick && pick <= lastPick)
            HomePickMarks::paintMark(painter, HomePickMarks::stripWidth - 1,
                                     bottom - pick * base - base / 2);
    }
}

void BackBandView::paintCardNumbers(QPainter &painter, const BackFace &back)
{
    painter.setFont(ChartLabels::smallFont());
    const QFontMetrics metrics(painter.font());
    for (int c = 0; c < back.columnCount(); ++c) {
        // Cards count from 0 inside and from 1 on screen.
        const QString number = QString::number(back.cardOfColumn(c) + 1);
        const int x = left + c * params->pickWidth() +
                      (params->pickWidth() - metrics.horizontalAdvance(number)) / 2;
        painter.drawText(x, margin + metrics.ascent(), number);
    }
}

void BackBandView::paintPickNumbers(QPainter &painter, int firstPick, int lastPick)
{
    painter.setFont(ChartLabels::numberFont());
    // A pattern length of 0 would divide by zero in the remainder below.
    const int length = qMax(1, params->patternLength());
    for (int k = firstPick; k <= lastPick; ++k) {
        const int y = bottom - k * params->pickBaseLength() -
                      (params->pickBaseLength() - labels.smallHeight()) / 2;
        // Numbers restart with every pattern repeat: with a length of 24, pick 24 shows 24 and
        // pick 25 shows 1.
        painter.drawText(10, y, QString::number((k - 1) % length + 1));
    }
}

void BackBandView::paintColumn(QPainter &painter, const BackFace &back, int column, int firstPick,
                               int lastPick)
{
    const QBrush unknown(Qt::black, Qt::Dense6Pattern);
    const QList<quint16> &cells = back.column(column);
    // A column may hold fewer cells than the range asks for.
    const int last = qMin(lastPick, int(cells.size()) - 1);
    painter.setPen(QPen(Qt::black, 1));
    for (int k = firstPick; k <= last; ++k) {
        const int color = cells.at(k) & PickCell::colorMask;
        // Colour numbers count from 1 and 0 means no colour, hence the - 1 into the palette. Pick
        // 0, uncoloured picks and numbers beyond the palette get the hatched brush.
        if (k > 0 && color != 0 && color <= params->palette().size())
            painter.setBrush(params->palette().at(color - 1));
        else
            painter.setBrush(unknown);
        painter.drawPath(pickPath(column, k, cells.at(k)));
    }
    // Letterings are stored by card, not by back column; a card outside the list reads as having
    // none.
    const int card = back.cardOfColumn(column);
    if (!params->warpLetterings().value(card))
        return;
    painter.setFont(ChartLabels::smallFont());
    const int x =
        left + column * params->pickWidth() + (params->pickWidth() - labels.smallLetterWidth()) / 2;
    for (int k = qMax(1, firstPick); k <= last; ++k) {
        const int y = bottom - k * params->pickBaseLength() -
                      (params->pickTotalLength() - labels.smallHeight()) / 2;
        painter.drawText(x, y, QString(QChar('A' + (cells.at(k) >> PickCell::letterShift))));
    }
}
