/*
 * Paints the overhead map and turns clicks on it into folding, placing and camera moves.
 * draw_map_window first sets g_map_origin, then paints in layers: background, seen tiles with
 * their cliff edges, markers, and last the icons, later layers covering earlier ones. Markers,
 * icons and outdoor clicks convert between world tiles and map cells through that origin, so they
 * rely on a drawing having set it for the current mode and camera. An icon under the pointer also
 * begins a mouseover box, which its caller then fills with lines.
 */
#include "ui/map_window.h"

#include <cstring>

#include "script/text_libraries.h"
#include "shell/camera.h"
#include "shell/drawing.h"
#include "shell/frame_draw.h"
#include "shell/sound.h"
#include "shell/terrain_draw.h"
#include "ui/cursor.h"
#include "ui/message_log.h"
#include "ui/mouseover.h"
#include "ui/typed_commands.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/game_state.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/scenario_file.h"
#include "world/session_state.h"
#include "world/sight.h"
#include "world/utilities.h"

location g_map_origin = {0, 0};

namespace {

constexpr int16_t kBackPicture = 128;
constexpr int16_t kPiecesPicture = 133;
constexpr screen_rect kTitleSource = {1, 699, 31, 971};
constexpr screen_rect kFoldedSource = {172, 203, 191, 227};
constexpr screen_rect kUnfoldedSource = {172, 228, 191, 252};
constexpr screen_rect kMoveSource = {172, 253, 191, 277};
constexpr screen_rect kContentsSource = {32, 699, 297, 971};
constexpr screen_rect kQuestIconSource = {122, 209, 150, 237};
constexpr screen_rect kTownIconSource = {122, 238, 150, 266};
constexpr screen_rect kTitleRect = {0, 0, 30, 272};
constexpr screen_rect kContentsRect = {0, 0, 265, 272};
// Half of the 64 cells: with the camera on tile 100 the map shows tiles 68 to 131, and the
// camera's tile lands on cell 32.
constexpr int16_t kHalfMap = 32;
constexpr int16_t kCellSize = 4;
// 64 cells of 4 pixels take 256, so the grid covers columns 11 to 266 and rows 1 to 256 of the 272
// by 265 contents.
constexpr int16_t kGridLeft = 11, kGridTop = 1;
constexpr int16_t kNamedPlaces = 16;
constexpr int16_t kTownCliffTrait = 20;
constexpr int16_t kDarkFloor = 141;
constexpr int16_t kUnseenWallTerrain = 255;
constexpr int16_t kQuestUnderWay = 2;

struct rgba {
  int16_t r, g, b;
  float alpha;  // 0: nothing drawn
  bool wedge;   // only the lower-left half of the cell
};

void piece(int16_t picture, screen_rect source, screen_rect origin, screen_rect rect) {
  draw_graphic_at(g_picture_slots[picture], kBlitTinted, 0, origin_of(origin), source, rect);
}

bool outdoors() { return g_game_mode == kModeOutdoors; }

bool in_range(int16_t t, int16_t low, int16_t high) { return t >= low && t <= high; }

// Dark ground: the terrain the map draws darkest and never edges with a cliff.
bool dark_ground(int16_t t) {
  return in_range(t, 1, 11) || in_range(t, 16, 46) || in_range(t, 51, 64) || in_range(t, 291, 300);
}
bool grey_ground(int16_t t) {
  return in_range(t, 71, 96) || in_range(t, 233, 235) || in_range(t, 320, 338) || t == 366 || t == 367;
}

// The colour of a seen tile of terrain t; alpha 0 leaves the background.
rgba tile_colour(int16_t t, int32_t x, int32_t y, bool pointer_over) {
  // The tests run in order of precedence and the first match decides: dark ground with a wall
  // stays dark, and a tile with both wall bits takes the blue of bit 3.
  if (dark_ground(t)) return {5, 5, 5, 1.0f, false};
  if (grey_ground(t)) return {10, 10, 10, 0.5f, false};
  if (t >= 0 && t < kNumTerrainDefs && g_terrain_defs[t].terrain_trait == kTownCliffTrait)
    return {18, 18, 18, 1.0f, false};
  if (get_floor_at(x, y) == kDarkFloor) return {2, 2, 2, 0.75f, false};
  if (tile_has_wall_bit(x, y, 3)) return {0, 0, 31, 0.75f, false};
  if (tile_has_wall_bit(x, y, 4)) return {31, 0, 0, 0.75f, false};
  if (t == kUnseenWallTerrain) return {0, 0, 0, 0.75f, true};
  // Reached only by tiles no earlier rule has coloured. While the pointer is over the map they
  // turn nearly white, so explored open ground stands out from unseen tiles, which are not painted
  // at all.
  if (pointer_over) return {29, 29, 29, 1.0f, false};
  return {0, 0, 0, 0.0f, false};
}

void draw_cell(int32_t x, int32_t y, screen_rect cell, bool pointer_over) {
  const int16_t t = get_terrain_at(x, y);
  const rgba c = tile_colour(t, x, y, pointer_over);
  if (c.wedge) {
    // The lower-left half of the cell: column k from row k down.
    for (int16_t k = 0; k < kCellSize; ++k)
      fill_rect(make_screen_rect(cell.top + k, cell.left + k, cell.bottom, cell.left + k + 1), c.r, c.g, c.b,
                c.alpha);
  } else if (c.alpha > 0.0f) {
    fill_rect(cell, c.r, c.g, c.b, c.alpha);
  }
  // Cliff edges toward lower neighbours whose floor is plain ground.
  if (dark_ground(t)) return;
  const int16_t height = get_height_at(x, y);
  struct edge {
    int32_t dx, dy;
    screen_rect line;
  };
  const edge edges[4] = {
      {0, 1, make_screen_rect(cell.bottom - 1, cell.left, cell.bottom, cell.right)},
      {1, 0, make_screen_rect(cell.top, cell.right - 1, cell.bottom, cell.right)},
      {0, -1, make_screen_rect(cell.top, cell.left, cell.top + 1, cell.right)},
      {-1, 0, make_screen_rect(cell.top, cell.left, cell.bottom, cell.left + 1)},
  };
  for (const edge& e : edges) {
    const int32_t nx = x + e.dx, ny = y + e.dy;
    // An unseen neighbour gives no edge, so the map does not betray the height of ground not yet
    // explored. Equal heights give none either.
    if (get_tile_seen(nx, ny) <= 0 || get_height_at(nx, ny) >= height) continue;
    const int16_t floor = get_floor_at(nx, ny);
    // A floor with a surface_type of 0 or more suppresses the edge, while a floor number outside
    // the table still gets one.
    if (floor >= 0 && floor < kNumFloorDefs && g_floor_defs[floor].surface_type >= 0) continue;
    frame_rect(e.line, 18, 18, 18, 1.0f);
  }
}

// The icon of the tile at map offset (dx, dy), relative to the contents window.
screen_rect icon_rect(int32_t dx, int32_t dy) {
  // A 28 by 28 icon centred on its 4-pixel cell to within a pixel. For dx 10 and dy 10 the cell
  // covers columns 51 to 54 and rows 41 to 44, and the icon covers columns 40 to 67 and rows 29 to
  // 56.
  return make_screen_rect(4 * dy - 11, 4 * dx, 4 * dy + 17, 4 * dx + 28);
}

bool in_shown_window(location tile) {
  const int32_t dx = tile.x - g_map_origin.x, dy = tile.y - g_map_origin.y;
  return dx >= 0 && dx < kMapCells && dy >= 0 && dy < kMapCells;
}

// An icon at the tile; true when the pointer rests on it and its box is begun (only when
// may_build: one box of each kind per drawing).
bool draw_icon(screen_rect origin, screen_rect source, location tile, bool may_build) {
  const screen_rect r = icon_rect(tile.x - g_map_origin.x, tile.y - g_map_origin.y);
  piece(kPiecesPicture, source, origin, r);
  if (!may_build || is_modal_screen_open() || !mouse_in_rect(origin_of(origin), r)) return false;
  const draw_origin o = origin_of(origin);
  // This empties the box, so of two icons that both begin one the later wins. The rectangle and
  // origin are copied before the call returns, so passing the addresses of locals is enough.
  begin_mouseover(&r, &o, kMouseoverLeft, 150);
  return true;
}

void add_quest_line(int16_t quest) {
  if (quest < 0 || quest >= kQuests) return;
  char text[kTextStringBytes];
  // Each text library covers 200 quests with a stride of three strings per quest. Quest 437 reads
  // library 18, string 111.
  get_text_string(static_cast<int16_t>(16 + quest / 200), static_cast<int16_t>((quest % 200) * 3), text);
  add_mouseover_line(text);
  set_mouseover_indent(6);
}

bool same_place(location a, location b) { return a.x == b.x && a.y == b.y; }

location place_of(int16_t town) {
  // A number out of range gives (-1, -1), which cannot match a drawn spot because those have x
  // above 0.
  if (town < 0 || town >= kDiscoverablePlaces) return {-1, -1};
  return {g_town_locations[town].x, g_town_locations[town].y};
}

bool quest_under_way(int16_t quest) { return g_party.quest_status[quest] == kQuestUnderWay; }

void draw_quest_destinations(screen_rect origin) {
  bool box_built = false;
  for (int16_t k = 0; k < kQuestMarks; ++k) {
    const location spot = g_party.quest_mark_locs[k];
    // A mark gets an icon when its x is above 0 and its kind is negative. The listing below does
    // not look at the kind, so other marks on the same spot still add their quests.
    if (spot.x <= 0 || g_party.quest_mark_kinds[k] >= 0 || !in_shown_window(spot)) continue;
    if (!draw_icon(origin, kQuestIconSource, spot, !box_built)) continue;
    box_built = true;
    add_mouseover_line("Quest Destination:");
    set_mouseover_large(1);
    for (int16_t m = 0; m < kQuestMarks; ++m)
      if (same_place(g_party.quest_mark_locs[m], spot)) add_quest_line(g_party.quest_mark_quests[m]);
    for (int16_t q = 0; q < kQuests; ++q)
      if (g_quest_towns[q] >= 0 && quest_under_way(q) && same_place(place_of(g_quest_towns[q]), spot))
        add_quest_line(q);
  }
}

void draw_towns(screen_rect origin) {
  const int16_t region = section_region_of_loc(g_party.outdoor_loc.x, g_party.outdoor_loc.y);
  bool box_built = false;
  for (int16_t n = 0; n < kDiscoverablePlaces; ++n) {
    const location spot = place_of(n);
    if (spot.x <= 0 || !is_location_discovered(n)) continue;
    if (section_region_of_loc(spot.x, spot.y) != region || !in_shown_window(spot)) continue;
    if (!draw_icon(origin, kTownIconSource, spot, !box_built)) continue;
    box_built = true;
    // One byte more than the stored field and zero-filled, so a name that fills the whole field
    // still ends in a null.
    char name[sizeof g_town_locations[n].name + 1] = {};
    std::memcpy(name, g_town_locations[n].name, sizeof g_town_locations[n].name);
    add_mouseover_line(name);
    set_mouseover_large(1);
    add_mouseover_spacer(1);
    bool first = true;
    auto list = [&first](int16_t quest) {
      if (first) {
        add_mouseover_spacer(4);
        add_mouseover_line("Quests:");
        first = false;
      }
      add_quest_line(quest);
    };
    for (int16_t m = 0; m < kQuestMarks; ++m)
      if (same_place(g_party.quest_mark_locs[m], spot)) list(g_party.quest_mark_quests[m]);
    for (int16_t q = 0; q < kQuests; ++q)
      if (g_quest_towns[q] == n && quest_under_way(q)) list(q);
  }
}

void draw_named_places(screen_rect origin) {
  if (g_party.cur_level < 0 || g_party.cur_level > 1) return;
  const town_level& level = g_town.levels[g_party.cur_level];
  for (int16_t p = 0; p < kNamedPlaces; ++p) {
    const location spot = level.named_place_locs[p];
    if (spot.x < 1 || get_tile_seen(spot.x, spot.y) <= 0) continue;
    // May always build, so where icons overlap under the pointer the last place in the list owns
    // the box.
    if (!draw_icon(origin, kTownIconSource, spot, true)) continue;
    char name[sizeof level.named_place_names[p] + 1] = {};
    std::memcpy(name, level.named_place_names[p], sizeof level.named_place_names[p]);
    add_mouseover_line(name);
    set_mouseover_large(1);
    add_mouseover_spacer(1);
  }
}

void draw_view_frame(screen_rect rect) {
  // Camera positions count 256 units to a tile. In town a camera at x 2560 is on tile 10, which
  // puts the frame's centre at column 53 of the contents, the middle of that tile's cell.
  const int32_t tx = g_camera_pos.x / 256, ty = g_camera_pos.y / 256;
  const int32_t ox = outdoors() ? (tx - g_map_origin.x) * kCellSize : (tx % kMapCells) * kCellSize;
  const int32_t oy = outdoors() ? (ty - g_map_origin.y) * kCellSize : (ty % kMapCells) * kCellSize;
  // Centred on the camera's cell.
  const int32_t cx = rect.left + kGridLeft + 2 + ox, cy = rect.top + kGridTop + 2 + oy;
  const screen_rect frame = make_screen_rect(cy - 20, cx - 20, cy + 20, cx + 20);
  frame_rect_clipped(31, 10, 10, 1.0f, frame, offset_screen_rect(rect, 0, 8));
}

}  // namespace

