/*
 * Turns the figures held by the LoomWatcher into three rows of text per card. A change from the
 * watcher runs updateView; layoutRows picks one font, direction and row height for the whole
 * strip, and stripHeight, rowRect and figureBounds build on them. So layoutRows has to run before
 * sizes or bounds mean anything.
 */
#include "views/moves/movestwistview.h"

#include "base/projectparams.h"
#include "document/loomsettings.h"
#include "views/chartlabels.h"
#include "views/loomwatcher.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QSet>

namespace {
constexpr int rowGap = 1;
// The enum values are also row numbers in rowRect, so the figures must keep running from 0 in
// display order.
constexpr MovesTwistView::Figure allFigures[] = {
    MovesTwistView::PatternFigure, MovesTwistView::BandFigure, MovesTwistView::BuildUpFigure};
} // namespace

MovesTwistView::MovesTwistView(ProjectParams *params, LoomWatcher *watcher, QWidget *parent)
    : WarpStrip(params, Columns::Rotations, parent), watcher(watcher)
{
    setObjectName("movesTwistView");
    updateView();
    connect(watcher, &LoomWatcher::changed, this, &MovesTwistView::updateView);
}

int MovesTwistView::stripHeight() const
{
    // A gap above, below and between the rows: with rowHeight 12 this gives 3 * 12 + 4 = 40.
    return figureCount * rowHeight + (figureCount + 1) * rowGap;
}

// Hundreds of cards share a few dozen figures: each is measured once per type size tried.
QStringList MovesTwistView::distinctFigures() const
{
    QSet<QString> texts;
    for (int w = 0; w < warpCount(); ++w) {
        for (Figure figure : allFigures)
            texts.insert(figureText(w, figure));
    }
    return QStringList(texts.cbegin(), texts.cend());
}

int MovesTwistView::widestFigure(const QStringList &texts, const QFont &font) const
{
    // A click changes one card's figures: the others' widths are known from earlier layouts.
    QHash<QString, int> &widths = figureWidths[font];
    // Only this font's widths are dropped, and before measuring, so the texts of the current call
    // are measured anew and the result stays right.
    if (widths.size() > maxKeptWidths)
        widths.clear();
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString &text : texts) {
        auto kept = widths.constFind(text);
        if (kept == widths.constEnd())
            kept = widths.insert(text, metrics.horizontalAdvance(text));
        widest = qMax(widest, kept.value());
    }
    return widest;
}

// Long figures ("+120", "-1440") must stay inside their card's column, where the weaver looks
// for them: the type shrinks to fit across the column, and when even the smallest type is too
// wide the figures stand upright, each row as tall as the longest figure.
void MovesTwistView::layoutRows()
{
    // The threshold may have changed in the options since the last layout.
    setToolTip(tr("Net turns of each card (forward turns minus backward turns): over one "
                  "pattern, then over the whole band; last, the largest twist built up at any "
                  "pick of the band. Cards whose warp twists up more than %1 full card "
                  "rotations over the band are highlighted.")
                   .arg(LoomSettings::thresholdRotations()));
    const int room = cellSize() - 2;
    const QStringList texts = distinctFigures();
    figureFont = ChartLabels::smallFont();
    // QFont::pixelSize gives -1 for a font set in points, so the resolved size is read through
    // QFontInfo.
    int pixels = QFontInfo(figureFont).pixelSize();
    // Goes down one pixel at a time and stops at the first size that fits. With room 18 and widths
    // of 22, 20 and 17 at 9, 8 and 7 pixels, it ends at 7.
    while (widestFigure(texts, figureFont) > room && pixels > smallestFigurePixels) {
        figureFont.setPixelSize(--pixels);
    }
    // The loop also ends at the smallest size without a fit, so the width is tested once more.
    upright = widestFigure(texts, figureFont) > room;
    if (!upright) {
        rowHeight = qMax(numberHeight(), QFontMetrics(figureFont).height());
        return;
    }
    // Upright, the type's height must go across the column instead.
    figureFont = ChartLabels::smallFont();
    // Starts again from the full size, since the first loop may have shrunk the font to its
    // minimum for the other direction.
    pixels = QFontInfo(figureFont).pixelSize();
    while (QFontMetrics(figureFont).height() > room && pixels > smallestFigurePixels)
        figureFont.setPixelSize(--pixels);
    // Here text length becomes row height, with a gap at each end: a longest figure of 30 pixels
    // gives 32, unless numberHeight is larger.
    rowHeight = qMax(numberHeight(), widestFigure(texts, figureFont) + 2 * rowGap);
}

