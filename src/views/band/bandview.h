#pragma once

#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QStaticText>
#include <QWidget>

class BandModel;
class ProjectParams;

// The on-screen band: every warp is a column growing upward from the bottom edge, its
// picks drawn from outlines cached per warp so that a repaint never rebuilds them.
class BandView : public QWidget
{
    Q_OBJECT

  public:
    BandView(ProjectParams *params, BandModel *model, QWidget *parent = nullptr);
    ~BandView() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Geometry, exposed so the panel and the tests can aim at a pick.
    int leftMargin() const { return left; }
    int bottomEdge() const { return bottom; }
    QRect warpRect(int warpId) const;
    const QPainterPath *pickPath(int warpId, int pickId) const;
    // The number shown beside pick `pickId`: its position within its pattern repeat.
    QString pickNumber(int pickId) const;
    // Draws what lies within `dirty` (widget coordinates); paintEvent and exports share it.
    void paintBand(QPainter &painter, const QRect &dirty);

  signals:
    void pickClicked(int warpId, int pickId, bool rightButton);

  public slots:
    void updateView();
    void updateWarp(int warpId);
    void updateLettering(int warpId);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

  private:
    void computeGeometry();
    void renderAll();
    void renderRect(const QRect &rect);
    void freeWarpPaths(int warpId);
    void freeAllPaths();
    void buildWarpPaths(int warpId);
    void buildAllPaths();
    QPainterPath *buildOutline(int warpId, int pickId, quint16 cell) const;
    void paintPickNumbers(QPainter &painter, int firstPick, int lastPick);
    void paintCells(QPainter &painter, int firstWarp, int lastWarp, int firstPick, int lastPick);
    void paintLetters(QPainter &painter, int firstWarp, int lastWarp, int firstPick, int lastPick);
    int hitPick(int warpId, const QPoint &pos) const;
    const QStaticText &letterText(int letter);

    ProjectParams *params;
    BandModel *model;
    QList<QList<QPainterPath *> *> pickPaths;
    // The band as last drawn: a click redraws only its warp's column here, and a repaint of
    // the widget, however large, only copies pixels.
    QImage rendered;
    QList<QStaticText> letterTexts;
    int pickWidth = 20;
    int pickBaseLength = 25;
    int pickTotalLength = 50;
    int w55 = 0;
    int h7 = 0;
    int wA = 0;
    int left = 0;
    int bottom = 0;
};
