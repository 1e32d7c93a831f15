// Who-numbers: one number space for anything that can act or be targeted. 0..129 a character
// slot, 1000..1429 a map object (1000 + index), -1 none; any other value names nothing.
#pragma once

#include <cstdint>

#include "world/geometry.h"

inline constexpr int16_t kWhoNone = -1;
inline constexpr int16_t kWhoObjectBase = 1000;

// A character in use, or a map object of this area that is not destroyed.
bool who_exists(int16_t who);
// A present character, or a present map object that is not destroyed.
bool who_on_current_level(int16_t who);
// World position; (0, 0) for none (presence is not tested).
location get_who_fine_pos(int16_t who);
// Tile; (0, 0) for none.
location get_who_loc(int16_t who);
// Height of its screen box; 0 for none.
int16_t get_who_screen_height(int16_t who);
// Its world box when it is in use here; all zero otherwise.
world_rect get_who_world_rect(int16_t who);
// Its town level when it is in use here; -1 otherwise.
int16_t get_who_level(int16_t who);
// Its screen box; all zero for none.
screen_rect get_who_screen_rect(int16_t who);
// Chebyshev distance of their tiles; 0 unless both exist.
int16_t who_tile_dist(int16_t a, int16_t b);
// Difference of the ground heights of their tiles; 0 unless both exist.
int16_t who_height_diff(int16_t a, int16_t b);
// fast_dist of their tiles (squares); 0 unless both exist.
int32_t who_dist(int16_t a, int16_t b);
