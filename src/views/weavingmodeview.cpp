/*
 * Shows one pick of the band at a time and steps through the band from the keyboard. The movement
 * keys end in setCurrentPick, which bounds the pick, saves it, asks for a repaint and emits
 * pickChanged; paintEvent then works out the texts and the strip from that pick. Band picks count
 * from 1 over all repeats, while the turning list is asked by pattern pick from 0, and
 * patternPickOf converts between the two.
 */
#include "views/weavingmodeview.h"

#include "base/encodings.h"
#include "base/projectparams.h"
#include "document/project.h"
#include "document/weavingposition.h"
#include "models/banddrawing.h"
#include "models/bandmodel.h"
#include "models/movesmodel.h"
#include "models/sansfont.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {
const QColor background(Qt::black);
const QColor foreground(Qt::white);
const QColor accent(255, 221, 0);
const QColor quiet(170, 170, 170);
const QColor homeColor(120, 230, 120);
const QColor awayColor(255, 150, 120);
// Flips stand out from the turns as they do in red on the rotations chart.
const QColor flipColor(255, 110, 110);
// Share of the turning's area that its flips take when the cards are turned over after it.
constexpr double flipsShare = 0.3;
// Most picks of the strip on each side of the current one.
constexpr int maxStripReach = 60;
// How far a pick advances along the band, in hundredths of the width of a card's strip.
constexpr int pickAdvancePercent = 125;
// Opacity of the shade over the picks not woven yet.
constexpr int unwovenShade = 120;
// Shares of the height, from the top.
constexpr double positionShare = 0.08;
// The five shares add up to 0.93; the key hints get what is left at the bottom, so raising a share
// shrinks them.
constexpr double turningShare = 0.34;
constexpr double homeShare = 0.07;
constexpr double comingShare = 0.14;
constexpr double stripShare = 0.30;
constexpr int margin = 24;
} // namespace

// The lower bound of 1 keeps patternLength usable as a divisor when a position is split into
// repeat and pattern pick. picks is built from patternLength and repeats, so those two must stay
// declared before it in the class.
WeavingModeView::WeavingModeView(Project *project, QWidget *parent)
    : QWidget(parent, Qt::Window), fileName(project->fileName()),
      projectName(project->params()->name()),
      patternLength(qMax(1, project->params()->patternLength())),
      repeats(qMax(1, project->params()->nbPatterns())), picks(patternLength * repeats),
      list(project->params(), project->moves()->movesForS, project->moves()->movesForZ,
           project->moves()->flips),
      turns(project->params(), project->moves()), band(project->band()->warps),
      palette(project->params()->palette())
{
    setObjectName("weavingModeView");
    setWindowTitle(tr("Weaving %1").arg(projectName));
    // Qt no longer clears the widget before painting, so paintEvent has to cover the whole
    // rectangle itself, which its first fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Set directly rather than through setCurrentPick, so opening the view neither writes the
    // position back nor emits pickChanged.
    pick = WeavingPosition::load(fileName, picks);
}

WeavingModeView::~WeavingModeView() = default;

void WeavingModeView::setCurrentPick(int bandPick)
{
    // Steps past either end are clamped to the same pick and then dropped below, so next() on the
    // last pick saves nothing and emits nothing.
    const int bounded = qBound(1, bandPick, picks);
    if (bounded == pick)
        return;
    pick = bounded;
    // Saved at each move, so the place in the band does not depend on the view being closed
    // normally.
    WeavingPosition::save(fileName, pick);
    update();
    emit pickChanged(pick);
}

void WeavingModeView::next()
{
    setCurrentPick(pick + 1);
}

void WeavingModeView::previous()
{
    setCurrentPick(pick - 1);
}

int WeavingModeView::patternPickOf(int bandPick) const
{
    // With a pattern of 8 picks, band pick 8 gives 7 and band pick 9 starts the next repeat at 0.
    return (bandPick - 1) % patternLength;
}

QString WeavingModeView::currentTurning() const
{
    return list.turning(patternPickOf(pick));
}

QString WeavingModeView::currentFlips() const
{
    return list.flipLine(patternPickOf(pick));
}

QList<WeavingModeView::ComingLine> WeavingModeView::coming() const
{
    QList<ComingLine> lines;
    // The bound shortens the list near the end of the band: one pick is left to announce on the
    // last but one, and none on the last.
    for (int next = pick + 1; next <= qMin(picks, pick + 2); ++next) {
        lines.append({list.line(patternPickOf(next)), false});
        const QString flips = list.flipLine(patternPickOf(next));
        if (!flips.isEmpty())
            lines.append({flips, true});
    }
    return lines;
}

QStringList WeavingModeView::comingLines() const
{
    QStringList lines;
    for (const ComingLine &line : coming())
        lines << line.text;
    return lines;
}

