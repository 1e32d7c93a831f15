// Obstacle indexes, walk maps and the box test.
#include "world/blockage.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <span>

#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/feedback_port.h"
#include "world/game_state.h"
#include "world/map_fields.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/scenario_file.h"
#include "world/session_state.h"
#include "world/who.h"

world_rect g_sight_index[kBlockCells][kBlockCells][kCellRects];
world_rect g_move_index[kBlockCells][kBlockCells][kCellRects];
uint8_t g_blocked_map[kWalkMapSize * kWalkMapSize];
uint8_t g_occupancy_map[kWalkMapSize * kWalkMapSize];
uint8_t g_edge_block_map[kWalkMapSize * kWalkMapSize];
uint8_t g_blockage_dirty = 0;
world_rect g_blockage_dirty_rect = {0, 0, 0, 0};

namespace {

constexpr world_rect kFreeEntry = {-1, -1, -1, -1};
constexpr int16_t kBridgeTrait = 20;  // cancels wall-bit and floor blocking on its square
constexpr int16_t kCharmStatus = 35;

bool outdoors() { return g_game_mode == kModeOutdoors; }

// The window's first square on each axis (outdoors); 0 in a town.
location area_origin() {
  if (!outdoors()) return {0, 0};
  return {g_party.outdoor_origin.x * kSectionSize, g_party.outdoor_origin.y * kSectionSize};
}

// Walk-map index of a square, or -1 when it lies outside the 144 x 144 maps.
int walk_index(int32_t x, int32_t y) {
  const location r = walk_map_square(x, y);
  if (r.x < 0 || r.y < 0 || r.x >= kWalkMapSize || r.y >= kWalkMapSize) return -1;
  return r.x * kWalkMapSize + r.y;
}

const terrain_def* terrain_of(int16_t terrain) {
  return terrain > 0 && terrain < kNumTerrainDefs ? &g_terrain_defs[terrain] : nullptr;
}

int16_t trait_of(const terrain_def* t) { return t ? t->terrain_trait : 0; }

world_rect square_rect(int32_t x, int32_t y) {
  return {y * 256, x * 256, y * 256 + 256, x * 256 + 256};
}

world_rect central_box(int32_t x, int32_t y) {
  return {y * 256 + 64, x * 256 + 64, y * 256 + 192, x * 256 + 192};
}

// Which cells a rebuild writes and which squares feed them: every one, or, after the window
// moved, only the lines of cells the shift changed (along one axis; whole lines across it).
struct cell_filter {
  const bool* cells = nullptr;    // by cell along the axis; null: every cell
  const bool* squares = nullptr;  // by square along the axis, from the window's first
  bool on_x = true;

