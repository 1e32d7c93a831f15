/*
 * Gathers the objects, items, terrain pieces, characters, groups, missiles and effects near the
 * camera into one list, sorts it from back to front and draws it in that order.
 * build_instance_list places the screen boxes first, then the add functions append entries, and
 * sort_instances orders them by tile key and, between equal keys, by world box. An entry holds no
 * pointer: its code gives the kind by range and the slot or tile by what is left, so drawing looks
 * the record up again. draw_instances therefore relies on a list built while those slots still
 * hold the same things.
 */
#include "shell/instance_list.h"

#include <algorithm>
#include <climits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "encounters/diary.h"
#include "rules/combat_rounds.h"
#include "rules/threat_memory.h"
#include "shell/camera.h"
#include "shell/creature_draw.h"
#include "shell/drawing.h"
#include "shell/effect_records.h"
#include "shell/frame_draw.h"
#include "shell/frame_loop.h"
#include "shell/game_area.h"
#include "shell/item_draw.h"
#include "shell/map_clicks.h"
#include "shell/missiles.h"
#include "shell/particles.h"
#include "shell/settings.h"
#include "shell/sprite_cache.h"
#include "shell/startup.h"
#include "shell/terrain_draw.h"
#include "shell/terrain_tables.h"
#include "shell/world_draw.h"
#include "world/blockage.h"
#include "world/char_actions.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/game_state.h"
#include "world/items.h"
#include "world/map_fields.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"
#include "world/outdoor_groups.h"
#include "world/party_record.h"
#include "world/scenario_file.h"
#include "world/session_state.h"
#include "world/sight.h"
#include "world/utilities.h"
#include "world/visual_records.h"

// Entries from g_instance_count on carry code -1 after a build and take no part in sorting or
// drawing.
instance_entry g_instances[kInstanceSlots];
int16_t g_instance_count = 0;
// Set at the end of a build, after the spot effects were added, so it first thins them out in the
// next build.
uint8_t g_instance_list_crowded = 0;

