/*
 * Draws the map's floor squares in a slanted view and records which tile lies under each point of
 * the window. draw_terrain runs once per frame: it sets the camera tile, refreshes the wall-shape
 * cache and the pick buffer when the view has changed, then calls draw_tile for each square around
 * the camera. draw_tile works out floor, light and fog, and lays ground, wall layers, floor
 * picture, markers and cliff faces over one another in that order. The tint and alpha used by the
 * drawing calls are shared state, so they are reset after tinted pieces. The cached wall shapes
 * are valid only around g_shape_center.
 */
#include "shell/terrain_draw.h"

#include <algorithm>
#include <cstring>

#include "encounters/energy_beams.h"
#include "platform/platform.h"
#include "rules/ability_engine.h"
#include "rules/combat_rounds.h"
#include "rules/move_commands.h"
#include "rules/threat_memory.h"
#include "shell/drawing.h"
#include "shell/frame_draw.h"
#include "shell/frame_loop.h"
#include "shell/game_area.h"
#include "shell/game_ticks.h"
#include "shell/instance_list.h"
#include "shell/map_clicks.h"
#include "shell/settings.h"
#include "shell/sprite_cache.h"
#include "shell/startup.h"
#include "shell/terrain_tables.h"
#include "shell/world_draw.h"
#include "world/blockage.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/game_state.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/scenario_file.h"
#include "world/session_state.h"
#include "world/sight.h"
#include "world/utilities.h"

