/*
 * Lays out and paints the pages of a printed weaving sheet: threading chart, rotations chart, band
 * and turning list. Painting and measuring share layOut(), which takes the measures of the device
 * into a Frame, paints the header and gives the room below it to the page asked for. Each part of
 * the header returns the bottom it reached, from which the next one starts. A chart first picks a
 * cell size that fits the room left, then draws its cells, then the separators and the card axis
 * over and under them. The rotations and band charts draw through drawWarps(), which can split
 * them into pictures.
 */
#include "models/weavingsheet.h"

#include "base/celllists.h"
#include "base/encodings.h"
#include "base/projectparams.h"
#include "models/bandmodel.h"
#include "models/cardturns.h"
#include "models/movesdrawing.h"
#include "models/rotationlook.h"
#include "models/threadingdrawing.h"
#include "models/turninglist.h"

#include <QFontMetrics>
#include <QImage>
#include <QLocale>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QTransform>

#include <functional>
#include <new>

namespace {
// Colour codes run from 1 to this number, and code c is palette entry c - 1. Code 0 and codes
// above the range are drawn with a pattern instead of a colour.
constexpr int paletteSize = 16;

constexpr double titlePoints = 14;
constexpr double textPoints = 9;
// Card numbers do not shrink below this size; when the columns get narrower still, some numbers
// are left out instead.
constexpr double smallestPoints = 6;
constexpr double pointsPerInch = 72;
constexpr double cmPerInch = 2.54;
// The largest chart cell, whatever room the page leaves.
constexpr double maxCellCm = 0.8;
// Pick and card numbers are written every 1, 2, 5, 10, 20, 50... when they do not all fit.
constexpr int numberSteps[] = {1, 2, 5, 10, 20, 50, 100, 200, 500};
constexpr int separatorWidthPt = 2;

// The mark of a flip, in the on-screen chart's red, which prints as a dark grey.
const QColor flipColor(210, 30, 30);

// Centimetres to device dots, rounded down: 0.8 cm at 300 dpi is 94.49, so 94. A small length can
// give 0, so callers that need a visible size set their own minimum.
int dots(double cm, int dpi)
{
    return int(dpi * cm / cmPerInch);
}

// A point is 1/72 inch, so 9 points at 300 dpi are 37.5 and give 37 pixels. The minimum of 1 keeps
// the result usable as a font size or a pen width.
int pixels(double points, int dpi)
{
    return qMax(1, int(points * dpi / pointsPerInch));
}

QFont sheetFont(int pixelSize, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    // The size is set in pixels because the same font is used on the page and on the pictures of
    // drawWarps(), whose resolutions may differ; a size in points would come out differently on
    // each. Qt refuses a pixel size of 0 or less, hence the minimum.
    font.setPixelSize(qMax(1, pixelSize));
    font.setBold(bold);
    return font;
}

// The largest font (up to maxPixels) whose text fits in width × height.
QFont fittedFont(const QString &text, int maxPixels, int width, int height)
{
    int size = qMax(1, maxPixels);
    QFont font = sheetFont(size);
    // Goes down one pixel at a time and stops at 1 whether or not the text fits there. A width or
    // height of 0 or less, as from cell - 2 in a tiny cell, therefore ends at size 1 and not in an
    // endless loop.
    while (size > 1) {
        const QFontMetrics metrics(font);
        if (metrics.horizontalAdvance(text) <= width && metrics.height() <= height)
            break;
        font.setPixelSize(--size);
    }
    return font;
}

// The texts that may be the widest at any smaller size of the font: those within a few per
// cent of the widest at pixel size `largest`. Hinting and rounding change widths a little from
// one size to the next, never the order of texts that far apart, so a long list is measured
// once and only these again at each size tried.
QStringList widestTexts(const QStringList &texts, QFont font, int largest)
{
    constexpr int marginPercent = 10;
    font.setPixelSize(qMax(1, largest));
    const QFontMetrics metrics(font);
    QList<int> widths;
    widths.reserve(texts.size());
    int widest = 0;
    for (const QString &text : texts) {
        widths.append(metrics.horizontalAdvance(text));
        widest = qMax(widest, widths.constLast());
    }
    QStringList candidates;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // Done in whole numbers: with a widest text of 220 pixels, one of 200 gives 22000 against
        // 22000 and stays, one of 199 gives 21890 and is dropped. The widest text passes its own
        // test, so a list that is not empty keeps at least one candidate.
        if (widths.at(i) * (100 + marginPercent) >= widest * 100)
            candidates.append(texts.at(i));
    }
    return candidates;
}

// Writing every step-th number leaves at least the size of one label between two labels.
int numberStep(int cellLength, int labelLength)
{
    // With cells of 7 pixels and labels of 20, steps 1 and 2 give 7 and 14, which is too little,
    // and step 5 gives 35, so every fifth number is written. When even the last step is too short,
    // it is used all the same.
    for (int step : numberSteps)
        if (step * cellLength >= labelLength)
            return step;
    return numberSteps[std::size(numberSteps) - 1];
}

// Step 5 writes 1, 5, 10, 15 and so on; step 2 writes 2, 4, 6, because a 1 would stand right
// beside the 2.
bool numbered(int index, int step)
{
    // The round numbers, and the first one when it leaves room before the next.
    return index % step == 0 || (index == 1 && step >= 5);
}

// Black on light colours, white on dark ones, so that a number stays legible on its cell.
QColor textColorOn(const QColor &fill)
{
    // qGray weighs the channels by how bright they look, from 0 to 255: pure red gives 87 and gets
    // white text, pure yellow gives 215 and gets black.
    return qGray(fill.rgb()) < 128 ? Qt::white : Qt::black;
}

void drawCentred(QPainter *p, const QRect &cell, const QString &text)
{
    p->drawText(cell, Qt::AlignCenter, text);
}

// Sets pens and brushes on a painter only when they change. A vector device (PDF, SVG) writes
// the state again at every change it is told of, even to the same colour: on a chart of
// millions of cells that was most of the page, and the printer holds a page whole.
class StateKeeper
{
  public:
    // While one of these is in use, pens and brushes must go through it alone. It does not see a
    // change made directly on the painter and would then skip a call that is needed.
    explicit StateKeeper(QPainter *p) : p(p) {}
    void pen(const QPen &pen)
    {
        // The flag lets the first pen through even when it equals a default QPen, since the
        // painter may hold another one at that point.
        if (!hasPen || pen != current.pen) {
            p->setPen(pen);
            current.pen = pen;
            hasPen = true;
        }
    }
    void brush(const QBrush &brush)
    {
        if (!hasBrush || brush != current.brush) {
            p->setBrush(brush);
            current.brush = brush;
            hasBrush = true;
        }
    }

  private:
    QPainter *p;
    struct
    {
        QPen pen;
        QBrush brush;
    } current;
    bool hasPen = false;
    bool hasBrush = false;
};

