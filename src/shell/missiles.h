// Missiles in flight.
#pragma once

#include <cstdint>

#include <cstddef>

#include "world/geometry.h"  // location, pos_record

inline constexpr int kMissiles = 200;
inline constexpr int16_t kProjectileTypes = 256;

// One missile in flight (saved with the game).
struct missile_record {
  int16_t type;        // projectile type 0..255; -1 = free; 256 or more is invalid
  int16_t source;      // the ability (or script source) that fired it; -1 none
  int16_t frame;       // below 0: steps still to wait; then the animation frame
  int16_t steps;       // steps flown
  int16_t target_who;  // who-number it homes on; -1 none
  uint8_t reserved_10[2];
  location target;     // world units
  int16_t angle;
  uint8_t reserved_22[2];
  pos_record pos;
  uint32_t launch_ms;
  location start;
  int16_t height;         // above the ground at launch
  int16_t height_offset;  // current rise or fall relative to height
};
static_assert(sizeof(missile_record) == 92);
static_assert(offsetof(missile_record, target) == 12);
static_assert(offsetof(missile_record, pos) == 24);
static_assert(offsetof(missile_record, launch_ms) == 76);
static_assert(offsetof(missile_record, start) == 80);
static_assert(offsetof(missile_record, height_offset) == 90);

extern missile_record g_missiles[kMissiles];

// Fills the free record with a missile of the projectile type flying toward world point
// (target_x, target_y): from the firer's position, or (from nullptr) falling onto the point
// from the extra height; source -1 for none; delay steps before it flies.
void launch_missile(int16_t record, int16_t type, int32_t target_x, int32_t target_y,
                    const pos_record* from, int16_t source, int16_t extra_height, int16_t delay);
// Fills the free record with a trail particle of the type where missile from_record is.
void launch_trail_missile(int16_t record, int16_t from_record, int16_t type);

// Frees every used missile slot.
void clear_missiles();

// One flight step of missile record 0..199 (free records are left alone).
void fly_missile(int16_t record);
