// Draws every icon and explanatory picture of the program into a folder, so that the
// committed PNGs can be redrawn after a change here:
//   iconmaker resources/icons
// The action icons are drawn on a 32 × 32 grid; the card pictures at the size they are
// printed or shown at.

#include "views/iconstrokes.h"
#include "views/rowicons.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cstdio>
#include <functional>

namespace {

void arcArrow(QPainter &p, QPointF center, qreal radius, qreal startDeg, qreal spanDeg,
              const QColor &c, qreal width = IconStrokes::defaultWidth)
{
    // Passing the radius for both axes makes the ellipse a circle. Angles are in degrees and a
    // positive span turns anticlockwise, so the sign of the span picks the direction of the arrow.
    IconStrokes::ellipseArrow(p, center, radius, radius, startDeg, spanDeg, c, width);
}

// A warp as it shows in the band: a column of stitches.
void warpColumn(QPainter &p, qreal x, qreal top, int picks, const QList<QColor> &colors,
                bool leanRight = true)
{
    // Stitch centres lie 6 units apart, starting 3 below top: with top 2 and five picks they fall
    // at 5, 11, 17, 23 and 29, which fills the 32 grid. The colours repeat when there are fewer of
    // them than picks, so the list must hold at least one, or the modulo divides by zero.
    for (int i = 0; i < picks; ++i)
        IconStrokes::stitch(p, QPointF(x, top + 3 + i * 6), 9, 4.2, leanRight,
                            colors[i % colors.size()]);
}

// Draws s within box, centred and bold unless told otherwise. The font and pen stay set on the
// painter afterwards, so a caller that goes on drawing lines has to choose its own pen again.
void text(QPainter &p, const QRectF &box, const QString &s, qreal pixelSize, const QColor &c,
          bool bold = true, int align = Qt::AlignCenter)
{
    QFont f("DejaVu Sans");
    // Pixel sizes are whole numbers, in the painter's current units: 14.76 becomes 15, and a
    // scaled painter enlarges the text along with the shapes.
    f.setPixelSize(qRound(pixelSize));
    f.setBold(bold);
    p.setFont(f);
    p.setPen(c);
    p.drawText(box, align, s);
}

// A sheet of IconStrokes::paper with a folded corner.
void sheet(QPainter &p, const QRectF &r)
{
    // The fold takes 30% of the width, so a sheet 20 wide loses a corner of 6 by 6. The painter is
    // left with the ink pen and a light grey brush, which callers replace before drawing on.
    const qreal fold = r.width() * 0.3;
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setPen(IconStrokes::pen(IconStrokes::ink, 1.5));
    p.setBrush(Qt::white);
    p.drawPath(path);
    // The flap is left open along its diagonal: filling closes the shape by itself, and the
    // outline drawn above has already stroked that edge.
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    p.setBrush(IconStrokes::lightGrey);
    p.drawPath(corner);
}

// The parts are placed as fractions of r, so that the same drawing serves at 24 units for saving
// and at 22 for saving under a new name.
void floppy(QPainter &p, const QRectF &r)
{
    p.setPen(IconStrokes::pen(IconStrokes::ink, 1.5));
    p.setBrush(IconStrokes::blue);
    p.drawRoundedRect(r, 2, 2);
    const qreal w = r.width(), h = r.height();
    p.setBrush(IconStrokes::lightGrey);
    p.drawRect(QRectF(r.left() + w * 0.25, r.top(), w * 0.5, h * 0.32));
    p.setBrush(IconStrokes::ink);
    p.drawRect(QRectF(r.left() + w * 0.52, r.top() + h * 0.05, w * 0.12, h * 0.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(r.left() + w * 0.15, r.top() + h * 0.5, w * 0.7, h * 0.45));
    p.setPen(IconStrokes::pen(IconStrokes::grey, 1));
    for (int i = 1; i <= 2; ++i) {
        // The two writing lines fall at 65% and 80% of the height, inside the white label that
        // runs from 50% to 95%.
        const qreal y = r.top() + h * (0.5 + 0.15 * i);
        p.drawLine(QPointF(r.left() + w * 0.25, y), QPointF(r.right() - w * 0.25, y));
    }
}

// ---- Action icons, on a 32 × 32 grid ------------------------------------------------

// The lock, twist and cyclic pictures are shared with the rows that show them beside the charts.
std::function<void(QPainter &)> rowIcon(RowIcons::Icon icon)
{
    // The icon is captured by value because the returned function is kept in the picture table and
    // called long after this one has returned.
    return [icon](QPainter &p) { RowIcons::paint(p, icon, QRectF(0, 0, 32, 32)); };
}

void fileNew(QPainter &p)
{
    sheet(p, QRectF(6, 3, 20, 26));
    // The pen is set after the sheet, which leaves its own pen behind. The plus is centred on (21,
    // 23), over the lower right corner of the sheet.
    p.setPen(IconStrokes::pen(IconStrokes::green, 3));
    p.drawLine(QPointF(21, 18), QPointF(21, 28));
    p.drawLine(QPointF(16, 23), QPointF(26, 23));
}

void fileOpen(QPainter &p)
{
    p.setPen(IconStrokes::pen(IconStrokes::ink, 1.5));
    p.setBrush(QColor(196, 160, 0));
    // Painted from back to front: the rear of the folder, the sheet, then the front flap, which
    // hides the sheet from y = 15 down and so makes it look tucked in.
    QPainterPath back;
    back.moveTo(3, 27);
    back.lineTo(3, 7);
    back.lineTo(11, 7);
    back.lineTo(13, 10);
    back.lineTo(25, 10);
    back.lineTo(25, 27);
    back.closeSubpath();
    p.drawPath(back);
    sheet(p, QRectF(8, 5, 14, 16));
    p.setPen(IconStrokes::pen(IconStrokes::ink, 1.5));
    // The sheet leaves a light grey brush, so the flap needs its colour set here.
    p.setBrush(IconStrokes::yellow);
    QPainterPath front;
    front.moveTo(3, 27);
    front.lineTo(8, 15);
    front.lineTo(30, 15);
    front.lineTo(25, 27);
    front.closeSubpath();
    p.drawPath(front);
}

void fileSave(QPainter &p)
{
    floppy(p, QRectF(4, 4, 24, 24));
}

void fileSaveAs(QPainter &p)
{
    floppy(p, QRectF(2, 2, 22, 22));
    // A pencil writing a new name.
    p.save();
    // Moving first and turning second makes the pencil turn about (22, 22). Its point, at (0, 10)
    // in its own coordinates, lands near (14.9, 29.1), so it points down to the left.
    p.translate(22, 22);
    p.rotate(45);
    p.setPen(IconStrokes::pen(IconStrokes::ink, 1));
    p.setBrush(IconStrokes::orange);
    p.drawRect(QRectF(-3, -12, 6, 16));
    p.setBrush(IconStrokes::cardColor);
    QPainterPath tip;
    tip.moveTo(-3, 4);
    tip.lineTo(3, 4);
    tip.lineTo(0, 10);
    tip.closeSubpath();
    p.drawPath(tip);
    p.restore();
}

void fileClose(QPainter &p)
{
    sheet(p, QRectF(4, 3, 20, 26));
    p.setPen(IconStrokes::pen(IconStrokes::red, 3.5));
    p.drawLine(QPointF(16, 16), QPointF(28, 28));
    p.drawLine(QPointF(28, 16), QPointF(16, 28));
}

void print(QPainter &p)
{
    // The order gives the depth: the body, from y = 12, covers the lower end of the sheet going
    // in, and the printed page, from y = 20, is laid over the body.
    sheet(p, QRectF(9, 2, 14, 12));
    p.setPen(IconStrokes::pen(IconStrokes::ink, 1.5));
    p.setBrush(IconStrokes::grey);
    p.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 20, 16, 10));
    p.setPen(IconStrokes::pen(IconStrokes::blue, 1.2));
    p.drawLine(QPointF(11, 24), QPointF(21, 24));
    p.drawLine(QPointF(11, 27), QPointF(18, 27));
    p.setPen(Qt::NoPen);
    p.setBrush(IconStrokes::green);
    p.drawEllipse(QPointF(25, 16), 1.5, 1.5);
}

