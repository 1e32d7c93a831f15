// Stand-ins for world-model pieces not written yet, grouped by the header that declares them.
// Each does the least harmless thing; a piece that lands deletes its group here.
#include <cstdio>
#include <cstring>

#include "rules/walking.h"
#include "ui/message_log.h"
#include "world/blockage.h"
#include "world/calendar.h"
#include "world/char_actions.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/inventory.h"
#include "world/items.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"
#include "world/outdoor_groups.h"
#include "world/party_record.h"
#include "world/placement.h"
#include "world/saved_games.h"
#include "world/scenario_file.h"
#include "world/scenario_records.h"
#include "world/utilities.h"

// ---- world/placement.h ----

// Missing: the walking column with its field, beam, edge and occupancy tests; every present
// member stands on the square itself when it lies in the town and its central box is clear.
bool place_party(int16_t facing, int16_t level, int32_t x, int32_t y) {
  if (g_game_mode == kModeOutdoors) {
    add_log_message("Error: Called place_party in outdoor mode.", kLogRefusal);
    return false;
  }
  if (x < 0 || x > 63 || y < 0 || y > 63) return false;
  const world_rect box = {y * 256 + 64, x * 256 + 64, y * 256 + 192, x * 256 + 192};
  if (!box_is_clear(nullptr, 0, box)) return false;
  for (int16_t slot = 5; slot >= 0; --slot) {
    if (!char_slot_ok(slot)) continue;
    place_char_at_loc(slot, 0, x, y, x, y);
    g_chars[slot].pos.level = level;
    g_chars[slot].facing = facing;
  }
  return true;
}
// Missing: placing the party's figures; only the outdoor square is recorded.
void place_party_outdoors(int32_t x, int32_t y, int16_t direction) {
  g_party.outdoor_loc = {x, y};
  g_party.outdoor_facing = direction;
}
// Missing: the zone's transient state (queued sounds, animations, move preview); only the last
// special rectangle is forgotten.
void reset_zone_transients() { g_party.last_special_rect = -1; }
// Missing: spawning from the town's placements; nobody comes.
bool spawn_creature(int16_t, int16_t) { return false; }
// Missing: the groups' upkeep and random choice; the queries read the table as it stands.
int16_t what_group_in(int16_t id) {
  for (int16_t group = 0; group < kCreatureGroups; ++group)
    if (char_in_group(group, id)) return group;
  return -1;
}
int16_t num_chars_in_group(int16_t group) {
  int16_t count = 0;
  for (int16_t index = 0; index < kGroupMembers; ++index)
    count += get_group_member(group, index) >= 0;
  return count;
}
bool char_in_group(int16_t group, int16_t id) {
  if (group < 0 || group >= kCreatureGroups) return false;
  for (int16_t member : g_party.groups[group])
    if (member == id) return true;
  return false;
}
int16_t get_group_member(int16_t group, int16_t index) {
  if (group < 0 || group >= kCreatureGroups || index < 0 || index >= kGroupMembers) return -1;
  const int16_t id = g_party.groups[group][index];
  if (id < 0) return -1;
  const int16_t slot = find_char_by_id(id);
  return slot >= 0 && char_record_present(g_chars[slot]) ? slot : -1;
}
int16_t random_group_member(int16_t) { return -1; }
// Missing: the group edits, hidden groups and hostility of the zone; nothing changes.
void add_char_to_group(int16_t, int16_t) {}
void remove_char_from_group(int16_t, int16_t) {}
// Missing: nothing but the group edits' upkeep; every entry holding the id is emptied.
void remove_char_from_all_groups(int16_t id) {
  for (auto& group : g_party.groups)
    for (int16_t& member : group)
      if (member == id) member = -1;
}
void activate_hidden_group(int16_t) {}
void make_zone_hostile() {}
// Missing: the moves of rectangles and squares; everything stays where it is.
void shift_game_rect(int32_t, int32_t, int32_t, int32_t, int16_t) {}
void move_chars_off_space(int32_t, int32_t) {}
// Missing: the creature groups; nothing is cleared.
void clear_all_groups() {}
// Missing: the party's group; nobody leads it.
int16_t first_party_group_member() { return -1; }
// Missing: the party's walking group; nothing to re-form.
void rebuild_party_group() {}

// ---- world/outdoor_groups.h ----

// Missing: the position box, screen box and facing of the group; the record is filled and
// placed on the square.
void create_outdoor_group(const encounter_record& encounter, int32_t x, int32_t y) {
  for (outdoor_group_record& group : g_party.outdoor_groups) {
    if (group.active > 0) continue;
    std::memset(&group, 0, sizeof group);
    group.active = 1;
    group.pos.x = x * 256 + 64;
    group.pos.y = y * 256 + 64;
    group.pos.tile_x = x;
    group.pos.tile_y = y;
    group.encounter = encounter;
    group.encounter.word_28 = 0;
    group.home = {x, y};
    group.destination = {-1, -1};
    group.last_step = {-1, -1};
    return;
  }
}
// Missing: the blockage of the group's box; the record is freed.
void remove_outdoor_group(int16_t group) {
  if (group < 0 || group >= kOutdoorGroups) return;
  g_party.outdoor_groups[group].active = 0;
}
// Missing: nothing but the blockage of remove_outdoor_group.
bool unload_group_outside_window(int16_t group) {
  if (group < 0 || group >= kOutdoorGroups) return false;
  const outdoor_group_record& g = g_party.outdoor_groups[group];
  const int32_t left = g_party.outdoor_origin.x * kSectionSize;
  const int32_t top = g_party.outdoor_origin.y * kSectionSize;
  auto outside = [left, top](int32_t x, int32_t y) {
    return x < left || x >= left + 3 * kSectionSize || y < top || y >= top + 3 * kSectionSize;
  };
  if (!outside(g.pos.tile_x, g.pos.tile_y) && !outside(g.home.x, g.home.y)) return false;
  remove_outdoor_group(group);
  return true;
}
// Missing: the wandering groups' turn; no encounter, no group moves.
void roll_wandering_encounters() {}
void update_outdoor_group(int16_t) {}
void move_outdoor_groups() {}
// Missing: the hidden caches; none has been taken.
bool hidden_cache_taken(int32_t, int32_t) { return false; }
// Missing: the groups' steps; a group stays where it is.
location next_group_step(int16_t group) {
  if (group < 0 || group >= kOutdoorGroups) return {-1, -1};
  return {g_party.outdoor_groups[group].pos.tile_x, g_party.outdoor_groups[group].pos.tile_y};
}
// Missing: the hidden caches; nothing is found.
void search_hidden_cache(int32_t, int32_t) {}
