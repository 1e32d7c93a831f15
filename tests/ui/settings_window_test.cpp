// The settings window: every option row cycles its field, the key binding takes and refuses
// keys, OK writes the settings file and Cancel leaves everything as it was.
#include "ui/settings_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "sample_screen.h"
#include "shell/keys.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "support/test_world.h"
#include "ui/message_log.h"
#include "ui/window_slots.h"
#include "world/fatal_error.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/party_record.h"

namespace fs = std::filesystem;

namespace {

// The top bit of a key state marks the key as held down.
constexpr int16_t kHeld = static_cast<int16_t>(0x8000);
// Key codes for the first argument of click_settings_window; -1 there means a mouse click at the
// given point instead.
constexpr int16_t kReturn = 100, kEscape = 101;

// Takes lower case letters only, counted from kA: 'x' is kA + 23. This is the platform's key
// number, not the code a binding stores, where a is 1 and x is 24.
int16_t letter(char c) { return static_cast<int16_t>(kit_key::kA + (c - 'a')); }

// Sets the modifier keys as bind_pressed_key finds them. The whole table is cleared first, so a
// key from an earlier call never stays down, and the state lasts until the next call.
void hold(bool shift, bool control, bool alt) {
  std::memset(g_key_states, 0, sizeof g_key_states);
  if (shift) g_key_states[160] = kHeld;
  if (control) g_key_states[163] = kHeld;
  if (alt) g_key_states[18] = kHeld;
}

// Only left and top of the result carry the point; the other two values are filler. The vertical
// value goes first, so swapping the arguments would swap x and y.
screen_rect centre_of(screen_rect r) {
  return make_screen_rect((r.top + r.bottom) / 2, (r.left + r.right) / 2, 0, 0);
}

// Clicks at the middle of a place of the window (relative to it), as the window slots pass it.
void click(screen_rect place) {
  const screen_rect c = centre_of(place);
  click_settings_window(-1, c.left, c.top);
}

// Gives each test a screen with no fatal error recorded, a fresh message log and no modifier held.
// These are globals shared by the tests, so they are reset both before and after a test where a
// leftover could change the next one.
class SettingsWindow : public qtest::SampleScreen {
 protected:
  void SetUp() override {
    // A fatal failure in the base only returns from the base's own function; the wrapper makes
    // this one stop too.
    ASSERT_NO_FATAL_FAILURE(SampleScreen::SetUp());
    clear_fatal_error();
    init_message_log();
    hold(false, false, false);
  }
  void TearDown() override {
    hold(false, false, false);
    clear_fatal_error();
    SampleScreen::TearDown();
  }
  static fs::path file() { return kit::display_path(settings_file_path()); }
  // Gives an empty result when the file cannot be opened, so a caller comparing contents must
  // first know that the file exists.
  static std::vector<char> file_bytes() {
    std::vector<char> out;
    if (FILE* f = std::fopen(file().c_str(), "rb")) {
      // An int, because EOF must stay distinct from a byte of 0xFF.
      int c;
      while ((c = std::fgetc(f)) != EOF) out.push_back(static_cast<char>(c));
      std::fclose(f);
    }
    return out;
  }
  // A closed window is recognised by a right edge of 0 in its slot.
  static bool window_open() { return get_window_rect(kWinSettings).right != 0; }
};

// ---- Options ----

struct cycle_case {
  // An option row with the field it changes. The number of texts is also the length of the cycle.
  int16_t row;
  int16_t settings_record::*field;
  std::vector<const char*> values;  // the texts of 0, 1, ...
};

TEST_F(SettingsWindow, EachOptionRowCyclesItsFieldThroughEveryValueAndBack) {
  const cycle_case cases[] = {
      {2, &settings_record::walk_animation, {"Animated (Slower)", "Snap Movement (Faster)"}},
      {3, &settings_record::edge_scroll_speed, {"Normal", "Fast", "Slow"}},
      {4, &settings_record::no_end_turn_warning, {"On", "Off"}},
      {5, &settings_record::arrow_keys_scroll, {"Move Party", "Scroll Terrain View"}},
      {6, &settings_record::keep_party_in_view, {"Off", "On"}},
      {7, &settings_record::turn_order_option, {"On", "Off"}},
      {12, &settings_record::always_start_in_mode, {"Ask at Startup", "Use Current Setting"}},
      {13, &settings_record::graphics_level, {"Draw All", "Don't Draw"}},
      {14, &settings_record::interface_size, {"Normal", "Small", "Large"}},
      {15, &settings_record::large_text, {"Default", "Larger"}},
      {18, &settings_record::sound_volume, {"Off", "Quiet", "Normal"}},
      {19, &settings_record::background_sounds_off, {"On", "Off"}},
  };
  for (const cycle_case& c : cases) {
    SCOPED_TRACE(c.row);
    // Set before opening, because the window works on a copy taken then. The snapshot comes after
    // the change, so the later comparison sees only what the clicks did.
    g_settings.*c.field = 0;
    const settings_record before = g_settings;
    open_settings_window(kSettingsOptionsPage);
    // One click for each value, so the last one wraps. With three values the field goes 1, 2, 0.
    for (size_t step = 1; step <= c.values.size(); ++step) {
      click(settings_option_rect(c.row));
      const int16_t expected = static_cast<int16_t>(step % c.values.size());
      EXPECT_EQ(g_settings_copy.*c.field, expected);
      EXPECT_STREQ(settings_option_value(c.row), c.values[expected]);
    }
    EXPECT_EQ(std::memcmp(&g_settings, &before, sizeof before), 0) << "only the copy changes";
    // Closes without saving, so the next row opens with a new copy.
    click_settings_window(kEscape, 0, 0);
  }
}

// The value 2 lies outside the two that the row cycles through. Stepping on modulo 2 would give 1,
// but the click must go to 0.
TEST_F(SettingsWindow, ExtraDetailsAtMinimumShowNothingAndOneClickDrawsAll) {
  g_settings.graphics_level = 2;
  open_settings_window(kSettingsOptionsPage);
  EXPECT_STREQ(settings_option_value(13), "");
  click(settings_option_rect(13));
  EXPECT_EQ(g_settings_copy.graphics_level, 0);
}

// On the title screen the row shows a hint and ignores clicks. In a game one click steps two
// values separately: the party's wraps from 3 to 0 at once, without waiting for OK, while the
// copy's goes from 1 to 2. The text shown follows the party's value.
TEST_F(SettingsWindow, DifficultyChangesOnlyInARunningGame) {
  g_settings.difficulty = 1;
  g_party.difficulty = 3;
  open_settings_window(kSettingsOptionsPage);  // on the title screen
  EXPECT_STREQ(settings_option_value(1), "Load a saved game to change this.");
  click(settings_option_rect(1));
  EXPECT_EQ(g_settings_copy.difficulty, 1);
  EXPECT_EQ(g_party.difficulty, 3);
  click_settings_window(kEscape, 0, 0);

  g_game_mode = kModeTown;
  open_settings_window(kSettingsOptionsPage);
  EXPECT_STREQ(settings_option_value(1), "Torment");
  click(settings_option_rect(1));
  EXPECT_EQ(g_party.difficulty, 0);  // after Torment comes Casual
  EXPECT_EQ(g_settings_copy.difficulty, 2);
  EXPECT_STREQ(settings_option_value(1), "Casual");
}

TEST_F(SettingsWindow, HeadingsAndEmptyRowsDoNothingAndRowNineOpensTheKeyboard) {
  open_settings_window(kSettingsOptionsPage);
  const settings_record before = g_settings_copy;
  // Rows without an option of their own. The whole record is compared, so a click that reached a
  // neighbouring field would be noticed as well.
  for (int16_t row : {0, 8, 10, 11, 16, 17, 20, 25}) click(settings_option_rect(row));
  EXPECT_EQ(std::memcmp(&g_settings_copy, &before, sizeof before), 0);
  EXPECT_EQ(g_settings_page, kSettingsOptionsPage);
  click(settings_option_rect(9));
  EXPECT_EQ(g_settings_page, kSettingsKeyboardPage);
  click(kSettingsEditGame);
  EXPECT_EQ(g_settings_page, kSettingsOptionsPage);
}

// The creatures of the town follow a difficulty changed in the window once OK is pressed;
// Cancel keeps the game's new difficulty but re-levels nobody.
TEST_F(SettingsWindow, OkReLevelsTheCreaturesForAChangedDifficulty) {
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    // The difficulty row takes clicks only in a running game. The party's value is set again on
    // each pass because the click leaves 2 behind, even after Cancel.
    g_game_mode = kModeTown;
    g_party.difficulty = 1;
    char_record& beast = g_chars[8];
    reset_char_record(beast);
    beast.slot = 8;
    beast.creature_type = 1;
    beast.level = 4;
    recalc_max_health_energy(beast);
    // Starts at full health, so that after OK the health can be expected to equal the new maximum.
    beast.health = beast.max_health;
    const int16_t normal = beast.max_health;
    ASSERT_GT(normal, 3);
    open_settings_window(kSettingsOptionsPage);
    click(settings_option_rect(1));  // Hard
    click(ok ? kSettingsOk : kSettingsCancel);
    EXPECT_EQ(g_party.difficulty, 2);
    if (ok) {
      EXPECT_GT(beast.max_health, normal) << "a hard creature is tougher";
      EXPECT_EQ(beast.health, beast.max_health);
    } else {
      EXPECT_EQ(beast.max_health, normal);
    }
  }
}

