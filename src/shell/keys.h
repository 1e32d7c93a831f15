// Keys and key bindings: the kit key codes the game names, the held-key state, the 32 bindings
// of the settings file with their names and matching rule, and the key branch of the window
// event handler.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kit {
struct KEvent;
}

struct settings_record;

// Kit key codes (0..99; 100 is a key the kit does not know).
namespace kit_key {
inline constexpr int16_t kLeft = 0;
inline constexpr int16_t kUp = 1;
inline constexpr int16_t kDown = 2;
inline constexpr int16_t kRight = 3;
inline constexpr int16_t kSpace = 4;
inline constexpr int16_t kReturn = 7;
inline constexpr int16_t kRightControl = 8;
inline constexpr int16_t kLeftControl = 9;
inline constexpr int16_t kF1 = 10;  // F1..F12: 10..21
inline constexpr int16_t kBackspace = 22;
inline constexpr int16_t kTab = 23;
inline constexpr int16_t kEscape = 24;
inline constexpr int16_t kA = 25;  // A..Z: 25..50
inline constexpr int16_t kQ = 41;
inline constexpr int16_t kZ = 50;
inline constexpr int16_t kDigit0 = 51;  // 0..9: 51..60
inline constexpr int16_t kPad0 = 61;    // keypad 0..9: 61..70
inline constexpr int16_t kPad5 = 66;
inline constexpr int16_t kDelete = 95;
inline constexpr int16_t kNone = 100;
}  // namespace kit_key

// Binding modifiers.
inline constexpr int16_t kModNone = 0;
inline constexpr int16_t kModShift = 1;
inline constexpr int16_t kModControl = 2;
inline constexpr int16_t kModAlt = 3;
inline constexpr int16_t kModCommand = 4;  // Control again, named "Command+"

// ---- Held keys ----

inline constexpr int kVirtualKeys = 256;
// The state of every Windows virtual key, read once a frame; held when the high byte is set.
extern int16_t g_key_states[kVirtualKeys];
// Tab is held in town or combat with no modal screen open: names over the characters.
extern uint8_t g_show_names;
// The typed debug switch that draws "FPS: %d".
extern uint8_t g_show_fps;
// Up, Left, Down, Right held (kept by the key events).
inline constexpr int kArrowUp = 0;
inline constexpr int kArrowLeft = 1;
inline constexpr int kArrowDown = 2;
inline constexpr int kArrowRight = 3;
extern uint8_t g_arrow_held[4];
// Keypad 1, 2, 3, 4, 6, 7, 8, 9 held.
extern uint8_t g_keypad_held[8];
// A Control key is held (the key events, refreshed by poll_keyboard).
extern uint8_t g_control_held;
// Control+Q was pressed: the next key press asks to quit.
extern uint8_t g_quit_key;

// Left or right Shift, left or right Control held in g_key_states.
bool is_shift_down();
bool is_control_down();

// Called by the frame loop once per frame when keys are taken: the held keys, the Tab names,
// the Control flag and the end of a swallowed click.
void poll_keyboard();
// The key branch of the window event handler (key pressed and released): the held-key flags,
// then every press goes to the key commands.
void handle_key_event(kit::KEvent* event);

// ---- Bindings ----

// Whether the kit key, with the modifier keys held now, is the binding's key and modifier.
bool key_matches_binding(int16_t kit_code, int16_t binding_code, int16_t modifier);
inline constexpr size_t kBindingNameBytes = 32;
// The printable name of a binding's key code with its modifier prefix ("" for code 0), into
// text (at least kBindingNameBytes).
void get_binding_name(int16_t code, char* text, int16_t modifier);
// Fills the 32 bindings, the +152 sequence and the modifiers of bindings 22 and 31 (the other
// modifiers are left to the caller).
void set_default_key_bindings(settings_record& settings);

// ---- Characters ----

inline constexpr uint8_t kNoChar = 255;
// Whether the kit key is the key of ch (space, '=', '-', '\'', a..z, 0..9, with the keypad
// digits when with_keypad).
bool key_is_char(int16_t kit_code, char ch, bool with_keypad);
// The character a key types: letters (upper case while Shift is held), digits (keypad too),
// space, '-' and '\''; kNoChar for any other key.
uint8_t key_to_char(int16_t kit_code);