namespace {

constexpr int16_t kTileW = 64, kTileH = 44;
constexpr int16_t kMaxRadius = 28;
// 59 squares a side: radius 28 plus a ring of one gives offsets -29..29, which are stored at
// indexes 0..58.
constexpr int kShapeSpan = 2 * (kMaxRadius + 1) + 1;  // the drawing square plus one
constexpr int kWallLayers = 7;
constexpr int kMaskRows = 38, kMaskCols = 32;

// The wall-shape cache around the camera tile: shape per layer (-1 none) and the full-wall flag.
int8_t g_wall_shapes[kShapeSpan][kShapeSpan][kWallLayers];
// Set where some layer has the full block, shape 0. The ground mosaic is not drawn on such a tile.
uint8_t g_full_wall[kShapeSpan][kShapeSpan];
location g_shape_center = {0, 0};
// Starts at a position the camera cannot hold, so the first frame counts as a move and fills the
// shape cache and the pick buffer.
location g_last_camera = {INT32_MIN, INT32_MIN};
// The tile the combat grid marks as pointed at this frame; x -1 none.
location g_pointed_tile = {-1, -1};

bool outdoors() { return g_game_mode == kModeOutdoors; }
bool graphics_reduced() { return g_settings.graphics_level > 0; }

// The wall pick masks: silhouettes of the tall wall floors, 38 half-resolution rows of 32.
// Mask 0 is the full block (a 64-pixel-wide hexagon 76 pixels high), mask 1 its lower part;
// the others take the full block.
struct wall_masks {
  uint8_t cells[16][kMaskRows][kMaskCols];
};
// Built once, on the first call, then shared by all pick writes.
const wall_masks& masks() {
  static const wall_masks built = [] {
    wall_masks m{};
    // Rows 0..10 take the diamond's upper half, rows 11..26 the full width of 32, and rows 27..37
    // the diamond rows 11..21.
    for (int row = 0; row < kMaskRows; ++row) {
      // The block's top face is the upper half of a diamond, its foot the lower half.
      const pick_span span = row < 11   ? kPickDiamond[row]
                             : row < 27 ? pick_span{0, 31}
                                        : kPickDiamond[row - 16];
      for (int col = span.first; col <= span.last; ++col) m.cells[0][row][col] = 1;
    }
    // Mask 1 copies only rows 19..37, so the upper half of the block does not answer the pointer.
    for (int row = kMaskRows / 2; row < kMaskRows; ++row)
      std::memcpy(m.cells[1][row], m.cells[0][row], kMaskCols);
    for (int k = 2; k < 16; ++k) std::memcpy(m.cells[k], m.cells[0], sizeof m.cells[0]);
    return m;
  }();
  return built;
}

// The drawing fields of the zone a tile lies in (the town level, or its outdoor section).
struct zone_look {
  // The pointers lead into the zone's own record and are not copies, so a zone_look must not
  // outlive that record or a change of zone.
  int16_t ground_style = 0, ground_coloradj = 0, cliff_style = -1;
  const int16_t* wall_styles = nullptr;
  const int16_t* wall_coloradj = nullptr;
  const int16_t* wall_terrain_style = nullptr;
  const int16_t* wall_terrain_coloradj = nullptr;
  const int16_t* light_tint = nullptr;  // towns only
};

// Serves both the outdoor section and the town level, which name these fields alike. The argument
// must be the stored record itself, because the result keeps pointers into it. light_tint stays
// null here and is set by the caller for towns.
template <typename Record>
zone_look look_of(const Record& r) {
  zone_look z;
  z.ground_style = r.ground_style;
  z.ground_coloradj = r.ground_coloradj;
  z.cliff_style = r.cliff_style;
  z.wall_styles = r.wall_styles;
  z.wall_coloradj = r.wall_coloradj;
  z.wall_terrain_style = r.wall_terrain_style;
  z.wall_terrain_coloradj = r.wall_terrain_coloradj;
  return z;
}

// Answers false only outdoors, where no section covers the square; out is then left as it was.
bool zone_look_at(int32_t x, int32_t y, zone_look& out) {
  if (outdoors()) {
    const outdoor_section_record* s = section_of_loc(x, y);
    if (s == nullptr) return false;
    out = look_of(*s);
    return true;
  }
  const town_level& level = g_town.levels[g_party.cur_level == 1 ? 1 : 0];
  out = look_of(level);
  out.light_tint = level.light_tint;
  return true;
}

// 0 stands for no template when the style is out of range; the wall layers skip such a style.
int16_t style_template(int16_t style) {
  return style >= 0 && style < 30 ? kStyleTemplates[style] : 0;
}

// Null for terrain 0 and for numbers without a definition. The helpers below read that as no
// special property, so callers need no range check of their own.
const terrain_def* terrain_of(int16_t t) {
  return t > 0 && t < kNumTerrainDefs ? &g_terrain_defs[t] : nullptr;
}

bool suppresses_floor(int16_t t) {
  const terrain_def* def = terrain_of(t);
  return def != nullptr && def->suppress_floor != 0;
}

int16_t terrain_trait_at(int32_t x, int32_t y) {
  const terrain_def* def = terrain_of(get_terrain_at(x, y));
  return def != nullptr ? def->terrain_trait : 0;
}

bool in_wall_ranges(int16_t t) {
  return (t >= 1 && t <= 11) || (t >= 16 && t <= 46) || (t >= 51 && t <= 64) ||
         (t >= 291 && t <= 300);
}

bool seen(int32_t x, int32_t y) { return get_tile_seen(x, y) != 0; }

bool template_all_in_one(int16_t t) {
  return t >= 0 && t < kNumTemplateDefs && g_template_defs[t].all_in_one_sheet != 0;
}

// The standard 64 x 44 cell at row r, column n.
screen_rect standard_cell(int16_t row, int16_t column) {
  // Cells are separated by one pixel, hence steps of 45 and 65. Row 1, column 2 gives top 46, left
  // 131, bottom 90, right 195.
  return {static_cast<int16_t>(1 + 45 * row), static_cast<int16_t>(1 + 65 * column),
          static_cast<int16_t>(45 + 45 * row), static_cast<int16_t>(65 + 65 * column)};
}

// Cell of variant v: column v in row 0, from 7 on in row 1.
void variant_cell(int16_t v, int16_t& row, int16_t& column) {
  // Variant 8 lies in row 1, column 1.
  row = v < 7 ? 0 : 1;
  column = v < 7 ? v : static_cast<int16_t>(v - 7);
}

// A higher level means a smaller y on the screen; negative levels move the box down.
screen_rect raised(screen_rect box, int32_t levels) {
  const int32_t d = levels * kPixelsPerLevel;
  box.top = static_cast<int16_t>(box.top - d);
  box.bottom = static_cast<int16_t>(box.bottom - d);
  return box;
}

struct tint_offsets {
  int16_t r, g, b;
};

// The tint set here stays in force after the call. draw_tile resets it once its tinted pieces are
// done.
void draw_sheet_cell(int16_t slot, screen_rect source, screen_rect destination,
                     const tint_offsets& tint) {
  set_draw_tint(tint.r, tint.g, tint.b);
  draw_graphic(g_sheet_graphics[slot], source, destination, kBlitTinted, 0, 0);
}

// The answer is -1 outside the cached square, the same as for a tile without a wall, so callers
// may ask about any square.
int16_t shape_at(int32_t x, int32_t y, int layer) {
  const int32_t i = x - g_shape_center.x + kMaxRadius + 1, j = y - g_shape_center.y + kMaxRadius + 1;
  if (i < 0 || j < 0 || i >= kShapeSpan || j >= kShapeSpan) return -1;
  return g_wall_shapes[i][j][layer];
}

bool full_wall_at(int32_t x, int32_t y) {
  const int32_t i = x - g_shape_center.x + kMaxRadius + 1, j = y - g_shape_center.y + kMaxRadius + 1;
  return i >= 0 && j >= 0 && i < kShapeSpan && j < kShapeSpan && g_full_wall[i][j] != 0;
}

// Reads the camera tile, so g_camera_tile must be set first. The radius may be at most kMaxRadius:
// the loops reach one square further, which just fits the arrays.
void rebuild_wall_shape_cache(int16_t radius) {
  std::memset(g_wall_shapes, -1, sizeof g_wall_shapes);
  std::memset(g_full_wall, 0, sizeof g_full_wall);
  g_shape_center = g_camera_tile;
  for (int32_t i = g_camera_tile.x - radius - 1; i <= g_camera_tile.x + radius + 1; ++i) {
    for (int32_t j = g_camera_tile.y - radius - 1; j <= g_camera_tile.y + radius + 1; ++j) {
      int8_t* shapes = g_wall_shapes[i - g_shape_center.x + kMaxRadius + 1]
                                    [j - g_shape_center.y + kMaxRadius + 1];
      for (int k = 0; k < kWallLayers; ++k) {
        int16_t shape = get_wall_shape(i, static_cast<int16_t>(k), j);
        // At reduced graphics each wall shape is turned into the full block.
        if (graphics_reduced() && shape != -1) shape = 0;
        shapes[k] = static_cast<int8_t>(shape);
        // Layers are filled from the bottom up, so a full block at layer k drops the shapes
        // already stored beneath it.
        if (shape == 0) {
          for (int lower = 0; lower < k; ++lower) shapes[lower] = -1;
          g_full_wall[i - g_shape_center.x + kMaxRadius + 1][j - g_shape_center.y + kMaxRadius + 1] = 1;
        }
        // A lower layer with the same shape would be painted over by this one. With shape 5 in
        // layers 2 and 4, only layer 4 keeps it.
        for (int lower = 0; lower < k; ++lower)
          if (shapes[lower] == shape) shapes[lower] = -1;
      }
    }
  }
}

// Fog-edge cells of picture 133 chosen for a wall-range terrain (bit k = cell k); sets unseen
// when the tile must be hidden altogether.
uint8_t fog_cells(int32_t x, int32_t y, int16_t t, bool& unseen) {
  // Terrains 36..70 share the cases of 1..35: 37 is handled as 2.
  const int16_t tp = (t >= 36 && t <= 70) ? static_cast<int16_t>(t - 35) : t;
  const auto hidden = [](int32_t ax, int32_t ay) { return !seen(ax, ay); };
  // Bits 1, 2, 4 and 8 stand for cells 0 to 3, which draw_fog_cells reads back. Which unseen
  // neighbours count depends on the terrain's case.
  uint8_t cells = 0;
  switch (tp) {
    case 1: case 16: case 18: case 20: case 22: case 30: case 32: case 34:
      if (hidden(x - 1, y)) cells |= 1;
      if (hidden(x + 1, y)) cells |= 4 | 8;
      break;
    case 2: case 17: case 19: case 21: case 23: case 31: case 33: case 35:
      if (hidden(x, y - 1)) cells |= 4;
      if (hidden(x, y + 1)) cells |= 8 | 1;
      break;
    case 3: case 11:
      if (hidden(x + 1, y) && hidden(x, y + 1)) cells |= 8 | 1 | 4;
      break;
    case 4: case 25:
      if (hidden(x - 1, y + 1)) cells |= 1;
      if (hidden(x + 1, y) && hidden(x, y - 1)) cells |= 4 | 2 | 8;
      break;
    case 5: case 26:
      if (hidden(x + 1, y + 1)) cells |= 8;
      if (hidden(x - 1, y) && hidden(x, y - 1)) cells |= 4 | 1;
      break;
    case 6: case 27:
      if (hidden(x + 1, y - 1)) cells |= 4;
      if (hidden(x - 1, y) && hidden(x, y + 1)) cells |= 8 | 1 | 2;
      break;
    default:
      // For the remaining wall terrains there is no partial fog: one unseen square to the east,
      // south or south-east, the sides nearer the viewer, hides the whole tile.
      if (hidden(x + 1, y) || hidden(x, y + 1) || hidden(x + 1, y + 1)) unseen = true;
      break;
  }
  return cells;
}

// Cuts a wall floor where a neighbour is void (floor 255) so it does not overhang the dark.
void cut_wall_floor(int32_t x, int32_t y, int16_t t, screen_rect& source, screen_rect& dest) {
  // The width is taken before any cut, so both cuts are measured from the full picture. At width
  // 64 and terrain 1, a void to the west removes 22 pixels on the left and one to the east 39 on
  // the right, which leaves 3 when both apply.
  const int16_t w = static_cast<int16_t>(source.right - source.left);
  // Source and destination lose the same number of pixels; cutting only one would stretch the
  // picture.
  const auto cut_left = [&](int16_t by) {
    source.left = static_cast<int16_t>(source.left + by);
    dest.left = static_cast<int16_t>(dest.left + by);
  };
  const auto cut_right = [&](int16_t by) {
    source.right = static_cast<int16_t>(source.right - by);
    dest.right = static_cast<int16_t>(dest.right - by);
  };
  if (t == 1 || t == 36) {
    if (get_floor_at(x - 1, y) == 255) cut_left(static_cast<int16_t>(w / 2 - 10));
    if (get_floor_at(x + 1, y) == 255) cut_right(static_cast<int16_t>(w / 2 + 7));
  } else if (t == 2 || t == 37) {
    if (get_floor_at(x, y - 1) == 255) cut_right(static_cast<int16_t>(w / 2 - 10));
    if (get_floor_at(x, y + 1) == 255) cut_left(static_cast<int16_t>(w / 2 + 9));
  }
}

void draw_move_preview_mark(int32_t x, int32_t y, screen_rect floor_dest) {
  const int16_t on = tile_on_move_preview(x, y);
  if (on == 0) return;
  // Three 40-pixel marks lie side by side in the picture. The one at 165 needs a second-kind mark
  // and either creature targeting or an enemy under the pointer; the one at 124 is the default.
  // The range test on g_hover_who comes first because it is then used as a character number.
  int16_t left = 124;
  if (on == 1) {
    left = 83;
  } else if (on == 2 && (g_ui_state == kUiTargetCreature || g_ui_state == kUiTargetCreatureAlt ||
                         (g_hover_who >= 0 && g_hover_who < kCharSlots &&
                          chars_are_enemies(g_cur_actor, g_hover_who)))) {
    left = 165;
  }
  // The centre is that of the floor picture as drawn, not of the 64 x 44 box, so on a tall floor
  // the mark sits higher. A floor at left 100, 64 wide, puts the mark at 112..152.
  const int16_t cx = static_cast<int16_t>((floor_dest.left + floor_dest.right) / 2);
  const int16_t cy = static_cast<int16_t>((floor_dest.top + floor_dest.bottom) / 2);
  draw_graphic(g_picture_slots[147], {165, left, 205, static_cast<int16_t>(left + 40)},
               {static_cast<int16_t>(cy - 20), static_cast<int16_t>(cx - 20),
                static_cast<int16_t>(cy + 20), static_cast<int16_t>(cx + 20)},
               kBlitTinted, 0, 0);
}

void draw_fog_cells(uint8_t cells, screen_rect box) {
  // The order matters where cells overlap: cell 3 goes down first and the others are laid over it.
  for (int16_t k : {3, 0, 1, 2}) {
    if ((cells & (1 << k)) == 0) continue;
    const int16_t left = static_cast<int16_t>(1 + 65 * k);
    draw_graphic(g_picture_slots[133], {238, left, 282, static_cast<int16_t>(left + 64)}, box,
                 kBlitTinted, 0, 0);
  }
}

// One stack of cliff-face pieces from level h0 - 1 down to b, at most k pieces.
void draw_face_stack(int16_t slot, screen_rect source, screen_rect dest, int16_t h0, int16_t b,
                     int16_t k, int32_t first_offset) {
  int32_t o = first_offset;
  int16_t pieces = 0;
  // With h0 5 and b 2 the pieces are for levels 4, 3 and 2, unless k stops the stack sooner.
  for (int16_t level = static_cast<int16_t>(h0 - 1); level >= b && pieces < k; --level) {
    ++pieces;
    screen_rect s = source, d = dest;
    d.top = static_cast<int16_t>(d.top + o);
    d.bottom = static_cast<int16_t>(d.bottom + o);
    // Only the piece that uses up the limit k loses its lowest 28 rows; a stack that ends at level
    // b first keeps its last piece whole.
    if (pieces == k) {
      s.bottom = static_cast<int16_t>(s.bottom - 28);
      d.bottom = static_cast<int16_t>(d.bottom - 28);
    }
    // The picture variant depends on the level itself and not on the piece count, so neighbouring
    // cliffs of different heights show the same variant at the same level.
    if (level % 2 == 0) {
      s.left = static_cast<int16_t>(s.left + 68);
      s.right = static_cast<int16_t>(s.right + 68);
    }
    draw_graphic(g_sheet_graphics[slot], s, d, kBlitTinted, 0, 0);
    o += kPixelsPerLevel;
  }
}

void draw_cliff_faces(int32_t x, int32_t y, screen_rect box, int16_t h0, const zone_look& z) {
  // A drop of two or more levels always shows a face. A drop of one shows it only if the edge
  // cannot be crossed or the lower square has terrain trait 20; otherwise the step is left open as
  // passable ground.
  const auto face_wanted = [&](int32_t nx, int32_t ny) {
    const int16_t b = get_base_height_at(nx, ny);
    return b > 0 && b < h0 && seen(nx, ny) && get_floor_at(nx, ny) != 255 &&
           (h0 - b > 1 || !can_cross_edge(x, y, nx, ny) || terrain_trait_at(nx, ny) == 20);
  };
  // Only the south and east sides can show a face, as the other two are turned away from the
  // viewer.
  const bool south = face_wanted(x, y + 1), east = face_wanted(x + 1, y);
  const int16_t bc = get_base_height_at(x + 1, y + 1);
  // The narrow corner piece is for a blocked diagonal between two open sides.
  const bool corner = bc < h0 && seen(x + 1, y + 1) && !can_cross_edge(x, y, x + 1, y + 1) &&
                      can_cross_edge(x, y, x + 1, y) && can_cross_edge(x, y, x, y + 1) &&
                      terrain_trait_at(x + 1, y) != 20 && terrain_trait_at(x, y + 1) != 20 &&
                      get_floor_at(x + 1, y + 1) != 255;
  if (!south && !east && !corner) return;

  int16_t style = z.cliff_style;
  // Without a cliff style of its own the zone lends its first wall terrain style. Anything outside
  // 0..11 then becomes 0; style 11 gives template 279, sheet 1.
  if (style < 0 && z.wall_terrain_style != nullptr) style = z.wall_terrain_style[0];
  if (style > 11 || style < 0) style = 0;
  graphic_ref face{};
  face.template_num = static_cast<int16_t>(style / 10 + 278);
  face.sheet = static_cast<int16_t>(style % 10);
  const int16_t slot = get_graphic_sheet(face);
  if (slot < 0) return;

  // k limits the pieces to what can show in front of the tile: 2, plus one for each diagonal step
  // towards the viewer until seen ground is high enough to cover the face, at most 8. With h0 5
  // and heights 3 and 4 ahead, the first step adds one, the second stops the loop, and k is 3.
  int16_t k = 2;
  for (int16_t n = 1; n <= 6; ++n) {
    if (get_base_height_at(x + n, y + n) >= h0 - (n - 1) && seen(x + n, y + n)) break;
    ++k;
  }
  const bool void_w = get_floor_at(x - 1, y) == 255, void_e = get_floor_at(x + 1, y) == 255;
  const bool void_n = get_floor_at(x, y - 1) == 255, void_s = get_floor_at(x, y + 1) == 255;
  if (south) {
    screen_rect s = {1, 1, 53, 34};
    // The stack starts 21 pixels above the bottom of the box, where the lower edge of the diamond
    // slopes away from the side corner.
    screen_rect d = {static_cast<int16_t>(box.bottom - 21), box.left,
                     static_cast<int16_t>(box.bottom + 31), static_cast<int16_t>(box.left + 33)};
    // Next to a void the outer 16 pixels are cut from both source and destination, so the face
    // does not hang over the dark.
    if (void_w) {
      s.left = 17;
      d.left = static_cast<int16_t>(d.left + 16);
    } else if (void_e) {
      s.right = 18;
      d.right = static_cast<int16_t>(d.right - 16);
    }
    draw_face_stack(slot, s, d, h0, get_base_height_at(x, y + 1), k, 0);
  }
  if (east) {
    screen_rect s = {1, 35, 53, 68};
    screen_rect d = {static_cast<int16_t>(box.bottom - 21), static_cast<int16_t>(box.right - 33),
                     static_cast<int16_t>(box.bottom + 31), box.right};
    if (void_n) {
      s.right = 52;
      d.right = static_cast<int16_t>(d.right - 16);
    } else if (void_s) {
      s.left = 51;
      d.left = static_cast<int16_t>(d.left + 16);
    }
    draw_face_stack(slot, s, d, h0, get_base_height_at(x + 1, y), k, 0);
  }
  if (corner) {
    // A strip two pixels wide at the bottom corner of the diamond. It starts 21 rows down the
    // source, matching a destination that starts at box.bottom and not 21 pixels above it.
    const screen_rect s = {22, 35, 53, 37};
    const screen_rect d = {box.bottom, static_cast<int16_t>(box.left + 31),
                           static_cast<int16_t>(box.bottom + 31),
                           static_cast<int16_t>(box.left + 33)};
    draw_face_stack(slot, s, d, h0, bc, k, kPixelsPerLevel - 20);  // its first piece lower
  }
}

location pointed_tile() {
  if (is_modal_screen_open()) return {-1, -1};
  const int16_t who = g_hover_who;
  // A creature or object under the pointer wins over the ground behind it, since its picture may
  // cover tiles it does not stand on. Numbers from 1000 on are map objects. Both must be on the
  // party's level.
  if (who >= 0 && who < kCharSlots && g_chars[who].pos.level == g_party.cur_level)
    return {g_chars[who].pos.tile_x, g_chars[who].pos.tile_y};
  if (who >= 1000 && who < 1000 + kMapObjects && g_map_objects[who - 1000].pos.level == g_party.cur_level)
    return {g_map_objects[who - 1000].pos.tile_x, g_map_objects[who - 1000].pos.tile_y};
  int px = 0, py = 0;
  kit::get_pointer(px, py);
  const location w = screen_to_world(static_cast<int16_t>(px + 3), static_cast<int16_t>(py + 3));
  if (w.x <= 0) return {-1, -1};
  // World positions have 256 units to a tile: 2700 is tile 10.
  return {w.x >> 8, w.y >> 8};
}

}  // namespace

