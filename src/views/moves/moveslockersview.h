#pragma once

#include "views/warpstrip.h"

class MovesModel;

// The row of lock boxes above the rotation grid, shown in rotations click mode.
class MovesLockersView : public WarpStrip
{
    Q_OBJECT

  public:
    MovesLockersView(ProjectParams *params, MovesModel *model, QWidget *parent = nullptr);

  signals:
    void warpTotallyLocked(int warpId);

  protected:
    int stripHeight() const override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

  private:
    MovesModel *model;
};
