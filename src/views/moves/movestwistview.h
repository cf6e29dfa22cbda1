#pragma once

#include "views/warpstrip.h"

#include <QFont>
#include <QHash>

class LoomWatcher;

// Under each card of the rotations panel, the twist its rotations build up in the unwoven
// warp: net turns (forward minus backward) over one pattern and over the whole band, and the
// largest twist reached at any pick; the card highlighted when the band's figure goes beyond
// the threshold set in the options.
class MovesTwistView : public WarpStrip
{
    Q_OBJECT

  public:
    // The rows of figures, from the top.
    enum Figure { PatternFigure, BandFigure, BuildUpFigure };
    static constexpr int figureCount = 3;

    MovesTwistView(ProjectParams *params, LoomWatcher *watcher, QWidget *parent = nullptr);

    // What the view shows for one card; empty texts for a card without rotations.
    QString patternText(int warpId) const;
    QString bandText(int warpId) const;
    QString buildUpText(int warpId) const;
    QString figureText(int warpId, Figure figure) const;
    bool isHighlighted(int warpId) const;
    static QColor highlightColor();
    // Where a card's figure is written, in the view's coordinates: inside its column, for the
    // tests.
    QRect figureBounds(int warpId, Figure figure) const;
    // The cell of a card's figure: its column, in the figure's row.
    QRect figureCell(int warpId, Figure figure) const { return rowRect(warpId, figure); }
    // The figures turn upright when even the smallest type cannot write them across a column.
    bool figuresUpright() const { return upright; }

  protected:
    int stripHeight() const override;
    void layoutRows() override;
    void paintEvent(QPaintEvent *event) override;

  private:
    static QString signedText(int turns);
    static QString rowLabel(Figure figure);
    QStringList distinctFigures() const;
    int widestFigure(const QStringList &texts, const QFont &font) const;
    QRect rowRect(int warpId, Figure figure) const;

    // Figures are written no smaller than this, in pixels.
    static constexpr int smallestFigurePixels = 7;

    QFont figureFont;
    // Widths of the figures measured so far, per type tried; forgotten past this many.
    static constexpr int maxKeptWidths = 4096;
    mutable QHash<QFont, QHash<QString, int>> figureWidths;
    bool upright = false;
    int rowHeight = 0;

    LoomWatcher *watcher;
};
