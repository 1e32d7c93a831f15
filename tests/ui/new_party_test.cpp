// The road into a game: the title screen's New Party button, the party window with its four
// ready-made characters, the character-type and difficulty pages of the choice panel, and the
// start in the first town. Driven through the game's event handler in a headless window, with
// the sample world's data folder.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/platform.h"
#include "shell/frame_draw.h"
#include "shell/frame_loop.h"
#include "shell/game_area.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "support/game_window.h"
#include "ui/choice_panel.h"
#include "ui/confirm_dialog.h"
#include "ui/party_window.h"
#include "ui/screen_layout.h"
#include "ui/text_entry_dialog.h"
#include "ui/title_screen.h"
#include "ui/window_slots.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/folders.h"
#include "world/game_state.h"
#include "world/items.h"
#include "world/party_record.h"
#include "world/pictures.h"
#include "world/scenario_file.h"

namespace {

class NewParty : public qtest::GameWindow {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GameWindow::SetUp());
    use_sample_data();
    init_folders();
    g_ui_state = kUiNone;
    g_loop_running = 1;
    g_quit_flag = 0;
    init_screen_layouts();
    enter_title_screen();
    g_title_intro_step = kTitleIntroOver;
    pump();
  }
  // A click as the player makes it at a window point, delivered.
  static void click_at(int x, int y) {
    GameWindow::click_at(x, y);
    pump();
  }
  // A click inside a rectangle of the open window of that kind.
  static void click_in(int16_t kind, screen_rect r) {
    const screen_rect w = get_window_rect(kind);
    click_at(w.left + (r.left + r.right) / 2, w.top + (r.top + r.bottom) / 2);
  }
  static void click_title_button(int16_t button) {
    const screen_rect& r = g_title_button_rects[button];
    click_at(g_title_origin_x + r.left + 20, g_title_origin_y + r.top + 10);
  }
  static bool window_open(int16_t kind) {
    for (int slot = 0; slot < kWindowSlots; ++slot)
      if (g_window_kinds[slot] == kind) return true;
    return false;
  }
};

TEST_F(NewParty, AClickDuringTheIntroOpensNothing) {
  g_title_intro_step = 10;
  click_title_button(kTitleNewParty);
  EXPECT_EQ(g_title_intro_step, kTitleIntroOver);
  EXPECT_EQ(g_ui_state, kUiNone);
  click_title_button(kTitleNewParty);
  EXPECT_EQ(g_ui_state, kUiPartyEdit);
}

TEST_F(NewParty, FourReadyMadeCharacters) {
  click_title_button(kTitleNewParty);
  ASSERT_EQ(g_ui_state, kUiPartyEdit);
  EXPECT_EQ(g_party_window_mode, kPartyCreate);
  const struct {
    const char* name;
    int16_t type, appearance, race;
  } expected[4] = {{"Maren", 0, 150, kRaceHuman},
                   {"Sisk'Ath", 6, 255, kRaceSaurk},
                   {"Grumak", 2, 230, kRaceKethri},
                   {"Elsabet", 3, 185, kRaceHuman}};
  for (int16_t slot = 0; slot < 4; ++slot) {
    const char_record& ch = g_chars[slot];
    EXPECT_STREQ(ch.name, expected[slot].name);
    EXPECT_EQ(ch.creature_type, 0) << slot;
    EXPECT_EQ(ch.char_class, expected[slot].type) << slot;
    EXPECT_EQ(ch.graphic.template_num, expected[slot].appearance) << slot;
    EXPECT_EQ(ch.species, expected[slot].race) << slot;
    EXPECT_TRUE(char_record_ok(ch)) << slot;
    EXPECT_EQ(g_new_char_flags[slot], 1) << slot;
  }
  for (int16_t slot = 4; slot < kPartySlots; ++slot) EXPECT_EQ(g_chars[slot].creature_type, -1);
}