void exportJpg(QPainter &p)
{
    p.setPen(IconStrokes::pen(IconStrokes::ink, 1.5));
    p.setBrush(IconStrokes::lightBlue);
    p.drawRect(QRectF(2, 4, 22, 18));
    p.setPen(Qt::NoPen);
    p.setBrush(IconStrokes::yellow);
    p.drawEllipse(QPointF(18, 9), 2.5, 2.5);
    p.setBrush(IconStrokes::green);
    QPainterPath hills;
    // The hills stay 0.8 inside the picture's edges at x = 2, x = 24 and y = 22, so that their
    // green does not paint over the ink frame drawn before them.
    hills.moveTo(2.8, 21.2);
    hills.lineTo(9, 12);
    hills.lineTo(14, 18);
    hills.lineTo(17, 15);
    hills.lineTo(23.2, 21.2);
    hills.closeSubpath();
    p.drawPath(hills);
    text(p, QRectF(4, 22, 28, 10), "JPG", 9, IconStrokes::red);
    IconStrokes::arrow(p, QPointF(22, 12), QPointF(31, 12), IconStrokes::blue, 2);
}

void params(QPainter &p)
{
    // Three sliders.
    const qreal knobs[] = {10, 22, 15};
    for (int i = 0; i < 3; ++i) {
        // The tracks lie at y = 7, 16 and 25. Each knob is drawn after its own track so that it
        // covers the line, and is 6 wide, centred on its value in knobs.
        const qreal y = 7 + i * 9;
        p.setPen(IconStrokes::pen(IconStrokes::ink, 2));
        p.drawLine(QPointF(4, y), QPointF(28, y));
        p.setPen(IconStrokes::pen(IconStrokes::ink, 1.2));
        p.setBrush(i == 1 ? IconStrokes::orange : IconStrokes::lightBlue);
        p.drawRoundedRect(QRectF(knobs[i] - 3, y - 4, 6, 8), 1.5, 1.5);
    }
}

void warpColorize(QPainter &p)
{
    warpColumn(p, 10, 2, 5, {IconStrokes::red});
    warpColumn(p, 19, 2, 5, {IconStrokes::lightGrey});
    // A brush laying the colour.
    p.save();
    // The brush is drawn upright round its own origin, then turned 40 degrees anticlockwise about
    // (24, 22): the tip of the tuft, at (0, 10), lands near (30.4, 29.7).
    p.translate(24, 22);
    p.rotate(-40);
    p.setPen(IconStrokes::pen(IconStrokes::ink, 1));
    p.setBrush(IconStrokes::brown);
    p.drawRoundedRect(QRectF(-2, -13, 4, 12), 1, 1);
    p.setBrush(IconStrokes::grey);
    p.drawRect(QRectF(-2.5, -1, 5, 3));
    p.setBrush(IconStrokes::red);
    QPainterPath tuft;
    tuft.moveTo(-2.5, 2);
    tuft.lineTo(2.5, 2);
    // Two curves meet in a point at (0, 10), the second mirroring the first back to the start.
    tuft.quadTo(1, 8, 0, 10);
    tuft.quadTo(-1, 8, -2.5, 2);
    p.drawPath(tuft);
    p.restore();
}

