// The key table: SDL scancodes to the kit key codes the game binds and the Windows virtual
// keys they stand for. Letters follow the keyboard layout (as Windows' letter keys do); every
// other key follows its position.
#include "platform/key_codes.h"

#include <SDL.h>

#include "platform/platform.h"

namespace kit::detail {

namespace {

// Translates a pressed key into a pair of numbers, a kit code and a Windows virtual key, by way of
// two constant tables. Latin letters are computed from the keycode before either table is read;
// then the keypad table is searched, where NumLock picks one of two results, and last the general
// table. A key that matches nowhere still gets a defined answer, KEY_UNKNOWN with virtual key 0.
// Nothing is kept between calls, so the result depends on the three arguments alone.
struct KeyEntry {
  // Each scancode stands in one row only: the search stops at the first match, so a second row for
  // it would never be reached.
  SDL_Scancode scancode;
  // Stays within 0..99, because 100 is KEY_UNKNOWN. Different scancodes may share a code: both Alt
  // keys give 77, and the three Enter keys give 7, so a code cannot always be turned back into one
  // key.
  int kit;
  int vk;
};

// Kit codes 61..70 and 74 are absent here because the keypad digits and period in kKeypad use
// them.
constexpr KeyEntry kKeys[] = {
    {SDL_SCANCODE_LEFT, 0, 37},
    {SDL_SCANCODE_UP, 1, 38},
    {SDL_SCANCODE_DOWN, 2, 40},
    {SDL_SCANCODE_RIGHT, 3, 39},
    {SDL_SCANCODE_SPACE, 4, 32},
    {SDL_SCANCODE_LSHIFT, 5, 160},
    {SDL_SCANCODE_RSHIFT, 6, 161},
    {SDL_SCANCODE_RETURN, 7, 13},
    {SDL_SCANCODE_RETURN2, 7, 13},
    {SDL_SCANCODE_KP_ENTER, 7, 13},
    {SDL_SCANCODE_RCTRL, 8, 163},
    {SDL_SCANCODE_LCTRL, 9, 162},
    {SDL_SCANCODE_F1, 10, 112},
    {SDL_SCANCODE_F2, 11, 113},
    {SDL_SCANCODE_F3, 12, 114},
    {SDL_SCANCODE_F4, 13, 115},
    {SDL_SCANCODE_F5, 14, 116},
    {SDL_SCANCODE_F6, 15, 117},
    {SDL_SCANCODE_F7, 16, 118},
    {SDL_SCANCODE_F8, 17, 119},
    {SDL_SCANCODE_F9, 18, 120},
    {SDL_SCANCODE_F10, 19, 121},
    {SDL_SCANCODE_F11, 20, 122},
    {SDL_SCANCODE_F12, 21, 123},
    {SDL_SCANCODE_BACKSPACE, 22, 8},
    {SDL_SCANCODE_TAB, 23, 9},
    {SDL_SCANCODE_ESCAPE, 24, 27},
    {SDL_SCANCODE_A, 25, 65},
    {SDL_SCANCODE_B, 26, 66},
    {SDL_SCANCODE_C, 27, 67},
    {SDL_SCANCODE_D, 28, 68},
    {SDL_SCANCODE_E, 29, 69},
    {SDL_SCANCODE_F, 30, 70},
    {SDL_SCANCODE_G, 31, 71},
    {SDL_SCANCODE_H, 32, 72},
    {SDL_SCANCODE_I, 33, 73},
    {SDL_SCANCODE_J, 34, 74},
    {SDL_SCANCODE_K, 35, 75},
    {SDL_SCANCODE_L, 36, 76},
    {SDL_SCANCODE_M, 37, 77},
    {SDL_SCANCODE_N, 38, 78},
    {SDL_SCANCODE_O, 39, 79},
    {SDL_SCANCODE_P, 40, 80},
    {SDL_SCANCODE_Q, 41, 81},
    {SDL_SCANCODE_R, 42, 82},
    {SDL_SCANCODE_S, 43, 83},
    {SDL_SCANCODE_T, 44, 84},
    {SDL_SCANCODE_U, 45, 85},
    {SDL_SCANCODE_V, 46, 86},
    {SDL_SCANCODE_W, 47, 87},
    {SDL_SCANCODE_X, 48, 88},
    {SDL_SCANCODE_Y, 49, 89},
    {SDL_SCANCODE_Z, 50, 90},
    {SDL_SCANCODE_0, 51, 48},
    {SDL_SCANCODE_1, 52, 49},
    {SDL_SCANCODE_2, 53, 50},
    {SDL_SCANCODE_3, 54, 51},
    {SDL_SCANCODE_4, 55, 52},
    {SDL_SCANCODE_5, 56, 53},
    {SDL_SCANCODE_6, 57, 54},
    {SDL_SCANCODE_7, 58, 55},
    {SDL_SCANCODE_8, 59, 56},
    {SDL_SCANCODE_9, 60, 57},
    {SDL_SCANCODE_KP_MULTIPLY, 71, 106},
    {SDL_SCANCODE_KP_PLUS, 72, 107},
    {SDL_SCANCODE_KP_MINUS, 73, 109},
    {SDL_SCANCODE_KP_DIVIDE, 75, 111},
    {SDL_SCANCODE_CLEAR, 76, 12},
    {SDL_SCANCODE_LALT, 77, 18},
    {SDL_SCANCODE_RALT, 77, 18},
    {SDL_SCANCODE_LGUI, 78, 91},
    {SDL_SCANCODE_RGUI, 79, 92},
    {SDL_SCANCODE_NUMLOCKCLEAR, 80, 144},
    {SDL_SCANCODE_SCROLLLOCK, 81, 145},
    {SDL_SCANCODE_SEMICOLON, 82, 186},
    {SDL_SCANCODE_EQUALS, 83, 187},
    {SDL_SCANCODE_COMMA, 84, 188},
    {SDL_SCANCODE_MINUS, 85, 189},
    {SDL_SCANCODE_PERIOD, 86, 190},
    {SDL_SCANCODE_SLASH, 87, 191},
    {SDL_SCANCODE_GRAVE, 88, 192},
    {SDL_SCANCODE_LEFTBRACKET, 89, 219},
    {SDL_SCANCODE_BACKSLASH, 90, 220},
    {SDL_SCANCODE_RIGHTBRACKET, 91, 221},
    {SDL_SCANCODE_APOSTROPHE, 92, 222},
    {SDL_SCANCODE_END, 93, 35},
    {SDL_SCANCODE_HOME, 94, 36},
    {SDL_SCANCODE_DELETE, 95, 46},
    {SDL_SCANCODE_INSERT, 96, 45},
    {SDL_SCANCODE_PRINTSCREEN, 97, 44},
    {SDL_SCANCODE_PAGEUP, 98, 33},
    {SDL_SCANCODE_PAGEDOWN, 99, 34},
};

// The keypad keys whose meaning follows NumLock: {scancode, with NumLock, without NumLock}.
struct KeypadEntry {
  SDL_Scancode scancode;
  KeyInfo numlock_on;
  // Repeats the pair that the matching navigation key has in kKeys, so the two tables must change
  // together: keypad 4 gives {0, 37}, the same as SDL_SCANCODE_LEFT.
  KeyInfo numlock_off;
};

constexpr KeypadEntry kKeypad[] = {
    {SDL_SCANCODE_KP_0, {61, 96}, {96, 45}},   // Insert
    {SDL_SCANCODE_KP_1, {62, 97}, {93, 35}},   // End
    {SDL_SCANCODE_KP_2, {63, 98}, {2, 40}},    // Down
    {SDL_SCANCODE_KP_3, {64, 99}, {99, 34}},   // Page Down
    {SDL_SCANCODE_KP_4, {65, 100}, {0, 37}},   // Left
    {SDL_SCANCODE_KP_5, {66, 101}, {76, 12}},  // Clear
    {SDL_SCANCODE_KP_6, {67, 102}, {3, 39}},   // Right
    {SDL_SCANCODE_KP_7, {68, 103}, {94, 36}},  // Home
    {SDL_SCANCODE_KP_8, {69, 104}, {1, 38}},   // Up
    {SDL_SCANCODE_KP_9, {70, 105}, {98, 33}},  // Page Up
    {SDL_SCANCODE_KP_PERIOD, {74, 110}, {95, 46}},  // Delete
};

}  // namespace

// The letter test comes first so that the layout wins over position: on a French keyboard the key
// in the Q position sends 'a', offset 0, and gives {25, 65} rather than the Q row's {41, 81}.
KeyInfo translate_key(int sdl_scancode, int sdl_keycode, bool numlock_on) {
  // Letters by the layout's meaning, as Windows gives letter keys their layout's letter.
  if (sdl_keycode >= 'a' && sdl_keycode <= 'z') return {25 + (sdl_keycode - 'a'), 'A' + (sdl_keycode - 'a')};
  for (const auto& k : kKeypad) {
    if (k.scancode == sdl_scancode) return numlock_on ? k.numlock_on : k.numlock_off;
  }
  // The letter rows matter when the layout yields no Latin letter: with a Russian layout the key
  // in the A position has a keycode outside 'a'..'z', and its row still gives {25, 65}.
  for (const auto& k : kKeys) {
    if (k.scancode == sdl_scancode) return {k.kit, k.vk};
  }
  // Caps Lock, for one, is in neither table and ends here.
  return {KEY_UNKNOWN, 0};
}

}  // namespace kit::detail

namespace kit {

int kit_key_code(int sdl_scancode, int sdl_keycode, bool numlock_on) {
  return detail::translate_key(sdl_scancode, sdl_keycode, numlock_on).kit;
}

}  // namespace kit
