/*
 * Rolls dice, rounds, tests timers and game modes, and fills the angle and distance tables. The
 * random helpers take one draw from kit::rand_classic per die or unit, so a change in how many are
 * made shifts the rolls that follow. The direction, sine, cosine and distance tables hold zeros
 * until init_trig_tables has run.
 */
#include "world/utilities.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/platform.h"
#include "world/feedback_port.h"
#include "world/game_state.h"
#include "world/party_record.h"
#include "world/scenario_file.h"
#include "world/session_state.h"

// ---- Dice and rounding ----

int16_t get_ran(int16_t count, int16_t min, int16_t max) {
  if (max < min) return 0;
  const int span = max - min + 1;
  int total = 0;
  for (int i = 0; i < count; ++i) total += min + kit::rand_classic() % span;
  return static_cast<int16_t>(total);
}

int16_t clamp_short(int16_t min, int16_t max, int16_t value) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

int16_t count_percent_successes(int16_t count, int16_t percent) {
  if (count <= 0) return count;
  int16_t successes = 0;
  for (int i = 0; i < count; ++i)
    if (kit::rand_classic() % 100 + 1 <= percent) ++successes;
  return successes;
}

int16_t scale_by_percent(int16_t percent, int16_t count) {
  if (percent == 0) return count;
  if (percent <= -100) return 0;
  if (percent < 0) return count_percent_successes(count, static_cast<int16_t>(percent + 100));
  if (percent <= 100)
    return static_cast<int16_t>(count + count_percent_successes(count, percent));
  // Whole hundreds multiply and a rest of 1..100 is rolled. For 250 percent of 4, whole is 2,
  // giving 4 * 3 = 12 plus four rolls at 50 percent, so 12 to 16.
  const int whole = (percent - 101) / 100 + 1;
  return static_cast<int16_t>(
      count * (whole + 1) + count_percent_successes(count, static_cast<int16_t>(percent - 100 * whole)));
}

int16_t reduce_by_percent(int16_t amount, int16_t percent) {
  if (amount == 0) return 0;
  const int units = std::abs(static_cast<int>(amount));
  int removed = 0;
  // The roll has 101 values, so at 100 percent a unit still survives once in 101; only 101 or more
  // removes all.
  for (int i = 0; i < units; ++i)
    if (kit::rand_classic() % 101 < percent) ++removed;
  const int left = units - removed;
  return static_cast<int16_t>(amount < 0 ? -left : left);
}

int16_t round_half_up(double value) { return static_cast<int16_t>(std::floor(value + 0.5)); }

// ---- Timing ----

uint32_t g_timer_wrap_high = 0x7FFFFFFFu / 1000;
uint32_t g_timer_wrap_low = 0x3FFFFFFFu / 1000;

void init_timer_guards() {
  g_timer_wrap_high = 0x7FFFFFFFu / 1000;
  g_timer_wrap_low = 0x3FFFFFFFu / 1000;
}

int16_t clamp_to_short(int32_t value) {
  return static_cast<int16_t>(std::clamp<int32_t>(value, -32768, 32767));
}

// kAlwaysDue is tested first because so large a number would otherwise look like a stamp far
// ahead. With now 5000, a stamp of 20000 is 15000 ahead, so all timers restart and the answer is
// false.
bool timer_reached(uint32_t now, uint32_t stamp) {
  if (stamp == kAlwaysDue) return true;
  // A clock that has run long against a stamp set just after it wrapped.
  if (now > g_timer_wrap_high && stamp < 10000) return false;
  // A young clock against a stamp left over from before it wrapped.
  if (now < g_timer_wrap_low && stamp > g_timer_wrap_high) return true;
  if (now >= stamp) return true;
  if (stamp - now > 10000)
    g_feedback.reset_all_timers();  // the clock jumped back: start every timer afresh
  return false;
}

void wait_ms(uint32_t n) {
  const uint32_t start = kit::get_milliseconds();
  // The unsigned difference stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
  while (kit::get_milliseconds() - start < n) {
    kit::pump_os_queue();
    kit::sleep_ms(1);
  }
}

// ---- Mode and UI-state tests ----

bool in_game_mode() {
  return g_game_mode == kModeOutdoors || g_game_mode == kModeTown || g_game_mode == kModeCombat;
}

bool is_combat() { return g_game_mode == kModeCombat; }

bool in_battle_zone() {
  return (g_game_mode == kModeTown || is_combat()) && g_party.cur_zone >= 180;
}

bool has_day_night_cycle() {
  if (g_game_mode == kModeOutdoors) return true;
  // A battle zone takes the light of the outdoor square it was fought from.
  if (in_battle_zone()) return g_party.outdoor_loc.x < 336;
  return g_town.light_mode >= 2;
}

bool is_talking() { return g_ui_state == kUiTalk || g_ui_state == kUiSpecial; }

bool world_view_has_focus() {
  return in_game_mode() && g_ui_state == kUiNone;
}

bool is_modal_screen_open() {
  return (g_game_mode == kModeTitle || in_game_mode()) && g_ui_state >= kUiFirstModal;
}

// ---- Trigonometry and distance tables ----

double g_pi_half = 1.57079632679489661923;
double g_pi = 3.14159265358979323846;
double g_sqrt2 = 1.41421356237309504880;
double g_dir_angle[kFineDirections];
double g_dir_sector_start[kFineDirections];
double g_dir_cos[kFineDirections];
double g_dir_sin[kFineDirections];
double g_sin360[360];
double g_cos360[360];
uint8_t g_dist_table[128][128];

// Each pass strips one turn, so 450 becomes 90 and gives half of g_pi; the angle must be finite
// for the loops to end.
double degrees_to_radians(double degrees) {
  while (degrees >= 360.0) degrees -= 360.0;
  while (degrees < 0.0) degrees += 360.0;
  return degrees * g_pi / 180.0;
}

void init_trig_tables() {
  // g_pi has to be set before the loops, since degrees_to_radians reads it.
  g_pi_half = std::acos(0.0);
  g_pi = 2.0 * g_pi_half;
  g_sqrt2 = std::sqrt(2.0);
  for (int i = 0; i < kFineDirections; ++i) {
    // Entry 0 points at 90 degrees and entry 16 at 180; entry 48 reaches 360, which is reduced to
    // 0.
    const double degrees = 90.0 + 5.625 * i;
    g_dir_angle[i] = degrees_to_radians(degrees);
    g_dir_sector_start[i] = degrees_to_radians(degrees - 2.8125);
    g_dir_cos[i] = std::cos(g_dir_angle[i]);
    g_dir_sin[i] = std::sin(g_dir_angle[i]);
  }
  for (int d = 0; d < 360; ++d) {
    g_sin360[d] = std::sin(degrees_to_radians(d));
    g_cos360[d] = std::cos(degrees_to_radians(d));
  }
  // The largest entry, for (127, 127), is 179, so the distances fit in a byte.
  for (int dx = 0; dx < 128; ++dx)
    for (int dy = 0; dy < 128; ++dy)
      g_dist_table[dx][dy] = static_cast<uint8_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

KEEP_RUN_STATE(g_timer_wrap_high, g_timer_wrap_low);
