// The kit key codes and the Windows virtual keys that SDL's keys stand for. Plain ints, so the
// table can be tested without SDL.
#pragma once

namespace kit::detail {

struct KeyInfo {
  int kit;  // kit key code 0..99, or 100 for a key the kit does not know
  int vk;   // the Windows virtual key (0 when there is none)
};

// The keypad follows NumLock as on Windows: digits with it on, navigation keys with it off.
KeyInfo translate_key(int sdl_scancode, int sdl_keycode, bool numlock_on);

}  // namespace kit::detail
