// Line of sight against the obstacle indexes, the party's visibility and seen maps, clear spots
// and the light of squares.
#include "world/sight.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "rules/combat_rounds.h"  // g_cur_actor
#include "rules/threat_memory.h"  // any_pc_sees_rect
#include "world/calendar.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/scenario_file.h"
#include "world/session_state.h"
#include "world/utilities.h"
#include "world/view_state.h"

// 0 out of view, 1 seen in part, 2 in full view; indexed as area_index gives it.
uint8_t g_visibility[kWalkMapSize * kWalkMapSize];
// A rebuild is made here first, so that update_visibility can compare it with the map in use.
uint8_t g_visibility_scratch[kWalkMapSize * kWalkMapSize];
// The viewer's tile at the last rebuild; update_visibility does nothing while the viewer stands on
// it.
location g_visibility_center = {2500, 2500};
// A rebuild only adds marks to the two seen maps, so a square stays seen after it leaves view.
uint8_t g_town_seen[kTownSize * kTownSize];
uint8_t g_outdoor_seen[kWalkMapSize * kWalkMapSize];
// Light 0..4 of each town square, written by update_town_light and added in by get_tile_light.
uint8_t g_town_light[kTownSize * kTownSize];

static_assert(sizeof g_town_seen == kTownSize * kTownSize);

namespace {

constexpr int16_t kVoidFloor = 255;          // nothing there: never seen, never in view
constexpr int16_t kLightSpellStatus = 23;
constexpr int16_t kTorchTerrainA = 100;      // the light-giving terrains
constexpr int16_t kTorchTerrainB = 131;
constexpr int32_t kTorchReach = 6;           // squares a light-giving terrain lights
constexpr int32_t kObjectLightReach = 8;
constexpr int16_t kFullLight = 4;
constexpr int16_t kMaxHeightGap = 9;         // levels a character sees up or down
constexpr int16_t kDarkSightRadius = 2;      // squares seen around the party in a dark town
constexpr int kVisibleLimit = kWalkMapSize - 1;  // the last row and column never count

bool outdoors() { return g_game_mode == kModeOutdoors; }

bool on_outdoor_map(int32_t x, int32_t y) {
  return x >= 0 && y >= 0 && x < kOutdoorWidth && y < kOutdoorHeight;
}

bool on_town_level(int32_t x, int32_t y) {
  return x >= 0 && y >= 0 && x < kTownSize && y < kTownSize;
}

// Index into the maps over the loaded area, -1 outside them.
int area_index(int32_t x, int32_t y) {
  // The maps are laid out column by column: x picks the run of kWalkMapSize bytes, y the byte in
  // it.
  const location r = walk_map_square(x, y);
  if (r.x < 0 || r.y < 0 || r.x >= kWalkMapSize || r.y >= kWalkMapSize) return -1;
  return r.x * kWalkMapSize + r.y;
}

// The town's darkness flag: only squares close to the party can be seen.
bool town_is_dark() { return !outdoors() && get_sdf(190, 4) != 0; }

bool beyond_dark_sight(int32_t x, int32_t y) {
  return town_is_dark() && party_tile_dist(x, y) > kDarkSightRadius;
}

bool is_void(int32_t x, int32_t y) { return get_floor_at(x, y) == kVoidFloor; }

// During a cut-scene the camera is the viewer: squares near it, a little farther while flag
// (38, 26) widens the view. Both squares are absolute (outdoors the camera's tile is).
bool near_camera(int32_t x, int32_t y) {
  const int32_t d = std::max(std::abs(x - g_camera_tile.x), std::abs(y - g_camera_tile.y));
  // The distance is the larger of the two offsets: a square (6, 6) away is near, one (7, 0) away
  // only with the flag set.
  return d <= 6 || (d <= 8 && get_sdf(38, 26) != 0);
}

int16_t party_region() {
  return section_region_of_loc(g_party.outdoor_loc.x, g_party.outdoor_loc.y);
}

// Null when the party's level is neither 0 nor 1, so callers test it before reading light or
// terrain.
const town_level* current_level() {
  const int16_t level = g_party.cur_level;
  return level == 0 || level == 1 ? &g_town.levels[level] : nullptr;
}

bool day_and_night_light() { return g_town.light_mode == 2 || g_town.light_mode == 3; }

// Light modes 2 and 3 take their light from the daylight, not from the level's light value.
void drop_level_light_value() {
  // This writes to the level itself and has to run before light_value is read: a positive value
  // left there would make get_tile_light report full light at every hour.
  if (!day_and_night_light()) return;
  const int16_t level = g_party.cur_level;
  if (level == 0 || level == 1) g_town.levels[level].light_value = 0;
}


}  // namespace