bool zone_wall_terrain_styles(int32_t x, int32_t y, const int16_t*& styles, const int16_t*& colours) {
  zone_look z;
  if (!zone_look_at(x, y, z)) return false;
  // The caller receives pointers into the zone record, so they should be used at once and not kept
  // over a change of zone. On false both are left unset.
  styles = z.wall_terrain_style;
  colours = z.wall_terrain_coloradj;
  return true;
}

void tile_light_tint(int32_t x, int32_t y, int16_t& r, int16_t& g, int16_t& b) {
  // Twice the tile's light goes equally into all three channels; in a town the level's own tint is
  // then added.
  r = g = b = static_cast<int16_t>(2 * get_tile_light(x, y));
  if (outdoors()) return;
  const int16_t* tint = g_town.levels[g_party.cur_level == 1 ? 1 : 0].light_tint;
  r = static_cast<int16_t>(r + tint[0]);
  g = static_cast<int16_t>(g + tint[1]);
  b = static_cast<int16_t>(b + tint[2]);
}

// Squares outside the town count as having no beam, so the neighbour tests of beam_piece_cell need
// no bounds checks at the edge.
uint8_t beam_byte_at(int32_t x, int32_t y) {
  if (x < 0 || y < 0 || x >= kTownSize || y >= kTownSize) return 0;
  return g_energy_beam_maps[1][town_square_index(x, y)];
}

