// Zone transitions: entering and leaving towns, putting the party outdoors, moving it inside a
// town or to the other level, loading the 3 x 3 outdoor window and shifting it one section as
// the party walks, and what a town keeps when the party leaves it. Each transition tears down
// what belonged to the old place in a fixed order, loads the new place from the scenario data
// file, places the party and rebuilds blockage, light and sight.
#pragma once

#include <cstdint>

#include "world/geometry.h"

inline constexpr int16_t kLastTown = 200;          // enter_town accepts 0..200
inline constexpr int16_t kFallbackTown = 21;       // where an unplaceable party is sent
inline constexpr int32_t kFallbackOutdoorX = 420;  // the outdoor window loaded with it
inline constexpr int32_t kFallbackOutdoorY = 471;

// Enters town 0..200 at entrance 0..3, or at the square `at` when it is given, on level 0/1.
void enter_town(int16_t town, int16_t entrance, int16_t level, const location* at = nullptr);
// Leaves the current town by exit 0..3.
void leave_town(int16_t exit);
// Puts the party on outdoor square (x, y) facing 0..3 (stored as direction index facing x 16).
void move_party_outdoors(int32_t x, int32_t y, int16_t facing);
// Moves the party to a square of the current town on a level without reloading the town; the
// caller has stored the seen squares of the level being left and set the party's level.
void relocate_party_in_town(int16_t level, int16_t facing, int32_t x, int32_t y);
// In a town: stores the current level's seen squares and relocates the party (facing 0).
void run_group_teleport(int16_t level, int32_t x, int32_t y);
// Switches the party to the other level of the current town and places it at (x, y).
void change_level(int32_t x, int32_t y, int16_t facing);

// Loads the 3 x 3 window of outdoor sections around outdoor square (x, y).
void load_outdoor_sections(int32_t x, int32_t y);
// Loads section (sx, sy) into window slot (column, row) with its placed groups and script.
void load_outdoor_section(int32_t sx, int32_t sy, int16_t column, int16_t row);
// Shifts the window one section: 0 toward lower y, 1 lower x, 2 higher y, 3 higher x.
void shift_outdoor_world(int16_t direction);
// After a step outdoors: shifts the window when the square (absolute) lies within 36 squares of
// its edge; the four tests use the square as it was before any shift, so one step may shift
// twice (a row, then a column).
void shift_outdoor_world_near(int32_t x, int32_t y);

// What a town keeps when the party leaves it: its floor items and the current level's seen
// squares (nothing in a battle zone).
void save_town_state();
// Stores the floor items of the current town (uncommon items first) in the town item store.
void save_town_items();

// The town number whose map the day has brought for town 0..199: towns 0, 4, 8, 12 and 16
// change as the days pass; every other town is its own variant.
int16_t town_day_variant(int16_t town);

// A text queued for the next game tick by a zone change or a party position trigger (library
// -1 = none; second string -1 = a one-part text).
struct pending_text_record {
  int16_t library;
  int16_t string;
  int16_t second;
};
extern pending_text_record g_pending_text;