// A chart of more cells than this goes to a vector device as pictures.
constexpr qint64 vectorCellsAtMost = 200'000;
// The pixels of one such picture: about ten bytes each while the printer takes it in.
constexpr qint64 picturePixels = 1 << 20;

// Draws the cells of warps 0 to warps - 1 through draw(painter, first, end), in page
// coordinates. A PDF printer holds the drawing of a whole page in memory until the page is
// done, about a hundred bytes per cell drawn; a chart of millions of cells would take
// hundreds of megabytes. Past a bound such a chart goes as pictures of a few warps each,
// drawn at the device's own resolution (so that the printed page looks the same) and written
// to the file as soon as each is made. The grid spans top to bottom from column left.
void drawWarps(QPainter *p, int warps, qint64 cells, const QRect &grid, int cell,
               const std::function<void(QPainter *, int, int)> &draw)
{
    const QPaintEngine *engine = p->paintEngine();
    // Other devices, and charts up to the bound, take the cells directly in a single call. The
    // height test also keeps an empty grid from being turned into pictures.
    if (cells <= vectorCellsAtMost || !engine || engine->type() != QPaintEngine::Pdf ||
        grid.height() <= 0) {
        draw(p, 0, warps);
        return;
    }
    // One more pixel each way for the outlines on the grid's right and lower edges.
    const int height = grid.height() + 1;
    // With cells of 20 pixels and a grid 5000 high, one warp takes 20 × 5001 = 100020 pixels, and
    // 1048576 / 100020 gives 10 warps per picture. The lower bound of 1 makes the loop advance
    // even when a single warp is larger than the limit. The product is taken in 64 bits, as it can
    // outgrow an int.
    const int perPicture =
        int(qBound<qint64>(1, picturePixels / (qint64(cell) * height), qint64(warps)));
    for (int first = 0; first < warps; first += perPicture) {
        const int end = qMin(warps, first + perPicture);
        const QPoint origin(grid.left() + first * cell, grid.top());
        // The extra column holds the right-hand outline of the last warp. The next picture starts
        // on that same column and draws the outline there again, so no seam shows between the two.
        QImage picture((end - first) * cell + 1, height, QImage::Format_RGB32);
        if (picture.isNull())
            throw std::bad_alloc();
        // A new QImage has undefined pixels, so the parts the cells leave open must be filled
        // first.
        picture.fill(Qt::white);
        {
            // This painter starts with default font, pen and brush: the draw function has to set
            // what it uses and cannot rely on what was set on the page painter. The block ends the
            // painter before the picture is drawn on the page.
            QPainter q(&picture);
            q.setRenderHints(p->renderHints());
            // Moves the grid position of the first warp to the picture's corner, so that draw can
            // go on using page coordinates.
            q.translate(-origin);
            draw(&q, first, end);
        }
        p->drawImage(origin, picture);
    }
}
} // namespace

// The measures shared by the steps of one layout. They are taken from the painter's device, so a
// Frame must not be reused for a painter on another device.
struct WeavingSheet::Frame
{
    QRect area;
    // The vertical logical resolution; lengths across the page are converted with it too.
    int dpi = 0;
    int gap = 0;
    int textPixels = 0;
    QFont title;
    QFont text;
    int lineHeight = 0;
    // Off when only the layout is wanted: the cells of the charts and the lines of the
    // turning list, which cost as much as the band is long, are then skipped.
    bool drawsCells = true;
};

WeavingSheet::WeavingSheet(const ProjectParams *params, const QList<QList<quint16>> &band,
                           const QList<CellRow> &movesForS, const QList<CellRow> &movesForZ,
                           const QList<QList<int>> &flips, const QList<CellRow> &threadingForS,
                           const QList<CellRow> &threadingForZ)
    : params(params), band(band), movesForS(movesForS), movesForZ(movesForZ),
      threadingForS(threadingForS), threadingForZ(threadingForZ), cardFlips(flips)
{
}

// Replaces the band cells, so the colour key follows the new columns as well. From here on
// paintCardAxis() writes cardNumbers under the columns, and a column beyond the end of that list
// falls back to its position counted from 1.
void WeavingSheet::setBackOfBand(const QList<QList<quint16>> &backColumns,
                                 const QList<int> &cardNumbers)
{
    band = backColumns;
    columnNumbers = cardNumbers;
    backOfBand = true;
}

QString WeavingSheet::pageTitle(Page page)
{
    switch (page) {
    case ThreadingPage:
        return tr("Threading");
    case RotationsPage:
        return tr("Rotations");
    case BandPage:
        return tr("Band");
    case TurningPage:
        // Leaves the switch for the return below it, which gives a title to whatever value is
        // passed.
        break;
    }
    return tr("Turning list");
}

QString WeavingSheet::projectTitle() const
{
    return params->name().isEmpty() ? tr("Untitled project") : params->name();
}

QString WeavingSheet::sizeLine(Page page) const
{
    // Each arg() fills the lowest placeholder still open, so the calls must follow the numbering
    // of the text. Translations may move the placeholders around but have to keep their numbers.
    return tr("%1 cards × %2 holes · pattern of %3 picks × %4 repeats · %5 · page %6 of %7")
        .arg(params->bandWidth())
        .arg(params->nbHoles())
        .arg(params->patternLength())
        .arg(params->nbPatterns())
        .arg(QLocale().toString(printedOn, QLocale::ShortFormat))
        .arg(int(page) + 1)
        .arg(pageCount);
}

bool WeavingSheet::isZ(int warp) const
{
    // value() gives 0 for a card beyond the end of the list, so such a card counts as S.
    return params->warpMounts().value(warp) == WarpMount::Z;
}

// The list for the card's present mount. It may be empty, so callers test for that before they
// read a cell.
const std::vector<quint8> &WeavingSheet::cardMoves(int warp) const
{
    return CellLists::at(isZ(warp) ? movesForZ : movesForS, warp);
}

const std::vector<quint8> &WeavingSheet::cardThreading(int warp) const
{
    return CellLists::at(isZ(warp) ? threadingForZ : threadingForS, warp);
}

QList<int> WeavingSheet::usedColors() const
{
    // Slot 0 collects what is not a palette colour. A code is first capped at 17 and then taken
    // modulo 17: 16 stays 16, while 17, 40 or 0 all land in slot 0.
    QList<bool> used(paletteSize + 1, false);
    for (int w = 0; w < params->bandWidth(); ++w) {
        if (const std::vector<quint8> &holes = cardThreading(w); !holes.empty())
            for (int h = 0; h < params->nbHoles(); ++h)
                used[qMin(int(holes[h]), paletteSize + 1) % (paletteSize + 1)] = true;
        // Starts at 1 because cell 0 is the start of the warp, which paintBand() draws without a
        // colour. The size test is needed as the band may have fewer columns than the project has
        // cards.
        if (w < band.size())
            for (int k = 1; k < band[w].size(); ++k)
                used[qMin(band[w].at(k) & PickCell::colorMask, paletteSize + 1) %
                     (paletteSize + 1)] = true;
    }
    QList<int> colors;
    // Leaving slot 0 out keeps missing threads and out-of-range codes from the key, and the walk
    // upward puts the colours in the order of their numbers.
    for (int c = 1; c <= paletteSize; ++c)
        if (used[c])
            colors << c;
    return colors;
}

