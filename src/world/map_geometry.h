// Map geometry: heights, floors, projection and distances to the party on the loaded map.
#pragma once

#include <cstdint>

#include "world/geometry.h"

// Screen point of world point (wx, wy) standing on the height of tile (tile_x, tile_y).
location world_to_screen(int32_t wx, int32_t wy, int32_t tile_x, int32_t tile_y);
// The projected screen rectangle of a world rectangle (heights of the tile of its top-left).
screen_rect world_rect_to_screen_rect(const world_rect& r);
// Ground height of a square (with the raise of tall terrain).
int16_t get_height_at(int32_t x, int32_t y);
// Floor number of a square; 0 outside.
int16_t get_floor_at(int32_t x, int32_t y);
// A boat may float on this square.
bool tile_is_bare_wall(int32_t x, int32_t y);
// Smallest Chebyshev distance in world units from the point to a present member of party
// slots 0..3; 30000 when none.
int16_t party_dist(int32_t wx, int32_t wy);
