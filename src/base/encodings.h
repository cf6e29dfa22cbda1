#pragma once

#include <QtGlobal>

// Every number the program packs meaning into: the cells of the band and of the rotations,
// the guess's solution codes, the click mode, the card mount and the window's action masks.
// The values are those of the project files and the undo state: a name may change here, a
// value may not.

// What a click on the design changes. In band click mode the weaver paints the band and the
// rotations and threading are guessed from it; in rotations click mode the weaver sets
// rotations and hole colours and the band follows.
enum class CreationMode : quint8 { BandClick = 1, RotationsClick = 2 };

// How a card is threaded, as ProjectParams::warpMounts and the project files keep it: S (the
// threads enter the holes from one side) or Z (from the other), which mirrors its slants.
namespace WarpMount {
constexpr quint8 S = 0;
constexpr quint8 Z = 1;
} // namespace WarpMount

// How the holes of a card are lettered, as ProjectParams::letteringType keeps it: A, B, C…
// clockwise or anticlockwise round the card.
namespace Lettering {
constexpr int clockwise = 1;
constexpr int anticlockwise = 2;
} // namespace Lettering

// Whether a card's rotations are compared over every repeat as one cycle, as
// ProjectParams::cyclicPatterns and the project files keep it.
namespace CyclicMark {
constexpr quint8 cyclic = 1;
constexpr quint8 notCyclic = 2;
} // namespace CyclicMark

// Which picks one colour click paints, as ProjectParams::coloringStyle keeps it: the same
// pick of every repeat, the picks of one reversal group, or every pick showing the same hole.
namespace ColoringStyle {
constexpr quint8 cyclic = 0;
constexpr quint8 notCyclic = 1;
constexpr quint8 byHole = 2;
} // namespace ColoringStyle

// One pick of the band in 16 bits: the palette colour (1 based, 0 for none) in the low six
// bits, the slant and the reversal above it, and the letter of the hole that shows in the
// high byte.
namespace PickCell {
constexpr quint16 colorMask = 0x003F;
constexpr quint16 slantMask = 0x0040;
constexpr quint16 reversalMask = 0x0080;
constexpr quint16 shapeMask = slantMask | reversalMask;
constexpr int shapeShift = 6;
constexpr quint16 letterMask = 0xFF00;
constexpr int letterShift = 8;

// The slant and reversal bits read together. A slanted pick runs from one side of its column
// to the other; a reversed pick (the card turned back) is a triangle whose base lies on one
// side and whose apex points to the other.
enum Shape : int { FromSideA = 0, FromSideB = 1, BaseOnSideA = 2, BaseOnSideB = 3 };

constexpr int shapeOf(quint16 cell)
{
    return (cell & shapeMask) >> shapeShift;
}
} // namespace PickCell

// One rotation of one card in a byte: the mount in bit 0, a twist in bit 1, the direction in
// bits 2 and 3 and the hole side in bits 4 to 6. A list whose first byte is voidMove holds no
// rotations.
namespace MoveCell {
constexpr quint8 mountMask = 0x01;
constexpr quint8 twistMask = 0x02;
constexpr quint8 directionMask = 0x0C;
constexpr int directionShift = 2;
constexpr quint8 sideMask = 0x70;
constexpr int sideShift = 4;
constexpr quint8 voidMove = 0x80;

// The direction, once shifted down.
constexpr quint8 forward = 0;
constexpr quint8 backward = 1;
constexpr quint8 idle = 3;

constexpr int directionOf(quint8 cell)
{
    return (cell & directionMask) >> directionShift;
}
constexpr quint8 withDirection(quint8 cell, int direction)
{
    return quint8((cell & ~directionMask) | (direction << directionShift));
}
constexpr int sideOf(quint8 cell)
{
    return (cell & sideMask) >> sideShift;
}
constexpr quint8 withSide(quint8 cell, int side)
{
    return quint8((cell & ~sideMask) | ((side << sideShift) & sideMask));
}
} // namespace MoveCell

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
