#pragma once

#include "views/rowicons.h"

#include <QWidget>

class MovesModel;
class ProjectParams;

// The row of lock boxes above the rotation grid, shown in rotations click mode.
class MovesLockersView : public QWidget
{
    Q_OBJECT

  public:
    MovesLockersView(ProjectParams *params, MovesModel *model, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    void warpTotallyLocked(int warpId);

  public slots:
    void updateView();
    void updateLockers(int warpId);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

  private:
    void computeGeometry();

    ProjectParams *params;
    MovesModel *model;
    RowIconSet icons;
    int size = 20;
    int icon = 14;
    int left = 0;
    int w55 = 0;
    int w55s = 0;
    int h7 = 0;
};
