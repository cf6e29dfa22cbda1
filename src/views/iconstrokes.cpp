/*
 * Draws the basic shapes of icons with a caller's painter: straight and curved arrows and a
 * leaning stitch. Both arrows draw a shortened shaft with the shared round pen and then hand the
 * tip to the same arrow head routine. Angles need care, because the head counts them clockwise on
 * screen while lines and arcs count them anticlockwise.
 */
#include "views/iconstrokes.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

QPen IconStrokes::pen(const QColor &colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Steps back from the tip by size, then 0.55 of size to either side. A tip at (20, 0) with angle 0
// and size 10 gives base corners at (10, 5.5) and (10, -5.5).
void IconStrokes::arrowHead(QPainter &p, QPointF tip, qreal angle, qreal size, const QColor &colour)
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

void IconStrokes::arrow(QPainter &p, QPointF from, QPointF to, const QColor &colour, qreal width)
{
    const QLineF line(from, to);
    const qreal head = width * 2.8;
    QLineF shaft = line;
    // The shaft ends under the head so that its round cap does not blunt the tip. At width 2.5 the
    // head is 7 long and the shaft loses 4.9.
    shaft.setLength(line.length() - head * 0.7);
    p.setPen(pen(colour, width));
    p.drawLine(shaft);
    // QLineF measures anticlockwise, hence the minus sign.
    arrowHead(p, to, -line.angle(), head, colour);
}

void IconStrokes::ellipseArrow(QPainter &p, QPointF centre, qreal rx, qreal ry, qreal startDeg,
                               qreal spanDeg, const QColor &colour, qreal width)
{
    const auto at = [&](qreal deg) {
        const qreal a = qDegreesToRadians(deg);
        return QPointF(centre.x() + rx * qCos(a), centre.y() - ry * qSin(a));
    };
    // At width 2.5 the head is 6.5 long; with a larger radius of 13 that is 0.5 radians, about
    // 28.6 degrees of arc. The sign follows the span, so clockwise arcs are shortened at their end
    // too.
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
    // The chord under the head stands in for the curve's direction at its end.
    const QLineF direction(at(endDeg - back), at(endDeg));
    arrowHead(p, at(endDeg), -direction.angle(), head, colour);
}

void IconStrokes::stitch(QPainter &p, QPointF centre, qreal length, qreal thickness, bool leanRight,
                         const QColor &fill)
{
    p.save();
    p.translate(centre);
    // Positive rotation is clockwise on screen, so -55 raises the right end of the lens.
    p.rotate(leanRight ? -55 : 55);
    p.setPen(pen(fill.darker(170), 1));
    p.setBrush(fill);
    p.drawEllipse(QRectF(-length / 2, -thickness / 2, length, thickness));
    p.restore();
}
