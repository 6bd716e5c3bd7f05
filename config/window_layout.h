#pragma once
// What the main window holds besides the field: the tool bar above, the status
// bar below, and in an auto-drop game the ramp over the field. The window sizes
// itself with them, and the configuration dialog foresees that size.

#include <cstdint>

#include "config/game_settings.h"

namespace pebble {

// Window pixels, whatever the zoom.
inline constexpr int kToolBarHeight = 33;
inline constexpr int kStatusBarHeight = 19;
// Both bars, and the 2 pixels left free below the field.
constexpr int BarsHeight() { return kToolBarHeight + kStatusBarHeight + 2; }

// Field pixels: the ramp is one stone high, with a pixel above and below it.
constexpr std::int32_t RampHeight(std::int32_t stoneHeight) { return stoneHeight + 2; }
// The ramp above the field, which only an auto-drop game shows.
inline std::int32_t RampHeight(const GameSettings& settings) {
  return settings.autoDrop ? RampHeight(settings.stoneHeight) : 0;
}

}  // namespace pebble
