#include "shell/keys.h"

#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "shell/frame_loop.h"
#include "shell/key_commands.h"
#include "shell/settings.h"
#include "world/game_state.h"
#include "world/session_state.h"
#include "world/utilities.h"

int16_t g_key_states[kVirtualKeys] = {};
uint8_t g_show_names = 0;
uint8_t g_show_fps = 0;
uint8_t g_arrow_held[4] = {0, 0, 0, 0};
uint8_t g_keypad_held[8] = {0, 0, 0, 0, 0, 0, 0, 0};
uint8_t g_control_held = 0;
uint8_t g_quit_key = 0;

namespace {

// Windows virtual keys the game asks about.
constexpr int kVkLeftButton = 1;
constexpr int kVkTab = 9;
constexpr int kVkAlt = 18;
constexpr int kVkLeftShift = 160;
constexpr int kVkRightShift = 161;
constexpr int kVkLeftControl = 162;
constexpr int kVkRightControl = 163;

bool vk_held(int vk) { return (g_key_states[vk] & 0xFF00) != 0; }

// A binding code's key: up to two kit key codes (-1 none) and its name.
struct binding_key {
  int16_t kit1;
  int16_t kit2;
  const char* name;
};

struct named_binding {
  int16_t code;
  binding_key key;
};

// The codes that are not letters, digits or function keys.
constexpr named_binding kNamedBindings[] = {
    {70, {88, -1, "`"}},       {71, {85, -1, "-"}},       {72, {83, -1, "="}},
    {73, {89, -1, "["}},       {74, {91, -1, "]"}},       {76, {82, -1, ";"}},
    {77, {92, -1, "'"}},       {78, {84, -1, ","}},       {79, {86, -1, "."}},
    {80, {87, -1, "/"}},       {81, {4, -1, "Space"}},    {82, {22, 95, "Del"}},
    {83, {94, -1, "Home"}},    {84, {93, -1, "End"}},     {85, {98, -1, "Pg Up"}},
    {86, {99, -1, "Pg Dn"}},   {87, {24, -1, "Esc"}},
};

constexpr const char* kLetterNames[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i",
                                        "j", "k", "l", "m", "n", "o", "p", "q", "r",
                                        "s", "t", "u", "v", "w", "x", "y", "z"};
constexpr const char* kDigitNames[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};

constexpr int16_t kFirstLetterCode = 1;   // a..z: 1..26
constexpr int16_t kFirstDigitCode = 30;   // 1..9: 30..38
constexpr int16_t kDigitZeroCode = 39;
constexpr int16_t kFirstFKeyCode = 50;    // F1..F12: 50..61
constexpr int16_t kLastFKeyCode = 61;
constexpr int16_t kLastFKeyName = 65;     // F13..F16 have names but no keys

// The kit keys and name of a binding code; name nullptr for a code with no name of its own.
binding_key key_of_binding(int16_t code) {
  if (code >= kFirstLetterCode && code < kFirstLetterCode + 26) {
    const int16_t i = static_cast<int16_t>(code - kFirstLetterCode);
    return {static_cast<int16_t>(kit_key::kA + i), -1, kLetterNames[i]};
  }
  if (code >= kFirstDigitCode && code < kFirstDigitCode + 9) {
    const int16_t i = static_cast<int16_t>(code - kFirstDigitCode);
    return {static_cast<int16_t>(kit_key::kDigit0 + 1 + i), -1, kDigitNames[i]};
  }
  if (code == kDigitZeroCode) return {kit_key::kDigit0, kit_key::kPad0, "0"};
  if (code >= kFirstFKeyCode && code <= kLastFKeyCode)
    return {static_cast<int16_t>(kit_key::kF1 + code - kFirstFKeyCode), -1, nullptr};
  for (const named_binding& b : kNamedBindings)
    if (b.code == code) return b.key;
  return {-1, -1, nullptr};
}

const char* modifier_prefix(int16_t modifier) {
  switch (modifier) {
    case kModShift: return "Shift+";
    case kModControl: return "Cntrl+";
    case kModAlt: return "Alt+";
    case kModCommand: return "Command+";
    default: return "";
  }
}

struct default_binding {
  int16_t code;
  int16_t modifier;
};

// The keys of bindings 0..31 in a fresh settings file.
constexpr default_binding kDefaultBindings[kBindings] = {
    {0, 0},                        // 0 party window: no key
    {13, 0},                       // 1 m: mage spell
    {16, 0},                       // 2 p: priest spell
    {4, 0},                        // 3 d: battle discipline
    {1, 0},                        // 4 a: Ask/Attack by letter
    {7, 0},                        // 5 g: get items
    {0, 0},                        // 6 text window: no key
    {6, 0},                        // 7 f: start combat, or ask to end it
    {6, 0},                        // 8 f: the same
    {54, 0}, {55, 0}, {56, 0}, {57, 0},
    {58, 0}, {59, 0}, {60, 0}, {61, 0},  // 9..16 F5..F12: quick-use slots
    {0, 0},                        // 17 game menu: no key (Escape)
    {50, 0},                       // 18 F1: instructions
    {23, 0},                       // 19 w: world map
    {9, 0},                        // 20 i
    {19, 0},                       // 21 s: weapon mode
    {3, kModShift},                // 22 Shift+c
    {52, 0},                       // 23 F3: quicksave
    {53, 0},                       // 24 F4: load the quicksave
    {81, 0},                       // 25 Space: wait
    {30, 0}, {31, 0}, {32, 0}, {33, 0},  // 26..29 1..4: party members
    {21, 0},                       // 30 u: Use by letter
    {80, kModShift},               // 31 Shift+/: statistics
};

}  // namespace

