#pragma once

#include <QWidget>

class BandModel;
class ProjectParams;

// The row of selection boxes below the band, with a select-all box at its left.
class BandSelectorsView : public QWidget
{
    Q_OBJECT

  public:
    BandSelectorsView(ProjectParams *params, BandModel *model, QWidget *parent = nullptr);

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
    BandModel *model;
    int pickWidth = 20;
    int icon = 14;
    int left = 0;
    int rowY = 0;
    int w55 = 0;
    int w55s = 0;
    int h7 = 0;
};
