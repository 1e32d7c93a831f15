// Town set-up on entry (items, creatures, preset objects) and the edits of single squares of
// the current zone.
#include "world/town_setup.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "rules/damage.h"
#include "world/blockage.h"
#include "world/calendar.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/feedback_port.h"
#include "world/game_state.h"
#include "world/items.h"
#include "world/log_lines.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/placement.h"
#include "world/scenario_file.h"
#include "world/scenario_records.h"
#include "world/sight.h"
#include "world/utilities.h"
#include "world/view_state.h"

namespace {

constexpr int16_t kNoEvent = -1;
constexpr int16_t kDrowningBit = 3;
constexpr int16_t kLavaBit = 4;

bool outdoors() { return g_game_mode == kModeOutdoors; }

// Days count from 1: a game_time of 0 is day 1, and one of exactly kTicksPerDay is day 2.
int32_t day_number() { return static_cast<int32_t>(g_party.game_time / kTicksPerDay + 1); }

// The range test comes first, so an event number outside the table is never used as an index and
// counts as not overridden; condition 6 then holds for it and condition 5 does not.
bool event_override_set(int16_t event) {
  return event >= 0 && event < kStoryEvents && g_party.event_day_override[event] >= 0;
}

// Whether a placement's appearance condition lets its creature come today.
bool spawn_appears(const creature_spawn_record& s, bool changed) {
  const int16_t d = s.condition_day;
  const int16_t e = s.condition_event;
  // In a changed town condition 10 decides alone: its creatures come and all other placements stay
  // away. Past this line changed is false, so case 10 below answers no.
  if (changed) return s.appearance_condition == 10;
  switch (s.appearance_condition) {
    case 1: return day_reached(kNoEvent, d);
    case 2: return !day_reached(kNoEvent, d);
    case 3: return day_reached(e, d);
    case 4: return !day_reached(e, d);
    case 5: return event_override_set(e);
    case 6: return !event_override_set(e);
    // Cases 7 to 9 split a nine-day cycle into thirds by the remainder: day 10 leaves 1 and suits
    // case 7, day 12 leaves 3 and suits case 8, day 17 leaves 8 and suits case 9.
    case 7: return day_number() % 9 <= 2;
    case 8: return day_number() % 9 >= 3 && day_number() % 9 <= 5;
    case 9: return day_number() % 9 >= 6;
    case 10: return changed;
    default: return true;
  }
}

// The first visit lays out the preset items and sets town_visited. A later visit puts back what
// g_town_item_store holds, and only for towns below kStoreTowns; for the rest it places nothing.
void place_town_items(int16_t town) {
  if (g_party.town_visited[town] > 0) {
    if (town >= kStoreTowns) return;
    for (const item_record& item : g_town_item_store[town])
      if (item.item_type >= 0) drop_item(item, item.pos.level, false, item.pos.x, item.pos.y);
    return;
  }
  for (const preset_item_record& preset : g_town.preset_items) {
    if (preset.item_type < 0 || preset.item_type >= kNumItemDefs) continue;
    if (!world_point_in_town(preset.x, preset.y)) {
      report_off_map("Town", town, "item", &preset - g_town.preset_items);
      continue;
    }
    item_record item;
    reset_item(item);
    item.item_type = preset.item_type;
    item.amount = preset.charges;
    if (item.amount == 0 && g_item_defs[preset.item_type].charges > 0)
      item.amount = g_item_defs[preset.item_type].charges;
    item.flags = preset.item_flags;
    drop_item(item, preset.level, false, preset.x, preset.y);
  }
  g_party.town_visited[town] = 1;
}

bool killed_and_may_return(const creature_spawn_record& s) {
  return s.creature_type > 0 && s.reserve_word == 0 && get_creature_killed_flag(s.world_id);
}

// The killed flags are gone through before the placing loop, which reads them to decide who comes.
// A roll of 1..100 must fall below respawn_chance, so a chance of 30 succeeds on 29 rolls in 100,
// and 0 or 1 never does.
void place_town_creatures(int16_t town) {
  const int16_t chance = g_town.respawn_chance;
  for (const creature_spawn_record& s : g_town.spawns)
    if (killed_and_may_return(s) && s.creature_group < 1 && get_ran(1, 1, 100) < chance)
      set_creature_killed_flag(s.world_id, 1);
  // Creatures of one group share a single roll, so they are handled together or not at all, while
  // those with a group below 1 were rolled for one by one above.
  for (int16_t group = 1; group < kCreatureGroups; ++group) {
    if (get_ran(1, 1, 100) >= chance) continue;
    for (const creature_spawn_record& s : g_town.spawns)
      if (s.creature_group == group && killed_and_may_return(s))
        set_creature_killed_flag(s.world_id, 1);
  }
  const bool changed = g_party.town_changed[town] != 0;
  for (const creature_spawn_record& s : g_town.spawns) {
    if (s.creature_type <= 0 || s.hidden_group >= 1 || s.waiting_group >= 1) continue;
    if (get_creature_killed_flag(s.world_id) || !spawn_appears(s, changed)) continue;
    spawn_creature(s.world_id, -1);
  }
}

// The search starts after the vehicle slots, so a preset object never takes one of those; null
// means all later slots are in use.
map_object_record* free_object_slot() {
  for (int i = kVehicleSlots; i < kMapObjects; ++i)
    if (!object_ok(g_map_objects[i])) return &g_map_objects[i];
  return nullptr;
}

void place_town_objects() {
  for (const preset_object_record& preset : g_town.preset_objects) {
    if (preset.object_type < 0) continue;
    if (!world_point_in_town(preset.x, preset.y)) {
      report_off_map("Town", g_party.cur_zone, "object", &preset - g_town.preset_objects);
      continue;
    }
    // Tags from kTownObjectBits up have no flag looked up, so for them starts_destroyed alone
    // decides.
    const bool destroyed = preset.starts_destroyed != 0 ||
                           (preset.zone_tag < kTownObjectBits && get_town_object_flag(preset.zone_tag));
    map_object_record* obj = free_object_slot();
    if (obj == nullptr) {
      add_log_message("Debug: Warning! Ran out of space for items! Save the game and report this!",
                      kLogRefusal);
      continue;
    }
    // The extra zeroed byte ends the name even when it fills the whole field of the record.
    char script[sizeof preset.script_name + 1] = {};
    std::memcpy(script, preset.script_name, sizeof preset.script_name);
    create_object(*obj, destroyed ? 1 : 0, script, preset.level, preset.object_type,
                  preset.zone_tag, preset.memory_cells, preset.x, preset.y);
  }
}

// The bytes of square (x, y) on a town level or in the loaded outdoor section holding it.
struct square_ref {
  // All four stay null for a square off the map, which is how the setters know to do nothing;
  // otherwise they point into the live zone records, so writing through them changes the zone.
  uint8_t* wall_bits = nullptr;
  uint8_t* floor = nullptr;
  uint8_t* height = nullptr;
  int16_t* terrain = nullptr;
};

square_ref square_at(int32_t x, int32_t y, int16_t level) {
  square_ref r;
  if (outdoors()) {
    if (x < 0 || x >= kOutdoorWidth || y < 0 || y >= kOutdoorHeight) return r;
    outdoor_section_record* section = section_of_loc(x, y);
    if (section == nullptr) return r;
    const int i = (x % kSectionSize) * kSectionSize + y % kSectionSize;
    return {&section->wall_bits[i], &section->floor[i], &section->height[i], &section->terrain[i]};
  }
  if (x < 0 || x >= kTownSize || y < 0 || y >= kTownSize || level < 0 || level > 1) return r;
  town_level& lv = g_town.levels[level];
  const int i = x * kTownSize + y;
  return {&lv.wall_bits[i], &lv.floor[i], &lv.height[i], &lv.terrain[i]};
}

// One square spans 256 world units each way, and the bounds go in as top, left, bottom, right:
// square (3, 2) marks y 512 to 768 and x 768 to 1024.
void rebuild_square_blockage(int32_t x, int32_t y) {
  mark_blockage_dirty(y * 256, x * 256, y * 256 + 256, x * 256 + 256);
  update_dirty_blockage();
}

void kill_chars_swept_away(int32_t x, int32_t y, int16_t bit) {
  const char* tail = bit == kDrowningBit ? " is swept under the water and drowns!"
                                         : " is caught by the lava and burns to a cinder!";
  for (int16_t slot = 0; slot < kCharSlots; ++slot) {
    if (!char_slot_present(slot)) continue;
    char_record& ch = g_chars[slot];
    if (ch.pos.tile_x != x || ch.pos.tile_y != y) continue;
    ch.health = 0;
    play_death_effect(slot);
    char line[kLogLineBytes];
    std::snprintf(line, sizeof line, "%.*s%s", static_cast<int>(sizeof ch.name), ch.name, tail);
    add_log_message(line, kLogOrdinary);
  }
}

// Wall pieces that break in ruins: the whole wall terrain and the broken one, and the axis
// along which a run of it is tested.
struct broken_wall {
  int16_t whole;
  int16_t broken;
  bool along_y;
};
constexpr broken_wall kBrokenWalls[4] = {{1, 18, true}, {36, 53, true}, {2, 19, false},
                                          {37, 54, false}};

constexpr int16_t kRuinedObjects[][2] = {{12, 15},   {53, 55},   {88, 89},
                                         {102, 107}, {153, 156}, {223, 228}};
constexpr int16_t kRubbleObjects[2] = {190, 198};

// Position alone picks the squares that may break: (4, 10) sums to 14, leaves 1 and qualifies.
// Qualifying sums lie at least 4 apart, so along one straight wall the three pieces changed by one
// break never overlap those of the next.
void break_wall(int32_t x, int32_t y) {
  if ((x + y) % 13 != 1 && (x + y) % 13 != 5 && (x + y) % 13 != 10) return;
  const int16_t t = get_terrain_at(x, y);
  for (const broken_wall& w : kBrokenWalls) {
    if (t != w.whole) continue;
    const int32_t ax = w.along_y ? 0 : 1, ay = w.along_y ? 1 : 0;
    // Inside a run the middle piece vanishes and both neighbours turn broken: terrain 1 at (4, 9),
    // (4, 10) and (4, 11) becomes 18, 0, 18. Otherwise only the piece itself changes. Neighbours
    // are not tested against the caller's rectangle, so a square just outside it can change too.
    if (get_terrain_at(x - ax, y - ay) == w.whole && get_terrain_at(x + ax, y + ay) == w.whole) {
      set_terrain(0, x, y, 0);
      set_terrain(0, x - ax, y - ay, w.broken);
      set_terrain(0, x + ax, y + ay, w.broken);
    } else {
      set_terrain(0, x, y, w.broken);
    }
    return;
  }
}

// The bounds are only compared with object positions, never walked square by square, so
// wreck_block can pass its rectangle unclamped.
void ruin_objects(int32_t top, int32_t left, int32_t bottom, int32_t right) {
  for (map_object_record& obj : g_map_objects) {
    if (!object_ok(obj) || obj.pos.level != 0) continue;
    const int32_t x = obj.pos.tile_x, y = obj.pos.tile_y;
    if (x < left || x >= right || y < top || y >= bottom) continue;
    const int16_t t = obj.object_type;
    for (const auto& range : kRuinedObjects)
      if (t >= range[0] && t <= range[1]) obj.destroyed = 1;
    if (t >= kRubbleObjects[0] && t <= kRubbleObjects[1]) kill_object(obj, 2);
  }
}

}  // namespace

