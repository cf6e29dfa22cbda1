#pragma once

#include "views/warpstrip.h"

#include <functional>

// A row of selection boxes, one per warp, with a select-all box at its left. The box of a
// locked warp is filled with the colour of its lock; a totally locked warp takes no click.
class SelectionStrip : public WarpStrip
{
    Q_OBJECT

  public:
    int rowTop() const { return rowY; }

  signals:
    void warpSelected(int warpId);
    void allWarpsSelected();

  protected:
    // Where the strip reads the selection it shows.
    struct Selection
    {
        std::function<bool()> allSelected;
        std::function<const QList<bool> &()> selected;
        std::function<QBrush(int warp)> lockFill;
        std::function<bool(int warp)> selectable;
    };

    SelectionStrip(const ProjectParams *params, Columns columns, Selection selection,
                   QWidget *parent);

    int stripHeight() const override;
    void layoutRows() override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

  private:
    Selection selection;
    int rowY = 0;
};
