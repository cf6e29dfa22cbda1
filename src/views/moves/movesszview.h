#pragma once

#include "views/rowicons.h"

#include <QWidget>

class MovesModel;
class ProjectParams;
class WeaveCheck;

// Per warp the card's mount letter and, when allowed, whether its pattern is cyclic.
class MovesSZView : public QWidget
{
    Q_OBJECT

  public:
    MovesSZView(ProjectParams *params, MovesModel *model, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int leftMargin() const { return left; }
    int cyclicRowTop() const { return rowY; }
    int mountBaseline() const { return h12 + 10; }
    bool showsMount(int warpId) const;
    bool showsCyclic(int warpId) const;
    void setWeaveCheck(const WeaveCheck *check);
    // Whether the warp carries the not-woven mark, and the text its tooltip shows.
    bool showsNotWoven(int warpId) const;
    QString notWovenTip(int warpId) const;
    // Where the not-woven mark of a warp is drawn.
    QRect notWovenMarkRect(int warpId) const;

  signals:
    void mountClicked(int warpId);
    void cycleClicked(int warpId);

  public slots:
    void updateView();
    void updateMove(int warpId);
    void updateCyclic(int warpId);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

  private:
    void computeGeometry();

    ProjectParams *params;
    MovesModel *model;
    const WeaveCheck *weaveCheck = nullptr;
    RowIconSet icons;
    int size = 20;
    int icon = 16;
    int left = 0;
    int rowY = 0;
    int w55 = 0;
    int wZ = 0;
    int h12 = 0;
};