void report_off_map(const char* zone, int32_t zone_number, const char* thing, int32_t index) {
  char line[160];
  std::snprintf(line, sizeof line, "Error: %s %d's %s %d lies off the map and is left out.", zone,
                static_cast<int>(zone_number), thing, static_cast<int>(index));
  add_log_message(line, kLogRefusal);
}

void populate_town(int16_t town) {
  if (town < 0 || town >= kPartyTowns || town_is_empty(g_town)) return;
  const bool battle = town >= kFirstBattleZone;
  // Clearing the flag first makes place_town_items lay out the presets on each entry to a battle
  // zone instead of turning to the store.
  if (battle) g_party.town_visited[town] = 0;
  place_town_items(town);
  if (!battle) place_town_creatures(town);
  place_town_objects();
}

void set_terrain(int16_t level, int32_t x, int32_t y, int16_t terrain) {
  const square_ref r = square_at(x, y, level);
  if (r.terrain == nullptr) return;
  *r.terrain = terrain;
  rebuild_square_blockage(x, y);
  // New terrain can open or close a view, so the next update_visibility has to rebuild even if the
  // viewer has not moved.
  g_visibility_center.x = 10000;
  g_feedback.mark_energy_beams_stale();
}

// The level comes third here but first in set_terrain. The value is cut to one byte, so 255 is
// kept and 256 would become 0.
void set_floor(int32_t x, int32_t y, int16_t level, int16_t floor) {
  const square_ref r = square_at(x, y, level);
  if (r.floor == nullptr) return;
  *r.floor = static_cast<uint8_t>(floor);
  rebuild_square_blockage(x, y);
}

