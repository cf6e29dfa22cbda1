#pragma once

#include "views/warpstrip.h"

class MovesModel;
class WeaveCheck;

// Per warp the card's mount letter and, when allowed, whether its pattern is cyclic.
class MovesSZView : public WarpStrip
{
    Q_OBJECT

  public:
    MovesSZView(ProjectParams *params, MovesModel *model, QWidget *parent = nullptr);

    int cyclicRowTop() const { return rowY; }
    int mountBaseline() const { return labels.largeHeight() + 10; }
    bool showsMount(int warpId) const;
    bool showsCyclic(int warpId) const;
    void setWeaveCheck(const WeaveCheck *check);
    // Whether the warp carries the not-woven mark, and the text its tooltip shows.
    bool showsNotWoven(int warpId) const;
    QString notWovenTip(int warpId) const;
    // The mount letter is a button: the box it is drawn in, and what its tooltip says.
    QRect mountRect(int warpId) const;
    QString mountTip(int warpId) const;
    // What the row shows and what a click does, where no card has more to say.
    static QString generalTip();
    // Where the not-woven mark of a warp is drawn.
    QRect notWovenMarkRect(int warpId) const;

  signals:
    void mountClicked(int warpId);
    void cycleClicked(int warpId);

  protected:
    int stripHeight() const override;
    void layoutRows() override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

  private:
    int mountAt(const QPoint &pos) const;
    // Side of the cyclic mark, larger than a lock box.
    int cyclicSide() const { return cellSize() - 4; }

    MovesModel *model;
    const WeaveCheck *weaveCheck = nullptr;
    int rowY = 0;
    const ChartLabels labels;
};
