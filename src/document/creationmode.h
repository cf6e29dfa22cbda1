#pragma once

#include <QtGlobal>

// What a click on the design changes. In band click mode the weaver paints the band and the
// rotations and threading are guessed from it; in rotations click mode the weaver sets
// rotations and hole colours and the band follows. The numbers are those kept in the undo
// state.
enum class CreationMode : quint8 { BandClick = 1, RotationsClick = 2 };
