// Square lookups, climbing rules, projection and party distances on the loaded map.
#include "world/map_geometry.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "world/blockage.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/game_state.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/scenario_file.h"
#include "world/view_state.h"

// Answers what lies on a square of the loaded map and turns that into climbing rules, pixel
// heights, screen positions and distances from the party. find_square chooses between an outdoor
// section and the party's town level; the layer lookups go through it, and heights, ramps, cliffs
// and projection build on those lookups. A square that cannot be read gives 0, so code that must
// tell it from a real 0 has to test the bounds itself. The projection depends on the current view
// globals and the pick buffer on what was last drawn into it. Global state is read here but not
// changed.
const int8_t g_ramp_corners[12][4] = {
    {1, 1, 0, 0},  // 0
    {0, 1, 0, 0},  // 1
    {0, 1, 1, 0},  // 2
    {0, 0, 1, 0},  // 3
    {0, 0, 1, 1},  // 4
    {0, 0, 0, 1},  // 5
    {1, 0, 0, 1},  // 6
    {1, 0, 0, 0},  // 7
    {1, 1, 0, 1},  // 8
    {1, 1, 1, 0},  // 9
    {0, 1, 1, 1},  // 10
    {1, 0, 1, 1},  // 11
};

// Indexed by section, not by square: a section is 48 squares wide, so square (340, 300) is section
// x 7, y 6 and reads row 6, column 7, region 1.
const int16_t g_section_regions[10][9] = {
    {0, 0, 0, 0, 0, 0, 0, 2, 2},  // y 0
    {0, 0, 0, 0, 0, 0, 0, 2, 2},  // y 1
    {0, 0, 0, 0, 0, 0, 0, 0, 0},  // y 2
    {0, 0, 0, 0, 0, 0, 0, 0, 0},  // y 3
    {0, 0, 0, 0, 0, 0, 0, 0, 0},  // y 4
    {0, 0, 0, 0, 0, 0, 0, 0, 0},  // y 5
    {0, 0, 0, 0, 0, 0, 0, 1, 0},  // y 6
    {0, 0, 0, 0, 0, 0, 0, 1, 1},  // y 7
    {0, 0, 0, 0, 0, 0, 0, 1, 1},  // y 8
    {0, 0, 0, 0, 0, 0, 0, 1, 1},  // y 9
};

// Uses the same row and column order as g_section_regions, so the two tables must stay aligned.
// Square (340, 300) again reads row 6, column 7, here page 3.
const int16_t g_section_map_pages[10][9] = {
    {0, 0, 0, 0, 0, 0, 0, 3, 3},  // y 0
    {0, 0, 0, 0, 0, 0, 0, 3, 3},  // y 1
    {0, 0, 0, 0, 0, 0, 0, 0, 0},  // y 2
    {0, 0, 0, 0, 0, 0, 0, 0, 0},  // y 3
    {0, 0, 0, 0, 0, 0, 0, 0, 0},  // y 4
    {1, 1, 1, 1, 1, 1, 1, 0, 0},  // y 5
    {1, 1, 1, 1, 1, 1, 1, 3, 0},  // y 6
    {1, 1, 1, 1, 1, 1, 1, 2, 2},  // y 7
    {1, 1, 1, 1, 1, 1, 1, 2, 2},  // y 8
    {1, 1, 1, 1, 1, 1, 1, 2, 2},  // y 9
};

