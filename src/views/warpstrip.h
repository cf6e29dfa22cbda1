#pragma once

#include "views/chartlabels.h"
#include "views/chartview.h"
#include "views/rowicons.h"

#include <utility>

class ProjectParams;

// A fixed-size row of one column per warp, drawn in step with the columns of the band or the
// rotations chart (locks, selection boxes, mount letters, twist figures). The strip holds the
// geometry, the warp numbers, the boxes and the hit testing they share; a row view adds what
// it paints in a column and what a click on it does.
class WarpStrip : public ChartView
{
    Q_OBJECT

  public:
    // Which chart's column width the strip follows.
    enum class Columns { Band, Rotations };

    QSize sizeHint() const override;

  protected:
    WarpStrip(const ProjectParams *params, Columns columns, QWidget *parent);

    // Follows the column size, the band width and the pattern length.
    void computeGeometry() override;

    // The strip's height for the current column size.
    virtual int stripHeight() const = 0;
    // Lets a row view place its rows once the column size is known.
    virtual void layoutRows() {}

    int cellSize() const { return cell; }
    // Side of the lock and selection boxes.
    int boxSide() const { return cell - boxInset; }
    int numberHeight() const { return labels.smallHeight(); }
    int warpCount() const;
    int columnX(int warp) const { return left + warp * cell; }
    // The warp whose column holds x, or -1.
    int warpAt(int x) const;
    // The warps whose columns meet `area`, first and one past the last: a repaint of a wide
    // band writes only the columns in sight.
    std::pair<int, int> warpsIn(const QRect &area) const;
    // The warp whose centred box of the given side holds x, or -1.
    int warpOfBoxAt(int x, int side) const;

    void paintWarpNumbers(QPainter &painter, int baseline) const;
    // One box per warp in a row starting at y, showing the locked or unlocked picture.
    void paintLockRow(QPainter &painter, int y, const QList<bool> &locks, RowIcons::Icon locked,
                      RowIcons::Icon unlocked);

    const ProjectParams *params;
    RowIconSet icons;

  private:
    static constexpr int boxInset = 6;

    Columns columns;
    int cell = 20;
    const ChartLabels labels;
};
