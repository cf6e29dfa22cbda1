#pragma once

#include <QtGlobal>

// How a card is threaded, as ProjectParams::warpMounts and the project files keep it: S (the
// threads enter the holes from one side) or Z (from the other), which mirrors its slants.
namespace WarpMount {
constexpr quint8 S = 0;
constexpr quint8 Z = 1;
} // namespace WarpMount