// The field is an off switch: the first click turns 0 into 1 and silences the music, the second
// turns it back. Each change sits in the copy until OK applies it, so the music must still play
// between the click and OK.
TEST_F(SettingsWindow, BackgroundSoundsStopAndStartAgainAtOk) {
  init_sounds();
  update_background_sound();
  ASSERT_TRUE(sound_is_playing(kTitleMusic)) << "the title music plays on the title screen";
  open_settings_window(kSettingsOptionsPage);
  click(settings_option_rect(19));  // off
  EXPECT_TRUE(sound_is_playing(kTitleMusic)) << "nothing changes before OK";
  click(kSettingsOk);
  EXPECT_FALSE(sound_is_playing(kTitleMusic));
  open_settings_window(kSettingsOptionsPage);
  click(settings_option_rect(19));  // on
  click(kSettingsOk);
  EXPECT_TRUE(sound_is_playing(kTitleMusic));
}

// ---- Key bindings ----

struct key_case {
  // A key press with the modifiers held and the binding it should leave. For a refused key code
  // and modifier are not looked at.
  const char* name;
  bool shift, control, alt;
  int16_t kit_key;
  bool taken;
  int16_t code, modifier;
};

// Codes of letters count from a as 1, so x is 24 and s is 19. The modifier is a single number, 1
// for Shift, 2 for Control and 3 for Alt, so a binding keeps just one. Shift wins over Control,
// which is why Shift+Control+s is taken although Control+s is reserved.
TEST_F(SettingsWindow, AWaitingBindingTakesAKeyOrRefusesAReservedOne) {
  const key_case cases[] = {
      {"x", false, false, false, letter('x'), true, 24, 0},
      {"Shift+x", true, false, false, letter('x'), true, 24, 1},
      {"Control+x", false, true, false, letter('x'), true, 24, 2},
      {"Alt+x", false, false, true, letter('x'), true, 24, 3},
      {"Shift+Control+s takes Shift", true, true, false, letter('s'), true, 19, 1},
      {"F5", false, false, false, static_cast<int16_t>(kit_key::kF1 + 4), true, 54, 0},
      {"Delete", false, false, false, kit_key::kDelete, true, 82, 0},
      {"Shift+d is reserved", true, false, false, letter('d'), false, 0, 0},
      {"Control+s is reserved", false, true, false, letter('s'), false, 0, 0},
      {"Control+o is reserved", false, true, false, letter('o'), false, 0, 0},
      {"Control+q is reserved", false, true, false, letter('q'), false, 0, 0},
      {"Shift alone is no key", true, false, false, 5, false, 0, 0},
  };
  for (const key_case& c : cases) {
    SCOPED_TRACE(c.name);
    open_settings_window(kSettingsKeyboardPage);
    // Written after opening, which would otherwise overwrite the copy. The known code 13 lets a
    // refusal be told from a change.
    g_settings_copy.binding_codes[3] = 13;  // m
    g_settings_copy.modifiers[3] = 0;
    click(settings_binding_rect(3));
    ASSERT_EQ(g_binding_edited, 3);
    // The modifiers must be down before the call, since its argument carries only the key itself.
    // They are released straight after, so the clicks and Escape that follow run without them.
    hold(c.shift, c.control, c.alt);
    bind_pressed_key(c.kit_key);
    hold(false, false, false);
    if (c.taken) {
      EXPECT_EQ(g_binding_edited, -1);
      EXPECT_EQ(g_settings_copy.binding_codes[3], c.code);
      EXPECT_EQ(g_settings_copy.modifiers[3], c.modifier);
    } else {
      EXPECT_EQ(g_binding_edited, 3) << "still waiting";
      EXPECT_EQ(g_settings_copy.binding_codes[3], 13);
      // Escape then leaves the command without a shortcut, and the window open.
      click_settings_window(kEscape, 0, 0);
      EXPECT_EQ(g_binding_edited, -1);
      EXPECT_EQ(g_settings_copy.binding_codes[3], 0);
      EXPECT_TRUE(window_open());
    }
    // After a refusal this is the second Escape: the first only ended the waiting, and this one
    // closes the window.
    click_settings_window(kEscape, 0, 0);
    EXPECT_FALSE(window_open());
  }
}

