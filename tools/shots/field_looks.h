#pragma once
// Pictures of the field drawn without a window: every look, with and without
// symbols, at the pixel ratios of fine screens, and the palettes as eyes with
// each colour-vision deficiency see them.

#include "shots.h"

namespace pebble::shots {

void FieldLooks(Shots& shots);

}  // namespace pebble::shots
