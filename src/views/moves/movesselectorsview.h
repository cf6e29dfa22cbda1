#pragma once

#include "views/warpstrip.h"

class MovesModel;

// The row of selection boxes below the rotation grid, shown in rotations click mode.
class MovesSelectorsView : public WarpStrip
{
    Q_OBJECT

  public:
    MovesSelectorsView(ProjectParams *params, MovesModel *model, QWidget *parent = nullptr);

    int rowTop() const { return rowY; }

  signals:
    void warpSelected(int warpId);
    void allWarpsSelected();

  protected:
    int stripHeight() const override;
    void layoutRows() override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

  private:
    MovesModel *model;
    int rowY = 0;
};
