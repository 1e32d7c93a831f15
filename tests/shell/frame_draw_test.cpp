// The camera (centring, scrolling, edge scrolling and its limits), the whole frame with screen
// shake, and the markers toward hostile creatures outside the game area.
#include "shell/frame_draw.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "draw_fixture.h"
#include "platform/platform_fixture.h"  // make_image, rgb
#include "support/test_world.h"
#include "shell/game_area.h"
#include "ui/window_slots.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/map_geometry.h"
#include "world/sight.h"

namespace {

using qtest::kFloorGreen;
using qtest::rgb;

class CameraTest : public qtest::TownWindow {};

TEST_F(CameraTest, CenterViewOnSetsScrollAndReferenceHeight) {
  g_town.levels[0].height[town_square_index(10, 12)] = 3;
  center_view_on(10 * 256 + 100, 12 * 256 + 50);
  EXPECT_EQ(g_camera_pos.x, 2660);
  EXPECT_EQ(g_camera_pos.y, 3122);
  EXPECT_EQ(g_view_scroll.x, (2660 - 3122) * 33 / 256);  // -59, truncated toward zero
  EXPECT_EQ(g_view_scroll.x, -59);
  EXPECT_EQ(g_view_scroll.y, 496);
  EXPECT_EQ(g_view_ref_height, 3);
}

TEST_F(CameraTest, ScrollMovesTheCameraByTheInverseProjection) {
  center_view_on(8000, 8000);
  scroll_view(33, 0);
  EXPECT_EQ(g_view_scroll.x, 33);
  EXPECT_EQ(g_camera_pos.x, 8128);
  EXPECT_EQ(g_camera_pos.y, 7872);
}

TEST_F(CameraTest, ScrollNearTheEdgeIsRefusedNotShortened) {
  center_view_on(300, 8000);
  const location scroll = g_view_scroll;
  scroll_view(-33, 0);  // would put the camera at x 173
  EXPECT_EQ(g_camera_pos.x, 300);
  EXPECT_EQ(g_camera_pos.y, 8000);
  EXPECT_EQ(g_view_scroll.x, scroll.x);
  EXPECT_EQ(g_view_scroll.y, scroll.y);
  center_view_on(16000, 8000);
  scroll_view(66, 0);  // would put the camera at x 16252 > 16384 - 256
  EXPECT_EQ(g_camera_pos.x, 16000);
}

TEST_F(CameraTest, ReferenceHeightKeepsForAHigherTileNotYetSeen) {
  for (uint8_t& h : g_town.levels[0].height) h = 3;
  g_town.levels[0].height[town_square_index(20, 20)] = 0;
  look_at(20, 20);
  EXPECT_EQ(g_view_ref_height, 0);
  g_town_seen[town_square_index(21, 20)] = 0;
  scroll_view(33, 0);  // onto tile (21, 20), three levels up, never seen
  EXPECT_EQ(g_camera_pos.x / 256, 21);
  EXPECT_EQ(g_view_ref_height, 0);
  scroll_view(66, 0);  // onto tile (22, 19), as high, and seen
  EXPECT_EQ(g_camera_pos.x / 256, 22);
  EXPECT_EQ(g_camera_pos.y / 256, 19);
  EXPECT_EQ(g_view_ref_height, 3);
}

struct EdgeCase {
  const char* name;
  int pointer_x, pointer_y;
  int16_t direction, speed;
  int dx, dy;  // expected change of the scroll
};

TEST_F(CameraTest, EdgeScrollByPointerAndDirection) {
  const EdgeCase cases[] = {
      {"pointer in the middle", 80, 60, -1, 0, 0, 0},
      {"direction right", 80, 60, 3, 0, 32, 0},
      {"direction up, fast", 80, 60, 0, 1, 0, -32},
      {"direction down, slow", 80, 60, 2, 2, 0, 12},
      {"pointer at the left edge", 5, 60, -1, 0, -32, 0},
      {"pointer at the bottom-right corner", 150, 110, -1, 0, 32, 16},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    kit::inject_motion(c.pointer_x, c.pointer_y);
    kit::window()->process_events();
    g_settings.edge_scroll_speed = c.speed;
    center_view_on(8000, 8000);
    const location before = g_view_scroll;
    edge_scroll(c.direction);
    EXPECT_EQ(g_view_scroll.x - before.x, c.dx);
    EXPECT_EQ(g_view_scroll.y - before.y, c.dy);
  }
  g_cutscene_mode = 1;
  center_view_on(8000, 8000);
  edge_scroll(3);
  EXPECT_EQ(g_camera_pos.x, 8000);  // nothing scrolls during a cutscene
  g_cutscene_mode = 0;
}

TEST_F(CameraTest, TileScreenBoxStandsOnTheTile) {
  look_at(32, 32);
  const screen_rect box = tile_screen_box(32, 32);
  const location p = world_to_screen(32 * 256 + 256, 32 * 256 + 256, 32, 32);
  EXPECT_EQ(box.bottom, p.y + 1);
  EXPECT_EQ(box.top, p.y - 43);
  EXPECT_EQ(box.right - box.left, 64);
}

class FrameTest : public qtest::TownWindow {
 protected:
  void SetUp() override {
    TownWindow::SetUp();
    init_window_slots();
    g_ui_state = kUiNone;
  }
  // The first column from the left of the middle row that shows the floor's green.
  int first_green_column() {
    const auto frame = shown();
    for (int x = 0; x < kW; ++x)
      if (at(frame, x, kH / 2) == kFloorGreen) return x;
    return -1;
  }
};

TEST_F(FrameTest, ShakeMovesTheFrameOnlyAtFullGraphics) {
  look_at(32, 32);
  draw_frame();
  const int still = first_green_column();
  ASSERT_GE(still, 0);
  g_shake_offset = {7, 0};
  draw_frame();
  EXPECT_EQ(first_green_column(), still + 7);
  g_settings.graphics_level = 1;
  draw_frame();
  EXPECT_EQ(first_green_column(), still);
}

class MarkerTest : public qtest::DrawWindow {
 protected:
  void SetUp() override {
    DrawWindow::SetUp();
    g_game_mode = kModeTown;
    g_ui_state = kUiNone;
    g_party.cur_level = 0;
    // Picture 133 with the eight marker cells in eight colours.
    markers_ = new kit::KGraphic();
    ASSERT_TRUE(markers_->load_image(qtest::make_image(200, 640, [](int x, int y) {
      if (y < 540 || y >= 540 + 66 || x < 1 || x >= 1 + 4 * 43) return rgb(0, 0, 1);
      const int index = ((y - 540) / 33) * 4 + (x - 1) / 43;
      return marker_colour(index);
    })));
    g_picture_slots[133] = markers_;
    g_chars[8].creature_type = 1;
    g_chars[8].attitude = 10;
    g_chars[8].pos.level = 0;
    std::memset(g_visibility, 2, sizeof g_visibility);  // the party sees it
  }
  void TearDown() override {
    g_picture_slots[133] = nullptr;
    delete markers_;
    DrawWindow::TearDown();
  }
  static uint32_t marker_colour(int index) {
    return rgb(static_cast<uint8_t>(40 + 25 * index), 90, static_cast<uint8_t>(200 - 20 * index));
  }
  kit::KGraphic* markers_ = nullptr;
};

struct MarkerCase {
  const char* name;
  screen_rect box;
  int probe_x, probe_y;
  int index;  // marker expected at the probe; -1 none
};

// Game area: top 10, left 20, bottom 110, right 140.
TEST_F(MarkerTest, MarkerPointsTowardTheHostileCreature) {
  const MarkerCase cases[] = {
      {"above and left: corner marker", {-60, -60, -20, -20}, 22, 12, 1},
      {"straight above: centred on it", {-60, 60, -20, 100}, 80, 12, 0},
      {"straight above: 42 wide", {-60, 60, -20, 100}, 57, 12, -1},
      {"above near the left edge: moved inside", {-60, 15, -20, 35}, 21, 12, 0},
      {"right: at the right edge", {50, 200, 70, 240}, 138, 60, 6},
      {"inside the game area: no marker", {40, 60, 80, 100}, 80, 60, -1},
      {"hostile but the area shows it", {40, 60, 80, 100}, 22, 12, -1},
  };
  for (const MarkerCase& c : cases) {
    SCOPED_TRACE(c.name);
    clear();
    g_chars[8].pos.screen_box = c.box;
    draw_offscreen_markers();
    const uint32_t want = c.index < 0 ? 0u : marker_colour(c.index);
    EXPECT_EQ(at(shown(), c.probe_x, c.probe_y), want);
  }
}

TEST_F(MarkerTest, NoMarkerForAFriendOrOnTheOutdoorMap) {
  g_chars[8].pos.screen_box = {-60, -60, -20, -20};
  g_chars[8].attitude = 9;
  draw_offscreen_markers();
  g_chars[8].attitude = 10;
  g_game_mode = kModeOutdoors;
  draw_offscreen_markers();
  EXPECT_EQ(at(shown(), 22, 12), 0u);
}

}  // namespace