WeavingSheet::Frame WeavingSheet::frameFor(QPainter *p, const QRect &area) const
{
    Frame f;
    f.area = area;
    f.dpi = p->device()->logicalDpiY();
    // The project gives the spacing in centimetres; at least one dot keeps neighbouring texts
    // apart at a low resolution.
    f.gap = qMax(1, dots(params->exportLabelSpacing(), f.dpi));
    f.textPixels = pixels(textPoints, f.dpi);
    f.title = sheetFont(pixels(titlePoints, f.dpi), true);
    f.text = sheetFont(f.textPixels);
    f.lineHeight = QFontMetrics(f.text).height();
    return f;
}

QRect WeavingSheet::paint(QPainter *p, Page page, const QRect &area) const
{
    return layOut(p, page, area, true);
}

// Runs the full layout and skips only the chart cells and the list lines. Titles, key, axes and
// legend are still drawn on the painter given.
QRect WeavingSheet::coveredArea(QPainter *p, Page page, const QRect &area) const
{
    return layOut(p, page, area, false);
}

QRect WeavingSheet::layOut(QPainter *p, Page page, const QRect &area, bool drawsCells) const
{
    // The page painters change pen, brush and font freely; this save, with the restore at the end,
    // gives the caller its painter back as it was.
    p->save();
    Frame f = frameFor(p, area);
    f.drawsCells = drawsCells;
    const int headerBottom = paintHeader(p, f, page);
    // Starts from the header at full width, so the result reaches down to the header's end even
    // for a page with an empty chart.
    QRect covered(area.topLeft(), QPoint(area.right(), headerBottom));
    switch (page) {
    case ThreadingPage:
        covered |= paintThreading(p, f, headerBottom + f.gap);
        break;
    case RotationsPage:
        covered |= paintRotations(p, f, headerBottom + f.gap);
        break;
    case BandPage:
        covered |= paintBand(p, f, headerBottom + f.gap);
        break;
    case TurningPage:
        covered |= paintTurningList(p, f, headerBottom + f.gap);
        break;
    }
    p->restore();
    // A minimum cell size can carry a chart past the area, so the result is cut to it.
    return covered & area;
}

// Project name and page, size and date, then the colour key; returns the bottom.
int WeavingSheet::paintHeader(QPainter *p, const Frame &f, Page page) const
{
    p->setPen(Qt::black);
    p->setFont(f.title);
    const int titleHeight = p->fontMetrics().height();
    const QRect titleLine(f.area.left(), f.area.top(), f.area.width(), titleHeight);
    p->drawText(titleLine, Qt::AlignLeft | Qt::AlignVCenter,
                projectTitle() + QStringLiteral(" — ") +
                    (backOfBand && page == BandPage ? tr("Back of band") : pageTitle(page)));
    p->setFont(f.text);
    const QRect sizeRect(f.area.left(), titleLine.bottom() + 1, f.area.width(), f.lineHeight);
    p->drawText(sizeRect, Qt::AlignLeft | Qt::AlignVCenter, sizeLine(page));
    int bottom = paintColorKey(p, f, sizeRect.bottom() + 1 + f.gap);
    // Notes go on the threading page alone, and only below the colour key, whose height depends on
    // how many lines it needed.
    if (page == ThreadingPage)
        bottom = paintNotes(p, f, bottom + f.gap);
    p->setPen(QPen(Qt::black, qMax(1, f.dpi / 100)));
    // The rule runs in the middle of the gap under the header, and the returned bottom lies after
    // that gap.
    p->drawLine(f.area.left(), bottom + f.gap / 2, f.area.right(), bottom + f.gap / 2);
    return bottom + f.gap;
}

// "Colours:" then one numbered swatch per used colour, wrapping onto more lines when needed.
int WeavingSheet::paintColorKey(QPainter *p, const Frame &f, int top) const
{
    p->setFont(f.text);
    p->setPen(Qt::black);
    const QString label = tr("Colours:");
    const int labelWidth = p->fontMetrics().horizontalAdvance(label);
    // One and a half lines high, so that the colour number fits inside the swatch with some room
    // around it.
    const int swatch = f.lineHeight * 3 / 2;
    p->drawText(QRect(f.area.left(), top, labelWidth, swatch), Qt::AlignLeft | Qt::AlignVCenter,
                label);
    int x = f.area.left() + labelWidth + f.gap;
    int y = top;
    const QList<int> colors = usedColors();
    if (colors.isEmpty())
        p->drawText(QRect(x, y, f.area.right() - x, swatch), Qt::AlignLeft | Qt::AlignVCenter,
                    tr("none"));
    for (int code : colors) {
        const QColor color = params->palette().value(code - 1, Qt::white);
        const QString number = QString::number(code);
        const QString name = params->colourName(code - 1);
        const QString label = name.isEmpty() ? number : number + QLatin1Char(' ') + name;
        // Swatch, gap, label and two gaps before the next entry. The same sum serves as the
        // wrapping test and as the step to the next entry, so the two must stay equal.
        const int entryWidth =
            swatch + f.gap + p->fontMetrics().horizontalAdvance(label) + 2 * f.gap;
        // The second test lets an entry that already stands first on its line stay there. Without
        // it, an entry wider than the page would leave an empty line before it.
        if (x + entryWidth > f.area.right() && x > f.area.left() + labelWidth + f.gap) {
            x = f.area.left() + labelWidth + f.gap;
            y += swatch + f.gap;
        }
        const QRect box(x, y, swatch, swatch);
        p->setPen(QPen(Qt::black, 1));
        p->setBrush(color);
        p->drawRect(box);
        p->setPen(textColorOn(color));
        drawCentred(p, box, number);
        p->setPen(Qt::black);
        p->drawText(QRect(box.right() + f.gap, y, entryWidth, swatch),
                    Qt::AlignLeft | Qt::AlignVCenter, label);
        x += entryWidth;
    }
    // The bottom of the last line of swatches. With no colours in use it is still one swatch high,
    // because the label is written in either case.
    return y + swatch;
}

