// The zoom's steps, and the zoom the player chose last as the store keeps it.
#include "config/zoom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "config/settings_model.h"

#ifndef _WIN32
#include "config/store_fixture.h"
#endif

namespace pebble {
namespace {

TEST(Zoom, StepsStopAtTheirEnds) {
  EXPECT_EQ(NextZoom(100, 1), 125);
  EXPECT_EQ(NextZoom(100, -1), 75);
  EXPECT_EQ(NextZoom(110, -1), 100);
  EXPECT_EQ(NextZoom(400, 1), 400);
  EXPECT_EQ(NextZoom(50, -1), 50);
  EXPECT_EQ(SaneZoom(-7), 50);
  EXPECT_EQ(SaneZoom(100000), 400);
}

#ifndef _WIN32
// The window and the configuration dialog both size the window with this zoom.
TEST(Zoom, TheStoredZoomIsKeptWithinTheSteps) {
  struct Case {
    const char* what;
    std::optional<std::int32_t> stored;
    int zoom;
  };
  const Case cases[] = {
      {"none stored", std::nullopt, 100},
      {"a step", 125, 125},
      {"between steps", 110, 110},
      {"below the first", 7, 50},
      {"above the last", 100000, 400},
      {"negative", -150, 50},
  };
  for (const Case& c : cases) {
    test::TempConfigDirs dirs;
    auto store = dirs.MakeStore();
    if (c.stored) store->SaveRegInt(kRootSection, kValueZoom, *c.stored);
    EXPECT_EQ(StoredZoom(*store), c.zoom) << c.what;
  }
  test::TempConfigDirs dirs;
  auto store = dirs.MakeStore();
  store->SaveRegStr(kRootSection, kValueZoom, "200");
  EXPECT_EQ(StoredZoom(*store), kDefaultZoom) << "a zoom of the wrong kind counts as none";
}
#endif

}  // namespace
}  // namespace pebble