namespace {

constexpr int16_t kCrowdedAbove = 1298;
// Also what ends the sort when two equal-key boxes each claim to be in front of the other and
// would swap for ever.
constexpr int32_t kMaxSortSwaps = 140000;
constexpr int32_t kLayerFlatObject = 6;
constexpr int32_t kLayerFlatTerrain = 2;
constexpr int32_t kLayerSpreadingTerrain = 59;
constexpr int32_t kLayerSpot = 4;
constexpr int32_t kLayerTop = 99;
constexpr int16_t kSpotMarker = 2;
constexpr int16_t kEffectTextKinds = 1000;
constexpr int32_t kCreatureGrowth = 64;  // creatures are ordered by boxes grown by this much
constexpr int16_t kSeenNearTiles = 6;
constexpr int16_t kDarknessFlagRow = 190;
constexpr int16_t kDarknessFlagCol = 4;

bool outdoors() { return g_game_mode == kModeOutdoors; }

// Orders by tile_x, then tile_y, then layer. Tile (12, 34) on layer 6 gives 1200000 + 3400 + 6 =
// 1203406. The layer must stay below 100 and tile_y below 1000, or a key runs into the next tile
// or column.
int32_t layer_key(int32_t tile_x, int32_t tile_y, int32_t layer) {
  return tile_x * 100000 + tile_y * 100 + layer;
}

// Distance in king's moves: the larger of the two axis gaps, so a radius covers a square around
// the camera tile.
int32_t tile_gap(int32_t x, int32_t y) {
  return std::max(std::abs(x - g_camera_tile.x), std::abs(y - g_camera_tile.y));
}

bool on_wall_floor(int32_t x, int32_t y) {
  return g_floor_defs[get_floor_at(x, y) & 0xFF].surface_type >= 0;
}

// Any level number other than 1 falls back to the first level, which keeps the index within the
// two used here.
const town_level& current_level() { return g_town.levels[g_party.cur_level == 1 ? 1 : 0]; }

// A rectangle of the same size with its bottom on the bottom of the projected world box and
// centred on it.
screen_rect stand_on_box(const world_rect& box, screen_rect drawn) {
  const screen_rect p = world_rect_to_screen_rect(box);
  // Just the size of the drawn rectangle is used; its old position is dropped, so placing the same
  // rectangle again in each build does not make it drift.
  const int32_t w = drawn.right - drawn.left, h = drawn.bottom - drawn.top;
  const int32_t left = (p.left + p.right) / 2 - w / 2;
  return {static_cast<int16_t>(p.bottom - h), static_cast<int16_t>(left), p.bottom,
          static_cast<int16_t>(left + w)};
}

screen_rect raise(screen_rect r, int32_t pixels) {
  return offset_screen_rect(r, -pixels, 0);
}

// ---- Screen rectangles ----

void place_effect_rect(effect_record& e) {
  // The size comes from the screen box that is overwritten below, so whatever creates the effect
  // must already have given it its width and height.
  screen_rect r = stand_on_box(e.pos.box, e.pos.screen_box);
  // Texts take their lift when they are drawn.
  if (e.kind < kEffectTextKinds) r = raise(r, e.lift);
  if (on_wall_floor(e.pos.tile_x, e.pos.tile_y)) r = raise(r, 15);
  e.pos.screen_box = r;
}

// Has to run before the add functions: add_objects tests screen boxes against the window, and the
// drawing code tests them again. The boxes hold for the current camera position.
void place_screen_rects() {
  const bool out = outdoors();
  for (int16_t i = 0; i < kCharSlots; ++i) {
    char_record& ch = g_chars[i];
    // Party slots with negative health keep their old rectangle; the health test does not apply to
    // slots past the party.
    if (ch.creature_type < 0 || (i < kPartySlots && ch.health < 0)) continue;
    ch.slot = i;
    set_char_draw_rect(ch);
  }
  for (int16_t i = 0; i < kMapObjects; ++i) {
    map_object_record& obj = g_map_objects[i];
    // Outdoors just the vehicle slots are placed, so the object slots behind them keep whatever
    // box they had.
    if (out ? (i < kVehicleSlots && object_ok(obj)) : object_present(obj)) set_object_draw_rect(obj);
  }
  for (int16_t m = 0; m < kMissiles; ++m)
    if (g_missiles[m].type >= 0) set_missile_draw_rect(m);
  if (out) {
    for (outdoor_group_record& group : g_party.outdoor_groups)
      if (group.active > 0) group.pos.screen_box = stand_on_box(group.pos.box, group.pos.screen_box);
  } else {
    for (effect_record& e : g_effects)
      if (e.kind >= 0) place_effect_rect(e);
    for (item_record& item : g_floor_items)
      if (item.item_type >= 0) set_floor_item_rect(item);
  }
  for (spot_effect_record& spot : g_spot_effects)
    if (spot.kind >= 0) spot.pos.screen_box = stand_on_box(spot.pos.box, spot.pos.screen_box);
}

// ---- Adding entries ----

bool add_entry(int32_t code, int32_t key, const world_rect& box) {
  // A full list refuses the entry, and the add functions stop at the first refusal. Kinds added
  // early thus win the room, objects first and spot effects last.
  if (g_instance_count >= kInstanceSlots) return false;
  instance_entry& e = g_instances[g_instance_count++];
  e.code = code;
  e.key = key;
  e.box = box;
  return true;
}

// A blocking object shares the standing layer with characters, so boxes decide who is in front; a
// flat one sorts below. A destroyed object counts as blocking only if its definition says it still
// blocks, or if it is part of the terrain.
int32_t object_layer(const map_object_record& obj) {
  const object_def& def = g_object_defs[obj.object_type];
  const bool blocking_destroyed = !obj.destroyed || def.block_move_when_destroyed != 0;
  const bool blocks = (obj.blocks != 0 && blocking_destroyed) || def.part_of_terrain == 1;
  // These four types go one layer later than their like on the same tile, so a flat one gets 6 + 1
  // = 7.
  const int32_t step = obj.object_type >= 126 && obj.object_type <= 129 ? 1 : 0;
  return (blocks ? kLayerStanding : kLayerFlatObject) + step;
}

// Besides listing, this marks objects as seen, and that mark lets them stay on the list later when
// nobody sees them.
void add_objects(int16_t radius) {
  const bool out = outdoors();
  const bool cutscene = g_cutscene_mode != 0;
  const bool dark = get_sdf(kDarknessFlagRow, kDarknessFlagCol) != 0;
  for (int16_t i = 0; i < g_object_slot_count && i < kMapObjects; ++i) {
    map_object_record& obj = g_map_objects[i];
    if (obj.object_type < 0 || obj.object_type >= kNumObjectDefs || !object_ok(obj)) continue;
    if (!out && obj.pos.level != g_party.cur_level) continue;
    if (!screen_rect_on_window(obj.pos.screen_box)) continue;
    const int32_t tx = obj.pos.tile_x, ty = obj.pos.tile_y;
    if (fast_dist(tx, ty, g_camera_tile.x, g_camera_tile.y) > radius) continue;
    // Vehicles are never marked here, nor is anything during a cutscene. Objects on wall terrain
    // are left out too, as seeing the tile does not mean seeing what is on its far side.
    if (i >= kVehicleSlots && obj.seen == 0 && !cutscene && get_tile_seen(tx, ty) > 0 &&
        !terrain_in_wall_ranges(tx, ty))
      obj.seen = 1;
    if (out && get_tile_seen(tx, ty) <= 0) continue;
    const world_rect& b = obj.pos.box;
    const int32_t cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
    // A remembered object needs no line of sight. A cutscene or the darkness flag suspends the
    // memory without erasing obj.seen, so it works again afterwards.
    const bool remembered = obj.seen > 0 && !cutscene && !dark;
    // Sight is tested on the tile under the middle of the box, which may differ from the object's
    // own tile when the box reaches over an edge.
    if (!remembered && !(get_tile_visibility(cx >> 8, cy >> 8) > 0 && any_pc_sees_object(obj)))
      continue;
    if (!add_entry(kInstanceObject + i, layer_key(tx, ty, object_layer(obj)), b)) return;
  }
}

void add_floor_items(int16_t radius) {
  for (int16_t i = 0; i < g_floor_item_slot_count && i < kFloorItems; ++i) {
    const item_record& item = g_floor_items[i];
    if (item.item_type < 0 || item.pos.level != g_party.cur_level) continue;
    if (item.flags & kItemFlagHidden) continue;
    const int32_t tx = item.pos.tile_x, ty = item.pos.tile_y;
    if (fast_dist(tx, ty, g_camera_tile.x, g_camera_tile.y) > radius) continue;
    if (!box_is_visible(0, item.pos.box) || get_tile_visibility(tx, ty) <= 0) continue;
    const world_rect& b = item.pos.box;
    // Spread within the tile so that neighbouring items keep an order.
    const int32_t spread = (((b.top % 256) + 256) % 256) * 5 / 64 + (((b.left % 256) + 256) % 256) / 64;
    // An item on a clear tile can have a fixed low layer, while one sharing its tile with a
    // blocker or a wall starts from the standing layer, where it has to be sorted among them.
    const bool open = box_is_clear(nullptr, 0, b) && !terrain_in_wall_ranges(tx, ty);
    // The spread runs from 0 to 22, as 255 * 5 / 64 is 19 and 255 / 64 is 3, so open items lie on
    // layers 10 to 32. An item 128 units down and 192 across gets 10 + 3 = 13 added.
    const int32_t layer = (open ? 10 : kLayerStanding) + spread;
    if (!add_entry(kInstanceFloorItem + i, layer_key(tx, ty, layer), b)) return;
  }
}

bool has_blocking_rect(const terrain_def& def) {
  return def.blockage_type1 != 0 && !world_rect_is_empty(def.block_rect1);
}

// Entrance pieces of an outdoor section stay hidden until their town is on the map.
bool hidden_entrance_piece(int16_t t, int32_t x, int32_t y) {
  const bool entrance_terrain = (t >= 246 && t <= 249) || (t >= 362 && t <= 365) ||
                                (t >= 65 && t <= 70) || (t >= 288 && t <= 290);
  if (!entrance_terrain) return false;
  const outdoor_section_record* s = section_of_loc(x, y);
  if (s == nullptr) return false;
  // A piece is hidden if at least one of the eight entrance rectangles holding it, edges included,
  // belongs to a town not yet visible. Entries with a town number out of range are passed over.
  for (int k = 0; k < 8; ++k) {
    const int16_t town = s->town_entrance_towns[k];
    if (town < 0 || town >= kPartyTowns || g_party.town_visible[town] != 0) continue;
    const world_rect& r = s->town_entrance_rects[k];
    if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom) return true;
  }
  return false;
}

