#pragma once

#include "views/chartview.h"

#include <QPainterPath>
#include <QPolygonF>

class BandModel;
class ProjectParams;

// The on-screen band: every warp is a column growing upward from the bottom edge. Nothing is
// cached per pick: a paint draws only the exposed picks, their outlines computed from the
// model and the current sizes, so the largest band costs no more to show than a small one.
class BandView : public ChartView
{
    Q_OBJECT

  public:
    BandView(ProjectParams *params, BandModel *model, QWidget *parent = nullptr);

    QSize sizeHint() const override;

    // Geometry, exposed so the panel and the tests can aim at a pick.
    int bottomEdge() const { return bottom; }
    QRect warpRect(int warpId) const;
    // The outline of a pick in widget coordinates; empty outside the band.
    QPolygonF pickOutline(int warpId, int pickId) const;
    QPainterPath pickShape(int warpId, int pickId) const;
    // Vertical centre of pick `pickId`, where its number and its hole letter are drawn.
    int pickCentreY(int pickId) const;
    // The number shown beside pick `pickId`: its position within its pattern repeat.
    QString pickNumber(int pickId) const;
    // Black on light picks, white on dark ones, so that hole letters stay readable.
    static QColor letterColour(const QColor &pickColour);
    // Whether the picks that differ from the project's target are outlined.
    void showTargetDifferences(bool on);
    bool targetDifferencesShown() const { return differencesShown; }
    // Draws what lies within `dirty` (widget coordinates).
    void paintBand(QPainter &painter, const QRect &dirty) const;

  signals:
    void pickClicked(int warpId, int pickId, bool rightButton);

  public slots:
    void updateView() override;
    void updateWarp(int warpId);
    void updateLettering(int warpId);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

  private:
    struct PickRange
    {
        int firstWarp;
        int lastWarp;
        int firstPick;
        int lastPick;
    };

    void computeGeometry() override;
    int shownWarps() const;
    PickRange rangeIn(const QRect &dirty) const;
    QPolygonF outline(int warpId, int pickId, quint16 cell) const;
    void paintPickNumbers(QPainter &painter, const PickRange &range) const;
    void paintCells(QPainter &painter, const PickRange &range) const;
    void paintLetters(QPainter &painter, const PickRange &range) const;
    void paintDifferences(QPainter &painter, const PickRange &range) const;
    int hitPick(int warpId, const QPoint &pos) const;

    ProjectParams *params;
    BandModel *model;
    int pickWidth = 20;
    int pickBaseLength = 25;
    int pickTotalLength = 50;
    int bottom = 0;
    bool differencesShown = true;
};
