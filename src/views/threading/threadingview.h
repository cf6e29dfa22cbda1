#pragma once

#include "views/chartlabels.h"
#include "views/chartview.h"

#include <vector>

class ProjectParams;
class ThreadingModel;

// The threading grid: one column per card, one row per hole letter.
class ThreadingView : public ChartView
{
    Q_OBJECT

  public:
    ThreadingView(ProjectParams *params, ThreadingModel *model, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    // Whether the card's mount letter is drawn under it.
    bool showsMount(int cardId) const;
    int gridTopEdge() const { return gridTop; }
    int gridBottomEdge() const { return gridBottom; }
    // The hole index of the model shown in grid row `row` (from the top).
    int holeOfRow(int row) const;
    // The letter that names grid row `row` (from the top).
    QChar letterOfRow(int row) const;
    // The threading a card shows in the current creation mode.
    const std::vector<quint8> &shownThreading(int cardId) const;

  signals:
    void holeClicked(int cardId, int holeId, bool rightButton);

  public slots:
    void updateCard(int cardId);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

  private:
    void computeGeometry() override;

    ProjectParams *params;
    ThreadingModel *model;
    int size = 20;
    const ChartLabels labels;
    int gridTop = 0;
    int gridBottom = 0;
};
