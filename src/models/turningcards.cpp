/*
 * Builds a checklist of the pattern's picks and paints it page by page. The constructor fixes the
 * lines through TurningList, so later changes to the moves do not reach them, while the name and
 * repeat count are read from params at painting time. layoutFor measures fonts and line heights
 * for the painter's device; pageCount, linesOf and paint all go through it, so their page breaks
 * agree as long as they are given the same resolution and area size. Pages count from 0, picks
 * from 1.
 */
#include "models/turningcards.h"

#include "base/projectparams.h"
#include "models/sansfont.h"
#include "models/turninglist.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace {
// Sizes in points: read at arm's length at the loom.
constexpr int headerPoints = 12;
// layoutFor starts at this size and steps down a point at a time, no further than
// smallestLinePoints.
constexpr int linePoints = 20;
constexpr int smallestLinePoints = 6;
constexpr double gapPoints = 6.0;
constexpr int pointsPerInch = 72;
// Header lines above the picks: title, size and legend.
constexpr int headerLines = 3;
const QColor flipColor(210, 30, 30);

// Cuts to whole pixels but gives at least 1: at 96 dpi, 12 points make 16 pixels and 6 points make
// 8.
int pixels(double points, int dpi)
{
    return qMax(1, int(points * dpi / pointsPerInch));
}
} // namespace

// params is kept as a pointer and must outlive the object. homePicks must be sorted in ascending
// order, because homeText looks picks up with a binary search.
TurningCards::TurningCards(const ProjectParams *params, const QList<CellRow> &movesForS,
                           const QList<CellRow> &movesForZ, const QList<QList<int>> &flips,
                           const QList<int> &homePicks)
    : params(params), homePicks(homePicks)
{
    const TurningList list(params, movesForS, movesForZ, flips);
    for (int pick = 0; pick < list.pickCount(); ++pick) {
        // TurningList takes picks from 0, while the stored line and homeText count from 1.
        cardLines.append(Line{pick + 1, list.line(pick), homeText(pick + 1), false});
        // Turning a card over is a step of its own at the loom, ticked like a pick.
        const QString flipped = list.flipLine(pick);
        if (!flipped.isEmpty())
            cardLines.append(Line{pick + 1, flipped, QString(), true});
    }
}

QString TurningCards::title()
{
    return tr("Turning card");
}

// A pattern pick is marked when the cards are home after it in every repeat; when they are
// only in some, the mark says in which.
QString TurningCards::homeText(int pick) const
{
    const int length = qMax(1, params->patternLength());
    const int repeats = qMax(1, params->nbPatterns());
    QStringList repeatsHome;
    // Pick 4 of a 10-pick pattern woven 3 times is looked up as band picks 4, 14 and 24. If only
    // 14 is there, the mark reads "home in repeat 2"; if all three are, it is plain "home".
    for (int repeat = 0; repeat < repeats; ++repeat)
        if (std::binary_search(homePicks.cbegin(), homePicks.cend(), pick + repeat * length))
            repeatsHome << QString::number(repeat + 1);
    if (repeatsHome.isEmpty())
        return QString();
    if (repeatsHome.size() == repeats)
        return tr("⌂ home");
    return tr("⌂ home in repeat %1").arg(repeatsHome.join(QStringLiteral(", ")));
}

// Needs a painter that is active on a device, since the resolution is taken from it. Points are
// turned into pixels here, so the sizes hold for that device alone.
TurningCards::Layout TurningCards::layoutFor(QPainter *p, const QRect &area) const
{
    Layout layout;
    const int dpi = p->device()->logicalDpiY();
    layout.gap = pixels(gapPoints, dpi);
    layout.header = SansFont::withPixelSize(pixels(headerPoints, dpi));
    layout.header.setBold(true);
    layout.text = SansFont::withPixelSize(pixels(headerPoints, dpi));
    layout.headerHeight = headerLines * QFontMetrics(layout.text).height() + layout.gap;
    // The widest line, its box and its home mark must fit the width: the font shrinks until
    // they do.
    for (int points = linePoints; points >= smallestLinePoints; --points) {
        // If even the smallest size is too wide, the loop runs out and the layout keeps that size.
        layout.lineFont = SansFont::withPixelSize(pixels(points, dpi));
        const QFontMetrics metrics(layout.lineFont);
        layout.lineHeight = metrics.height() + layout.gap / 2;
        int widest = 0;
        // The text and the home mark share one line, so their widths are added. Measuring the
        // lines of all pages, not just one, gives every page the same font.
        for (const Line &line : cardLines)
            widest = qMax(widest, metrics.horizontalAdvance(line.text) +
                                      metrics.horizontalAdvance(line.home));
        // The tick box is as wide as the font's ascent, which fits in one line height; the second
        // line height and the gaps leave air.
        if (widest + 2 * layout.lineHeight + 2 * layout.gap <= area.width())
            break;
    }
    // At least 1 even when the area is lower than the header, because pageCount divides by it.
    layout.perPage = qMax(1, (area.height() - layout.headerHeight) / layout.lineHeight);
    return layout;
}