bool beam_piece_cell(int32_t x, int32_t y, bool receiver, int16_t& cell) {
  // A value of 3 counts as both directions, so crossing beams pass both tests.
  const auto across = [](uint8_t b) { return b == 2 || b == 3; };  // west-east beam
  const auto along = [](uint8_t b) { return b == 1 || b == 3; };   // north-south beam
  const uint8_t w = beam_byte_at(x - 1, y), e = beam_byte_at(x + 1, y);
  const uint8_t n = beam_byte_at(x, y - 1), s = beam_byte_at(x, y + 1);
  // a and b are the two ends at which a beam can meet the piece; a receiver pairs the sides
  // differently. With only a west-east beam to the west, an ordinary piece gets cell 2 and a
  // receiver cell 1. With no beam at either end, cell is left unchanged.
  const bool a = receiver ? across(w) || along(s) : across(w) || along(n);
  const bool b = receiver ? along(n) || across(e) : along(s) || across(e);
  if (!a && !b) return false;
  if (a && b) cell = receiver ? 5 : 4;
  else if (a) cell = receiver ? 1 : 2;
  else cell = receiver ? 3 : 0;
  return true;
}

// ---- Geometry of the view ----

screen_rect terrain_tile_box(int32_t x, int32_t y) {
  const screen_rect& w = g_window_rect;
  // A step in x goes 33 right and 22 down, a step in y 33 left and 22 down. In a 1000 x 600 window
  // without scroll, tile (5, 3) has left 468 + 66 = 534 and top 278 + 198 = 476.
  const int32_t left = w.left + (w.right - w.left - kTileW) / 2 + (x - y) * 33 - g_view_scroll.x;
  const int32_t top = w.top + (w.bottom - w.top - kTileH) / 2 + (x + y + 1) * 22 - g_view_scroll.y;
  return {static_cast<int16_t>(top), static_cast<int16_t>(left),
          static_cast<int16_t>(top + kTileH), static_cast<int16_t>(left + kTileW)};
}

