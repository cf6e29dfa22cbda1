#pragma once

#include "views/chartlabels.h"
#include "views/chartview.h"

#include <vector>

class MovesModel;
class ProjectParams;

// The rotation grid of one pattern: a column per warp, the first pick at the bottom.
class MovesView : public ChartView
{
    Q_OBJECT

  public:
    MovesView(ProjectParams *params, MovesModel *model, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    int gridTopEdge() const { return top; }
    int gridBottomEdge() const { return bottom; }
    // What a change of one warp's moves repaints.
    QRect warpRect(int warpId) const;
    // How close to the line between two picks a click flips the card instead of turning it.
    int flipReach() const { return qMax(2, size / 5); }
    // The mark of a flip, on screen and on paper.
    static QColor flipColor();
    // The move list a warp shows in the current creation mode.
    const std::vector<quint8> &shownMoves(int warpId) const;

  signals:
    void moveClicked(int warpId, int pickId, bool rightButton);
    // A click on the line between pick `pick` (from 1) and the next one.
    void flipClicked(int warpId, int pick);

  public slots:
    void updateMove(int warpId);
    void updateCyclic(int warpId);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

  private:
    void computeGeometry() override;
    void paintCell(QPainter &painter, int warpId, int moveId, quint8 move);
    void paintFlip(QPainter &painter, int warpId, int pick);

    ProjectParams *params;
    MovesModel *model;
    int size = 20;
    const ChartLabels labels;
    int top = 0;
    int bottom = 0;
};
