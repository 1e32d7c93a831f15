// Process start and end, the clock, the generator, local time, the display modes and the
// program's one channel for problems it cannot show in its window.
#include <errno.h>
#include <time.h>
#include <unistd.h>

#include <ctime>

#include "platform/driver_choice.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace kit {

namespace {

bool g_sdl_started = false;
uint64_t g_clock_base = 0;
bool g_manual_clock = false;
uint32_t g_manual_now = 0;  // the manual clock's reading
uint32_t g_clock_run = 0;   // counts the clock's restarts, so readings of different runs differ
uint32_t g_rand_state = 1;
std::string g_last_error;

// SDL's drivers of one kind, in its order of preference.
std::vector<std::string> compiled_drivers(int (*count)(), const char* (*name)(int)) {
  std::vector<std::string> names;
  for (int i = 0; i < count(); ++i)
    if (const char* n = name(i)) names.emplace_back(n);
  return names;
}

// The drivers SDL may try, unless the environment variable names some on purpose (the tests
// ask for dummy ones). Empty when nothing can work.
std::string drivers_to_try(const char* variable, const std::string& chosen) {
  const char* asked = SDL_getenv(variable);
  if (asked != nullptr && *asked != 0) return asked;
  SDL_SetHintWithPriority(variable, chosen.c_str(), SDL_HINT_OVERRIDE);
  return chosen;
}

}  // namespace

namespace detail {
bool video_ready() { return g_sdl_started; }
}  // namespace detail

bool init() {
  if (g_sdl_started) return true;
  g_last_error.clear();
  // Signals keep their default meaning: Ctrl+C in a terminal ends the program at once rather
  // than becoming a close request that the game may answer with a confirmation.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  const detail::MachineView machine = detail::real_machine();
  const std::string video = drivers_to_try(
      SDL_HINT_VIDEODRIVER,
      detail::visible_video_drivers(compiled_drivers(SDL_GetNumVideoDrivers, SDL_GetVideoDriver), machine));
  if (video.empty() || SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    const char* asked = SDL_getenv(SDL_HINT_VIDEODRIVER);
    if (asked != nullptr && *asked != 0)
      g_last_error = std::string("the video driver \"") + asked + "\" cannot start: " + SDL_GetError();
    else
      g_last_error = detail::no_display_reason(machine);
    SDL_Quit();
    return false;
  }
  g_sdl_started = true;
  detail::outlive_sends_to_gone_windows();
  g_clock_base = SDL_GetTicks64();
  g_manual_now = 0;
  ++g_clock_run;
  detail::forget_presses();  // SDL's press times, and the manual clock, start again
  // Sound is optional: without a device every sound operation is silent.
  const std::string audio = drivers_to_try(
      SDL_HINT_AUDIODRIVER,
      detail::reachable_audio_drivers(compiled_drivers(SDL_GetNumAudioDrivers, SDL_GetAudioDriver), machine));
  if (!audio.empty()) detail::open_audio(audio);
  return true;
}

const char* last_error() { return g_last_error.c_str(); }

namespace detail {
void set_last_error(const char* what) {
  g_last_error = what;
  const char* sdl = SDL_GetError();
  if (sdl != nullptr && *sdl != 0) g_last_error += std::string(": ") + sdl;
}
}  // namespace detail

void report_problem(const std::string& text) {
  // One write, so lines of several processes sharing a terminal never interleave.
  const std::string line = std::string(program_invocation_short_name) + ": " + text + "\n";
  size_t done = 0;
  while (done < line.size()) {
    const ssize_t n = write(STDERR_FILENO, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
}

void shutdown() {
  end_pictures_ahead();
  detail::close_audio();
  auto& ws = detail::window_state();
  if (ws.frame) SDL_DestroyTexture(ws.frame);
  if (ws.renderer) SDL_DestroyRenderer(ws.renderer);
  if (ws.frame_surface) SDL_FreeSurface(ws.frame_surface);
  if (ws.window) SDL_DestroyWindow(ws.window);
  ws = detail::WindowState{};
  detail::forget_input();  // a later window must not receive this one's events
  if (g_sdl_started) SDL_Quit();
  g_sdl_started = false;
}

uint32_t get_milliseconds() {
  if (g_manual_clock) return g_manual_now;
  return static_cast<uint32_t>(SDL_GetTicks64() - g_clock_base);
}

void use_manual_clock(bool on) {
  if (on == g_manual_clock) return;
  if (on)
    g_manual_now = 0;
  else  // the real clock takes up where the manual one stopped
    g_clock_base = SDL_GetTicks64() - g_manual_now;
  g_manual_clock = on;
  ++g_clock_run;
  // Presses are timed on the other clock from now on (a manual one starts again at 0).
  detail::forget_presses();
}

namespace detail {
bool manual_clock() { return g_manual_clock; }
void advance_manual_clock(uint32_t ms) { g_manual_now += ms; }
uint32_t clock_run() { return g_clock_run; }
}  // namespace detail

uint32_t system_tick_count() {
  if (g_manual_clock) return g_manual_now;  // the generator's seed too is the same every run
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u +
                               static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
}

void sleep_ms(uint32_t n) {
  if (g_manual_clock)
    g_manual_now += n;
  else
    SDL_Delay(n);
}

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
