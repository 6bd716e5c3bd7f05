/*
 * Keeps zoom percentages on the kZoomSteps scale: clamping a value to it, stepping to a
 * neighbouring step, and reading the stored zoom.
 */
#include "config/zoom.h"

#include <algorithm>
#include <exception>
#include <iterator>

#include "config/settings_model.h"

namespace pebble {

int SaneZoom(int percent) { return std::clamp(percent, kZoomSteps[0], std::end(kZoomSteps)[-1]); }

// A value between steps moves to the nearest step in the given direction; 110 goes up to 125 or
// down to 100. Any direction not above zero steps down.
int NextZoom(int percent, int direction) {
  const int sane = SaneZoom(percent);
  if (direction > 0) {
    for (int step : kZoomSteps) {
      if (step > sane) return step;
    }
    return std::end(kZoomSteps)[-1];
  }
  for (auto step = std::rbegin(kZoomSteps); step != std::rend(kZoomSteps); ++step) {
    if (*step < sane) return *step;
  }
  return kZoomSteps[0];
}

int StoredZoom(const SettingsStore& store) {
  try {
    return SaneZoom(store.ReadRegInt(kRootSection, kValueZoom, kDefaultZoom));
  } catch (const std::exception&) {
    return kDefaultZoom;
  }
}

}  // namespace pebble