  bool feeds(int32_t x, int32_t y, location origin) const {
    return squares == nullptr || squares[on_x ? x - origin.x : y - origin.y];
  }
  bool writes(const world_rect& placed) const {
    if (cells == nullptr) return true;
    const location c = blockage_cell_of(placed.left / 256, placed.top / 256);
    const int k = on_x ? c.x : c.y;
    return k >= 0 && k < kBlockCells && cells[k];
  }
};

// A blocking rectangle of a definition, placed at the square's origin, into the indexes its
// kind names (1 sight, 2 movement, 3 both).
void add_kind_rect(int16_t kind, const world_rect& r, int32_t x, int32_t y,
                   const cell_filter& filter) {
  if (kind < 1 || kind > 3) return;
  world_rect placed;
  if (!offset_world_rect(r, x * 256, y * 256, placed) || !filter.writes(placed)) return;
  add_blockage_rect((kind & kBlocksSight) != 0, (kind & kBlocksMove) != 0, placed);
}

void free_cells(location from, location to) {
  const int x0 = std::clamp(from.x, 0, kBlockCells - 1), x1 = std::clamp(to.x, 0, kBlockCells - 1);
  const int y0 = std::clamp(from.y, 0, kBlockCells - 1), y1 = std::clamp(to.y, 0, kBlockCells - 1);
  for (int cx = x0; cx <= x1; ++cx) {
    for (int cy = y0; cy <= y1; ++cy) {
      std::fill(std::begin(g_sight_index[cx][cy]), std::end(g_sight_index[cx][cy]), kFreeEntry);
      std::fill(std::begin(g_move_index[cx][cy]), std::end(g_move_index[cx][cy]), kFreeEntry);
    }
  }
}

// Whether a square's own layers make it a candidate for the blocked flag.
bool layers_may_block(int32_t x, int32_t y) {
  const terrain_def* t = terrain_of(get_terrain_at(x, y));
  if (trait_of(t) == kBridgeTrait) return false;
  return (get_wall_bits_at(x, y) & 0x18) != 0 ||
         g_floor_defs[get_floor_at(x, y) & 0xFF].blockage_type1 != 0 ||
         (t && t->blockage_type1 != 0);
}

// A powered beam of the town's energy circuit crosses the square at its own height.
bool beam_at_square(int32_t x, int32_t y) {
  if (g_town.energy_circuit != 2 || x < 0 || y < 0 || x >= kTownSize || y >= kTownSize) return false;
  const int i = town_square_index(x, y);
  return g_feedback.energy_beam_map(1)[i] != 0 &&
         g_feedback.energy_beam_map(0)[i] == get_height_at(x, y);
}

void mark_blocked(int i) {
  g_blocked_map[i] = 1;
  g_occupancy_map[i] |= kOccBlocked;
}

// The squares of [x0, x1] x [y0, y1] (inclusive) whose steps heights forbid. Heights are read
// once per square into a local grid: a step between equal heights is always allowed and one of
// more than a level never, so only steps of one level ask for the ramp rule.
void rebuild_edge_bits(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  const location o = area_origin();
  x0 = std::max(x0, o.x);
  y0 = std::max(y0, o.y);
  x1 = std::min(x1, o.x + kWalkMapSize - 1);
  y1 = std::min(y1, o.y + kWalkMapSize - 1);
  if (x0 > x1 || y0 > y1) return;
  // The range and a border of one square, column by column.
  constexpr int kSide = kWalkMapSize + 2;
  static int16_t heights[kSide * kSide];
  const int32_t columns = x1 - x0 + 3, rows = y1 - y0 + 3;
  for (int32_t c = 0; c < columns; ++c)
    for (int32_t r = 0; r < rows; ++r) heights[c * rows + r] = get_height_at(x0 - 1 + c, y0 - 1 + r);
  for (int32_t x = x0; x <= x1; ++x) {
    for (int32_t y = y0; y <= y1; ++y) {
      const int h = heights[(x - x0 + 1) * rows + (y - y0 + 1)];
      uint8_t bits = 0;
      for (int16_t d = 0; d < 8; ++d) {
        const location n = step_in_direction(d, x, y);
        const int diff = heights[(n.x - x0 + 1) * rows + (n.y - y0 + 1)] - h;
        if (diff == 0) continue;
        if (diff > 1 || diff < -1 || !height_step_ok(x, y, n.x, n.y))
          bits |= static_cast<uint8_t>(1 << d);
      }
      g_edge_block_map[(x - o.x) * kWalkMapSize + (y - o.y)] = bits;
    }
  }
}

// The side bits a character sets on its square and on the squares around it.
void mark_char_occupancy(const char_record& ch) {
  const int32_t x = ch.pos.tile_x, y = ch.pos.tile_y;
  const int i = walk_index(x, y);
  if (i < 0) return;
  mark_blocked(i);
  const int16_t attitude = ch.attitude;
  const int16_t charm = ch.statuses[kCharmStatus];
  if (attitude < 4 || (attitude > 9 && charm > 0)) {
    g_occupancy_map[i] |= kOccFriend;
  } else if (attitude == 4) {
    g_occupancy_map[i] |= kOccNeutral;
  } else {
    g_occupancy_map[i] |= kOccHostile;
  }
  if (attitude == 4) return;
  const bool near_friend = attitude < 10 ? charm < 1 : charm != 0;
  for (int16_t d = 0; d < 8; ++d) {
    const location n = step_in_direction(d, x, y);
    if (n.x < 0 || n.y < 0 || n.x >= kTownSize || n.y >= kTownSize) continue;
    if (!height_step_ok(x, y, n.x, n.y)) continue;
    const int ni = walk_index(n.x, n.y);
    if (ni >= 0) g_occupancy_map[ni] |= near_friend ? kOccNearFriend : kOccNearFoe;
  }
}

}  // namespace