// The box the tie-break compares, in world units. A wall thinner than its tile gets its true
// extent, so a figure beside it on the same tile sorts correctly. Tile (3, 2) without a usable
// definition gives left 768, top 512, right 1024, bottom 768.
world_rect terrain_box(int16_t t, int32_t x, int32_t y) {
  const world_rect full = {y * 256, x * 256, y * 256 + 256, x * 256 + 256};
  if (t <= 0 || t >= kNumTerrainDefs) return full;
  const terrain_def& def = g_terrain_defs[t];
  world_rect r = def.block_rect1;
  // A bottom of 0 counts as no rectangle given and stands for the whole tile.
  if (r.bottom == 0) r = {0, 0, 256, 256};
  // Two blocking rectangles, as in a corner, are joined into the smallest box around both, since
  // an entry has room for one.
  if (!world_rect_is_empty(def.block_rect2)) {
    const world_rect& s = def.block_rect2;
    r = {std::min(r.top, s.top), std::min(r.left, s.left), std::max(r.bottom, s.bottom),
         std::max(r.right, s.right)};
  }
  world_rect moved;
  return offset_world_rect(r, x * 256, y * 256, moved) ? moved : full;
}

// Lists the tiles whose terrain has to be sorted against figures, those with a blocking rectangle,
// along with cliff edges and visible town tiles under a field or beam. Other tiles get no entry.
void add_terrain_pieces(int16_t radius) {
  const bool out = outdoors();
  for (int32_t x = g_camera_tile.x - radius; x <= g_camera_tile.x + radius; ++x) {
    for (int32_t y = g_camera_tile.y - radius; y <= g_camera_tile.y + radius; ++y) {
      if (!loc_in_bounds(x, y)) continue;
      const int16_t t = get_terrain_at(x, y);
      // A field or beam puts the tile on the list even without blocking terrain, because
      // draw_terrain_piece is what draws these overlays. Such a tile skips the seen and blocking
      // tests below.
      const bool special = !out && get_tile_visibility(x, y) > 0 &&
                           (get_field_type(g_party.cur_level, x, y) == kSpreadingField ||
                            beam_byte_at(x, y) != 0);
      int32_t layer = kLayerStanding;
      if (special) {
        layer = kLayerSpreadingTerrain;
      } else {
        if (get_tile_seen(x, y) <= 0) continue;
        const int16_t f = get_floor_at(x, y);
        const bool cliff = tile_has_cliff_edge(x, y);
        if (t == 0 && !cliff && f != 139 && f != 140) continue;
        const bool blocking = t > 0 && t < kNumTerrainDefs && has_blocking_rect(g_terrain_defs[t]);
        if (!blocking && !cliff) continue;
        if (out && hidden_entrance_piece(t, x, y)) continue;
        // A tile listed just for its cliff edge goes below the flat objects and figures of the
        // same tile.
        if (!blocking) layer = kLayerFlatTerrain;
      }
      // The tile is packed into the code as x * 1000 + y, which draw_entry takes apart again, so y
      // must stay below 1000.
      if (!add_entry(kInstanceTerrain + x * 1000 + y, layer_key(x, y, layer), terrain_box(t, x, y)))
        return;
    }
  }
}

void add_characters(int16_t radius) {
  const bool out = outdoors();
  const int16_t leader = first_active_pc();
  for (int16_t i = 0; i < g_char_slot_count && i < kCharSlots; ++i) {
    const char_record& ch = g_chars[i];
    if (ch.creature_type < 0 || !char_record_present(ch)) continue;
    // Outdoors the leader's entry stands for the whole party; draw_creature_entry draws the others
    // along with it, so they must not be listed as well.
    if (out && i != leader) continue;
    const int32_t tx = ch.pos.tile_x, ty = ch.pos.tile_y;
    if (tile_gap(tx, ty) > radius || !box_is_visible(0, ch.pos.box)) continue;
    const int16_t type = ch.creature_type;
    // Building the list is also where a creature type becomes known to the party, once one is on
    // view within six tiles. The 256 limit guards the index into creature_seen.
    if (type < 256 && g_party.creature_seen[type] == 0 && tile_gap(tx, ty) <= kSeenNearTiles)
      note_creature_type_seen(type);
    if (!add_entry(kInstanceChar + i, layer_key(tx, ty, kLayerStanding), ch.pos.box)) return;
  }
}

void add_groups(int16_t radius) {
  for (int16_t g = 0; g < kOutdoorGroups; ++g) {
    const outdoor_group_record& group = g_party.outdoor_groups[g];
    if (group.active <= 0) continue;
    if (tile_gap(group.pos.tile_x, group.pos.tile_y) > radius) continue;
    if (!box_is_visible(0, group.pos.box)) continue;
    if (!add_entry(kInstanceGroup + g, layer_key(group.pos.tile_x, group.pos.tile_y, kLayerStanding),
                   group.pos.box))
      return;
  }
}

void add_missiles(int16_t radius) {
  for (int16_t m = 0; m < kMissiles; ++m) {
    const missile_record& mis = g_missiles[m];
    if (mis.type < 0 || (!outdoors() && mis.pos.level != g_party.cur_level)) continue;
    if (tile_gap(mis.pos.tile_x, mis.pos.tile_y) > radius || !box_is_visible(0, mis.pos.box)) continue;
    if (!add_entry(kInstanceMissile + m, layer_key(mis.pos.tile_x, mis.pos.tile_y, kLayerStanding),
                   mis.pos.box))
      return;
  }
}

void add_effects(int16_t radius) {
  for (int16_t i = 0; i < g_effect_slot_count && i < kEffects; ++i) {
    const effect_record& e = g_effects[i];
    if (e.kind < 0 || e.pos.level != g_party.cur_level) continue;
    if (tile_gap(e.pos.tile_x, e.pos.tile_y) > radius || !box_is_visible(0, e.pos.box)) continue;
    // Texts go to the top layer of their tile, but a nearer tile would still cover them, so
    // draw_instances gives them a pass of their own.
    const int32_t layer = e.kind >= kEffectTextKinds ? kLayerTop : kLayerStanding;
    if (!add_entry(kInstanceEffect + i, layer_key(e.pos.tile_x, e.pos.tile_y, layer), e.pos.box))
      return;
  }
}

