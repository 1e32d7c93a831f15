/*
 * Exercises the table of window slots: which slot a window gets, which slot answers a click, and
 * what becomes of a click that no window takes. The fixture resets the shared globals before each
 * test, and the tests then set g_ui_state by hand, because the same click lands in a different
 * slot, or in none, depending on that state. A click that falls through to the map shows up in
 * g_deferred_click, so a value still at -1 means it was dropped or used for something else.
 */
#include "ui/window_slots.h"

#include <gtest/gtest.h>

#include "rules/movement_tick.h"
#include "shell/frame_draw.h"
#include "shell/game_area.h"
#include "shell/startup.h"
#include "world/game_state.h"

namespace {

class WindowSlots : public ::testing::Test {
 protected:
  void SetUp() override {
    g_window_rect = {0, 0, 768, 1024};
    g_game_area_rect = g_window_rect;
    init_window_slots();
    g_ui_state = kUiNone;
    g_game_mode = kModeTown;
    g_cutscene_mode = 0;
    g_cutscene_skip = 0;
    g_walk_in_progress = 1;  // map clicks are then only remembered, which makes them visible
    // -1 stands for no remembered click, so a test can tell a dropped click from one that reached
    // the map.
    g_deferred_click = {-1, -1};
  }
  // Searches upwards, so with several windows of one kind it gives the lowest slot; -1 means the
  // kind is not open.
  static int slot_of(int16_t kind) {
    for (int slot = 0; slot < kWindowSlots; ++slot)
      if (g_window_kinds[slot] == kind) return slot;
    return -1;
  }
  // The fixed panels already hold their kinds after init_window_slots(), so only the flag and the
  // rectangle are needed to make one clickable.
  static void show_panel(int slot, screen_rect rect) {
    g_window_shown[slot] = 1;
    g_window_rects[slot] = rect;
  }
};

TEST_F(WindowSlots, StartUpRegistersTheFixedPanelsHidden) {
  // The index is the slot and -1 is a slot without a kind. Kind and slot need not agree: slot 12
  // holds kind 15.
  const int16_t expected[kWindowSlots] = {0,  1,  2,  3,  4,  -1, -1, -1, -1, -1,
                                          10, 11, 15, -1, -1, -1, -1, -1, -1, -1,
                                          -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  for (int slot = 0; slot < kWindowSlots; ++slot) {
    EXPECT_EQ(g_window_kinds[slot], expected[slot]) << slot;
    EXPECT_EQ(g_window_shown[slot], 0) << slot;
    EXPECT_EQ(g_window_rects[slot].top, -1) << slot;
  }
}

TEST_F(WindowSlots, OpenCentresInTheWindowAndTakesTheFirstFreeModalSlot) {
  open_window(kWinGameMenu, 460, 467);
  open_window(kWinConfirm, 370, 202);
  EXPECT_EQ(slot_of(kWinGameMenu), 15);
  EXPECT_EQ(slot_of(kWinConfirm), 16);
  const screen_rect r = get_window_rect(kWinConfirm);
  // Here left is 654 / 2 = 327 and top is 566 / 2 = 283, which puts the right edge at 697 and the
  // bottom at 485.
  EXPECT_EQ(r.left, (1024 - 370) / 2);
  EXPECT_EQ(r.top, (768 - 202) / 2);
  EXPECT_EQ(r.right, r.left + 370);
  EXPECT_EQ(r.bottom, r.top + 202);
  EXPECT_EQ(g_window_shown[16], 1);
  // A freed lower slot is taken first.
  close_window(kWinGameMenu);
  open_window(kWinInventory, 697, 608);
  EXPECT_EQ(slot_of(kWinInventory), 15);
}

TEST_F(WindowSlots, OversizedWindowCentresTowardZero) {
  // The differences are 1000 - 1001 = -1 across and 590 - 593 = -3 down. Rounding down, as a shift
  // does, would give -1 and -2 instead of 0 and -1.
  g_window_rect = {0, 0, 590, 1000};
  open_window(kWinWorldMap, 1001, 593);
  const screen_rect r = get_window_rect(kWinWorldMap);
  EXPECT_EQ(r.left, 0);  // -1 / 2 truncates toward zero
  EXPECT_EQ(r.top, -1);  // -3 / 2
}

TEST_F(WindowSlots, FullTableOpensNothingAndCloseFreesEverySlotOfTheKind) {
  // Opening a kind that is already open takes another slot, so these fill slots 15 to 29 and leave
  // none for the shop.
  for (int i = 0; i < 15; ++i) open_window(kWinMedals, 10, 10);
  open_window(kWinShop, 10, 10);
  EXPECT_EQ(slot_of(kWinShop), -1);
  close_window(kWinMedals);
  for (int slot = kFirstModalSlot; slot < kWindowSlots; ++slot) {
    EXPECT_EQ(g_window_kinds[slot], -1);
    EXPECT_EQ(g_window_shown[slot], 0);
  }
  close_window(kWinShop);  // not open: nothing happens
  // A kind that is not open yields an all-zero rectangle, unlike the -1 stored in the slots at
  // start-up.
  const screen_rect none = get_window_rect(kWinShop);
  EXPECT_EQ(none.top, 0);
  EXPECT_EQ(none.left, 0);
  EXPECT_EQ(none.bottom, 0);
  EXPECT_EQ(none.right, 0);
}

TEST_F(WindowSlots, ClickGoesToTheTopmostSlotThatAnswersInTheState) {
  open_window(kWinGameMenu, 460, 467);  // slot 15, state 19
  open_window(kWinConfirm, 370, 202);   // slot 16, state 20, over the menu
  const int16_t x = 512, y = 384;       // inside both
  struct Case {
    int16_t state;
    int16_t slot;
  } cases[] = {{20, 16}, {19, 15}, {10, -1}, {0, -1}};
  for (const Case& c : cases) {
    g_ui_state = c.state;
    EXPECT_EQ(click_windows_slot(x, y), c.slot) << c.state;
  }
  // Outside the confirmation but inside the menu, in the confirmation's state: nothing.
  g_ui_state = kUiConfirm;
  const screen_rect menu = get_window_rect(kWinGameMenu);
  // The menu starts at (282, 150) and the confirmation at (327, 283), so (284, 152) is inside the
  // menu alone. The menu does not answer in the confirmation's state.
  EXPECT_EQ(click_windows_slot(static_cast<int16_t>(menu.left + 2), static_cast<int16_t>(menu.top + 2)), -1);
  // A right or bottom edge is outside.
  const screen_rect confirm = get_window_rect(kWinConfirm);
  g_ui_state = kUiConfirm;
  // The confirmation covers x from 327 to 696; its right value, 697, is the first column outside.
  EXPECT_EQ(click_windows_slot(confirm.right, y), -1);
}

TEST_F(WindowSlots, SaveLoadAnswersInBothStatesAndTheMapsInAny) {
  open_window(kWinSaveLoad, 697, 608);
  for (int16_t state : {21, 22}) {
    g_ui_state = state;
    EXPECT_EQ(click_windows_slot(512, 384), 15) << state;
  }
  close_window(kWinSaveLoad);
  open_window(kWinWorldMap, 697, 608);
  for (int16_t state : {0, 17, 32, 34}) {
    g_ui_state = state;
    EXPECT_EQ(click_windows_slot(512, 384), 15) << state;
  }
}

TEST_F(WindowSlots, HiddenOrCutsceneWindowsTakeNothing) {
  open_window(kWinEncounter, 697, 608);
  g_ui_state = kUiSpecial;
  // The slot keeps its kind and rectangle; clearing the flag alone must be enough to stop clicks.
  g_window_shown[15] = 0;
  EXPECT_EQ(click_windows_slot(512, 384), -1);
  g_window_shown[15] = 1;
  g_cutscene_mode = 1;
  EXPECT_EQ(click_windows_slot(512, 384), -1);
}

TEST_F(WindowSlots, ActionBarThatTakesNothingFallsThroughToTheMap) {
  show_panel(12, {581, 35, 768, 988});  // the action bar
  handle_left_click(82, 628);           // its upper left corner lets clicks through
  // handle_left_click() remembers the point moved by 3 on both axes: 82 becomes 85 and 628 becomes
  // 631.
  EXPECT_EQ(g_deferred_click.x, 85);
  EXPECT_EQ(g_deferred_click.y, 631);
}

TEST_F(WindowSlots, MapClickRules) {
  // Outside the game area: dropped.
  g_game_area_rect = {0, 100, 768, 900};
  handle_left_click(50, 50);
  EXPECT_EQ(g_deferred_click.x, -1);
  // A second click during a walk replaces the first.
  handle_left_click(200, 200);
  handle_left_click(300, 310);
  EXPECT_EQ(g_deferred_click.x, 303);
  EXPECT_EQ(g_deferred_click.y, 313);
  // A replayed click is handled at its remembered point.
  g_deferred_click = {-1, -1};
  // This entry point adds no offset. If it did, a replayed click would drift by 3 each time and
  // give 306 here.
  handle_left_click_at(303, 313);
  EXPECT_EQ(g_deferred_click.x, 303);
  // A click cancels a letter prompt and acts as a free-play click.
  g_deferred_click = {-1, -1};
  g_ui_state = kUiAskLetter;
  handle_left_click(400, 400);
  EXPECT_EQ(g_ui_state, kUiNone);
  EXPECT_EQ(g_deferred_click.x, 403);
  // Other states drop the click.
  g_deferred_click = {-1, -1};
  g_ui_state = kUiInventory;
  handle_left_click(400, 400);
  EXPECT_EQ(g_deferred_click.x, -1);
  // During a cutscene a map click only asks to skip it.
  g_ui_state = kUiNone;
  g_cutscene_mode = 1;
  handle_left_click(400, 400);
  EXPECT_EQ(g_cutscene_skip, 1);
  EXPECT_EQ(g_deferred_click.x, -1);
}

TEST_F(WindowSlots, PlacingAPanelEndsOnAClickThatThePanelsIgnore) {
  show_panel(0, {100, 100, 131, 296});  // the roster title bar
  g_ui_state = kUiPlaceMap;
  // The point is inside the title bar, yet no slot takes it while a panel is being placed, so the
  // click gets past the windows and can end the placement.
  EXPECT_EQ(click_windows_slot(150, 110), -1);
  handle_left_click(150, 110);
  EXPECT_EQ(g_ui_state, kUiNone);
  EXPECT_EQ(g_deferred_click.x, -1) << "the click ends the placement and does nothing else";
}

TEST_F(WindowSlots, ConversationLeftOpenInFreePlayCloses) {
  open_window(kWinTalk, 697, 608);
  g_ui_state = kUiTalk;
  // Drawing is what closes a stale conversation: the first call keeps it because the state still
  // matches, the second removes it.
  draw_windows();
  EXPECT_EQ(slot_of(kWinTalk), 15);
  g_ui_state = kUiNone;
  draw_windows();
  EXPECT_EQ(slot_of(kWinTalk), -1);
}

TEST_F(WindowSlots, RightClickReachesTheInventoryOnlyInItsState) {
  open_window(kWinInventory, 697, 608);
  g_ui_state = kUiInventory;
  // The result tells whether a window took the click, so the same point gives false once the state
  // no longer matches.
  EXPECT_TRUE(right_click_windows(512, 384));
  g_ui_state = kUiNone;
  EXPECT_FALSE(right_click_windows(512, 384));
}

}  // namespace