// ---- Indexes --------------------------------------------------------------------------------

void clear_blockage() {
  for (auto& column : g_sight_index)
    for (auto& cell : column) std::fill(std::begin(cell), std::end(cell), kFreeEntry);
  for (auto& column : g_move_index)
    for (auto& cell : column) std::fill(std::begin(cell), std::end(cell), kFreeEntry);
  std::memset(g_blocked_map, 0, sizeof g_blocked_map);
  std::memset(g_occupancy_map, 0, sizeof g_occupancy_map);
  std::memset(g_edge_block_map, 0, sizeof g_edge_block_map);
}

void mark_blockage_dirty(int32_t top, int32_t left, int32_t bottom, int32_t right) {
  world_rect& d = g_blockage_dirty_rect;
  if (!g_blockage_dirty) {
    d = {top, left, bottom, right};
    g_blockage_dirty = 1;
    return;
  }
  d = {std::min(d.top, top), std::min(d.left, left), std::max(d.bottom, bottom),
       std::max(d.right, right)};
}

void update_dirty_blockage() {
  if (!g_blockage_dirty) return;
  const world_rect r = g_blockage_dirty_rect;
  if (outdoors()) {
    rebuild_outdoor_blockage(r);
  } else {
    rebuild_town_blockage(r);
  }
  g_blockage_dirty = 0;
}

location blockage_cell_of(int32_t x, int32_t y) {
  if (!outdoors()) return {x / kCellSquares, y / kCellSquares};
  constexpr int kCellsPerSection = kSectionSize / kCellSquares;
  return {x / kCellSquares - g_party.outdoor_origin.x * kCellsPerSection,
          y / kCellSquares - g_party.outdoor_origin.y * kCellsPerSection};
}

location walk_map_square(int32_t x, int32_t y) {
  const location o = area_origin();
  return {x - o.x, y - o.y};
}

void add_blockage_rect(bool to_sight, bool to_move, const world_rect& r) {
  const location c = blockage_cell_of(r.left / 256, r.top / 256);
  if (c.x < 0 || c.y < 0 || c.x >= kBlockCells || c.y >= kBlockCells) return;
  auto put = [&](world_rect (&cell)[kCellRects]) {
    for (world_rect& e : cell) {
      if (e.right < 0) {
        e = r;
        return;
      }
    }
  };
  if (to_sight) put(g_sight_index[c.x][c.y]);
  if (to_move) put(g_move_index[c.x][c.y]);
}