void add_spot_effects(int16_t radius) {
  for (int16_t i = 0; i < kSpotEffects; ++i) {
    const spot_effect_record& s = g_spot_effects[i];
    if (s.kind < 0 || (!outdoors() && s.pos.level != g_party.cur_level)) continue;
    if (tile_gap(s.pos.tile_x, s.pos.tile_y) > radius) continue;
    const bool marker = s.kind == kSpotMarker;
    // Markers are kept even when their box is out of sight or the list was crowded; the other spot
    // effects give way first, and they lie on a low layer under the figures.
    if (!marker && (g_instance_list_crowded || !box_is_visible(0, s.pos.box))) continue;
    if (!add_entry(kInstanceSpotEffect + i,
                   layer_key(s.pos.tile_x, s.pos.tile_y, marker ? kLayerTop : kLayerSpot), s.pos.box))
      return;
  }
}

// Covers the character codes alone: outdoor groups have a range of their own and are compared by
// their plain boxes.
bool is_creature(int32_t code) { return code >= kInstanceChar && code < kInstanceMissile; }
bool is_object(int32_t code) { return code >= kInstanceObject && code < kInstanceFloorItem; }

const map_object_record* object_of(int32_t code) {
  return is_object(code) ? &g_map_objects[code - kInstanceObject] : nullptr;
}

world_rect grown(const world_rect& r, int32_t by) {
  return {r.top - by, r.left - by, r.bottom + by, r.right + by};
}

}  // namespace

// ---- The list ----

namespace {

// The tie-break between two entries, a the earlier one in the list.
bool entries_tie_break(const instance_entry& ea, const instance_entry& eb) {
  // True means that the two must change places: a is in front, so b has to be drawn before it. The
  // order of the tests matters, as the first that applies decides.
  const world_rect& A = ea.box;
  const world_rect& B = eb.box;
  // Growing both boxes by a quarter tile lets creatures that stand close or overlap slightly still
  // be told apart.
  if (is_creature(ea.code) && is_creature(eb.code))
    return world_box_in_front(grown(A, kCreatureGrowth), grown(B, kCreatureGrowth));
  if (world_box_in_front(A, B)) return true;
  // For a floor item whose box passes world_rect_inside against a terrain's box: the terrain is
  // moved ahead, so that the item is painted over it.
  if (ea.code >= kInstanceFloorItem && ea.code < kInstanceSpotEffect && eb.code >= kInstanceTerrain)
    return world_rect_inside(A, B);
  const map_object_record* oa = object_of(ea.code);
  const map_object_record* ob = object_of(eb.code);
  // The two wall object groups act in opposite ways on a creature within their box. Here the
  // object moves ahead and the creature is painted over it; with the group tested next the
  // creature moves ahead and the object covers it.
  if (is_creature(ea.code) && ob != nullptr && wall_object_group_a(*ob))
    return world_rects_overlap(A, B) && world_rect_inside(A, B);
  if (oa != nullptr && wall_object_group_b(*oa) && is_creature(eb.code))
    return world_rects_overlap(A, B) && world_rect_inside(B, A);
  return false;
}

}  // namespace

// Takes positions in g_instances, not codes, and both must be below g_instance_count to compare
// entries of the current build.
bool instances_tie_break(int16_t a, int16_t b) {
  return entries_tie_break(g_instances[a], g_instances[b]);
}

namespace {

// The first position from `from` up to `count` whose key is not above `key` (unsigned), or count.
// Only such an entry can beat the entry at the scanned position, so the scan skips the rest of
// the list a block of keys at a time.
int16_t next_candidate(const uint32_t* keys, int16_t from, int16_t count, uint32_t key) {
  int16_t q = from;
#if defined(__SSE2__)
  // Unsigned compare through the sign flip: keys[q] > key as signed numbers after both flips.
  const __m128i flip = _mm_set1_epi32(INT32_MIN);
  // SSE2 has just a signed 32-bit compare. Flipping the top bit maps 0 to the lowest signed number
  // and the largest unsigned key to the highest, which keeps the order.
  const __m128i limit = _mm_xor_si128(_mm_set1_epi32(static_cast<int32_t>(key)), flip);
  // Stops while four whole keys remain, so the load never reads past count; the plain loop below
  // takes the last one to three, or the whole range without SSE2.
  for (; q + 4 <= count; q = static_cast<int16_t>(q + 4)) {
    const __m128i k = _mm_loadu_si128(reinterpret_cast<const __m128i*>(keys + q));
    const int above = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(_mm_xor_si128(k, flip), limit)));
    // One bit per key, set where the key is too large. For above = 1011 in binary the free bit is
    // number 2, so the answer is q + 2.
    if (above != 0xF) return static_cast<int16_t>(q + __builtin_ctz(~above & 0xF));
  }
#endif
  for (; q < count; ++q)
    if (keys[q] <= key) return q;
  return count;
}

}  // namespace

// The rule: position p takes the first later entry that beats it (a smaller key, or an equal key
// and the tie-break), one swap each time, and the scan of p starts again after every swap, until
// a whole scan finds nothing; the sort stops before a scan once more than 140,000 swaps are made.
// The same swaps in the same order are made here without the repeated scans: after a swap on a
// strictly smaller key, every entry from p + 1 up to the swapped place has a larger key than the
// new entry at p (each had a key not below the old one's), so the restarted scan would pass them
// all and the scan goes on after the swapped place. Only a swap of equal keys, where the
// tie-break may favour one of the entries passed, scans again from p + 1.
int32_t sort_instances(int16_t count) {
  int32_t swaps = 0;
  if (count < 2) return swaps;
  // The sort moves keys and entry numbers; the entries themselves are put in order once at the end.
  static uint32_t keys[kInstanceSlots];
  // Static because arrays of this size are heavy for the stack; the sort can therefore not be
  // entered twice at once.
  static int16_t order[kInstanceSlots];
  static instance_entry sorted[kInstanceSlots];
  for (int16_t i = 0; i < count; ++i) {
    keys[i] = static_cast<uint32_t>(g_instances[i].key);
    order[i] = i;
  }
  // Goes through a copy, because writing straight into g_instances would overwrite entries that a
  // later order[i] still needs. Each exit after the keys are set up has to pass here, or the swaps
  // made so far would be lost.
  const auto finish = [&] {
    for (int16_t i = 0; i < count; ++i) sorted[i] = g_instances[order[i]];
    std::copy(sorted, sorted + count, g_instances);
    return swaps;
  };
  for (int16_t p = 0; p + 1 < count; ++p) {
    if (swaps > kMaxSortSwaps) return finish();
    int16_t q = static_cast<int16_t>(p + 1);
    for (;;) {
      q = next_candidate(keys, q, count, keys[p]);
      if (q >= count) break;
      // Has to be taken before the swap, which exchanges the two keys and would turn the answer
      // round.
      const bool smaller = keys[q] < keys[p];
      // The entries have not moved yet, so the boxes are reached through order, not by position.
      if (!smaller && !entries_tie_break(g_instances[order[p]], g_instances[order[q]])) {
        ++q;
        continue;
      }
      std::swap(order[p], order[q]);
      std::swap(keys[p], keys[q]);
      ++swaps;
      if (swaps > kMaxSortSwaps) return finish();
      // Keys 5, 7, 3 with p = 0: the 3 is swapped in, giving 3, 7, 5, and the scan ends, as 7 and
      // 5 are both above 3. At p = 1 one more swap gives 3, 5, 7.
      q = smaller ? static_cast<int16_t>(q + 1) : static_cast<int16_t>(p + 1);
    }
  }
  return finish();
}