// The second click only ends the waiting. It clears the first command to 0 but does not start an
// edit of the second, whose code stays as it was.
TEST_F(SettingsWindow, ASecondCommandWhileOneWaitsClearsTheFirst) {
  open_settings_window(kSettingsKeyboardPage);
  click(settings_binding_rect(1));
  click(settings_binding_rect(2));
  EXPECT_EQ(g_binding_edited, -1);
  EXPECT_EQ(g_settings_copy.binding_codes[1], 0);
  EXPECT_EQ(g_settings_copy.binding_codes[2], g_settings.binding_codes[2]);
  click(settings_binding_rect(20));  // the unnamed slot takes no click
  EXPECT_EQ(g_binding_edited, -1);
}

TEST_F(SettingsWindow, RestoreDefaultsPutsBackKeysAndModifiersCancelKeepsTheOldOnes) {
  // Changed before opening, so that the copy starts away from the defaults and restoring has
  // something to undo.
  g_settings.binding_codes[1] = 24;
  g_settings.modifiers[1] = 2;  // Control+x for the mage spells
  const settings_record before = g_settings;
  open_settings_window(kSettingsKeyboardPage);
  click(kSettingsRestoreDefaults);
  EXPECT_EQ(g_settings_copy.binding_codes[1], 13);  // m
  EXPECT_EQ(g_settings_copy.modifiers[1], 0) << "the default key comes without Control";
  // Command 31 has Shift by default, so restoring must write each modifier's own default and not
  // simply zero them.
  EXPECT_EQ(g_settings_copy.modifiers[31], 1);
  click(kSettingsCancel);
  EXPECT_FALSE(window_open());
  EXPECT_EQ(std::memcmp(&g_settings, &before, sizeof before), 0);
}