namespace {


bool outdoors() { return g_game_mode == kModeOutdoors; }

// The layers of one readable square and its index in them.
struct square_layers {
  // These point into the section or level itself and copy nothing, so they hold only while that
  // map data stays where it is.
  const uint8_t* walls;
  const uint8_t* floor;
  const uint8_t* height;
  const int16_t* terrain;
  // One index serves the four layers, but it is computed differently for sections and towns and
  // must not be carried from one to the other.
  int index;
};

// The live town's level the party stands on; a level word other than 0 or 1 (a damaged saved
// game) reads nothing rather than past the two levels.
const town_level* current_town_level() {
  const int16_t level = g_party.cur_level;
  return level == 0 || level == 1 ? &g_town.levels[level] : nullptr;
}

// On false, out is left untouched, so callers must test the result before reading it. Outdoors the
// bounds check happens in section_of_loc, which has to succeed before section_square_index is
// used; the town branch checks 0..63 itself.
bool find_square(int32_t x, int32_t y, square_layers& out) {
  if (outdoors()) {
    const outdoor_section_record* s = section_of_loc(x, y);
    if (s == nullptr) return false;
    out = {s->wall_bits, s->floor, s->height, s->terrain, section_square_index(x, y)};
    return true;
  }
  const town_level* l = current_town_level();
  if (l == nullptr || x < 0 || y < 0 || x >= kTownSize || y >= kTownSize) return false;
  out = {l->wall_bits, l->floor, l->height, l->terrain, town_square_index(x, y)};
  return true;
}

// The terrain definition of a terrain number, or nullptr for none (0) and for numbers past the
// table, which a damaged scenario file could hold.
const terrain_def* terrain_of(int16_t terrain) {
  return terrain > 0 && terrain < kNumTerrainDefs ? &g_terrain_defs[terrain] : nullptr;
}

// The ramp corners of a floor, or nullptr for a flat floor (surface type below 0, or past the
// twelve shapes).
const int8_t* ramp_of(int16_t floor) {
  // The mask keeps the index within 0..255 even for a negative floor number.
  const int16_t shape = g_floor_defs[floor & 0xFF].surface_type;
  return shape >= 0 && shape < 12 ? g_ramp_corners[shape] : nullptr;
}

// Column numbers of a g_ramp_corners row. height_step_ok and ground_height_at_pos index ramps with
// them, so they must keep the table's corner order.
enum { kNW = 0, kSW = 1, kSE = 2, kNE = 3 };

}  // namespace

// The sums are made in 64 bits so that they cannot overflow before the check. A right side of
// 2147483600 moved by 256 gives 2147483856, above INT32_MAX, and the result is false with out
// unchanged.
bool offset_world_rect(const world_rect& r, int32_t dx, int32_t dy, world_rect& out) {
  const int64_t v[4] = {int64_t{r.top} + dy, int64_t{r.left} + dx, int64_t{r.bottom} + dy,
                        int64_t{r.right} + dx};
  for (int64_t e : v)
    if (e < INT32_MIN || e > INT32_MAX) return false;
  out = {static_cast<int32_t>(v[0]), static_cast<int32_t>(v[1]), static_cast<int32_t>(v[2]),
         static_cast<int32_t>(v[3])};
  return true;
}

// ---- Square lookups -------------------------------------------------------------------------

outdoor_section_record* section_of_loc(int32_t x, int32_t y) {
  // Negative squares must be refused before the division, which rounds towards zero: -5 / 48 is 0
  // and would pass for the first section.
  if (x < 0 || y < 0 || x >= kOutdoorWidth || y >= kOutdoorHeight) return nullptr;
  // Subtracting the window's origin turns an absolute section into a window slot: square x 340 is
  // section 7, which is slot 1 when the origin is 6.
  return window_section(x / kSectionSize - g_party.outdoor_origin.x,
                        y / kSectionSize - g_party.outdoor_origin.y);
}

namespace {
// One layer's value at a square, or 0 outside.
template <typename Pick>
int16_t layer_at(int32_t x, int32_t y, Pick pick) {
  square_layers l;
  return find_square(x, y, l) ? static_cast<int16_t>(pick(l)) : 0;
}
}  // namespace

int16_t get_floor_at(int32_t x, int32_t y) {
  return layer_at(x, y, [](const square_layers& l) { return l.floor[l.index]; });
}

int16_t get_terrain_at(int32_t x, int32_t y) {
  return layer_at(x, y, [](const square_layers& l) { return l.terrain[l.index]; });
}

// The bare height byte, without the raise that get_height_at adds for tall terrain.
int16_t get_base_height_at(int32_t x, int32_t y) {
  return layer_at(x, y, [](const square_layers& l) { return l.height[l.index]; });
}

int16_t get_wall_bits_at(int32_t x, int32_t y) {
  return layer_at(x, y, [](const square_layers& l) { return l.walls[l.index]; });
}

