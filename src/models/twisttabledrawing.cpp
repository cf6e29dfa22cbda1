/*
 * Prints the net turns of each card as a table that wraps to the given width. layout measures the
 * text and works out how many cards fit on a line; height and draw both use it, so the space a
 * caller reserves matches what is drawn. It also sets the painter's font, which draw relies on
 * afterwards, and the font and pen are not put back.
 */
#include "models/twisttabledrawing.h"

#include "base/projectparams.h"
#include "models/cardturns.h"
#include "models/sansfont.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr int rowsPerLine = 3;
const QColor beyondThreshold(255, 190, 170);

// Zero gets no sign: 5 gives "+5", 0 gives "0", -3 gives "-3".
QString signedText(int turns)
{
    return turns > 0 ? QStringLiteral("+%1").arg(turns) : QString::number(turns);
}
} // namespace

// turns is held by reference, so the CardTurns object must outlive this one.
TwistTableDrawing::TwistTableDrawing(const ProjectParams *params, const CardTurns &turns,
                                     int thresholdTurns)
    : params(params), turns(turns), thresholdTurns(thresholdTurns)
{
}

TwistTableDrawing::Layout TwistTableDrawing::layout(QPainter *p, int width) const
{
    p->setFont(SansFont::withPointSize(7));
    const QFontMetrics metrics = p->fontMetrics();
    Layout l;
    l.lineHeight = metrics.height();
    // Wide enough for "-999" and for the card number, with a little air.
    l.cell = metrics.horizontalAdvance(QStringLiteral("-9999"));
    for (const QString &label : {tr("Card"), tr("Pattern"), tr("Band")})
        l.labelWidth = qMax(l.labelWidth, metrics.horizontalAdvance(label + QLatin1Char(' ')));
    // At least one card per line, even when the width is smaller than the labels plus one cell.
    l.perLine = qMax(1, (width - l.labelWidth) / qMax(1, l.cell));
    const int cards = turns.warpCount();
    // Rounds up: 40 cards at 15 per line give (40 + 14) / 15 = 3 lines.
    l.lines = cards == 0 ? 0 : (cards + l.perLine - 1) / l.perLine;
    return l;
}

int TwistTableDrawing::height(QPainter *p, int width) const
{
    const Layout l = layout(p, width);
    // A title line, then three rows per line of cards with a gap after each.
    return l.lineHeight * (1 + l.lines * (rowsPerLine + 1));
}

QRect TwistTableDrawing::draw(QPainter *p, QPoint bottomLeft, int width) const
{
    const Layout l = layout(p, width);
    const int total = height(p, width);
    // The caller fixes the bottom edge, so the top follows from the full height and drawing runs
    // downwards from there.
    const int top = bottomLeft.y() - total;
    const QFontMetrics metrics = p->fontMetrics();
    p->setPen(QPen(Qt::black, 1));
    const QString title = tr("Net turns of each card (forward minus backward), over one pattern "
                             "and over the whole band");
    p->drawText(QPoint(bottomLeft.x(), top + metrics.ascent()), title);
    // The title is not wrapped, so it can make the returned rectangle wider than the table, or
    // than width.
    int right = bottomLeft.x() + metrics.horizontalAdvance(title);
    const QString labels[rowsPerLine] = {tr("Card"), tr("Pattern"), tr("Band")};
    for (int line = 0; line < l.lines; ++line) {
        const int lineTop = top + l.lineHeight * (1 + line * (rowsPerLine + 1));
        for (int row = 0; row < rowsPerLine; ++row)
            p->drawText(QPoint(bottomLeft.x(), lineTop + row * l.lineHeight + metrics.ascent()),
                        labels[row]);
        const int first = line * l.perLine;
        // The last line may be only partly filled.
        const int last = qMin(turns.warpCount(), first + l.perLine);
        for (int w = first; w < last; ++w) {
            const int x = bottomLeft.x() + l.labelWidth + (w - first) * l.cell;
            // Filled before the texts so they stay readable on top. The ground spans the pattern
            // and band rows, not the card number, and is a pixel narrower than the cell to keep
            // neighbours apart.
            if (turns.beyondThreshold(w, thresholdTurns))
                p->fillRect(QRect(x, lineTop + l.lineHeight, l.cell - 1, 2 * l.lineHeight),
                            beyondThreshold);
            // A card without moves keeps its number but leaves both turn rows blank, so it is not
            // mistaken for one with 0 net turns.
            const bool known = turns.hasMoves(w);
            const QString texts[rowsPerLine] = {
                QString::number(w + 1), known ? signedText(turns.netTurnsPattern(w)) : QString(),
                known ? signedText(turns.netTurnsBand(w)) : QString()};
            for (int row = 0; row < rowsPerLine; ++row)
                p->drawText(QPoint(x, lineTop + row * l.lineHeight + metrics.ascent()), texts[row]);
            right = qMax(right, x + l.cell);
        }
    }
    return QRect(QPoint(bottomLeft.x(), top), QPoint(right, bottomLeft.y()));
}
