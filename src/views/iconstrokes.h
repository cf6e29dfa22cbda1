#pragma once

#include <QColor>
#include <QPen>
#include <QPointF>

class QPainter;

// The colours and strokes every drawn icon is made of: the row icons painted at run time and
// the toolbar pictures drawn by the icon generator share them, so that both look alike.
class IconStrokes
{
  public:
    static inline const QColor ink{40, 40, 48};
    static inline const QColor paper{250, 250, 245};
    static inline const QColor blue{52, 101, 164};
    static inline const QColor lightBlue{114, 159, 207};
    static inline const QColor green{78, 154, 6};
    static inline const QColor red{204, 0, 0};
    static inline const QColor orange{245, 121, 0};
    static inline const QColor yellow{252, 233, 79};
    static inline const QColor purple{117, 80, 123};
    static inline const QColor brown{143, 89, 2};
    static inline const QColor grey{136, 138, 133};
    static inline const QColor lightGrey{211, 215, 207};
    static inline const QColor cardColor{233, 216, 166};

    static constexpr qreal defaultWidth = 2.5;

    // A solid pen with round caps and joins.
    static QPen pen(const QColor &colour, qreal width);
    // A closed arrow head at tip, pointing along angle (degrees, 0 = right, 90 = down).
    static void arrowHead(QPainter &p, QPointF tip, qreal angle, qreal size, const QColor &colour);
    static void arrow(QPainter &p, QPointF from, QPointF to, const QColor &colour,
                      qreal width = defaultWidth);
    // An arc of an ellipse ending in an arrow head; angles in degrees as QPainter counts them
    // (0 = three o'clock, positive = anticlockwise on screen).
    static void ellipseArrow(QPainter &p, QPointF centre, qreal rx, qreal ry, qreal startDeg,
                             qreal spanDeg, const QColor &colour, qreal width = defaultWidth);
    // One woven stitch: a lens leaning right (top towards the right) or left.
    static void stitch(QPainter &p, QPointF centre, qreal length, qreal thickness, bool leanRight,
                       const QColor &fill);
};