// ---- OK and Cancel ----

TEST_F(SettingsWindow, OkWritesAFileThatAFreshStartReadsBack) {
  // Changes made on both pages go into the same copy, so one OK has to save the options and the
  // binding together.
  open_settings_window(kSettingsOptionsPage);
  click(settings_option_rect(2));   // snap movement
  click(settings_option_rect(18));  // sound off (from 2)
  click(settings_option_rect(9));
  click(settings_binding_rect(7));
  bind_pressed_key(letter('k'));
  click(kSettingsOk);
  EXPECT_FALSE(window_open());
  EXPECT_EQ(g_ui_state, kUiNone);
  EXPECT_EQ(g_settings.walk_animation, 1);
  EXPECT_EQ(g_quit_flag, 0);

  // Wiped so that the non-zero values checked below can only come from the file: 1 for the walk
  // and 11 for k, the eleventh letter.
  std::memset(&g_settings, 0, sizeof g_settings);
  load_settings();
  EXPECT_EQ(g_settings.walk_animation, 1);
  EXPECT_EQ(g_settings.sound_volume, 0);
  EXPECT_EQ(g_settings.binding_codes[7], 11);
}

TEST_F(SettingsWindow, CancelAndEscapeWriteNothing) {
  for (bool by_key : {false, true}) {
    SCOPED_TRACE(by_key ? "Escape" : "Cancel");
    // With the file gone, its presence afterwards would prove a write. Removing a file that does
    // not exist is no error, so the second pass needs no check.
    fs::remove(file());
    const settings_record before = g_settings;
    open_settings_window(kSettingsOptionsPage);
    click(settings_option_rect(2));
    if (by_key)
      click_settings_window(kEscape, 0, 0);
    else
      click(kSettingsCancel);
    EXPECT_FALSE(window_open());
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_EQ(std::memcmp(&g_settings, &before, sizeof before), 0);
  }
}