void draw_map_title_bar(screen_rect rect) {
  piece(kBackPicture, kTitleSource, rect, kTitleRect);
  piece(kPiecesPicture, g_party.map_shown == 1 ? kUnfoldedSource : kFoldedSource, rect, kMapFoldButton);
  piece(kPiecesPicture, kMoveSource, rect, kMapMoveButton);
}

bool click_map_title_bar(int16_t x, int16_t y) {
  if (point_in_rect(x, y, kMapFoldButton)) {
    play_sound(210, 255);
    // Brings any stored value to 0 or 1 before the flip, so 5 folds the map and -1 unfolds it.
    const int16_t shown = g_party.map_shown < 0 ? 0 : g_party.map_shown > 1 ? 1 : g_party.map_shown;
    g_party.map_shown = static_cast<int16_t>(1 - shown);
  }
  if (point_in_rect(x, y, kMapMoveButton)) {
    // Placing takes over g_ui_state, so it is refused while another state holds it; otherwise that
    // state would be lost.
    if (g_ui_state != kUiNone) {
      add_log_message("Move Map Window: Finish what you're doing first.", kLogRefusal);
    } else {
      add_log_message("Move Map Window: Click where you would like to place the map window.", kLogRefusal);
      g_ui_state = kUiPlaceMap;
    }
  }
  return true;
}