void bandBack(QPainter &p)
{
    // The band and its back side by side, under an arrow that turns the band over.
    warpColumn(p, 8, 6, 4, {IconStrokes::blue, IconStrokes::yellow});
    // The same two colours in the opposite order, so that each row shows one colour in front and
    // the other behind.
    warpColumn(p, 24, 6, 4, {IconStrokes::yellow, IconStrokes::blue});
    // From 160 degrees a span of -140 runs clockwise over the top and ends at 20 degrees, above
    // the right-hand column.
    IconStrokes::ellipseArrow(p, QPointF(16, 6), 9, 4, 160, -140, IconStrokes::red, 2);
}

void warpInsert(QPainter &p)
{
    warpColumn(p, 6, 2, 5, {IconStrokes::grey});
    warpColumn(p, 26, 2, 5, {IconStrokes::grey});
    p.setPen(IconStrokes::pen(IconStrokes::green, 1.2));
    // An alpha of 90 out of 255 leaves the new warp's place see-through, a gap between the grey
    // columns at 6 and 26 rather than a solid warp.
    p.setBrush(QColor(138, 226, 52, 90));
    p.drawRect(QRectF(11.5, 1.5, 9, 29));
    p.setPen(IconStrokes::pen(IconStrokes::green, 3.5));
    p.drawLine(QPointF(16, 9), QPointF(16, 23));
    p.drawLine(QPointF(9, 16), QPointF(23, 16));
}

void warpRemove(QPainter &p)
{
    warpColumn(p, 6, 2, 5, {IconStrokes::grey});
    warpColumn(p, 16, 2, 5, {IconStrokes::blue});
    warpColumn(p, 26, 2, 5, {IconStrokes::grey});
    // The cross comes after the columns, so that it lies over the middle one, the only one in
    // colour.
    p.setPen(IconStrokes::pen(IconStrokes::red, 3.5));
    p.drawLine(QPointF(10, 8), QPointF(22, 24));
    p.drawLine(QPointF(22, 8), QPointF(10, 24));
}

void warpGroupSwap(QPainter &p)
{
    warpColumn(p, 5, 2, 5, {IconStrokes::red});
    warpColumn(p, 27, 2, 5, {IconStrokes::blue});
    // Each arrow has the colour of the warp it starts from, and the two run at different heights
    // so that they do not cross.
    IconStrokes::arrow(p, QPointF(9, 10), QPointF(23, 10), IconStrokes::red, 2.5);
    IconStrokes::arrow(p, QPointF(23, 22), QPointF(9, 22), IconStrokes::blue, 2.5);
}

void warpGroupCopy(QPainter &p)
{
    warpColumn(p, 6, 2, 5, {IconStrokes::red, IconStrokes::orange});
    warpColumn(p, 26, 2, 5, {IconStrokes::red, IconStrokes::orange});
    p.setPen(QPen(IconStrokes::grey, 1, Qt::DashLine));
    // Without the empty brush the dashed frame would be filled and could hide the copied column it
    // goes round.
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(20.5, 1, 11, 30));
    IconStrokes::arrow(p, QPointF(11, 16), QPointF(21, 16), IconStrokes::green, 2.5);
}

void guessIdle(QPainter &p)
{
    // A card with a question mark, and the pause sign of a card left idle.
    p.setPen(IconStrokes::pen(IconStrokes::ink, 1.5));
    p.setBrush(IconStrokes::cardColor);
    p.drawRoundedRect(QRectF(2, 6, 22, 22), 2, 2);
    p.setBrush(Qt::white);
    for (QPointF h : {QPointF(6, 10), QPointF(20, 10), QPointF(6, 24), QPointF(20, 24)})
        p.drawEllipse(h, 1.6, 1.6);
    text(p, QRectF(2, 6, 22, 22), "?", 18, IconStrokes::red);
    p.setPen(IconStrokes::pen(Qt::white, 1.2));
    p.setBrush(IconStrokes::blue);
    // The badge reaches from 18.5 to 31.5 across and from 0.5 to 13.5 down. It is drawn after the
    // card and covers its top right corner, hole included.
    p.drawEllipse(QPointF(25, 7), 6.5, 6.5);
    // No outline, so that the two pause bars keep their width of 2.2 and the gap of 1.6 between
    // them, centred on the badge at x = 25.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(22, 3.5, 2.2, 7));
    p.drawRect(QRectF(25.8, 3.5, 2.2, 7));
}

void warpLettering(QPainter &p)
{
    IconStrokes::stitch(p, QPointF(16, 16), 30, 14, true, IconStrokes::lightBlue);
    text(p, QRectF(0, 0, 32, 32), "A", 14, IconStrokes::ink);
}

void rollColumn(QPainter &p)
{
    // Five stitches in three colours show red, yellow, blue, red, yellow. The uneven repeat makes
    // the start of the pattern visible, and the three roll icons share it so that only their
    // arrows differ.
    warpColumn(p, 9, 1, 5, {IconStrokes::red, IconStrokes::yellow, IconStrokes::blue});
}

