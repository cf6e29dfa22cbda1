#pragma once

#include <QWidget>

// The key of the rotation cells, drawn with the very look of the chart and of the printed
// sheet: forward, backward, idle and not yet known.
class RotationLegend : public QWidget
{
    Q_OBJECT

  public:
    explicit RotationLegend(QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

  private:
    int swatchSize() const;
    static constexpr int gap = 4;
    static constexpr int entryGap = 12;
};