namespace {

// The square range a rebuild covers: [start, end) on each axis, whole cells.
struct square_range {
  location start, end;
};

// Steps 1..3 of a rebuild: clip, free the cells, widen to whole cells. False when nothing is
// left of the rectangle.
bool prepare_rebuild(const world_rect& rect, square_range& out) {
  const bool out_doors = outdoors();
  const world_rect clipped = intersect_world_rects(rect, out_doors ? kOutdoorArea : kTownArea);
  if (world_rect_is_empty(clipped)) return false;
  const location o = area_origin();
  const int32_t lo_x = out_doors ? o.x : 0, lo_y = out_doors ? o.y : 0;
  const int32_t hi_x = out_doors ? o.x + kWalkMapSize : kTownSize;
  const int32_t hi_y = out_doors ? o.y + kWalkMapSize : kTownSize;
  location start = {std::clamp(clipped.left / 256, lo_x, hi_x), std::clamp(clipped.top / 256, lo_y, hi_y)};
  location end = {std::clamp(clipped.right / 256, lo_x, hi_x), std::clamp(clipped.bottom / 256, lo_y, hi_y)};
  free_cells(blockage_cell_of(start.x, start.y), blockage_cell_of(end.x, end.y));
  start = {start.x / kCellSquares * kCellSquares, start.y / kCellSquares * kCellSquares};
  // The end widens to the next cell boundary, kept inside the loaded area.
  end = {std::min(end.x / kCellSquares * kCellSquares + kCellSquares, hi_x),
         std::min(end.y / kCellSquares * kCellSquares + kCellSquares, hi_y)};
  out = {start, end};
  return true;
}

// Step 4: the rectangles of the squares' own layers (and, in towns, the spreading field).
void add_square_rects(const square_range& range, bool town, const cell_filter& filter = {}) {
  const location o = area_origin();
  for (int32_t x = range.start.x; x < range.end.x; ++x) {
    for (int32_t y = range.start.y; y < range.end.y; ++y) {
      if (!filter.feeds(x, y, o)) continue;
      if (!town && section_of_loc(x, y) == nullptr) continue;
      const int16_t f = get_floor_at(x, y);
      const terrain_def* t = terrain_of(get_terrain_at(x, y));
      const int16_t trait = trait_of(t);
      const world_rect whole = square_rect(x, y);
      if ((get_wall_bits_at(x, y) & 0x18) != 0 && trait != kBridgeTrait && filter.writes(whole)) {
        add_blockage_rect(false, true, whole);
      }
      if (f != 0 && (t == nullptr || t->suppress_floor == 0) && trait != kBridgeTrait) {
        const floor_def& fd = g_floor_defs[f & 0xFF];
        if (fd.block_rect1.right > 0) add_kind_rect(fd.blockage_type1, fd.block_rect1, x, y, filter);
        if (fd.block_rect2.right > 0) add_kind_rect(fd.blockage_type2, fd.block_rect2, x, y, filter);
      }
      if (t) {
        if (t->block_rect1.right > 0) add_kind_rect(t->blockage_type1, t->block_rect1, x, y, filter);
        if (t->block_rect2.right > 0) add_kind_rect(t->blockage_type2, t->block_rect2, x, y, filter);
      }
      if (town && g_fields.spreading && get_field_type(0, x, y) == kSpreadingField) {
        add_blockage_rect(false, true, whole);
      }
    }
  }
}

// How far, in squares along one axis, the top-left corner of a definition's rectangle can lie
// from the square that places it: [lo, hi], 0 included (a wall fills its own square).
void rectangle_reach(bool on_x, int64_t& lo, int64_t& hi) {
  lo = hi = 0;
  auto take = [&](const world_rect& r) {
    if (r.right <= 0) return;
    const int64_t v = on_x ? r.left : r.top;
    const int64_t squares = v >= 0 ? v / 256 : -((-v + 255) / 256);
    lo = std::min(lo, squares);
    hi = std::max(hi, squares);
  };
  for (const floor_def& fd : g_floor_defs) {
    take(fd.block_rect1);
    take(fd.block_rect2);
  }
  for (const terrain_def& t : g_terrain_defs) {
    take(t.block_rect1);
    take(t.block_rect2);
  }
}

// The squares along one axis whose walk maps a rebuild of the whole outdoor window reaches,
// both ends included: the window clipped to the map, widened to whole cells (as a rebuild
// widens it) and kept inside the window. first: the window's first square on that axis;
// across_first: on the other, where a window off the map reaches nothing at all.
struct line_span {
  int32_t from = 0, to = -1;
  bool empty() const { return to < from; }
  bool holds(int32_t line) const { return line >= from && line <= to; }
};
line_span walk_lines(bool on_x, int32_t first, int32_t across_first) {
  const int32_t map_end = on_x ? kOutdoorWidth : kOutdoorHeight;
  const int32_t across_end = on_x ? kOutdoorHeight : kOutdoorWidth;
  const int32_t last = first + kWalkMapSize;
  const int32_t lo = std::max(first, 0), hi = std::min(last, map_end);
  if (hi <= lo || std::min(across_first + kWalkMapSize, across_end) <= std::max(across_first, 0))
    return {};
  const int32_t start = lo / kCellSquares * kCellSquares;
  const int32_t end = std::min(hi / kCellSquares * kCellSquares + kCellSquares, last);
  return {start, std::min(end, last - 1)};
}

// Moves the cells and walk-map squares the window keeps to their new places: by one section
// toward the low end of the axis (toward_high: the window moved toward higher squares) or
// toward the high end.
void move_kept_blockage(bool on_x, bool toward_high) {
  constexpr int kCellsMoved = kBlockCells - kSectionSize / kCellSquares;
  constexpr int kSquaresMoved = kWalkMapSize - kSectionSize;
  constexpr int kCellShift = kSectionSize / kCellSquares;
  auto move = [toward_high](auto* first, int kept, int shift) {
    if (toward_high)
      std::memmove(first, first + shift, sizeof *first * kept);
    else
      std::memmove(first + shift, first, sizeof *first * kept);
  };
  if (on_x) {
    move(g_sight_index, kCellsMoved, kCellShift);
    move(g_move_index, kCellsMoved, kCellShift);
    for (uint8_t* map : {g_blocked_map, g_occupancy_map, g_edge_block_map})
      move(map, kSquaresMoved * kWalkMapSize, kSectionSize * kWalkMapSize);
    return;
  }
  for (int cx = 0; cx < kBlockCells; ++cx) {
    move(g_sight_index[cx], kCellsMoved, kCellShift);
    move(g_move_index[cx], kCellsMoved, kCellShift);
  }
  for (int x = 0; x < kWalkMapSize; ++x)
    for (uint8_t* map : {g_blocked_map, g_occupancy_map, g_edge_block_map})
      move(map + x * kWalkMapSize, kSquaresMoved, kSectionSize);
}

}  // namespace

