/*
 * Drives the confirmation dialog, the text entry dialog and the typed commands, then reads the
 * outcome from the game's globals. A dialog test opens the dialog with the state to go back to,
 * may change the field, and then answers with a click function, which closes the window and
 * carries out the action. The first argument of those functions is 100 for Return, 101 for Escape,
 * or -1 for a click at the coordinates that follow. Since UI state, window slots, log and party
 * are all shared globals, the fixture resets the interface part before each test, and tests set up
 * the characters and items they need.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "rules/combat_start.h"
#include "shell/game_area.h"
#include "shell/keys.h"
#include "shell/startup.h"
#include "support/scenario_builder.h"
#include "support/test_world.h"
#include "ui/confirm_dialog.h"
#include "ui/inventory_screen.h"
#include "ui/message_log.h"
#include "ui/text_entry_dialog.h"
#include "ui/typed_commands.h"
#include "ui/window_slots.h"
#include "world/char_record.h"
#include "world/folders.h"
#include "world/game_state.h"
#include "world/inventory.h"
#include "world/items.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/pictures.h"
#include "world/zones.h"

namespace {

// A scenario file with the battle maps, for a Cancel that fights the group, and the outdoor
// window loaded around the party's square.
void write_battle_maps() {
  // The same square is passed to load_outdoor_sections below; the two must agree for the window to
  // lie around the party.
  g_party.outdoor_loc = {200, 250};
  qtest::ScenarioBuilder scen;
  scen.town(21);
  // Zones 180 to 197 are the battle maps, which is why fighting_group_4 looks for a zone of at
  // least 180.
  for (int t = 180; t <= 197; ++t)
    std::snprintf(scen.town(t).name, sizeof scen.town(t).name, "Battle %d", t);
  init_folders();
  scen.write(std::filesystem::current_path() / "Quellan 3 Files");
  load_outdoor_sections(200, 250);
}

// Asks for all the signs of a started fight together: the group is still on the map, it is the one
// being fought, the mode is combat, and the party stands in a battle zone. Group 4 is the number
// ConfirmTypes passes when it opens the dialog.
bool fighting_group_4() {
  return g_party.outdoor_groups[4].active == 1 && g_battle_group == 4 &&
         g_game_mode == kModeCombat && g_party.cur_zone >= 180;
}

class Dialogs : public qtest::TestWorld {
 protected:
  void SetUp() override {
    qtest::TestWorld::SetUp();
    fresh_state();
  }
  // Kept apart from SetUp because ConfirmTypes needs a clean interface twice within one test. It
  // does not touch characters, the carried item or the outdoor groups, so whoever depends on those
  // must set them.
  static void fresh_state() {
    // Top, left, bottom, right: a window 1024 wide and 768 high.
    g_window_rect = {0, 0, 768, 1024};
    g_game_area_rect = g_window_rect;
    init_window_slots();
    init_message_log();
    g_game_mode = kModeTown;
    g_ui_state = kUiNone;
    g_loop_running = 1;
    g_quit_flag = 0;
    g_quit_after_save = 0;
    g_pict_failures = 0;
  }
  // Looks through every slot, so a test need not know which one the window was given.
  static bool window_open(int16_t kind) {
    for (int slot = 0; slot < kWindowSlots; ++slot)
      if (g_window_kinds[slot] == kind) return true;
    return false;
  }
  // Compares whole lines, leading spaces included. For a message spread over several log lines, a
  // test has to name one of those lines exactly.
  static bool logged(const char* text) {
    for (const auto& line : g_log_lines)
      if (std::strcmp(line, text) == 0) return true;
    return false;
  }
  // Resets the record first, so nothing from an earlier test remains, then gives it the type and
  // health of a living member. Names too long for the field are cut by snprintf.
  static void make_member(int16_t slot, const char* name) {
    reset_char_record(g_chars[slot]);
    g_chars[slot].creature_type = 0;
    g_chars[slot].health = 10;
    std::snprintf(g_chars[slot].name, sizeof g_chars[slot].name, "%s", name);
  }
};

// ---- Confirmations ----

// What each type does on OK and on Cancel, seen in the game state after the answer.
struct ConfirmCase {
  const char* name;
  int16_t type;
  // Runs once before each of the two answers, so it must restore whatever the first answer
  // changed.
  std::function<void()> arrange;
  std::function<bool()> after_ok;      // the OK action took place
  std::function<bool()> after_cancel;  // the Cancel action took place (or nothing changed)
};

// Takes the reset and the helpers from Dialogs and the table row from the parameter interface.
class ConfirmTypes : public Dialogs, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(ConfirmTypes, OkAndCancelActAfterTheDialogClosed) {
  const ConfirmCase& c = GetParam();
  for (bool ok : {true, false}) {
    fresh_state();
    c.arrange();
    // The state to return to is passed in and need not be the current one: g_ui_state is kUiNone
    // here, yet cancelled rows expect kUiInventory afterwards. The 4 is the group the two
    // AvoidGroup rows look at.
    open_confirm_dialog(kUiInventory, c.type, 4);
    ASSERT_EQ(g_ui_state, kUiConfirm);
    ASSERT_TRUE(window_open(kWinConfirm));
    // Clicks at the buttons' places, relative to the dialog.
    if (ok)
      click_confirm_dialog(-1, 330, 140);
    else
      click_confirm_dialog(-1, 280, 140);
    EXPECT_FALSE(window_open(kWinConfirm)) << (ok ? "OK" : "Cancel");
    // Only the check that belongs to the given answer is run; the other would describe a different
    // outcome.
    EXPECT_TRUE(ok ? c.after_ok() : c.after_cancel()) << (ok ? "OK" : "Cancel");
  }
}

// The lambdas capture nothing and work on globals alone. Note QuitOrSave, where OK only asks for a
// save first and leaves g_quit_flag at 0, while Cancel is the answer that quits at once.
const ConfirmCase kConfirmCases[] = {
    {"BackToTitle", kConfirmBackToTitle, [] { g_game_mode = kModeTown; },
     [] { return g_game_mode == kModeTitle; },
     [] { return g_game_mode == kModeTown && g_ui_state == kUiInventory; }},
    {"QuitOrSave", kConfirmQuitOrSave, [] {},
     [] { return g_quit_after_save == 1 && g_quit_flag == 0; },
     [] { return g_quit_flag == 1 && g_loop_running == 0 && g_quit_after_save == 0; }},
    {"QuitInCombat", kConfirmQuitInCombat, [] {},
     [] { return g_quit_flag == 1 && g_loop_running == 0; },
     [] { return g_quit_flag == 0 && g_ui_state == kUiInventory; }},
    {"RemoveMember", kConfirmRemoveMember,
     [] {
       // The member is rebuilt each time, because the OK pass leaves creature_type at -1 and
       // Cancel must be seen to keep it at 0.
       g_chars[2].creature_type = 0;
       g_chars[2].health = 10;
       g_delete_char = 2;
     },
     [] { return g_chars[2].creature_type == -1; },
     [] { return g_chars[2].creature_type == 0; }},
    {"DiscardItem", kConfirmDiscardItem, [] { g_carried_item.item_type = 31; },
     [] { return g_carried_item.item_type == -1; },
     [] { return g_carried_item.item_type == 31; }},
    {"AvoidGroup", kConfirmAvoidGroup,
     [] {
       write_battle_maps();
       // Set again for the Cancel pass, since OK has just cleared it.
       g_party.outdoor_groups[4].active = 1;
       // Starting from -1 means that a 4 found later can only come from the answer.
       g_battle_group = -1;
     },
     [] { return g_party.outdoor_groups[4].active == 0 && g_battle_group == -1; },
     fighting_group_4},
    {"AvoidGroupToo", kConfirmAvoidGroupToo,
     [] {
       write_battle_maps();
       g_party.outdoor_groups[4].active = 1;
       g_battle_group = -1;
     },
     [] { return g_party.outdoor_groups[4].active == 0 && g_battle_group == -1; },
     fighting_group_4},
};

INSTANTIATE_TEST_SUITE_P(Types, ConfirmTypes, ::testing::ValuesIn(kConfirmCases),
                         [](const ::testing::TestParamInfo<ConfirmCase>& info) {
                           return std::string(info.param.name);
                         });

// Uses two different return states, so a dialog that went back to one fixed state would fail.
TEST_F(Dialogs, ConfirmationGivesBackTheStateItCameFrom) {
  open_confirm_dialog(kUiPartyEdit, kConfirmRemoveMember, 0);
  click_confirm_dialog(101, 0, 0);  // Escape cancels
  EXPECT_EQ(g_ui_state, kUiPartyEdit);
  open_confirm_dialog(kUiNone, kConfirmDiscardItem, 0);
  click_confirm_dialog(100, 0, 0);  // Return accepts
  EXPECT_EQ(g_ui_state, kUiNone);
}

// Escape counts as Cancel, and for this question Cancel means leaving without a save, not staying
// in the game.
TEST_F(Dialogs, QuitQuestionCancelledByEscapeEndsWithoutSaving) {
  open_confirm_dialog(kUiNone, kConfirmQuitOrSave, 0);
  click_confirm_dialog(101, 0, 0);
  EXPECT_EQ(g_quit_flag, 1);
  EXPECT_EQ(g_quit_after_save, 0);
}

// Escape and the place of Cancel must both leave the dialog open; only OK closes it.
TEST_F(Dialogs, NoticeHasNoCancel) {
  open_confirm_dialog(kUiPartyEdit, kNoticeQuestItem, 0);
  click_confirm_dialog(101, 0, 0);  // Escape: nothing
  EXPECT_EQ(g_ui_state, kUiConfirm);
  click_confirm_dialog(-1, 280, 140);  // where Cancel would be: nothing
  EXPECT_EQ(g_ui_state, kUiConfirm);
  click_confirm_dialog(-1, 308, 120);  // the buttons meet at x 308, which is OK's
  EXPECT_EQ(g_ui_state, kUiPartyEdit);
  EXPECT_FALSE(window_open(kWinConfirm));
}

TEST_F(Dialogs, ClickOutsideTheButtonsDoesNothing) {
  open_confirm_dialog(kUiNone, kConfirmQuitInCombat, 0);
  click_confirm_dialog(-1, 100, 50);
  // The x of 330 lies within OK, as ConfirmTypes shows, so here it is y alone that puts the click
  // outside.
  click_confirm_dialog(-1, 330, 166);  // the buttons' bottom edge is outside
  EXPECT_EQ(g_ui_state, kUiConfirm);
  EXPECT_EQ(g_quit_flag, 0);
}

// ---- Text entry ----

TEST_F(Dialogs, RenameFieldHoldsFourteenCharactersAndAnEmptyNameChangesNothing) {
  g_ui_state = kUiPartyEdit;
  make_member(1, "Sisk'Ath");
  // The rename acts on the member named by this global, not on an argument of the dialog.
  g_rename_char = 1;
  open_text_entry_dialog(0, kUiPartyEdit, kEntryRename);
  ASSERT_EQ(g_ui_state, kUiTextEntry);
  EXPECT_STREQ(g_text_entry_field.text, "Sisk'Ath");
  EXPECT_EQ(g_text_entry_field.max_length, kEntryMaxLength);
  // The field opens holding the present name. Without emptying it, the 8 characters of Sisk'Ath
  // would leave room for only 6 more.
  set_text_field(g_text_entry_field, "");
  // Adds 20 characters one at a time, as typing does, so the limit is tested in
  // text_field_add_char; the last 6 are dropped.
  for (char ch : std::string("Abcdefghijklmnopqrst")) text_field_add_char(g_text_entry_field, ch);
  EXPECT_STREQ(g_text_entry_field.text, "Abcdefghijklmn") << "typing stops at 14 characters";
  click_text_entry_dialog(100, 0, 0);
  EXPECT_STREQ(g_chars[1].name, "Abcdefghijklmn");
  EXPECT_EQ(g_ui_state, kUiPartyEdit);

  open_text_entry_dialog(0, kUiPartyEdit, kEntryRename);
  set_text_field(g_text_entry_field, "");
  click_text_entry_dialog(-1, 330, 140);  // OK with an empty field
  EXPECT_STREQ(g_chars[1].name, "Abcdefghijklmn");

  // Zed would be a valid name, so an unchanged record proves that Cancel discards the field.
  open_text_entry_dialog(0, kUiPartyEdit, kEntryRename);
  set_text_field(g_text_entry_field, "Zed");
  click_text_entry_dialog(-1, 280, 140);  // Cancel
  EXPECT_STREQ(g_chars[1].name, "Abcdefghijklmn");
  EXPECT_EQ(g_ui_state, kUiPartyEdit);
}

TEST_F(Dialogs, TextEntryFieldLimitsByType) {
  struct Case {
    int16_t type;
    int16_t max_length;
    int16_t digits_only;
  } cases[] = {{kEntryRename, 14, 0}, {kEntryCommand, 18, 0}, {kEntryTakeCount, 14, 1},
               {kEntrySellCount, 14, 1}};
  // The rename and count types need a member to work on; both globals point at slot 0.
  make_member(0, "Maren");
  g_rename_char = 0;
  g_inventory_char = 0;
  for (const Case& c : cases) {
    g_ui_state = kUiNone;
    open_text_entry_dialog(21, kUiNone, c.type);
    ASSERT_EQ(g_ui_state, kUiTextEntry) << c.type;
    EXPECT_EQ(g_text_entry_field.max_length, c.max_length) << c.type;
    EXPECT_EQ(g_text_entry_field.digits_only, c.digits_only) << c.type;
    // These 22 characters exceed both limits, and being digits they suit the digits-only types
    // too: 14 or 18 of them remain.
    set_text_field(g_text_entry_field, "1234567890123456789012");
    EXPECT_EQ(g_text_entry_field.length, c.max_length) << c.type;
    // Escape closes the dialog without acting, so the next type starts with no window open.
    click_text_entry_dialog(101, 0, 0);
    EXPECT_FALSE(window_open(kWinTextEntry));
  }
}

TEST_F(Dialogs, TextEntryOpensOnlyInFreePlayTheInventoryOrThePartyWindow) {
  struct Case {
    int16_t mode, state;
    bool opens;
  } cases[] = {{kModeTown, kUiNone, true},        {kModeOutdoors, kUiNone, true},
               {kModeCombat, kUiNone, true},      {kModeTown, kUiInventory, true},
               {kModeTitle, kUiPartyEdit, true},  {kModeTitle, kUiNone, false},
               {kModeTown, kUiAskLetter, false},  {kModeTown, kUiTargetCreature, false},
               {kModeTown, kUiShop, false}};
  for (const Case& c : cases) {
    g_game_mode = c.mode;
    // The state is both set and passed on, so a refusal shows as g_ui_state not becoming
    // kUiTextEntry.
    g_ui_state = c.state;
    open_text_entry_dialog(0, c.state, kEntryCommand);
    EXPECT_EQ(g_ui_state == kUiTextEntry, c.opens) << c.mode << "/" << c.state;
    // Closed directly instead of answered, so no command is run between rows. The next row sets
    // mode and state afresh.
    close_window(kWinTextEntry);
  }
}

// Every row starts with a stack of 10. Typing 4 carries 4 and leaves 6; typing 25 is cut to 10 and
// empties the slot; 0 or nothing typed leaves the stack whole.
TEST_F(Dialogs, CountEntryTakesAtMostTheStack) {
  make_member(0, "Maren");
  g_inventory_char = 0;
  struct Case {
    const char* typed;
    int16_t carried;  // amount on the pointer, 0 none
    int16_t left;     // type -1 when the stack is gone
  } cases[] = {{"4", 4, 6}, {"10", 10, -1}, {"25", 10, -1}, {"0", 0, 10}, {"", 0, 10}};
  for (const Case& c : cases) {
    // Rebuilt for each row, as the one before may have taken some or all of it.
    g_chars[0].items[30] = {};
    g_chars[0].items[30].item_type = 222;
    g_chars[0].items[30].amount = 10;
    g_carried_item.item_type = -1;
    g_ui_state = kUiInventory;
    open_text_entry_dialog(30, kUiInventory, kEntryTakeCount);
    // The field is filled in with the whole stack, so accepting it unchanged would take
    // everything.
    EXPECT_STREQ(g_text_entry_field.text, "10") << c.typed;
    set_text_field(g_text_entry_field, c.typed);
    click_text_entry_dialog(100, 0, 0);
    EXPECT_EQ(g_ui_state, kUiInventory);
    if (c.carried > 0) {
      EXPECT_EQ(g_carried_item.item_type, 222) << c.typed;
      EXPECT_EQ(g_carried_item.amount, c.carried) << c.typed;
    } else {
      EXPECT_EQ(g_carried_item.item_type, -1) << c.typed;
    }
    // A negative value stands for an emptied slot, where the item type is checked in place of the
    // amount.
    if (c.left < 0)
      EXPECT_EQ(g_chars[0].items[30].item_type, -1) << c.typed;
    else
      EXPECT_EQ(g_chars[0].items[30].amount, c.left) << c.typed;
  }
}

// Offering 99 of 6 counts as the whole stack. The item is only flagged for sale and stays in its
// slot with its amount unchanged.
TEST_F(Dialogs, SellingTheWholeStackMarksIt) {
  make_member(0, "Maren");
  g_inventory_char = 0;
  g_chars[0].items[25].item_type = 222;
  g_chars[0].items[25].amount = 6;
  g_ui_state = kUiInventory;
  open_text_entry_dialog(25, kUiInventory, kEntrySellCount);
  set_text_field(g_text_entry_field, "99");
  click_text_entry_dialog(100, 0, 0);
  EXPECT_NE(g_chars[0].items[25].flags & kItemFlagSell, 0);
  EXPECT_EQ(g_chars[0].items[25].amount, 6);
}

// ---- Typed commands ----

TEST_F(Dialogs, TypedCommandsAreExactAndCaseSensitive) {
  // Starts at 0 so that a wrongly accepted FPS would show as a change.
  g_show_fps = 0;
  run_typed_command("FPS");
  EXPECT_EQ(g_show_fps, 0);
  run_typed_command("fps");
  EXPECT_EQ(g_show_fps, 1);
  EXPECT_TRUE(logged("FPS Meter: On."));
  // The trailing space makes it a different word, so the meter stays on.
  run_typed_command("fps ");
  EXPECT_EQ(g_show_fps, 1);

  // The two flag indices come first and the value last; gsdf takes the indices alone and logs what
  // is stored.
  run_typed_command("sdf 12 3 77");
  EXPECT_EQ(get_sdf(12, 3), 77);
  run_typed_command("gsdf 12 3");
  EXPECT_TRUE(logged("Current value of sdf:77."));
  // A first index of 400 is out of range, and the command reports it in the log.
  run_typed_command("sdf 400 3 1");
  EXPECT_TRUE(logged("Error: Attempted to change out of range Stuff Done Flag."));

  run_typed_command("brankolut");
  EXPECT_EQ(g_show_all_creatures, 1);
  run_typed_command("velquistarona");
  EXPECT_EQ(g_show_all_creatures, 0);
}

TEST_F(Dialogs, CheatsRefusedWhereTheyCannotWork) {
  g_party.cur_zone = 185;  // a battle zone
  // Any type but -1 would do: the refused command must leave it, and the accepted one must turn it
  // into -1.
  g_map_objects[3].object_type = 7;
  run_typed_command("kumiplendo");
  EXPECT_TRUE(logged("Reset Boats: You can't use this cheat when outdoors."));
  EXPECT_EQ(g_map_objects[3].object_type, 7);

  g_party.cur_zone = 20;
  // A value other than 0, so that the clearing can be seen.
  store_sdf(42, 14, 9);
  run_typed_command("kumiplendo");
  EXPECT_EQ(g_map_objects[3].object_type, -1);
  EXPECT_EQ(g_map_objects[3].id, 61000);
  EXPECT_EQ(get_sdf(42, 14), 0);

  // Being in a boat is enough for a refusal; position and mode are checked to show that the
  // command stopped before changing either.
  g_party.boat_in_use = 3;
  g_party.outdoor_loc = {100, 100};
  run_typed_command("miretundolv");
  EXPECT_TRUE(logged("You can't do this when you're in a boat."));
  EXPECT_EQ(g_party.outdoor_loc.x, 100);
  EXPECT_EQ(g_game_mode, kModeTown);
}

// Checks the closing line of a message that takes several log lines, hence the two leading spaces.
TEST_F(Dialogs, EditorCommandNeedsTheEditorTurnedOn) {
  run_typed_command("flinde");
  EXPECT_TRUE(logged("  on, return to the game title screen and select Character Editor."));
}

TEST_F(Dialogs, HealingCheatFillsHealthAndEnergyCheatNeverGoesNegative) {
  make_member(0, "Maren");
  g_chars[0].max_health = 50;
  g_chars[0].health = 3;
  // A plain copy of the maximum would give -5, while the expected result is 0. Health has an
  // ordinary maximum and goes from 3 to 50.
  g_chars[0].max_energy = -5;
  g_chars[0].energy = 0;
  run_typed_command("frobnitzmalk");
  EXPECT_EQ(g_chars[0].health, 50);
  run_typed_command("voskelarp");
  EXPECT_EQ(g_chars[0].energy, 0);
}

}  // namespace
