/*
 * Paints the band and finds the pick under a click, both from the same outline() geometry.
 * computeGeometry() copies the sizes from the project parameters; outlines, exposed ranges and hit
 * tests then work with these copies, so updateView() has to run after a size change. A paint goes
 * from rangeIn() to the numbers, cells, letters and target differences, and a click goes from
 * mousePressEvent() through hitPick() to pickClicked.
 */
#include "views/band/bandview.h"

#include "base/encodings.h"
#include "base/projectparams.h"
#include "models/bandmodel.h"
#include "views/chartcolumns.h"
#include "views/chartlabels.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {
constexpr int topMargin = 5;
constexpr int bottomMargin = 10;
constexpr int rightMargin = 10;
constexpr int numberGap = 5;

// Vertical offset from the centre of a capital or a digit to its baseline.
int baselineBelowCentre(const QFontMetrics &metrics)
{
    // Text is drawn from its baseline, so half a capital's height below the centre puts the glyph
    // in the middle.
    return metrics.capHeight() / 2;
}
} // namespace

BandView::BandView(ProjectParams *params, BandModel *model, QWidget *parent)
    : ChartView(parent), params(params), model(model)
{
    fitGeometry();

    // Changes to one warp repaint its column alone, while a change of all warps refits the whole
    // view.
    connect(model, &BandModel::warpChanged, this, &BandView::updateWarp);
    connect(model, &BandModel::letteringChanged, this, &BandView::updateLettering);
    connect(model, &BandModel::allWarpsChanged, this, &BandView::updateView);
}

QSize BandView::sizeHint() const
{
    return QSize(left + pickWidth * params->bandWidth() + rightMargin, bottom + bottomMargin);
}

QRect BandView::warpRect(int warpId) const
{
    const int x = left + warpId * pickWidth;
    // The rectangle is two pixels wider than the column on both sides, to take in the outlines on
    // its edges. With left 40 and a pick width of 20, warp 3 starts at x = 100 and the rectangle
    // spans 98 to 121.
    return QRect(QPoint(x - 2, topMargin), QPoint(x + pickWidth + 1, bottom - 1));
}

QPolygonF BandView::pickOutline(int warpId, int pickId) const
{
    if (warpId < 0 || warpId >= shownWarps())
        return {};
    const QList<quint16> &cells = model->warps.at(warpId);
    if (pickId < 0 || pickId >= cells.size())
        return {};
    return outline(warpId, pickId, cells.at(pickId));
}

