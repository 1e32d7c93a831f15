// The map window: folding and moving it by its title bar, the markers of the party and the
// creatures, the light-grey seen squares while the pointer is over it, the quest destination
// box, and a click on the contents that centres the view (outdoors only within the party's
// region). A small town in a headless window, read back pixel by pixel.
#include <gtest/gtest.h>

#include <string>

#include "shell/camera.h"
#include "shell/draw_fixture.h"
#include "ui/map_window.h"
#include "ui/message_log.h"
#include "ui/mouseover.h"
#include "ui/typed_commands.h"
#include "world/char_record.h"
#include "world/folders.h"
#include "world/game_state.h"
#include "world/party_record.h"
#include "world/sight.h"

namespace {

// The colour of a 0..31 channel triple as the window shows it.
uint32_t shade(int r, int g, int b) {
  return qtest::rgb(static_cast<uint8_t>(r * 255 / 31), static_cast<uint8_t>(g * 255 / 31),
                    static_cast<uint8_t>(b * 255 / 31));
}

class MapWindow : public qtest::TownWindow {
 protected:
  // The contents drawn at (-150, -120), so tiles 30..63 across and 37..63 down lie in the window.
  static constexpr screen_rect kRect = {-150, -120, 115, 152};

  void SetUp() override {
    TownWindow::SetUp();
    for (char_record& ch : g_chars) ch.creature_type = -1;
    g_show_all_creatures = 0;
    place(0, 40, 50, 0);
    g_chars[0].health = 10;
    look_at(62, 62);  // the view frame lies off the window
    point(kW - 1, kH - 1);  // outside the contents
  }
  static void place(int16_t slot, int32_t x, int32_t y, int16_t attitude) {
    char_record& ch = g_chars[slot];
    ch.creature_type = 1;
    ch.health = 10;
    ch.attitude = attitude;
    ch.pos.tile_x = x;
    ch.pos.tile_y = y;
    ch.pos.x = x * 256 + 128;
    ch.pos.y = y * 256 + 128;
    ch.pos.level = 0;
  }
  static void point(int x, int y) {
    kit::inject_motion(x, y);
    kit::window()->process_events(0);
  }
  std::vector<uint32_t> draw() {
    clear();
    begin_mouseover(nullptr, nullptr, 0, 0);
    draw_map_window(kRect);
    return shown();
  }
  // The centre of the plus of tile (x, y) and a pixel inside the cell of tile (x, y).
  static int plus_x(int32_t x) { return kRect.left + 13 + 4 * x; }
  static int plus_y(int32_t y) { return kRect.top + 4 + 4 * y; }
  static int cell_x(int32_t x) { return kRect.left + 11 + 4 * x + 1; }
  static int cell_y(int32_t y) { return kRect.top + 1 + 4 * y + 1; }
};

TEST_F(MapWindow, TitleBarFoldsAndStartsPlacingOnlyInFreePlay) {
  g_party.map_shown = 7;  // out of range counts as unfolded
  EXPECT_TRUE(click_map_title_bar(20, 15));
  EXPECT_EQ(g_party.map_shown, 0);
  click_map_title_bar(20, 15);
  EXPECT_EQ(g_party.map_shown, 1);

  g_ui_state = kUiTargetSpace;
  EXPECT_TRUE(click_map_title_bar(250, 15));
  EXPECT_EQ(g_ui_state, kUiTargetSpace);
  EXPECT_STREQ(g_log_lines[(g_log_next + kLogLines - 1) % kLogLines],
               "Move Map Window: Finish what you're doing first.");
  g_ui_state = kUiNone;
  click_map_title_bar(250, 15);
  EXPECT_EQ(g_ui_state, kUiPlaceMap);
  EXPECT_STREQ(g_log_lines[(g_log_next + kLogLines - 1) % kLogLines],
               "Move Map Window: Click where you would like to place the map window.");
  EXPECT_EQ(g_party.map_shown, 1);  // the move button does not fold
}

TEST_F(MapWindow, CreaturesAndThePartyAreMarked) {
  place(8, 50, 50, 10);  // hostile
  place(9, 55, 50, 2);   // friendly
  place(10, 58, 50, 10);
  g_chars[10].pos.level = 1;  // on the other level
  g_show_all_creatures = 1;
  const std::vector<uint32_t> frame = draw();
  EXPECT_TRUE(qtest::near_colour(at(frame, plus_x(50), plus_y(50)), shade(31, 0, 0), 8));
  EXPECT_TRUE(qtest::near_colour(at(frame, plus_x(50) + 1, plus_y(50)), shade(31, 0, 0), 8));
  EXPECT_TRUE(qtest::near_colour(at(frame, plus_x(55), plus_y(50) - 1), shade(0, 0, 31), 8));
  EXPECT_EQ(at(frame, plus_x(58), plus_y(50)), 0u);
  // The party member's block: the outer outline's top-left corner on its cell.
  EXPECT_TRUE(qtest::near_colour(at(frame, kRect.left + 4 * 40 + 11, kRect.top + 4 * 50 + 2),
                                 shade(8, 6, 22), 8));
}

TEST_F(MapWindow, WithNoActiveMemberOnlyTheBackgroundShows) {
  place(8, 50, 50, 10);
  g_show_all_creatures = 1;
  g_chars[0].health = -1;
  point(cell_x(45), cell_y(45));
  const std::vector<uint32_t> frame = draw();
  EXPECT_EQ(at(frame, plus_x(50), plus_y(50)), 0u);
  EXPECT_EQ(at(frame, cell_x(45), cell_y(45)), 0u);
}

TEST_F(MapWindow, SeenGroundIsLightGreyOnlyWhileThePointerIsOverTheMap) {
  EXPECT_EQ(at(draw(), cell_x(45), cell_y(45)), 0u);
  point(cell_x(45), cell_y(45));
  EXPECT_TRUE(qtest::near_colour(at(draw(), cell_x(45), cell_y(45)), shade(29, 29, 29), 8));
  // An unseen square stays background.
  g_town_seen[town_square_index(45, 46)] = 0;
  EXPECT_EQ(at(draw(), cell_x(45), cell_y(46)), 0u);
}

TEST_F(MapWindow, AClickCentresTheViewOnTheTile) {
  EXPECT_TRUE(click_map_window(41, 83));
  EXPECT_EQ(g_camera_pos.x, 10 * 256);
  EXPECT_EQ(g_camera_pos.y, 20 * 256);
  // Not while a screen is open.
  g_ui_state = kUiInventory;
  EXPECT_TRUE(click_map_window(200, 200));
  EXPECT_EQ(g_camera_pos.x, 10 * 256);
}

TEST_F(MapWindow, OutdoorsAClickMovesTheViewOnlyWithinThePartysRegion) {
  g_game_mode = kModeOutdoors;
  g_party.outdoor_loc = {300, 300};  // region 0; the sections east of x 336 are region 1
  g_map_origin = {280, 280};
  click_map_window(4 * 20, 4 * 20);
  EXPECT_EQ(g_camera_pos.x, 300 * 256);
  EXPECT_EQ(g_camera_pos.y, 300 * 256);
  click_map_window(4 * 60 + 2, 4 * 20);
  EXPECT_EQ(g_camera_pos.x, 300 * 256);
}

TEST_F(MapWindow, QuestMarksAtOnePlaceShareOneBox) {
  write_data_file("Scripts/textquests.txt",
                  "begintextlibrary;\n15 = \"Lost Lantern\";\n18 = \"Reed Thief\";\n");
  init_folders();
  g_game_mode = kModeOutdoors;
  g_party.outdoor_loc = {300, 300};
  center_view_on(300 * 256, 300 * 256);  // origin (268, 268)
  for (int16_t k : {0, 1}) {
    g_party.quest_mark_locs[k] = {308, 318};
    g_party.quest_mark_kinds[k] = -1;
  }
  g_party.quest_mark_quests[0] = 5;
  g_party.quest_mark_quests[1] = 6;
  // The icon of tile offset (40, 50): (189, 160) to (217, 188) of the contents.
  point(kRect.left + 174, kRect.top + 203);
  draw();
  ASSERT_EQ(g_mouseover_last, 2);
  EXPECT_STREQ(g_mouseover_lines[0], "Quest Destination:");
  EXPECT_EQ(g_mouseover_large[0], 1);
  EXPECT_STREQ(g_mouseover_lines[1], "Lost Lantern");
  EXPECT_STREQ(g_mouseover_lines[2], "Reed Thief");
  EXPECT_EQ(g_mouseover_indents[2], 6);
}

}  // namespace
