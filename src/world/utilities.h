// Small services nearly everything calls: dice and percentage rolls, rounding, the one rule by
// which millisecond stamps are tested, a busy wait, tests of the game mode and UI state, and
// the trigonometry and distance tables.
#pragma once

#include <cstdint>

// ---- Dice and rounding (every roll takes R % n of the shared 0..32767 generator) ----

// Sum of count rolls of min..max; 0 when max < min or count <= 0.
int16_t get_ran(int16_t count, int16_t min, int16_t max);
// min when value < min, max when value > max, else value.
int16_t clamp_short(int16_t min, int16_t max, int16_t value);
// count itself when count <= 0; else how many of count rolls of 1..100 are at most percent.
int16_t count_percent_successes(int16_t count, int16_t percent);
// count x (100 + percent) / 100 with the fraction rolled unit by unit; 0 at -100 or less.
int16_t scale_by_percent(int16_t percent, int16_t count);
// Each unit of |amount| is removed when a roll of 0..100 falls below percent; keeps the sign.
int16_t reduce_by_percent(int16_t amount, int16_t percent);
// The nearest whole number; an exact half goes up (2.5 -> 3, -2.5 -> -2).
int16_t round_half_up(double value);
// The value limited to -32768..32767.
int16_t clamp_to_short(int32_t value);

// ---- Timing (unsigned 32-bit millisecond stamps on the kit clock) ----

// The stamp that is always due.
inline constexpr uint32_t kAlwaysDue = 0xFFFFFFFEu;
// Whether stamp is due at now. A stamp more than 10,000 ms ahead of now re-bases every timer
// of the game (reset_all_timers) and answers false; two guards keep a wrapped clock sane.
bool timer_reached(uint32_t now, uint32_t stamp);
// The guards of timer_reached, set by init_game: 0x7FFFFFFF / 1000 and 0x3FFFFFFF / 1000.
extern uint32_t g_timer_wrap_high;
extern uint32_t g_timer_wrap_low;
void init_timer_guards();
// Busy-waits on the kit clock until n milliseconds have passed (the frame stays on screen).
void wait_ms(uint32_t n);

// ---- Mode and UI-state tests ----

bool in_game_mode();          // game mode 10, 11 or 15: outdoors, in a town or in combat
bool is_combat();             // game mode 15
bool in_battle_zone();        // mode 11 or 15 in a town numbered 180 or above
bool is_talking();            // UI state 18 or 34: a conversation is shown
bool has_day_night_cycle();
bool world_view_has_focus();  // mode 10, 11 or 15 with UI state 0
bool is_modal_screen_open();  // mode 0, 10, 11 or 15 with UI state above 9

// ---- Trigonometry and distance tables (filled once by init_trig_tables) ----

inline constexpr int kFineDirections = 64;
extern double g_pi_half;
extern double g_pi;
extern double g_sqrt2;
extern double g_dir_angle[kFineDirections];         // 90 + 5.625 i degrees, in radians
extern double g_dir_sector_start[kFineDirections];  // the same less 2.8125 degrees
extern double g_dir_cos[kFineDirections];
extern double g_dir_sin[kFineDirections];
extern double g_sin360[360];
extern double g_cos360[360];
// [dx][dy] = floor(sqrt(dx * dx + dy * dy)), 0..179.
extern uint8_t g_dist_table[128][128];

void init_trig_tables();
// The angle reduced into 0..360 by whole turns, in radians.
double degrees_to_radians(double degrees);
