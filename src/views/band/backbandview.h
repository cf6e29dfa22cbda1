#pragma once

#include "models/backface.h"
#include "views/chartlabels.h"
#include "views/chartview.h"

#include <optional>

class LoomWatcher;
class ProjectParams;

// The back of the band, read-only: the band turned over sideways, so the last card is the
// leftmost column, drawn like the front (columns growing upward, the same pick numbers and
// the same home marks) with the card numbers above the columns.
class BackBandView : public ChartView
{
    Q_OBJECT

  public:
    BackBandView(ProjectParams *params, LoomWatcher *watcher, QWidget *parent = nullptr);

    QSize sizeHint() const override;

    int bottomEdge() const { return bottom; }
    // The outline of one pick of one column, in the view's coordinates.
    QPainterPath pickPath(int column, int pickId, quint16 cell) const;
    // The back as last drawn.
    const BackFace &face();

  public slots:
    void updateView() override;

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    void computeGeometry() override;
    void paintCardNumbers(QPainter &painter, const BackFace &back);
    void paintPickNumbers(QPainter &painter, int firstPick, int lastPick);
    void paintColumn(QPainter &painter, const BackFace &back, int column, int firstPick,
                     int lastPick);

    ProjectParams *params;
    LoomWatcher *watcher;
    std::optional<BackFace> cached;
    const ChartLabels labels;
    int top = 0;
    int bottom = 0;
};
