#pragma once

#include "core/BrioTypes.h"

#include <QColor>

// The strip colours of the console's colour indexes: 0 black, 1 red, 2 green, 3 blue,
// 4 cyan, 5 yellow, 6 magenta, 7 white, 8 grey (no colour), each in a normal and a
// darker form.
namespace ChannelColors {

// The colour index every refused index falls back to.
constexpr UWORD kFallbackIndex = 2;

// An opaque colour of the index; an index outside the table is logged and gives the
// colour of index 2.
QColor StdColor(UWORD colorIndex, bool dark);

// The red of the mute-group and soft-control strips and its darker companion.
QColor MuteGroupColor();
QColor MuteGroupDarkerColor();

} // namespace ChannelColors
