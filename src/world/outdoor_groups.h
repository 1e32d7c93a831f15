// Outdoor wandering groups: 90 of them inside the party record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "world/geometry.h"
#include "world/scenario_records.h"

inline constexpr int kOutdoorGroups = 90;

struct outdoor_group_record {
  int16_t active;  // above 0: in use
  int16_t reserved_2;
  pos_record pos;
  encounter_record encounter;
  location home;
  location destination;  // x 0 or below: none
  location last_step;
};
static_assert(sizeof(outdoor_group_record) == 132);
static_assert(offsetof(outdoor_group_record, pos) == 4);
static_assert(offsetof(outdoor_group_record, encounter) == 56);
static_assert(offsetof(outdoor_group_record, home) == 108);
static_assert(offsetof(outdoor_group_record, destination) == 116);
static_assert(offsetof(outdoor_group_record, last_step) == 124);

// Makes a group from the encounter on outdoor square (x, y) in the first free record; nothing
// when all 90 are in use.
void create_outdoor_group(const encounter_record& encounter, int32_t x, int32_t y);
// The same on (x, y) when it is clear, else on its first clear neighbour (directions 0..7), else
// on the neighbour in direction 7.
void create_outdoor_group_near(const encounter_record& encounter, int32_t x, int32_t y);
// Frees the group and marks its box for the blockage rebuild.
void remove_outdoor_group(int16_t group);
// Removes the group when its square or home lies outside the loaded window; true when removed.
bool unload_group_outside_window(int16_t group);

// The roll for new wandering encounters outdoors and for waiting reinforcements in a town
// (every tenth step).
void roll_wandering_encounters();
// Every outdoor turn: where a group near the party goes next, by its movement style.
void update_outdoor_group(int16_t group);
// A random clear destination near the group (with suitable_ground, only one a bound group may
// stand on); nothing when it has one already.
void pick_group_destination(int16_t group, bool suitable_ground);
// One step of every group that has a destination.
void move_outdoor_groups();
// The square a moving group steps to next (its destination when it has none); (-1, -1), with
// the destination cleared, when every way is refused.
location next_group_step(int16_t group);
// A group may not stand on square (x, y): not clear, a cliff, or unsuitable for a bound group.
bool group_step_blocked(int32_t x, int32_t y, int16_t group);
// A group may not step onto square (x, y): blocked, barred by an edge, or outside the section
// of a placed group.
bool group_step_refused(int32_t x, int32_t y, int16_t group);
// The hidden cache of the outdoor section holding square (x, y) has been dug up.
bool hidden_cache_taken(int32_t x, int32_t y);
// The party digs at square (x, y) for its section's hidden cache.
void search_hidden_cache(int32_t x, int32_t y);