// The pattern notes under the colour key of the first page, wrapped to the page's width; long
// notes are cut at a quarter of the page so that the chart keeps its room. Returns the bottom.
int WeavingSheet::paintNotes(QPainter *p, const Frame &f, int top) const
{
    // The caller has added a gap before calling; taking it off again returns the bottom of the
    // colour key, so missing notes leave no blank band.
    if (params->notes().isEmpty())
        return top - f.gap;
    p->setFont(f.text);
    p->setPen(Qt::black);
    const QString label = tr("Notes:");
    const int labelWidth = p->fontMetrics().horizontalAdvance(label) + f.gap;
    p->drawText(QRect(f.area.left(), top, labelWidth, f.lineHeight),
                Qt::AlignLeft | Qt::AlignVCenter, label);
    // Line by line, so that what does not fit is left out whole instead of cut through.
    const int left = f.area.left() + labelWidth;
    const int width = f.area.width() - labelWidth;
    // At least one line is allowed on however short a page. With an area 1000 high and lines of
    // 20, the limit is 250 and 12 lines fit: the 13th would end at 260.
    const int bottom = top + qMax(f.lineHeight, f.area.height() / 4);
    int y = top;
    const QStringList paragraphs = params->notes().split(QLatin1Char('\n'));
    for (const QString &paragraph : paragraphs) {
        // The layout is told the device so that it breaks the lines by the metrics of the page and
        // not by those of the screen.
        QTextLayout layout(paragraph, f.text, p->device());
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(width);
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            // Leaves both loops at once: the rest of this paragraph and the paragraphs after it
            // are dropped.
            if (y + f.lineHeight > bottom)
                return y;
            QTextLine line = layout.lineAt(i);
            // draw() adds the line's own offset within its paragraph to the point given. Taking
            // that offset off puts the line at y, which counts lines across paragraphs.
            line.draw(p, QPointF(left, y) - line.position());
            y += f.lineHeight;
        }
    }
    return y;
}

// Card numbers under the columns, then (optionally) the S or Z of each card, each row with
// its label at the left; returns the bottom.
int WeavingSheet::paintCardAxis(QPainter *p, const Frame &f, int gridLeft, int cell, int top,
                                bool withMounts) const
{
    const int width = params->bandWidth();
    // Numbers shrink with the columns down to a legible size, then only some are written.
    const QString widest = QString::number(qMax(1, width));
    QFont font = fittedFont(widest, f.textPixels, cell - 1, f.lineHeight);
    // Undoes part of the fitting when it went below the legible size. The number may then be wider
    // than its column, and the step below makes up for that.
    font.setPixelSize(qMax(font.pixelSize(), pixels(smallestPoints, f.dpi)));
    p->setFont(font);
    p->setPen(Qt::black);
    const int rowHeight = QFontMetrics(font).height();
    // Measured with the number of cards, the longest label for numbers that run from 1. A quarter
    // gap is added so that two written numbers do not touch.
    const int step =
        numberStep(cell, QFontMetrics(font).horizontalAdvance(widest) + qMax(1, f.gap / 4));
    // The step goes by column position, also when columnNumbers supplies the text, so the numbers
    // written stay evenly spaced.
    for (int w = 0; w < width; ++w)
        if (numbered(w + 1, step))
            drawCentred(p, QRect(gridLeft + w * cell, top, cell, rowHeight),
                        QString::number(w < columnNumbers.size() ? columnNumbers[w] : w + 1));
    p->setFont(f.text);
    const QRect labelRect(f.area.left(), top, gridLeft - f.gap - f.area.left(), rowHeight);
    p->drawText(labelRect, Qt::AlignRight | Qt::AlignVCenter, tr("card"));
    int bottom = top + rowHeight;
    if (withMounts) {
        p->setFont(font);
        for (int w = 0; w < width; ++w)
            drawCentred(p, QRect(gridLeft + w * cell, bottom, cell, rowHeight),
                        isZ(w) ? QStringLiteral("Z") : QStringLiteral("S"));
        p->setFont(f.text);
        p->drawText(QRect(f.area.left(), bottom, labelRect.width(), rowHeight),
                    Qt::AlignRight | Qt::AlignVCenter, tr("S/Z"));
        bottom += rowHeight;
    }
    return bottom;
}

void WeavingSheet::paintSeparators(QPainter *p, int gridLeft, int cell, int top, int bottom) const
{
    if (!params->printVertSeps())
        return;
    p->setPen(QPen(Qt::black, qMax(2, pixels(separatorWidthPt, p->device()->logicalDpiY()))));
    // Positions 0 and bandWidth are the outer edges of the chart and get no line. Values outside
    // that range, left from a wider band for example, are passed over.
    for (int w : params->movesVertSeps())
        if (w > 0 && w < params->bandWidth())
            p->drawLine(gridLeft + w * cell, top, gridLeft + w * cell, bottom);
}

