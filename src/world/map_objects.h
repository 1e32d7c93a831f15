// Map objects: doors, chests, levers, furniture, crystals, boats and vehicles. 430 records in
// g_map_objects: 0..19 boats and vehicles kept across zones, 20..429 the current town's objects.
// Stored raw in saved games.
#pragma once

#include <cstddef>
#include <cstdint>

#include "world/anim_record.h"
#include "world/geometry.h"

inline constexpr int kMapObjects = 430;
inline constexpr int kVehicleSlots = 20;

struct map_object_record {
  int16_t slot;
  int16_t object_type;  // -1 = empty slot
  int16_t destroyed;
  int16_t blocks;
  uint16_t id;  // preset number, 60000..60019 vehicles, 61000 none
  int16_t reserved_10;
  pos_record pos;
  char script_name[20];
  int16_t reserved_84[2];
  int16_t act_at_distance;
  int16_t script_state;
  anim_state anim;
  int16_t memory_cells[10];
  int16_t message;
  uint8_t reserved_146[30];
  int16_t icon;  // cell of its graphic when intact (a boat: its facing)
  int16_t destroyed_icon;
  int16_t has_attached_effects;
  int16_t walk_damage;
  int16_t tool_difficulty;
  int16_t reserved_186;
  uint8_t particles[20][32];  // attached particles
  int16_t light;
  int16_t seen;
  int16_t glow[3];
  int16_t outdoors;   // boats and vehicles: above 0 = on the outdoor map
  int16_t ownership;  // boats: above 0 = not the party's property
  int16_t town;       // boats and vehicles: the town they lie in when not outdoors
  uint8_t reserved_844[8];
};
static_assert(sizeof(map_object_record) == 852);
static_assert(offsetof(map_object_record, pos) == 12);
static_assert(offsetof(map_object_record, script_name) == 64);
static_assert(offsetof(map_object_record, anim) == 92);
static_assert(offsetof(map_object_record, memory_cells) == 124);
static_assert(offsetof(map_object_record, icon) == 176);
static_assert(offsetof(map_object_record, particles) == 188);
static_assert(offsetof(map_object_record, light) == 828);
static_assert(offsetof(map_object_record, outdoors) == 838);
static_assert(offsetof(map_object_record, ownership) == 840);
static_assert(offsetof(map_object_record, town) == 842);

extern map_object_record g_map_objects[kMapObjects];

// In use and belonging to the current area.
bool object_ok(const map_object_record& obj);
// In use in a town, on the party's level, and belonging here.
bool object_present(const map_object_record& obj);
// The first map object of the town whose box overlaps the rectangle; -1 when none.
int16_t find_object_in_rect(int32_t top, int32_t left, int32_t bottom, int32_t right);

// Empties the record (object_type -1) with its animation, particles and script fields reset.
void reset_map_object(map_object_record& obj);

// Damage from map objects the characters stand on.
void apply_walk_damage();
