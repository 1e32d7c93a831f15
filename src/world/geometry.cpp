/*
 * Does the integer geometry of the world and the screen: position records, distances, directions
 * and rectangles. A position record holds one place in several forms (world point, tile, world
 * box, screen box), and the functions here update them together, so x or y should not be changed
 * alone. Speed and direction setters both recompute the velocity from the shared direction tables.
 * Rectangles are listed top, left, bottom, right, and their right and bottom edges lie outside.
 * World values are 32 bits wide, while screen values are narrowed to 16 at the end.
 */
#include "world/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "world/map_geometry.h"
#include "world/utilities.h"
#include "world/view_state.h"

namespace {

// Keeps the low 16 bits without clamping: 40000 becomes -25536. Callers must keep results within
// -32768..32767.
int16_t to16(int32_t v) { return static_cast<int16_t>(v); }

// Velocities follow the direction's angle; y grows down the screen, hence the minus.
void update_velocity(pos_record& rec) {
  // The mask wraps an index past either end, negative ones included, which works only while
  // kFineDirections is a power of two.
  const int d = rec.direction & (kFineDirections - 1);
  rec.vel_x = to16(round_half_up(rec.speed * g_dir_cos[d]));
  rec.vel_y = to16(round_half_up(-rec.speed * g_dir_sin[d]));
}

}  // namespace

// --- Position record -------------------------------------------------------------------------

void init_pos_record(pos_record& rec, int32_t x, int32_t y, int32_t world_width,
                     int32_t world_height, int16_t pict_width, int16_t pict_height) {
  // The direction is not set here, so a later set_pos_speed works from whatever direction the
  // record already holds.
  rec.x = x;
  rec.y = y;
  // A tile is 256 world units wide. The shift rounds down, so x = -1 belongs to tile -1, not to
  // tile 0.
  rec.tile_x = x >> 8;
  rec.tile_y = y >> 8;
  rec.speed = 0;
  rec.vel_x = 0;
  rec.vel_y = 0;
  rec.box = {y, x, y + world_height, x + world_width};
  // The picture stands on the projected corner with the largest x and y: its bottom edge is there,
  // centred. With that corner at (100, 200), a 40 x 60 picture covers left 80 to right 120 and top
  // 140 to bottom 200.
  const location p = world_to_screen(x + world_width, y + world_height, rec.tile_x, rec.tile_y);
  const int32_t left = p.x - pict_width / 2;
  rec.screen_box = {to16(p.y - pict_height), to16(left), to16(p.y), to16(left + pict_width)};
}

void shift_pos_record(pos_record& rec, int32_t dx, int32_t dy) {
  rec.x += dx;
  rec.y += dy;
  rec.tile_x = rec.x >> 8;
  rec.tile_y = rec.y >> 8;
  rec.box.top += dy;
  rec.box.bottom += dy;
  rec.box.left += dx;
  rec.box.right += dx;
  // The projection of the moved box supplies only the bottom edge and the horizontal centre. The
  // picture keeps its old size, which need not match the size of the projected box.
  const int32_t old_width = rec.screen_box.right - rec.screen_box.left;
  const int32_t old_height = rec.screen_box.bottom - rec.screen_box.top;
  const screen_rect projected = world_rect_to_screen_rect(rec.box);
  // Halves by arithmetic shift: they round toward minus infinity, also for negative widths.
  const int32_t left = projected.left + ((projected.right - projected.left) >> 1) - (old_width >> 1);
  rec.screen_box = {to16(projected.bottom - old_height), to16(left), projected.bottom,
                    to16(left + old_width)};
}

void set_pos_speed(pos_record& rec, int16_t speed) {
  rec.speed = speed;
  update_velocity(rec);
}

void set_pos_direction(pos_record& rec, int16_t direction) {
  // Stored already wrapped, unlike in update_velocity, which masks only its own copy.
  rec.direction = static_cast<int16_t>(direction & (kFineDirections - 1));
  update_velocity(rec);
}

// --- Distances and angles --------------------------------------------------------------------

int16_t chebyshev_dist(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // The larger axis difference counts, so a diagonal step costs 1: (0, 0) to (3, -5) gives 5.
  // Differences are narrowed before abs and must fit in 16 bits.
  const int dx = std::abs(static_cast<int>(to16(x2 - x1)));
  const int dy = std::abs(static_cast<int>(to16(y2 - y1)));
  return to16(std::max(dx, dy));
}