// Start-up's interface pictures: one the game cannot start without, missing or already in its
// slot, ends the load there; another missing is passed over; a slot that is replaced gets the
// file's picture, one loaded only when empty keeps what it held.
class InterfacePicts : public qtest::TestWorld {
 protected:
  static constexpr int16_t kOrder[] = {128, 132, 136, 133, 137, 147, 146, 135, 148, 149, 162, 163};
  void SetUp() override {
    qtest::TestWorld::SetUp();
    for (const int16_t n : kOrder) write_picture(n, 3);
  }
  void write_picture(int16_t n, int side) {
    std::vector<uint8_t> png;
    ASSERT_TRUE(kit::encode_png(qtest::make_image(side, side, [](int, int) { return qtest::rgb(9, 9, 9); }), png));
    write_data_file(picture_file(n), std::string(png.begin(), png.end()));
  }
  static std::string picture_file(int16_t n) { return "Quellan 3 Graphics Core/G" + std::to_string(n) + ".png"; }
  static void empty_slots() {
    for (const int16_t n : kOrder) {
      delete g_picture_slots[n];
      g_picture_slots[n] = nullptr;
    }
  }
  static int16_t width_in_slot(int16_t n) {
    return g_picture_slots[n] == nullptr ? 0 : static_cast<int16_t>(g_picture_slots[n]->width());
  }
};

