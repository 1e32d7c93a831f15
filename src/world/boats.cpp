// The party's boat: boarding, leaving, rowing towards a target and drifting down rapids.
#include <cstdlib>

#include "rules/walking.h"
#include "world/blockage.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/feedback_port.h"
#include "world/game_state.h"
#include "world/inventory.h"
#include "world/log_lines.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/placement.h"
#include "world/sight.h"
#include "world/utilities.h"

namespace {

// Moves the party over water in a boat that is itself a map object. Boarding puts the party on the
// boat's square and records its slot in g_party.boat_in_use; rowing only stores a target square
// there, and step_boat then moves the boat one stroke per call until it arrives, is blocked or is
// caught by rapids. Boat, party members and, outdoors, the party's map position are moved together
// in the same step. Leaving looks for a clear neighbouring square and resets the slot to 0, which
// stands for no boat.
constexpr int16_t kBoatReach = 2048;  // world units
constexpr int16_t kRowReach = 50;     // squares
constexpr int16_t kPartySlots = 8;

bool is_rapids(int32_t x, int32_t y) {
  const int16_t floor = get_floor_at(x, y);
  return floor == 139 || floor == 140;
}

// Gives -1, 0 or 1, so that adding it to a coordinate moves at most one square towards the target.
int32_t sign(int32_t v) { return (v > 0) - (v < 0); }

// Column 0 means no target: step_boat stops when row_target_x is below 1.
void clear_row_target() {
  g_party.row_target_x = 0;
  g_party.row_target_y = 0;
}

// Every usable party member onto square (x, y).
void put_party_on(int32_t x, int32_t y) {
  // Slots whose record is not usable are skipped, so gaps in the party do no harm.
  for (int16_t slot = 0; slot < kPartySlots; ++slot)
    if (char_record_ok(g_chars[slot])) place_char_at_loc(slot, 0, x, y, x, y);
}

// The central box of a square: 64..192 within it on both axes.
world_rect central_box(int32_t x, int32_t y) {
  return {y * 256 + 64, x * 256 + 64, y * 256 + 192, x * 256 + 192};
}

// Null for slot 0 as well as for an out-of-range slot, so callers need just one test before they
// touch the object.
map_object_record* boat_in_use() {
  const int16_t boat = g_party.boat_in_use;
  return boat >= 1 && boat < kVehicleSlots ? &g_map_objects[boat] : nullptr;
}

// The first square that a blocked step may take instead: along one axis, then around an
// obstacle that lies straight ahead. False when none qualifies.
bool find_side_step(int32_t x, int32_t y, int32_t tx, int32_t ty, int32_t& sx, int32_t& sy) {
  // On entry sx, sy hold the blocked step. From (10,10) towards (13,8) that is (11,9), so (11,10)
  // is tried first and then (10,9). Towards (10,5) the step is (10,9), and the tries end with
  // (9,9) and (11,9). Three is the most that can be stored.
  location tries[4];
  int count = 0;
  if (sx != x) tries[count++] = {sx, y};
  if (sy != y) tries[count++] = {x, sy};
  if (tx == x && ty != y) {
    const int32_t row = ty < y ? y - 1 : y + 1;
    tries[count++] = {x - 1, row};
    tries[count++] = {x + 1, row};
  } else if (ty == y && tx != x) {
    const int32_t col = tx < x ? x - 1 : x + 1;
    tries[count++] = {col, y - 1};
    tries[count++] = {col, y + 1};
  }
  // The first square that passes wins, so the order of the tries is the order of preference. When
  // none passes, sx and sy keep the blocked step.
  for (int i = 0; i < count; ++i) {
    if (!tile_is_bare_wall(tries[i].x, tries[i].y)) continue;
    sx = tries[i].x;
    sy = tries[i].y;
    return true;
  }
  return false;
}

}  // namespace

bool board_boat(int16_t boat) {
  // The range test has to come before the slot is used as an index. Slot 0 is refused because
  // boat_in_use reads it as no boat.
  if (boat < 1 || boat >= kVehicleSlots) {
    add_log_message("Boat Error: Boat out of range.", kLogRefusal);
    return false;
  }
  const map_object_record& obj = g_map_objects[boat];
  if (!object_ok(obj)) {
    add_log_message("Boat Error: Boat don't exist.", kLogRefusal);
    return false;
  }
  // The limit itself is refused: 2048 units are 8 squares of 256, and the distance must be below
  // that.
  if (party_dist(obj.pos.x, obj.pos.y) >= kBoatReach) {
    add_log_message("Boat Error: Boat too far away.", kLogRefusal);
    return false;
  }
  if (is_combat()) {
    add_log_message("Board Boat: You can't get on a boat when in combat.", kLogRefusal);
    return false;
  }
  if (obj.ownership > 0) {
    add_log_message("Board Boat: You can't board this boat. It's not your property.",
                    kLogRefusal);
    add_log_message("  Perhaps you can purchase it from someone nearby.", kLogRefusal);
    return false;
  }
  if (sum_flying_status() > 0) {
    add_log_message("Board Boat: You can't get on a boat when you are flying.", kLogRefusal);
    return false;
  }
  put_party_on(obj.pos.tile_x, obj.pos.tile_y);
  // A target left from an earlier trip would make the next step_boat row off at once.
  clear_row_target();
  g_party.boat_in_use = boat;
  add_log_message("Board Boat: You carefully get into the boat. (To row to a different space,",
                  kLogNotice);
  add_log_message("  click on it. To get off the boat, row next to land and click on the boat.)",
                  kLogNotice);
  return true;
}