int16_t terrain_draw_radius() {
  // A game area 1000 pixels wide gives m = 7 * 7 + 7 = 56 and a radius of 15. The upper limit
  // keeps the squares inside the wall-shape cache.
  const int32_t m = ((g_game_area_rect.right - g_game_area_rect.left) / 128) * 7 + 7;
  return static_cast<int16_t>(std::min<int32_t>(m / 4 + 1, kMaxRadius));
}

// ---- Wall shapes ----

bool tile_has_wall_bit(int32_t x, int32_t y, int16_t layer) {
  if (layer > 7 || layer < 0) return false;
  // Squares off the map, and outdoor squares without a section, count as wall, so a wall that
  // reaches the border runs on and shows no end there.
  if (!loc_in_bounds(x, y)) return true;
  if (outdoors() && section_of_loc(x, y) == nullptr) return true;
  return (get_wall_bits_at(x, y) & (1 << layer)) != 0;
}

// Picks the shape from the eight neighbours with the same layer bit. The four sides are tested
// first, the diagonals only where they change the outline, and combinations without a picture take
// the fallback. Walls only to the north, east and north-east give shape 2. Note the argument
// order: the layer stands between x and y.
int16_t get_wall_shape(int32_t x, int16_t layer, int32_t y) {
  if (!loc_in_bounds(x, y) || layer > 7 || !tile_has_wall_bit(x, y, layer)) return -1;
  const auto w = [&](int32_t dx, int32_t dy) { return tile_has_wall_bit(x + dx, y + dy, layer); };
  const bool n = w(0, -1), west = w(-1, 0), s = w(0, 1), e = w(1, 0);
  const bool nw = w(-1, -1), sw = w(-1, 1), se = w(1, 1), ne = w(1, -1);
  // Odd combinations alternate between shapes 13 and 14 like a chessboard: tile (4, 3) gets 14. At
  // reduced graphics they give no wall at all.
  const int16_t fallback = graphics_reduced() ? -1 : static_cast<int16_t>(13 + (x + y) % 2);
  if (n && !west) {
    if (s && e) return 1;
    if (!s && e && ne) return 2;
    return fallback;
  }
  if (n && west && !(s && e)) {
    if (e && !s) return 3;
    if (s && !e) return 5;
    if (!s && !e && nw) return 4;
    return fallback;
  }
  // With all four sides walled, the diagonals decide; only a tile enclosed on all eight gets the
  // full block, 0.
  if (n && west && s && e && nw) {
    if (sw && se && ne) return 0;
    if (se && ne && !sw) return 9;
    if (ne && !sw && !se) return 3;
    if (sw && ne && !se) return 12;
    if (sw && se && !ne) return 11;
    if (sw && !se && !ne) return 5;
    return fallback;
  }
  if (n && west && s && e) {
    if (se && ne && !sw) return 1;
    if (sw && se && ne) return 10;
    if (sw && se && !ne) return 7;
    return fallback;
  }
  if (!n && west) {
    if (s && e) return 7;
    if (s && sw && !e) return 6;
    return fallback;
  }
  // Only tiles with no wall to the north or west get this far.
  if (s && e && se) return 8;
  return fallback;
}

// ---- Pick buffer ----

namespace {

// Each half-resolution point holds one x, y pair of 8 bytes. With 500 columns, row 2, column 10
// lies at byte 8080. A later write replaces an earlier one, so the tile drawn last, nearer the
// viewer, answers the pointer.
void write_pick_entry(int32_t column, int32_t row, int32_t x, int32_t y) {
  const int32_t columns = g_window_rect.right / 2, rows = g_window_rect.bottom / 2;
  if (column < 0 || row < 0 || column >= columns || row >= rows) return;
  const int32_t pair[2] = {x, y};
  std::memcpy(g_pick_buffer + (static_cast<size_t>(row) * columns + column) * sizeof pair, pair,
              sizeof pair);
}

void clear_pick_buffer() {
  if (g_pick_buffer == nullptr) return;
  // The size follows the same halved window dimensions as write_pick_entry, so the two must be
  // changed together.
  const size_t bytes = static_cast<size_t>(g_window_rect.right / 2) * (g_window_rect.bottom / 2) * 8;
  std::memset(g_pick_buffer, 0, bytes);
}

}  // namespace

void write_pick_diamond(screen_rect box, int32_t x, int32_t y) {
  if (g_pick_buffer == nullptr || !screen_rect_on_window(box)) return;
  // The buffer has half the window's resolution, so the 44-pixel tile needs 22 rows.
  const int32_t left = box.left / 2, top = box.top / 2;
  for (int row = 0; row < 22; ++row)
    for (int col = kPickDiamond[row].first; col <= kPickDiamond[row].last; ++col)
      write_pick_entry(left + col, top + row, x, y);
}

void write_pick_mask(int16_t mask, screen_rect box, int32_t x, int32_t y) {
  // mask comes from a floor's surface_type; values outside the 16 masks write nothing. The
  // silhouette is placed from the top left of box, which should be the picture's own rectangle.
  if (g_pick_buffer == nullptr || mask < 0 || mask > 15 || !screen_rect_on_window(box)) return;
  const int32_t left = box.left / 2, top = box.top / 2;
  const wall_masks& m = masks();
  for (int row = 0; row < kMaskRows; ++row)
    for (int col = 0; col < kMaskCols; ++col)
      if (m.cells[mask][row][col] != 0) write_pick_entry(left + col, top + row, x, y);
}

