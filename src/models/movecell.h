#pragma once

#include <QtGlobal>

// The byte of one rotation: mount in bit 0, direction in bits 2-3; a list whose first byte
// is undefinedMove holds no rotations.
namespace MoveCell {
constexpr quint8 mountZ = 1;
constexpr quint8 undefinedMove = 0x80;
constexpr int directionShift = 2;
constexpr int directionForward = 0;
constexpr int directionBackward = 1;
constexpr int directionIdle = 3;
} // namespace MoveCell