bool leave_boat() {
  const map_object_record* obj = boat_in_use();
  if (!obj) return false;
  // Sides are tried in this order: row above, column to the left, row below, column to the right.
  // The first that accepts the party is taken.
  static constexpr location kSides[] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
  for (const location& side : kSides) {
    const int32_t x = obj->pos.tile_x + side.x, y = obj->pos.tile_y + side.y;
    // Creatures count as obstacles here, so an occupied square is passed over.
    if (!box_is_clear(nullptr, 1, central_box(x, y))) continue;
    if (g_game_mode == kModeOutdoors) {
      g_party.boat_in_use = 0;
      place_party_outdoors(x, y, g_party.outdoor_facing);
      return true;
    }
    // The boat is given up only after the placement succeeds; on failure the party stays aboard
    // and the next side is tried.
    if (place_party(0, g_party.cur_level, x, y)) {
      add_log_message("You get out of the boat.", kLogNotice);
      g_party.boat_in_use = 0;
      return true;
    }
  }
  add_log_message("You can't exit the boat here. You need to be by a clear spot of land.",
                  kLogNotice);
  return false;
}

bool row_boat(int32_t x, int32_t y) {
  if (!tile_is_bare_wall(x, y)) return false;
  const int16_t leader = first_active_pc();
  if (leader < 0) return false;
  const pos_record& at = g_chars[leader].pos;
  // Distance is measured from the first active party member, with the larger of the two axis
  // differences counting: 49 squares are accepted, 50 refused.
  if (chebyshev_dist(at.tile_x, at.tile_y, x, y) >= kRowReach) {
    add_log_message("Row Boat: You are trying to row too far away.", kLogNotice);
    return false;
  }
  if (get_tile_seen(x, y) <= 0) return false;
  // Only the target is stored here; the boat does not move until step_boat runs.
  g_party.row_target_x = static_cast<int16_t>(x);
  g_party.row_target_y = static_cast<int16_t>(y);
  return true;
}

bool step_boat() {
  map_object_record* obj = boat_in_use();
  if (!obj) return false;
  const int32_t x = obj->pos.tile_x, y = obj->pos.tile_y;
  const int32_t tx = g_party.row_target_x, ty = g_party.row_target_y;
  int32_t nx = x, ny = y;
  bool rapids = false;

  // Rapids carry the boat two squares, whatever the target.
  if (is_rapids(x + 1, y)) {
    nx = x + 2;
    rapids = true;
    add_log_message("You pilot your craft down the rapids.", kLogNotice);
  }
  // Tested from the boat's old square and after the test to the right, so when both find rapids
  // the downward ride replaces the sideways one.
  if (is_rapids(x, y + 1)) {
    nx = x;
    ny = y + 2;
    rapids = true;
    add_log_message("You pilot your craft down the rapids.", kLogNotice);
  }

  if (!rapids) {
    // This comes after the rapids test, so a boat without a target still drifts.
    if (tx < 1) return false;
    nx = x + sign(tx - x);
    ny = y + sign(ty - y);
    // find_side_step overwrites nx, ny when it finds a way round. If it fails the target is
    // dropped, so that later calls do not keep trying the same blocked way.
    if (!tile_is_bare_wall(nx, ny) && !find_side_step(x, y, tx, ty, nx, ny)) {
      clear_row_target();
      return false;
    }
    // Rapids met after the stroke sweep the boat on and cost food.
    bool swept = false;
    // A stroke that ends at (10,10) with rapids at (11,10) ends up at (12,10). The downward test
    // below starts from that new column, so one step can be swept along both axes.
    if (is_rapids(nx + 1, ny)) {
      nx += 2;
      swept = true;
      add_log_message("You pilot your craft down the rapids.", kLogNotice);
    }
    if (is_rapids(nx, ny + 1)) {
      ny += 2;
      swept = true;
      add_log_message("You pilot your craft down the rapids.", kLogNotice);
    }
    // The first call both takes food and tells whether there was some to take; two more follow
    // only if it succeeded.
    if (swept && party_take_food()) {
      add_log_message("You lost some food!", kLogNotice);
      party_take_food();
      party_take_food();
    }
    rapids = swept;
  }

  init_pos_record(obj->pos, nx * 256, ny * 256, 256, 256, 55, 54);
  if (rapids) g_feedback.play_sound(23, 255);
  // Started only when it is not already sounding, so that successive strokes do not pile it up.
  if (!g_feedback.sound_is_playing(24)) g_feedback.play_sound(24, 255);

  // Type and icon follow the direction of travel. Rows are tested first, so a diagonal step shows
  // the up or down picture.
  if (ny < y) {
    obj->object_type = 252;
    obj->icon = 3;
  } else if (ny > y) {
    obj->object_type = 254;
    obj->icon = 5;
  } else if (nx < x) {
    obj->object_type = 253;
    obj->icon = 4;
  } else {
    obj->object_type = 255;
    obj->icon = 6;
  }

  put_party_on(nx, ny);
  if (g_game_mode == kModeOutdoors) g_party.outdoor_loc = {nx, ny};
  // Rapids cancel the target too, so the boat does not turn round and row back to a square it was
  // swept past.
  if (rapids || (nx == tx && ny == ty)) clear_row_target();
  return true;
}
