#pragma once

#include <QtGlobal>

// A threading found by the guess, in 16 bits: the number of colours it uses (the table it
// comes from) above the row of that table. The guesser writes these codes and the threading
// model reads them back into hole colours.
namespace SolutionCode {
constexpr int colorsShift = 13;
constexpr quint16 rowMask = (1 << colorsShift) - 1;

constexpr quint16 make(int colors, int row)
{
    return quint16((colors << colorsShift) | row);
}
constexpr int colorsOf(quint16 code)
{
    return code >> colorsShift;
}
constexpr int rowOf(quint16 code)
{
    return code & rowMask;
}
} // namespace SolutionCode