// ---- Markers laid on tiles ----

void draw_cliff_shadows(int32_t x, int32_t y, int16_t side, screen_rect box) {
  if (graphics_reduced()) return;
  // The margin of 2 lets an unseen neighbour one level lower still cast a shadow: at height 10 the
  // limit is 8, and a neighbour at 9 is above it.
  const int16_t h = static_cast<int16_t>(get_height_at(x, y) - 2);
  const auto higher_unseen = [&](int32_t nx, int32_t ny) {
    return !seen(nx, ny) && get_height_at(nx, ny) > h;
  };
  const auto piece = [&](int16_t k) {
    const int16_t left = static_cast<int16_t>(1 + 65 * k);
    draw_graphic(g_picture_slots[128], {910, left, 954, static_cast<int16_t>(left + 64)},
                 {static_cast<int16_t>(box.bottom - 44), box.left, box.bottom,
                  static_cast<int16_t>(box.left + 64)},
                 kBlitTinted, 0, 0);
  };
  // Side 0 covers north, north-west and west; any other value covers the remaining five
  // directions. A diagonal counts only if both squares beside it are seen, as otherwise the
  // straight pieces already darken that corner.
  if (side == 0) {
    if (higher_unseen(x, y - 1)) piece(1);
    if (higher_unseen(x - 1, y - 1) && seen(x - 1, y) && seen(x, y - 1)) piece(6);
    if (higher_unseen(x - 1, y)) piece(0);
    return;
  }
  if (higher_unseen(x, y + 1)) piece(2);
  if (higher_unseen(x + 1, y)) piece(3);
  if (higher_unseen(x + 1, y - 1) && seen(x + 1, y) && seen(x, y - 1)) piece(5);
  if (higher_unseen(x - 1, y + 1) && seen(x - 1, y) && seen(x, y + 1)) piece(4);
  if (higher_unseen(x + 1, y + 1) && seen(x + 1, y) && seen(x, y + 1)) piece(7);
}

void draw_combat_grid_cell(screen_rect box, int32_t x, int32_t y) {
  kit::KGraphic* picture = g_picture_slots[133];
  const screen_rect source = {1, 274, 45, 338};
  const bool aiming = g_ui_state == kUiTargetSpaceLetters;
  // The tests run from strongest to weakest: pointed tile, squares the aimed ability reaches, then
  // occupancy. The first that applies decides the colour and ends the choice.
  if (g_pointed_tile.x >= 0 && g_pointed_tile.x == x && g_pointed_tile.y == y) {
    draw_graphic(picture, source, box, kBlitTinted, 0, 0);
    reset_draw_state();
    return;
  }
  // The centre of the tile in world units: tile 10 gives 2688.
  const int32_t cx = x * 256 + 128, cy = y * 256 + 128;
  if (aiming && abil_affects_this_combat_loc(cx, cy) && g_cur_actor >= 0 &&
      g_cur_actor < kCharSlots &&
      !line_is_blocked(0, 0, 0, g_chars[g_cur_actor].pos.x, g_chars[g_cur_actor].pos.y, cx, cy)) {
    draw_graphic(picture, source, box, kBlitTinted, 0, 0);
    reset_draw_state();
    return;
  }
  const location square = walk_map_square(x, y);
  if (square.x < 0 || square.y < 0 || square.x >= kWalkMapSize || square.y >= kWalkMapSize) return;
  // The maps are stored with x as the major index, so x and y must not be exchanged here.
  const size_t i = static_cast<size_t>(square.x) * kWalkMapSize + square.y;
  const uint8_t occupancy = g_occupancy_map[i];
  if (occupancy & kOccNeutral) {
    g_draw_tint = {0.613f, 0.613f, 1.0f};
  } else if (occupancy & kOccFriend) {
    g_draw_tint = {0.613f, 1.0f, 0.613f};
  } else if (occupancy & kOccHostile) {
    set_draw_tint(0, -12, -12);
  } else if (g_blocked_map[i] != 0) {
    // Blocked squares get no mark, but the test comes after the occupants, so a creature's own
    // square is still coloured.
    return;
  } else if (occupancy & kOccNearFoe) {
    set_draw_tint(0, -16, -16);
    g_draw_alpha = 0.8f;
  } else if (occupancy & kOccNearFriend) {
    set_draw_tint(-16, 0, -16);
    g_draw_alpha = 0.8f;
  } else {
    return;
  }
  draw_graphic(picture, source, box, kBlitTinted, 0, 0);
  // Tint and alpha are globals; left as they are, they would colour whatever is drawn next.
  reset_draw_state();
}

// ---- The tile ----

