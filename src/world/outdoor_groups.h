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

// Makes a group from the encounter on outdoor square (x, y) in the first free record.
void create_outdoor_group(const encounter_record& encounter, int32_t x, int32_t y);
// Frees the group and marks its box for the blockage rebuild.
void remove_outdoor_group(int16_t group);
// Removes the group when its square or home lies outside the loaded window; true when removed.
bool unload_group_outside_window(int16_t group);

// The wandering groups' turn: the encounter roll, one group's update, their movement.
void roll_wandering_encounters();
void update_outdoor_group(int16_t group);
void move_outdoor_groups();
// The hidden cache of the outdoor section holding square (x, y) has been dug up.
bool hidden_cache_taken(int32_t x, int32_t y);
// The square a moving group steps to next (its destination when it has none).
location next_group_step(int16_t group);
// The party digs at square (x, y) for its section's hidden cache.
void search_hidden_cache(int32_t x, int32_t y);