void draw_map_window(screen_rect rect) {
  piece(kBackPicture, kContentsSource, rect, kContentsRect);
  // Without an active character the drawing ends with the bare background, and g_map_origin keeps
  // its previous value.
  if (no_active_pc()) return;
  if (outdoors())
    g_map_origin = {g_camera_pos.x / 256 - kHalfMap, g_camera_pos.y / 256 - kHalfMap};
  else
    g_map_origin = {0, 0};
  const bool pointer_over =
      !is_modal_screen_open() && mouse_in_rect(origin_of(rect), kContentsRect);
  for (int16_t i = 0; i < kMapCells; ++i) {
    for (int16_t j = 0; j < kMapCells; ++j) {
      const int32_t x = g_map_origin.x + i, y = g_map_origin.y + j;
      if (get_tile_seen(x, y) <= 0) continue;
      const int16_t top = static_cast<int16_t>(rect.top + kGridTop + kCellSize * j);
      const int16_t left = static_cast<int16_t>(rect.left + kGridLeft + kCellSize * i);
      draw_cell(x, y, make_screen_rect(top, left, top + kCellSize, left + kCellSize), pointer_over);
    }
  }
  draw_map_markers(rect);
  if (outdoors()) {
    // Towns are drawn after quest destinations: on a shared tile the town's icon covers the other
    // and its box replaces the first, and draw_towns lists the quests of that spot again.
    draw_quest_destinations(rect);
    draw_towns(rect);
  } else if (g_game_mode == kModeTown) {
    draw_named_places(rect);
  }
}

