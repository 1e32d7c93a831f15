// Line of sight, visibility and light. Whether a line is blocked is decided against the obstacle
// indexes (world/blockage.h); from it follows, per square, whether a party member sees it fully,
// partly or not at all. The visibility map over the loaded area is rebuilt when the viewer
// moves, and every square seen is remembered in the seen maps. The light of a square comes from
// the daylight outdoors and, in towns, from a light map built from the level's light layer,
// light-giving terrain and glowing map objects.
#pragma once

#include <cstdint>

#include "world/blockage.h"  // kWalkMapSize
#include "world/geometry.h"

inline constexpr int kSightRange = 12;          // squares a party member sees around itself
inline constexpr int32_t kMaxSightLine = 4096;  // world units; longer lines are always blocked

// Visibility of the loaded area (index relative x x 144 + relative y, relative as the walk
// maps): 0 unseen, 1 partly seen, 2 in view. Rebuilt through the scratch map.
extern uint8_t g_visibility[kWalkMapSize * kWalkMapSize];
extern uint8_t g_visibility_scratch[kWalkMapSize * kWalkMapSize];
// Where the party's sight was last computed; an x of 10000 forces a full rebuild.
extern location g_visibility_center;
// 1 = seen: the current town level (index x x 64 + y) and the outdoor window (relative index).
extern uint8_t g_town_seen[64 * 64];
extern uint8_t g_outdoor_seen[kWalkMapSize * kWalkMapSize];
// Light 0..4 of each square of the current town level (index x x 64 + y).
extern uint8_t g_town_light[64 * 64];

// ---- Lines ----

// Whether the sight (kind 0) or movement (kind 1) line from (x1, y1) to (x2, y2), both moved
// by (offset_x, offset_y), is blocked. Coinciding ends are never blocked; lines of 4096 units
// or more and lines reaching outside the indexed cells always are; other kinds test no index.
bool line_is_blocked(int16_t kind, int32_t offset_x, int32_t offset_y, int32_t x1, int32_t y1,
                     int32_t x2, int32_t y2);
// Whether the segment crosses the rectangle (bottom and right exclusive).
bool segment_crosses_world_rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                const world_rect& rect);

// ---- Sight of squares ----

// 2 when the square's centre is in sight from the box centre, 1 when only one of its corners
// is, 0 when none is or the square is void (floor 255).
int16_t tile_sight_from_box(const world_rect& box, int32_t x, int32_t y);
// The same from a character, 0 when it is absent, on another level, far above or below the
// square, or (in a dark town) the square lies beyond the party's small circle of sight.
int16_t char_tile_sight(int16_t slot, int32_t x, int32_t y);
// Recomputes what the party sees when the viewer stood elsewhere at the last rebuild (or a
// rebuild is forced); marks the squares seen. True when the visibility map changed.
bool update_visibility();
// Clears the visibility map and both seen maps of the loaded zone.
void clear_sight_maps();
// What the party sees of a square: 0 unseen, 1 partly, 2 in view.
int16_t get_tile_visibility(int32_t x, int32_t y);
// Positive when the square has been seen.
int16_t get_tile_seen(int32_t x, int32_t y);
// Marks the square seen (outdoors on the map and inside the window; in a town within 0..63).
void mark_tile_seen(int32_t x, int32_t y);

// ---- Sight of boxes ----

// Whether the party sees the box, whose centre lies on square (x, y).
bool party_can_see_box(const world_rect& box, int32_t x, int32_t y);
// Whether the party sees the box: with whole, by the party members' lines to its corners;
// without, by its centre or any corner square in full view.
bool box_is_visible(int16_t whole, const world_rect& box);

// ---- Clear spots ----

// Tries random spots within about 50 units of the centre square's centre, pushed out by push
// squares, whose square is in the zone, has a clear central box, and can be reached by a clear
// line of movement and of sight size units wide. With prefer_x above 0 the spot nearest
// (prefer_x, prefer_y) wins, else the last found. False when none is found.
bool random_clear_spot_near(int16_t tries, int16_t push, int32_t size, location& out,
                            int32_t cx, int32_t cy, int32_t prefer_x, int32_t prefer_y);

// ---- Light ----

// Recomputes the town light over a square rectangle (bottom and right exclusive); nothing
// outdoors.
void update_town_light(int32_t top, int32_t left, int32_t bottom, int32_t right);
// The light of a square: -6 dark .. 0 fully lit.
int16_t get_tile_light(int32_t x, int32_t y);
