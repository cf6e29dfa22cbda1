#pragma once

#include <QWidget>

// A chart, or a row drawn in step with one: a widget exactly as large as what it draws, on
// the base colour, scrolled by its panel. It measures itself from the project's sizes and
// measures again whenever they change.
class ChartView : public QWidget
{
    Q_OBJECT

  public:
    QSize minimumSizeHint() const override;
    // Where column 0 starts: the margin holds the row numbers or letters.
    int leftMargin() const { return left; }

  public slots:
    // Follows a change of sizes or of the project: measures again, resizes and repaints.
    virtual void updateView();

  signals:
    // The chart measured itself again, which costs a pass over what it shows.
    void measured();

  protected:
    explicit ChartView(QWidget *parent);

    // Places the cells and margins for the current sizes of the project.
    virtual void computeGeometry() = 0;
    // Measures and takes the size that follows, without repainting yet.
    void fitGeometry();

    int left = 0;
};