QRect WeavingSheet::paintThreading(QPainter *p, const Frame &f, int top) const
{
    const ThreadingDrawing rows(params, threadingForS, threadingForZ);
    const int holes = qMax(0, params->nbHoles());
    p->setFont(f.text);
    const int labelColumn = p->fontMetrics().horizontalAdvance(tr("hole")) + 2 * f.gap;
    // Four line heights are kept at the left even when the label is shorter, because
    // paintCardAxis() writes its own labels in the same column.
    const int gridLeft = f.area.left() + qMax(labelColumn, f.lineHeight * 4);
    const int axisRows = 3 * f.lineHeight;
    const int availableWidth = f.area.right() - gridLeft;
    // Keeps room for the heading line, for the card axis under the grid, and for the lettering
    // text and picture under that.
    const int availableHeight = f.area.bottom() - top - f.lineHeight - axisRows - 6 * f.lineHeight;
    // Starts from the largest size and shrinks to the tighter of width and height. At 300 dpi that
    // is 94 dots at first; 40 cards in 2000 dots bring it to 50, and 4 holes in 1800 dots would
    // allow 450, so it stays 50.
    int cell = dots(maxCellCm, f.dpi);
    if (params->bandWidth() > 0)
        cell = qMin(cell, availableWidth / params->bandWidth());
    if (holes > 0)
        cell = qMin(cell, availableHeight / holes);
    // Below 2 dots a cell would be nothing but its outline; integer division can also give 0, and
    // a short page even a negative size.
    cell = qMax(2, cell);

    p->setFont(f.text);
    p->setPen(Qt::black);
    p->drawText(QRect(f.area.left(), top, gridLeft - f.gap - f.area.left(), f.lineHeight),
                Qt::AlignRight | Qt::AlignVCenter, tr("hole"));
    const int gridTop = top + f.lineHeight;
    // Fitted once to a two-digit code, so that the numbers have the same size in each cell.
    const QFont cellFont = fittedFont(QStringLiteral("16"), f.textPixels, cell - 2, cell - 2);
    for (int j = 0; j < holes; ++j) {
        const QRect letterRect(f.area.left(), gridTop + j * cell, gridLeft - f.gap - f.area.left(),
                               cell);
        p->setFont(f.text);
        p->setPen(Qt::black);
        p->drawText(letterRect, Qt::AlignRight | Qt::AlignVCenter, QString(rows.letterOfRow(j)));
        p->setFont(cellFont);
        for (int w = 0; w < params->bandWidth() && f.drawsCells; ++w) {
            const std::vector<quint8> &thread = cardThreading(w);
            // The rows may run in another order than the holes, so the hole is asked from the
            // drawing and not taken as j.
            const int code = thread.empty() ? 0 : thread[rows.holeOfRow(j)];
            const QRect box(gridLeft + w * cell, gridTop + j * cell, cell, cell);
            p->setPen(QPen(Qt::black, 1));
            // Covers a card without threading, an empty hole and a code outside the palette alike:
            // a dotted cell without a number, so that it is not taken for a white thread.
            if (code == 0 || code > paletteSize) {
                p->setBrush(QBrush(Qt::black, Qt::Dense7Pattern));
                p->drawRect(box);
                continue;
            }
            const QColor color = params->palette().value(code - 1, Qt::white);
            p->setBrush(color);
            p->drawRect(box);
            p->setPen(textColorOn(color));
            drawCentred(p, box, QString::number(code));
        }
    }
    const int gridBottom = gridTop + holes * cell;
    paintSeparators(p, gridLeft, cell, gridTop, gridBottom);
    int bottom = paintCardAxis(p, f, gridLeft, cell, gridBottom + f.gap / 2, true);

    // How the holes are lettered, in the words the threading panel uses.
    p->setFont(f.text);
    p->setPen(Qt::black);
    const bool clockwise = params->letteringType() == Lettering::clockwise;
    // This line moves the picture and the explanation down, as they are placed from bottom.
    if (params->numberingOrder() == 1) {
        bottom += f.gap;
        p->drawText(QRect(f.area.left(), bottom, f.area.width(), f.lineHeight),
                    Qt::AlignLeft | Qt::AlignVCenter,
                    QCoreApplication::translate("ThreadingModel", "CAUTION !") + QLatin1Char(' ') +
                        QCoreApplication::translate("ThreadingModel",
                                                    "card letterings are in decreasing order."));
        bottom += f.lineHeight;
    }
    QImage picture(clockwise ? QStringLiteral(":/icons/card-mount-hor-big.png")
                             : QStringLiteral(":/icons/card-mount-antihor-big.png"));
    int textLeft = f.area.left();
    const int pictureTop = bottom + f.gap;
    int pictureBottom = pictureTop + f.lineHeight;
    // Without the picture the explanation starts at the left margin, and the page is laid out as
    // usual.
    if (!picture.isNull()) {
        picture = picture.scaledToWidth(dots(4, f.dpi), Qt::SmoothTransformation);
        const int room = f.area.bottom() - pictureTop;
        // The width of 4 cm is tried first; a picture taller than the rest of the page is then
        // scaled down to it. Both scalings keep the proportions.
        if (picture.height() > room && room > 0)
            picture = picture.scaledToHeight(room, Qt::SmoothTransformation);
        p->drawImage(QPoint(f.area.left(), pictureTop), picture);
        textLeft += picture.width() + f.gap;
        pictureBottom = pictureTop + picture.height();
    }
    // Translations are found by context and exact source text. These strings must stay letter for
    // letter those of the ThreadingModel context, or the sheet falls back to untranslated text.
    const QString explanation =
        clockwise
            ? QCoreApplication::translate("ThreadingModel",
                                          "Card holes are lettered clockwise, with A at the top, "
                                          "toward the weaver.")
            : QCoreApplication::translate(
                  "ThreadingModel",
                  "Card holes are lettered anti-clockwise, with A at the top, toward the "
                  "unwoven warp (as in tolvane).");
    p->drawText(QRect(textLeft, pictureTop, f.area.right() - textLeft, 3 * f.lineHeight),
                Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, explanation);
    return QRect(QPoint(f.area.left(), top),
                 QPoint(f.area.right(), qMax(pictureBottom, pictureTop + 3 * f.lineHeight)));
}

// The legend of the rotation cells and the side numbering, along the bottom, beside the
// picture of a card with its numbered sides; returns its top.
bool WeavingSheet::anyFlips() const
{
    for (const QList<int> &picks : cardFlips) {
        if (!picks.isEmpty())
            return true;
    }
    return false;
}

// Built upward from bottom: two rows, with the card picture at their left. The top returned is
// that of the taller of the two, and it tells paintRotations() where its chart has to end.
int WeavingSheet::paintLegend(QPainter *p, const Frame &f, int bottom) const
{
    p->setFont(f.text);
    const int box = f.lineHeight;
    QImage picture(params->letteringType() == Lettering::clockwise
                       ? QStringLiteral(":/icons/card-side-hor-big.png")
                       : QStringLiteral(":/icons/card-side-antihor-big.png"));
    int left = f.area.left();
    int top = bottom - 2 * box - f.gap;
    if (!picture.isNull()) {
        picture = picture.scaledToWidth(dots(2, f.dpi), Qt::SmoothTransformation);
        p->drawImage(QPoint(left, bottom - picture.height()), picture);
        left += picture.width() + f.gap;
        top = qMin(top, bottom - picture.height());
    }
    // With bottom at 1000, lines of 20 and a gap of 5, the squares start at 955 and the sentence
    // below them at 980, which ends at 1000.
    const int rowTop = bottom - 2 * box - f.gap;
    const RotationLook::Kind entries[] = {RotationLook::Forward, RotationLook::Backward,
                                          RotationLook::Idle, RotationLook::Undefined};
    int x = left;
    for (const RotationLook::Kind kind : entries) {
        const QRect square(x, rowTop, box, box);
        p->setPen(QPen(RotationLook::border(), 1));
        p->setBrush(RotationLook::fill(kind));
        p->drawRect(square);
        // Crossed like the cells of a card without rotations in the chart; the other kinds show a
        // sample number in the text colour the chart's look prescribes.
        if (kind == RotationLook::Undefined) {
            p->drawLine(square.topLeft(), square.bottomRight());
            p->drawLine(square.topRight(), square.bottomLeft());
        } else {
            p->setPen(RotationLook::textOn(kind));
            drawCentred(p, square, QStringLiteral("1"));
        }
        p->setPen(Qt::black);
        const QString label = RotationLook::label(kind);
        const int width = p->fontMetrics().horizontalAdvance(label);
        p->drawText(QRect(x + box + f.gap, rowTop, width, box), Qt::AlignLeft | Qt::AlignVCenter,
                    label);
        x += box + f.gap + width + 3 * f.gap;
    }
    // The flip entry appears only when some card has a flip, so that an ordinary sheet does not
    // explain a mark it does not show.
    if (anyFlips()) {
        const QRect square(x, rowTop, box, box);
        p->setPen(QPen(Qt::black, 1));
        p->setBrush(Qt::white);
        p->drawRect(square);
        p->setPen(Qt::NoPen);
        p->setBrush(flipColor);
        // The same proportion and minimum as the bars in the chart, so that the sample looks like
        // the mark it explains.
        const int bar = qMax(2, box / 5);
        p->drawRect(QRect(square.left(), square.center().y() - bar / 2, box, bar));
        p->setPen(Qt::black);
        const QString label = tr("Flip the card over after this pick");
        p->drawText(QRect(x + box + f.gap, rowTop, p->fontMetrics().horizontalAdvance(label), box),
                    Qt::AlignLeft | Qt::AlignVCenter, label);
    }
    p->drawText(
        QRect(left, rowTop + box + f.gap, f.area.right() - left, box),
        Qt::AlignLeft | Qt::AlignVCenter,
        tr("The number in a cell is the side of the card that faces up.") + QLatin1Char(' ') +
            QCoreApplication::translate(
                "MovesModel", "Side A-B is numbered 1, side B-C is numbered 2, and so on."));
    return top;
}

