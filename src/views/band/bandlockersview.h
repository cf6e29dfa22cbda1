#pragma once

#include <QImage>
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
    void paintRow(QPainter &painter, int y, const QList<bool> &locks, const QImage &locked,
                  const QImage &unlocked);

    ProjectParams *params;
    BandModel *model;
    QImage lockedAllImage;
    QImage unlockedAllImage;
    QImage lockedImage;
    QImage unlockedImage;
    QImage twistImage;
    int pickWidth = 20;
    int icon = 14;
    int left = 0;
    int w55 = 0;
    int w55s = 0;
    int h7 = 0;
};