int16_t get_height_at(int32_t x, int32_t y) {
  square_layers l;
  if (!find_square(x, y, l)) return 0;
  int16_t h = l.height[l.index];
  const terrain_def* t = terrain_of(l.terrain[l.index]);
  // Terrain with a nonzero blockage_type1 keeps the base height. The thresholds below add up: an
  // offset of 70 passes 30 and 60 and raises the square by 2, an offset of 100 by 3, and a
  // negative one by nothing.
  if (t && t->vertical_offset != 0 && t->blockage_type1 == 0) {
    if (t->vertical_offset > 30) ++h;
    if (t->vertical_offset > 60) ++h;
    if (t->vertical_offset > 92) ++h;
  }
  return h;
}

// Needs no loaded section, so it also answers for squares outside the window, where the layer
// lookups give 0.
int16_t section_region_of_loc(int32_t x, int32_t y) {
  if (x < 0 || y < 0 || x >= kOutdoorWidth || y >= kOutdoorHeight) return -1;
  return g_section_regions[y / kSectionSize][x / kSectionSize];
}

int16_t section_map_page_of_loc(int32_t x, int32_t y) {
  if (x < 0 || y < 0 || x >= kOutdoorWidth || y >= kOutdoorHeight) return -1;
  return g_section_map_pages[y / kSectionSize][x / kSectionSize];
}

// True outdoors does not mean the square can be read: it may lie on the map but outside the loaded
// window.
bool loc_in_bounds(int32_t x, int32_t y) {
  if (outdoors()) return x >= 0 && y >= 0 && x < kOutdoorWidth && y < kOutdoorHeight;
  return x >= 0 && y >= 0 && x < kTownSize && y < kTownSize;
}

bool loc_in_zone_rect(int32_t x, int32_t y) {
  if (outdoors() && x >= 0 && y >= 0 && x < kOutdoorWidth && y < kOutdoorHeight) return true;
  if (g_party.cur_level == 1) return true;
  const world_rect& u = g_town.usable_rect;
  // The four edges belong to the rectangle, unlike the right and bottom edges in pos_in_area_rect.
  return x >= u.left && x <= u.right && y >= u.top && y <= u.bottom;
}

bool pos_in_area_rect(int32_t wx, int32_t wy) {
  const world_rect& a = outdoors() ? kOutdoorArea : kTownArea;
  return wx >= a.left && wx < a.right && wy >= a.top && wy < a.bottom;
}

// Tests the town area whatever the game mode, where pos_in_area_rect picks the area by mode.
bool world_point_in_town(int32_t wx, int32_t wy) {
  return wx >= kTownArea.left && wx < kTownArea.right && wy >= kTownArea.top &&
         wy < kTownArea.bottom;
}

bool square_on_outdoor_map(int32_t x, int32_t y) {
  return x >= 0 && x < kOutdoorWidth && y >= 0 && y < kOutdoorHeight;
}

bool square_in_section(const location& square) {
  return square.x >= 0 && square.x < kSectionSize && square.y >= 0 && square.y < kSectionSize;
}

bool world_point_near_map(int32_t wx, int32_t wy) {
  // 48 squares of 256 units make 12288, so wx may run from -12288 to 122879.
  constexpr int32_t kMargin = kSectionSize * 256;
  return wx >= kOutdoorArea.left - kMargin && wx < kOutdoorArea.right + kMargin &&
         wy >= kOutdoorArea.top - kMargin && wy < kOutdoorArea.bottom + kMargin;
}

// Square, point and box are separate fields that need not agree, so each is tested. The two
// opposite corners cover the four sides of the box, but nothing here checks that the square
// matches the point.
bool pos_record_near_map(const pos_record& pos) {
  const bool square_near = pos.tile_x >= -kSectionSize && pos.tile_x < kOutdoorWidth + kSectionSize &&
                           pos.tile_y >= -kSectionSize && pos.tile_y < kOutdoorHeight + kSectionSize;
  return square_near && world_point_near_map(pos.x, pos.y) &&
         world_point_near_map(pos.box.left, pos.box.top) &&
         world_point_near_map(pos.box.right, pos.box.bottom);
}

// Directions run counterclockwise from 0 north: 2 is west, 4 south, 6 east, and odd values are the
// diagonals. Only the signs of the differences count, so (0, 0) to (10, 1) is 5, south-east,
// however flat the line.
int16_t direction_to(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (x2 > x1) return y2 < y1 ? 7 : y2 == y1 ? 6 : 5;
  if (x2 < x1) return y2 < y1 ? 1 : y2 == y1 ? 2 : 3;
  return y2 < y1 ? 0 : 4;
}