// ---- Lines ----------------------------------------------------------------------------------

namespace {

// The segment's extent, for the quick rejection of rectangles it cannot reach.
struct segment_span {
  // Both ends are inclusive here, while a rectangle's right and bottom lie just outside it.
  int32_t min_x, max_x, min_y, max_y;
};

segment_span span_of(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return {std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2)};
}

// Both ends left of, above, right of or below the rectangle (or the rectangle is empty).
bool rect_out_of_reach(const segment_span& s, const world_rect& r) {
  // The comparisons follow the half-open rectangle: with left 256 and right 512, a segment whose
  // max_x is 256 still reaches it, one whose min_x is 512 does not.
  return r.top >= r.bottom || r.right <= r.left || s.max_x < r.left || s.max_y < r.top ||
         s.min_x >= r.right || s.min_y >= r.bottom;
}

// The rest of the crossing test, for a rectangle within the segment's reach.
bool crosses_within_reach(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const world_rect& r) {
  auto inside = [&r](int32_t x, int32_t y) {
    return r.left <= x && x < r.right && r.top <= y && y < r.bottom;
  };
  // An end inside settles it; this also catches a segment that lies wholly within the rectangle
  // and meets no edge.
  if (inside(x1, y1) || inside(x2, y2)) return true;
  // Upright and level segments are settled here, because y_at divides by dx and x_at by dy.
  if (x1 == x2) return r.left <= x1 && x1 < r.right && spans_overlap(y1, y2, r.top, r.bottom);
  if (y1 == y2) return r.top <= y1 && y1 < r.bottom && spans_overlap(x1, x2, r.left, r.right);
  auto between = [](int32_t v, int32_t a, int32_t b) {
    return std::min(a, b) <= v && v <= std::max(a, b);
  };
  // Products in 64 bits: a long segment (a missile's, a flight's) must not wrap.
  const int64_t dx = int64_t{x2} - x1, dy = int64_t{y2} - y1;
  // Multiplies before dividing, so the slope is not truncated first: from (0, 0) to (512, 256), x
  // = 256 gives 256 * 256 / 512 = 128.
  auto y_at = [&](int32_t x) { return (int64_t{x} - x1) * dy / dx + y1; };
  auto x_at = [&](int32_t y) { return (int64_t{y} - y1) * dx / dy + x1; };
  auto on_y_span = [&r](int64_t y) { return r.top <= y && y < r.bottom; };
  auto on_x_span = [&r](int64_t x) { return r.left <= x && x < r.right; };
  // Both ends are outside by now, so a crossing has to pass through an edge. between() leaves out
  // the parts of the endless line that lie beyond the segment's ends.
  if (between(r.left, x1, x2) && on_y_span(y_at(r.left))) return true;
  if (between(r.right - 1, x1, x2) && on_y_span(y_at(r.right))) return true;
  if (between(r.top, y1, y2) && on_x_span(x_at(r.top))) return true;
  if (between(r.bottom - 1, y1, y2) && on_x_span(x_at(r.bottom))) return true;
  return false;
}

}  // namespace

bool segment_crosses_world_rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                const world_rect& r) {
  if (rect_out_of_reach(span_of(x1, y1, x2, y2), r)) return false;
  return crosses_within_reach(x1, y1, x2, y2, r);
}

