// Process start and end, the clock, the generator, local time and the display modes.
#include <time.h>

#include <ctime>

#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace kit {

namespace {

bool g_sdl_started = false;
uint64_t g_clock_base = 0;
uint32_t g_rand_state = 1;

}  // namespace

namespace detail {
bool video_ready() { return g_sdl_started; }
}  // namespace detail

bool init() {
  if (g_sdl_started) return true;
  // Signals keep their default meaning: Ctrl+C in a terminal ends the program at once rather
  // than becoming a close request that the game may answer with a confirmation.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return false;
  g_sdl_started = true;
  g_clock_base = SDL_GetTicks64();
  // Sound is optional: without a device every sound operation is silent.
  detail::open_audio();
  return true;
}

void shutdown() {
  detail::close_audio();
  auto& ws = detail::window_state();
  if (ws.frame) SDL_DestroyTexture(ws.frame);
  if (ws.renderer) SDL_DestroyRenderer(ws.renderer);
  if (ws.window) SDL_DestroyWindow(ws.window);
  ws = detail::WindowState{};
  if (g_sdl_started) SDL_Quit();
  g_sdl_started = false;
}

uint32_t get_milliseconds() { return static_cast<uint32_t>(SDL_GetTicks64() - g_clock_base); }

uint32_t system_tick_count() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u +
                               static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
}

void sleep_ms(uint32_t n) { SDL_Delay(n); }

void pump_os_queue() {
  if (g_sdl_started) SDL_PumpEvents();
}

void srand_classic(uint32_t seed) { g_rand_state = seed; }

int rand_classic() {
  g_rand_state = g_rand_state * 214013u + 2531011u;
  return static_cast<int>((g_rand_state >> 16) & 0x7FFF);
}

LocalTime get_local_time() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  LocalTime t;
  t.day = static_cast<int16_t>(parts.tm_mday);
  t.month = static_cast<int16_t>(parts.tm_mon + 1);
  t.year = static_cast<int16_t>(parts.tm_year + 1900);
  t.hour = static_cast<int16_t>(parts.tm_hour);
  t.minute = static_cast<int16_t>(parts.tm_min);
  return t;
}

namespace {

DisplayMode to_kit_mode(const SDL_DisplayMode& m) {
  DisplayMode out;
  out.width = m.w;
  out.height = m.h;
  // X11 reports 32-bit desktops as RGB888, 24 bits per pixel; Windows counts the storage.
  out.bits = SDL_BYTESPERPIXEL(m.format) * 8;
  out.refresh = m.refresh_rate > 0 ? m.refresh_rate : 60;
  return out;
}

}  // namespace

DisplayMode current_display_mode() {
  SDL_DisplayMode m{};
  if (!g_sdl_started || SDL_GetDesktopDisplayMode(0, &m) != 0) return DisplayMode{1280, 800, 32, 60};
  return to_kit_mode(m);
}

bool enum_display_mode(int index, DisplayMode& out) {
  if (!g_sdl_started || index < 0 || index >= SDL_GetNumDisplayModes(0)) return false;
  SDL_DisplayMode m{};
  if (SDL_GetDisplayMode(0, index, &m) != 0) return false;
  out = to_kit_mode(m);
  return true;
}

}  // namespace kit
