// The game menu: when it opens, what each button does after closing it, and the saved-game
// thumbnail taken as it opens.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "shell/draw_fixture.h"
#include "support/scenario_builder.h"
#include "ui/confirm_dialog.h"
#include "ui/game_menu.h"
#include "ui/message_log.h"
#include "ui/save_load_screen.h"
#include "ui/screen_layout.h"
#include "ui/window_slots.h"
#include "world/folders.h"
#include "world/game_state.h"
#include "world/items.h"
#include "world/party_record.h"
#include "world/saved_games.h"

namespace {

// Looks in the slot table instead of at g_ui_state, so a test can tell a window left on the screen
// from a state that was not reset.
bool window_open(int16_t kind) {
  for (int slot = 0; slot < kWindowSlots; ++slot)
    if (g_window_kinds[slot] == kind) return true;
  return false;
}

class GameMenu : public qtest::DrawWindow {
 protected:
  void SetUp() override {
    DrawWindow::SetUp();
    init_folders();
    init_message_log();
    init_window_slots();
    init_screen_layouts();
    qtest::use_blank_town();
    g_party.cur_zone = 5;
    g_game_mode = kModeTown;
    g_ui_state = kUiNone;
    g_loop_running = 1;
    // Starts at 0 so that the check after each button press shows whether the press itself asked
    // to quit.
    g_quit_flag = 0;
    reset_item(g_carried_item);
  }
  void TearDown() override {
    // The thumbnail test fills these headers; they are released here, before the window goes, even
    // for tests that never read them.
    free_save_slot_headers();
    DrawWindow::TearDown();
  }
  // A click in the middle of button i, relative to the panel.
  static void click_button(int i) {
    const screen_rect& r = g_menu_button_rects[i];
    // With -1 as the key, only the point decides which button is hit. The midpoint comes from the
    // live rectangle, so the tests hold no pixel positions.
    click_game_menu(-1, static_cast<int16_t>((r.left + r.right) / 2),
                    static_cast<int16_t>((r.top + r.bottom) / 2));
  }
  // The frame shows one colour over the whole game area.
  std::vector<uint32_t> paint(int16_t r, int16_t g, int16_t b) {
    // Channels go in with 31 as full strength but come back as 8 bits each: paint(0, 31, 0) must
    // read back with green above 200.
    fill_rect(g_game_area_rect, r, g, b, 1.0f);
    return shown();
  }
};

struct opening_case {
  const char* name;
  int16_t game_mode;
  // Both the state before the call and, when the menu is refused, the state expected after it.
  int16_t ui_state;
  bool opens;
};

class GameMenuOpening : public GameMenu, public ::testing::WithParamInterface<opening_case> {};

TEST_P(GameMenuOpening, OnlyFromFreePlay) {
  const opening_case& c = GetParam();
  g_game_mode = c.game_mode;
  g_ui_state = c.ui_state;
  open_game_menu();
  EXPECT_EQ(window_open(kWinGameMenu), c.opens);
  // A refusal must leave the earlier state as it was, not reset it to kUiNone.
  EXPECT_EQ(g_ui_state, c.opens ? kUiGameMenu : c.ui_state);
}

// The first four rows vary only the game mode with no screen open. The last three use modes that
// would allow the menu, so there the open state alone has to refuse it.
INSTANTIATE_TEST_SUITE_P(
    GameMenu, GameMenuOpening,
    ::testing::Values(opening_case{"InTown", kModeTown, kUiNone, true},
                      opening_case{"Outdoors", kModeOutdoors, kUiNone, true},
                      opening_case{"InCombat", kModeCombat, kUiNone, true},
                      opening_case{"OnTheTitle", kModeTitle, kUiNone, false},
                      opening_case{"WhileTargeting", kModeTown, kUiTargetCreature, false},
                      opening_case{"DuringALetterPrompt", kModeOutdoors, kUiUseLetter, false},
                      opening_case{"OverTheInventory", kModeTown, kUiInventory, false}),
    [](const ::testing::TestParamInfo<opening_case>& info) { return std::string(info.param.name); });

// What a button leads to once the menu has closed.
struct button_case {
  const char* name;
  int button;
  int16_t game_mode;
  int16_t ui_state_after;
  int16_t confirm_type;  // when a confirmation opens
};

class GameMenuButton : public GameMenu, public ::testing::WithParamInterface<button_case> {};

TEST_P(GameMenuButton, ClosesTheMenuThenActs) {
  const button_case& c = GetParam();
  g_game_mode = c.game_mode;
  open_game_menu();
  // Without this stop, a menu that never opened would pass the check that it has closed.
  ASSERT_EQ(g_ui_state, kUiGameMenu);
  click_button(c.button);
  EXPECT_FALSE(window_open(kWinGameMenu));
  EXPECT_EQ(g_ui_state, c.ui_state_after);
  // g_confirm_type is not reset by the fixture, so it is compared only when a confirmation has
  // just opened. The 0 in the other rows is filler.
  if (c.ui_state_after == kUiConfirm) {
    EXPECT_EQ(g_confirm_type, c.confirm_type);
  }
  // Holds for button 9 too, which only raises a question at this point.
  EXPECT_EQ(g_quit_flag, 0);
}

// Buttons 2 and 9 appear twice because the mode changes their result: 2 opens the save screen in
// town but just closes the menu in combat, and 9 asks a different question there.
INSTANTIATE_TEST_SUITE_P(
    GameMenu, GameMenuButton,
    ::testing::Values(
        button_case{"BackToTheGame", 0, kModeTown, kUiNone, 0},
        button_case{"Save", 2, kModeTown, kUiSave, 0},
        button_case{"Load", 3, kModeOutdoors, kUiLoad, 0},
        button_case{"SaveInCombatIsRefused", 2, kModeCombat, kUiNone, 0},
        button_case{"BackToTheTitleAsksFirst", 8, kModeTown, kUiConfirm, kConfirmBackToTitle},
        button_case{"QuitOffersToSave", 9, kModeOutdoors, kUiConfirm, kConfirmQuitOrSave},
        button_case{"QuitInCombatAsksTheCombatQuestion", 9, kModeCombat, kUiConfirm,
                    kConfirmQuitInCombat}),
    [](const ::testing::TestParamInfo<button_case>& info) { return std::string(info.param.name); });

TEST_F(GameMenu, ButtonsOneAndFourHaveAPlaceButDoNothing) {
  open_game_menu();
  for (int button : {1, 4}) {
    click_button(button);
    // Keys are numbered 100 plus the button, so 101 and 104 are tried here after the mouse. By the
    // same count, the 100 below is button 0, which goes back to the game.
    click_game_menu(static_cast<int16_t>(100 + button), 0, 0);
    EXPECT_TRUE(window_open(kWinGameMenu)) << button;
    EXPECT_EQ(g_ui_state, kUiGameMenu) << button;
  }
  click_game_menu(100, 0, 0);  // Escape
  EXPECT_FALSE(window_open(kWinGameMenu));
  EXPECT_EQ(g_ui_state, kUiNone);
}

// Green is painted before the menu opens and red after it. A thumbnail taken only when saving
// would come out red, so the colour found in the file tells when the picture was made.
TEST_F(GameMenu, ASaveFromTheMenuShowsTheMapAsTheMenuOpened) {
  const std::vector<uint32_t> map = paint(0, 31, 0);
  open_game_menu();
  paint(31, 0, 0);  // the menu covers the map from now on
  click_button(2);
  ASSERT_EQ(g_ui_state, kUiSave);
  click_save_load_screen(100, 0, 0);
  read_save_slot_headers();
  const save_header_record* saved = g_save_slot_headers[0];
  // Stops here on an empty slot, because the pointer is followed below.
  ASSERT_NE(saved, nullptr);
  // The thumbnail's middle pixel is the game area's middle one (0x00RRGGBB both).
  const screen_rect& area = g_game_area_rect;
  // 96 of 192 is half the height, matching index 96 in the thumbnail; 128 goes with the middle
  // column, so the thumbnail is indexed by x first.
  const uint32_t expected =
      qtest::DrawWindow::at(map, (area.left + area.right) / 2, area.top + 96 * (area.bottom - area.top) / 192);
  // The mask drops the top byte, which is not part of the colour.
  EXPECT_EQ(saved->thumbnail[128][96], expected & 0x00FFFFFFu);
  EXPECT_GT((expected >> 8) & 0xFF, 200u);  // green, not the menu's red
  EXPECT_LT((expected >> 16) & 0xFF, 50u);
}

}  // namespace
