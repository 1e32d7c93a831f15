// The records of what flies and shows on the map without being a character or a map object:
// missiles in flight, effect animations and floating texts, and the spot effects on squares.
// Their tables are saved raw with the game, so the layouts are a file format. The shell moves
// and draws them (shell/missiles.h, shell/effect_records.h, shell/particles.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "world/geometry.h"

inline constexpr int kMissiles = 200;
inline constexpr int kEffects = 500;
inline constexpr int kSpotEffects = 150;

// One missile in flight; type -1 = free.
struct missile_record {
  int16_t type;        // projectile_def 0..255
  int16_t source;      // the ability (or script source) that fired it; -1 none
  int16_t frame;       // below 0: steps still to wait; then the animation frame
  int16_t steps;       // steps flown
  int16_t target_who;  // who-number it homes on; -1 none
  uint8_t reserved_10[2];
  location target;  // world units
  int16_t angle;    // facing 0..7 for drawing; degrees for spirals
  uint8_t reserved_22[2];
  pos_record pos;
  uint32_t launch_ms;
  location start;
  int16_t height;         // above the ground at launch
  int16_t height_offset;  // rise or fall relative to height
};
static_assert(sizeof(missile_record) == 92);
static_assert(offsetof(missile_record, target) == 12);
static_assert(offsetof(missile_record, angle) == 20);
static_assert(offsetof(missile_record, pos) == 24);
static_assert(offsetof(missile_record, launch_ms) == 76);
static_assert(offsetof(missile_record, start) == 80);
static_assert(offsetof(missile_record, height) == 88);
static_assert(offsetof(missile_record, height_offset) == 90);

// One effect animation or floating text; kind -1 = free.
struct effect_record {
  int16_t kind;   // 0..255 an sfx_def; 1000 speech bubble; 1001..1005 floating text; 1006 bar
  int16_t owner;  // who-number it is attached to; -1 none
  pos_record pos;
  char text[40];  // the text of a text kind; "nodelay" marks an animation the busy tests ignore
  uint32_t next_ms;
  int16_t frame;    // below 0: ticks still to wait; then the frame or the text's age
  int16_t variant;  // motion and blending 0..4
  int16_t lift;     // vertical lift in pixels
  uint8_t reserved_106[2];
};
static_assert(sizeof(effect_record) == 108);
static_assert(offsetof(effect_record, pos) == 4);
static_assert(offsetof(effect_record, text) == 56);
static_assert(offsetof(effect_record, next_ms) == 96);
static_assert(offsetof(effect_record, frame) == 100);
static_assert(offsetof(effect_record, lift) == 104);

// A character's marker or stain on a square; kind -1 = free.
struct spot_effect_record {
  int16_t kind;   // 2 the move-target marker; 10..16 stains
  int16_t owner;  // the character slot that made it
  pos_record pos;
  int16_t counter;  // counts down one per game tick
  uint8_t pad_58[2];
};
static_assert(sizeof(spot_effect_record) == 60);
static_assert(offsetof(spot_effect_record, pos) == 4);
static_assert(offsetof(spot_effect_record, counter) == 56);

extern missile_record g_missiles[kMissiles];
extern effect_record g_effects[kEffects];
extern spot_effect_record g_spot_effects[kSpotEffects];

// The first two words -1 (free, no owner or source), everything else 0.
void reset_missile_record(missile_record& missile);
void reset_effect_record(effect_record& effect);
void reset_spot_effect_record(spot_effect_record& spot);