int32_t euclid_dist(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // Widened before subtracting, so far-apart coordinates cannot overflow the difference. The root
  // is cut, not rounded: (0, 0) to (1, 1) gives 1.
  const int64_t dx = static_cast<int64_t>(x2) - x1;
  const int64_t dy = static_cast<int64_t>(y2) - y1;
  return static_cast<int32_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

// Avoids the square root by a table lookup. Both differences are halved together until each is at
// most 127, the largest index used, and the result is scaled back up. For 300 and 400 two halvings
// give entry [75][100], then times 4; the bits shifted out make long distances approximate.
int32_t fast_dist(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  int64_t dx = std::llabs(static_cast<int64_t>(x2) - x1);
  int64_t dy = std::llabs(static_cast<int64_t>(y2) - y1);
  int shift = 0;
  while (dx >= 128) {
    dx >>= 1;
    dy >>= 1;
    ++shift;
  }
  while (dy >= 128) {
    dx >>= 1;
    dy >>= 1;
    ++shift;
  }
  return static_cast<int32_t>(g_dist_table[dx][dy]) << shift;
}

// Indexes run anticlockwise on the screen: 0 up, 16 left, 32 down, 48 right. Straight lines are
// answered first, which also avoids dividing by zero; two equal points give 0.
int16_t get_direction_index(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (x1 == x2) return y2 > y1 ? 32 : 0;
  if (y1 == y2) return x2 > x1 ? 48 : 16;
  // atan covers only the right half-plane, so pi is added for targets to the left. From (0, 0) to
  // (-10, -10) it gives -pi/4, which becomes 3 pi/4, up and to the left.
  double angle = std::atan(static_cast<double>(y1 - y2) / static_cast<double>(x2 - x1));
  if (x2 < x1) angle += g_pi;
  if (angle < 0) angle += 2 * g_pi;
  if (angle > 2 * g_pi) angle -= 2 * g_pi;
  // Both ends are inclusive, so an angle exactly on a boundary goes to the lower index. The last
  // sector ends where the first begins and is tested separately below.
  for (int i = 0; i < kFineDirections - 1; ++i)
    if (g_dir_sector_start[i] <= angle && angle <= g_dir_sector_start[i + 1]) return to16(i);
  if (g_dir_sector_start[kFineDirections - 1] <= angle && angle <= g_dir_sector_start[0])
    return kFineDirections - 1;
  return 48;  // the sector around due east spans the 0 / 2 pi seam
}

// The angle is measured at the middle point (x2, y2), from 0 to pi; a segment of no length gives
// 0.
double angle_between_segments(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3,
                              int32_t y3) {
  const double ax = static_cast<double>(x1) - x2, ay = static_cast<double>(y1) - y2;
  const double bx = static_cast<double>(x3) - x2, by = static_cast<double>(y3) - y2;
  const double la = std::sqrt(ax * ax + ay * ay), lb = std::sqrt(bx * bx + by * by);
  if (la == 0 || lb == 0) return 0;
  // Rounding can push the cosine of parallel segments slightly past 1, where acos would return
  // NaN.
  return std::acos(std::clamp((ax * bx + ay * by) / (la * lb), -1.0, 1.0));
}

// --- Rectangles and points -------------------------------------------------------------------

bool locs_equal(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { return x1 == x2 && y1 == y2; }
bool locs_equal(location a, location b) { return a.x == b.x && a.y == b.y; }

bool point_in_rect(int32_t x, int32_t y, screen_rect r) {
  return point_in_int_rect(x, y, r.top, r.left, r.bottom, r.right);
}

// Half-open, so neighbouring rectangles never share a point: with left 0 and right 10, x = 0 is
// inside and x = 10 is not.
bool point_in_int_rect(int32_t x, int32_t y, int32_t top, int32_t left, int32_t bottom,
                       int32_t right) {
  return left <= x && x < right && top <= y && y < bottom;
}

world_rect tile_rect(int32_t x, int32_t y) {
  // Rounds down to the tile's corner for coordinates from zero up: x = 700 gives left 512 and
  // right 768.
  const int32_t top = y / 256 * 256, left = x / 256 * 256;
  return {top, left, top + 256, left + 256};
}

screen_rect intersect_screen_rects(screen_rect a, screen_rect b) {
  if (!(a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom))
    return {0, 0, 0, 0};
  return {std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom),
          std::min(a.right, b.right)};
}

// Scales about the centre unless the anchor holds one edge: 1 top, 2 left, 3 bottom, 4 right. The
// other axis stays centred. At factor 0.5, a span of 10 to 30 becomes 15 to 25.
screen_rect scale_screen_rect(double x_factor, double y_factor, int16_t anchor, screen_rect r) {
  const int32_t width = r.right - r.left, height = r.bottom - r.top;
  const int32_t new_width = static_cast<int32_t>(width * x_factor);
  const int32_t new_height = static_cast<int32_t>(height * y_factor);
  int32_t top = r.top + (height - new_height) / 2;
  int32_t left = r.left + (width - new_width) / 2;
  switch (anchor) {
    case 1: top = r.top; break;
    case 2: left = r.left; break;
    case 3: top = r.bottom - new_height; break;
    case 4: left = r.right - new_width; break;
    default: break;
  }
  return {to16(top), to16(left), to16(top + new_height), to16(left + new_width)};
}

screen_rect trim_screen_rect_side(int16_t reference_size, int16_t side, int16_t amount,
                                  screen_rect r) {
  if (reference_size == 0 || side < 0 || side > 3) return r;
  const int32_t size = (side == 0 || side == 2) ? r.bottom - r.top : r.right - r.left;
  // The amount is meant for a rectangle of the reference size and shrinks or grows with the real
  // one: 10 at reference 100 trims 5 from a side of 50.
  const int32_t step = size == reference_size ? amount : amount * size / reference_size;
  switch (side) {
    case 0: r.top = to16(r.top + step); break;
    case 1: r.left = to16(r.left + step); break;
    case 2: r.bottom = to16(r.bottom - step); break;
    default: r.right = to16(r.right - step); break;
  }
  return r;
}

bool screen_rect_inside(screen_rect inner, screen_rect outer) {
  return inner.top >= outer.top && inner.left >= outer.left && inner.bottom <= outer.bottom &&
         inner.right <= outer.right;
}

bool screen_rect_on_window(screen_rect r) {
  const screen_rect& area = g_game_area_rect;
  return r.left < area.right && area.left < r.right && r.top < area.bottom && area.top < r.bottom;
}

screen_rect move_screen_rect_inside(screen_rect r, screen_rect bounds) {
  int32_t dx = 0, dy = 0;
  if (r.left < bounds.left) dx = bounds.left - r.left;
  // Tests the right edge after the left correction, so a rectangle too wide for the bounds ends
  // flush right: -10..110 in 0..100 becomes -20..100. The vertical axis favours the bottom
  // likewise.
  if (r.right + dx > bounds.right) dx -= r.right + dx - bounds.right;
  if (r.top < bounds.top) dy = bounds.top - r.top;
  if (r.bottom + dy > bounds.bottom) dy -= r.bottom + dy - bounds.bottom;
  return {to16(r.top + dy), to16(r.left + dx), to16(r.bottom + dy), to16(r.right + dx)};
}

screen_rect center_screen_rect_in(screen_rect r, screen_rect bounds) {
  const int32_t width = r.right - r.left, height = r.bottom - r.top;
  const int32_t top = bounds.top + (bounds.bottom - bounds.top - height) / 2;
  const int32_t left = bounds.left + (bounds.right - bounds.left - width) / 2;
  return {to16(top), to16(left), to16(top + height), to16(left + width)};
}

bool world_rects_overlap(const world_rect& a, const world_rect& b) {
  return a.left < b.right && b.left < a.right && b.top < a.bottom && a.top < b.bottom;
}

int32_t world_rect_gap(const world_rect& a, const world_rect& b) {
  if (world_rects_overlap(a, b)) return 0;
  // The larger of the two axis gaps, not their diagonal: 3 apart across and 5 down gives 5.
  // Touching rectangles give 0.
  return std::max({0, a.left - b.right, b.left - a.right, b.top - a.bottom, a.top - b.bottom});
}

bool world_rect_is_empty(const world_rect& r) { return !(r.top < r.bottom && r.left < r.right); }

world_rect intersect_world_rects(const world_rect& a, const world_rect& b) {
  if (!world_rects_overlap(a, b)) return {0, 0, 0, 0};
  return {std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom),
          std::min(a.right, b.right)};
}