int16_t direction_to_alt(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return x1 == x2 && y1 == y2 ? 2 : direction_to(x1, y1, x2, y2);
}

location step_in_direction(int16_t direction, int32_t x, int32_t y) {
  // These tables must match the numbering of direction_to: a step in direction d leads to the
  // square for which direction_to returns d.
  static constexpr int8_t kDx[8] = {0, -1, -1, -1, 0, 1, 1, 1};
  static constexpr int8_t kDy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
  if (direction < 0 || direction > 7) return {x, y};
  return {x + kDx[direction], y + kDy[direction]};
}

bool can_cross_edge(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (x1 == x2 && y1 == y2) return true;
  const location rel = walk_map_square(x1, y1);
  if (rel.x < 0 || rel.y < 0 || rel.x >= kWalkMapSize || rel.y >= kWalkMapSize) return false;
  // Only the bits of square 1 are read, one per direction: a step west is direction 2 and tests
  // bit value 4. The reverse step reads the other square's bits, so the order of the arguments
  // matters.
  const int bit = 1 << direction_to(x1, y1, x2, y2);
  return (g_edge_block_map[rel.x * kWalkMapSize + rel.y] & bit) == 0;
}

bool height_step_ok(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const int16_t h1 = get_height_at(x1, y1);
  const int16_t h2 = get_height_at(x2, y2);
  if (h1 == h2) return true;
  // A difference of two levels or more is refused even on a ramp, since a ramp raises its corners
  // by one level.
  if (std::abs(h1 - h2) > 1) return false;
  // Judge the step from the lower square towards the higher; the ramp is the lower floor.
  if (h1 > h2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int8_t* ramp = ramp_of(get_floor_at(x1, y1));
  if (ramp == nullptr) return false;
  // The corners of the lower square that the climber passes over, by direction; a diagonal has one
  // corner, listed twice. Going north needs north-west and north-east raised, as in shape 6 {1, 0,
  // 0, 1}, while shape 0 {1, 1, 0, 0} lets a walker up to the west.
  static constexpr int8_t kCorners[8][2] = {{kNW, kNE}, {kNW, kNW}, {kNW, kSW}, {kSW, kSW},
                                            {kSW, kSE}, {kSE, kSE}, {kSE, kNE}, {kNE, kNE}};
  const int16_t d = direction_to(x1, y1, x2, y2);
  return ramp[kCorners[d][0]] == 1 && ramp[kCorners[d][1]] == 1;
}

int16_t ground_height_at_pos(int32_t wx, int32_t wy) {
  // The shift rounds down for negative coordinates too, where a division by 256 would round
  // towards zero.
  const int32_t x = wx >> 8, y = wy >> 8;
  int32_t h = get_height_at(x, y) * kPixelsPerLevel;
  const int8_t* ramp = ramp_of(get_floor_at(x, y));
  if (ramp == nullptr) return static_cast<int16_t>(h);
  const int32_t nw = ramp[kNW], sw = ramp[kSW], se = ramp[kSE], ne = ramp[kNE];
  const int32_t e = wx & 255, f = wy & 255;
  // The north-west corner is the starting point. The next two lines slope along the north edge by
  // e, the offset east, and the chain after them adds the slope southwards by f.
  if (nw == 1) h += 31;
  if (ne < nw) h += -(e * 31 / 256);
  if (nw < ne) h += e * 31 / 256;
  // Both side edges fall alike, so f alone decides. With shape 6 on base height 0 and f 128, 31 -
  // 15 gives 16 pixels.
  if (sw < nw && se < ne) {
    h += (-f * 31) / 256;
  } else if (nw < sw && ne < se) {
    h += (f * 31) / 256;
  } else if (nw == sw && se < ne) {
    h += e * ((-f * 31) / 256) / 256;
  } else if (nw == sw && se > ne) {
    h += e * ((f * 31) / 256) / 256;
  } else if (sw < nw && ne == se) {
    h += ((-f * 31) / 256) * (256 - e) / 256;
  } else if (nw < sw && ne == se) {
    h += ((f * 31) / 256) * (256 - e) / 256;
  }
  return static_cast<int16_t>(h);
}

int16_t terrain_offset_under_box(const world_rect& box, int32_t x, int32_t y) {
  const terrain_def* t = terrain_of(get_terrain_at(x, y));
  if (t == nullptr || t->vertical_offset == 0) return 0;
  world_rect r1{}, r2{};
  // The definition's rectangles are relative to the square's top-left corner. Reaching this line
  // means the terrain was not 0, so the square was readable and x * 256 cannot overflow.
  const bool ok1 = offset_world_rect(t->block_rect1, x * 256, y * 256, r1);
  const bool ok2 = offset_world_rect(t->block_rect2, x * 256, y * 256, r2);
  // Terrain without a first blockage type counts over the whole square, wherever the box is.
  // Otherwise the box must overlap a rectangle; one that failed to move counts as no overlap, and
  // the second matters only with its own blockage type.
  if (t->blockage_type1 == 0 || (ok1 && world_rects_overlap(box, r1)) ||
      (t->blockage_type2 != 0 && ok2 && world_rects_overlap(box, r2))) {
    return t->vertical_offset;
  }
  return 0;
}

bool tile_suits_bound_group(int32_t x, int32_t y) {
  const int16_t floor = get_floor_at(x, y);
  const int16_t terrain = get_terrain_at(x, y);
  return (floor >= 60 && floor <= 74) || terrain == 263 || terrain == 264;
}

// ---- Tests for the square drawing -----------------------------------------------------------

bool terrain_in_wall_ranges(int32_t x, int32_t y) {
  const int16_t t = get_terrain_at(x, y);
  return (t >= 1 && t <= 11) || (t >= 16 && t <= 46) || (t >= 51 && t <= 64) ||
         (t >= 291 && t <= 300);
}

// 0x18 selects bits 3 and 4, counted from 0; either is enough. An unreadable square has no bits
// and gives false.
bool tile_has_wall_bits34(int32_t x, int32_t y) { return (get_wall_bits_at(x, y) & 0x18) != 0; }

bool tile_has_wall_bits56(int32_t x, int32_t y) {
  const int16_t floor = get_floor_at(x, y);
  return (get_wall_bits_at(x, y) & 0x60) != 0 || (floor >= 45 && floor <= 50);
}

// Needs a square without terrain or a blocking object, a floor other than 139 and 140, and wall
// bit 3 or 4. The last test also turns away unreadable squares, whose other layers read as 0.
bool tile_is_bare_wall(int32_t x, int32_t y) {
  if (get_terrain_at(x, y) != 0) return false;
  for (int i = 0; i < kMapObjects; ++i) {
    const map_object_record& obj = g_map_objects[i];
    if (obj.pos.tile_x != x || obj.pos.tile_y != y) continue;
    // The first kVehicleSlots entries block in both modes, whatever their type. Later entries
    // block only in a town, as type 126 or 127 with a script_state below 2.
    if (i < kVehicleSlots && object_ok(obj)) return false;
    if (!outdoors() && (obj.object_type == 126 || obj.object_type == 127) &&
        obj.script_state < 2 && object_present(obj)) {
      return false;
    }
  }
  const int16_t floor = get_floor_at(x, y);
  if (floor == 139 || floor == 140) return false;
  return tile_has_wall_bits34(x, y);
}

bool tile_has_cliff_edge(int32_t x, int32_t y) {
  const int16_t west = get_floor_at(x - 1, y), north = get_floor_at(x, y - 1);
  if (west == 255 || west == 203 || north == 255 || north == 203) return false;
  // Compares base heights, so tall terrain standing on a square does not make a cliff.
  const int16_t base = get_base_height_at(x, y);
  static constexpr int8_t kNeighbours[3][2] = {{-1, -1}, {0, -1}, {-1, 0}};  // NW, N, W
  for (const auto& d : kNeighbours) {
    const int32_t nx = x + d[0], ny = y + d[1];
    // The crossing is tested from the lower neighbour up to this square, and a neighbour outside
    // the walk map counts as uncrossable. The floor 255 test matters only for the north-west
    // neighbour, as west and north were tested above.
    if (get_base_height_at(nx, ny) < base && !can_cross_edge(nx, ny, x, y) &&
        !tile_has_wall_bits34(nx, ny) && get_floor_at(nx, ny) != 255) {
      return true;
    }
  }
  return false;
}

// Other floors leave both outputs untouched, and a lone floor-85 square sets shape to 0 but not
// variant, so the caller must give variant a value first.
void get_floor85_corner_shape(int32_t x, int32_t y, int16_t& shape, int16_t& variant) {
  if (get_floor_at(x, y) != 85) return;
  shape = 0;
  const bool n = get_floor_at(x, y - 1) == 85, s = get_floor_at(x, y + 1) == 85;
  const bool w = get_floor_at(x - 1, y) == 85, e = get_floor_at(x + 1, y) == 85;
  // Straight joins come before corners: with north, south and west neighbours the result is
  // variant 0, not a corner.
  if (n && s) {
    variant = 0;
  } else if (w && e) {
    variant = 1;
  } else if (w && n) {
    variant = 4;
  } else if (w && s) {
    variant = 3;
  } else if (e && s) {
    variant = 2;
  } else if (e && n) {
    variant = 5;
  } else if (s || w || n || e) {
    // The branches above cover the six possible pairs, so exactly one neighbour is left here.
    shape = 1;
    // The neighbour found last in the order south, west, north, east decides.
    if (s) variant = 0;
    if (w) variant = 3;
    if (n) variant = 2;
    if (e) variant = 1;
  }
}

// ---- Projection -----------------------------------------------------------------------------

location world_to_screen(int32_t wx, int32_t wy, int32_t tile_x, int32_t tile_y) {
  // A square is 256 units, so one step east moves 33 pixels right and 22 down, and one step south
  // 33 left and 22 down. Each level above g_view_ref_height lifts the point 31 pixels.
  const int32_t sx = (wx - wy) * 33 / 256 - g_view_scroll.x + g_view_center.x;
  const int32_t sy = (wx + wy) * 11 / 128 - g_view_scroll.y + g_view_center.y +
                     (g_view_ref_height - get_height_at(tile_x, tile_y)) * kPixelsPerLevel;
  return {sx, sy};
}

screen_rect screen_rect_of_world_box(int16_t width, int16_t height, int32_t height_x,
                                     int32_t height_y, int32_t wx, int32_t wy) {
  const location p = world_to_screen(wx, wy, height_x >> 8, height_y >> 8);
  // The right side is taken from left plus width rather than from the centre, so an odd width
  // survives the halving: 33 gives 16 left of the centre and 17 right.
  const int32_t left = p.x - width / 2;
  return {static_cast<int16_t>(p.y - height), static_cast<int16_t>(left),
          static_cast<int16_t>(p.y), static_cast<int16_t>(left + width)};
}

screen_rect world_rect_to_screen_rect(const world_rect& r) {
  // The projection turns the rectangle into a diamond, so each screen side comes from a different
  // corner: top from the north-west, left from the south-west, bottom from the south-east, right
  // from the north-east. One tile's height serves the four corners, which keeps the result level
  // across uneven ground.
  const int32_t tx = r.left >> 8, ty = r.top >> 8;
  return {static_cast<int16_t>(world_to_screen(r.left, r.top, tx, ty).y),
          static_cast<int16_t>(world_to_screen(r.left, r.bottom, tx, ty).x),
          static_cast<int16_t>(world_to_screen(r.right, r.bottom, tx, ty).y),
          static_cast<int16_t>(world_to_screen(r.right, r.top, tx, ty).x)};
}

location read_pick_buffer(int32_t sx, int32_t sy) {
  const int32_t width = g_window_rect.right, height = g_window_rect.bottom;
  if (g_pick_buffer == nullptr || sx < 0 || sy < 0 || sx >= width || sy >= height) {
    return {-1, -1};
  }
  // One entry covers 2 x 2 pixels. In a window 800 wide, point (101, 51) reads entry 400 * 25 + 50
  // = 10050, and each entry is two 32-bit numbers, x then y.
  const size_t entry = static_cast<size_t>(width / 2) * (sy / 2) + sx / 2;
  int32_t pair[2];
  std::memcpy(pair, g_pick_buffer + entry * sizeof pair, sizeof pair);
  return {pair[0], pair[1]};
}

location screen_to_world(int16_t sx, int16_t sy) {
  const location square = read_pick_buffer(sx, sy);
  if (square.x <= 0) return square;
  // Height varies within a ramp square, so the single-height inverse below would be off; the
  // centre of the square is returned instead.
  if (ramp_of(get_floor_at(square.x, square.y)) != nullptr) {
    return {square.x * 256 + 128, square.y * 256 + 128};
  }
  const int32_t h = get_height_at(square.x, square.y);
  // Undoes world_to_screen: m is half of wx + wy, and the horizontal part below is half of wx -
  // wy, so adding gives wx and subtracting wy. At the reference height, a point 33 right and 22
  // below the view centre gives 128 + 128 and 128 - 128, one square east of g_camera_pos.
  const int32_t m = ((sy + (h - g_view_ref_height) * kPixelsPerLevel - g_view_center.y) * 64) / 11;
  return {m + ((sx - g_view_center.x) * 128) / 33 + g_camera_pos.x,
          m + ((g_view_center.x - sx) * 128) / 33 + g_camera_pos.y};
}

// ---- Characters and the party ---------------------------------------------------------------

namespace {

// The slots a position search looks at: outdoors only the party's slots.
int search_slot_end() { return outdoors() ? kPartySlots : kCharSlots; }

// Position searches skip unplaced characters; the party distance functions below do not make this
// test.
bool searchable(const char_record& ch, bool test_level) {
  if (!char_record_ok(ch) || ch.unplaced != 0) return false;
  return !test_level || ch.pos.level == g_party.cur_level;
}

}  // namespace

bool find_char_in_box(const world_rect& box, int16_t* out) {
  for (int i = 0; i < search_slot_end(); ++i) {
    const char_record& ch = g_chars[i];
    // The level is compared only in a town. The lowest matching slot wins, out may be null, and it
    // stays unchanged when nothing is found.
    if (!world_rects_overlap(ch.pos.box, box) || !searchable(ch, !outdoors())) continue;
    if (out) *out = static_cast<int16_t>(i);
    return true;
  }
  return false;
}

int16_t find_char_at_loc_on_level(int16_t level, int32_t x, int32_t y) {
  for (int i = 0; i < search_slot_end(); ++i) {
    const char_record& ch = g_chars[i];
    // Unlike the box search, this compares the level outdoors as well, against the level the
    // caller passes.
    if (!searchable(ch, false) || ch.pos.level != level) continue;
    if (ch.pos.tile_x == x && ch.pos.tile_y == y) return static_cast<int16_t>(i);
  }
  return -1;
}

int16_t find_char_at_loc(int32_t x, int32_t y) {
  return find_char_at_loc_on_level(g_party.cur_level, x, y);
}

int16_t party_dist(int32_t wx, int32_t wy) {
  // Also the upper limit of the result: a member more than 30000 units away, about 117 squares,
  // reads the same as no member.
  int16_t best = 30000;
  for (int i = 0; i < 4; ++i) {
    const char_record& ch = g_chars[i];
    if (char_record_ok(ch)) best = std::min(best, chebyshev_dist(ch.pos.x, ch.pos.y, wx, wy));
  }
  return best;
}

int16_t party_tile_dist(int32_t x, int32_t y) {
  int32_t best = 30000;
  for (int i = 0; i < 4; ++i) {
    const char_record& ch = g_chars[i];
    if (char_record_ok(ch)) best = std::min(best, euclid_dist(ch.pos.tile_x, ch.pos.tile_y, x, y));
  }
  return static_cast<int16_t>(best);
}

int32_t party_dist_to_rect(const world_rect& r) {
  // A rectangle with no positive right edge counts as unset and infinitely far, so distance checks
  // against it fail.
  if (r.right <= 0) return 32000;
  int32_t best = 32000;
  for (int i = 0; i < kPartySlots; ++i) {
    const char_record& ch = g_chars[i];
    if (char_record_ok(ch)) best = std::min(best, world_rect_gap(ch.pos.box, r));
  }
  return best;
}

int16_t party_height_diff(int32_t x, int32_t y) {
  // Uses the height with tall terrain included. An unreadable square counts as height 0, so the
  // result is then the lowest height among the members' squares.
  const int16_t h = get_height_at(x, y);
  int16_t best = 32000;
  for (int i = 0; i < kPartySlots; ++i) {
    const char_record& ch = g_chars[i];
    if (!char_record_ok(ch)) continue;
    best = std::min<int16_t>(best, static_cast<int16_t>(std::abs(h - get_height_at(ch.pos.tile_x, ch.pos.tile_y))));
  }
  return best;
}