QString WeavingModeView::positionText() const
{
    // With a pattern of 8 and 3 repeats, pick 17 reads as repeat 16 / 8 + 1 = 3 and pattern pick
    // 1.
    return tr("Pick %1 of %2 · repeat %3 of %4 · pattern pick %5 of %6")
        .arg(pick)
        .arg(picks)
        .arg((pick - 1) / patternLength + 1)
        .arg(repeats)
        .arg(patternPickOf(pick) + 1)
        .arg(patternLength);
}

bool WeavingModeView::cardsHome() const
{
    // Before pick 1 nothing has been turned yet; later the answer is whether the cards came home
    // after the previous pick.
    return pick == 1 || turns.isHomePick(pick - 1);
}

QString WeavingModeView::homeText() const
{
    // Without any moves there is no position to report; the empty text leaves its row blank and
    // the other rows stay where they are.
    if (!turns.anyMoves())
        return QString();
    if (cardsHome())
        return tr("The cards are home");
    const QList<int> &home = turns.homePicks();
    // The binary search relies on the home picks being in ascending order. The current pick itself
    // can be the answer, as it is not woven yet: with home picks 8 and 16, both pick 5 and pick 8
    // give 8.
    const auto after = std::lower_bound(home.cbegin(), home.cend(), pick);
    if (after == home.cend())
        return tr("The cards are turned away from home");
    return tr("The cards are turned away from home: home again after pick %1").arg(*after);
}

void WeavingModeView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_PageDown:
    case Qt::Key_Right:
        next();
        break;
    case Qt::Key_Backspace:
    case Qt::Key_PageUp:
    case Qt::Key_Left:
        previous();
        break;
    case Qt::Key_Home:
        setCurrentPick(1);
        break;
    case Qt::Key_Escape:
        close();
        break;
    default:
        // Returns before accept(), so the base class decides what becomes of a key not handled
        // here.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void WeavingModeView::closeEvent(QCloseEvent *event)
{
    // Escape arrives here too, through close(). Saving again also stores a pick that was loaded
    // but never moved.
    WeavingPosition::save(fileName, pick);
    event->accept();
    emit left();
}

// The text in the largest size up to largestPixels that fits the area, wrapped at spaces.
void WeavingModeView::drawFitted(QPainter &painter, const QRect &area, const QString &text,
                                 int largestPixels, const QColor &color, int flags)
{
    QFont font = SansFont::withPixelSize(qMax(1, largestPixels));
    // Shrinks by a tenth until the wrapped text fits, for example 20, 18, 16, 14. Integer division
    // makes each step at least one pixel smaller, so the loop ends; if nothing fits, the last size
    // tried is used and the text may overflow its area.
    for (int size = qMax(1, largestPixels); size > 1; size = size * 9 / 10) {
        font.setPixelSize(size);
        // Measured with the same flags as the drawing below, so the wrapping tested is the
        // wrapping drawn.
        const QRect needed = QFontMetrics(font).boundingRect(area, flags | Qt::TextWordWrap, text);
        if (needed.width() <= area.width() && needed.height() <= area.height())
            break;
    }
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(area, flags | Qt::TextWordWrap, text);
}

void WeavingModeView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), background);
    const QRect inner = rect().adjusted(margin, margin / 2, -margin, -margin / 2);
    const int h = inner.height();
    int top = inner.top();
    // Each call takes the next slice and moves top down, so the order of the calls is the order on
    // screen. In this method the name hides the member band.
    auto band = [&](double share) {
        const QRect area(inner.left(), top, inner.width(), int(h * share));
        top += area.height();
        return area;
    };
    const QRect positionArea = band(positionShare);
    const QRect turningArea = band(turningShare);
    const QRect homeArea = band(homeShare);
    const QRect comingArea = band(comingShare);
    const QRect stripArea = band(stripShare);
    const QRect hintArea(inner.left(), top, inner.width(), inner.bottom() - top);

    // The project name and the position share one row, aligned to opposite sides.
    drawFitted(painter, positionArea, projectName, positionArea.height() / 2, quiet,
               Qt::AlignLeft | Qt::AlignVCenter);
    drawFitted(painter, positionArea, positionText(), positionArea.height() / 2, foreground,
               Qt::AlignRight | Qt::AlignVCenter);
    const QString flips = currentFlips();
    if (flips.isEmpty()) {
        drawFitted(painter, turningArea, currentTurning(), turningArea.height() / 2, accent,
                   Qt::AlignCenter);
    } else {
        // The flips take their share from the bottom of the turning's area, so the rows below do
        // not move when a pick has flips. A height of 200 splits into 140 and 60.
        const int flipsHeight = int(turningArea.height() * flipsShare);
        const QRect turnsArea = turningArea.adjusted(0, 0, 0, -flipsHeight);
        const QRect flipsArea(turningArea.left(), turnsArea.bottom() + 1, turningArea.width(),
                              flipsHeight);
        drawFitted(painter, turnsArea, currentTurning(), turnsArea.height() / 2, accent,
                   Qt::AlignCenter);
        drawFitted(painter, flipsArea, flips, flipsArea.height() * 2 / 3, flipColor,
                   Qt::AlignCenter);
    }
    drawFitted(painter, homeArea, homeText(), homeArea.height() * 2 / 3,
               cardsHome() ? homeColor : awayColor, Qt::AlignCenter);
    paintComing(painter, comingArea);
    paintStrip(painter, stripArea.adjusted(0, margin / 2, 0, -margin / 2));
    drawFitted(painter, hintArea,
               tr("Space, Page Down or → next pick · Backspace, Page Up or ← back · Esc leave"),
               hintArea.height() / 2, quiet, Qt::AlignCenter);
}