// Moves both ends by the offset, then looks for an obstacle rectangle on the line in the index
// that kind selects: 0 for sight, 1 for movement. Coordinates are world units, 256 to a square.
// Lines that are too long or end outside the indexed cells count as blocked, and this is tested
// before the kind.
bool line_is_blocked(int16_t kind, int32_t offset_x, int32_t offset_y, int32_t x1, int32_t y1,
                     int32_t x2, int32_t y2) {
  // A line without length is never blocked, even where it lies inside an obstacle.
  if (x1 == x2 && y1 == y2) return false;
  x1 += offset_x;
  y1 += offset_y;
  x2 += offset_x;
  y2 += offset_y;
  const int64_t dx = int64_t{x2} - x1, dy = int64_t{y2} - y1;
  // The truncated length reaches 4096 exactly when its square does.
  if (dx * dx + dy * dy >= int64_t{kMaxSightLine} * kMaxSightLine) return true;
  // The shift turns world units into squares. An end outside the index has to be caught here,
  // since the loops below use the cells as subscripts.
  const location c1 = blockage_cell_of(x1 >> 8, y1 >> 8), c2 = blockage_cell_of(x2 >> 8, y2 >> 8);
  if (std::min(c1.x, c2.x) < 0 || std::min(c1.y, c2.y) < 0 ||
      std::max(c1.x, c2.x) >= kBlockCells || std::max(c1.y, c2.y) >= kBlockCells)
    return true;
  const auto* index = kind == 0 ? g_sight_index : kind == 1 ? g_move_index : nullptr;
  if (index == nullptr) return false;
  // The cells are searched from the start's outward: what stands near the viewer blocks most
  // lines, and the answer does not depend on the order.
  const segment_span span = span_of(x1, y1, x2, y2);
  const int step_x = c2.x >= c1.x ? 1 : -1, step_y = c2.y >= c1.y ? 1 : -1;
  // Searches the whole block of cells spanned by the two ends, not only those the line passes. The
  // end test follows the body, so a line within one cell still searches it. From (3, 5) to (1, 6)
  // it takes columns 3, 2, 1 and rows 5, 6 in each.
  for (int cx = c1.x;; cx += step_x) {
    for (int cy = c1.y;; cy += step_y) {
      for (const world_rect& e : index[cx][cy]) {
        // A negative right edge ends the cell's list; the entries after it are not read.
        if (e.right < 0) break;
        if (!rect_out_of_reach(span, e) && crosses_within_reach(x1, y1, x2, y2, e)) return true;
      }
      if (cy == c2.y) break;
    }
    if (cx == c2.x) break;
  }
  return false;
}

// ---- Sight of squares -----------------------------------------------------------------------

int16_t tile_sight_from_box(const world_rect& box, int32_t x, int32_t y) {
  // Gives 2 when the line between the two centres is clear, 1 when only a line to one of the
  // square's corners is, and 0 when all five are blocked or the floor is void.
  if (is_void(x, y)) return 0;
  const int32_t cx = (box.left + box.right) >> 1, cy = (box.top + box.bottom) >> 1;
  const int32_t wx = x * 256, wy = y * 256;
  if (!line_is_blocked(0, 0, 0, cx, cy, wx + 128, wy + 128)) return 2;
  // The corners lie just outside the square: for x = 2, which covers units 512 to 767, they are at
  // 511 and 768. An obstacle that exactly fills the square therefore leaves the lines to its near
  // corners open, and can itself be seen with value 1.
  const location corners[4] = {
      {wx - 1, wy - 1}, {wx - 1, wy + 256}, {wx + 256, wy + 256}, {wx + 256, wy - 1}};
  for (const location& c : corners)
    if (!line_is_blocked(0, 0, 0, cx, cy, c.x, c.y)) return 1;
  return 0;
}

int16_t char_tile_sight(int16_t slot, int32_t x, int32_t y) {
  if (!char_slot_present(slot)) return 0;
  const char_record& ch = g_chars[slot];
  const int16_t height = get_height_at(ch.pos.tile_x, ch.pos.tile_y);
  // A character at height 12 can see squares of heights 3 to 21.
  if (std::abs(height - get_height_at(x, y)) > kMaxHeightGap) return 0;
  // Darkness is measured by party_tile_dist, not from this character's own tile.
  if (beyond_dark_sight(x, y)) return 0;
  return tile_sight_from_box(ch.pos.box, x, y);
}