QRect WeavingSheet::paintRotations(QPainter *p, const Frame &f, int top) const
{
    const MovesDrawing chart(params, movesForS, movesForZ);
    const int rowsCount = chart.rowCount();
    const int length = params->patternLength();
    p->setFont(f.text);
    // The word for card counts too, because paintCardAxis() writes it in this column under the
    // pick numbers.
    const int numberColumn =
        qMax(p->fontMetrics().horizontalAdvance(QString::number(qMax(1, rowsCount))),
             p->fontMetrics().horizontalAdvance(tr("card")));
    const int gridLeft = f.area.left() + numberColumn + 2 * f.gap;
    // Painted before the chart because its top limits the height left for the cells.
    const int legendTop = paintLegend(p, f, f.area.bottom());
    // Card numbers, mounts and the two rows of twist figures.
    const int axisRows = 4 * f.lineHeight + f.gap;
    const int gridTop = top + f.lineHeight;
    // From the legend upward: a gap, then the rows under the grid, then the grid itself. Only the
    // remainder is shared out among the picks.
    const int availableHeight = legendTop - f.gap - axisRows - gridTop;
    int cell = dots(maxCellCm, f.dpi);
    if (params->bandWidth() > 0)
        cell = qMin(cell, (f.area.right() - gridLeft) / params->bandWidth());
    if (rowsCount > 0)
        cell = qMin(cell, availableHeight / rowsCount);
    cell = qMax(2, cell);
    const int gridBottom = gridTop + rowsCount * cell;

    // Axis label and pick numbers, pick 1 at the bottom.
    p->setPen(Qt::black);
    p->drawText(QRect(f.area.left(), top, numberColumn + f.gap, f.lineHeight),
                Qt::AlignRight | Qt::AlignVCenter, tr("pick"));
    const QFont numberFont = fittedFont(QStringLiteral("888"), f.textPixels, numberColumn, cell);
    p->setFont(numberFont);
    // Pick numbers are stacked, so the step goes by the height of a label and not by its width.
    const int pickStep = numberStep(cell, QFontMetrics(numberFont).height());
    for (int r = 0; r < rowsCount; ++r)
        if (numbered(r + 1, pickStep))
            p->drawText(
                QRect(f.area.left(), gridBottom - (r + 1) * cell, numberColumn + f.gap, cell),
                Qt::AlignRight | Qt::AlignVCenter, QString::number(r + 1));

    const QFont cellFont = fittedFont(QStringLiteral("8"), f.textPixels, cell - 2, cell - 2);
    // The painter parameter hides the page painter on purpose: drawWarps() may pass the painter of
    // a picture. The font is set inside for the same reason, as such a painter does not have it
    // yet.
    const auto drawCells = [&](QPainter *p, int firstWarp, int endWarp) {
        p->setFont(cellFont);
        StateKeeper state(p);
        for (int w = firstWarp; w < endWarp; ++w) {
            const std::vector<quint8> &moves = cardMoves(w);
            // A non-positive pattern length counts as void as well, which keeps the modulo below
            // from dividing by zero.
            const bool isVoid = moves.empty() || length <= 0 || moves[0] == MoveCell::voidMove;
            // Starts afresh for each card and is carried from one repeat of its pattern to the
            // next, so the rows of a card must be walked from the first pick upward.
            int shift = 0;
            for (int r = 0; r < rowsCount; ++r) {
                const quint8 move = isVoid ? MoveCell::voidMove : moves[r % length];
                const RotationLook::Kind kind = RotationLook::kindOf(move);
                const QColor fill = RotationLook::fill(kind);
                const QRect box(gridLeft + w * cell, gridBottom - (r + 1) * cell, cell, cell);
                state.pen(QPen(RotationLook::border(), 1));
                state.brush(fill);
                p->drawRect(box);
                if (move == MoveCell::voidMove) {
                    p->drawLine(box.topLeft(), box.bottomRight());
                    p->drawLine(box.topRight(), box.bottomLeft());
                }
                // 0 stands for no side: a void cell gets its cross and no number.
                const int shown =
                    move == MoveCell::voidMove
                        ? 0
                        : chart.shownSide((move & MoveCell::sideMask) >> MoveCell::sideShift,
                                          shift);
                if (shown != 0) {
                    state.pen(QPen(textColorOn(fill)));
                    drawCentred(p, box, QString::number(shown));
                }
                // The next repeat goes on from the side on which the card ended this one.
                if (length > 0 && (r + 1) % length == 0)
                    shift = shown;
            }
        }
    };
    if (f.drawsCells)
        drawWarps(p, params->bandWidth(), qint64(params->bandWidth()) * rowsCount,
                  QRect(gridLeft, gridTop, params->bandWidth() * cell, gridBottom - gridTop), cell,
                  drawCells);
    // A flip is a thick bar on the line after its pick, in every repeat.
    const int bar = qMax(2, cell / 5);
    p->setPen(Qt::NoPen);
    p->setBrush(flipColor);
    for (int w = 0; w < params->bandWidth() && length > 0 && f.drawsCells; ++w) {
        for (int pick : cardFlips.value(w)) {
            // Picks count from 1, so with a pattern of 8 a flip after pick 3 is marked after rows
            // 3, 11 and 19 for as long as there are rows.
            for (int r = pick; r <= rowsCount; r += length) {
                // The upper edge of row r: with the grid bottom at 500 and cells of 10, pick 3
                // fills 470 to 480 and its bar lies around 470. The bars come after the cells,
                // which would otherwise cover them.
                const int lineY = gridBottom - r * cell;
                p->drawRect(QRect(gridLeft + w * cell, lineY - bar / 2, cell, bar));
            }
        }
    }
    paintSeparators(p, gridLeft, cell, gridTop, gridBottom);
    // The home picks, marked between their numbers and the grid as in the window.
    p->setPen(Qt::NoPen);
    p->setBrush(Qt::darkGreen);
    const int markWidth = qMax(2, f.gap * 3 / 4);
    for (int pick : homePicks(rowsCount)) {
        // The middle of the pick's row: pick 3 in a grid that ends at 500 with cells of 10 has its
        // centre at 475. The triangle points right, toward the row it marks.
        const int centre = gridBottom - pick * cell + cell / 2;
        const int half = qMax(1, qMin(cell / 2, markWidth / 2));
        const int tip = gridLeft - qMax(1, f.gap / 8);
        p->drawPolygon(QPolygon({QPoint(tip - markWidth, centre - half), QPoint(tip, centre),
                                 QPoint(tip - markWidth, centre + half)}));
    }
    int bottom = paintCardAxis(p, f, gridLeft, cell, gridBottom + f.gap / 2, true);
    bottom = paintTwistRows(p, f, gridLeft, cell, bottom);
    // The legend stands at the foot of the area, so the page counts as covered down to there even
    // under a short chart.
    return QRect(QPoint(f.area.left(), top), QPoint(f.area.right(), qMax(bottom, f.area.bottom())));
}

