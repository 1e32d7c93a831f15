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

inline constexpr uint16_t kNoObjectId = 61000;
inline constexpr uint16_t kFirstVehicleTag = 60000;  // 60000..60019: boats and vehicles
inline constexpr uint16_t kLastVehicleTag = 60019;
inline constexpr int16_t kPitFloor = 141;

// ---- Construction ----

// Constructs a record from nothing: position, animation, particles and reserved words cleared,
// then the reset.
void init_map_object(map_object_record& obj);
// Empties the record (object_type -1) with its animation, particles and script fields reset.
void reset_map_object(map_object_record& obj);
// Makes an object of type 0..369 in an empty record at world (x, y) (each rounded down to a
// multiple of 64) on a level, with its id and ten memory cells; an empty script name takes the
// type's default script. False when the record is in use here or the type is out of range
// (logged).
bool create_object(map_object_record& obj, int16_t starts_destroyed, const char* script_name,
                   int16_t level, int16_t object_type, uint16_t id, const int16_t* memory_cells,
                   int32_t x, int32_t y);

// ---- Tests ----

// In use and belonging to the current area (boats and vehicles by their outdoors and town words).
bool object_ok(const map_object_record& obj);
// In use in a town, on the party's level, and belonging here.
bool object_present(const map_object_record& obj);
// Slot 0..429 passing object_ok.
bool object_index_ok(int16_t slot);
// Types 252..255 in slots 0..19.
bool object_is_boat(const map_object_record& obj);
// The wall-mounted types: group a 120, 121, 124, 125; group b 122, 123, 126, 127.
bool wall_object_group_a(const map_object_record& obj);
bool wall_object_group_b(const map_object_record& obj);
// object_ok, blocking, and a type that blocks sight.
bool object_is_opaque(const map_object_record& obj);
// object_ok and a usable type (10..19; the wall types also blocking and at least blockage 2).
bool object_is_usable(const map_object_record& obj);

// ---- Searches ----

// The first slot in use whose id equals it (destroyed objects too), else -1.
int16_t find_object_by_id(uint16_t id);
// The first map object of the town whose box overlaps the rectangle; -1 when none.
int16_t find_object_in_rect(int32_t top, int32_t left, int32_t bottom, int32_t right);
// The present party member's box centre lies in the present object's box (left and top
// inclusive).
bool char_in_object_box(int16_t party_slot, int16_t object_slot);
// The character nearest the object that sees its square: within range tiles (below 0 any);
// filter 1 the party's side, 2 hostiles, 0, 3 and 4 anyone, above 4 nobody. -1 when none.
int16_t nearest_char_to_object(const map_object_record& obj, int16_t range, int16_t filter);

// ---- Changes ----

// Mode 0 destroys (its slain effect, the town's memory bit), 1 erases with the memory bit, 2
// erases without it; other modes do nothing. The box is rebuilt at once and attached effects are left ownerless.
void kill_object(map_object_record& obj, int16_t mode);
// Retypes the object; refused with a log line when the sizes differ.
void change_object_type(map_object_record& obj, int16_t new_type);
// Sets blocks and rebuilds the object's box at once.
void set_object_blockage(map_object_record& obj, int16_t value);
// Plays animation (sheet) n of the object's template, forward or (ping_pong) forward and back.
void run_object_animation(int16_t n, map_object_record& obj, int16_t ping_pong, int32_t step_ms);
// Plays only the backward half of animation n.
void run_reverse_object_animation(int16_t n, map_object_record& obj, int32_t step_ms);
// Pushes the object one square away from the pusher's square (a pit swallows it).
void push_object(map_object_record& obj, int32_t pusher_x, int32_t pusher_y);
// Town objects on the party's level within radius tiles of world (x, y) get the message.
void broadcast_object_message(int16_t radius, int32_t x, int32_t y, int16_t value);

// Damage from map objects the characters stand on.
void apply_walk_damage();
// Recomputes the object's screen rectangle for drawing (when the draw list is built).
void set_object_draw_rect(map_object_record& obj);
