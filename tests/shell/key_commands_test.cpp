// Key commands: the table of key presses by game mode and UI state to the commands they run,
// what the commands of free play do, and a rebound key that survives the settings file.
#include "shell/key_commands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "rules/combat_rounds.h"
#include "rules/movement_tick.h"
#include "shell/frame_draw.h"
#include "shell/keys.h"
#include "shell/settings.h"
#include "support/test_world.h"
#include "ui/choice_panel.h"
#include "ui/confirm_dialog.h"
#include "ui/encounter_window.h"
#include "ui/game_menu.h"
#include "ui/medals_screen.h"
#include "ui/message_log.h"
#include "ui/party_window.h"
#include "ui/picture_pages.h"
#include "ui/save_load_screen.h"
#include "ui/screens.h"
#include "ui/settings_window.h"
#include "ui/spell_choice.h"
#include "ui/world_map.h"
#include "ui/training_screen.h"
#include "world/char_record.h"
#include "world/folders.h"
#include "world/game_state.h"
#include "world/party_record.h"

namespace {

constexpr int16_t kHeld = static_cast<int16_t>(0x8000);
using kc = key_command;

// These turn a character or number into the code a key press carries. Letters must be lower case:
// 'm' is kA + 12, while a capital would give a code below kA. F keys count from 1, so fkey(5) is
// kF1 + 4.
int16_t letter(char c) { return static_cast<int16_t>(kit_key::kA + (c - 'a')); }
int16_t digit(int d) { return static_cast<int16_t>(kit_key::kDigit0 + d); }
int16_t fkey(int n) { return static_cast<int16_t>(kit_key::kF1 + n - 1); }

// A comparable, printable copy of key_step. The defaults let a table row name just the command, or
// the command and its value, and those rows rely on the member order.
struct step {
  kc command;
  int16_t value = 0;
  screen_click screen = nullptr;
  // The handler counts in the comparison because many screens share button numbers: Return in the
  // shop and in the encounter both give button 100, and only the function tells them apart.
  bool operator==(const step& o) const {
    return command == o.command && value == o.value && screen == o.screen;
  }
};

std::ostream& operator<<(std::ostream& os, const step& s) {
  return os << "{" << static_cast<int>(s.command) << ", " << s.value << (s.screen ? ", screen" : "")
            << "}";
}

enum held : int { kNoMods = 0, kShift = 1, kControl = 2, kAlt = 4 };

// Two ways into the code are used here: steps_of asks which commands a key stands for, and
// handle_key_command carries them out, after which the tests read the log and the globals. SetUp
// leaves free play in town with no key held.
class KeyCommands : public qtest::TestWorld {
 protected:
  void SetUp() override {
    qtest::TestWorld::SetUp();
    // Zeroed before the defaults go in, so a field the defaults leave alone cannot keep a value
    // from an earlier test.
    std::memset(&g_settings, 0, sizeof g_settings);
    set_default_settings(g_settings);
    init_message_log();
    for (char_record& ch : g_chars) reset_char_record(ch);
    std::memset(&g_party, 0, sizeof g_party);
    hold(kNoMods);
    g_game_mode = kModeTown;
    g_ui_state = kUiNone;
    // A cutscene, a walk or a pending quit takes over the keys of free play, so any of the three
    // left set would change the results of the table test.
    g_cutscene_mode = 0;
    g_walk_in_progress = 0;
    g_quit_key = 0;
  }
  // Clears the whole key table first, so each call replaces the modifiers of the last: hold(kAlt)
  // then hold(kShift) leaves only Shift down.
  static void hold(int mods) {
    std::memset(g_key_states, 0, sizeof g_key_states);
    if (mods & kShift) g_key_states[160] = kHeld;
    if (mods & kControl) g_key_states[163] = kHeld;
    if (mods & kAlt) g_key_states[18] = kHeld;
  }
  static std::vector<step> steps_of(int16_t code) {
    key_step raw[kMaxKeySteps];
    const int n = key_command_steps(code, raw);
    std::vector<step> out;
    for (int i = 0; i < n; ++i) out.push_back({raw[i].command, raw[i].value, raw[i].screen});
    return out;
  }
  static std::vector<std::string> log_lines() { return qtest::log_lines(); }
};

// An empty list means the key does nothing in that state. Escape shows how much depends on the
// screen: it is button 101 in training, 100 in the notebook, 0 in the medals screen and 1 in a
// choice, and it does nothing in an encounter.
TEST_F(KeyCommands, TableByModeAndScreen) {
  struct Case {
    const char* name;
    // The same screen can act differently by mode: the save screen and choice panel take letters
    // in play but not on the title screen, while text entry takes them in both.
    int16_t mode, ui;
    // Modifiers must match: m alone is the mage spell, Shift+m is nothing, and Control+m goes to
    // the save and load shortcuts. The settings screen is the exception for Control, as there
    // Control+o is itself a key to bind.
    int mods;
    // Digit keys count from 1 but the values they give count from 0, so digit 3 picks member 2 in
    // the inventory and button 202 in an encounter. F5 and F12 give action bar 7 and 14, the F
    // number plus 2. Code 62, keypad 1, is not taken for the digit in talk.
    int16_t code;
    // Letters count from a = 0, so c gives creature 2 and z object 25. The inventory skips g,
    // which closes the screen: h is 6, not 7, and p is 14, with nothing on q. Choices run from
    // button 100 for a to 124 for y, and z has none. The steps are a list because one key can
    // stand for several commands, as F4 on the title screen does.
    std::vector<step> steps;
  } cases[] = {
      // Free play.
      {"mage spell", kModeTown, kUiNone, kNoMods, letter('m'), {{kc::kActionBar, 2}}},
      {"priest spell", kModeOutdoors, kUiNone, kNoMods, letter('p'), {{kc::kActionBar, 3}}},
      {"discipline", kModeCombat, kUiNone, kNoMods, letter('d'), {{kc::kActionBar, 4}}},
      {"get items", kModeTown, kUiNone, kNoMods, letter('g'), {{kc::kActionBar, 5}}},
      {"Shift+m is not the mage spell", kModeTown, kUiNone, kShift, letter('m'), {}},
      {"Control+m goes to the shortcuts", kModeTown, kUiNone, kControl, letter('m'), {{kc::kSaveLoadShortcut}}},
      {"weapon mode", kModeCombat, kUiNone, kNoMods, letter('s'), {{kc::kToggleWeapon}}},
      {"ask by letter in town", kModeTown, kUiNone, kNoMods, letter('a'), {{kc::kAskByLetter}}},
      {"no ask by letter outdoors", kModeOutdoors, kUiNone, kNoMods, letter('a'), {}},
      {"use by letter outdoors", kModeOutdoors, kUiNone, kNoMods, letter('u'), {{kc::kUseByLetter}}},
      {"first quick-use slot", kModeTown, kUiNone, kNoMods, fkey(5), {{kc::kActionBar, 7}}},
      {"last quick-use slot", kModeCombat, kUiNone, kNoMods, fkey(12), {{kc::kActionBar, 14}}},
      {"instructions", kModeTown, kUiNone, kNoMods, fkey(1), {{kc::kActionBar, 101}}},
      {"world map", kModeTown, kUiNone, kNoMods, letter('w'), {{kc::kActionBar, 102}}},
      {"combat", kModeTown, kUiNone, kNoMods, letter('f'), {{kc::kActionBar, 110}}},
      {"bindings 20 and 22 do nothing", kModeTown, kUiNone, kNoMods, letter('i'), {}},
      {"Shift+c does nothing", kModeTown, kUiNone, kShift, letter('c'), {}},
      {"typed command", kModeTown, kUiNone, kShift, letter('d'), {{kc::kTypedCommand}}},
      {"game menu", kModeOutdoors, kUiNone, kNoMods, kit_key::kEscape, {{kc::kGameMenu}}},
      {"quicksave", kModeTown, kUiNone, kNoMods, fkey(3), {{kc::kQuicksave}}},
      {"quickload", kModeTown, kUiNone, kNoMods, fkey(4), {{kc::kQuickload}}},
      {"wait on Space", kModeTown, kUiNone, kNoMods, kit_key::kSpace, {{kc::kWait}}},
      {"wait on keypad 5", kModeCombat, kUiNone, kNoMods, kit_key::kPad5, {{kc::kWait}}},
      {"first member", kModeTown, kUiNone, kNoMods, digit(1), {{kc::kSelectMember, 0}}},
      {"fourth member", kModeOutdoors, kUiNone, kNoMods, digit(4), {{kc::kSelectMember, 3}}},
      {"no member keys in combat", kModeCombat, kUiNone, kNoMods, digit(1), {}},
      {"statistics", kModeCombat, kUiNone, kShift, 87, {{kc::kShowStats}}},
      // Cutscenes, quitting and Control.
      // Prompts of play.
      {"friend target: number keys", kModeTown, kUiTargetFriend, kNoMods, digit(2), {{kc::kSelectMember, 1}}},
      {"friend target: Escape", kModeCombat, kUiTargetFriend, kNoMods, kit_key::kEscape, {{kc::kCancelTarget}}},
      {"creature target: letters", kModeCombat, kUiTargetCreature, kNoMods, letter('c'), {{kc::kPickCreature, 2}}},
      {"space target with letters", kModeCombat, kUiTargetSpaceLetters, kNoMods, letter('a'), {{kc::kPickCreature, 0}}},
      {"space target: no letters", kModeCombat, kUiTargetSpace, kNoMods, letter('a'), {}},
      {"ask: Escape", kModeTown, kUiAskLetter, kNoMods, kit_key::kEscape, {{kc::kCancelAsk}}},
      {"ask: letter", kModeTown, kUiAskLetter, kNoMods, letter('b'), {{kc::kPickCreature, 1}}},
      {"ask: keypad is no letter", kModeTown, kUiAskLetter, kNoMods, 62, {}},
      {"use: letter", kModeTown, kUiUseLetter, kNoMods, letter('z'), {{kc::kPickObject, 25}}},
      {"use: Escape", kModeTown, kUiUseLetter, kNoMods, kit_key::kEscape, {{kc::kCancelUse}}},
      // Screens of play.
      {"inventory: Escape", kModeTown, kUiInventory, kNoMods, kit_key::kEscape, {{kc::kCloseInventory}}},
      {"inventory: get-items key", kModeTown, kUiInventory, kNoMods, letter('g'), {{kc::kCloseInventory}}},
      {"inventory: a", kModeTown, kUiInventory, kNoMods, letter('a'), {{kc::kInventoryEntry, 0}}},
      {"inventory: h after the skipped g", kModeTown, kUiInventory, kNoMods, letter('h'), {{kc::kInventoryEntry, 6}}},
      {"inventory: p", kModeTown, kUiInventory, kNoMods, letter('p'), {{kc::kInventoryEntry, 14}}},
      {"inventory: q", kModeTown, kUiInventory, kNoMods, letter('q'), {}},
      {"inventory: number key", kModeTown, kUiInventory, kNoMods, digit(3), {{kc::kSelectMember, 2}}},
      {"state 12 has no screen: Return", kModeTown, 12, kNoMods, kit_key::kReturn, {}},
      {"training: Escape", kModeTown, kUiTraining, kNoMods, kit_key::kEscape, {{kc::kScreenButton, 101, click_training_screen}}},
      {"training: Return", kModeTown, 16, kNoMods, kit_key::kReturn, {{kc::kScreenButton, 100, click_training_screen}}},
      {"medals: Escape", kModeTown, kUiMedals, kNoMods, kit_key::kEscape, {{kc::kScreenButton, 0, click_medals_screen}}},
      {"talk: digit 1", kModeTown, kUiTalk, kNoMods, digit(1), {{kc::kScreenButton, 200, click_talk_window}}},
      {"talk: digit 8", kModeTown, kUiTalk, kNoMods, digit(8), {{kc::kScreenButton, 207, click_talk_window}}},
      {"talk: digit 9", kModeTown, kUiTalk, kNoMods, digit(9), {}},
      {"talk: keypad 1", kModeTown, kUiTalk, kNoMods, 62, {}},
      {"talk: Escape", kModeTown, kUiTalk, kNoMods, kit_key::kEscape, {{kc::kScreenButton, 101, click_talk_window}}},
      {"game menu: Escape", kModeTown, kUiGameMenu, kNoMods, kit_key::kEscape, {{kc::kScreenButton, 100, click_game_menu}}},
      {"game menu: Return", kModeTown, kUiGameMenu, kNoMods, kit_key::kReturn, {}},
      {"confirm: Escape", kModeCombat, kUiConfirm, kNoMods, kit_key::kEscape, {{kc::kScreenButton, 101, click_confirm_dialog}}},
      {"save: typing", kModeTown, kUiSave, kNoMods, letter('k'), {{kc::kTypeChar, 'k'}}},
      {"save: typing with Shift", kModeTown, kUiSave, kShift, letter('k'), {{kc::kTypeChar, 'K'}}},
      {"save: Delete", kModeTown, kUiSave, kNoMods, kit_key::kDelete, {{kc::kBackspace}}},
      {"save: Backspace", kModeTown, kUiSave, kNoMods, kit_key::kBackspace, {{kc::kBackspace}}},
      {"save: Return", kModeTown, kUiSave, kNoMods, kit_key::kReturn, {{kc::kScreenButton, 100, click_save_load_screen}}},
      {"load: no typing", kModeTown, kUiLoad, kNoMods, letter('k'), {}},
      {"text entry: digit", kModeTown, kUiTextEntry, kNoMods, digit(5), {{kc::kTypeChar, '5'}}},
      {"choice: a", kModeTown, kUiChoice, kNoMods, letter('a'), {{kc::kScreenButton, 100, click_choice_panel}}},
      {"choice: y", kModeTown, kUiChoice, kNoMods, letter('y'), {{kc::kScreenButton, 124, click_choice_panel}}},
      {"choice: z", kModeTown, kUiChoice, kNoMods, letter('z'), {}},
      {"choice: Escape", kModeTown, kUiChoice, kNoMods, kit_key::kEscape, {{kc::kScreenButton, 1, click_choice_panel}}},
      {"choice: Return", kModeTown, kUiChoice, kNoMods, kit_key::kReturn, {{kc::kScreenButton, 0, click_choice_panel}}},
      {"notebook: Escape", kModeTown, kUiNotebook, kNoMods, kit_key::kEscape, {{kc::kScreenButton, 100, click_notebook_window}}},
      {"shop: Return", kModeTown, kUiShop, kNoMods, kit_key::kReturn, {{kc::kScreenButton, 100, click_shop_window}}},
      {"pages: Escape", kModeTown, kUiPicturePages, kNoMods, kit_key::kEscape, {{kc::kScreenButton, 100, click_picture_pages}}},
      {"spell choice: Escape", kModeCombat, kUiSpellChoice, kNoMods, kit_key::kEscape, {{kc::kScreenButton, 101, click_spell_choice_window}}},
      {"party window: Return", kModeTown, kUiPartyEdit, kNoMods, kit_key::kReturn, {{kc::kScreenButton, 100, click_party_window}}},
      {"world map: Escape", kModeOutdoors, kUiWorldMap, kNoMods, kit_key::kEscape, {{kc::kScreenButton, 100, click_world_map}}},
      {"settings: Escape", kModeTown, kUiSettings, kNoMods, kit_key::kEscape, {{kc::kScreenButton, 101, click_settings_window}}},
      {"settings: a key to bind", kModeTown, kUiSettings, kNoMods, letter('q'), {{kc::kBindKey, letter('q')}}},
      {"settings: Control is not diverted", kModeTown, kUiSettings, kControl, letter('o'), {{kc::kBindKey, letter('o')}}},
      {"encounter: digit 3", kModeTown, kUiSpecial, kNoMods, digit(3), {{kc::kScreenButton, 202, click_encounter_dialog}}},
      {"encounter: Return", kModeTown, kUiSpecial, kNoMods, kit_key::kReturn, {{kc::kScreenButton, 100, click_encounter_dialog}}},
      {"encounter: Escape", kModeTown, kUiSpecial, kNoMods, kit_key::kEscape, {}},
      // Title screen and its menus.
      {"title: any key", kModeTitle, kUiNone, kNoMods, letter('x'), {{kc::kTitleKey}}},
      {"title: F4", kModeTitle, kUiNone, kNoMods, fkey(4), {{kc::kTitleKey}, {kc::kTitleQuickload}}},
      {"title: medals", kModeTitle, kUiMedals, kNoMods, kit_key::kReturn, {{kc::kScreenButton, 0, click_medals_screen}}},
      {"title: save screen, no typing", kModeTitle, kUiSave, kNoMods, letter('k'), {}},
      {"title: load screen Escape", kModeTitle, kUiLoad, kNoMods, kit_key::kEscape, {{kc::kScreenButton, 101, click_save_load_screen}}},
      {"title: text entry typing", kModeTitle, kUiTextEntry, kNoMods, letter('k'), {{kc::kTypeChar, 'k'}}},
      {"title: choice, no letters", kModeTitle, kUiChoice, kNoMods, letter('a'), {}},
      {"title: choice Escape", kModeTitle, kUiChoice, kNoMods, kit_key::kEscape, {{kc::kScreenButton, 1, click_choice_panel}}},
      {"title: settings", kModeTitle, kUiSettings, kNoMods, letter('q'), {{kc::kBindKey, letter('q')}}},
      {"title: world map has no keys", kModeTitle, kUiWorldMap, kNoMods, kit_key::kEscape, {}},
      {"title: Control+o", kModeTitle, kUiNone, kControl, letter('o'), {{kc::kSaveLoadShortcut}}},
      {"another mode takes no keys", 5, kUiNone, kNoMods, letter('m'), {}},
  };
  // Each case sets mode, state and modifiers afresh, so cases do not lean on each other and can
  // stand in any order.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_game_mode = c.mode;
    g_ui_state = c.ui;
    hold(c.mods);
    EXPECT_EQ(steps_of(c.code), c.steps);
  }
}