// Two rows under the card axis: the net turns of each card over one pattern, and the same times
// the number of repeats. A card that nets +4 in a pattern woven 12 times shows +4 and +48.
int WeavingSheet::paintTwistRows(QPainter *p, const Frame &f, int gridLeft, int cell, int top) const
{
    const int length = params->patternLength();
    QStringList pattern;
    QStringList band;
    QString widest = QStringLiteral("8");
    const auto signedText = [](int turns) {
        return turns > 0 ? QStringLiteral("+%1").arg(turns) : QString::number(turns);
    };
    for (int w = 0; w < params->bandWidth(); ++w) {
        const std::vector<quint8> &moves = cardMoves(w);
        // A list shorter than the pattern is left out too, since netTurns() is asked for the full
        // length.
        const bool known = !moves.empty() && length > 0 && int(moves.size()) >= length &&
                           moves[0] != MoveCell::voidMove;
        const int turns = known ? CardTurns::netTurns(moves, length) : 0;
        // An unknown card adds an empty text and not nothing: the position in the list is the
        // column it is drawn in.
        pattern << (known ? signedText(turns) : QString());
        band << (known ? signedText(turns * params->nbPatterns()) : QString());
        // Goes by the number of characters, which is close enough for signed figures. The starting
        // text of one digit gives the font something to fit when no card has a figure.
        for (const QString &text : {pattern.last(), band.last()})
            if (text.size() > widest.size())
                widest = text;
    }
    // Figures as long as "+1440" shrink to their column rather than run into the next one.
    const QFont font = fittedFont(widest, f.textPixels, qMax(2, cell - 1), f.lineHeight);
    const int rowHeight = QFontMetrics(font).height();
    const int labelWidth = gridLeft - f.gap - f.area.left();
    int y = top;
    for (const auto &[label, texts] :
         {std::pair(tr("pat."), pattern), std::pair(tr("band"), band)}) {
        p->setFont(f.text);
        p->setPen(Qt::black);
        p->drawText(QRect(f.area.left(), y, labelWidth, rowHeight),
                    Qt::AlignRight | Qt::AlignVCenter, label);
        p->setFont(font);
        for (int w = 0; w < texts.size(); ++w)
            drawCentred(p, QRect(gridLeft + w * cell, y, cell, rowHeight), texts.at(w));
        y += rowHeight;
    }
    p->setFont(f.text);
    return y;
}

// The picks after which each card that has rotations is back at its starting position. The turns
// are summed over the repeats, so a pattern that does not close by itself can still come home in a
// later one.
QList<int> WeavingSheet::homePicks(int rows) const
{
    const int length = params->patternLength();
    const int holes = qMax(1, int(params->nbHoles()));
    QList<int> picks;
    if (length <= 0)
        return picks;
    QList<int> turns(params->bandWidth(), 0);
    for (int pick = 1; pick <= rows; ++pick) {
        bool allHome = true;
        bool anyCard = false;
        for (int w = 0; w < params->bandWidth(); ++w) {
            const std::vector<quint8> &moves = cardMoves(w);
            // Cards without usable rotations are passed over and do not keep the others from being
            // at home.
            if (moves.empty() || int(moves.size()) < length || moves[0] == MoveCell::voidMove)
                continue;
            anyCard = true;
            // Added for each card even once allHome is false: leaving the loop early would miss
            // this pick's turn and put the later totals wrong.
            turns[w] += CardTurns::netTurns({moves[(pick - 1) % length]}, 1);
            // Home means a whole number of rounds either way: with 4 holes, totals of 0, 4 and -8
            // count, 2 does not.
            allHome &= turns[w] % holes == 0;
        }
        // Without anyCard, a project with no rotations at all would have each pick marked as home.
        if (anyCard && allHome)
            picks << pick;
    }
    return picks;
}