namespace {

// One party member's share of a rebuild: every square within sight range not yet in full view
// takes the better of its value and the member's sight of it (as char_tile_sight, with the
// member's own tests done once).
void add_member_sight(int16_t slot) {
  const char_record& ch = g_chars[slot];
  const int32_t mx = ch.pos.tile_x, my = ch.pos.tile_y;
  const int16_t height = get_height_at(mx, my);
  const bool dark = town_is_dark();
  const bool out_doors = outdoors();
  for (int32_t x = mx - kSightRange; x <= mx + kSightRange; ++x) {
    for (int32_t y = my - kSightRange; y <= my + kSightRange; ++y) {
      // The scanned block can stick out over the edge of the map, so such squares are dropped
      // before their height or floor is read.
      if (out_doors ? !on_outdoor_map(x, y) : !on_town_level(x, y)) continue;
      const int i = area_index(x, y);
      if (i < 0 || fast_dist(mx, my, x, y) >= kSightRange) continue;
      uint8_t& v = g_visibility_scratch[i];
      // 2 cannot be bettered, so the line tests are spared; the member who gave it also marked the
      // square seen.
      if (v >= 2) continue;
      int16_t sight = 0;
      // The height and darkness tests come first because they can save up to five line searches.
      if (std::abs(height - get_height_at(x, y)) <= kMaxHeightGap &&
          !(dark && party_tile_dist(x, y) > kDarkSightRadius))
        sight = tile_sight_from_box(ch.pos.box, x, y);
      // The members' views join by the larger value: 1 from one and 2 from another make 2, and a
      // later 0 lowers nothing.
      if (sight > v) v = static_cast<uint8_t>(sight);
      if (v == 0) continue;
      if (out_doors) {
        g_outdoor_seen[i] = 1;
      } else {
        // The town's seen map covers the whole level and has an index of its own, unlike the
        // outdoor one, which shares the index of the visibility map.
        g_town_seen[town_square_index(x, y)] = 1;
      }
    }
  }
}

}  // namespace

// Rebuilds the visibility map once the viewer, the acting character in combat or else the first
// active member, stands on a new tile. Returns whether the map changed, so false also when no
// rebuild took place. Only the viewer's tile is compared: a change of obstacles or a step by
// another member does not start a rebuild by itself.
bool update_visibility() {
  if (g_cutscene_mode) return false;
  const int16_t viewer = is_combat() ? g_cur_actor : first_active_pc();
  // Has to come before the slot is used as a subscript of g_chars.
  if (!char_slot_ok(viewer)) return false;
  const location at = {g_chars[viewer].pos.tile_x, g_chars[viewer].pos.tile_y};
  if (locs_equal(at, g_visibility_center)) return false;
  std::memset(g_visibility_scratch, 0, sizeof g_visibility_scratch);
  for (int16_t slot = 0; slot < kPartySlots; ++slot) {
    // An absent member, or one on another level, sees nothing.
    if (char_slot_present(slot)) add_member_sight(slot);
  }
  g_visibility_center = at;
  // Compared before the copy below, after which the two maps are equal.
  const bool changed = std::memcmp(g_visibility, g_visibility_scratch, sizeof g_visibility) != 0;
  std::memcpy(g_visibility, g_visibility_scratch, sizeof g_visibility);
  return changed;
}

// g_visibility_center is not changed here, so the maps fill again at the next update_visibility
// that finds the viewer on a different tile.
void clear_sight_maps() {
  std::memset(g_visibility, 0, sizeof g_visibility);
  std::memset(g_visibility_scratch, 0, sizeof g_visibility_scratch);
  std::memset(g_town_seen, 0, sizeof g_town_seen);
  std::memset(g_outdoor_seen, 0, sizeof g_outdoor_seen);
}