QPainterPath BandView::pickShape(int warpId, int pickId) const
{
    QPainterPath path;
    const QPolygonF polygon = pickOutline(warpId, pickId);
    if (polygon.isEmpty())
        return path;
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

int BandView::pickCentreY(int pickId) const
{
    // With bottom 280, base 25 and total 50, pick 2 has its centre at 280 - 50 - 25 = 205.
    return bottom - pickId * pickBaseLength - pickTotalLength / 2;
}

QColor BandView::letterColour(const QColor &pickColour)
{
    // Perceived brightness with the usual weights of the three primaries.
    const int brightness =
        (299 * pickColour.red() + 587 * pickColour.green() + 114 * pickColour.blue()) / 1000;
    // Pure red gives 299 * 255 / 1000 = 76 and a white letter; yellow gives 225 and a black one.
    return brightness >= 128 ? QColor(Qt::black) : QColor(Qt::white);
}

void BandView::updateView()
{
    ChartView::updateView();
}

void BandView::updateWarp(int warpId)
{
    if (size() != sizeHint()) {
        // Warps were inserted or removed without a whole-band signal yet.
        updateView();
        return;
    }
    if (warpId >= 0 && warpId < shownWarps())
        update(warpRect(warpId));
}

void BandView::updateLettering(int warpId)
{
    update(warpRect(warpId));
}

void BandView::computeGeometry()
{
    pickWidth = params->pickWidth();
    // rangeIn() and hitPick() divide by the base length, so it must not be 0.
    pickBaseLength = qMax(1, params->pickBaseLength());
    pickTotalLength = params->pickTotalLength();
    left = ChartColumns::leftMargin(pickWidth, params->patternLength());
    bottom = (params->totalPicks() - 1) * pickBaseLength + pickTotalLength + topMargin;
}

int BandView::shownWarps() const
{
    // The model and the parameters can disagree for a moment while warps are inserted or removed.
    // Taking the smaller count keeps the indices into model->warps valid.
    return int(qMin(model->warps.size(), qsizetype(params->bandWidth())));
}

BandView::PickRange BandView::rangeIn(const QRect &dirty) const
{
    PickRange range;
    const int width = qMax(1, pickWidth);
    // The two pixels match the overhang of warpRect(), so repainting one warp also redraws the
    // neighbours whose outlines it touches.
    range.firstWarp = qMax(0, (dirty.left() - left - 2) / width);
    range.lastWarp = qMin(shownWarps() - 1, (dirty.right() - left + 2) / width);
    // Pick k covers y from bottom - k * base - total to bottom - k * base.
    range.lastPick = qMin(params->totalPicks() - 1, (bottom - dirty.top()) / pickBaseLength + 1);
    // The range holds a spare pick or so at both ends, because the divisions round. With bottom
    // 280, base 25 and total 50, the single row y = 200 gives picks 0 to 4, though just picks 2
    // and 3 cover it.
    range.firstPick = qMax(0, (bottom - dirty.bottom() - pickTotalLength) / pickBaseLength - 1);
    return range;
}

// The strip's distance a runs upward from the bottom edge; side A is the column's left
// edge and side B its right edge.
QPolygonF BandView::outline(int warpId, int pickId, quint16 cell) const
{
    const int xA = left + warpId * pickWidth;
    const int xB = xA + pickWidth;
    const int base = pickBaseLength;
    const int total = pickTotalLength;
    // A triangular pick has its tip at half its length.
    const int half = total / 2;
    const int o = pickId * base;
    auto at = [this](int x, int a) { return QPointF(x, bottom - a); };
    // Pick 0 starts the band with a flat lower edge. Its top rises from one base length on the
    // near side to the full length on the far side, which is the lower edge of a pick 1 slanting
    // the same way. The slant bit decides which side is near.
    if (pickId == 0) {
        const bool slant = cell & PickCell::slantMask;
        const int near = slant ? xB : xA;
        const int far = slant ? xA : xB;
        return {at(near, 0), at(near, base), at(far, total), at(far, 0)};
    }
    // The first two shapes are slanted stripes, the other two triangles standing on one side. For
    // pick 2 with base 25 and total 50, FromSideA covers 50 to 75 on side A and 75 to 100 on side
    // B; BaseOnSideA covers 50 to 100 on side A with its tip at 75 on side B. All the shapes must
    // stay convex, since they are drawn with drawConvexPolygon().
    switch (PickCell::shapeOf(cell)) {
    case PickCell::FromSideA:
        return {at(xA, o), at(xA, o + base), at(xB, o + total), at(xB, o + total - base)};
    case PickCell::FromSideB:
        return {at(xB, o), at(xB, o + base), at(xA, o + total), at(xA, o + total - base)};
    case PickCell::BaseOnSideA:
        return {at(xA, o), at(xA, o + total), at(xB, o + half)};
    default:
        return {at(xB, o), at(xB, o + total), at(xA, o + half)};
    }
}

void BandView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    paintBand(painter, event->rect());
}

void BandView::paintBand(QPainter &painter, const QRect &dirty) const
{
    const PickRange range = rangeIn(dirty);
    painter.setPen(QPen(Qt::black, 1));
    // The numbers lie to the left of the first column, so a repaint within the band skips them.
    if (dirty.left() < left)
        paintPickNumbers(painter, range);
    // The order matters: cells are filled, so letters and difference outlines have to come after
    // them.
    paintCells(painter, range);
    paintLetters(painter, range);
    if (differencesShown)
        paintDifferences(painter, range);
}

void BandView::showTargetDifferences(bool on)
{
    if (on == differencesShown)
        return;
    differencesShown = on;
    update();
}

// A light halo under a dashed dark line, so that the outline shows on every colour.
void BandView::paintDifferences(QPainter &painter, const PickRange &range) const
{
    const BandTarget &target = params->target();
    if (target.isEmpty())
        return;
    const QPen halo(Qt::white, 3);
    const QPen line(QColor(200, 0, 120), 2, Qt::DashLine);
    // The brush and antialiasing set here would otherwise carry over to whatever the caller draws
    // next with this painter.
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int w = range.firstWarp; w <= range.lastWarp; ++w) {
        if (!target.hasWarp(w))
            continue;
        const QList<quint16> &cells = model->warps.at(w);
        const int last = qMin(range.lastPick, int(cells.size()) - 1);
        // Pick 0 is left out of the comparison with the target.
        for (int k = qMax(1, range.firstPick); k <= last; ++k) {
            if (!target.differs(w, k, cells.at(k)))
                continue;
            const QPolygonF shape = outline(w, k, cells.at(k));
            painter.setPen(halo);
            painter.drawConvexPolygon(shape);
            painter.setPen(line);
            painter.drawConvexPolygon(shape);
        }
    }
    painter.restore();
}

QString BandView::pickNumber(int pickId) const
{
    // Shifting by one before and after the remainder makes the numbers run from 1: with a pattern
    // length of 24, pick 24 shows 24 and pick 25 shows 1.
    return QString::number((pickId - 1) % qMax(1, params->patternLength()) + 1);
}