void draw_map_markers(screen_rect rect) {
  if (no_active_pc()) return;
  if (outdoors()) {
    for (const outdoor_group_record& group : g_party.outdoor_groups)
      if (group.active > 0 && get_tile_visibility(group.pos.tile_x, group.pos.tile_y) > 1)
        draw_map_plus(20, 31, 20, rect, group.pos.tile_x, group.pos.tile_y);
    draw_map_plus(8, 6, 22, rect, g_party.outdoor_loc.x, g_party.outdoor_loc.y);
    draw_view_frame(rect);
    return;
  }
  for (int16_t slot = kFirstCreatureSlot; slot < kCharSlots; ++slot) {
    const char_record& ch = g_chars[slot];
    if (ch.creature_type < 0 || ch.pos.level != g_party.cur_level) continue;
    // Creatures need a tile visibility above 1 unless g_show_all_creatures lifts that test; the
    // level test before it is never lifted.
    if (!g_show_all_creatures && get_tile_visibility(ch.pos.tile_x, ch.pos.tile_y) <= 1) continue;
    if (ch.attitude < 10)
      draw_map_plus(0, 0, 31, rect, ch.pos.tile_x, ch.pos.tile_y);
    else
      draw_map_plus(31, 0, 0, rect, ch.pos.tile_x, ch.pos.tile_y);
  }
  draw_view_frame(rect);
  draw_map_party(rect);
}

