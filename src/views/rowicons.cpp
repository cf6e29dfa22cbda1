#include "views/rowicons.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

constexpr qreal grid = 32;

const QColor ink(40, 40, 48);
const QColor blue(52, 101, 164);
const QColor green(78, 154, 6);
const QColor red(204, 0, 0);
const QColor yellow(252, 233, 79);
const QColor grey(136, 138, 133);
const QColor lightGrey(211, 215, 207);

QPen pen(const QColor &colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A closed arrow head at tip, pointing along angle (degrees, 0 = right, 90 = down).
void arrowHead(QPainter &p, QPointF tip, qreal angle, qreal size, const QColor &colour)
{
    const qreal a = qDegreesToRadians(angle);
    const QPointF back(tip.x() - size * qCos(a), tip.y() - size * qSin(a));
    const QPointF side(-qSin(a) * size * 0.55, qCos(a) * size * 0.55);
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(back + side);
    head.lineTo(back - side);
    head.closeSubpath();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(head);
    p.restore();
}

void straightArrow(QPainter &p, QPointF from, QPointF to, const QColor &colour, qreal width)
{
    const QLineF line(from, to);
    const qreal head = width * 2.8;
    QLineF shaft = line;
    shaft.setLength(line.length() - head * 0.7);
    p.setPen(pen(colour, width));
    p.drawLine(shaft);
    arrowHead(p, to, -line.angle(), head, colour);
}

// An arc of an ellipse ending in an arrow head; angles in degrees as QPainter counts them
// (0 = three o'clock, positive = anticlockwise on screen).
void ellipseArrow(QPainter &p, QPointF centre, qreal rx, qreal ry, qreal startDeg, qreal spanDeg,
                  const QColor &colour, qreal width)
{
    const auto at = [&](qreal deg) {
        const qreal a = qDegreesToRadians(deg);
        return QPointF(centre.x() + rx * qCos(a), centre.y() - ry * qSin(a));
    };
    const qreal head = width * 2.6;
    // The head follows the curve: its base sits on the arc one head length before the end.
    const qreal back = qRadiansToDegrees(head / qMax(rx, ry)) * (spanDeg > 0 ? 1 : -1);
    const qreal endDeg = startDeg + spanDeg;
    constexpr int steps = 48;
    QPainterPath path;
    path.moveTo(at(startDeg));
    for (int i = 1; i <= steps; ++i)
        path.lineTo(at(startDeg + (spanDeg - back * 0.6) * i / steps));
    p.setPen(pen(colour, width));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    const QLineF direction(at(endDeg - back), at(endDeg));
    arrowHead(p, at(endDeg), -direction.angle(), head, colour);
}

// One woven stitch: a lens leaning right (top towards the right) or left.
void stitch(QPainter &p, QPointF centre, qreal length, qreal thickness, bool leanRight,
            const QColor &fill)
{
    p.save();
    p.translate(centre);
    p.rotate(leanRight ? -55 : 55);
    p.setPen(pen(fill.darker(170), 1));
    p.setBrush(fill);
    p.drawEllipse(QRectF(-length / 2, -thickness / 2, length, thickness));
    p.restore();
}

void padlock(QPainter &p, const QRectF &r, bool locked, const QColor &body)
{
    const qreal w = r.width();
    const qreal h = r.height();
    const QRectF bodyRect(r.left(), r.top() + h * 0.45, w, h * 0.55);
    // The shackle, an upturned U; open, it is lifted and only its left leg stays in the body.
    const qreal sw = w * 0.62;
    const qreal sl = r.left() + (w - sw) / 2;
    const qreal lift = locked ? 0 : h * 0.2;
    const qreal arcTop = r.top() + h * 0.05 - lift;
    QPainterPath shackle;
    shackle.moveTo(sl, bodyRect.top());
    shackle.lineTo(sl, arcTop + sw / 2);
    shackle.arcTo(QRectF(sl, arcTop, sw, sw), 180, -180);
    shackle.lineTo(sl + sw, locked ? bodyRect.top() : arcTop + sw / 2 + h * 0.12);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(ink, w * 0.2));
    p.drawPath(shackle);
    p.setPen(pen(grey.lighter(130), w * 0.1));
    p.drawPath(shackle);
    p.setPen(pen(ink, qMax<qreal>(1, w * 0.07)));
    p.setBrush(body);
    p.drawRoundedRect(bodyRect, w * 0.1, w * 0.1);
    p.setBrush(ink);
    p.setPen(Qt::NoPen);
    const QPointF hole(bodyRect.center().x(), bodyRect.center().y() - h * 0.04);
    p.drawEllipse(hole, w * 0.09, w * 0.09);
    p.drawRect(QRectF(hole.x() - w * 0.04, hole.y(), w * 0.08, h * 0.15));
}

// The "all" variants concern the whole warp: a frame stands for the column behind.
void allFrame(QPainter &p, const QColor &colour)
{
    p.setPen(pen(colour, 2));
    p.setBrush(colour.lighter(180));
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 4, 4);
}

void warpTwist(QPainter &p)
{
    // The upper picks lean right, the lower ones left: the card was turned over between them.
    for (int i = 0; i < 3; ++i)
        stitch(p, QPointF(13, 4 + i * 5.5), 9, 4.2, true, blue);
    for (int i = 0; i < 2; ++i)
        stitch(p, QPointF(13, 23 + i * 5.5), 9, 4.2, false, blue);
    ellipseArrow(p, QPointF(13, 18), 11, 4, 200, 300, red, 2);
}

void paintOnGrid(QPainter &p, RowIcons::Icon icon)
{
    switch (icon) {
    case RowIcons::Locked:
        padlock(p, QRectF(7, 3, 18, 26), true, yellow);
        break;
    case RowIcons::Unlocked:
        padlock(p, QRectF(11, 3, 18, 26), false, lightGrey);
        break;
    case RowIcons::LockedAll:
        allFrame(p, red);
        padlock(p, QRectF(8, 4, 16, 24), true, yellow);
        break;
    case RowIcons::UnlockedAll:
        allFrame(p, green);
        padlock(p, QRectF(12, 4, 16, 24), false, lightGrey);
        break;
    case RowIcons::WarpTwist:
        warpTwist(p);
        break;
    case RowIcons::Cyclic:
        ellipseArrow(p, QPointF(16, 16), 10, 10, 100, -320, green, 3.5);
        break;
    case RowIcons::Uncyclic:
        p.setPen(pen(red, 3.5));
        p.drawLine(QPointF(5, 5), QPointF(5, 27));
        straightArrow(p, QPointF(5, 16), QPointF(29, 16), red, 3.5);
        break;
    case RowIcons::IconCount:
        break;
    }
}

} // namespace

void RowIcons::paint(QPainter &painter, Icon icon, const QRectF &box)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.topLeft());
    painter.scale(box.width() / grid, box.height() / grid);
    paintOnGrid(painter, icon);
    painter.restore();
}

QImage RowIcons::render(Icon icon, int side, qreal devicePixelRatio)
{
    const int pixels = qMax(1, qCeil(side * devicePixelRatio));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&image);
    paint(painter, icon, QRectF(0, 0, side, side));
    return image;
}

const QImage &RowIconSet::image(RowIcons::Icon icon, int side, qreal devicePixelRatio)
{
    if (side != cachedSide || !qFuzzyCompare(devicePixelRatio, cachedRatio)) {
        images = {};
        cachedSide = side;
        cachedRatio = devicePixelRatio;
    }
    QImage &image = images.at(icon);
    if (image.isNull())
        image = RowIcons::render(icon, side, devicePixelRatio);
    return image;
}
