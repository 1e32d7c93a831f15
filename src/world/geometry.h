// The geometric types every place, move, drawing and target uses.
// World units: a square is 256 x 256; tile = position >> 8; the centre of tile t is t * 256 + 128.
#pragma once

#include <cstddef>
#include <cstdint>

// A tile or a world position, by context; also the script variable type "location".
struct location {
  int32_t x;
  int32_t y;
};
static_assert(sizeof(location) == 8);

// World units; bottom and right exclusive.
struct world_rect {
  int32_t top;
  int32_t left;
  int32_t bottom;
  int32_t right;
};
static_assert(sizeof(world_rect) == 16);

// Pixels; bottom and right exclusive.
struct screen_rect {
  int16_t top;
  int16_t left;
  int16_t bottom;
  int16_t right;
};
static_assert(sizeof(screen_rect) == 8);

// The position record of every character, map object, item, missile and effect. Stored in saved
// games: the layout is a file format.
struct pos_record {
  int32_t x;
  int32_t y;
  int32_t tile_x;  // x >> 8
  int32_t tile_y;  // y >> 8
  int16_t level;   // town level 0/1
  int16_t speed;   // world units per movement step
  int16_t vel_x;
  int16_t vel_y;
  int16_t direction;  // fine direction 0..63: 0 north, 16 west, 32 south, 48 east
  int16_t reserved;
  world_rect box;         // world footprint: top y, left x, bottom y + height, right x + width
  screen_rect screen_box;  // where its picture is drawn
};
static_assert(sizeof(pos_record) == 52);
static_assert(offsetof(pos_record, x) == 0);
static_assert(offsetof(pos_record, y) == 4);
static_assert(offsetof(pos_record, tile_x) == 8);
static_assert(offsetof(pos_record, tile_y) == 12);
static_assert(offsetof(pos_record, level) == 16);
static_assert(offsetof(pos_record, speed) == 18);
static_assert(offsetof(pos_record, vel_x) == 20);
static_assert(offsetof(pos_record, vel_y) == 22);
static_assert(offsetof(pos_record, direction) == 24);
static_assert(offsetof(pos_record, box) == 28);
static_assert(offsetof(pos_record, screen_box) == 44);


// --- Position record -------------------------------------------------------------------------

// Places the record at (x, y) with a world footprint and a picture size; speed and velocities 0;
// level and direction keep their values.
void init_pos_record(pos_record& rec, int32_t x, int32_t y, int32_t world_width,
                     int32_t world_height, int16_t pict_width, int16_t pict_height);
// Moves position and box; the screen box keeps its size, re-centred on the projected new box.
void shift_pos_record(pos_record& rec, int32_t dx, int32_t dy);
// Sets the speed and the velocities along the record's direction (halves round up).
void set_pos_speed(pos_record& rec, int16_t speed);
// Sets the direction (taken modulo 64) and recomputes the velocities from the stored speed.
void set_pos_direction(pos_record& rec, int16_t direction);

// --- Distances and angles --------------------------------------------------------------------

// max(|dx|, |dy|) on 16-bit differences.
int16_t chebyshev_dist(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Truncated straight-line distance.
int32_t euclid_dist(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Straight-line distance from the 128 x 128 table, halving large differences.
int32_t fast_dist(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Fine direction 0..63 from point 1 to point 2 (0 for equal points).
int16_t get_direction_index(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The angle 0..pi at point 2 between the rays to points 1 and 3 (0 when a ray has no length).
double angle_between_segments(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3,
                              int32_t y3);

// --- Rectangles and points -------------------------------------------------------------------

bool locs_equal(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
bool locs_equal(location a, location b);
// left <= x < right and top <= y < bottom.
bool point_in_rect(int32_t x, int32_t y, screen_rect r);
bool point_in_int_rect(int32_t x, int32_t y, int32_t top, int32_t left, int32_t bottom,
                       int32_t right);
// The world rectangle of the tile holding world point (x, y).
world_rect tile_rect(int32_t x, int32_t y);
// The overlap of two screen rectangles; all zero when their interiors do not meet.
screen_rect intersect_screen_rects(screen_rect a, screen_rect b);
// Scales the size (truncated) and places it by anchor: 0 centred, 1 top kept, 2 left kept,
// 3 bottom kept, 4 right kept (the other axis centred); any other anchor counts as 0.
screen_rect scale_screen_rect(double x_factor, double y_factor, int16_t anchor, screen_rect r);
// Moves side 0 top (down), 1 left (right), 2 bottom (up), 3 right (left) by amount, scaled by
// size / reference size when the size differs; a reference size of 0 or another side: unchanged.
screen_rect trim_screen_rect_side(int16_t reference_size, int16_t side, int16_t amount,
                                  screen_rect r);
// inner within outer, edges may touch.
bool screen_rect_inside(screen_rect inner, screen_rect outer);
// The rectangle overlaps the game area (g_game_area_rect).
bool screen_rect_on_window(screen_rect r);
// A screen rectangle from wider coordinates, each narrowed to 16 bits.
constexpr screen_rect make_screen_rect(int32_t top, int32_t left, int32_t bottom, int32_t right) {
  return {static_cast<int16_t>(top), static_cast<int16_t>(left), static_cast<int16_t>(bottom),
          static_cast<int16_t>(right)};
}
// The rectangle moved down by dy and right by dx.
constexpr screen_rect offset_screen_rect(screen_rect r, int32_t dy, int32_t dx) {
  return make_screen_rect(r.top + dy, r.left + dx, r.bottom + dy, r.right + dx);
}
// Shifts the rectangle (size kept) into the bounds: right, then left, then down, then up.
screen_rect move_screen_rect_inside(screen_rect r, screen_rect bounds);
// The rectangle keeps its size and is centred in the bounds.
screen_rect center_screen_rect_in(screen_rect r, screen_rect bounds);
bool world_rects_overlap(const world_rect& a, const world_rect& b);
// 0 when they overlap, else the largest non-negative axis gap.
int32_t world_rect_gap(const world_rect& a, const world_rect& b);
bool world_rect_is_empty(const world_rect& r);
world_rect intersect_world_rects(const world_rect& a, const world_rect& b);
bool world_rect_inside(const world_rect& inner, const world_rect& outer);
// Draw order of two boxes: true when a lies nearer the viewer than b.
bool world_box_in_front(const world_rect& a, const world_rect& b);
bool spans_overlap(int32_t a1, int32_t a2, int32_t b1, int32_t b2);
// Point 2 moved along (from 1 towards 2) and across the line; unchanged for coincident points,
// zero amounts or a zero length.
location offset_point_along_line(int32_t along, int32_t across, int32_t x1, int32_t y1,
                                 int32_t x2, int32_t y2);
