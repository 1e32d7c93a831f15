// Keys and key bindings: the matching rule with its modifiers, the names of the binding codes,
// the characters keys type, the default bindings, the held-key flags and the keyboard poll.
#include "shell/keys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/platform.h"
#include "shell/frame_draw.h"
#include "shell/frame_loop.h"
#include "shell/key_commands.h"
#include "shell/settings.h"
#include "support/test_world.h"
#include "world/game_state.h"

namespace {

// Checks how key codes become matches, names, characters and held flags. The binding tests call
// the key functions directly and set modifiers through the shared g_key_states table, so a case
// has to fill that table before it asks. The event tests build single events and read the global
// flags afterwards, while the poll tests open a window, inject keys and process events before
// polling. Binding codes and kit key codes are separate numberings: the letter m is binding code
// 13 but kit code kA + 12.
constexpr int16_t kHeld = static_cast<int16_t>(0x8000);

// Takes a lowercase letter only and relies on the kit codes running on from kA without gaps.
int16_t letter(char c) { return static_cast<int16_t>(kit_key::kA + (c - 'a')); }

// Clears the whole table first, so each call replaces the earlier modifiers instead of adding to
// them.
void hold(bool shift, bool control, bool alt) {
  std::memset(g_key_states, 0, sizeof g_key_states);
  if (shift) g_key_states[161] = kHeld;    // right Shift
  if (control) g_key_states[162] = kHeld;  // left Control
  if (alt) g_key_states[18] = kHeld;
}

// A binding without a modifier refuses Shift, Control and Alt alike, while a Shift binding needs
// Shift but tolerates Control beside it. Digit bindings run from 30 for 1 to 38 for 9, with 39 for
// 0.
TEST(KeyBindings, MatchKeyAndModifier) {
  struct Case {
    const char* name;
    int16_t kit, code, modifier;
    bool shift, control, alt;
    bool matches;
  } cases[] = {
      {"m alone", letter('m'), 13, kModNone, false, false, false, true},
      {"m with Shift", letter('m'), 13, kModNone, true, false, false, false},
      {"m with Control", letter('m'), 13, kModNone, false, true, false, false},
      {"m with Alt", letter('m'), 13, kModNone, false, false, true, false},
      {"another letter", letter('n'), 13, kModNone, false, false, false, false},
      {"Shift binding with Shift", letter('c'), 3, kModShift, true, false, false, true},
      {"Shift binding with Shift and Control", letter('c'), 3, kModShift, true, true, false, true},
      {"Shift binding without Shift", letter('c'), 3, kModShift, false, false, false, false},
      {"Control binding", letter('c'), 3, kModControl, false, true, false, true},
      {"Command binding is Control", letter('c'), 3, kModCommand, false, true, false, true},
      {"Control binding without Control", letter('c'), 3, kModControl, true, false, false, false},
      {"Alt binding", letter('c'), 3, kModAlt, false, false, true, true},
      {"Alt binding without Alt", letter('c'), 3, kModAlt, false, true, false, false},
      {"unknown modifier matches anything", letter('c'), 3, 9, true, true, true, true},
      {"Del on Backspace", kit_key::kBackspace, 82, kModNone, false, false, false, true},
      {"Del on Delete", kit_key::kDelete, 82, kModNone, false, false, false, true},
      {"0 on the digit row", kit_key::kDigit0, 39, kModNone, false, false, false, true},
      {"0 on the keypad", kit_key::kPad0, 39, kModNone, false, false, false, true},
      {"1 on the digit row", 52, 30, kModNone, false, false, false, true},
      {"1 on the keypad is not binding 30", 62, 30, kModNone, false, false, false, false},
      {"F5", 14, 54, kModNone, false, false, false, true},
      {"F12", 21, 61, kModNone, false, false, false, true},
      {"F13 has no key", 21, 62, kModNone, false, false, false, false},
      {"Space", kit_key::kSpace, 81, kModNone, false, false, false, true},
      {"slash", 87, 80, kModShift, true, false, false, true},
      {"Esc", kit_key::kEscape, 87, kModNone, false, false, false, true},
      {"Pg Dn", 99, 86, kModNone, false, false, false, true},
      {"code 0 never matches", kit_key::kLeft, 0, kModNone, false, false, false, false},
      {"code 75 matches nothing", 90, 75, kModNone, false, false, false, false},
      {"negative code", letter('a'), -1, kModNone, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The modifiers are not arguments of the match: the first two rows pass the same three values
    // and differ only in what is held here.
    hold(c.shift, c.control, c.alt);
    EXPECT_EQ(key_matches_binding(c.kit, c.code, c.modifier), c.matches);
  }
}

// Code 0 gives an empty name even with a modifier, whereas a code without a key gives a blank
// after any prefix, so 200 with Shift reads "Shift+ ". Modifier 7 is unknown and adds no prefix.
TEST(KeyBindings, Names) {
  struct Case {
    int16_t code, modifier;
    const char* name;
  } cases[] = {
      {0, kModShift, ""},          {13, kModNone, "m"},         {26, kModNone, "z"},
      {3, kModShift, "Shift+c"},   {80, kModShift, "Shift+/"},  {39, kModControl, "Cntrl+0"},
      {30, kModNone, "1"},         {38, kModNone, "9"},         {50, kModNone, "F1"},
      {61, kModAlt, "Alt+F12"},    {65, kModCommand, "Command+F16"}, {81, kModNone, "Space"},
      {82, kModNone, "Del"},       {83, kModNone, "Home"},      {84, kModNone, "End"},
      {85, kModNone, "Pg Up"},     {86, kModNone, "Pg Dn"},     {87, kModNone, "Esc"},
      {70, kModNone, "`"},         {77, kModNone, "'"},         {72, kModNone, "="},
      {75, kModNone, " "},         {200, kModShift, "Shift+ "}, {-3, 7, " "},
  };
  for (const Case& c : cases) {
    char text[kBindingNameBytes];
    // With the buffer full of x, an empty name passes only if the call writes the terminator
    // itself.
    std::memset(text, 'x', sizeof text);
    get_binding_name(c.code, text, c.modifier);
    EXPECT_STREQ(text, c.name) << c.code << "/" << c.modifier;
  }
}

// The last argument of key_is_char decides whether keypad digits count: keypad 7 is '7' only when
// it is true. key_to_char has no such switch and accepts both digit rows.
TEST(KeyBindings, CharactersOfKeys) {
  hold(false, false, false);
  EXPECT_TRUE(key_is_char(kit_key::kSpace, ' ', false));
  EXPECT_TRUE(key_is_char(83, '=', false));
  EXPECT_TRUE(key_is_char(85, '-', false));
  EXPECT_TRUE(key_is_char(92, '\'', false));
  EXPECT_TRUE(key_is_char(letter('q'), 'q', false));
  EXPECT_FALSE(key_is_char(letter('q'), 'Q', false));
  EXPECT_TRUE(key_is_char(kit_key::kDigit0 + 7, '7', false));
  EXPECT_FALSE(key_is_char(kit_key::kPad0 + 7, '7', false));
  EXPECT_TRUE(key_is_char(kit_key::kPad0 + 7, '7', true));
  EXPECT_FALSE(key_is_char(86, '.', true));

  EXPECT_EQ(key_to_char(letter('k')), 'k');
  EXPECT_EQ(key_to_char(kit_key::kPad0 + 3), '3');
  EXPECT_EQ(key_to_char(kit_key::kDigit0), '0');
  EXPECT_EQ(key_to_char(kit_key::kSpace), ' ');
  EXPECT_EQ(key_to_char(85), '-');
  EXPECT_EQ(key_to_char(92), '\'');
  EXPECT_EQ(key_to_char(83), kNoChar);  // '=' is not typed
  EXPECT_EQ(key_to_char(kit_key::kReturn), kNoChar);
  // Shift changes letters only: k becomes K, but the 1 key still gives '1'.
  hold(true, false, false);
  EXPECT_EQ(key_to_char(letter('k')), 'K');
  EXPECT_EQ(key_to_char(kit_key::kDigit0 + 1), '1');
}

TEST(KeyBindings, Defaults) {
  settings_record s;
  // The fill pattern makes bytes that the defaults leave unwritten recognisable in the checks at
  // the end.
  std::memset(&s, 0xAB, sizeof s);
  std::memset(s.modifiers, 0, sizeof s.modifiers);
  set_default_key_bindings(s);
  // The position is the binding number. The empty names at 0, 6 and 17 are bindings without a key,
  // and 7 and 8 share the letter f.
  const char* names[kBindings] = {
      "",   "m",  "p",  "d",  "a",  "g",  "",   "f",  "f",       "F5", "F6",
      "F7", "F8", "F9", "F10", "F11", "F12", "", "F1", "w", "i", "s",
      "Shift+c", "F3", "F4", "Space", "1", "2", "3", "4", "u", "Shift+/"};
  for (int i = 0; i < kBindings; ++i) {
    char name[kBindingNameBytes];
    get_binding_name(s.binding_codes[i], name, s.modifiers[i]);
    EXPECT_STREQ(name, names[i]) << "binding " << i;
  }
  for (int i = 0; i < 17; ++i) EXPECT_EQ(s.sequence[i], i + 1);
  // The checks below use raw byte offsets, so moving a field of the record means changing them
  // too.
  const auto* bytes = reinterpret_cast<const uint8_t*>(&s);
  for (int i = 146; i < 152; ++i) EXPECT_EQ(bytes[i], 0) << i;
  for (int i = 186; i < 190; ++i) EXPECT_EQ(bytes[i], 0) << i;
  EXPECT_EQ(bytes[190], 0xAB);  // the reserved space after is left alone
  EXPECT_EQ(bytes[81], 0xAB);
}

// The key events keep the held flags; every press goes on to the key commands.
class KeyEvents : public qtest::TestWorld {
 protected:
  void SetUp() override {
    qtest::TestWorld::SetUp();
    std::memset(&g_settings, 0, sizeof g_settings);
    // Runs after the clearing, which would otherwise wipe the defaults.
    set_default_settings(g_settings);
    hold(false, false, false);
    g_game_mode = kModeTitle;
    g_ui_state = kUiSettings;  // keys only go to the binding field there
    g_cutscene_mode = 0;
    g_quit_key = 0;
    g_control_held = 0;
    g_quit_flag = 0;
    g_loop_running = 1;
  }
  // Passes the event straight to the handler, so these tests need neither a window nor an event
  // queue.
  static void key(int16_t code, bool down) {
    kit::KEvent ev;
    ev.type = down ? kit::EV_KEY_DOWN : kit::EV_KEY_UP;
    ev.key = code;
    handle_key_event(&ev);
  }
};

// Keypad codes 62 to 65 use flags 0 to 3 and 67 to 70 use flags 4 to 7, because the 5 between them
// has none. Both Control keys share one flag, so each row releases its key before the next begins.
TEST_F(KeyEvents, HeldFlagsFollowPressAndRelease) {
  struct Case {
    int16_t code;
    uint8_t* flag;
  } cases[] = {
      {kit_key::kUp, &g_arrow_held[kArrowUp]},       {kit_key::kLeft, &g_arrow_held[kArrowLeft]},
      {kit_key::kDown, &g_arrow_held[kArrowDown]},   {kit_key::kRight, &g_arrow_held[kArrowRight]},
      {62, &g_keypad_held[0]}, {63, &g_keypad_held[1]}, {64, &g_keypad_held[2]},
      {65, &g_keypad_held[3]}, {67, &g_keypad_held[4]}, {68, &g_keypad_held[5]},
      {69, &g_keypad_held[6]}, {70, &g_keypad_held[7]}, {kit_key::kLeftControl, &g_control_held},
      {kit_key::kRightControl, &g_control_held},
  };
  for (const Case& c : cases) {
    key(c.code, true);
    EXPECT_EQ(*c.flag, 1) << c.code;
    key(c.code, false);
    EXPECT_EQ(*c.flag, 0) << c.code;
  }
  key(kit_key::kPad5, true);  // keypad 5 moves nothing
  // Scans the whole array, since a wrongly handled 5 could set a neighbour's flag.
  for (uint8_t held : g_keypad_held) EXPECT_EQ(held, 0);
}

TEST_F(KeyEvents, ControlQQuitsAtOnce) {
  g_ui_state = kUiNone;  // the title screen
  // Control has to go down before Q, because the Q press looks at the flag this event sets.
  key(kit_key::kLeftControl, true);
  key(kit_key::kQ, true);
  EXPECT_EQ(g_quit_key, 0);  // used by the Q press itself
  EXPECT_EQ(g_quit_flag, 1);
  EXPECT_EQ(g_loop_running, 0);
}

TEST_F(KeyEvents, QWithoutControlDoesNotQuit) {
  key(kit_key::kQ, true);
  EXPECT_EQ(g_quit_key, 0);
  EXPECT_EQ(g_quit_flag, 0);
}

// The poll reads the real platform's key state.
class KeyPoll : public qtest::TestWorld {
 protected:
  // A failed assertion here skips the test body, but GoogleTest still runs TearDown.
  void SetUp() override {
    qtest::TestWorld::SetUp();
    ASSERT_TRUE(kit::init());
    ASSERT_TRUE(kit::window()->open(1024, 768, true, "test", true));
    pump();
  }
  void TearDown() override {
    kit::shutdown();
    qtest::TestWorld::TearDown();
  }
  // Injected keys count for a poll only once the window has processed its events, so call this
  // between the two.
  static void pump() {
    for (int i = 0; i < 8; ++i) kit::window()->process_events(0);
  }
};

TEST_F(KeyPoll, TabShowsNamesInTownAndCombatWithoutAScreen) {
  // Injection takes SDL scancodes, not the kit codes used in the event tests.
  constexpr int kSdlTab = 43;
  constexpr int kSdlLeftControl = 224;
  kit::inject_key(kSdlTab, true);
  kit::inject_key(kSdlLeftControl, true);
  pump();
  struct Case {
    int16_t mode, ui;
    uint8_t names;
  } cases[] = {{kModeTown, kUiNone, 1},        {kModeCombat, kUiAskLetter, 1},
               {kModeOutdoors, kUiNone, 0},    {kModeTown, kUiInventory, 0},
               {kModeTitle, kUiNone, 0}};
  for (const Case& c : cases) {
    g_game_mode = c.mode;
    g_ui_state = c.ui;
    // 7 is neither expected result, so the poll must write the flag in each mode, also when the
    // answer is 0.
    g_show_names = 7;
    poll_keyboard();
    EXPECT_EQ(g_show_names, c.names) << c.mode << "/" << c.ui;
  }
  EXPECT_TRUE(is_control_down());
  EXPECT_EQ(g_control_held, 1);

  kit::inject_key(kSdlTab, false);
  kit::inject_key(kSdlLeftControl, false);
  pump();
  // The last case left the title mode, where names stay hidden even with Tab down. Back in town,
  // the 0 can only come from the release.
  g_game_mode = kModeTown;
  g_ui_state = kUiNone;
  poll_keyboard();
  EXPECT_EQ(g_show_names, 0);
  EXPECT_EQ(g_control_held, 0);
}

}  // namespace