TEST_F(SettingsWindow, ReturnIsOkOnBothPages) {
  for (int16_t page : {kSettingsOptionsPage, kSettingsKeyboardPage}) {
    // Removed on each pass, otherwise the file written from the first page would satisfy the check
    // for the second.
    fs::remove(file());
    open_settings_window(page);
    click_settings_window(kReturn, 0, 0);
    EXPECT_FALSE(window_open());
    EXPECT_TRUE(fs::exists(file())) << page;
  }
}

// A settings file that cannot be written when OK is pressed: the player is told and plays on.
TEST_F(SettingsWindow, OkWithAFileThatCannotBeWrittenSaysSoAndTheGameGoesOn) {
  // Puts a good file in place first; its bytes must survive the failed save.
  ASSERT_TRUE(save_settings(g_settings));
  const std::vector<char> old = file_bytes();
  g_game_mode = kModeTown;
  open_settings_window(kSettingsOptionsPage);
  // Once the window is open the file's place is taken: nothing can be written there any more.
  fs::create_directory(file().string() + ".new");
  click(settings_option_rect(2));
  // Captured only around OK, so the text checked below comes from the save and not from opening
  // the window.
  testing::internal::CaptureStderr();
  click(kSettingsOk);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(window_open());
  EXPECT_TRUE(qtest::logged("The settings could not be saved."));
  EXPECT_NE(err.find("Quellan3Settings.dat"), std::string::npos);
  EXPECT_EQ(g_quit_flag, 0);
  EXPECT_EQ(fatal_error_reason(), "");
  EXPECT_EQ(g_settings.walk_animation, 1) << "the new settings hold for this run";
  EXPECT_EQ(file_bytes(), old);
}

// ---- Through the player's input ----

TEST_F(SettingsWindow, TheTitleButtonOpensItAndTypedKeysReachTheBinding) {
  // The button's rectangle is relative to the title picture, so the origin is added to get screen
  // coordinates; 5 pixels more puts the click inside the corner.
  const screen_rect& b = g_title_button_rects[kTitleSettings];
  click_at(b.left + g_title_origin_x + 5, b.top + g_title_origin_y + 5);
  pump();
  // Stops here if the window did not open, since the clicks below are meant for it.
  ASSERT_EQ(g_ui_state, kUiSettings);
  click_in(kWinSettings, settings_option_rect(9).left + 5, settings_option_rect(9).top + 5);
  click_in(kWinSettings, settings_binding_rect(25).left + 5, settings_binding_rect(25).top + 5);
  ASSERT_EQ(g_binding_edited, 25);
  kit::inject_key(26, true);  // the scancode of W
  kit::inject_key(26, false);
  pump();
  EXPECT_EQ(g_binding_edited, -1);
  // The typed key has passed from scancode to letter to binding code: w is the twenty-third
  // letter.
  EXPECT_EQ(g_settings_copy.binding_codes[25], 23);  // w
}

// ---- Pixels ----

TEST_F(SettingsWindow, BothPagesDrawAsBefore) {
  // The first checksum is taken before the page changes. The second is taken with command 4
  // waiting for a key, so it also covers how a waiting binding looks. On a mismatch the message
  // prints the new value in hex.
  open_settings_window(kSettingsOptionsPage);
  const uint64_t options = frame_checksum();
  click(settings_option_rect(9));
  click(settings_binding_rect(4));
  const uint64_t keyboard = frame_checksum();
  EXPECT_EQ(options, 0xee4bb19d9768d7bfull) << hex(options);
  EXPECT_EQ(keyboard, 0xfc098eb7b63f7da9ull) << hex(keyboard);
}

}  // namespace