// The order of the steps counts: the add functions measure distances from g_camera_tile and test
// the placed screen boxes, and the sort needs the final count. Run it again after the camera or
// the things on the map move, before draw_instances.
void build_instance_list() {
  g_camera_tile = {g_camera_pos.x / 256, g_camera_pos.y / 256};
  place_screen_rects();
  for (instance_entry& e : g_instances) {
    e.code = -1;
    e.key = kLayerStanding;
  }
  g_instance_count = 0;
  const int16_t radius = terrain_draw_radius();
  add_objects(radius);
  if (!outdoors()) add_floor_items(radius);
  add_terrain_pieces(radius);
  add_characters(radius);
  if (outdoors()) add_groups(radius);
  add_missiles(radius);
  if (!outdoors()) add_effects(radius);
  add_spot_effects(radius);
  // Judged on the full count before sorting; 1298 entries still pass as not crowded, 1299 do not.
  if (g_instance_count > kCrowdedAbove) g_instance_list_crowded = 1;
  sort_instances(g_instance_count);
}

// ---- Drawing the list ----

namespace {

void draw_creature_entry(int16_t slot) {
  if (!screen_rect_on_window(g_chars[slot].pos.screen_box)) return;
  draw_char(slot, 0);
  // The active character is drawn a second time over itself in a tint that follows the pulse: red
  // is 78 / 8 = 9 at pulse 0 and 128 / 8 = 16 at pulse 200.
  if (g_game_mode == kModeTown && slot == g_active_char) {
    set_draw_tint(static_cast<int16_t>((g_pulse / 4 + 78) / 8), 31, 29);
    draw_char(slot, 1);
  }
  if (is_combat()) {
    if (slot == g_cur_actor) {
      // Green and blue rise with the pulse while red stays at 31, so the actor shifts between
      // reddish and plain: 24 at pulse 0, 31 at pulse 224.
      const int16_t gb = static_cast<int16_t>(g_pulse / 32 + 24);
      set_draw_tint(31, gb, gb);
      draw_char(slot, 1);
    }
    draw_char(slot, 3);
  }
  if (outdoors())
    for (int16_t other = static_cast<int16_t>(slot + 1); other < kPartySlots; ++other) draw_char(other, 0);
}

void draw_entry(const instance_entry& entry) {
  const int32_t code = entry.code;
  const bool town = !outdoors();
  // Has to come before the division by 1000 below, since the packed x of a tile would otherwise be
  // read as a kind.
  if (code >= kInstanceTerrain) {
    const int32_t x = (code - kInstanceTerrain) / 1000, y = (code - kInstanceTerrain) % 1000;
    if (loc_in_bounds(x, y)) draw_terrain_piece(x, y);
    return;
  }
  const int16_t slot = static_cast<int16_t>(code % 1000);
  // Kinds with a single thousand can use the remainder as slot. Objects and floor items take up
  // two, where the remainder would start again at 0, so those subtract their base.
  switch (code / 1000) {
    case 7:
      draw_creature_entry(slot);
      break;
    case 8:
      if (screen_rect_on_window(g_missiles[slot].pos.screen_box)) draw_missile(slot);
      break;
    case 9:
    case 10: {
      map_object_record& obj = g_map_objects[code - kInstanceObject];
      if (screen_rect_on_window(obj.pos.screen_box)) draw_object(obj, 0);
      break;
    }
    case 11:
    case 12: {
      const item_record& item = g_floor_items[code - kInstanceFloorItem];
      if (town && screen_rect_on_window(item.pos.screen_box)) draw_floor_item(item);
      break;
    }
    case 13:
      if (screen_rect_on_window(g_spot_effects[slot].pos.screen_box)) draw_spot_effect(slot);
      break;
    case 14: {
      const effect_record& e = g_effects[slot];
      // Texts are left to the second pass in draw_instances, and an effect with an owner is not
      // drawn from the list.
      if (town && screen_rect_on_window(e.pos.screen_box) && e.owner < 0 && e.kind < kEffectTextKinds)
        draw_sfx(slot);
      break;
    }
    case 15:
      if (!town && screen_rect_on_window(g_party.outdoor_groups[slot].pos.screen_box))
        draw_outdoor_group(slot);
      break;
    default:
      break;
  }
}

}  // namespace

// Paints from first to last, so a later entry covers an earlier one. The glows come at the end,
// over the figures and texts.
void draw_instances() {
  for (int16_t i = 0; i < g_instance_count; ++i) draw_entry(g_instances[i]);
  if (!outdoors()) {
    // Floating texts and labels lie on top of everything.
    for (int16_t i = 0; i < g_instance_count; ++i) {
      const int32_t code = g_instances[i].code;
      if (code < kInstanceEffect || code >= kInstanceGroup) continue;
      const int16_t e = static_cast<int16_t>(code - kInstanceEffect);
      if (g_effects[e].kind >= kEffectTextKinds && screen_rect_on_window(g_effects[e].pos.screen_box))
        draw_sfx(e);
    }
  }
  draw_glows();
}