void rebuild_outdoor_blockage(const world_rect& rect) {
  square_range range;
  if (!prepare_rebuild(rect, range)) return;
  add_square_rects(range, false);
  rebuild_outdoor_walk_maps(range.start.x, range.start.y, range.end.x, range.end.y);
}

void shift_outdoor_blockage(int16_t direction, std::span<const location> vacated) {
  const bool on_x = direction == 1 || direction == 3;
  const bool toward_high = direction == 2 || direction == 3;
  const location o = area_origin();
  const world_rect window = {o.y * 256, o.x * 256, (o.y + kWalkMapSize) * 256,
                             (o.x + kWalkMapSize) * 256};
  int64_t lo = 0, hi = 0;
  rectangle_reach(on_x, lo, hi);
  if (direction < 0 || direction > 3 || hi - lo >= kSectionSize) {
    rebuild_outdoor_blockage(window);
    return;
  }
  move_kept_blockage(on_x, toward_high);

  // Along the axis, in squares: the window's first, the new line of sections and the one that
  // fell off, both [first, first + 48).
  const int32_t first = on_x ? o.x : o.y;
  const int32_t fresh = first + (toward_high ? kWalkMapSize - kSectionSize : 0);
  const int32_t dropped = toward_high ? first - kSectionSize : first + kWalkMapSize;
  auto cell_along = [on_x](int64_t square) {
    const int32_t s = static_cast<int32_t>(square);
    const location c = on_x ? blockage_cell_of(s, 0) : blockage_cell_of(0, s);
    return std::clamp(on_x ? c.x : c.y, -1, kBlockCells);
  };
  // The cells the rectangles of either line reach: the fresh line's own, the seam beside it,
  // and those the dropped line's squares had filled.
  bool cells[kBlockCells] = {};
  for (const int32_t line : {fresh, dropped}) {
    const int c0 = std::max(cell_along(line + lo), 0);
    const int c1 = std::min(cell_along(line + kSectionSize - 1 + hi), kBlockCells - 1);
    for (int c = c0; c <= c1; ++c) cells[c] = true;
  }
  // Every square of the window whose rectangles can reach one of those cells feeds them again.
  bool squares[kWalkMapSize] = {};
  for (int i = 0; i < kWalkMapSize; ++i) {
    const int c0 = std::max(cell_along(first + i + lo), 0);
    const int c1 = std::min(cell_along(first + i + hi), kBlockCells - 1);
    for (int c = c0; c <= c1 && !squares[i]; ++c) squares[i] = cells[c];
  }
  for (int c = 0; c < kBlockCells; ++c) {
    if (!cells[c]) continue;
    for (int k = 0; k < kBlockCells; ++k) {
      auto& sight = on_x ? g_sight_index[c][k] : g_sight_index[k][c];
      auto& move = on_x ? g_move_index[c][k] : g_move_index[k][c];
      std::fill(std::begin(sight), std::end(sight), kFreeEntry);
      std::fill(std::begin(move), std::end(move), kFreeEntry);
    }
  }
  const cell_filter filter{cells, squares, on_x};
  add_square_rects({o, {o.x + kWalkMapSize, o.y + kWalkMapSize}}, false, filter);

  // The walk maps: lines whose cells were rebuilt, or which a whole rebuild reaches now and did
  // not before (at the map's edges), are made again; lines it no longer reaches are emptied.
  const int32_t old_first = first + (toward_high ? -kSectionSize : kSectionSize);
  const int32_t across_first = on_x ? o.y : o.x;
  const line_span now = walk_lines(on_x, first, across_first);
  const line_span before = walk_lines(on_x, old_first, across_first);
  const line_span across = walk_lines(!on_x, across_first, first);
  bool remade[kWalkMapSize] = {};
  for (int i = 0; i < kWalkMapSize; ++i) {
    const int32_t line = first + i;
    const int c = cell_along(line);
    remade[i] = now.holds(line) && ((c >= 0 && c < kBlockCells && cells[c]) || !before.holds(line));
    if (!remade[i] && now.holds(line)) continue;
    for (uint8_t* map : {g_blocked_map, g_occupancy_map, g_edge_block_map})
      for (int k = 0; k < kWalkMapSize; ++k) map[on_x ? i * kWalkMapSize + k : k * kWalkMapSize + i] = 0;
  }
  auto rebuild = [&](int32_t a, int32_t b, bool edges_only) {  // lines a..b, both included
    if (across.empty()) return;
    const int32_t x0 = on_x ? a : across.from, x1 = on_x ? b : across.to;
    const int32_t y0 = on_x ? across.from : a, y1 = on_x ? across.to : b;
    if (edges_only)
      rebuild_edge_bits(x0, y0, x1, y1);
    else
      rebuild_outdoor_walk_maps(x0, y0, x1, y1);
  };
  for (int i = 0; i < kWalkMapSize;) {
    if (!remade[i]) {
      ++i;
      continue;
    }
    int end = i;
    while (end + 1 < kWalkMapSize && remade[end + 1]) ++end;
    rebuild(first + i, first + end, false);
    i = end + 1;
  }
  // The steps across the seam and off the far edge, whose neighbours changed.
  const int32_t seam = toward_high ? fresh - 1 : fresh + kSectionSize;
  const int32_t far_edge = toward_high ? first : first + kWalkMapSize - 1;
  for (const int32_t line : {seam, far_edge})
    if (now.holds(line)) rebuild(line, line, true);
  // Squares that groups gone with the shift stood on: made again, or emptied off the map.
  for (const location& square : vacated) {
    const int32_t line = on_x ? square.x : square.y, other = on_x ? square.y : square.x;
    if (now.holds(line) && across.holds(other)) {
      rebuild_outdoor_walk_maps(square.x, square.y, square.x, square.y);
    } else if (const int i = walk_index(square.x, square.y); i >= 0) {
      g_blocked_map[i] = g_occupancy_map[i] = g_edge_block_map[i] = 0;
    }
  }
}