TEST_F(NewParty, MadeRenamedChangedAndStartedInTheFirstTown) {
  click_title_button(kTitleNewParty);
  ASSERT_EQ(g_ui_state, kUiPartyEdit);

  // Rename Maren: the name line opens the text entry over the party window.
  click_in(kWinPartyEdit, g_party_block_rects[0][kPanelName]);
  ASSERT_EQ(g_ui_state, kUiTextEntry);
  EXPECT_STREQ(g_text_entry_field.text, "Maren");
  set_text_field(g_text_entry_field, "Ada");
  click_in(kWinTextEntry, kSmallDialogOk);
  EXPECT_EQ(g_ui_state, kUiPartyEdit);
  EXPECT_STREQ(g_chars[0].name, "Ada");

  // Her race: human, kethri, saurk and back to human, the appearance following.
  const struct {
    int16_t race, appearance;
  } races[] = {{kRaceKethri, 225}, {kRaceSaurk, 250}, {kRaceHuman, 150}};
  for (const auto& r : races) {
    click_in(kWinPartyEdit, g_party_block_rects[0][kPanelRace]);
    EXPECT_EQ(g_chars[0].species, r.race);
    EXPECT_EQ(g_chars[0].graphic.template_num, r.appearance);
  }
  // Elsabet's portrait: the next appearance of her race.
  click_in(kWinPartyEdit, g_party_block_rects[3][kPanelPortrait]);
  EXPECT_EQ(g_chars[3].graphic.template_num, 190);

  // Grumak becomes type 4; he keeps his name, race and appearance.
  click_in(kWinPartyEdit, g_party_block_rects[2][kPanelSecondButton]);
  ASSERT_EQ(g_ui_state, kUiChoice);
  EXPECT_EQ(g_choice_mode, kChoiceCharType);
  click_in(kWinChoicePanel, g_choice_row_rects[4]);
  EXPECT_EQ(g_ui_state, kUiPartyEdit);
  EXPECT_EQ(g_chars[2].char_class, 4);
  EXPECT_STREQ(g_chars[2].name, "Grumak");
  EXPECT_EQ(g_chars[2].species, kRaceKethri);
  EXPECT_EQ(g_chars[2].graphic.template_num, 230);

  // OK asks for the difficulty; Hard starts the game in the first town.
  click_in(kWinPartyEdit, kPartyOk);
  ASSERT_EQ(g_ui_state, kUiChoice);
  EXPECT_EQ(g_choice_mode, kChoiceDifficulty);
  click_in(kWinChoicePanel, g_choice_row_rects[5]);
  EXPECT_EQ(g_party.difficulty, 2);
  EXPECT_EQ(g_game_mode, kModeTown);
  EXPECT_EQ(g_ui_state, kUiNone);
  EXPECT_EQ(g_party.cur_zone, 21);
  EXPECT_FALSE(g_quit_flag);
  // A new game arrives in the watchtower's upper room of the first town, where its opening
  // scene plays.
  // The party stands in a column headed by its highest present slot.
  const int16_t leader = first_active_pc();
  ASSERT_EQ(leader, 0);
  int16_t head = leader;
  for (int16_t slot = 5; slot > leader && head == leader; --slot)
    if (g_chars[slot].creature_type >= 0 && g_chars[slot].health >= 0) head = slot;
  EXPECT_EQ(g_chars[head].pos.tile_x, 22);
  EXPECT_EQ(g_chars[head].pos.tile_y, 36);
  EXPECT_EQ(g_chars[leader].pos.level, 1);
  EXPECT_EQ(g_party.cur_level, 1);
  EXPECT_EQ(g_cutscene_mode, 1);
  EXPECT_STREQ(g_chars[0].name, "Ada");
  EXPECT_EQ(g_chars[3].graphic.template_num, 190);
  EXPECT_FALSE(window_open(kWinPartyEdit));
  EXPECT_FALSE(window_open(kWinChoicePanel));
}

TEST_F(NewParty, CancelAndEscapeGoBackToTheTitle) {
  click_title_button(kTitleNewParty);
  click_in(kWinPartyEdit, kPartyCancel);
  EXPECT_EQ(g_ui_state, kUiNone);
  EXPECT_EQ(g_game_mode, kModeTitle);
  EXPECT_FALSE(window_open(kWinPartyEdit));
  EXPECT_FALSE(window_open(kWinChoicePanel));

  click_title_button(kTitleNewParty);
  click_party_window(100, 0, 0);  // Return accepts
  ASSERT_EQ(g_choice_mode, kChoiceDifficulty);
  click_choice_panel(kChoiceReturn, 0, 0);  // Return does nothing on the difficulty page
  EXPECT_EQ(g_ui_state, kUiChoice);
  click_choice_panel(kChoiceEscape, 0, 0);
  EXPECT_EQ(g_ui_state, kUiNone);
  EXPECT_EQ(g_game_mode, kModeTitle);
  EXPECT_FALSE(window_open(kWinChoicePanel));
}

