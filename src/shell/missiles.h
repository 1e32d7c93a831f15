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

// Up to count missiles of the type from the who (character or map object) out to rings of radius
// squares around it; with aim, only toward points within 45 degrees of the direction to it.
void spray_missiles(int16_t who, int16_t type, int16_t count, int16_t radius, const location* aim);
// One missile spiralling out from the middle of the square of world point (x, y) to radius
// squares; direction 0 one way, 1 the other, 2 either.
void create_missile_spiral(int32_t x, int32_t y, int16_t type, int16_t source, int16_t radius,
                           int16_t direction);
// count missiles falling from high onto clear points within radius squares of world (x, y).
void create_projectile_rain(int32_t x, int32_t y, int16_t count, int16_t type, int16_t source,
                            int16_t radius);

// Frees every used missile slot.
void clear_missiles();

// One flight step of missile record 0..199 (free records are left alone).
void fly_missile(int16_t record);
// Recomputes the missile's screen box from its position and height (the instance list).
void set_missile_draw_rect(int16_t record);
// Draws the missile with its shadow and glow.
void draw_missile(int16_t record);