void rebuild_town_blockage(const world_rect& rect) {
  square_range range;
  if (!prepare_rebuild(rect, range)) return;
  add_square_rects(range, true);
  for (const map_object_record& obj : g_map_objects) {
    if (!object_present(obj) || obj.blocks == 0) continue;
    const int32_t x = obj.pos.tile_x, y = obj.pos.tile_y;
    if (x < range.start.x || x >= range.end.x || y < range.start.y || y >= range.end.y) continue;
    // Object types past the definition table block nothing.
    if (obj.object_type >= kNumObjectDefs) continue;
    const int16_t kind = g_object_defs[obj.object_type].blockage_type;
    if (kind >= 1 && kind <= 3) {
      add_blockage_rect((kind & kBlocksSight) != 0, (kind & kBlocksMove) != 0, obj.pos.box);
    }
  }
  rebuild_town_walk_maps(range.start.x, range.start.y, range.end.x, range.end.y);
}

// ---- Walk maps ------------------------------------------------------------------------------

// Absolute squares, both ends included.
void rebuild_outdoor_walk_maps(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  for (int32_t x = x0; x <= x1; ++x) {
    for (int32_t y = y0; y <= y1; ++y) {
      const int i = walk_index(x, y);
      if (i < 0) continue;
      g_blocked_map[i] = g_occupancy_map[i] = g_edge_block_map[i] = 0;
    }
  }
  for (int32_t x = x0; x <= x1; ++x) {
    for (int32_t y = y0; y <= y1; ++y) {
      const int i = walk_index(x, y);
      if (i < 0 || !layers_may_block(x, y)) continue;
      if (!box_is_clear(nullptr, 0, central_box(x, y))) mark_blocked(i);
    }
  }
  for (const outdoor_group_record& group : g_party.outdoor_groups) {
    if (group.active <= 0) continue;
    const int i = walk_index(group.pos.tile_x, group.pos.tile_y);
    if (i >= 0) mark_blocked(i);
  }
  rebuild_edge_bits(x0, y0, x1, y1);
}