bool world_rect_inside(const world_rect& inner, const world_rect& outer) {
  return inner.top >= outer.top && inner.left >= outer.left && inner.bottom <= outer.bottom &&
         inner.right <= outer.right;
}

// Order matters only for boxes whose ranges of x - y overlap. Then a is in front when it lies
// wholly beyond b in y, or shares some y with b and lies wholly beyond it in x.
bool world_box_in_front(const world_rect& a, const world_rect& b) {
  const bool spans_meet = a.left - a.bottom < b.right - b.top && b.left - b.bottom < a.right - a.top;
  return spans_meet && (a.top >= b.bottom || (b.top < a.bottom && b.right <= a.left));
}

// The ends of each span may come in either order; spans that merely touch do not overlap.
bool spans_overlap(int32_t a1, int32_t a2, int32_t b1, int32_t b2) {
  return std::min(a1, a2) < std::max(b1, b2) && std::min(b1, b2) < std::max(a1, a2);
}

location offset_point_along_line(int32_t along, int32_t across, int32_t x1, int32_t y1,
                                 int32_t x2, int32_t y2) {
  if ((x1 == x2 && y1 == y2) || (along == 0 && across == 0)) return {x2, y2};
  const int64_t len = to16(euclid_dist(x1, y1, x2, y2));
  // Distinct whole-number points are at least 1 apart, so 0 arises only when narrowing wraps, as
  // for 65536; this check prevents a division by zero.
  if (len == 0) return {x2, y2};
  const int64_t dx = static_cast<int64_t>(x2) - x1, dy = static_cast<int64_t>(y2) - y1;
  // Measured from the second point: along continues the line, across goes at right angles to it.
  // For (0, 0) to (10, 0) with along 5 and across 3, the result is (15, -3).
  return {static_cast<int32_t>(x2 + (dy * across + dx * along) / len),
          static_cast<int32_t>(y2 + (dy * along - dx * across) / len)};
}