void warpRoll(QPainter &p)
{
    rollColumn(p);
    IconStrokes::arrow(p, QPointF(23, 15), QPointF(23, 2), IconStrokes::green, 2.5);
    IconStrokes::arrow(p, QPointF(23, 17), QPointF(23, 30), IconStrokes::blue, 2.5);
}

void warpRollUp(QPainter &p)
{
    rollColumn(p);
    // The arc starts at -100 degrees, near the bottom, and turns anticlockwise through the
    // right-hand side to 100 degrees, so its head arrives at the top.
    arcArrow(p, QPointF(19, 16), 11, -100, 200, IconStrokes::green, 2.5);
}

void warpRollDown(QPainter &p)
{
    rollColumn(p);
    // The mirror of the arc for rolling up: from 100 degrees clockwise to -100, with the head at
    // the bottom.
    arcArrow(p, QPointF(19, 16), 11, 100, -200, IconStrokes::blue, 2.5);
}

void patternTwist(QPainter &p)
{
    // Each pick of the pattern with its box: the ticked ones are twisted.
    const bool twisted[] = {false, true, false, true};
    for (int i = 0; i < 4; ++i) {
        const qreal y = 4 + i * 7.5;
        // A twisted pick differs from its neighbours in both slant and colour, so that the ticked
        // rows can still be told apart at small sizes.
        IconStrokes::stitch(p, QPointF(8, y), 9, 4.2, !twisted[i],
                            twisted[i] ? IconStrokes::orange : IconStrokes::blue);
        p.setPen(IconStrokes::pen(IconStrokes::ink, 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(17, y - 3, 6, 6));
        if (twisted[i]) {
            p.setPen(IconStrokes::pen(IconStrokes::green, 1.8));
            p.drawLine(QPointF(18, y), QPointF(20, y + 2.5));
            // The long stroke of the tick ends at x = 25, beyond the box's right edge at 23, which
            // keeps it readable on a box only 6 wide.
            p.drawLine(QPointF(20, y + 2.5), QPointF(25, y - 4));
        }
    }
}

// One strand of a twisted warp running down from top to bottom: it winds round the axis at x
// with the given turns (half turns between crossings) over its height.
QPainterPath strand(qreal x, qreal top, qreal bottom, qreal width, qreal turns, qreal phase)
{
    QPainterPath path;
    // The sine curve is approximated by 48 straight pieces. The loop runs to steps inclusive so
    // that t reaches exactly 1 and the strand ends at bottom.
    constexpr int steps = 48;
    for (int i = 0; i <= steps; ++i) {
        const qreal t = qreal(i) / steps;
        // One turn is a full period of the sine. Two strands whose phases differ by pi mirror each
        // other about x and cross at each half turn: with 2 turns that is at t = 0, 0.25, 0.5,
        // 0.75 and 1, with 0.5 turns only at the two ends.
        const QPointF point(x + width * qSin(2 * M_PI * turns * t + phase),
                            top + t * (bottom - top));
        // The first point must be a move: a new path stands at (0, 0), and a line from there would
        // cross the picture.
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    return path;
}

void reduceTwist(QPainter &p)
{
    // A warp twisted tight above the card turned over (the red diamond of the rotations
    // chart), hardly twisted below it.
    p.setBrush(Qt::NoBrush);
    const QList<QColor> colours = {IconStrokes::blue, IconStrokes::orange};
    for (int s = 0; s < 2; ++s) {
        p.setPen(IconStrokes::pen(colours[s], 2.2));
        // Both strands run over 12 units of height above and below, so only the number of turns, 2
        // against 0.5, shows the difference in twist.
        p.drawPath(strand(11, 1.5, 13.5, 4.5, 2, s * M_PI));
        p.drawPath(strand(11, 18.5, 30.5, 4.5, 0.5, s * M_PI));
    }
    // The strands meet at x = 11 where they stop, at y = 13.5 and 18.5. The diamond covers 12.8 to
    // 19.2 there, so it hides both ends and the gap between them; it must be drawn after them.
    const QPointF diamond[4] = {{4, 16}, {11, 12.8}, {18, 16}, {11, 19.2}};
    p.setPen(IconStrokes::pen(Qt::white, 1));
    p.setBrush(QColor(210, 30, 30));
    p.drawPolygon(diamond, 4);
    // Less twist: the arrow points down the warp, past the flip.
    IconStrokes::arrow(p, QPointF(26, 4), QPointF(26, 28), IconStrokes::green, 2.5);
}

void patternWeavable(QPainter &p)
{
    // A column of stitches set right, and the tick of a band that cards weave.
    for (int i = 0; i < 4; ++i)
        IconStrokes::stitch(p, QPointF(9, 4 + i * 7.5), 9, 4.2, i % 2 == 0, IconStrokes::blue);
    p.setPen(IconStrokes::pen(IconStrokes::green, 3));
    // The two strokes share the point (21.5, 25), the foot of the tick.
    p.drawLine(QPointF(17, 18), QPointF(21.5, 25));
    p.drawLine(QPointF(21.5, 25), QPointF(29.5, 7));
}

void patternAccept(QPainter &p)
{
    // The wished band's dashed outline let go of: the band stays as it is woven.
    for (int i = 0; i < 4; ++i)
        IconStrokes::stitch(p, QPointF(12, 4 + i * 7.5), 9, 4.2, i % 2 == 0, IconStrokes::blue);
    // The pen is kept in a variable because the dash style is set on it separately before the
    // painter takes it.
    QPen dashed = IconStrokes::pen(IconStrokes::purple, 1.5);
    dashed.setStyle(Qt::DashLine);
    p.setPen(dashed);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(5, 1, 14, 30));
    p.setPen(IconStrokes::pen(IconStrokes::red, 2.5));
    p.drawLine(QPointF(21, 20), QPointF(30, 29));
    p.drawLine(QPointF(30, 20), QPointF(21, 29));
}

// A hook turning back over the top: anticlockwise for undo, clockwise for redo.
void editUndo(QPainter &p)
{
    // From -40 degrees the arc climbs the right-hand side, passes the top at 90 and ends at 175,
    // on the left with its head pointing down.
    arcArrow(p, QPointF(16, 19), 10, -40, 215, IconStrokes::blue, 3.5);
}

void editRedo(QPainter &p)
{
    // Mirrored from the undo arc by taking each angle from 180: -40 becomes 220 and 175 becomes 5,
    // hence the span of -215.
    arcArrow(p, QPointF(16, 19), 10, 220, -215, IconStrokes::blue, 3.5);
}

void pickRight(QPainter &p)
{
    // This and the left-leaning pick differ only in the slant flag, so changes of size or colour
    // belong in both.
    IconStrokes::stitch(p, QPointF(16, 16), 30, 11, true, IconStrokes::blue);
}

void pickLeft(QPainter &p)
{
    IconStrokes::stitch(p, QPointF(16, 16), 30, 11, false, IconStrokes::blue);
}

// A magnifying glass whose lens holds the sign of the zoom.
void magnifier(QPainter &p, const std::function<void(QPainter &)> &sign)
{
    p.setPen(IconStrokes::pen(IconStrokes::brown, 4.5));
    // The handle starts just inside the lens, whose rim crosses the diagonal near (20.1, 20.1).
    // Drawing the lens afterwards covers that end and leaves no gap.
    p.drawLine(QPointF(19.5, 19.5), QPointF(29, 29));
    p.setPen(IconStrokes::pen(IconStrokes::ink, 2));
    p.setBrush(QColor(220, 235, 250));
    p.drawEllipse(QPointF(13, 13), 10, 10);
    p.setPen(IconStrokes::pen(IconStrokes::blue, 2.5));
    p.setBrush(Qt::NoBrush);
    // The sign is drawn last, on the finished lens, and finds a blue pen and an empty brush set.
    // It should stay within the circle of radius 10 round (13, 13).
    sign(p);
}

void zoomIn(QPainter &p)
{
    magnifier(p, [](QPainter &q) {
        q.drawLine(QPointF(8, 13), QPointF(18, 13));
        q.drawLine(QPointF(13, 8), QPointF(13, 18));
    });
}

void zoomOut(QPainter &p)
{
    magnifier(p, [](QPainter &q) { q.drawLine(QPointF(8, 13), QPointF(18, 13)); });
}

void zoomFit(QPainter &p)
{
    // The square is an outline only because magnifier hands over an empty brush.
    magnifier(p, [](QPainter &q) { q.drawRect(QRectF(8.5, 8.5, 9, 9)); });
}

void zoomOriginal(QPainter &p)
{
    magnifier(p, [](QPainter &q) {
        QFont font = q.font();
        // Ten units, far smaller than in the other lettered icons, since three characters have to
        // fit across a lens 20 wide. The text box is the square round the lens, so the text is
        // centred in it.
        font.setPixelSize(10);
        font.setBold(true);
        q.setFont(font);
        q.drawText(QRectF(3, 3, 20, 20), Qt::AlignCenter, QStringLiteral("1:1"));
    });
}

void help(QPainter &p)
{
    p.setPen(IconStrokes::pen(IconStrokes::ink, 1.5));
    p.setBrush(IconStrokes::blue);
    p.drawEllipse(QPointF(16, 16), 14, 14);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(22);
    font.setBold(true);
    p.setFont(font);
    // The box is the square round the disc, 16 plus or minus 14, which puts the question mark in
    // its middle.
    p.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter, QStringLiteral("?"));
}