QRect WeavingSheet::paintBand(QPainter *p, const Frame &f, int top) const
{
    // The total includes the start cell of each warp, which is not a pick.
    const int picks = qMax(0, params->totalPicks() - 1);
    p->setFont(f.text);
    const int numberColumn =
        qMax(p->fontMetrics().horizontalAdvance(QString::number(qMax(1, picks))),
             p->fontMetrics().horizontalAdvance(tr("card")));
    const int gridLeft = f.area.left() + numberColumn + 2 * f.gap;
    const int gridTop = top + f.lineHeight;
    const int availableHeight = f.area.bottom() - gridTop - f.lineHeight - f.gap;
    // Natural sizes of the band panel's stitch, each axis shrunk on its own to fit the page.
    const int width = dots(params->exportPickWidth(), f.dpi);
    const int base = dots(params->exportPickBaseLength(), f.dpi);
    const int total = dots(params->exportPickTotalLength(), f.dpi);
    // Picks overlap: each begins one base length after the one before but is a total length long,
    // so the last adds a full total. With 100 picks, base 10 and total 15 that is 1015.
    const int naturalLength = picks * base + total;
    const double across =
        params->bandWidth() > 0 && width * params->bandWidth() > f.area.right() - gridLeft
            ? double(f.area.right() - gridLeft) / (width * params->bandWidth())
            : 1.0;
    const double along = naturalLength > availableHeight && naturalLength > 0
                             ? double(availableHeight) / naturalLength
                             : 1.0;
    const int cell = qMax(2, int(width * across));
    // Rounded down, so that the sum stays within the page: a length of 1015 in 500 gives a factor
    // of 0.493, base 4 and total 7, and the grid is 407 high. The minimum values keep the stitches
    // visible at extreme scales.
    const int baseS = qMax(1, int(base * along));
    const int totalS = qMax(2, int(total * along));
    const int gridBottom = gridTop + picks * baseS + totalS;

    p->setPen(Qt::black);
    p->drawText(QRect(f.area.left(), top, numberColumn + f.gap, f.lineHeight),
                Qt::AlignRight | Qt::AlignVCenter, tr("pick"));
    const QFont numberFont =
        fittedFont(QStringLiteral("888"), f.textPixels, numberColumn, qMax(baseS, totalS));
    p->setFont(numberFont);
    const int pickStep = numberStep(baseS, QFontMetrics(numberFont).height());
    // Each number is centred on the middle of its stitch, which lies half a total length above the
    // stitch's start.
    for (int k = 1; k <= picks; ++k)
        if (numbered(k, pickStep))
            p->drawText(QRect(f.area.left(), gridBottom - k * baseS - totalS / 2 - baseS / 2,
                              numberColumn + f.gap, baseS),
                        Qt::AlignRight | Qt::AlignVCenter, QString::number(k));

    const QBrush unpainted(Qt::black, Qt::CrossPattern);
    // The project may have more cards than the band has columns; the columns missing stay blank.
    const int warps = qMin(int(params->bandWidth()), int(band.size()));
    const auto drawCells = [&](QPainter *p, int firstWarp, int endWarp) {
        p->setPen(QPen(Qt::black, 1));
        StateKeeper state(p);
        for (int w = firstWarp; w < endWarp; ++w) {
            // Along the warp upward from the bottom edge; side A is the column's left edge.
            const QTransform toPage(0, -1, 1, 0, gridLeft + w * cell, gridBottom);
            // The points below are given as distance along the warp, then distance across it. The
            // transform turns them to the page: the first counts upward from the grid bottom, the
            // second to the right from the column's left edge.
            const QList<quint16> &cells = band[w];
            for (int k = 0; k <= picks && k < cells.size(); ++k) {
                const quint16 value = cells[k];
                const int code = value & PickCell::colorMask;
                // The start cell is hatched whatever its value holds, just like picks without a
                // palette colour.
                if (k == 0 || code == 0 || code > paletteSize)
                    state.brush(unpainted);
                else
                    state.brush(params->palette().value(code - 1, Qt::white));
                QPolygon outline;
                const int o = k * baseS;
                const int shape = PickCell::shapeOf(value);
                if (k == 0) {
                    // Fills the space between the straight lower edge and the slanted edge of pick
                    // 1. With cell 10, base 4 and total 7 and no slant, its slanted side runs from
                    // (4, 0) to (7, 10), exactly where a first pick from side A begins.
                    const int near = (value & PickCell::slantMask) ? cell : 0;
                    const int far = cell - near;
                    outline << QPoint(0, near) << QPoint(baseS, near) << QPoint(totalS, far)
                            << QPoint(0, far);
                } else if (shape == PickCell::FromSideA || shape == PickCell::FromSideB) {
                    // A slanted stitch is a parallelogram: its edge on the near side starts at o,
                    // the one on the far side total minus base further on. The next stitch with
                    // the same slant begins on this one's end edge, so the two meet without a gap.
                    const int near = shape == PickCell::FromSideA ? 0 : cell;
                    const int far = cell - near;
                    outline << QPoint(o, near) << QPoint(o + baseS, near) << QPoint(o + totalS, far)
                            << QPoint(o + totalS - baseS, far);
                } else {
                    // Where the slant changes, the stitch is a triangle: its base is a full total
                    // length on one side and its tip touches the other side halfway along.
                    const int edge = shape == PickCell::BaseOnSideA ? 0 : cell;
                    outline << QPoint(o, edge) << QPoint(o + totalS, edge)
                            << QPoint(o + totalS / 2, cell - edge);
                }
                p->drawPolygon(toPage.map(outline));
            }
        }
    };
    // The start cell of each warp is drawn too and counts toward the limit for drawing as vectors.
    if (f.drawsCells)
        drawWarps(p, warps, qint64(warps) * (picks + 1),
                  QRect(gridLeft, gridTop, warps * cell, gridBottom - gridTop), cell, drawCells);
    p->setPen(QPen(Qt::black, 1));
    paintSeparators(p, gridLeft, cell, gridTop, gridBottom);
    const int bottom = paintCardAxis(p, f, gridLeft, cell, gridBottom + f.gap / 2, false);
    return QRect(QPoint(f.area.left(), top), QPoint(f.area.right(), bottom));
}

QRect WeavingSheet::paintTurningList(QPainter *p, const Frame &f, int top) const
{
    const TurningList list(params, movesForS, movesForZ, cardFlips);
    p->setFont(f.text);
    p->setPen(Qt::black);
    const QString intro =
        tr("Weave picks 1 to %1 in this order, %2 times; F, B and I apply to the cards named "
           "before them.")
            .arg(list.pickCount())
            .arg(params->nbPatterns());
    p->drawText(QRect(f.area.left(), top, f.area.width(), f.lineHeight),
                Qt::AlignLeft | Qt::AlignVCenter, intro);
    p->drawText(QRect(f.area.left(), top + f.lineHeight, f.area.width(), f.lineHeight),
                Qt::AlignLeft | Qt::AlignVCenter, TurningList::legend());
    const int listTop = top + 2 * f.lineHeight + f.gap;

    // As many columns as the lines need, the font shrinking when even the page width is short.
    const QStringList lines = list.lines();
    QFont font = f.text;
    int lineHeight = f.lineHeight;
    int columns = 1;
    int perColumn = qMax(1, lines.size());
    int columnWidth = f.area.width();
    // Read at arm's length at the loom: larger than the rest of the page when it fits.
    const int largest = f.textPixels * 4 / 3;
    const QStringList widestLines = widestTexts(lines, font, largest);
    // Tries sizes from the largest down and stops at the first at which the columns fit side by
    // side. A smaller font helps twice: the lines get shorter, and more of them fit in a column.
    // If no size fits, the values of size 1 stay.
    for (int size = largest; size >= 1; --size) {
        font.setPixelSize(size);
        const QFontMetrics metrics(font);
        lineHeight = metrics.height();
        const int fitting = qMax(1, (f.area.bottom() - listTop) / lineHeight);
        // Rounded up: 100 lines with room for 40 in a column need 3 columns.
        columns = (int(lines.size()) + fitting - 1) / fitting;
        columns = qMax(1, columns);
        // Spreads the lines evenly over those columns instead of filling the first ones to the
        // foot: 100 lines in 3 columns give 34 a column, not 40, 40 and 20.
        perColumn = qMax(1, (int(lines.size()) + columns - 1) / columns);
        int widest = 0;
        for (const QString &line : widestLines)
            widest = qMax(widest, metrics.horizontalAdvance(line));
        columnWidth = widest + 2 * f.gap;
        if (columns * columnWidth <= f.area.width())
            break;
    }
    p->setFont(font);
    int bottom = listTop;
    for (int i = 0; i < lines.size(); ++i) {
        const int column = i / perColumn;
        const int row = i % perColumn;
        const QRect rect(f.area.left() + column * columnWidth, listTop + row * lineHeight,
                         columnWidth, lineHeight);
        // The position is worked out even when the text is not drawn, so that measuring gives the
        // same bottom as painting.
        if (f.drawsCells)
            p->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
        // The largest bottom is kept because the last column can be shorter than the ones before
        // it.
        bottom = qMax(bottom, rect.bottom());
    }
    return QRect(QPoint(f.area.left(), top), QPoint(f.area.right(), bottom));
}
