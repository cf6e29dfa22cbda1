#pragma once

#include "views/warpstrip.h"

#include <QColor>

// Above the rotations chart, each card's pack: a cell in the pack's colour with the pack's
// letter, empty for a card in no pack. The colours tell apart packs whose names start alike.
class MovesPackView : public WarpStrip
{
    Q_OBJECT

  public:
    explicit MovesPackView(const ProjectParams *params, QWidget *parent = nullptr);

    // The colour of pack number `pack` (cycling through a set chosen to stay apart).
    static QColor packColor(int pack);

  protected:
    int stripHeight() const override;
    void paintEvent(QPaintEvent *event) override;
};