void BandView::paintPickNumbers(QPainter &painter, const PickRange &range) const
{
    painter.setFont(ChartLabels::numberFont());
    const QFontMetrics metrics = painter.fontMetrics();
    const int toBaseline = baselineBelowCentre(metrics);
    for (int k = qMax(1, range.firstPick); k <= range.lastPick; ++k) {
        const QString number = pickNumber(k);
        // Numbers are right-aligned, ending a small gap before the first column.
        const int x = left - numberGap - metrics.horizontalAdvance(number);
        painter.drawText(x, pickCentreY(k) + toBaseline, number);
    }
}

void BandView::paintCells(QPainter &painter, const PickRange &range) const
{
    const QBrush undefined(Qt::black, Qt::Dense6Pattern);
    for (int w = range.firstWarp; w <= range.lastWarp; ++w) {
        const QList<quint16> &cells = model->warps.at(w);
        // The range comes from the project's pick count; a warp with fewer cells ends its column
        // earlier.
        const int last = qMin(range.lastPick, int(cells.size()) - 1);
        for (int k = range.firstPick; k <= last; ++k) {
            // Colours count from 1, with 0 for none. A number beyond the palette is hatched like
            // an undefined pick instead of being looked up.
            const int n = cells.at(k) & PickCell::colorMask;
            if (n != 0 && n <= params->palette().size())
                painter.setBrush(params->palette().at(n - 1));
            else
                painter.setBrush(undefined);
            painter.drawConvexPolygon(outline(w, k, cells.at(k)));
        }
    }
}

void BandView::paintLetters(QPainter &painter, const PickRange &range) const
{
    painter.setFont(ChartLabels::smallFont());
    const QFontMetrics metrics = painter.fontMetrics();
    const int toBaseline = baselineBelowCentre(metrics);
    for (int w = range.firstWarp; w <= range.lastWarp; ++w) {
        // The lettering list may be shorter than the band; warps beyond its end get no letters.
        if (w >= params->warpLetterings().size() || !params->warpLetterings().at(w))
            continue;
        const QList<quint16> &cells = model->warps.at(w);
        const int centreX = left + w * pickWidth + pickWidth / 2;
        const int last = qMin(range.lastPick, int(cells.size()) - 1);
        for (int k = qMax(1, range.firstPick); k <= last; ++k) {
            const int n = cells.at(k) & PickCell::colorMask;
            const bool coloured = n != 0 && n <= params->palette().size();
            // A hatched pick has no colour to measure, so its letter is black.
            painter.setPen(coloured ? letterColour(params->palette().at(n - 1)) : Qt::black);
            const QString letter(
                QChar('A' + ((cells.at(k) & PickCell::letterMask) >> PickCell::letterShift)));
            const int x = centreX - metrics.horizontalAdvance(letter) / 2;
            painter.drawText(x, pickCentreY(k) + toBaseline, letter);
        }
    }
}

// Returns the pick of this warp under the point, or -1. The warp must be below shownWarps(), which
// mousePressEvent() checks beforehand.
int BandView::hitPick(int warpId, const QPoint &pos) const
{
    const QList<quint16> &cells = model->warps.at(warpId);
    // Upward from the lowest pick that can reach the point: a point on an edge shared by
    // two picks belongs to the lower one. Picks below that one end under the point.
    const int reach = (bottom - pos.y() - pickTotalLength) / pickBaseLength;
    // With bottom 280, base 25 and total 50, a click at y = 200 tests picks 1 to 4. The search
    // starts at pick 1, so pick 0 cannot be hit.
    const int highest = qMin(int(cells.size()) - 1, (bottom - pos.y()) / pickBaseLength + 1);
    for (int k = qMax(1, reach); k <= highest; ++k) {
        if (pickShape(warpId, k).contains(QPointF(pos)))
            return k;
    }
    return -1;
}

void BandView::mousePressEvent(QMouseEvent *event)
{
    if (params->creationMode() != CreationMode::BandClick)
        return;
    const QPoint pos = event->position().toPoint();
    // This must come before the division below, which rounds towards zero and would count a click
    // just left of the band as warp 0. It also turns back every click while the pick width is 0.
    if (pos.x() < left || pos.x() >= left + pickWidth * params->bandWidth())
        return;
    if (pos.y() < topMargin || pos.y() > bottom)
        return;
    const int w = (pos.x() - left) / pickWidth;
    if (w >= shownWarps())
        return;
    const int k = hitPick(w, pos);
    // A totally locked warp ignores clicks altogether, and so does one outside the lock list.
    if (k < 0 || model->totalLocks.value(w, true))
        return;
    emit pickClicked(w, k, event->button() == Qt::RightButton);
}