// Each of the three flags is set on its own over free play, where m would otherwise be the mage
// spell. The test shows that each wins over the binding, not how they rank among themselves.
TEST_F(KeyCommands, CutsceneQuitAndWalkComeFirst) {
  g_cutscene_mode = 1;
  EXPECT_EQ(steps_of(kit_key::kEscape), std::vector<step>{{kc::kJumpCutscene}});
  EXPECT_EQ(steps_of(letter('m')), std::vector<step>{{kc::kSkipCutscene}});
  g_cutscene_mode = 0;
  g_quit_key = 1;
  EXPECT_EQ(steps_of(letter('m')), std::vector<step>{{kc::kQuit}});
  g_quit_key = 0;
  g_walk_in_progress = 1;
  EXPECT_EQ(steps_of(letter('m')), std::vector<step>{{kc::kQueueKey}});
  g_ui_state = kUiInventory;  // only free play waits for the walk
  EXPECT_EQ(steps_of(kit_key::kEscape), std::vector<step>{{kc::kCloseInventory}});
}

TEST_F(KeyCommands, AKeyDuringAWalkIsKeptWithItsData) {
  g_walk_in_progress = 1;
  // The data word has a bit high up as well as the lowest one, so a queue that cut it to 16 bits
  // would fail here.
  handle_key_command(letter('m'), 0x40000001u);
  EXPECT_EQ(g_queued_key, letter('m'));
  EXPECT_EQ(g_queued_key_data, 0x40000001u);
}