// The order of the cases decides: in a cut-scene the camera replaces the party, in a battle zone
// all squares but void ones are in full view, and only then does the map built by
// update_visibility count.
int16_t get_tile_visibility(int32_t x, int32_t y) {
  if (g_cutscene_mode) return near_camera(x, y) && !is_void(x, y) ? 2 : 0;
  if (in_battle_zone()) return is_void(x, y) ? 0 : 2;
  // Tested on reading as well as in the rebuild, so darkness that falls after the map was built
  // takes effect at once.
  if (beyond_dark_sight(x, y)) return 0;
  const location r = walk_map_square(x, y);
  if (r.x < 0 || r.y < 0 || r.x >= kVisibleLimit || r.y >= kVisibleLimit) return 0;
  // Outdoors the view ends at the border of the party's region, even where the map holds sight of
  // squares beyond it.
  if (outdoors() && section_region_of_loc(x, y) != party_region()) return 0;
  return g_visibility[r.x * kWalkMapSize + r.y];
}

// Gives 2 in a battle zone and otherwise 0 or 1, so callers can rely only on zero or not zero.
// Outdoors is settled before the cut-scene test, which therefore matters in towns alone.
int16_t get_tile_seen(int32_t x, int32_t y) {
  if (in_battle_zone()) return is_void(x, y) ? 0 : 2;
  if (outdoors()) {
    if (!on_outdoor_map(x, y) || section_region_of_loc(x, y) != party_region()) return 0;
    const int i = area_index(x, y);
    return i < 0 ? 0 : g_outdoor_seen[i];
  }
  if (g_cutscene_mode) return near_camera(x, y) && !is_void(x, y) ? 1 : 0;
  // The mark itself stays in the map, so a square seen earlier shows again once the darkness flag
  // is cleared or the party comes near.
  if (beyond_dark_sight(x, y)) return 0;
  return on_town_level(x, y) ? g_town_seen[town_square_index(x, y)] : 0;
}

// Marks the square in the seen map only; its present visibility stays as it is. Squares outside
// the map are ignored.
void mark_tile_seen(int32_t x, int32_t y) {
  if (outdoors()) {
    const int i = area_index(x, y);
    if (on_outdoor_map(x, y) && i >= 0) g_outdoor_seen[i] = 1;
    return;
  }
  if (on_town_level(x, y)) g_town_seen[town_square_index(x, y)] = 1;
}

// ---- Sight of boxes -------------------------------------------------------------------------

bool party_can_see_box(const world_rect& box, int32_t x, int32_t y) {
  // The square's visibility settles the answer when it is 2 or 0. At 1 only part of the square is
  // in view, so a member present must have a clear line to the box's own centre.
  const int16_t visibility = get_tile_visibility(x, y);
  if (visibility == 2) return true;
  if (visibility == 0) return false;
  const int32_t cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
  for (int16_t slot = 0; slot < kPartySlots; ++slot) {
    if (!char_slot_present(slot)) continue;
    const char_record& ch = g_chars[slot];
    if (!line_is_blocked(0, 0, 0, ch.pos.x, ch.pos.y, cx, cy)) return true;
  }
  return false;
}

// With whole set, the centre's square must be visible and any_pc_sees_rect must agree. Otherwise
// it is enough that the party sees the box from its centre's square or has one corner's square in
// full view.
bool box_is_visible(int16_t whole, const world_rect& box) {
  // The midpoint is taken in world units and then cut to a square: left 300 and right 700 give
  // 500, which is square 1.
  const int32_t tx = ((box.left + box.right) / 2) >> 8, ty = ((box.top + box.bottom) / 2) >> 8;
  if (whole) return get_tile_visibility(tx, ty) != 0 && any_pc_sees_rect(box, true);
  if (party_can_see_box(box, tx, ty)) return true;
  const location corners[4] = {{box.left >> 8, box.top >> 8},
                               {box.right >> 8, box.top >> 8},
                               {box.left >> 8, box.bottom >> 8},
                               {box.right >> 8, box.bottom >> 8}};
  for (const location& c : corners)
    if (get_tile_visibility(c.x, c.y) == 2) return true;
  return false;
}