void warning(QPainter &p)
{
    QPainterPath tri;
    tri.moveTo(16, 2);
    tri.lineTo(31, 29);
    tri.lineTo(1, 29);
    tri.closeSubpath();
    p.setPen(IconStrokes::pen(IconStrokes::ink, 2));
    p.setBrush(IconStrokes::yellow);
    p.drawPath(tri);
    // The box is centred at y = 19, below the middle of the grid, because the triangle is wide
    // enough for the mark only in its lower part.
    text(p, QRectF(0, 8, 32, 22), "!", 19, IconStrokes::ink);
}

// ---- Card pictures -------------------------------------------------------------------

// Hole letters by corner for a numbering direction: top-right, bottom-right, bottom-left,
// top-left.
struct Lettering
{
    // True when the letters A to D follow the corners clockwise from the top right, false when
    // they run the other way.
    bool clockwise;
    QString at(int corner) const
    {
        static const char *cw[] = {"A", "B", "C", "D"};
        static const char *acw[] = {"D", "C", "B", "A"};
        // The corner must be 0 to 3; it is not checked. Corner 0, the top right, reads A clockwise
        // and D anticlockwise, while corner 2, the bottom left, reads C and B.
        return clockwise ? cw[corner] : acw[corner];
    }
};

// Corner positions of the holes of a card, in the same order as Lettering.
QList<QPointF> holesOf(const QRectF &card)
{
    // The width gives the margin for both directions, so the card is expected to be square. A card
    // 19 wide at (2.5, 5.5) has a margin of 3.8 and holes at x = 6.3 and 17.7, y = 9.3 and 20.7.
    const qreal m = card.width() * 0.2;
    return {QPointF(card.right() - m, card.top() + m), QPointF(card.right() - m, card.bottom() - m),
            QPointF(card.left() + m, card.bottom() - m), QPointF(card.left() + m, card.top() + m)};
}