// ---- Glows ----

namespace {

// Source rectangles of the ten glow pictures in picture 135.
constexpr screen_rect kHaloSources[10] = {
    {1, 1, 80, 80},     {0, 0, 0, 0},         {81, 1, 240, 160}, {1, 161, 240, 400},
    {241, 1, 560, 320}, {1, 113, 33, 160},    {34, 126, 57, 160}, {321, 321, 368, 368},
    {241, 321, 270, 350}, {58, 144, 69, 160},
};

// The character's screen box moved toward where its template draws the figure.
screen_rect light_circle_anchor(const char_record& ch) {
  // Facings 1 to 3 shift the box right and 5 to 7 left by the template's offset; 0 and 4 leave it.
  // With offset 10 and facing 2 a left edge of 100 becomes 110.
  screen_rect r = ch.pos.screen_box;
  const int16_t t = get_char_graphic(ch);
  const int16_t offset = t >= 0 && t < kNumTemplateDefs ? g_template_defs[t].horiz_offset : int16_t{0};
  if (offset <= 0) return r;
  int16_t dx = 0;
  if (ch.facing >= 1 && ch.facing <= 3) dx = offset;
  if (ch.facing >= 5 && ch.facing <= 7) dx = static_cast<int16_t>(-offset);
  r.left = static_cast<int16_t>(r.left + dx);
  r.right = static_cast<int16_t>(r.right + dx);
  return r;
}

// True as soon as one present member has a positive kStatusShadowBound status; carried items or
// spells are not looked at.
bool party_has_light() {
  for (int16_t i = 0; i < kPartySlots; ++i)
    if (char_slot_present(i) && g_chars[i].statuses[kStatusShadowBound] > 0) return true;
  return false;
}

}  // namespace

void draw_halo(int16_t kind, float alpha, int16_t r, int16_t g, int16_t b, screen_rect rect) {
  // Glows are drawn at graphics level 0 or below. The range test also guards the index into the
  // ten source rectangles.
  if (g_settings.graphics_level > 0 || kind < 0 || kind > 9) return;
  const screen_rect& s = kHaloSources[kind];
  // The picture keeps its own size and is centred on rect, whose size does not matter. Kind 4 is
  // 319 pixels wide, so for a rect from 100 to 140 its left edge is 120 - 159 = -39, and the
  // window clips it.
  const int32_t w = s.right - s.left, h = s.bottom - s.top;
  const int32_t top = (rect.top + rect.bottom) / 2 - h / 2;
  const int32_t left = (rect.left + rect.right) / 2 - w / 2;
  const screen_rect dest = {static_cast<int16_t>(top), static_cast<int16_t>(left),
                            static_cast<int16_t>(top + h), static_cast<int16_t>(left + w)};
  set_draw_tint(r, g, b);
  set_draw_alpha(alpha);
  draw_graphic_clipped(g_picture_slots[135], kBlitTinted, 0, 0, s, dest, g_window_rect);
  reset_draw_state();
}

void draw_glows() {
  if (outdoors()) return;
  for (int16_t i = 0; i < g_instance_count; ++i) {
    // Walks the list instead of the object table, so an object that was not listed as seen or
    // remembered shows no glow either.
    const map_object_record* obj = object_of(g_instances[i].code);
    if (obj == nullptr || obj->destroyed || obj->glow[0] < 0) continue;
    // glow holds the kind, the strength in percent and the lift in pixels: 24, 50, 10 draws kind 4
    // at alpha 0.5, ten pixels up. The kind is taken modulo ten to stay within the table.
    draw_halo(static_cast<int16_t>(obj->glow[0] % 10), static_cast<float>(obj->glow[1]) / 100.0f,
              0, 0, 0, raise(obj->pos.screen_box, obj->glow[2]));
  }
  // The light circle appears just on levels with a light value of 0 or less.
  if (current_level().light_value > 0 || !party_has_light()) return;
  int16_t who = -1;
  // In town the circle goes to the first active member. In combat it goes to the one acting, and
  // while a creature outside the party acts there is none.
  if (g_game_mode == kModeTown) {
    who = first_active_pc();
  } else if (is_combat() && g_cur_actor >= 0 && g_cur_actor < kPartySlots &&
             char_slot_present(g_cur_actor)) {
    who = g_cur_actor;
  }
  if (who >= 0) draw_halo(4, 0.1f, 0, 0, 0, light_circle_anchor(g_chars[who]));
}

// ---- Terrain pieces ----

