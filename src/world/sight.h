// Line of sight, visibility and light.
#pragma once

#include <cstdint>

// Positive when the square has been seen.
int16_t get_tile_seen(int32_t x, int32_t y);

#include "world/geometry.h"

// Where the party's sight was last computed; an x of 10000 forces a full rebuild.
extern location g_visibility_center;
// Recomputes what the party sees (incrementally unless forced); true when the visibility map
// changed.
bool update_visibility();
// Clears the visibility map and both seen maps of the loaded zone.
void clear_sight_maps();
// Recomputes the town light over a square rectangle.
void update_town_light(int32_t top, int32_t left, int32_t bottom, int32_t right);
