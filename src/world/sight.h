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

// What the party sees of a square: 0 unseen, 1 partly, 2 in view.
int16_t get_tile_visibility(int32_t x, int32_t y);
// The light of a square: -6 dark .. 0 fully lit.
int16_t get_tile_light(int32_t x, int32_t y);
// The sight of square (x, y) from a character: 2 in view, 1 partly, 0 not (absent, another
// level, far above or below).
int16_t char_tile_sight(int16_t slot, int32_t x, int32_t y);
// Whether the party sees the box (whole: all of it, else any part).
bool box_is_visible(int16_t whole, const world_rect& box);
// Whether the sight or movement line of the given kind from (x1, y1) to (x2, y2), offset by
// (offset_x, offset_y), is blocked.
bool line_is_blocked(int16_t kind, int32_t offset_x, int32_t offset_y, int32_t x1, int32_t y1,
                     int32_t x2, int32_t y2);
