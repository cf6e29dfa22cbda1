/*
 * Supplies the three label fonts and measures them once, at construction, so that the size getters
 * only return stored figures.
 */
#include "views/chartlabels.h"

#include "models/sansfont.h"

#include <QFontMetrics>

namespace {
constexpr int smallPointSize = 7;
constexpr int numberPointSize = 10;
constexpr int largePointSize = 12;
// Stands in for one- and two-digit numbers alike; a number of three digits is wider than the width
// measured from it.
constexpr QLatin1String twoDigits("55");
} // namespace

ChartLabels::ChartLabels()
{
    const QFontMetrics small(smallFont());
    const QFontMetrics numbers(numberFont());
    const QFontMetrics large(largeFont());
    smallLineHeight = small.height();
    largeLineHeight = large.height();
    twoSmallDigits = small.horizontalAdvance(twoDigits);
    smallLetter = small.horizontalAdvance(QStringLiteral("A"));
    // The same two digits in the 10 point font, so not interchangeable with twoSmallDigits.
    twoNumberDigits = numbers.horizontalAdvance(twoDigits);
    largeHoleLetter = large.horizontalAdvance(QStringLiteral("B"));
    largeMountLetter = large.horizontalAdvance(QStringLiteral("Z"));
}

QFont ChartLabels::smallFont()
{
    return SansFont::withPointSize(smallPointSize);
}

QFont ChartLabels::numberFont()
{
    return SansFont::withPointSize(numberPointSize);
}

QFont ChartLabels::largeFont()
{
    return SansFont::withPointSize(largePointSize);
}
