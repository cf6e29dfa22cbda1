#pragma once

#include <QImage>

#include <array>

class QPainter;
class QRectF;

// The pictures of the lock, twist and cyclic rows above and below the charts. They are drawn
// as shapes on a 32 × 32 grid scaled to their box, so they stay sharp at every cell size and
// display scale; the icon generator draws the toolbar PNGs of the same names with them.
class RowIcons
{
  public:
    enum Icon { Locked, Unlocked, LockedAll, UnlockedAll, WarpTwist, Cyclic, Uncyclic, IconCount };

    static void paint(QPainter &painter, Icon icon, const QRectF &box);
    // The icon in a square of side logical pixels, with as many device pixels as the ratio
    // asks for (the image carries that ratio, so drawImage places it at its logical size).
    static QImage render(Icon icon, int side, qreal devicePixelRatio);
};

// The row icons of one view at its current cell size and display scale, drawn again only
// when either changes (a paint then costs one image copy per box, not a path per box).
class RowIconSet
{
  public:
    const QImage &image(RowIcons::Icon icon, int side, qreal devicePixelRatio);

  private:
    int cachedSide = 0;
    qreal cachedRatio = 0;
    std::array<QImage, RowIcons::IconCount> images;
};
