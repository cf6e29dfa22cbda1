#pragma once

#include <QColor>
#include <QList>

// How far apart two colours look: CIE ΔE (1976), the distance between their CIE Lab
// coordinates under daylight (D65), read from sRGB. About 1 is the smallest difference an eye
// notices side by side; black and white are 100 apart.
namespace ColourDistance {

struct Lab
{
    double l = 0;
    double a = 0;
    double b = 0;
};

Lab labOf(const QColor &colour);
double deltaE(const QColor &one, const QColor &other);

} // namespace ColourDistance