void drawCard(QPainter &p, const QRectF &card, qreal line)
{
    p.setPen(IconStrokes::pen(IconStrokes::ink, line));
    p.setBrush(IconStrokes::cardColor);
    p.drawRoundedRect(card, card.width() * 0.06, card.width() * 0.06);
    // The pen stays as set for the card, so the holes get the same ink outline; only the fill
    // changes.
    p.setBrush(Qt::white);
    for (const QPointF &h : holesOf(card))
        p.drawEllipse(h, card.width() * 0.065, card.width() * 0.065);
}

void cardLetters(QPainter &p, const QRectF &card, const Lettering &l, qreal fontSize)
{
    const QList<QPointF> holes = holesOf(card);
    // With the holes 20% in from the edges, another 15% each way puts the letters 35% in. The
    // offsets below must keep the corner order of holesOf, as they are added by index.
    const qreal off = card.width() * 0.15;
    // Letters sit inside the card, towards its centre from each hole.
    const QPointF towardsCentre[] = {QPointF(-off, off), QPointF(-off, -off), QPointF(off, -off),
                                     QPointF(off, off)};
    for (int c = 0; c < 4; ++c) {
        const QPointF at = holes[c] + towardsCentre[c];
        // The box is a square of twice the letter size centred on the point, so that centring the
        // text in it centres the letter there.
        text(p, QRectF(at.x() - fontSize, at.y() - fontSize, 2 * fontSize, 2 * fontSize), l.at(c),
             fontSize, IconStrokes::red);
    }
}

void directionArrow(QPainter &p, const QRectF &card, bool clockwise, qreal width)
{
    // At 17% of the width the arrow passes inside the letters, whose centres lie about 21% from
    // the middle of the card. Both arcs span 280 degrees, leaving an opening of 80, and are mirror
    // images: 120 to -160 and 60 to 340.
    const qreal r = card.width() * 0.17;
    if (clockwise)
        arcArrow(p, card.center(), r, 120, -280, IconStrokes::blue, width);
    else
        arcArrow(p, card.center(), r, 60, 280, IconStrokes::blue, width);
}

// Indexed by hole in the corner order of holesOf: top right red, bottom right blue, bottom left
// green, top left orange. The colours stay with the corners whichever way the card is lettered.
const QColor threadColors[] = {IconStrokes::red, IconStrokes::blue, IconStrokes::green,
                               IconStrokes::orange};

// Cards stacked one behind another across the band, seen from the front-left; the warps
// come in from the left through the holes and the band leaves on the right.
void cardMount(QPainter &p, const QSize &size, bool clockwise, bool small)
{
    const qreal W = size.width(), H = size.height();
    // The small picture gives the card more of the height and shows one card fewer, so that its
    // letters stay readable: 86.8 of 140 pixels against 200 of 400.
    const qreal side = H * (small ? 0.62 : 0.5);
    const int nCards = small ? 3 : 4;
    // Each card further back shifts right by 4.5% of the width and up by 7% of the height. In the
    // big picture that is (27, -28), so the fourth card begins at (261, 68) and ends at x = 461,
    // short of the band at 480.
    const QPointF depth(W * 0.045, -H * 0.07);
    const QPointF frontTopLeft(W * (small ? 0.25 : 0.3), H * (small ? 0.33 : 0.38));
    const QRectF band(W * 0.8, H * 0.2, W * 0.2, H * 0.5);
    // Lines grow with the picture, 2 pixels at a width of 600, but do not fall below 1: a width of
    // 210 would give 0.7.
    const qreal line = qMax<qreal>(1, W / 300);

    // The band: rows of stitches, drawn first so that the converging threads cover its edge.
    p.setPen(IconStrokes::pen(IconStrokes::ink, line));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(band);
    const int rows = 4, cols = 5;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // Adding a half puts the stitch in the middle of its cell: in the big picture the
            // first one lies at (492, 105).
            const QPointF centre(band.left() + band.width() * (c + 0.5) / cols,
                                 band.top() + band.height() * (r + 0.5) / rows);
            // The slant changes from row to row, and the colour moves on by one with each row and
            // column, which gives diagonals.
            IconStrokes::stitch(p, centre, band.height() / rows * 0.95, band.width() / cols * 0.45,
                                r % 2, threadColors[(r + c) % 4]);
        }
    }

    // Back to front; the threads run behind the cards and show in the holes, so that no
    // thread crosses a card face.
    for (int k = nCards - 1; k >= 0; --k) {
        const QRectF card(frontTopLeft + depth * k, QSizeF(side, side));
        const QList<QPointF> holes = holesOf(card);
        for (int h = 0; h < 4; ++h) {
            p.setPen(IconStrokes::pen(threadColors[h].darker(110), line * 2));
            // Spreads the threads down the band's edge in card and hole order, from 15% of its
            // height to 85% for the sixteenth thread of four cards: y = 110 to 250 in the big
            // picture. With three cards the last index is 11, so the spread ends near 66%. The
            // divisor 15.0 keeps the division from truncating.
            const qreal fellY = band.top() + band.height() * (0.15 + 0.7 * (k * 4 + h) / 15.0);
            p.drawLine(holes[h], QPointF(band.left(), fellY));
            // The incoming warp starts a little higher for each card further back, by 3% of the
            // height, so that the threads of different cards spread at the left edge.
            p.drawLine(QPointF(0, holes[h].y() - (H * 0.03) * k), holes[h]);
        }
        // The card must follow its threads: its face hides them, and its holes are painted white
        // over them. The loop after it then fills the holes with the thread colours.
        drawCard(p, card, line * 1.5);
        for (int h = 0; h < 4; ++h) {
            p.setPen(IconStrokes::pen(IconStrokes::ink, line));
            p.setBrush(threadColors[h]);
            // A radius of 5% of the card inside a hole of 6.5% leaves a white rim round the
            // thread.
            p.drawEllipse(holes[h], card.width() * 0.05, card.width() * 0.05);
        }
    }
    // The same rectangle as card 0, the last one painted. Lettering and arrow come after the loop
    // so that they appear on the front card only and nothing covers them.
    const QRectF front(frontTopLeft, QSizeF(side, side));
    cardLetters(p, front, Lettering{clockwise}, side * (small ? 0.17 : 0.13));
    directionArrow(p, front, clockwise, line * 3);
}

