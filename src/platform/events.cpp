// The message pump: SDL events become the kit's event records, at most one button or key event
// is handed to the game per pump (the game's handler may run a nested frame loop, which pumps
// again), double clicks are made as the original's window class made them, and the held keys
// and buttons are kept for the game's key-state polling.
#include <algorithm>
#include <deque>

#include "platform/double_click.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace kit {

namespace {

using detail::window_state;

struct InputState {
  EventHandler handler = nullptr;
  std::deque<KEvent> pending;  // translated, not yet delivered
  detail::DoubleClickRule double_click;
  bool keys_held[SDL_NUM_SCANCODES] = {};
  bool buttons_held[4] = {};  // by kit button 1..3
  int pointer_x = 0, pointer_y = 0;
  int numlock_override = -1;  // -1: ask SDL
  PumpObserver observer = nullptr;
};

InputState& input() {
  static InputState state;
  return state;
}

bool numlock_on() {
  int forced = input().numlock_override;
  if (forced >= 0) return forced != 0;
  return (SDL_GetModState() & KMOD_NUM) != 0;
}

// SDL's button numbers to the kit's: left 1, right 2, middle 3; 0 for the rest.
int kit_button(Uint8 sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 3;
    default: return 0;
  }
}

void translate_window_event(const SDL_WindowEvent& w) {
  auto& ws = window_state();
  switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE: ws.quit_requested = true; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: ws.focused = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: ws.focused = false; break;
    case SDL_WINDOWEVENT_MINIMIZED: ws.minimized = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: ws.minimized = false; break;
    case SDL_WINDOWEVENT_EXPOSED: ws.exposed = true; break;
    default: break;
  }
}

void translate_button(const SDL_MouseButtonEvent& b) {
  auto& in = input();
  int button = kit_button(b.button);
  int x = 0, y = 0;
  detail::window_to_frame(b.x, b.y, x, y);
  in.pointer_x = x;
  in.pointer_y = y;
  if (button == 0) return;
  bool down = b.type == SDL_MOUSEBUTTONDOWN;
  in.buttons_held[button] = down;
  KEvent ev;
  ev.button = button;
  ev.x = x;
  ev.y = y;
  if (!down) {
    ev.type = EV_BUTTON_UP;
  } else {
    const uint32_t time_ms = detail::manual_clock() ? get_milliseconds() : b.timestamp;
    ev.type = in.double_click.press(button, time_ms, x, y) ? EV_DOUBLECLICK : EV_BUTTON_DOWN;
  }
  in.pending.push_back(ev);
}

void translate_key_event(const SDL_KeyboardEvent& k) {
  auto& in = input();
  bool down = k.type == SDL_KEYDOWN;
  if (k.keysym.scancode >= 0 && k.keysym.scancode < SDL_NUM_SCANCODES) in.keys_held[k.keysym.scancode] = down;
  detail::KeyInfo info = detail::translate_key(k.keysym.scancode, k.keysym.sym, numlock_on());
  KEvent ev;
  ev.type = down ? EV_KEY_DOWN : EV_KEY_UP;
  ev.key = info.kit;
  ev.vk = info.vk;
  // Like a key message's data: repeat count 1, scan code, bit 30 "was down", bit 31 released.
  ev.key_data = 1u | ((static_cast<uint32_t>(k.keysym.scancode) & 0xFFu) << 16);
  if (!down) ev.key_data |= 0xC0000000u;
  if (down && k.repeat) ev.key_data |= 0x40000000u;
  ev.x = in.pointer_x;
  ev.y = in.pointer_y;
  in.pending.push_back(ev);
}

void translate(const SDL_Event& e) {
  auto& in = input();
  switch (e.type) {
    case SDL_QUIT: window_state().quit_requested = true; break;
    case SDL_WINDOWEVENT: translate_window_event(e.window); break;
    case SDL_MOUSEMOTION: detail::window_to_frame(e.motion.x, e.motion.y, in.pointer_x, in.pointer_y); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: translate_button(e.button); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: translate_key_event(e.key); break;
    default: break;
  }
}

void drain_os_queue() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) translate(e);
}

Uint32 window_id() {
  auto& ws = window_state();
  return ws.window ? SDL_GetWindowID(ws.window) : 0;
}

}  // namespace

namespace detail {
void forget_presses() { input().double_click = DoubleClickRule{}; }
void forget_input() {
  auto& in = input();
  in.pending.clear();
  std::fill(std::begin(in.keys_held), std::end(in.keys_held), false);
  std::fill(std::begin(in.buttons_held), std::end(in.buttons_held), false);
  in.pointer_x = in.pointer_y = 0;
  in.double_click = DoubleClickRule{};
}
}  // namespace detail

