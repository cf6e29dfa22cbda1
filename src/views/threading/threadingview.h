#pragma once

#include <QWidget>

#include <vector>

class ProjectParams;
class ThreadingModel;

// The threading grid: one column per card, one row per hole letter.
class ThreadingView : public QWidget
{
    Q_OBJECT

  public:
    ThreadingView(ProjectParams *params, ThreadingModel *model, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int leftMargin() const { return left; }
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
    void updateView();
    void updateCard(int cardId);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

  private:
    void computeGeometry();

    ProjectParams *params;
    ThreadingModel *model;
    int size = 20;
    int w55s = 0;
    int h7 = 0;
    int wB = 0;
    int wZ = 0;
    int h12 = 0;
    int left = 0;
    int gridTop = 0;
    int gridBottom = 0;
};
