/*
 * Draws the row icons as vector shapes and keeps rendered copies of them. paint maps a 32 × 32
 * grid onto the caller's box and paintOnGrid picks the shapes; render runs paint on a transparent
 * image, and RowIconSet calls render when it holds no image for an icon at the current side and
 * ratio. Shape coordinates are grid units, so they do not depend on the pixel size.
 */
#include "views/rowicons.h"

#include "views/iconstrokes.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

constexpr qreal grid = 32;

// All measures are fractions of r, so one routine serves both the plain and the framed icons. In
// the open lock of 16 × 24 units at top 4, the lift is 4.8, the arc starts at 0.4 and the right
// leg ends at 8.24, well above the body's top at 14.8.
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
    // From the left end (180 degrees) clockwise over the top to the right end; a positive sweep
    // would hang the arc downwards.
    shackle.arcTo(QRectF(sl, arcTop, sw, sw), 180, -180);
    shackle.lineTo(sl + sw, locked ? bodyRect.top() : arcTop + sw / 2 + h * 0.12);
    p.setBrush(Qt::NoBrush);
    p.setPen(IconStrokes::pen(IconStrokes::ink, w * 0.2));
    p.drawPath(shackle);
    // The same path again with a thinner, lighter pen leaves the dark stroke showing as an
    // outline. The body comes afterwards, to cover the ends of the legs.
    p.setPen(IconStrokes::pen(IconStrokes::grey.lighter(130), w * 0.1));
    p.drawPath(shackle);
    p.setPen(IconStrokes::pen(IconStrokes::ink, qMax<qreal>(1, w * 0.07)));
    p.setBrush(body);
    p.drawRoundedRect(bodyRect, w * 0.1, w * 0.1);
    p.setBrush(IconStrokes::ink);
    p.setPen(Qt::NoPen);
    const QPointF hole(bodyRect.center().x(), bodyRect.center().y() - h * 0.04);
    p.drawEllipse(hole, w * 0.09, w * 0.09);
    p.drawRect(QRectF(hole.x() - w * 0.04, hole.y(), w * 0.08, h * 0.15));
}

// The "all" variants concern the whole warp: a frame stands for the column behind.
void allFrame(QPainter &p, const QColor &colour)
{
    p.setPen(IconStrokes::pen(colour, 2));
    p.setBrush(colour.lighter(180));
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 4, 4);
}

void warpTwist(QPainter &p)
{
    // The upper picks lean right, the lower ones left: the card was turned over between them.
    for (int i = 0; i < 3; ++i)
        IconStrokes::stitch(p, QPointF(13, 4 + i * 5.5), 9, 4.2, true, IconStrokes::blue);
    for (int i = 0; i < 2; ++i)
        IconStrokes::stitch(p, QPointF(13, 23 + i * 5.5), 9, 4.2, false, IconStrokes::blue);
    // Drawn last, so that the arrow lies over the stitches, around the gap between the two groups.
    IconStrokes::ellipseArrow(p, QPointF(13, 18), 11, 4, 200, 300, IconStrokes::red, 2);
}

void paintOnGrid(QPainter &p, RowIcons::Icon icon)
{
    switch (icon) {
    case RowIcons::Locked:
        padlock(p, QRectF(7, 3, 18, 26), true, IconStrokes::yellow);
        break;
    case RowIcons::Unlocked:
        padlock(p, QRectF(11, 3, 18, 26), false, IconStrokes::lightGrey);
        break;
    case RowIcons::LockedAll:
        allFrame(p, IconStrokes::red);
        padlock(p, QRectF(8, 4, 16, 24), true, IconStrokes::yellow);
        break;
    case RowIcons::UnlockedAll:
        allFrame(p, IconStrokes::green);
        padlock(p, QRectF(12, 4, 16, 24), false, IconStrokes::lightGrey);
        break;
    case RowIcons::WarpTwist:
        warpTwist(p);
        break;
    case RowIcons::Cyclic:
        IconStrokes::ellipseArrow(p, QPointF(16, 16), 10, 10, 100, -320, IconStrokes::green, 3.5);
        break;
    case RowIcons::Uncyclic:
        p.setPen(IconStrokes::pen(IconStrokes::red, 3.5));
        p.drawLine(QPointF(5, 5), QPointF(5, 27));
        IconStrokes::arrow(p, QPointF(5, 16), QPointF(29, 16), IconStrokes::red, 3.5);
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
    // Translate before scaling: the corner is in the caller's units, and the other order would
    // scale it too. A box that is not square stretches the icon.
    painter.translate(box.topLeft());
    painter.scale(box.width() / grid, box.height() / grid);
    paintOnGrid(painter, icon);
    painter.restore();
}

QImage RowIcons::render(Icon icon, int side, qreal devicePixelRatio)
{
    // Rounded up so that the icon is not cut short: side 15 at ratio 1.25 needs 18.75 pixels and
    // gets 19. At least one pixel, as a null image could not be painted on.
    const int pixels = qMax(1, qCeil(side * devicePixelRatio));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Set before the painter is opened, so that it works in logical pixels and the box below can
    // be given as side × side.
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&image);
    paint(painter, icon, QRectF(0, 0, side, side));
    return image;
}

// A new side or ratio drops all the images, and they are drawn again one by one as they are asked
// for. The reference points into the set, so use it before calling with another side or ratio.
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