QRect MovesTwistView::rowRect(int warpId, Figure figure) const
{
    // With rowHeight 12 the tops are 1, 14 and 27.
    const int top = rowGap + int(figure) * (rowHeight + rowGap);
    return QRect(columnX(warpId), top, cellSize(), rowHeight);
}

QRect MovesTwistView::figureBounds(int warpId, Figure figure) const
{
    const QString text = figureText(warpId, figure);
    const QFontMetrics metrics(figureFont);
    const QRect row = rowRect(warpId, figure);
    QSize size(metrics.horizontalAdvance(text), metrics.height());
    // Turned text takes its height across the column and its length down the row.
    if (upright)
        size.transpose();
    QRect bounds(QPoint(), size);
    bounds.moveCenter(row.center());
    return bounds;
}

QString MovesTwistView::signedText(int turns)
{
    // Zero gets no sign: 3 gives +3, 0 gives 0 and -2 gives -2.
    return turns > 0 ? QStringLiteral("+%1").arg(turns) : QString::number(turns);
}

QString MovesTwistView::figureText(int warpId, Figure figure) const
{
    switch (figure) {
    case PatternFigure:
        return patternText(warpId);
    case BandFigure:
        return bandText(warpId);
    case BuildUpFigure:
        return buildUpText(warpId);
    }
    return QString();
}

QString MovesTwistView::patternText(int warpId) const
{
    const CardTurns &turns = watcher->turns();
    // hasMoves separates a card without rotations, left blank, from one whose turns cancel out to
    // 0.
    return turns.hasMoves(warpId) ? signedText(turns.netTurnsPattern(warpId)) : QString();
}

QString MovesTwistView::bandText(int warpId) const
{
    const CardTurns &turns = watcher->turns();
    return turns.hasMoves(warpId) ? signedText(turns.netTurnsBand(warpId)) : QString();
}

QString MovesTwistView::buildUpText(int warpId) const
{
    const CardTurns &turns = watcher->turns();
    return turns.hasMoves(warpId) ? QString::number(turns.largestBuildUp(warpId)) : QString();
}

bool MovesTwistView::isHighlighted(int warpId) const
{
    return watcher->turns().beyondThreshold(warpId,
                                            LoomSettings::thresholdTurns(params->nbHoles()));
}

QColor MovesTwistView::highlightColor()
{
    return QColor(255, 190, 170);
}

QString MovesTwistView::rowLabel(Figure figure)
{
    switch (figure) {
    case PatternFigure:
        return tr("pat.");
    case BandFigure:
        return tr("band");
    case BuildUpFigure:
        return tr("max");
    }
    return QString();
}

void MovesTwistView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setFont(ChartLabels::smallFont());
    painter.setPen(Qt::black);
    for (Figure figure : allFigures) {
        const QRect label(0, rowRect(0, figure).top(), leftMargin() - 3, rowHeight);
        painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, rowLabel(figure));
    }
    painter.setFont(figureFont);
    // One settings read per repaint, not one per card.
    const int threshold = LoomSettings::thresholdTurns(params->nbHoles());
    const CardTurns &turns = watcher->turns();
    const int size = cellSize();
    const auto [first, end] = warpsIn(event->rect());
    for (int w = first; w < end; ++w) {
        const int x = columnX(w);
        // The background goes first, over the height of all three rows, or it would cover the
        // figures.
        if (turns.beyondThreshold(w, threshold))
            painter.fillRect(QRect(x + 1, 1, size - 2, height() - 2), highlightColor());
        for (Figure figure : allFigures) {
            const QString text = figureText(w, figure);
            if (text.isEmpty())
                continue;
            const QRect bounds = figureBounds(w, figure);
            if (!upright) {
                painter.drawText(bounds, Qt::AlignCenter, text);
                continue;
            }
            // Read from the bottom up, as a column label usually is.
            painter.save();
            // QRect::bottomLeft is the last pixel inside, hence the extra 1. For bounds at (40,
            // 10), 9 wide and 30 high, the origin becomes (40, 40); after the turn x runs upwards
            // and y to the right, so a 30 by 9 rectangle fills the bounds exactly.
            painter.translate(bounds.bottomLeft() + QPoint(0, 1));
            painter.rotate(-90);
            painter.drawText(QRect(0, 0, bounds.height(), bounds.width()), Qt::AlignCenter, text);
            painter.restore();
        }
    }
}