// One card alone with its lettering, and the numbers of its sides between the holes.
void cardSide(QPainter &p, const QSize &size, bool clockwise)
{
    // Only the width is used, so the picture is expected to be square. At 300 the card runs from
    // 60 to 240, which leaves 60 on each side for the numbers.
    const qreal W = size.width();
    const QRectF card(W * 0.2, W * 0.2, W * 0.6, W * 0.6);
    const qreal line = qMax<qreal>(1.5, W / 150);
    drawCard(p, card, line);
    cardLetters(p, card, Lettering{clockwise}, W * 0.07);
    directionArrow(p, card, clockwise, line * 1.5);
    // Side 1 joins A and B, 2 joins B and C, 3 joins C and D, 4 joins D and A.
    const qreal out = W * 0.1, fs = W * 0.11;
    // Right, bottom, left, top: each entry lies between corner i and the next one in the order of
    // holesOf.
    const QPointF mids[] = {QPointF(card.right() + out, card.center().y()),
                            QPointF(card.center().x(), card.bottom() + out),
                            QPointF(card.left() - out, card.center().y()),
                            QPointF(card.center().x(), card.top() - out)};
    // Clockwise lettering: A-B is the right side; anticlockwise: the left side.
    const int sideAt[] = {clockwise ? 1 : 3, 2, clockwise ? 3 : 1, 4};
    // For anticlockwise lettering the corners read D, C, B, A, so the right side joins D and C and
    // is 3, the bottom joins C and B and is 2, the left joins B and A and is 1, and the top joins
    // A and D and is 4. Only left and right change places.
    for (int i = 0; i < 4; ++i) {
        text(p, QRectF(mids[i].x() - fs, mids[i].y() - fs, 2 * fs, 2 * fs),
             QString::number(sideAt[i]), fs, IconStrokes::ink);
    }
}

// One image to write: where it goes, its size in pixels and the function that paints it.
struct Picture
{
    // Relative to the output folder, sub-folders included. The suffix also decides the image
    // format when saving.
    QString name;
    QSize size;
    std::function<void(QPainter &)> draw;
    // True when draw works in 32 × 32 units and is to be scaled to size; false when it works in
    // the picture's own pixels. Scaling the latter as well would push most of the drawing out of
    // the image.
    bool grid32 = true;
};

// Paints one picture and writes it, returning false when its folder cannot be made or the file
// cannot be saved.
bool render(const Picture &pic, const QDir &dir)
{
    QImage img(pic.size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before painting; icons keep
    // this transparent ground wherever they draw nothing.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (pic.grid32)
        p.scale(pic.size.width() / 32.0, pic.size.height() / 32.0);
    // The scale is in force by now: on a 256 pixel image one grid unit covers 8 pixels, on a 16
    // pixel image half a pixel.
    pic.draw(p);
    // Painting has to be finished before the image is saved.
    p.end();
    // Names may hold a sub-folder (the desktop icons sort themselves by size).
    const QString path = dir.filePath(pic.name);
    // The folder is made first, since saving does not create one; mkpath also succeeds when it is
    // already there. If it fails, the save is not tried.
    return QDir().mkpath(QFileInfo(path).path()) && img.save(path);
}

} // namespace

