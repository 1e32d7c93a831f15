// Map geometry: what stands on a square of the loaded map (floor, terrain, height, wall bits),
// the climbing rules between heights, the isometric projection between world units and screen
// pixels and back through the pick buffer, the bounds of the current zone, and distances from
// the party. Outdoors squares are absolute over the 432 x 480 outdoor map, of which only the
// loaded 3 x 3 window can be read; in a town a square is 0..63 on the party's current level.
// A square that cannot be read is "outside": its floor, terrain and height are 0.
#pragma once

#include <cstdint>

#include "world/geometry.h"

struct outdoor_section_record;

inline constexpr int kOutdoorWidth = 432;   // squares
inline constexpr int kOutdoorHeight = 480;
inline constexpr world_rect kOutdoorArea = {0, 0, 122880, 110592};
inline constexpr world_rect kTownArea = {0, 0, 16384, 16384};
inline constexpr int kPixelsPerLevel = 31;

// Corner raises of the 12 ramp shapes, in the order north-west, south-west, south-east,
// north-east (1 = that corner lies one level higher).
extern const int8_t g_ramp_corners[12][4];
// Region 0..2 and world-map page 0..3 of each outdoor section, [section y][section x].
extern const int16_t g_section_regions[10][9];
extern const int16_t g_section_map_pages[10][9];

// ---- Square lookups ----

// The loaded window slot holding outdoor square (x, y); nullptr off the map, outside the
// window or in an empty slot.
outdoor_section_record* section_of_loc(int32_t x, int32_t y);
int16_t get_floor_at(int32_t x, int32_t y);
int16_t get_terrain_at(int32_t x, int32_t y);
int16_t get_base_height_at(int32_t x, int32_t y);
// The wall-bit byte of the square (bit n = wall layer n); 0 outside.
int16_t get_wall_bits_at(int32_t x, int32_t y);
// The base height plus 1, 2 or 3 for tall terrain that does not block (offset above 30, 60, 92).
int16_t get_height_at(int32_t x, int32_t y);
int16_t section_region_of_loc(int32_t x, int32_t y);    // -1 off the outdoor map
int16_t section_map_page_of_loc(int32_t x, int32_t y);  // -1 off the outdoor map
// Outdoors 0..431 x 0..479; in a town 0..63 x 0..63.
bool loc_in_bounds(int32_t x, int32_t y);
// Outdoors the map; in a town level 1 always, level 0 inside the town's usable rectangle.
bool loc_in_zone_rect(int32_t x, int32_t y);
// The world point lies in the outdoor or the town area (bottom and right exclusive).
bool pos_in_area_rect(int32_t wx, int32_t wy);
// Coordinates read from files are held to these before the game computes with them: far off
// the map the projection and the distances overflow.
// A world point on a town level's 64 x 64 squares.
bool world_point_in_town(int32_t wx, int32_t wy);
// A square of the 432 x 480 outdoor map.
bool square_on_outdoor_map(int32_t x, int32_t y);
// A square of one outdoor section, counted from its top-left square (0..47 both ways).
bool square_in_section(const location& square);
// A world point on the outdoor map (which holds every town's area too) or within one section's
// width beside it, where a thing at the edge may reach.
bool world_point_near_map(int32_t wx, int32_t wy);
// A position whose point, square and box all lie near the map as above.
bool pos_record_near_map(const pos_record& pos);
// Square direction 0..7 from square 1 to square 2; 4 for the same square.
int16_t direction_to(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The same, but 2 for the same square.
int16_t direction_to_alt(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The neighbour in that direction; any other value gives the square itself.
location step_in_direction(int16_t direction, int32_t x, int32_t y);
// Whether the edge bits let a walker step from square 1 to square 2 (true for the same square;
// false when square 1 lies outside the walk-map area).
bool can_cross_edge(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// May a walker go from square 1 to the neighbouring square 2 (heights and ramps).
bool height_step_ok(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Ground height in pixels (31 per level) at a world point, following ramps.
int16_t ground_height_at_pos(int32_t wx, int32_t wy);
// The vertical offset of the square's terrain when the box stands on it; else 0.
int16_t terrain_offset_under_box(const world_rect& box, int32_t x, int32_t y);
// A definition's rectangle moved by (dx, dy); false when a side would leave the 32-bit range
// (a damaged definition), so the rectangle is skipped rather than wrapped.
bool offset_world_rect(const world_rect& r, int32_t dx, int32_t dy, world_rect& out);
// Floor 60..74 or terrain 263 or 264.
bool tile_suits_bound_group(int32_t x, int32_t y);

// ---- Tests for the square drawing and the ambient effects ----

bool terrain_in_wall_ranges(int32_t x, int32_t y);
bool tile_has_wall_bits34(int32_t x, int32_t y);
bool tile_has_wall_bits56(int32_t x, int32_t y);
// A boat may float on this square.
bool tile_is_bare_wall(int32_t x, int32_t y);
bool tile_has_cliff_edge(int32_t x, int32_t y);
// How a square of floor 85 joins its floor-85 neighbours; nothing for other floors.
void get_floor85_corner_shape(int32_t x, int32_t y, int16_t& shape, int16_t& variant);

// ---- Projection (reads the view state of the frame composition) ----

// Screen point of world point (wx, wy) standing on the height of tile (tile_x, tile_y).
location world_to_screen(int32_t wx, int32_t wy, int32_t tile_x, int32_t tile_y);
// A picture whose bottom centre stands on the projected world point, with the height of the
// tile of world point (height_x, height_y).
screen_rect screen_rect_of_world_box(int16_t width, int16_t height, int32_t height_x,
                                     int32_t height_y, int32_t wx, int32_t wy);
// The projected screen rectangle of a world rectangle (heights of the tile of its top-left).
screen_rect world_rect_to_screen_rect(const world_rect& r);
// The square drawn at a screen point; (-1, -1) outside the window.
location read_pick_buffer(int32_t sx, int32_t sy);
// The world point under a screen point; (-1, -1) outside the window.
location screen_to_world(int16_t sx, int16_t sy);

// ---- Characters and the party ----

// The first present character (outdoors party slots only) on the level whose box overlaps.
bool find_char_in_box(const world_rect& box, int16_t* out);
// The first present character standing on the square; -1 when none.
int16_t find_char_at_loc(int32_t x, int32_t y);
int16_t find_char_at_loc_on_level(int16_t level, int32_t x, int32_t y);
// Smallest Chebyshev distance in world units from the point to a present member of party
// slots 0..3; 30000 when none.
int16_t party_dist(int32_t wx, int32_t wy);
// Smallest straight-line distance in squares to a member of slots 0..3; 30000 when none.
int16_t party_tile_dist(int32_t x, int32_t y);
// Smallest box gap between a member of slots 0..7 and the rectangle; 32000 when none or when
// the rectangle's right edge is not above 0.
int32_t party_dist_to_rect(const world_rect& r);
// Smallest height difference between the square and a member of slots 0..7; 32000 when none.
int16_t party_height_diff(int32_t x, int32_t y);
