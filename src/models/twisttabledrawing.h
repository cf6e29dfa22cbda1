#pragma once

#include <QCoreApplication>
#include <QRect>

class CardTurns;
class ProjectParams;
class QPainter;

// The twist build-up of every card as a small printed table, to go with the rotation chart:
// a row of card numbers, the net turns of one pattern and of the whole band, in as many
// lines as the width allows. Cards beyond the threshold are printed on a coloured ground.
class TwistTableDrawing
{
    Q_DECLARE_TR_FUNCTIONS(TwistTableDrawing)

  public:
    TwistTableDrawing(const ProjectParams *params, const CardTurns &turns, int thresholdTurns);

    // Draws the table with its bottom-left corner at `bottomLeft`, no wider than `width`;
    // returns the rectangle covered.
    QRect draw(QPainter *p, QPoint bottomLeft, int width) const;
    // The height the table takes at that width, on that painter's device.
    int height(QPainter *p, int width) const;

  private:
    struct Layout
    {
        int cell = 0;
        int labelWidth = 0;
        int lineHeight = 0;
        int perLine = 1;
        int lines = 0;
    };
    Layout layout(QPainter *p, int width) const;

    const ProjectParams *params;
    const CardTurns &turns;
    int thresholdTurns;
};
