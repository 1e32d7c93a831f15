// The roster and the character panels: folding and moving the roster, the bars and their help,
// the status icons beside a panel, and what a click or a member's key does on a panel. A party
// of the sample world in a headless window.
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "rules/char_placement.h"
#include "rules/combat_rounds.h"
#include "script/definition_parser.h"
#include "shell/game_area.h"
#include "shell/map_clicks.h"
#include "shell/startup.h"
#include "ui/party_in_window.h"
#include "ui/message_log.h"
#include "ui/mouseover.h"
#include "ui/roster_panels.h"
#include "ui/screen_layout.h"
#include "ui/training_screen.h"
#include "ui/window_slots.h"
#include "world/char_record.h"
#include "world/folders.h"
#include "world/game_state.h"
#include "world/inventory.h"
#include "world/items.h"
#include "world/party_record.h"

namespace {

// Gives the tests a four-member party with the roster shown. Most tests aim the pointer, draw a
// panel and read back the help lines the drawing produced, or click a panel and check the
// resulting state and newest log line.
class Roster : public qtest::PartyInWindow {
 protected:
  // set_up_party runs the TestWorld setup itself, so the base SetUp must not be called here as
  // well. The types are given in slot order: slot 1 is type 6, slot 2 is type 2.
  void SetUp() override {
    set_up_party({0, 6, 2, 3});
    g_party.roster_shown = 1;
  }
  // Fields run top, left, bottom, right, so the panel is 196 wide and 102 high.
  static constexpr screen_rect kPanel = {43, 12, 145, 208};  // a panel in the window's left half
  // Puts the pointer on the centre of rect (relative to origin) and empties the help box.
  static void point_at(screen_rect origin, screen_rect r) {
    // The motion is only queued here; process_events has to handle it before a draw can find the
    // pointer over the rectangle.
    kit::inject_motion(origin.left + (r.left + r.right) / 2, origin.top + (r.top + r.bottom) / 2);
    kit::window()->process_events(0);
    // Drawing fills the help box, so it is emptied before each draw; otherwise lines from the
    // previous draw could satisfy the next check.
    begin_mouseover(nullptr, nullptr, 0, 0);
  }
  // g_mouseover_last is the index of the last line, -1 when there is none. A line beyond it reads
  // as "(none)", so a comparison fails visibly instead of matching leftover text.
  static std::string help(int line) {
    return line <= g_mouseover_last ? std::string(g_mouseover_lines[line]) : std::string("(none)");
  }
  // The log is a ring and g_log_next is the slot to be written next. Adding kLogLines - 1 steps
  // back one without going negative: with g_log_next at 0 the result is the last slot.
  static std::string newest_log() { return g_log_lines[(g_log_next + kLogLines - 1) % kLogLines]; }
  // Sends -1 as the key, which marks a mouse click. The coordinates are relative to the panel,
  // whereas point_at needs an origin on the screen.
  static void click_panel(int16_t panel, screen_rect r) {
    click_char_panel(panel, -1, static_cast<int16_t>((r.left + r.right) / 2),
                     static_cast<int16_t>((r.top + r.bottom) / 2));
  }
};

TEST_F(Roster, FoldsInEveryStateAndMovesOnlyInFreePlay) {
  const int16_t fold_x = 20, fold_y = 15, move_x = 170, move_y = 15;
  g_ui_state = kUiInventory;
  click_roster(fold_x, fold_y);
  EXPECT_EQ(g_party.roster_shown, 0);
  click_roster(fold_x, fold_y);
  EXPECT_EQ(g_party.roster_shown, 1);
  // A refused move still returns true: the roster has used up the click even though the state
  // stays the same.
  EXPECT_TRUE(click_roster(move_x, move_y));
  EXPECT_EQ(g_ui_state, kUiInventory);
  EXPECT_EQ(newest_log(), "Move Roster Window: Finish what you're doing first.");
  g_ui_state = kUiNone;
  click_roster(move_x, move_y);
  EXPECT_EQ(g_ui_state, kUiPlaceRoster);
  EXPECT_EQ(newest_log(), "Move Roster Window: Click where you would like to place the roster window.");
  EXPECT_EQ(g_party.roster_shown, 1);
}

TEST_F(Roster, BarsShowTheirValueWithinTheMaximum) {
  char_record& ch = g_chars[0];
  ch.max_health = 20;
  ch.health = 30;
  point_at(kPanel, kCharPanelHealthBar);
  draw_char_panel(0, kPanel);
  // Health 30 against a maximum of 20 is shown as 20/20.
  EXPECT_EQ(help(0), "    Health: 20/20");

  // A maximum of 0 draws an empty bar.
  ch.max_health = 0;
  point_at(kPanel, kCharPanelHealthBar);
  draw_char_panel(0, kPanel);
  EXPECT_EQ(help(0), "    Health: 0/0");

  // An unconscious member shows only the greyed portrait.
  ch.max_health = 20;
  // Negative health means unconscious; no bar is drawn, so the pointer over its place yields no
  // help at all.
  ch.health = -1;
  point_at(kPanel, kCharPanelHealthBar);
  draw_char_panel(0, kPanel);
  EXPECT_EQ(g_mouseover_last, -1);
}

TEST_F(Roster, OnlyCastersHaveAnEnergyBar) {
  point_at(kPanel, kCharPanelEnergyBar);
  draw_char_panel(0, kPanel);  // type 0 has no spell skill
  EXPECT_EQ(g_mouseover_last, -1);
  char_record& priest = g_chars[2];  // type 2 has Priest Spells
  priest.max_energy = 12;
  priest.energy = 5;
  point_at(kPanel, kCharPanelEnergyBar);
  draw_char_panel(2, kPanel);
  EXPECT_EQ(help(0), "    Spell Energy: 5/12");
}

TEST_F(Roster, StatisticsButtonOffersTrainingWhenPointsWait) {
  point_at(kPanel, kCharPanelStatsButton);
  draw_char_panel(1, kPanel);
  EXPECT_EQ(help(0), "See Character Skills");
  g_chars[1].skill_points = 1;
  point_at(kPanel, kCharPanelStatsButton);
  draw_char_panel(1, kPanel);
  EXPECT_EQ(help(0), "Train This Character");
  // Help only in free play.
  g_ui_state = kUiInventory;
  point_at(kPanel, kCharPanelStatsButton);
  draw_char_panel(1, kPanel);
  EXPECT_EQ(g_mouseover_last, -1);
}

// One icon position to check: the panel's left edge, the icon's place in the sequence and where it
// must then appear.
struct IconCase {
  const char* name;
  int16_t panel_left;
  int16_t index;
  int16_t top, left;  // where the icon lies, relative to the panel
};

class StatusIcons : public Roster, public ::testing::WithParamInterface<IconCase> {};

// Icons fill a column from top to bottom, 32 pixels apart, then start the next column further out.
// Index 11 is column 3, row 2: top is 3 + 2 * 32 = 67, and left is 196 + 3 * 32 = 292 for a panel
// in the left half, or -32 - 3 * 32 = -128 in the right half.
TEST_P(StatusIcons, ColumnsOfThreeGrowAwayFromTheWindowCentre) {
  const IconCase& c = GetParam();
  g_chars[0].statuses[6] = 3;
  const screen_rect panel = make_screen_rect(43, c.panel_left, 145, c.panel_left + 196);
  point_at(panel, make_screen_rect(c.top, c.left, c.top + 32, c.left + 32));
  draw_status_icon(0, 6, 6, c.index, panel);
  EXPECT_EQ(help(0), "Poisoned");
  EXPECT_EQ(g_mouseover_large[0], 1);
  // The count comes from the value stored in statuses[6] above.
  EXPECT_EQ(help(1), "Turns Remaining: 3.");
  EXPECT_EQ(g_mouseover_indents[1], 12);
  EXPECT_EQ(help(2), "Loses health every turn.");
}

const IconCase kIconCases[] = {
    {"FirstIconLeftHalf", 12, 0, 3, 196},
    {"TwelfthIconLeftHalf", 12, 11, 67, 292},
    {"FourthIconLeftHalf", 12, 3, 3, 228},
    {"FirstIconRightHalf", 800, 0, 3, -32},
    {"TwelfthIconRightHalf", 800, 11, 67, -128},
};

INSTANTIATE_TEST_SUITE_P(Cases, StatusIcons, ::testing::ValuesIn(kIconCases),
                         [](const ::testing::TestParamInfo<IconCase>& info) {
                           // The name becomes part of the test's name, so googletest needs it
                           // unique and made of letters, digits or underscores.
                           return std::string(info.param.name);
                         });

TEST_F(Roster, AMembersKeySelectsLikeAClickOnTheBody) {
  g_chars[1].acted_mark = 1;
  // Key 0 instead of -1 makes this a key press, so the coordinates are ignored although they lie
  // on the inventory button.
  EXPECT_TRUE(click_char_panel(1, 0, kCharPanelInventoryButton.left + 5, kCharPanelInventoryButton.top + 5));
  EXPECT_EQ(g_chars[1].acted_mark, 0);
  EXPECT_EQ(g_ui_state, kUiNone);
  // A right edge of 0 means the window is not open.
  EXPECT_EQ(get_window_rect(kWinInventory).right, 0);
}

TEST_F(Roster, StatisticsButtonOpensTheViewOutsideModalScreens) {
  click_panel(2, kCharPanelStatsButton);
  EXPECT_EQ(g_ui_state, kUiTraining);
  EXPECT_EQ(g_training_mode, kTrainingView);
  EXPECT_EQ(g_training_char, 2);
  click_training_screen(kTrainingOkKey, 0, 0);
  EXPECT_EQ(g_ui_state, kUiNone);

  g_ui_state = kUiInventory;
  click_panel(2, kCharPanelStatsButton);
  EXPECT_EQ(g_ui_state, kUiInventory);
  EXPECT_EQ(newest_log(), "See Statistics: Finish what you're doing first.");
}

TEST_F(Roster, ACarriedItemIsGivenInsteadOfOpeningAScreen) {
  constexpr int16_t kShortSword = 31;
  // Clearing the member's items first guarantees that the gift lands in the first pack slot.
  for (item_record& item : g_chars[1].items) reset_item(item);
  reset_item(g_carried_item);
  g_carried_item.item_type = kShortSword;
  g_carried_item.amount = 1;
  click_panel(1, kCharPanelStatsButton);
  EXPECT_NE(g_ui_state, kUiTraining);
  EXPECT_EQ(g_carried_item.item_type, -1);
  EXPECT_EQ(g_chars[1].items[kFirstPackSlot].item_type, kShortSword);
  // A full pack keeps the item on the pointer.
  for (int slot = kFirstPackSlot; slot < kCharItemSlots; ++slot) g_chars[1].items[slot] = g_chars[1].items[kFirstPackSlot];
  // The first gift emptied the pointer, so it is loaded again before trying the full pack.
  g_carried_item = g_chars[1].items[kFirstPackSlot];
  click_panel(1, kCharPanelPortrait);
  EXPECT_EQ(newest_log(), "Give Item: Your pack is full.");
  EXPECT_EQ(g_carried_item.item_type, kShortSword);
  g_chars[3].health = -1;
  click_panel(3, kCharPanelPortrait);
  EXPECT_EQ(newest_log(), "Give Item: You can't give items to unconscious characters.");
  EXPECT_EQ(g_carried_item.item_type, 31);
}

TEST_F(Roster, InventoryButtonRefusals) {
  g_ui_state = kUiTraining;
  click_panel(0, kCharPanelInventoryButton);
  EXPECT_EQ(newest_log(), "Inventory: Finish what you're doing first.");
  g_ui_state = kUiNone;
  g_game_mode = kModeCombat;
  // In combat only the acting member's inventory opens; member 1 is acting while panel 0 is
  // clicked.
  g_cur_actor = 1;
  click_panel(0, kCharPanelInventoryButton);
  EXPECT_EQ(newest_log(), "Inventory: This character must be active to see their inventory.");
}

TEST_F(Roster, PendingAbilityTargetsOnlyAConsciousMember) {
  g_active_char = 0;
  g_ui_state = kUiTargetFriend;
  g_chars[2].health = -1;
  click_panel(2, kCharPanelPortrait);
  EXPECT_EQ(newest_log(), "You can't use this ability on an unconscious character.");
  // A refusal leaves the targeting state active, so another member can still be picked.
  EXPECT_EQ(g_ui_state, kUiTargetFriend);
  click_panel(1, kCharPanelPortrait);
  // The chosen slot is stored on the member using the ability, not on the target.
  EXPECT_EQ(g_chars[0].friend_target, 1);
  EXPECT_EQ(g_ui_state, kUiNone);
}

TEST_F(Roster, TheChoicePanelIgnoresAnUnconsciousMember) {
  g_ui_state = kUiChoice;
  g_chars[2].health = -1;
  // The mark serves as a probe: selecting a member clears it, so a mark still at 1 shows that the
  // click did nothing.
  g_chars[2].acted_mark = 1;
  click_panel(2, kCharPanelPortrait);
  EXPECT_EQ(g_chars[2].acted_mark, 1);
  g_chars[1].acted_mark = 1;
  click_panel(1, kCharPanelPortrait);
  EXPECT_EQ(g_chars[1].acted_mark, 0);
}

}  // namespace