namespace {

// A wall-range terrain whose neighbour has not been seen shows its end piece instead: for each
// terrain, the neighbours tested in order and what the terrain becomes at the first unseen one.
struct end_piece_rule {
  // dx and dy are read side by side with becomes, and a becomes of -1 ends the list, so its
  // offsets are never tested.
  int16_t terrain;
  int8_t dx[4];
  int8_t dy[4];
  int16_t becomes[4];
};
constexpr end_piece_rule kEndPieceCorners[] = {
    {11, {-1, 1, 0, 0}, {0, 0, -1, 1}, {9, 7, 8, 10}},
    {46, {-1, 1, 0, 0}, {0, 0, -1, 1}, {44, 42, 43, 45}},
};
constexpr end_piece_rule kEndPieceSides[] = {
    {7, {-1, 0, 0, 0}, {0, -1, 1, 0}, {1, 4, 3, -1}},
    {8, {-1, 1, 0, 0}, {0, 0, 1, 0}, {5, 4, 2, -1}},
    {9, {1, 0, 0, 0}, {0, -1, 1, 0}, {1, 5, 6, -1}},
    {10, {1, -1, 0, 0}, {0, 0, -1, 0}, {3, 6, 2, -1}},
    {42, {-1, 0, 0, 0}, {0, -1, 1, 0}, {36, 39, 38, -1}},
    {43, {-1, 1, 0, 0}, {0, 0, 1, 0}, {40, 39, 37, -1}},
    {44, {1, 0, 0, 0}, {0, -1, 1, 0}, {36, 40, 41, -1}},
    {45, {1, -1, 0, 0}, {0, 0, -1, 0}, {38, 41, 37, -1}},
};

// The first unseen neighbour in table order decides, so the order within a rule is its priority.
// Terrain without a rule, or with its tested neighbours seen, comes back unchanged.
template <size_t N>
int16_t apply_end_pieces(const end_piece_rule (&rules)[N], int16_t t, int32_t x, int32_t y) {
  for (const end_piece_rule& rule : rules) {
    if (rule.terrain != t) continue;
    for (int k = 0; k < 4 && rule.becomes[k] >= 0; ++k)
      if (get_tile_seen(x + rule.dx[k], y + rule.dy[k]) <= 0) return rule.becomes[k];
  }
  return t;
}

// The energy-circuit look of terrains 305..312.
void energy_circuit_look(int16_t t, int32_t x, int32_t y, graphic_ref& ref, int16_t& icon) {
  // Changes ref and icon in place, and has no effect outdoors or where the town has no circuit.
  if (outdoors() || g_town.energy_circuit <= 0) return;
  if (t >= 305 && t <= 308) {
    if (get_terrain_at(x - 1, y) == 309 || get_terrain_at(x + 1, y) == 309 ||
        get_terrain_at(x, y - 1) == 309 || get_terrain_at(x, y + 1) == 309)
      ref.sheet = static_cast<int16_t>(ref.sheet + 1);
  } else if ((t == 311 || t == 312) && beam_byte_at(x, y) != 0) {
    // beam_piece_cell writes the icon itself, and the sheet is changed only if it reports success.
    if (beam_piece_cell(x, y, t == 312, icon)) ref.sheet = 4;
  }
  if (g_town.energy_circuit == 1 && t >= 305 && t <= 316) ref.coloradj = 1;
}

// The straight walls alternate their cells, and on a wall floor take the floor's wall piece.
void straight_wall_look(int16_t t, int32_t x, int32_t y, const int16_t* styles, graphic_ref& ref,
                        int16_t& icon) {
  const bool across = t == 1 || t == 36, along = t == 2 || t == 37;
  if (!across && !along) return;
  // Two tiles in three get a variant from sheet 4, the third keeps its own cell. At (4, 3) the sum
  // 7 gives 1, so an across wall shows icon 3.
  const int32_t m = (x + y) % 3;
  if (m == 0 || m == 1) {
    ref.sheet = 4;
    icon = across ? (m == 0 ? 1 : 3) : (m == 0 ? 0 : 2);
  }
  const int16_t surface = g_floor_defs[get_floor_at(x, y) & 0xFF].surface_type;
  if (surface < 0) return;
  // The wall piece of the zone's style replaces the template and sheet chosen above. Styles above
  // 11 fall back to 2 and negative ones to 0, so style 11 gives template 283, sheet 1.
  int16_t s = styles[t >= 36 ? 1 : 0];
  if (s > 11) s = 2;
  if (s < 0) s = 0;
  ref.template_num = static_cast<int16_t>(282 + s / 10);
  ref.sheet = static_cast<int16_t>(s % 10);
  // The icon changes just where the floor's surface faces this wall's direction; otherwise the one
  // picked by the tile pattern stays.
  if (across && surface == 2) icon = 2;
  if (across && surface == 6) icon = 0;
  if (along && surface == 4) icon = 3;
  if (along && surface == 0) icon = 1;
}

// Also called on the early exits of draw_terrain_piece, so a field or beam shows on a tile without
// drawable terrain. The field needs no sight of the tile here, the beam does.
void town_tile_overlays(int32_t x, int32_t y) {
  if (outdoors()) return;
  if (get_field_type(g_party.cur_level, x, y) == kSpreadingField) draw_spreading_field(x, y);
  if (get_tile_visibility(x, y) > 0 && g_town.energy_circuit > 0 && beam_byte_at(x, y) != 0)
    draw_energy_beam(static_cast<int16_t>(x), static_cast<int16_t>(y));
}

// The top of a tall wall, 45 pixels above its foot.
void draw_wall_top(int16_t t, graphic_ref ref, int16_t icon, int16_t slot, screen_rect dest,
                   int32_t x, int32_t y) {
  // From 30 on, odd and even swap their icons: 28 gives 0 and 29 gives 1, but 30 gives 1 and 31
  // gives 0. Terrains 22 to 27 keep the sheet and icon of the foot.
  if (t == 28 || t == 29) {
    ref.sheet = 0;
    icon = static_cast<int16_t>(t % 2);
  } else if (t >= 30) {
    ref.sheet = 0;
    icon = t % 2 == 0 ? int16_t{1} : int16_t{0};
  }
  // The top is loaded with the cell size of the foot's sheet, so slot must still be the one the
  // foot was drawn from.
  const int16_t w = g_sheet_cell_w[slot], h = g_sheet_cell_h[slot];
  if (!load_graphic_sheet(ref, w, h)) return;
  const int16_t top_slot = find_graphic_sheet(ref);
  if (top_slot < 0) return;
  const int16_t left = static_cast<int16_t>(1 + icon * (w + 1));
  const screen_rect source = {1, left, static_cast<int16_t>(1 + h), static_cast<int16_t>(left + w)};
  const screen_rect up = raise(dest, 45);
  // A tile remembered but not in view is darkened by 6, as its foot is in draw_terrain_piece.
  if (get_tile_seen(x, y) > 0 && get_tile_visibility(x, y) == 0) {
    set_draw_tint(-6, -6, -6);
    draw_graphic_clipped(g_sheet_graphics[top_slot], kBlitTinted, 1, 0, source, up, g_window_rect);
  } else {
    set_draw_tint(0, 0, 0);
    draw_graphic_clipped(g_sheet_graphics[top_slot], kBlitTinted, 0, 0, source, up, g_window_rect);
  }
  reset_draw_state();
}

}  // namespace

