#pragma once

#include <QWidget>

#include <functional>

class LoomWatcher;

// A narrow transparent strip laid over the left edge of a chart, marking beside the pick
// numbers the picks after which every card is back at its starting position. It follows
// the chart's height and ignores the mouse, so the chart itself is left untouched.
class HomePickMarks : public QWidget
{
    Q_OBJECT

  public:
    // `rowCentre` gives the ordinate, in the chart's coordinates, of the middle of a pick's
    // number; `lastPick` the highest pick the chart shows.
    HomePickMarks(QWidget *chart, LoomWatcher *watcher, std::function<int(int)> rowCentre,
                  std::function<int()> lastPick);

    static constexpr int stripWidth = 9;
    static QColor markColor();
    // The mark drawn for one home pick, its tip at (tipX, centreY).
    static void paintMark(QPainter &painter, int tipX, int centreY);
    // The picks the strip marks, for the tests.
    QList<int> markedPicks() const;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

  private:
    void followChart();

    LoomWatcher *watcher;
    std::function<int(int)> rowCentre;
    std::function<int()> lastPick;
};