bool is_shift_down() { return vk_held(kVkLeftShift) || vk_held(kVkRightShift); }
bool is_control_down() { return vk_held(kVkLeftControl) || vk_held(kVkRightControl); }

bool key_matches_binding(int16_t kit_code, int16_t binding_code, int16_t modifier) {
  const binding_key key = key_of_binding(binding_code);
  if (kit_code < 0 || (kit_code != key.kit1 && kit_code != key.kit2)) return false;
  switch (modifier) {
    case kModNone: return !is_shift_down() && !is_control_down() && !vk_held(kVkAlt);
    case kModShift: return is_shift_down();
    case kModControl:
    case kModCommand: return is_control_down();
    case kModAlt: return vk_held(kVkAlt);
    default: return true;
  }
}

void get_binding_name(int16_t code, char* text, int16_t modifier) {
  if (text == nullptr) return;
  if (code == 0) {
    text[0] = '\0';
    return;
  }
  char fkey[8];
  const char* name = key_of_binding(code).name;
  if (code >= kFirstFKeyCode && code <= kLastFKeyName) {
    std::snprintf(fkey, sizeof fkey, "F%d", code - (kFirstFKeyCode - 1));
    name = fkey;
  }
  std::snprintf(text, kBindingNameBytes, "%s%s", modifier_prefix(modifier), name ? name : " ");
}

bool key_is_char(int16_t kit_code, char ch, bool with_keypad) {
  if (ch == ' ') return kit_code == kit_key::kSpace;
  if (ch == '=') return kit_code == 83;
  if (ch == '-') return kit_code == 85;
  if (ch == '\'') return kit_code == 92;
  if (ch >= 'a' && ch <= 'z') return kit_code == kit_key::kA + (ch - 'a');
  if (ch >= '0' && ch <= '9')
    return kit_code == kit_key::kDigit0 + (ch - '0') ||
           (with_keypad && kit_code == kit_key::kPad0 + (ch - '0'));
  return false;
}

uint8_t key_to_char(int16_t kit_code) {
  if (kit_code >= kit_key::kA && kit_code <= kit_key::kZ)
    return static_cast<uint8_t>((is_shift_down() ? 'A' : 'a') + kit_code - kit_key::kA);
  if (kit_code >= kit_key::kDigit0 && kit_code < kit_key::kDigit0 + 10)
    return static_cast<uint8_t>('0' + kit_code - kit_key::kDigit0);
  if (kit_code >= kit_key::kPad0 && kit_code < kit_key::kPad0 + 10)
    return static_cast<uint8_t>('0' + kit_code - kit_key::kPad0);
  if (kit_code == kit_key::kSpace) return ' ';
  if (kit_code == 85) return '-';
  if (kit_code == 92) return '\'';
  return kNoChar;
}

void set_default_key_bindings(settings_record& settings) {
  // Bytes +82..+189: the codes, three reserved words, the sequence and the four bytes after it.
  auto* bytes = reinterpret_cast<uint8_t*>(&settings);
  constexpr size_t kFirst = offsetof(settings_record, binding_codes);
  std::memset(bytes + kFirst, 0, 190 - kFirst);
  for (int i = 0; i < kBindings; ++i) settings.binding_codes[i] = kDefaultBindings[i].code;
  for (int i = 0; i < 17; ++i) settings.sequence[i] = static_cast<int16_t>(i + 1);
  // Only the two bindings with a modifier are set; the caller has cleared the others.
  settings.modifiers[22] = kDefaultBindings[22].modifier;
  settings.modifiers[31] = kDefaultBindings[31].modifier;
}

void poll_keyboard() {
  for (int vk = 0; vk < kVirtualKeys; ++vk) g_key_states[vk] = kit::get_async_key_state(vk);
  const bool screen_mode = g_game_mode == kModeTitle || in_game_mode();
  if (screen_mode && g_ui_state >= kUiFirstModal)
    g_show_names = 0;
  else
    g_show_names = vk_held(kVkTab) && (g_game_mode == kModeTown || is_combat()) ? 1 : 0;
  g_control_held = is_control_down() ? 1 : 0;
  if (!vk_held(kVkLeftButton) && g_swallow_click && kit::window()->is_foreground())
    g_swallow_click = 0;
}

void handle_key_event(kit::KEvent* event) {
  if (event == nullptr) return;
  const bool pressed = event->type == kit::EV_KEY_DOWN;
  if (!pressed && event->type != kit::EV_KEY_UP) return;
  const int16_t code = static_cast<int16_t>(event->key);
  const uint8_t held = pressed ? 1 : 0;
  switch (code) {
    case kit_key::kLeft: g_arrow_held[kArrowLeft] = held; break;
    case kit_key::kUp: g_arrow_held[kArrowUp] = held; break;
    case kit_key::kDown: g_arrow_held[kArrowDown] = held; break;
    case kit_key::kRight: g_arrow_held[kArrowRight] = held; break;
    case kit_key::kRightControl:
    case kit_key::kLeftControl: g_control_held = held; break;
    default:
      // Keypad 1..4 and 6..9.
      if (code >= kit_key::kPad0 + 1 && code <= kit_key::kPad0 + 4)
        g_keypad_held[code - kit_key::kPad0 - 1] = held;
      else if (code >= kit_key::kPad0 + 6 && code <= kit_key::kPad0 + 9)
        g_keypad_held[code - kit_key::kPad0 - 2] = held;
      break;
  }
  if (!pressed) return;
  if (g_control_held && code == kit_key::kQ) g_quit_key = 1;
  handle_key_command(code, event->key_data);
}

KEEP_SESSION_STATE(g_arrow_held, g_control_held, g_key_states, g_keypad_held, g_quit_key);
// The player's display toggles outlast a game.
KEEP_RUN_STATE(g_show_fps, g_show_names);
