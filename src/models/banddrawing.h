#pragma once

#include <QList>
#include <QRect>

class ProjectParams;
class QPainter;
class QPainterPath;

// Paints the woven band at its physical size (export geometry of the project, in centimetres)
// on whatever device the painter is open on: one strip per warp, stacked downward, picks
// advancing to the right. The band is shrunk uniformly when it does not fit, never enlarged.
class BandDrawing
{
  public:
    BandDrawing(const ProjectParams *params, const QList<QList<quint16>> &warps);

    // The numbers written beside the strips, first strip first, when they are not 1, 2, 3...
    // (the back of the band shows the last card first).
    void setWarpNumbers(const QList<int> &numbers) { warpNumbers = numbers; }

    // Returns the rectangle covered by the warp numbers and the band.
    QRect draw(QPainter *p) const;

    // Outline of one cell of a strip lying between the ordinates sideA and sideB, with its
    // origin at the abscissa origin; pick 0 is the leading cell of the warp.
    static QPainterPath pickOutline(int pick, quint16 cell, int origin, int sideA, int sideB,
                                    int base, int total);

  private:
    struct Geometry
    {
        int left = 0;
        int top = 0;
        int spacing = 0;
        int labelWidth = 0;
        int fontHeight = 0;
        double scale = 1.0;
        int bandLength = 0;
        int bandHeight = 0;
        int pw = 0;
        int base = 0;
        int total = 0;
    };

    Geometry measure(QPainter *p) const;
    void fitFont(QPainter *p, Geometry &g) const;
    void drawWarp(QPainter *p, const Geometry &g, int warpId, int rowTop) const;
    int dots(double cm, int dpi) const { return int(dpi * cm / 2.54); }

    const ProjectParams *params;
    QList<QList<quint16>> warps;
    QList<int> warpNumbers;
};
