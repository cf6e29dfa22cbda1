#pragma once

#include <QWidget>

class LoomWatcher;
class ProjectParams;

// Under each card of the rotations panel, the twist its rotations build up in the unwoven
// warp: net turns (forward minus backward) over one pattern and over the whole band, the
// card highlighted when the band's figure goes beyond the threshold set in the options.
class MovesTwistView : public QWidget
{
    Q_OBJECT

  public:
    MovesTwistView(ProjectParams *params, LoomWatcher *watcher, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // What the view shows for one card; empty texts for a card without rotations.
    QString patternText(int warpId) const;
    QString bandText(int warpId) const;
    bool isHighlighted(int warpId) const;
    static QColor highlightColor();

  public slots:
    void updateView();

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    void computeGeometry();
    static QString signedText(int turns);

    ProjectParams *params;
    LoomWatcher *watcher;
    int w55 = 0;
    int h7 = 0;
    int size = 20;
    int left = 0;
};