// ---- Clear spots ----------------------------------------------------------------------------

bool random_clear_spot_near(int16_t tries, int16_t push, int32_t size, location& out,
                            int32_t cx, int32_t cy, int32_t prefer_x, int32_t prefer_y) {
  // Tries random points around the centre of (cx, cy) and keeps those whose square passes every
  // test below. The centre must lie on the map of the present mode.
  if (!(outdoors() ? on_outdoor_map(cx, cy) : on_town_level(cx, cy))) return false;
  const int32_t mx = cx * 256 + 128, my = cy * 256 + 128;
  bool found = false;
  location best = {0, 0};
  for (int16_t t = 0; t < tries; ++t) {
    const int16_t a = get_ran(1, 0, 100);
    const int16_t b = get_ran(1, 0, 100);
    int32_t px = mx + a - 50, py = my + b - 50;
    // A point on the centre gives no direction to push along; the try is used up all the same.
    if (px == mx && py == my) continue;
    const int32_t length = euclid_dist(mx, my, px, py);
    if (push != 0 && length != 0) {
      // Push moves the point that many squares farther along its direction. An offset of (30, 40)
      // has length 50; with push 2 the reach is 512, which adds 307 and 409.
      const int64_t reach = int64_t{push} * 256;
      px += static_cast<int32_t>(reach * (px - mx) / length);
      py += static_cast<int32_t>(reach * (py - my) / length);
    }
    // Rounds down to a quarter of a square, so 798 becomes 768.
    px &= ~63;
    py &= ~63;
    const location s = {px >> 8, py >> 8};
    if (!loc_in_zone_rect(s.x, s.y)) continue;
    // The middle half of the square, with y given before x: for square 2, units 576 to 704.
    const world_rect box = {s.y * 256 + 64, s.x * 256 + 64, s.y * 256 + 192, s.x * 256 + 192};
    if (!box_is_clear(nullptr, 1, box)) continue;
    // The spot must be open to both movement and sight from the centre; half the size shifts both
    // ends of the line.
    if (line_is_blocked(1, size / 2, size / 2, mx, my, px, py)) continue;
    if (line_is_blocked(0, size / 2, size / 2, mx, my, px, py)) continue;
    // With a preferred square the nearest spot wins, and on a tie the earlier one. With prefer_x
    // at 0 or below, each good spot replaces the last, so the final one is returned.
    if (prefer_x > 0 && found &&
        fast_dist(s.x, s.y, prefer_x, prefer_y) >= fast_dist(best.x, best.y, prefer_x, prefer_y))
      continue;
    best = s;
    found = true;
  }
  // On failure out keeps what the caller had in it.
  if (found) out = best;
  return found;
}

// ---- Light ----------------------------------------------------------------------------------