void draw_terrain_piece(int32_t x, int32_t y) {
  const bool town = !outdoors();
  const screen_rect box = tile_screen_box(x, y);
  const int16_t f = get_floor_at(x, y);
  const int32_t lift = (get_height_at(x, y) - get_base_height_at(x, y)) * kPixelsPerLevel;
  // raise with a negative amount moves down, so the floor lands as many levels lower as the tile
  // stands above its base height.
  const screen_rect lowered = raise(box, -lift);
  // Cliff face and special floors are painted before the terrain, which stands on them.
  if (town && tile_has_cliff_edge(x, y)) draw_tile(x, y, lowered, false, true);
  if (f == 139 || f == 140) draw_tile(x, y, lowered, false, true);

  int16_t t = get_terrain_at(x, y);
  if (t == 0) return town_tile_overlays(x, y);
  if (!town && section_of_loc(x, y) == nullptr) return;
  if (t == 255 || t < 0 || t >= kNumTerrainDefs || g_terrain_defs[t].graphic.template_num < 0)
    return town_tile_overlays(x, y);

  // Corners go first because their result can be shortened again. Terrain 11 with nothing seen at
  // x - 1 becomes 9, and if x + 1 is unseen too, the side rule turns 9 into 1.
  t = apply_end_pieces(kEndPieceCorners, t, x, y);
  t = apply_end_pieces(kEndPieceSides, t, x, y);
  const terrain_def& def = g_terrain_defs[t];
  const int16_t* styles = nullptr;
  const int16_t* colours = nullptr;
  // Fills both pointers on success; they are read below without a test, so a failure has to end
  // here.
  if (!zone_wall_terrain_styles(x, y, styles, colours)) return;

  graphic_ref ref = def.graphic;
  // Later choices win: the first icon, then the surface icon where there is a day and night cycle,
  // then the outdoor icon, then the emptied cache.
  int16_t icon = def.first_icon;
  bool outdoor_icon = false;
  if (has_day_night_cycle() && def.surface_icon >= 0) icon = def.surface_icon;
  if (!town && def.outdoor_icon >= 0) {
    icon = def.outdoor_icon;
    outdoor_icon = true;
  }
  if (t == 222 && hidden_cache_taken(x, y)) icon = 3;
  if (t >= 1 && t <= 35) {
    ref.template_num = wall_terrain_template(styles[0]);
    ref.coloradj = colours[0];
  } else if (t >= 36 && t <= 56) {
    ref.template_num = wall_terrain_template(styles[1]);
    ref.coloradj = colours[1];
  }
  if (!town && t >= 57 && t <= 64 && g_party.outdoor_loc.x > 335 && g_party.outdoor_loc.y <= 432) {
    ref.template_num = 67;
    ref.sheet = 1;
  }
  // These three steps build on each other: the circuit may replace the icon, the animation adds
  // its step to it, and the straight walls set theirs last, so no step is added to it.
  energy_circuit_look(t, x, y, ref, icon);
  // Each icon lasts 32 phases: at phase 100 with four steps the icon moves on by 3.
  if (def.num_anim_steps >= 2 && !outdoor_icon)
    icon = static_cast<int16_t>(icon + (g_anim_phase / 32) % def.num_anim_steps);
  straight_wall_look(t, x, y, styles, ref, icon);

  // The sheet and the cell.
  const bool tmp_ok = ref.template_num >= 0 && ref.template_num < kNumTemplateDefs;
  int16_t row = 0;
  // Where a template keeps its sheets as rows of one picture, the sheet number turns into the row
  // and sheet 0 is loaded. Sheet 2 with cells 55 high starts at 1 + 2 * 56 = 113.
  if (tmp_ok && g_template_defs[ref.template_num].all_in_one_sheet) {
    row = ref.sheet;
    ref.sheet = 0;
  }
  const int16_t slot = get_graphic_sheet(ref);
  if (slot < 0) return town_tile_overlays(x, y);
  const int16_t w = g_sheet_cell_w[slot], h = g_sheet_cell_h[slot];
  const int16_t src_top = static_cast<int16_t>(1 + row * (h + 1));
  const int16_t src_left = static_cast<int16_t>(1 + icon * (w + 1));
  screen_rect source = {src_top, src_left, static_cast<int16_t>(src_top + h),
                        static_cast<int16_t>(src_left + w)};
  // Centred across the tile and resting on its bottom edge, so taller cells reach further up.
  const int32_t left = (box.left + box.right) / 2 - w / 2 + def.first_icon_offset_x;
  const int32_t bottom = box.bottom + def.first_icon_offset_y;
  screen_rect dest = {static_cast<int16_t>(bottom - h), static_cast<int16_t>(left),
                      static_cast<int16_t>(bottom), static_cast<int16_t>(left + w)};
  if (on_wall_floor(x, y) && !terrain_in_wall_ranges(x, y) && def.terrain_trait != 20) dest = raise(dest, 15);
  // Source and destination lose the same one-pixel rim, so the piece is shrunk by
  // scale_screen_rect alone.
  if (!town && def.outdoor_icon == -2) {
    source = {static_cast<int16_t>(source.top + 1), static_cast<int16_t>(source.left + 1),
              static_cast<int16_t>(source.bottom - 1), static_cast<int16_t>(source.right - 1)};
    dest = {static_cast<int16_t>(dest.top + 1), static_cast<int16_t>(dest.left + 1),
            static_cast<int16_t>(dest.bottom - 1), static_cast<int16_t>(dest.right - 1)};
    dest = raise(scale_screen_rect(0.7, 0.6, 3, dest), 15);
  }

  // Light and memory.
  int16_t r, g, b;
  tile_light_tint(x, y, r, g, b);
  if (get_tile_seen(x, y) > 0 && get_tile_visibility(x, y) == 0) {
    r = static_cast<int16_t>(r - 6);
    g = static_cast<int16_t>(g - 6);
    b = static_cast<int16_t>(b - 6);
  } else if (ref.appearadj == 1) {
    set_draw_alpha(0.5f);
  }
  set_draw_tint(r, g, b);
  screen_rect clip = g_window_rect;
  clip.right = static_cast<int16_t>(clip.right + 1);
  draw_graphic_fx(g_sheet_graphics[slot], 0, 0, 0, source, dest, clip);
  reset_draw_state();

  // The raise of -26 puts the diamond 26 pixels below the drawn piece's place.
  if (def.terrain_trait == 20) write_pick_diamond(raise(dest, -26), x, y);
  draw_cliff_shadows(x, y, 1, {static_cast<int16_t>(box.top - 1), static_cast<int16_t>(box.left - 1),
                               static_cast<int16_t>(box.bottom - 1), static_cast<int16_t>(box.right - 1)});
  if (t >= 22 && t <= 35) draw_wall_top(t, ref, icon, slot, dest, x, y);
  // Comes last, so that fields and beams lie over the terrain and its top.
  town_tile_overlays(x, y);
}

// The loops trust g_instance_count to bound the valid entries of g_instances, so the two have
// meaning just as a pair.
KEEP_SESSION_STATE(g_instance_count, g_instance_list_crowded, g_instances);
