#pragma once

#include "views/warpstrip.h"

class BandModel;

// The row of lock boxes above the band: a total lock and a shape lock per warp.
class BandLockersView : public WarpStrip
{
    Q_OBJECT

  public:
    BandLockersView(ProjectParams *params, BandModel *model, QWidget *parent = nullptr);

  signals:
    void warpTotallyLocked(int warpId);
    void warpShapeLocked(int warpId);

  protected:
    int stripHeight() const override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

  private:
    int shapeRowTop() const { return cellSize() + 9; }

    BandModel *model;
    // The twist mark is a cell wide, not a box wide: it keeps images of its own size.
    RowIconSet twistIcon;
};