int TurningCards::pageCount(QPainter *p, const QRect &area) const
{
    const int perPage = layoutFor(p, area).perPage;
    // Rounds up: 25 lines at 10 per page give (25 + 9) / 10 = 3 pages. With no lines there is
    // still one page, holding the header.
    return qMax(1, int((cardLines.size() + perPage - 1) / perPage));
}

QList<TurningCards::Line> TurningCards::linesOf(QPainter *p, const QRect &area, int page) const
{
    const int perPage = layoutFor(p, area).perPage;
    // A page past the end gives an empty list, as mid() stops at the last line.
    return cardLines.mid(qsizetype(page) * perPage, perPage);
}

QRect TurningCards::paint(QPainter *p, int page, const QRect &area) const
{
    // Font, pen and brush are changed many times below; the matching restore gives the caller's
    // back.
    p->save();
    const Layout layout = layoutFor(p, area);
    const QList<Line> lines = cardLines.mid(qsizetype(page) * layout.perPage, layout.perPage);
    const int pages = pageCount(p, area);
    const int textHeight = QFontMetrics(layout.text).height();
    p->setPen(Qt::black);
    p->setFont(layout.header);
    p->drawText(QRect(area.left(), area.top(), area.width(), textHeight),
                Qt::AlignLeft | Qt::AlignVCenter, tr("%1 — %2").arg(params->name(), title()));
    p->setFont(layout.text);
    // A page without lines has no first or last pick to name. The total comes from the last line
    // of the whole list, which exists whenever this page has one.
    const QString picks = lines.isEmpty() ? QString()
                                          : tr("picks %1 to %2 of %3")
                                                .arg(lines.first().pick)
                                                .arg(lines.last().pick)
                                                .arg(cardLines.last().pick);
    p->drawText(QRect(area.left(), area.top() + textHeight, area.width(), textHeight),
                Qt::AlignLeft | Qt::AlignVCenter,
                tr("%1 · weave the pattern %2 times · page %3 of %4")
                    .arg(picks)
                    .arg(params->nbPatterns())
                    .arg(page + 1)
                    .arg(pages));
    p->drawText(QRect(area.left(), area.top() + 2 * textHeight, area.width(), textHeight),
                Qt::AlignLeft | Qt::AlignVCenter, TurningList::legend());

    p->setFont(layout.lineFont);
    const QFontMetrics metrics(layout.lineFont);
    const int box = metrics.ascent();
    int y = area.top() + layout.headerHeight;
    QPen boxPen(Qt::black);
    boxPen.setWidth(qMax(1, layout.gap / 4));
    for (const Line &line : lines) {
        p->setPen(boxPen);
        p->setBrush(Qt::NoBrush);
        // Centres the box in the line: with a line height of 30 and a box of 20 it starts 5 pixels
        // down.
        p->drawRect(QRect(area.left(), y + (layout.lineHeight - box) / 2, box, box));
        const int textLeft = area.left() + box + layout.gap;
        const QRect textRect(textLeft, y, area.right() - textLeft, layout.lineHeight);
        if (line.flip) {
            // In the colour of the flips on the rotations chart, and bold, so that a weaver
            // ticking down the page does not take it for a turn.
            QFont bold = layout.lineFont;
            bold.setBold(true);
            p->setFont(bold);
            p->setPen(flipColor);
        } else {
            p->setPen(Qt::black);
        }
        p->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, line.text);
        // Drops the flip styling before the home mark and the next line are drawn.
        p->setFont(layout.lineFont);
        p->setPen(Qt::black);
        if (!line.home.isEmpty()) {
            QFont bold = layout.lineFont;
            bold.setBold(true);
            p->setFont(bold);
            p->drawText(textRect, Qt::AlignRight | Qt::AlignVCenter, line.home);
            p->setFont(layout.lineFont);
        }
        y += layout.lineHeight;
    }
    p->restore();
    // y now stands just below the last line, so the rectangle has the full width of the area but
    // only the height used.
    return QRect(area.topLeft(), QPoint(area.right(), y));
}
