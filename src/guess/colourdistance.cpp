/*
 * Undoes the sRGB curve, mixes the linear channels into XYZ relative to white and bends those into
 * Lab, where colour difference is a plain straight-line distance.
 */
#include "guess/colourdistance.h"

#include <cmath>

namespace {

// sRGB white under D65, the reference of the Lab coordinates.
constexpr double whiteX = 0.95047;
constexpr double whiteY = 1.0;
constexpr double whiteZ = 1.08883;

double linear(double channel)
{
    // Both pieces give about 0.0031 where they meet; a channel of 0.5 becomes about 0.214.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The cube root of CIE Lab, with its straight start near black.
double labCurve(double t)
{
    constexpr double epsilon = 216.0 / 24389.0;
    constexpr double kappa = 24389.0 / 27.0;
    // At epsilon both branches give 6/29, so the curve has no jump.
    return t > epsilon ? std::cbrt(t) : (kappa * t + 16.0) / 116.0;
}

} // namespace

namespace ColourDistance {

Lab labOf(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    const double r = linear(rgb.redF());
    const double g = linear(rgb.greenF());
    const double b = linear(rgb.blueF());
    // Each row's weights sum to its white value, so white gives 1, 1, 1.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / whiteX;
    const double y = (0.2126729 * r + 0.7151522 * g + 0.0721750 * b) / whiteY;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / whiteZ;
    const double fx = labCurve(x);
    const double fy = labCurve(y);
    const double fz = labCurve(z);
    // Greys have fx, fy and fz equal, leaving a and b near 0; black's 16/116 brings l to 0.
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double deltaE(const QColor &one, const QColor &other)
{
    const Lab p = labOf(one);
    const Lab q = labOf(other);
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) +
                     (p.b - q.b) * (p.b - q.b));
}

} // namespace ColourDistance
