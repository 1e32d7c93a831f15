// Missiles in flight.
#pragma once

#include <cstdint>

#include "world/visual_records.h"  // missile_record, g_missiles

inline constexpr int16_t kProjectileTypes = 256;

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
// Recomputes the missile's screen box from its position and height (the instance list).
void set_missile_draw_rect(int16_t record);
// Draws the missile with its shadow and glow.
void draw_missile(int16_t record);
