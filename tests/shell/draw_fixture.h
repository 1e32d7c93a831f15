// A headless game window for the drawing tests: the real software renderer under the dummy
// video driver, the game's shape picture, a game area inside the window, and the frame read
// back as 0x00RRGGBB words.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_fixture.h"  // rgb, make_image, near_colour
#include "shell/drawing.h"
#include "shell/frame_draw.h"
#include "shell/frame_loop.h"
#include "shell/settings.h"
#include "shell/game_area.h"
#include "shell/sprite_cache.h"
#include "shell/startup.h"
#include "support/test_world.h"
#include "world/definition_records.h"
#include "world/game_state.h"
#include "world/party_record.h"
#include "world/scenario_file.h"
#include "world/sight.h"

namespace qtest {

class DrawWindow : public TestWorld {
 protected:
  static constexpr int kW = 160, kH = 120;

  void SetUp() override {
    TestWorld::SetUp();
    ASSERT_TRUE(kit::init());
    ASSERT_TRUE(kit::window()->open(kW, kH, true, "test", true));
    g_window_rect = {0, 0, kH, kW};
    g_game_area_rect = {10, 20, 110, 140};
    g_shape_graphic = new kit::KGraphic();
    reset_draw_state();
    g_no_clip = 0;
    clear();
  }
  void TearDown() override {
    delete g_shape_graphic;
    g_shape_graphic = nullptr;
    kit::shutdown();
    TestWorld::TearDown();
  }
  static void clear() { kit::window()->set_view(0, 0, true); }
  // Presents the frame and reads it back.
  std::vector<uint32_t> shown() {
    kit::window()->present();
    std::vector<uint32_t> frame;
    EXPECT_TRUE(kit::window()->read_frame(frame));
    frame.resize(static_cast<size_t>(kW) * kH);
    return frame;
  }
  static uint32_t at(const std::vector<uint32_t>& frame, int x, int y) {
    return frame[static_cast<size_t>(y) * kW + x];
  }
};

const uint32_t kGroundRed = rgb(200, 0, 0), kFloorGreen = rgb(0, 180, 0),
               kWhite = rgb(255, 255, 255);

// Inside the diamond of the 64 x 44 cell holding picture point (x, y) (1-pixel gutters).
inline bool in_diamond(int x, int y) {
  const double dx = (x % 65 - 1) - 31.5, dy = (y % 45 - 1) - 21.5;
  return (dx < 0 ? -dx : dx) / 32 + (dy < 0 ? -dy : dy) / 22 <= 1.0;
}

// The window over a small town of level 0: floor 1 everywhere, height 0, no walls, ground
// style 1, every square seen and in view; the game area is the whole window and a pick buffer
// of the window's size exists.
// Tiles are diamonds: the ground red, the floor green on its left half.
class TownWindow : public DrawWindow {
 protected:
  void SetUp() override {
    DrawWindow::SetUp();
    g_game_area_rect = g_window_rect;
    pick_.assign(static_cast<size_t>(kW / 2 + 1) * (kH / 2 + 1) * 8 + 10, 0);
    g_pick_buffer = pick_.data();
    g_game_mode = kModeTown;
    g_settings.graphics_level = 0;
    g_party.cur_level = 0;
    init_town_record(g_town);
    town_level& level = g_town.levels[0];
    std::memset(level.floor, 1, sizeof level.floor);
    std::memset(level.height, 0, sizeof level.height);
    std::memset(level.wall_bits, 0, sizeof level.wall_bits);
    for (int16_t& t : level.terrain) t = 0;
    std::memset(level.light_tint, 0, sizeof level.light_tint);
    level.ground_style = 1;  // template 120
    level.ground_coloradj = 0;
    g_town.usable_rect = {0, 0, 63, 63};
    std::memset(g_town_seen, 1, sizeof g_town_seen);
    std::memset(g_visibility, 2, sizeof g_visibility);
    g_floor_defs[1].graphic = graphic_ref{};
    g_floor_defs[1].graphic.template_num = 80;
    g_floor_defs[1].which_icon = 0;
    g_floor_defs[1].surface_icon = -1;
    g_floor_defs[1].surface_type = -1;
    for (int t : {80, 120}) {
      g_template_defs[t].icon_width = 64;
      g_template_defs[t].icon_height = 44;
    }
    write_sheet(2200, [](int x, int y) { return in_diamond(x, y) ? kGroundRed : kWhite; });
    write_sheet(1800, [](int x, int y) {
      return in_diamond(x, y) && x % 65 < 33 ? kFloorGreen : kWhite;
    });
    clear_graphic_sheet_cache();
    flush_graphic_sheets();
  }
  void TearDown() override {
    clear_graphic_sheet_cache();
    g_pick_buffer = nullptr;
    DrawWindow::TearDown();
  }
  void write_sheet(int n, const std::function<uint32_t(int, int)>& colour) {
    std::vector<uint8_t> png;
    ASSERT_TRUE(kit::encode_png(make_image(600, 100, colour), png));
    write_data_file("Quellan 3 Graphics/G" + std::to_string(n) + ".png",
                    std::string(png.begin(), png.end()));
  }
  // Centres the view on the middle of tile (x, y).
  static void look_at(int32_t x, int32_t y) {
    g_view_center = {kW / 2, kH / 2};
    center_view_on(x * 256 + 128, y * 256 + 128);
  }
  std::vector<uint8_t> pick_;
};

}  // namespace qtest