void KWindow::set_event_handler(EventHandler h) { input().handler = h; }

void KWindow::process_events(uint32_t idle_wait_ms) {
  if (!detail::video_ready()) return;
  auto& in = input();
  if (in.observer) in.observer();
  drain_os_queue();
  if (in.pending.empty() && idle_wait_ms > 0 && detail::manual_clock()) {
    detail::advance_manual_clock(idle_wait_ms);  // the wait passes at once, with nothing arriving
  } else if (in.pending.empty() && idle_wait_ms > 0) {
    // Nothing to do: sleep until input arrives or the wait is over, so an idle game rests.
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, static_cast<int>(idle_wait_ms))) {
      translate(e);
      drain_os_queue();
    }
  }
  // The pump runs between frames, when the frame target holds the last finished frame: a
  // window that was covered gets it back at once, even from a caller that draws only when
  // something changes.
  if (window_state().exposed) {
    window_state().exposed = false;
    window()->present();
  }
  if (in.pending.empty()) return;
  // Take the event off the queue before the handler runs: it may pump again.
  KEvent ev = in.pending.front();
  in.pending.pop_front();
  if (in.handler) in.handler(&ev);
}

void get_pointer(int& x, int& y) {
  x = input().pointer_x;
  y = input().pointer_y;
}

void get_cursor_client(int& x, int& y) {
  auto& ws = window_state();
  const char* driver = detail::video_ready() ? SDL_GetCurrentVideoDriver() : nullptr;
  // Only X11 can tell where the pointer is outside the window; elsewhere the last position seen.
  if (ws.window && driver && SDL_strcmp(driver, "x11") == 0) {
    int gx = 0, gy = 0, wx = 0, wy = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(ws.window, &wx, &wy);
    detail::window_to_frame(gx - wx, gy - wy, x, y);
    return;
  }
  get_pointer(x, y);
}

void show_system_pointer(bool visible) {
  if (detail::video_ready()) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

int16_t get_async_key_state(int vk) {
  const auto& in = input();
  auto key = [&](SDL_Scancode sc) { return in.keys_held[sc]; };
  bool held = false;
  switch (vk) {
    case 1: held = in.buttons_held[1]; break;
    case 2: held = in.buttons_held[2]; break;
    case 4: held = in.buttons_held[3]; break;
    case 9: held = key(SDL_SCANCODE_TAB); break;
    case 16: held = key(SDL_SCANCODE_LSHIFT) || key(SDL_SCANCODE_RSHIFT); break;
    case 17: held = key(SDL_SCANCODE_LCTRL) || key(SDL_SCANCODE_RCTRL); break;
    case 18: held = key(SDL_SCANCODE_LALT) || key(SDL_SCANCODE_RALT); break;
    case 160: held = key(SDL_SCANCODE_LSHIFT); break;
    case 161: held = key(SDL_SCANCODE_RSHIFT); break;
    case 162: held = key(SDL_SCANCODE_LCTRL); break;
    case 163: held = key(SDL_SCANCODE_RCTRL); break;
    case 164: held = key(SDL_SCANCODE_LALT); break;
    case 165: held = key(SDL_SCANCODE_RALT); break;
    default: break;
  }
  return held ? static_cast<int16_t>(0x8000) : 0;
}

void inject_key(int sdl_scancode, bool down, bool repeat) {
  if (!detail::video_ready() || sdl_scancode < 0 || sdl_scancode >= SDL_NUM_SCANCODES) return;
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = window_id();
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.scancode = static_cast<SDL_Scancode>(sdl_scancode);
  e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
  e.key.keysym.mod = static_cast<Uint16>(SDL_GetModState());
  SDL_PushEvent(&e);
}

void inject_button(int button, bool down, int x, int y) {
  static constexpr Uint8 kSdlButton[4] = {0, SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
  if (!detail::video_ready() || button < 1 || button > 3) return;
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = window_id();
  e.button.button = kSdlButton[button];
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

void inject_motion(int x, int y) {
  if (!detail::video_ready()) return;
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = window_id();
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
}

void inject_quit() {
  if (!detail::video_ready()) return;
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
}

void set_numlock_for_tests(bool on) { input().numlock_override = on ? 1 : 0; }

void set_pump_observer(PumpObserver observer) { input().observer = observer; }

}  // namespace kit