void update_town_light(int32_t top, int32_t left, int32_t bottom, int32_t right) {
  // Recomputes g_town_light for the rectangle, cut to the town, with right and bottom excluded.
  // Each square starts from the level's own light and gains from each source that reaches it, up
  // to 4. Outdoors, or on a level other than 0 and 1, nothing is written.
  if (outdoors()) return;
  drop_level_light_value();
  const town_level* level = current_level();
  if (level == nullptr) return;
  const int32_t x0 = std::max(left, 0), x1 = std::min(right, int32_t{kTownSize});
  const int32_t y0 = std::max(top, 0), y1 = std::min(bottom, int32_t{kTownSize});
  if (x0 >= x1 || y0 >= y1) return;

  // The light sources are gathered once: the light-giving terrain inside the rectangle and
  // the glowing objects of the level. Every addition is positive and the sum stops at full
  // light, so the order in which they are added does not matter.
  location torches[kTownSize * kTownSize];
  int torch_count = 0;
  for (int32_t g = x0; g < x1; ++g) {
    for (int32_t k = y0; k < y1; ++k) {
      const int16_t t = level->terrain[town_square_index(g, k)];
      if (t == kTorchTerrainA || t == kTorchTerrainB) torches[torch_count++] = {g, k};
    }
  }
  int16_t lamps[kMapObjects];
  int lamp_count = 0;
  for (int16_t i = 0; i < kMapObjects; ++i) {
    const map_object_record& obj = g_map_objects[i];
    if (object_present(obj) && obj.destroyed == 0 && obj.light > 0) lamps[lamp_count++] = i;
  }

  for (int32_t x = x0; x < x1; ++x) {
    for (int32_t y = y0; y < y1; ++y) {
      const int i = town_square_index(x, y);
      int32_t light = std::clamp(level->light[i] + level->light_value, 0, int32_t{kFullLight});
      // Stops at full light, which spares the sight tests for the remaining sources.
      for (int n = 0; n < torch_count && light < kFullLight; ++n) {
        const location s = torches[n];
        if (s.x < x - kTorchReach || s.x >= x + kTorchReach || s.y < y - kTorchReach ||
            s.y >= y + kTorchReach)
          continue;
        // A torch 5 squares away adds 2; one 3 squares away adds 4 and gives full light alone.
        const int32_t add = 7 - euclid_dist(s.x, s.y, x, y);
        if (add <= 0) continue;
        const world_rect square = {s.y * 256, s.x * 256, s.y * 256 + 256, s.x * 256 + 256};
        // Partial sight from the source is enough for its whole share of light.
        if (tile_sight_from_box(square, x, y) > 0) light = std::min(light + add, int32_t{kFullLight});
      }
      for (int n = 0; n < lamp_count && light < kFullLight; ++n) {
        const map_object_record& obj = g_map_objects[lamps[n]];
        const int32_t ox = obj.pos.tile_x, oy = obj.pos.tile_y;
        if (std::max(std::abs(ox - x), std::abs(oy - y)) > kObjectLightReach) continue;
        // An object of light 3 adds 2 at distance 2 and nothing at distance 4.
        const int32_t add = obj.light - euclid_dist(ox, oy, x, y) + 1;
        if (add <= 0) continue;
        if (tile_sight_from_box(obj.pos.box, x, y) > 0) light = std::min(light + add, int32_t{kFullLight});
      }
      g_town_light[i] = static_cast<uint8_t>(light);
    }
  }
}

// Gives 0 for full light down to -6 for the darkest. In a town it reads g_town_light, so
// update_town_light has to have covered the square before.
int16_t get_tile_light(int32_t x, int32_t y) {
  int32_t light;
  if (outdoors()) {
    const int16_t daylight = get_daylight_level();
    // At daylight 6 distance no longer counts.
    if (daylight == 6) return 0;
    // Daylight 3 gives 0 at distance 2 and -3 at distance 5.
    light = daylight - fast_dist(g_party.outdoor_loc.x, g_party.outdoor_loc.y, x, y) - 1;
  } else {
    drop_level_light_value();
    const town_level* level = current_level();
    // A positive light value lights the whole level, so spells and lamps need no reckoning.
    if (level != nullptr && level->light_value > 0) return 0;
    // In modes 2 and 3 a daylight of 4 starts the sum at -2; other modes start fully dark.
    light = day_and_night_light() ? get_daylight_level() - 6 : -6;
    for (int16_t slot = 0; slot < kPartySlots; ++slot) {
      if (char_slot_present(slot) && g_chars[slot].statuses[kLightSpellStatus] > 0) {
        light += 9 - party_tile_dist(x, y);
        // One bearer is enough: further members with the status add nothing.
        break;
      }
    }
    // Full town light of 4 lifts a dark square from -6 to -2.
    if (on_town_level(x, y)) light += g_town_light[town_square_index(x, y)];
  }
  return static_cast<int16_t>(std::clamp(light, int32_t{-6}, int32_t{0}));
}

// The centre goes back together with the maps: left on its old tile, it could make
// update_visibility skip filling a map that was just put back.
KEEP_SESSION_STATE(g_outdoor_seen, g_town_light, g_town_seen, g_visibility, g_visibility_center,
                   g_visibility_scratch);
