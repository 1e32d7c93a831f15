/*
 * Checks the exact pixel rectangles of the game panels and of the larger screens.
 * layout_game_panels reads the window and game area, the positions stored in the party and the
 * occupied character slots; it then fills g_window_rects and g_window_shown and writes the limited
 * positions back to the party. The tests set those globals first, run the layout and compare, so
 * each panel fixture begins by resetting the window slots and emptying the party. The placing
 * tests also need a real window for the pointer, while the rectangles inside the screens come from
 * separate init calls that need neither window nor party.
 */
#include "ui/screen_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "shell/draw_fixture.h"
#include "shell/game_area.h"
#include "shell/startup.h"
#include "ui/message_log.h"
#include "ui/scroll_bar.h"
#include "ui/window_slots.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/party_record.h"

namespace {

// The character panels use window slots 1 to 4, reached below as 1 + i for party slot i.
constexpr int kRosterSlot = 0, kMapTitleSlot = 10, kMapContentsSlot = 11, kActionBarSlot = 12;

// Uses EXPECT for each side, so one failure reports all the wrong sides, with the text in what
// naming the rectangle.
void expect_rect(const screen_rect& r, screen_rect want, const std::string& what) {
  EXPECT_EQ(r.top, want.top) << what;
  EXPECT_EQ(r.left, want.left) << what;
  EXPECT_EQ(r.bottom, want.bottom) << what;
  EXPECT_EQ(r.right, want.right) << what;
}

// The game screen of one window: the stored panel positions, the party's size and where every
// panel ends up.
struct LayoutCase {
  const char* name;
  screen_rect window;
  screen_rect game_area;
  int16_t roster_x, roster_y, map_x, map_y;
  int party_size;
  screen_rect roster;
  screen_rect char_panels[4];  // all zero: hidden
  screen_rect map_title;
  screen_rect map_contents;
  screen_rect action_bar;
  screen_rect log_bar;
};

// Rectangles read top, left, bottom, right. The action bar is 953 wide and centred in the game
// area: (1000 - 953) / 2 gives 23, and 100 + (1720 - 953) / 2 gives 483. The log bar sits 8 below
// its top and 781 from its left, so 416 and 23 give 424 and 804. The roster's title is 31 high and
// each character panel 102, so the panels start at 51, 153, 255 and 357.
const LayoutCase kLayoutCases[] = {
    // The smallest window: the game area is the whole window, the action bar drops by 15.
    {"Smallest1000x590", {0, 0, 590, 1000}, {0, 0, 590, 1000}, 20, 20, 698, 20, 4,
     {20, 20, 51, 216},
     {{51, 20, 153, 216}, {153, 20, 255, 216}, {255, 20, 357, 216}, {357, 20, 459, 216}},
     {20, 698, 50, 970}, {50, 698, 315, 970}, {416, 23, 603, 976}, {424, 804, 524, 818}},
    // A large window with a game area narrower than it: the stored positions of a smaller
    // window are pulled into the panel area; two party members show two panels.
    {"Large1920x1080", {0, 0, 1080, 1920}, {0, 100, 1080, 1820}, 20, 20, 1618, 20, 2,
     {20, 112, 51, 308},
     {{51, 112, 153, 308}, {153, 112, 255, 308}, {}, {}},
     {20, 1533, 50, 1805}, {50, 1533, 315, 1805}, {891, 483, 1078, 1436}, {899, 1264, 999, 1278}},
    // A roster stored beyond the panel area (the window became smaller) is pulled back.
    {"RosterOutsideIsPulledBack", {0, 0, 590, 1000}, {0, 0, 590, 1000}, 900, 700, -40, -9, 1,
     {352, 804, 383, 1000},
     {{383, 804, 485, 1000}, {}, {}, {}},
     {12, 12, 42, 284}, {42, 12, 307, 284}, {416, 23, 603, 976}, {424, 804, 524, 818}},
};

class PanelLayout : public ::testing::TestWithParam<LayoutCase> {
 protected:
  void SetUp() override {
    init_window_slots();
    // A creature type of -1 marks an empty slot. Clearing the whole array keeps characters of an
    // earlier test from adding panels.
    for (char_record& ch : g_chars) ch.creature_type = -1;
    g_game_mode = kModeTown;
    g_ui_state = kUiNone;
  }
};

TEST_P(PanelLayout, PanelsTakeTheirPlacesInTheGameArea) {
  const LayoutCase& c = GetParam();
  g_window_rect = c.window;
  g_game_area_rect = c.game_area;
  g_party.roster_shown = 1;
  g_party.map_shown = 1;
  g_party.roster_x = c.roster_x;
  g_party.roster_y = c.roster_y;
  g_party.map_x = c.map_x;
  g_party.map_y = c.map_y;
  // Fills the party from slot 0 upwards, so a size of 2 shows the first two panels and hides the
  // others.
  for (int i = 0; i < c.party_size; ++i) g_chars[i].creature_type = 1;

  layout_game_panels();

  expect_rect(g_window_rects[kRosterSlot], c.roster, "roster");
  EXPECT_EQ(g_window_shown[kRosterSlot], 1);
  for (int i = 0; i < 4; ++i) {
    // A bottom of 0 stands for a hidden panel, since a panel that is shown ends below the top of
    // the window. The rectangle of a hidden panel is not compared.
    const bool shown = c.char_panels[i].bottom != 0;
    EXPECT_EQ(g_window_shown[1 + i], shown ? 1 : 0) << "panel " << i;
    if (shown) expect_rect(g_window_rects[1 + i], c.char_panels[i], "panel " + std::to_string(i));
  }
  expect_rect(g_window_rects[kMapTitleSlot], c.map_title, "map title");
  expect_rect(g_window_rects[kMapContentsSlot], c.map_contents, "map contents");
  EXPECT_EQ(g_window_shown[kMapContentsSlot], 1);
  expect_rect(g_window_rects[kActionBarSlot], c.action_bar, "action bar");
  EXPECT_EQ(g_window_shown[kActionBarSlot], 1);
  // The stored positions are the limited ones.
  EXPECT_EQ(g_party.roster_x, c.roster.left);
  // The layout writes back what it used: in the last case a stored y of 700 becomes 352, so the
  // next layout starts from a place inside the area.
  EXPECT_EQ(g_party.roster_y, c.roster.top);
  EXPECT_EQ(g_party.map_x, c.map_title.left);
  // The message log's scroll bar is created on the action bar the first time: 6 of 60 at 54.
  expect_rect(g_log_scroll_bar.bar, c.log_bar, "log bar");
  EXPECT_EQ(g_log_scroll_bar.created, 1);
  EXPECT_EQ(g_log_scroll_bar.total, 60);
  EXPECT_EQ(g_log_scroll_bar.visible, 6);
  // 60 lines less the 6 visible ones leave 54 as the furthest position, so the bar starts at its
  // end.
  EXPECT_EQ(g_log_scroll_bar.position, 54);
}

INSTANTIATE_TEST_SUITE_P(Windows, PanelLayout, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

class PanelLayoutRules : public ::testing::Test {
 protected:
  // A common starting point in which the game area fills the window and no party slot is occupied;
  // each test then changes only what its rule depends on.
  void SetUp() override {
    init_window_slots();
    for (char_record& ch : g_chars) ch.creature_type = -1;
    g_window_rect = {0, 0, 800, 1024};
    g_game_area_rect = g_window_rect;
    g_game_mode = kModeOutdoors;
    g_ui_state = kUiNone;
    g_party.roster_shown = 1;
    g_party.roster_x = 20;
    g_party.roster_y = 20;
    g_party.map_x = 700;
    g_party.map_y = 20;
  }
};

TEST_F(PanelLayoutRules, ACollapsedRosterOrMapHidesItsContentsOnly) {
  g_chars[0].creature_type = 3;
  g_party.roster_shown = 0;
  g_party.map_shown = 0;
  layout_game_panels();
  // Party slot 0 is occupied, so its panel is hidden only because the roster is collapsed, while
  // the title bars of roster and map stay.
  EXPECT_EQ(g_window_shown[kRosterSlot], 1);
  EXPECT_EQ(g_window_shown[1], 0);
  EXPECT_EQ(g_window_shown[kMapTitleSlot], 1);
  EXPECT_EQ(g_window_shown[kMapContentsSlot], 0);
}

TEST_F(PanelLayoutRules, AnEmptyPartySlotLeavesNoGap) {
  g_chars[0].creature_type = 3;
  g_chars[2].creature_type = 3;  // slot 1 empty
  layout_game_panels();
  EXPECT_EQ(g_window_shown[2], 0);
  // Window slots are one above party slots: the panel of party slot 2 must begin where that of
  // party slot 0 ends.
  EXPECT_EQ(g_window_rects[3].top, g_window_rects[1].bottom);
}

TEST_F(PanelLayoutRules, ALowWindowPutsTheActionBar15PixelsLower) {
  // The game area stays 700 high in both layouts and only the window shrinks from 800 to 700, so
  // the shift can only come from the window's height.
  g_game_area_rect = {0, 0, 700, 1024};
  g_window_rect = {0, 0, 800, 1024};
  layout_game_panels();
  const int16_t tall = g_window_rects[kActionBarSlot].top;
  g_window_rect = {0, 0, 700, 1024};
  layout_game_panels();
  EXPECT_EQ(g_window_rects[kActionBarSlot].top, tall + 15);
  // The log's bar, created at the first layout, moves with it and keeps its numbers.
  EXPECT_EQ(g_log_scroll_bar.bar.top, tall + 15 + 8);
}

TEST_F(PanelLayoutRules, TheTitleScreenHidesEveryPanelButNotTheModalScreens) {
  layout_game_panels();
  // Opened while still outdoors, then the mode changes to the title, so the second layout has to
  // hide the panels without touching a window that is already open.
  open_window(kWinSettings, 100, 100);
  g_game_mode = kModeTitle;
  layout_game_panels();
  for (int slot = 0; slot < kFirstModalSlot; ++slot) EXPECT_EQ(g_window_shown[slot], 0) << slot;
  EXPECT_EQ(g_window_shown[kFirstModalSlot], 1);
}

// Placing a panel: the stored position follows the pointer (read from the real window).
class PanelPlacing : public qtest::DrawWindow {
 protected:
  void SetUp() override {
    DrawWindow::SetUp();
    init_window_slots();
    for (char_record& ch : g_chars) ch.creature_type = -1;
    g_chars[0].creature_type = 3;
    g_window_rect = {0, 0, 800, 1024};
    g_game_area_rect = g_window_rect;
    g_game_mode = kModeTown;
    g_party.roster_shown = 1;
    g_party.map_shown = 1;
    g_party.roster_x = 20;
    g_party.roster_y = 20;
    g_party.map_x = 700;
    g_party.map_y = 20;
    // The injected motion is only queued; the event passes below let the window take it in, so the
    // layout reads the pointer at x 100, y 60 and not at an earlier place.
    kit::inject_motion(100, 60);
    for (int i = 0; i < 8; ++i) kit::window()->process_events(0);
  }
};

TEST_F(PanelPlacing, TheRosterFollowsThePointerWithItsPanelsHidden) {
  g_ui_state = kUiPlaceRoster;
  layout_game_panels();
  // The roster's top left corner goes to the pointer, and its width of 196 puts the right side at
  // 296. The stored position was 20, 20, so the pointer must have replaced it.
  expect_rect(g_window_rects[kRosterSlot], {60, 100, 91, 296}, "roster");
  EXPECT_EQ(g_window_shown[1], 0);
  g_ui_state = kUiNone;  // placed: it stays there and its panels come back
  layout_game_panels();
  expect_rect(g_window_rects[kRosterSlot], {60, 100, 91, 296}, "roster");
  EXPECT_EQ(g_window_shown[1], 1);
}

TEST_F(PanelPlacing, TheMapFollowsThePointerWithItsContentsHidden) {
  g_ui_state = kUiPlaceMap;
  layout_game_panels();
  // The same rule for the map: its title, 272 wide and 30 high, starts at the pointer and ends at
  // 372 and 90.
  expect_rect(g_window_rects[kMapTitleSlot], {60, 100, 90, 372}, "map title");
  EXPECT_EQ(g_window_shown[kMapContentsSlot], 0);
}

TEST(ScreenLayouts, ActionBarButtonsAndScreenRectanglesFromTheirRules) {
  // A leftover value, so that the check further down shows the init call clearing the flash
  // counters as well as setting the rectangles.
  g_action_bar_flash[4] = 9;
  init_action_bar_rects();
  init_screen_layouts();
  expect_rect(g_action_bar_rects[0], {116, 37, 162, 83}, "melee");
  expect_rect(g_action_bar_rects[14], {116, 862, 162, 908}, "last button");
  EXPECT_EQ(g_action_bar_flash[4], 0);
  // A few of each kind of rule: listed corners, a grid, columns, off-window cells.
  expect_rect(g_inventory_item_rects[0], {175, 309, 216, 350}, "equipment slot 0");
  expect_rect(g_inventory_item_rects[12], {-1, 0, 40, 41}, "slot 12");
  expect_rect(g_inventory_item_rects[20], {477, 355, 518, 396}, "quick slot 7");
  expect_rect(g_inventory_item_rects[55], {519, 622, 560, 663}, "last pack slot");
  expect_rect(g_inventory_use_rects[21], {282, 444, 301, 463}, "use button of slot 21");
  expect_rect(g_inventory_ground_rects[14], {148, 622, 189, 663}, "last ground cell");
  expect_rect(g_save_slot_rects[19], {490, 349, 522, 633}, "save slot 19");
  expect_rect(g_save_name_rects[10], {218, 356, 234, 640}, "name line 10");
  expect_rect(g_save_info_rects[5], {197, 81, 213, 331}, "info line 5");
  expect_rect(g_settings_row_rects[53], {320, 594, 338, 849}, "settings row 53");
  expect_rect(g_spell_choice_rects[64], {495, 475, 517, 685}, "spell 64");
  expect_rect(g_training_skill_cells[27], {214, 595, 260, 641}, "skill cell 27");
  expect_rect(g_training_count_boxes[27], {260, 622, 278, 641}, "count box 27");
  expect_rect(g_training_skill_cells[0], {-6, -5, 40, 41}, "skill cell 0");
  expect_rect(g_training_stat_rows[3][4], {243, 177, 252, 185}, "stat row 3 part 4");
  expect_rect(g_notebook_quarter_buttons[3], {501, 584, 547, 630}, "quarter button 3");
  expect_rect(g_shop_rows[11].price_button, {502, 588, 520, 626}, "price button 11");
  expect_rect(g_party_block_rects[3][0], {318, 372, 340, 652}, "block 3 name");
  // An entry that the block does not use stays all zero, which gives it no area.
  expect_rect(g_party_block_rects[3][6], {0, 0, 0, 0}, "block 3 empty entry");
}

}  // namespace