TEST_F(KeyCommands, RebindingSurvivesTheSettingsFile) {
  init_folders();
  // Stored letter codes count from a = 1, unlike letter(), which adds an offset from 0: k is 11
  // here and kA + 10 there. Binding 1 is the one that leads to action bar 2.
  g_settings.binding_codes[1] = 11;  // the mage spell on Alt+k
  g_settings.modifiers[1] = kModAlt;
  ASSERT_TRUE(save_settings(g_settings));
  // Wipes the values in memory, so that those checked below can only have come through
  // load_settings.
  std::memset(&g_settings, 0, sizeof g_settings);
  load_settings();
  EXPECT_EQ(g_settings.binding_codes[1], 11);
  EXPECT_EQ(g_settings.modifiers[1], kModAlt);
  hold(kAlt);
  EXPECT_EQ(steps_of(letter('k')), (std::vector<step>{{kc::kActionBar, 2}}));
  // Plain k must fail because the modifier is part of the binding, and m because the command was
  // moved, not given a second key.
  hold(kNoMods);
  EXPECT_EQ(steps_of(letter('k')), std::vector<step>{});
  EXPECT_EQ(steps_of(letter('m')), std::vector<step>{});
}

TEST_F(KeyCommands, QuickloadAsksFirst) {
  // Quickload takes two presses. The first, with the flag at 0, only warns; the second goes on to
  // the slot.
  g_quickload_armed = 0;
  handle_key_command(fkey(4), 0);
  EXPECT_EQ(log_lines(), (std::vector<std::string>{
                             "Load Quicksave: This will cause you to lose your progress.",
                             "  Press F4 again to load your Quicksave game."}));
  EXPECT_EQ(g_log_kinds[0], kLogRefusal);
  handle_key_command(fkey(4), 0);  // the slot is empty
  EXPECT_EQ(log_lines().back(), "Load Quicksave: Nothing in Quicksave slot. Press F3 to quicksave game.");
}