void draw_tile(int32_t x, int32_t y, screen_rect box, bool pick, bool redraw) {
  if (outdoors() && section_of_loc(x, y) == nullptr) return;
  const int16_t f = get_floor_at(x, y);
  const int16_t t = get_terrain_at(x, y);
  const int16_t h0 = get_base_height_at(x, y);
  if (t == 254) return;
  zone_look z;
  if (!zone_look_at(x, y, z)) return;
  // The mask keeps the index within 256 entries whatever floor number is stored.
  const floor_def& fd = g_floor_defs[f & 0xFF];
  // A negative surface type means flat ground drawn in the standard cell. Otherwise the floor is a
  // picture of its own size and the type selects its pick mask.
  const bool ground = fd.surface_type < 0;
  const bool suppress = suppresses_floor(t);
  const bool town = !outdoors();
  // box is raised to the tile's base height further down; this copy lets the suppressed-floor case
  // raise it by the full height instead.
  const screen_rect unraised = box;

  int16_t cell = fd.which_icon;
  if (has_day_night_cycle() && fd.surface_icon >= 0) cell = fd.surface_icon;

  // Unseen: off the map, void, or never seen and not in view.
  bool unseen = !loc_in_bounds(x, y) || f == 255 || (!seen(x, y) && get_tile_visibility(x, y) == 0);

  tint_offsets tint = {0, 0, 0};
  graphic_ref floor_ref = fd.graphic;
  int16_t row = 0;
  uint8_t fog = 0;
  if (!unseen) {
    const int16_t light = static_cast<int16_t>(2 * get_tile_light(x, y));
    tint = {light, light, light};
    if (town && z.light_tint != nullptr) {
      tint.r = static_cast<int16_t>(tint.r + z.light_tint[0]);
      tint.g = static_cast<int16_t>(tint.g + z.light_tint[1]);
      tint.b = static_cast<int16_t>(tint.b + z.light_tint[2]);
    }
    // Sheet numbers past 9 run on into the next template: template 50, sheet 13 becomes 51, sheet
    // 3.
    const auto carry = [&floor_ref] {
      floor_ref.template_num = static_cast<int16_t>(floor_ref.template_num + floor_ref.sheet / 10);
      floor_ref.sheet = static_cast<int16_t>(floor_ref.sheet % 10);
    };
    if (f >= 215 && f <= 230) {
      // Each ground style takes two sheets: sheet 1 with style 6 gives 13, which carry turns into
      // sheet 3 of the next template.
      floor_ref.sheet = static_cast<int16_t>(floor_ref.sheet + 2 * z.ground_style);
      carry();
    } else if (f >= 231 && f <= 246) {
      // These floors take their look from the zone's walls: from layer 1 where the cache has a
      // layer 1 shape on this tile, otherwise from layer 0.
      const int layer = shape_at(x, y, 1) >= 0 ? 1 : 0;
      floor_ref.sheet = static_cast<int16_t>(floor_ref.sheet + 2 * z.wall_styles[layer]);
      carry();
      floor_ref.coloradj = z.wall_coloradj[layer];
    } else if (f >= 247 && f <= 250 && town) {
      int16_t style = z.cliff_style;
      int16_t coloradj = 0;
      // Without a cliff style the second wall terrain style is used, with its colour; a style
      // above 11 is replaced by 2.
      if (style < 0) {
        style = z.wall_terrain_style[1] > 11 ? int16_t{2} : z.wall_terrain_style[1];
        coloradj = z.wall_terrain_coloradj[1];
      }
      floor_ref.template_num = static_cast<int16_t>(floor_ref.template_num + style / 10);
      floor_ref.sheet = static_cast<int16_t>(style % 10);
      floor_ref.coloradj = coloradj;
    } else if (f >= 251 && f <= 254) {
      floor_ref.sheet = 0;
      floor_ref.coloradj = 0;
    }
    if (template_all_in_one(floor_ref.template_num)) {
      // In a template with all sheets in one picture, the sheet number becomes the row of cells,
      // and sheet 0 is the one to load.
      row = floor_ref.sheet;
      floor_ref.sheet = 0;
    }
    if (f == 139 || f == 140) {
      // These two floors are animated. The position sets some tiles four cells further on, so they
      // do not all look alike: for (3, 1), 39 % 5 is 4 and the shift applies.
      cell = static_cast<int16_t>(cell + g_anim_phase / 64);
      if ((x * y * 13) % 5 == 4) cell = static_cast<int16_t>(cell + 4);
    }
    // These floors are hidden when the square they face, east for the odd numbers and south for
    // the even ones, is void.
    if ((f == 247 || f == 249 || f == 251 || f == 253) && get_floor_at(x + 1, y) == 255) unseen = true;
    if ((f == 248 || f == 250 || f == 252 || f == 254) && get_floor_at(x, y + 1) == 255) unseen = true;
  }
  if (!unseen && in_wall_ranges(t)) fog = fog_cells(x, y, t, unseen);
  if (!unseen && f == 85) {
    int16_t shape = 0, variant = cell;
    get_floor85_corner_shape(x, y, shape, variant);
    cell = variant;
    row = static_cast<int16_t>(row + shape);
  }

  // On a redraw the box is used exactly as the caller gave it.
  if (!redraw) box = raised(box, h0 - g_view_ref_height);
  const bool on_window = screen_rect_on_window(box);
  bool diamond_written = false;
  screen_rect floor_dest = box;

  if (!unseen) {
    // Darkening: remembered but out of view; outside the town proper; under the pointer.
    if (loc_in_bounds(x, y) && seen(x, y) && get_tile_visibility(x, y) == 0) {
      // The darkenings add up: a remembered tile outside the town's rectangle loses 12 in red and
      // green and 6 in blue.
      tint.r = static_cast<int16_t>(tint.r - 6);
      tint.g = static_cast<int16_t>(tint.g - 6);
      tint.b = static_cast<int16_t>(tint.b - 6);
    }
    if (town && g_party.cur_level == 0 && !loc_in_zone_rect(x, y)) {
      tint.r = static_cast<int16_t>(tint.r - 6);
      tint.g = static_cast<int16_t>(tint.g - 6);
    }
    if (g_hover_tile.x == x && g_hover_tile.y == y) {
      tint.g = static_cast<int16_t>(tint.g - 4);
      tint.b = static_cast<int16_t>(tint.b - 4);
    }
  }

  if (!unseen && on_window) {
    // a. The ground mosaic.
    if (ground) {
      graphic_ref ground_ref{};
      ground_ref.template_num = style_template(z.ground_style);
      ground_ref.coloradj = z.ground_coloradj;
      const int16_t slot = get_graphic_sheet(ground_ref);
      if (slot < 0) return;
      // A full wall block would cover the mosaic, so it is not drawn there. The pick diamond below
      // is still written, as the tile must answer the pointer.
      if (!suppress && !full_wall_at(x, y)) {
        int16_t vrow, vcol;
        // The nine variants repeat in a 3 x 3 pattern fixed to the map, so they do not shift as
        // the view scrolls. Tile (4, 2) takes variant 7, row 1, column 0.
        variant_cell(static_cast<int16_t>((y % 3) * 3 + x % 3), vrow, vcol);
        draw_sheet_cell(slot, standard_cell(vrow, vcol), box, tint);
      }
      if (pick) {
        write_pick_diamond(box, x, y);
        diamond_written = true;
      }
    }
    // b. The wall layers.
    if (ground && !suppress) {
      for (int k = 0; k < kWallLayers; ++k) {
        const int16_t n = shape_at(x, y, k);
        if (n < 0) continue;
        graphic_ref wall{};
        wall.template_num = style_template(z.wall_styles[k]);
        if (wall.template_num == 0) continue;
        // Layers 3 and 4 are animated over three consecutive templates; the cap of 2 keeps the
        // frame within them.
        if (k == 3 || k == 4)
          wall.template_num = static_cast<int16_t>(wall.template_num + std::min(2, g_anim_phase / 85));
        wall.coloradj = z.wall_coloradj[k];
        int16_t wrow, wcol;
        if (n > 0) {
          // Shapes 1..7 lie in row 2 and 8..14 in row 3: shape 9 is row 3, column 1. The full
          // block, shape 0, takes one of the plain variants from a table that repeats every 9
          // tiles.
          wrow = n - 1 > 6 ? 3 : 2;
          wcol = static_cast<int16_t>(n - 1 > 6 ? n - 8 : n - 1);
        } else {
          variant_cell(kCellVariants[(x % 9) * 9 + (y % 9)], wrow, wcol);
        }
        const bool all_in_one = template_all_in_one(wall.template_num);
        // Where the template keeps a sheet per row, the row chooses the sheet and the cell is read
        // from row 0; otherwise the row is used inside the single sheet.
        wall.sheet = all_in_one ? int16_t{0} : wrow;
        const int16_t slot = get_graphic_sheet(wall);
        if (slot < 0) continue;
        draw_sheet_cell(slot, standard_cell(all_in_one ? wrow : int16_t{0}, wcol), box, tint);
      }
    }
    // c. The floor picture.
    const int16_t slot = get_graphic_sheet(floor_ref);
    if (slot < 0) {
      graphic_ref fallback{};
      fallback.template_num = 35;
      fallback.sheet = 7;
      if (get_graphic_sheet(fallback) < 0) return;
      unseen = true;
    } else if (!ground) {
      const int16_t w = g_sheet_cell_w[slot], hgt = g_sheet_cell_h[slot];
      // Cells lie one pixel apart: at width 36, cell 2 runs from 75 to 111.
      screen_rect source = {1, static_cast<int16_t>((w + 1) * cell + 1),
                            static_cast<int16_t>(1 + hgt),
                            static_cast<int16_t>((w + 1) * cell + 1 + w)};
      if (template_all_in_one(floor_ref.template_num)) {
        source.top = static_cast<int16_t>(source.top + (hgt + 1) * row);
        source.bottom = static_cast<int16_t>(source.bottom + (hgt + 1) * row);
      }
      // The picture stands on the bottom edge of the box, so a tall floor rises above its tile.
      floor_dest = {static_cast<int16_t>(box.bottom - hgt), box.left, box.bottom,
                    static_cast<int16_t>(box.left + w)};
      cut_wall_floor(x, y, t, source, floor_dest);
      // The foot is trimmed in source and destination where seen wall terrain stands on the square
      // in front.
      if ((f == 250 || f == 254) && seen(x, y + 1) && in_wall_ranges(get_terrain_at(x, y + 1))) {
        source.bottom = static_cast<int16_t>(source.bottom - 23);
        floor_dest.bottom = static_cast<int16_t>(floor_dest.bottom - 23);
      }
      if ((f == 249 || f == 253) && seen(x + 1, y) && in_wall_ranges(get_terrain_at(x + 1, y))) {
        source.bottom = static_cast<int16_t>(source.bottom - 29);
        floor_dest.bottom = static_cast<int16_t>(floor_dest.bottom - 29);
      }
      // Floor 0 draws no picture but still claims its area in the pick buffer.
      if (f != 0) draw_sheet_cell(slot, source, floor_dest, tint);
      if (pick) {
        write_pick_mask(fd.surface_type, floor_dest, x, y);
        diamond_written = true;
      }
    } else {
      if (f != 0 && !suppress) draw_sheet_cell(slot, standard_cell(row, cell), box, tint);
      // The mosaic step may have written the diamond already; the flag saves a second write and
      // tells the suppressed-floor case below that nothing is left to do.
      if (pick && !diamond_written) {
        write_pick_diamond(box, x, y);
        diamond_written = true;
      }
    }
    reset_draw_state();
  }

  // A suppressed floor under an unseen tile still answers the pointer at its full height.
  if (on_window && pick && !diamond_written && suppress)
    write_pick_diamond(raised(unraised, get_height_at(x, y) - g_view_ref_height), x, y);

  // This comes after the pick write on purpose: a hidden tile shows nothing more, but may still
  // need to answer the pointer.
  if (unseen) return;
  if (on_window && t > 0 && !redraw) {
    const terrain_def* def = terrain_of(t);
    // Only terrain without a blocking rectangle is drawn along with its floor here.
    if (def != nullptr && (def->blockage_type1 == 0 || world_rect_is_empty(def->block_rect1)))
      draw_terrain_piece(x, y);
  }
  if (on_window && !redraw) draw_square_fields(g_party.cur_level, x, y, box, 1, 0);
  draw_move_preview_mark(x, y, floor_dest);
  if (ground) {
    // The combat grid is limited to tiles in view now, so remembered ground gives away no
    // occupants.
    const bool remembered = get_tile_visibility(x, y) == 0;
    if (is_combat() && f != 141 && !remembered) draw_combat_grid_cell(box, x, y);
    if (on_window) draw_fog_cells(fog, box);
    draw_cliff_shadows(x, y, 0, box);
    // The shadows of the other sides are added only where no terrain stands on the tile.
    if (t == 0 || t == 255) draw_cliff_shadows(x, y, 1, box);
  }
  if (town || section_of_loc(x, y) != nullptr) draw_cliff_faces(x, y, box, h0, z);
}

