#pragma once

#include "views/warpstrip.h"

class LoomWatcher;

// Under each card of the rotations panel, the twist its rotations build up in the unwoven
// warp: net turns (forward minus backward) over one pattern and over the whole band, and the
// largest build-up reached anywhere in the band (what must be untwisted by hand), the card
// highlighted when the band's figure goes beyond the threshold set in the options.
class MovesTwistView : public WarpStrip
{
    Q_OBJECT

  public:
    MovesTwistView(ProjectParams *params, LoomWatcher *watcher, QWidget *parent = nullptr);

    // What the view shows for one card; empty texts for a card without rotations.
    QString patternText(int warpId) const;
    QString bandText(int warpId) const;
    QString buildUpText(int warpId) const;
    bool isHighlighted(int warpId) const;
    static QColor highlightColor();

  protected:
    int stripHeight() const override;
    void layoutRows() override;
    void paintEvent(QPaintEvent *event) override;

  private:
    static QString signedText(int turns);

    LoomWatcher *watcher;
};
