/*
 * Derives the left edge of column 0 from the number font and the cell size.
 */
#include "views/chartcolumns.h"

#include "views/chartlabels.h"

#include <QFontMetrics>

namespace {
constexpr int gap = 5;
constexpr int smallestNumber = 55;
} // namespace

int ChartColumns::leftMargin(int cellSize, int largestNumber)
{
    const QFontMetrics metrics(ChartLabels::numberFont());
    const int numbers =
        metrics.horizontalAdvance(QString::number(qMax(smallestNumber, largestNumber)));
    // With numbers 16 pixels wide and cells of 20: 10 + 20 + 5 = 35.
    return numberX + qMax(numbers, cellSize) + gap;
}
