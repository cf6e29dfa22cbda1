#pragma once

#include <QPointer>
#include <QWidget>

class QScrollArea;

// A strip holding one row view (locks, selection, mount letters) drawn in step with the
// columns of a scrolled chart. The row view is placed wherever the chart's content lies,
// measured on screen after every scroll, resize, relayout or show, so the two cannot drift
// apart whatever the scroll bars, frames or sizes in between. The strip is as high as its
// row view and has no scroll bars of its own.
class AlignedRow : public QWidget
{
    Q_OBJECT

  public:
    AlignedRow(QWidget *rowView, QScrollArea *chartArea, QWidget *parent = nullptr);

    QWidget *rowView() const { return view; }
    // Horizontal position of the row view's origin in this strip.
    int rowOffset() const;

  public slots:
    void realign();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

  private:
    void fitHeight();

    QWidget *view;
    QPointer<QScrollArea> chart;
};