TEST_F(KeyCommands, WaitingByMode) {
  handle_key_command(kit_key::kSpace, 0);
  EXPECT_EQ(log_lines(), std::vector<std::string>{"You wait."});

  init_message_log();
  g_game_mode = kModeCombat;
  g_cur_actor = 1;
  g_chars[1].creature_type = 2;
  g_chars[1].health = 5;
  std::strcpy(g_chars[1].name, "Mira");
  g_chars[1].action_state = 4;  // walking: the turn does not end
  handle_key_command(kit_key::kSpace, 0);
  EXPECT_TRUE(log_lines().empty());
  // With the walk over, the same key press now ends the turn; nothing else changed between the
  // two.
  g_chars[1].action_state = 0;
  handle_key_command(kit_key::kSpace, 0);
  EXPECT_EQ(log_lines(), std::vector<std::string>{"Mira waits."});
  EXPECT_EQ(g_log_kinds[0], kLogNotice);

  init_message_log();
  // Mira is still alive and idle, so it is the actor number alone that stops the key.
  g_cur_actor = 9;  // a creature's turn: the key does nothing
  handle_key_command(kit_key::kSpace, 0);
  EXPECT_TRUE(log_lines().empty());
}

TEST_F(KeyCommands, RefusalsAndCancels) {
  struct Case {
    const char* name;
    int16_t mode, ui;
    int mods;
    int16_t code;
    std::vector<std::string> lines;
    // A cancel drops back to kUiNone, but a letter that matches no target leaves the prompt open,
    // so another can be tried.
    int16_t ui_after;
  } cases[] = {
      {"quicksave in combat", kModeCombat, kUiNone, kNoMods, fkey(3), {"Can't Quicksave during combat."}, kUiNone},
      {"ask with nobody in sight", kModeTown, kUiNone, kNoMods, letter('a'),
       {"Ask/Attack: Canceled. No targets visible on screen."}, kUiNone},
      {"use with nothing in sight", kModeTown, kUiNone, kNoMods, letter('u'),
       {"Use: Canceled. No usable objects visible on screen."}, kUiNone},
      {"ask cancelled", kModeTown, kUiAskLetter, kNoMods, kit_key::kEscape, {"Ask/Attack: Canceled."}, kUiNone},
      {"use cancelled", kModeTown, kUiUseLetter, kNoMods, kit_key::kEscape, {"Use: Canceled."}, kUiNone},
      {"target cancelled", kModeCombat, kUiTargetCreature, kNoMods, kit_key::kEscape, {"Action canceled."}, kUiNone},
      {"letter with no target listed", kModeTown, kUiAskLetter, kNoMods, letter('c'), {}, kUiAskLetter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    init_message_log();
    g_game_mode = c.mode;
    g_ui_state = c.ui;
    hold(c.mods);
    handle_key_command(c.code, 0);
    EXPECT_EQ(log_lines(), c.lines);
    EXPECT_EQ(g_ui_state, c.ui_after);
  }

  init_message_log();
  // Shift+d is the typed command, which only logs a message under this setting. The text is
  // wrapped over three log lines, so the count and the last line are checked.
  g_settings.cheat_codes_off = 1;
  hold(kShift);
  // The last case above leaves the ask prompt open, where d would be read as a target letter.
  g_ui_state = kUiNone;
  handle_key_command(letter('d'), 0);
  EXPECT_EQ(log_lines().size(), 3u);
  EXPECT_EQ(log_lines()[2], "support page.");

  init_message_log();
  g_ui_state = kUiTargetCreature;
  // Called directly, cancel_action logs "Action cancelled.", while Escape at a creature prompt
  // logs "Action canceled." The two spellings are separate messages, and both are compared
  // exactly.
  cancel_action();
  EXPECT_EQ(log_lines(), std::vector<std::string>{"Action cancelled."});
  EXPECT_EQ(g_ui_state, kUiNone);
}

TEST_F(KeyCommands, EscapeJumpsTheCutsceneOn) {
  struct Case {
    // Escape moves both values up to the next fixed stop. The story value goes from 1 or 198 to
    // 199 and from 201 or 254 to 255; the scene value goes from 1 or 199 to 200. Zero stays zero,
    // and a value already at its stop, or past it as scene 201 is, does not move.
    uint8_t story, scene;
    uint8_t story_after, scene_after;
  } cases[] = {{1, 1, 199, 200},   {198, 199, 199, 200}, {199, 200, 199, 200},
               {201, 0, 255, 0},   {254, 0, 255, 0},     {0, 0, 0, 0},
               {255, 201, 255, 201}};
  g_cutscene_mode = 1;
  for (const Case& c : cases) {
    store_sdf(21, 9, c.story);
    store_sdf(38, 26, c.scene);
    // Escape must jump without asking for a skip; the last check shows that another key does set
    // this flag.
    g_cutscene_skip = 0;
    handle_key_command(kit_key::kEscape, 0);
    // int{} makes the message print a number; a uint8_t would go out as a character.
    EXPECT_EQ(get_sdf(21, 9), c.story_after) << int{c.story};
    EXPECT_EQ(get_sdf(38, 26), c.scene_after) << int{c.scene};
    EXPECT_EQ(g_cutscene_skip, 0);
  }
  handle_key_command(letter('x'), 0);
  EXPECT_EQ(g_cutscene_skip, 1);
}

}  // namespace