TEST_F(NewParty, RemovingAMemberAsksFirstAndTheLastMemberStays) {
  click_title_button(kTitleNewParty);
  click_in(kWinPartyEdit, g_party_block_rects[1][kPanelThirdButton]);
  ASSERT_EQ(g_ui_state, kUiConfirm);
  EXPECT_EQ(g_confirm_type, kConfirmRemoveMember);
  click_in(kWinConfirm, kSmallDialogOk);
  EXPECT_EQ(g_ui_state, kUiPartyEdit);
  EXPECT_EQ(g_chars[1].creature_type, -1);
  for (int16_t slot : {2, 3}) {
    click_in(kWinPartyEdit, g_party_block_rects[slot][kPanelThirdButton]);
    click_confirm_dialog(100, 0, 0);
  }
  EXPECT_EQ(count_active_pcs(), 1);
  click_in(kWinPartyEdit, g_party_block_rects[0][kPanelThirdButton]);
  EXPECT_EQ(g_ui_state, kUiPartyEdit) << "the last member cannot be removed";
  EXPECT_EQ(g_chars[0].creature_type, 0);
  // An empty slot makes a new character of the chosen type.
  click_in(kWinPartyEdit, g_party_block_rects[3][kPanelFirstButton]);
  ASSERT_EQ(g_choice_mode, kChoiceCharType);
  click_in(kWinChoicePanel, g_choice_row_rects[9]);
  EXPECT_EQ(g_chars[3].creature_type, 0);
  EXPECT_EQ(g_chars[3].char_class, 9);
}

TEST_F(NewParty, AQuestItemCarrierGetsTheNoticeInstead) {
  click_title_button(kTitleNewParty);
  g_chars[1].items[30].item_type = 492;
  click_in(kWinPartyEdit, g_party_block_rects[1][kPanelThirdButton]);
  ASSERT_EQ(g_ui_state, kUiConfirm);
  EXPECT_EQ(g_confirm_type, kNoticeQuestItem);
  click_confirm_dialog(100, 0, 0);
  EXPECT_EQ(g_chars[1].creature_type, 0);
}

TEST_F(NewParty, EditorPagesEscapeCancelsReturnAdvances) {
  g_settings.char_editing = 0;
  click_title_button(kTitleEditor);
  ASSERT_EQ(g_ui_state, kUiChoice);
  EXPECT_EQ(g_choice_mode, kChoiceEditorFirst);
  click_choice_panel(kChoiceEscape, 0, 0);
  EXPECT_EQ(g_ui_state, kUiNone);
  EXPECT_EQ(g_settings.char_editing, 0);

  click_title_button(kTitleEditor);
  click_choice_panel(kChoiceReturn, 0, 0);
  EXPECT_EQ(g_choice_mode, kChoiceEditorSecond);
  click_in(kWinChoicePanel, kChoiceOkPlace);
  EXPECT_EQ(g_settings.char_editing, 1);
  EXPECT_EQ(g_choice_mode, kChoiceEditorUsing);
  EXPECT_EQ(g_ui_state, kUiChoice);
  click_choice_panel(kChoiceEscape, 0, 0);
  EXPECT_EQ(g_ui_state, kUiNone);
  // With the editor on, the button shows how to use it.
  click_title_button(kTitleEditor);
  EXPECT_EQ(g_choice_mode, kChoiceEditorUsing);
}

TEST_F(NewParty, PartyWindowInPlayRefusesCombatAndACarriedItem) {
  g_game_mode = kModeCombat;
  open_party_window(kPartyEditField);
  EXPECT_EQ(g_ui_state, kUiNone);
  g_game_mode = kModeTown;
  g_carried_item.item_type = 31;
  open_party_window(kPartyEditTown);
  EXPECT_EQ(g_ui_state, kUiNone);
  g_carried_item.item_type = -1;
  open_party_window(kPartyEditTown);
  EXPECT_EQ(g_ui_state, kUiPartyEdit);
  click_party_window(101, 0, 0);  // in play Escape accepts
  EXPECT_EQ(g_ui_state, kUiNone);
  EXPECT_FALSE(window_open(kWinChoicePanel));
}

}  // namespace
