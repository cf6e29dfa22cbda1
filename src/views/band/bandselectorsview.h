#pragma once

#include "views/warpstrip.h"

class BandModel;

// The row of selection boxes below the band, with a select-all box at its left.
class BandSelectorsView : public WarpStrip
{
    Q_OBJECT

  public:
    BandSelectorsView(ProjectParams *params, BandModel *model, QWidget *parent = nullptr);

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
    BandModel *model;
    int rowY = 0;
};