// The program's own icon: a weaving card with its four threads, and the band they weave
// running down beside it. Drawn on the 32 grid like the others, at every desktop size.
void programIcon(QPainter &p)
{
    const QRectF card(2.5, 5.5, 19, 19);
    p.setPen(IconStrokes::pen(IconStrokes::ink, 1.2));
    p.setBrush(IconStrokes::cardColor);
    p.drawRoundedRect(card, 2, 2);
    const QList<QPointF> holes = holesOf(card);
    // Holes and threadColors go by the same corner index, so the threads match those in the card
    // pictures.
    for (int h = 0; h < holes.size(); ++h) {
        p.setPen(IconStrokes::pen(threadColors[h].darker(150), 0.8));
        p.setBrush(threadColors[h]);
        p.drawEllipse(holes[h], 2.1, 2.1);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(IconStrokes::paper);
    p.drawRoundedRect(QRectF(22.5, 1, 8, 30), 1.5, 1.5);
    const QList<QColor> colors = {IconStrokes::red, IconStrokes::blue, IconStrokes::green,
                                  IconStrokes::orange};
    for (int i = 0; i < 5; ++i) {
        // Five stitches from four colours: the last one is red again. They are centred on x =
        // 26.5, the middle of the strip from 22.5 to 30.5.
        IconStrokes::stitch(p, QPointF(26.5, 4 + i * 6), 8, 3.6, true, colors[i % colors.size()]);
    }
}

int main(int argc, char *argv[])
{
    // Qt needs the application object before fonts can be used, and several pictures contain text.
    // It also takes the options it knows out of argc and argv, so the count below sees only what
    // is left.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        fprintf(stderr, "usage: iconmaker OUTPUT_FOLDER\n");
        // Exit code 2 means a wrong call; 1 means that the folder or at least one picture could
        // not be written.
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    // Creates the output folder itself, parents included, and succeeds if it already exists.
    if (!dir.mkpath(".")) {
        fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    const QSize icon(32, 32);
    // Wraps a card picture so that it gets a white ground instead of a transparent one and is told
    // its size in pixels. The size given here must equal the picture's own, or part of the image
    // stays unpainted. Both values are captured by copy, as the wrapper is called later from the
    // table.
    auto opaque = [](QSize s, std::function<void(QPainter &, QSize)> f) {
        return [s, f](QPainter &p) {
            p.fillRect(QRectF(QPointF(0, 0), s), Qt::white);
            f(p, s);
        };
    };
    // Entries without a last member keep grid32 true and are scaled from the grid; the card
    // pictures pass false because they compute their positions from the pixel size.
    QList<Picture> pictures = {
        {"filenew.png", icon, fileNew},
        {"fileopen.png", icon, fileOpen},
        {"filesave.png", icon, fileSave},
        {"filesaveas.png", icon, fileSaveAs},
        {"fileclose.png", icon, fileClose},
        {"print.png", icon, print},
        {"exportjpg.png", icon, exportJpg},
        {"params.png", icon, params},
        {"warp-colorize.png", icon, warpColorize},
        {"warp-twist.png", icon, rowIcon(RowIcons::WarpTwist)},
        {"band-back.png", icon, bandBack},
        {"warp-insert.png", icon, warpInsert},
        {"warp-remove.png", icon, warpRemove},
        {"warp-groupswap.png", icon, warpGroupSwap},
        {"warp-groupcopy.png", icon, warpGroupCopy},
        {"guess-idle.png", icon, guessIdle},
        {"warp-lettering.png", icon, warpLettering},
        {"warp-roll.png", icon, warpRoll},
        {"warp-rollup.png", icon, warpRollUp},
        {"warp-rolldown.png", icon, warpRollDown},
        {"pattern-twist.png", icon, patternTwist},
        {"pattern-weavable.png", icon, patternWeavable},
        {"pattern-reduce-twist.png", icon, reduceTwist},
        {"pattern-accept.png", icon, patternAccept},
        {"pattern-cyclic.png", icon, rowIcon(RowIcons::Cyclic)},
        {"pattern-uncyclic.png", icon, rowIcon(RowIcons::Uncyclic)},
        {"edit-undo.png", icon, editUndo},
        {"edit-redo.png", icon, editRedo},
        {"pick-right.png", icon, pickRight},
        {"pick-left.png", icon, pickLeft},
        {"locked.png", icon, rowIcon(RowIcons::Locked)},
        {"unlocked.png", icon, rowIcon(RowIcons::Unlocked)},
        {"locked-all-16x16.png", icon, rowIcon(RowIcons::LockedAll)},
        {"unlocked-all-16x16.png", icon, rowIcon(RowIcons::UnlockedAll)},
        {"warning.png", icon, warning},
        {"zoom-in.png", icon, zoomIn},
        {"zoom-out.png", icon, zoomOut},
        {"zoom-fit.png", icon, zoomFit},
        {"zoom-original.png", icon, zoomOriginal},
        {"help.png", icon, help},
        {"card-mount-hor-big.png", QSize(600, 400),
         opaque(QSize(600, 400), [](QPainter &p, QSize s) { cardMount(p, s, true, false); }),
         false},
        {"card-mount-antihor-big.png", QSize(600, 400),
         opaque(QSize(600, 400), [](QPainter &p, QSize s) { cardMount(p, s, false, false); }),
         false},
        {"card-mount-hor.png", QSize(210, 140),
         opaque(QSize(210, 140), [](QPainter &p, QSize s) { cardMount(p, s, true, true); }), false},
        {"card-mount-antihor.png", QSize(210, 140),
         opaque(QSize(210, 140), [](QPainter &p, QSize s) { cardMount(p, s, false, true); }),
         false},
        {"card-side-hor-big.png", QSize(300, 300),
         opaque(QSize(300, 300), [](QPainter &p, QSize s) { cardSide(p, s, true); }), false},
        {"card-side-antihor-big.png", QSize(300, 300),
         opaque(QSize(300, 300), [](QPainter &p, QSize s) { cardSide(p, s, false); }), false},
        {"velmorante.png", QSize(64, 64), programIcon},
    };
    // The desktop's icon theme wants the program's icon at each of the usual sizes.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        // One arg call fills both places of %1, so 48 gives a folder named 48x48. The nested
        // folders are made by render.
        pictures.append({QString("hicolor/%1x%1/apps/org.velmorante.Velmorante.png").arg(size),
                         QSize(size, size), programIcon});
    }
    int failures = 0;
    // A failure does not stop the loop, so that one run names each picture that could not be
    // written.
    for (const Picture &pic : pictures) {
        if (!render(pic, dir)) {
            fprintf(stderr, "cannot write %s\n", qPrintable(dir.filePath(pic.name)));
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