// The next two picks, each followed by the cards turned over after it; the next pick brighter.
void WeavingModeView::paintComing(QPainter &painter, const QRect &area) const
{
    const QList<ComingLine> lines = coming();
    // Two rows at least, so that a pick's line keeps its size whether flips follow or not.
    const int rowHeight = area.height() / qMax(2, int(lines.size()));
    // A flip line does not raise the count, so it takes the brightness of the pick above it: for
    // pick, flips, pick the count runs 1, 1, 2 and the first two lines are bright.
    int picksSeen = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const ComingLine &line = lines.at(i);
        if (!line.flip)
            ++picksSeen;
        const bool next = picksSeen == 1;
        const QRect row(area.left(), area.top() + i * rowHeight, area.width(), rowHeight);
        QColor color = line.flip ? flipColor : foreground;
        if (!next)
            color = line.flip ? flipColor.darker(140) : quiet;
        const QString text = line.flip ? line.text
                             : next    ? tr("next, %1").arg(line.text)
                                       : tr("then, %1").arg(line.text);
        drawFitted(painter, row, text, rowHeight * 2 / 3, color, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

// The band as woven around the current pick: one strip per card stacked downward, picks
// advancing to the right, the current pick framed.
void WeavingModeView::paintStrip(QPainter &painter, const QRect &area) const
{
    const int cards = int(band.size());
    if (cards == 0 || area.height() <= 0)
        return;
    // Cells keep the band's proportions (a pick advances 1.25 times the width of a card's
    // strip), and as many picks as the width holds are shown around the current one.
    const int rowHeight = qMax(2, area.height() / cards);
    // For 20 cards in a height of 300, a row is 15 high and a pick advances 15 * 125 / 100 = 18.
    const int base = qMax(1, rowHeight * pickAdvancePercent / 100);
    // A pick spans two advances, so neighbouring picks overlap by one.
    const int total = 2 * base;
    // The 2 taken off leaves room for the current pick's own span. A width of 1000 with an advance
    // of 18 holds 55 advances, which gives a reach of 26 on each side.
    const int reach = qBound(1, (area.width() / base - 2) / 2, maxStripReach);
    const int first = qMax(1, pick - reach);
    const int last = qMin(picks, pick + reach);
    // The current pick stays at the centre, whatever the picks before it.
    const int left = area.center().x() - (pick - first) * base - total / 2;
    // Centres the rows in the height that the division left over. When the minimum row height
    // makes them taller than the area, this starts above it and the clip cuts both ends.
    const int stripTop = area.top() + (area.height() - rowHeight * cards) / 2;
    const QBrush hatching(quiet, Qt::BDiagPattern);
    // The clip set here must be undone by the restore at the end, because paintEvent goes on to
    // draw the key hints below the strip with the same painter.
    painter.save();
    painter.setClipRect(area);
    painter.setPen(QPen(background, 1));
    for (int card = 0; card < cards; ++card) {
        const QList<quint16> &cells = band.at(card);
        const int rowTop = stripTop + card * rowHeight;
        // p indexes the warp directly because entry 0 is not a band pick. The size test stops at
        // the end of a warp holding fewer picks than expected.
        for (int p = first; p <= last && p < cells.size(); ++p) {
            const quint16 cell = cells.at(p);
            const int color = cell & PickCell::colorMask;
            // Colour codes count from 1, so code 3 is palette entry 2. Code 0 means no colour, and
            // it is hatched like a code beyond the palette, which keeps the lookup in range.
            if (color == 0 || color > palette.size())
                painter.setBrush(hatching);
            else
                painter.setBrush(palette.at(color - 1));
            painter.drawPath(BandDrawing::pickOutline(p, cell, left + (p - first) * base, rowTop,
                                                      rowTop + rowHeight, base, total));
        }
    }
    // The shade starts where the current pick's span ends, so the current pick keeps its full
    // colours.
    const int currentLeft = left + (pick - first) * base;
    // The picks still to weave are dimmed.
    painter.fillRect(QRect(QPoint(currentLeft + total, stripTop),
                           QPoint(area.right(), stripTop + rowHeight * cards)),
                     QColor(0, 0, 0, unwovenShade));
    // Without this the frame would be filled with the brush of the last pick drawn and hide the
    // current one.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(accent, qMax(2, base / 4)));
    painter.drawRect(QRect(currentLeft - 2, stripTop - 4, total + 4, rowHeight * cards + 8));
    painter.restore();
}
