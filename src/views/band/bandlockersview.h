#pragma once

#include "views/rowicons.h"

#include <QWidget>

class BandModel;
class ProjectParams;

// The row of lock boxes above the band: a total lock and a shape lock per warp.
class BandLockersView : public QWidget
{
    Q_OBJECT

  public:
    BandLockersView(ProjectParams *params, BandModel *model, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    void warpTotallyLocked(int warpId);
    void warpShapeLocked(int warpId);

  public slots:
    void updateView();
    void updateLockers(int warpId);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

  private:
    void computeGeometry();
    void paintRow(QPainter &painter, int y, const QList<bool> &locks, RowIcons::Icon locked,
                  RowIcons::Icon unlocked);

    ProjectParams *params;
    BandModel *model;
    // The lock boxes and the twist mark have different sizes: one set each.
    RowIconSet icons;
    RowIconSet twistIcon;
    int pickWidth = 20;
    int icon = 14;
    int left = 0;
    int w55 = 0;
    int w55s = 0;
    int h7 = 0;
};