void draw_map_plus(int16_t r, int16_t g, int16_t b, screen_rect rect, int32_t x, int32_t y) {
  const int32_t dx = x - g_map_origin.x, dy = y - g_map_origin.y;
  // Outdoors a tile beyond the window is dropped, because the wrap below would put it on the
  // opposite side of the map.
  if (outdoors() && (dx < 0 || dx >= kMapCells || dy < 0 || dy >= kMapCells)) return;
  // Wraps the offset into 0..63; adding kMapCells covers the negative remainder C++ gives. An
  // offset of -3 becomes 61, and 70 becomes 6.
  const int32_t mx = ((dx % kMapCells) + kMapCells) % kMapCells;
  const int32_t my = ((dy % kMapCells) + kMapCells) % kMapCells;
  const float cx = static_cast<float>(rect.left + 13 + kCellSize * mx);
  const float cy = static_cast<float>(rect.top + 4 + kCellSize * my);
  draw_point(r, g, b, cx, cy, 1.0f);
  draw_point(r, g, b, cx - 1, cy, 1.0f);
  draw_point(r, g, b, cx + 1, cy, 1.0f);
  draw_point(r, g, b, cx, cy - 1, 1.0f);
  draw_point(r, g, b, cx, cy + 1, 1.0f);
}

void draw_map_party(screen_rect rect) {
  for (int16_t slot = 0; slot < kPartySlots; ++slot) {
    const char_record& ch = g_chars[slot];
    if (ch.creature_type < 0 || ch.health < 0) continue;
    const int32_t dx = ch.pos.tile_x - g_map_origin.x, dy = ch.pos.tile_y - g_map_origin.y;
    if (dx < 0 || dx > kMapCells || dy < 0 || dy > kMapCells) continue;
    // Two outlines, 4 by 2 and 2 by 4 pixels, cross in the middle of the cell, making the member's
    // plus bolder than the five single points of draw_map_plus.
    frame_rect_at(origin_of(rect),
                  make_screen_rect(4 * dy + 2, 4 * dx + 11, 4 * dy + 4, 4 * dx + 15), 8, 6, 22,
                  1.0f);
    frame_rect_at(origin_of(rect),
                  make_screen_rect(4 * dy + 1, 4 * dx + 12, 4 * dy + 5, 4 * dx + 14), 8, 6, 22,
                  1.0f);
  }
}

bool click_map_window(int16_t x, int16_t y) {
  if (is_modal_screen_open()) return true;
  // With this flag set, clicks in zone 40 are taken but leave the camera where it is.
  if (get_sdf(190, 4) != 0 && g_party.cur_zone == 40) return true;
  const int32_t tx = x / kCellSize, ty = y / kCellSize;
  if (outdoors()) {
    const int32_t wx = g_map_origin.x + tx, wy = g_map_origin.y + ty;
    // A tile in another region than the party's is ignored, so an outdoor click cannot send the
    // camera out of the region.
    if (section_region_of_loc(wx, wy) ==
        section_region_of_loc(g_party.outdoor_loc.x, g_party.outdoor_loc.y))
      center_view_on(wx * 256, wy * 256);
  } else {
    center_view_on(tx * 256, ty * 256);
  }
  return true;
}

KEEP_SESSION_STATE(g_map_origin);
