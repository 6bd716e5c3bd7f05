#pragma once
// The field's zoom, in percent: the steps the zoom keys go through, and the
// zoom the player chose last, as the store keeps it.

#include "config/settings_store.h"

namespace pebble {

// The stored zoom is kept between the first and the last step.
inline constexpr int kZoomSteps[] = {50, 75, 100, 125, 150, 175, 200, 250, 300, 400};
inline constexpr int kDefaultZoom = 100;
int SaneZoom(int percent);
// The next step above (direction 1) or below (-1) `percent`, or the same
// at the end of the steps.
int NextZoom(int percent, int direction);

// The zoom the player chose last, within the steps; the default when none is
// stored or the store cannot be read, which is no reason to stop the game.
int StoredZoom(const SettingsStore& store);

}  // namespace pebble