// ---- The whole terrain ----

void draw_terrain() {
  // The camera position is in world units, 256 to a tile. draw_tile and the shape cache depend on
  // this tile, so it is set before anything else.
  g_camera_tile = {g_camera_pos.x / 256, g_camera_pos.y / 256};
  const int16_t radius = terrain_draw_radius();
  bool pick = false;
  // Shapes and pick entries are kept from frame to frame while the camera rests. A change to
  // walls, floors or heights therefore has to set g_terrain_redraw, or the old shapes and pointer
  // areas remain.
  if (g_camera_pos.x != g_last_camera.x || g_camera_pos.y != g_last_camera.y || g_terrain_redraw) {
    g_last_camera = g_camera_pos;
    g_terrain_redraw = 0;
    clear_pick_buffer();
    rebuild_wall_shape_cache(radius);
    pick = true;
  }
  // Settled before the tiles are drawn, because the combat grid compares each tile with it and,
  // while aiming, asks which squares the ability reaches from the target set here.
  g_pointed_tile = is_combat() ? pointed_tile() : location{-1, -1};
  if (g_ui_state == kUiTargetSpaceLetters && g_pointed_tile.x >= 0)
    set_abil_target_loc(g_pointed_tile.x * 256 + 128, g_pointed_tile.y * 256 + 128);
  // Both loops run upwards, so a tile's east and south neighbours, which lie lower on the screen,
  // are drawn after it and overlap it correctly.
  for (int32_t i = g_camera_tile.x - radius; i <= g_camera_tile.x + radius; ++i)
    for (int32_t j = g_camera_tile.y - radius; j <= g_camera_tile.y + radius; ++j)
      draw_tile(i, j, terrain_tile_box(i, j), pick, false);
}

KEEP_SESSION_STATE(g_pointed_tile, g_wall_shapes, g_full_wall, g_shape_center, g_last_camera);