// Steps 1 and 2 cover x0 <= x < x1 (and y likewise), steps 3 to 5 x0 <= x <= x1; a single
// square (x0 = x1, y0 = y1) first has its ends moved one on, so it is rebuilt alone.
void rebuild_town_walk_maps(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  if (x0 == x1 && y0 == y1) {
    ++x1;
    ++y1;
  }
  for (int32_t x = x0; x < x1; ++x) {
    for (int32_t y = y0; y < y1; ++y) {
      const int i = walk_index(x, y);
      if (i >= 0) g_blocked_map[i] = g_occupancy_map[i] = g_edge_block_map[i] = 0;
    }
  }
  for (int32_t x = x0; x < x1; ++x) {
    for (int32_t y = y0; y < y1; ++y) {
      const int i = walk_index(x, y);
      if (i < 0) continue;
      const bool candidate = layers_may_block(x, y) ||
                             get_field_type(0, x, y) == kSpreadingField || beam_at_square(x, y);
      if (candidate && !box_is_clear(nullptr, 0, central_box(x, y))) mark_blocked(i);
    }
  }
  auto in_range = [&](int32_t x, int32_t y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
  for (const map_object_record& obj : g_map_objects) {
    if (!object_present(obj)) continue;
    const int32_t x = obj.pos.tile_x, y = obj.pos.tile_y;
    const int i = walk_index(x, y);
    if (i < 0 || !in_range(x, y)) continue;
    if (!box_is_clear(nullptr, 0, central_box(x, y))) mark_blocked(i);
  }
  for (int slot = 0; slot < kCharSlots; ++slot) {
    const char_record& ch = g_chars[slot];
    if (ch.creature_type < 0 || ch.pos.level != g_party.cur_level || ch.unplaced != 0) continue;
    if (slot < kPartySlots && ch.health < 0) continue;
    if (!in_range(ch.pos.tile_x, ch.pos.tile_y)) continue;
    mark_char_occupancy(ch);
  }
  rebuild_edge_bits(x0, y0, x1, y1);
}

void clear_tile_occupancy(int32_t x, int32_t y) {
  if (x < 0 || y < 0 || x >= kWalkMapSize || y >= kWalkMapSize) return;
  g_occupancy_map[x * kWalkMapSize + y] = 0;
  g_blocked_map[x * kWalkMapSize + y] = 0;
}

bool get_tile_occupancy(int32_t x, int32_t y, bool which) {
  if (x < 0 || y < 0 || x >= kWalkMapSize || y >= kWalkMapSize) return false;
  const int i = x * kWalkMapSize + y;
  return which ? (g_occupancy_map[i] & 0x0F) != 0 : g_blocked_map[i] != 0;
}

// ---- The box test ---------------------------------------------------------------------------

bool box_is_clear(int16_t* blocker, int16_t count_creatures, const world_rect& given) {
  if (blocker) *blocker = -1;
  const bool out_doors = outdoors();
  const world_rect box = intersect_world_rects(given, out_doors ? kOutdoorArea : kTownArea);
  if (world_rect_is_empty(box)) return true;
  // The cells of the first and the last square the box covers (bottom and right exclusive).
  const location c0 = blockage_cell_of(box.left / 256, box.top / 256);
  const location c1 = blockage_cell_of((box.right - 1) / 256, (box.bottom - 1) / 256);
  if (c0.x < 0 || c0.y < 0 || c1.x >= kBlockCells || c1.y >= kBlockCells) return false;
  for (int cx = c0.x; cx <= c1.x; ++cx) {
    for (int cy = c0.y; cy <= c1.y; ++cy) {
      for (const world_rect& e : g_move_index[cx][cy]) {
        if (e.right < 0) break;
        if (!world_rects_overlap(e, box)) continue;
        if (blocker && g_game_mode == kModeTown) {
          const int16_t obj = find_object_in_rect(box.top, box.left, box.bottom, box.right);
          if (obj >= 0) *blocker = static_cast<int16_t>(kWhoObjectBase + obj);
        }
        return false;
      }
    }
  }
  if (!out_doors && g_town.energy_circuit == 2) {
    const int32_t x1 = std::min((box.right - 1) / 256, kTownSize - 1);
    const int32_t y1 = std::min((box.bottom - 1) / 256, kTownSize - 1);
    for (int32_t x = box.left / 256; x <= x1; ++x)
      for (int32_t y = box.top / 256; y <= y1; ++y)
        if (beam_at_square(x, y)) return false;
  }
  if (count_creatures != 1) return true;
  if (out_doors) {
    for (int g = 0; g < kOutdoorGroups; ++g) {
      const outdoor_group_record& group = g_party.outdoor_groups[g];
      if (group.active > 0 && world_rects_overlap(group.pos.box, box)) {
        if (blocker) *blocker = static_cast<int16_t>(g);
        return false;
      }
    }
    for (int slot = 0; slot < kPartySlots; ++slot) {
      const char_record& ch = g_chars[slot];
      if (char_record_ok(ch) && world_rects_overlap(ch.pos.box, box)) {
        if (blocker) *blocker = static_cast<int16_t>(slot);
        return false;
      }
    }
    return true;
  }
  return !find_char_in_box(box, blocker);
}

bool tile_is_blocked(int16_t count_creatures, int32_t x, int32_t y) {
  return !box_is_clear(nullptr, count_creatures, central_box(x, y));
}

bool tile_is_blocked_xy(int32_t x, int32_t y, int16_t count_creatures) {
  return tile_is_blocked(count_creatures, x, y);
}

KEEP_SESSION_STATE(g_blockage_dirty, g_blockage_dirty_rect, g_blocked_map, g_edge_block_map,
                   g_move_index, g_occupancy_map, g_sight_index);