void set_height(int32_t x, int32_t y, int16_t level, int16_t height) {
  const square_ref r = square_at(x, y, level);
  if (r.height == nullptr) return;
  *r.height = static_cast<uint8_t>(height);
  rebuild_square_blockage(x, y);
}

void set_floor_layer(int32_t x, int32_t y, int16_t bit, int16_t on) {
  if (bit < 0 || bit > 7) return;
  const square_ref r = square_at(x, y, g_party.cur_level);
  if (r.wall_bits == nullptr) return;
  // Bit 3 gives mask 8: switching it on turns a value of 5 into 13, switching it off turns 13 back
  // into 5, and the other bits stay as they were.
  const uint8_t mask = static_cast<uint8_t>(1 << bit);
  *r.wall_bits = static_cast<uint8_t>(on >= 1 ? *r.wall_bits | mask : *r.wall_bits & ~mask);
  g_terrain_redraw = 1;
  // Only switching a layer on kills, and it does so even when the bit was already set.
  if (!outdoors() && on >= 1 && (bit == kDrowningBit || bit == kLavaBit))
    kill_chars_swept_away(x, y, bit);
  rebuild_square_blockage(x, y);
}

void wreck_block(int32_t top, int32_t left, int32_t bottom, int32_t right, int16_t edges) {
  const int16_t level = g_party.cur_level;
  // Squares off the map hold nothing to wreck: a script's rectangle of any size costs no more
  // than the map itself, where walking all of it would hang the game.
  const int32_t width = outdoors() ? kOutdoorWidth : kTownSize;
  const int32_t height = outdoors() ? kOutdoorHeight : kTownSize;
  const int32_t first_x = std::max<int32_t>(left, 0);
  const int32_t last_x = std::min<int32_t>(right, width);
  const int32_t first_y = std::max<int32_t>(top, 0);
  const int32_t last_y = std::min<int32_t>(bottom, height);
  for (int32_t x = first_x; x < last_x; ++x) {
    for (int32_t y = first_y; y < last_y; ++y) {
      if (get_terrain_at(x, y) == 0 && get_floor_at(x, y) == 0) {
        // A roll of 0..100 has 101 values, so each of these two tests passes 6 times in 101. They
        // are independent: when both pass, the second floor (25 to 27) replaces the first (11 to
        // 17).
        if (get_ran(1, 0, 100) < 6) set_floor(x, y, 0, static_cast<int16_t>(11 + get_ran(1, 0, 6)));
        if (get_ran(1, 0, 100) <= 5) set_floor(x, y, 0, static_cast<int16_t>(25 + get_ran(1, 0, 2)));
      }
      if (edges) break_wall(x, y);
      // Read again because break_wall may just have changed this square.
      const int16_t t = get_terrain_at(x, y);
      if (t == 165 || t == 166) set_terrain(level, x, y, static_cast<int16_t>(t + 2));
      if (t >= 236 && t <= 241) {
        set_terrain(level, x, y, 0);
        set_floor(x, y, level, static_cast<int16_t>(11 + get_ran(1, 0, 6)));
      }
    }
  }
  ruin_objects(top, left, bottom, right);
}
