// The game area: the design size of the interface-size setting centred in the window, widened
// where the window is too low, clipped to the window.
#include "shell/game_area.h"

#include <gtest/gtest.h>

#include "shell/settings.h"
#include "shell/startup.h"

namespace {

TEST(GameArea, DesignSizeCentredWidenedAndClipped) {
  struct Case {
    const char* name;
    int16_t width, height, size;
    screen_rect area;  // top, left, bottom, right
  } cases[] = {
      {"small window: the whole window", 1000, 688, 0, {0, 0, 688, 1000}},
      {"wide window: widened by the overflow", 1920, 1080, 0, {0, 100, 1080, 1820}},
      {"design fits: centred with a border", 1920, 1200, 1, {120, 320, 1080, 1600}},
      {"largest design in a full HD window", 1920, 1080, 2, {0, 0, 1080, 1920}},
      {"exact fit", 1600, 1200, 0, {0, 0, 1200, 1600}},
      {"tall window", 1280, 1400, 1, {220, 0, 1180, 1280}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_window_rect = {0, 0, c.height, c.width};
    g_settings.interface_size = c.size;
    layout_game_area();
    EXPECT_EQ(g_game_area_rect.top, c.area.top);
    EXPECT_EQ(g_game_area_rect.left, c.area.left);
    EXPECT_EQ(g_game_area_rect.bottom, c.area.bottom);
    EXPECT_EQ(g_game_area_rect.right, c.area.right);
  }
}

TEST(GameArea, DamagedSizeKeepsTheArea) {
  g_window_rect = {0, 0, 1080, 1920};
  for (int16_t size : {3, -1, 200}) {
    g_game_area_rect = {1, 2, 3, 4};
    g_settings.interface_size = size;
    layout_game_area();
    EXPECT_EQ(g_game_area_rect.top, 1);
    EXPECT_EQ(g_game_area_rect.left, 2);
    EXPECT_EQ(g_game_area_rect.bottom, 3);
    EXPECT_EQ(g_game_area_rect.right, 4);
  }
}

}  // namespace
