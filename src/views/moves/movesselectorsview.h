#pragma once

#include <QWidget>

class MovesModel;
class ProjectParams;

// The row of selection boxes below the rotation grid, shown in rotations click mode.
class MovesSelectorsView : public QWidget
{
    Q_OBJECT

  public:
    MovesSelectorsView(ProjectParams *params, MovesModel *model, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int rowTop() const { return rowY; }

  signals:
    void warpSelected(int warpId);
    void allWarpsSelected();

  public slots:
    void updateView();
    void updateSelectors(int warpId);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

  private:
    void computeGeometry();

    ProjectParams *params;
    MovesModel *model;
    int size = 20;
    int icon = 14;
    int left = 0;
    int rowY = 0;
    int w55 = 0;
    int w55s = 0;
    int h7 = 0;
};