TEST_F(InterfacePicts, AMissingEssentialPictureEndsTheLoadAnOtherIsPassedOver) {
  struct Case {
    int16_t missing;  // -1: none
    bool started;
    int16_t first_left;  // the first picture of the order not loaded after the missing one; -1: none
  } cases[] = {{-1, true, -1}, {128, false, 132}, {136, false, 133}, {146, false, 135},
               {137, true, -1}, {135, true, -1},  {148, true, -1},   {163, true, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    empty_slots();
    if (c.missing >= 0) std::filesystem::remove(data_dir() / picture_file(c.missing));
    EXPECT_EQ(load_interface_picts(), c.started);
    bool past_end = false;
    for (const int16_t n : kOrder) {
      past_end = past_end || n == c.first_left;
      EXPECT_EQ(g_picture_slots[n] != nullptr, n != c.missing && !past_end) << "picture " << n;
    }
    if (c.missing >= 0) write_picture(c.missing, 3);
  }
}

TEST_F(InterfacePicts, FilledSlotsAreReplacedKeptOrRefused) {
  const auto fill = [](int16_t n) {
    delete g_picture_slots[n];
    g_picture_slots[n] = new kit::KGraphic();
    ASSERT_TRUE(g_picture_slots[n]->load_image(qtest::make_image(1, 1, [](int, int) { return qtest::rgb(1, 2, 3); })));
  };
  empty_slots();
  fill(132);  // replaced
  fill(137);  // loaded only when empty
  EXPECT_TRUE(load_interface_picts());
  EXPECT_EQ(width_in_slot(132), 3);
  EXPECT_EQ(width_in_slot(137), 1);
  EXPECT_EQ(width_in_slot(163), 3);

  empty_slots();
  fill(147);  // loaded as it is: a filled slot is an error the game cannot start with
  EXPECT_FALSE(load_interface_picts());
  EXPECT_EQ(width_in_slot(147), 1);
  EXPECT_EQ(width_in_slot(146), 0);
}
