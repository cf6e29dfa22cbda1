#pragma once

#include "base/cellrow.h"

#include <QCoreApplication>
#include <QList>
#include <QRect>

#include <vector>

class ProjectParams;
class QImage;
class QPainter;

// Paints the rotation chart at its physical size on whatever device the painter is open on,
// anchored to the bottom of the printable area: the side picture, its sentence and the
// legend along the bottom, the grid of moves above them. The grid stands upright (warps as
// columns) when it has fewer pick rows than warps, otherwise it is turned a quarter clockwise.
class MovesDrawing
{
    Q_DECLARE_TR_FUNCTIONS(MovesModel)

  public:
    MovesDrawing(const ProjectParams *params, const QList<CellRow> &movesForS,
                 const QList<CellRow> &movesForZ);

    // Returns the rectangle covered by the whole drawing.
    QRect draw(QPainter *p) const;

    // Number of pick rows: one pattern, or every pick when a warp is not cyclic.
    int rowCount() const;
    bool isUpright() const { return rowCount() < bandWidth(); }
    // Side number shown for the side code s of a move, shift being the side on which the
    // card ended the previous repeat; 0 when nothing is shown.
    int shownSide(int s, int shift) const;

  private:
    struct Geometry
    {
        int dpi = 0;
        int top = 0;
        int left = 0;
        int base = 0;
        int spacing = 0;
        int w55 = 0;
        int fh = 0;
        double scale = 1.0;
        int cell = 0;
        int nRows = 0;
        bool upright = false;
        int imgW = 0;
        int imgH = 0;
        int widthExtent = 0;
        int heightExtent = 0;
    };

    Geometry measure(QPainter *p, const QImage &picture) const;
    void fitFont(QPainter *p, Geometry &g) const;
    int drawBottomRow(QPainter *p, const Geometry &g, const QImage &picture) const;
    void drawPickNumbers(QPainter *p, const Geometry &g) const;
    void drawWarpNumbers(QPainter *p, const Geometry &g) const;
    void drawGrid(QPainter *p, const Geometry &g) const;
    void drawWarpCells(QPainter *p, const Geometry &g, int warpId) const;
    void drawSeparators(QPainter *p, const Geometry &g) const;
    const std::vector<quint8> &warpMoves(int warpId) const;
    int bandWidth() const;
    int dots(double cm, int dpi) const { return int(dpi * cm / 2.54); }

    const ProjectParams *params;
    QList<CellRow> movesForS;
    QList<CellRow> movesForZ;
};
