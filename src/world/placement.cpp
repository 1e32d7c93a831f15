// Spawning creatures from the town's placements, the party's walking column, the creature
// groups scripts address, and the whole-zone operations of scripts.
#include "world/placement.h"

#include <cstdio>
#include <cstring>

#include "rules/ability_engine.h"
#include "rules/char_placement.h"
#include "rules/move_commands.h"
#include "rules/walking.h"
#include "script/script_hosts.h"
#include "world/anim_record.h"
#include "world/blockage.h"
#include "world/char_actions.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/feedback_port.h"
#include "world/game_state.h"
#include "world/inventory.h"
#include "world/items.h"
#include "world/log_lines.h"
#include "world/map_fields.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/scenario_file.h"
#include "world/scenario_records.h"
#include "world/sight.h"
#include "world/town_setup.h"
#include "world/utilities.h"
#include "world/visual_records.h"

namespace {

constexpr int16_t kMaxWorldId = 17999;
// Indexed by a placement's attitude code: code 3 gives 4, which is kNeutral, and code 4 gives 10,
// which is kHostile.
constexpr int16_t kAttitudes[6] = {1, 2, 3, 4, 10, 11};
constexpr int16_t kHostile = 10;
constexpr int16_t kNeutral = 4;
constexpr int16_t kSummonedTimer = 100;
constexpr int kColumn = 6;      // squares of the party's column
constexpr int kTestedSquares = 4;  // of which the first four must be free

bool in_town_square(location p) { return p.x >= 0 && p.x < 64 && p.y >= 0 && p.y < 64; }

// ---- Spawning ----

int16_t free_creature_slot() {
  // A negative creature_type marks a free slot; the lowest one from kFirstCreatureSlot up is
  // taken.
  for (int16_t slot = kFirstCreatureSlot; slot < kCharSlots; ++slot)
    if (g_chars[slot].creature_type < 0) return slot;
  return -1;
}

// The chance is a percentage held against a roll of 1 to 100, so 100 always gives the item and 0
// never does. An item number of 0 or below means no item and makes no roll.
void give_start_item(char_record& ch, int16_t item, int16_t chance) {
  if (item > 0 && chance >= get_ran(1, 1, 100)) equip_new_item(ch, item);
}

// Steps c..g of a spawn: the creature made in slot takes the placement's script, memory,
// items, personality and group.
void finish_spawn(int16_t slot, const creature_spawn_record& s) {
  char_record& ch = g_chars[slot];
  const creature_def& def = g_creature_defs[s.creature_type];
  // Clearing the whole name and then copying one byte less than it holds keeps a terminating zero
  // after any name.
  std::memset(ch.script_name, 0, sizeof ch.script_name);
  if (s.script_name[0] != 0)
    std::memcpy(ch.script_name, s.script_name, sizeof ch.script_name - 1);
  else
    std::memcpy(ch.script_name, def.default_script, sizeof ch.script_name - 1);
  std::memcpy(ch.memory_cells, s.memory_cells, sizeof s.memory_cells);
  for (int i = 0; i < kCreatureStartItems; ++i)
    give_start_item(ch, def.start_items[i], def.start_item_chances[i]);
  for (int i = 0; i < 2; ++i) give_start_item(ch, s.extra_items[i], s.extra_item_chances[i]);
  ch.personality = s.personality;
  // Codes map to odd facings: 0 gives 7, 1 gives 1, 2 gives 3 and 3 gives 5. Adding 8 before the
  // second remainder keeps negative codes in range: -5 gives -3, then 5.
  ch.facing = static_cast<int16_t>(((2 * s.facing_code + 7) % 8 + 8) % 8);
  ch.act_at_distance = s.act_at_distance;
  // add_char_to_group ignores an id with no present character, so the creature must already exist
  // under s.world_id. Group 0, the party's, is never assigned from a placement.
  if (s.creature_group > 0) add_char_to_group(s.world_id, s.creature_group);
  create_char_ai(slot);
}

// ---- The party's column ----

struct column_search {
  // Direction tried first for every step; place_party makes it even.
  int16_t base;
  int16_t level;
  bool avoid_fields;
  location p[kColumn];
};

// Fields and beams count only while avoid_fields is set; blockage and occupants count on both
// passes. The town test comes before the beam lookup because that map is indexed as x * 64 + y.
bool square_takes_member(const column_search& c, location q) {
  if (c.avoid_fields && in_town_square(q) &&
      (get_field_type(0, q.x, q.y) != 0 || g_feedback.energy_beam_map(1)[q.x * 64 + q.y] != 0))
    return false;
  return !tile_is_blocked(0, q.x, q.y) && find_char_at_loc_on_level(c.level, q.x, q.y) < 0;
}

// Fills c.p[i..5] with the first qualifying continuation, directions tried in the order base,
// base + 2, base + 4, base + 6 with the first step outermost.
bool extend_column(column_search& c, int i) {
  // Depth-first search with backtracking: p[0..i-1] are already chosen, and a full column ends the
  // recursion.
  if (i == kColumn) return true;
  for (int16_t k = 0; k < 8; k += 2) {
    const location q = step_in_direction(static_cast<int16_t>((c.base + k) % 8), c.p[i - 1].x,
                                         c.p[i - 1].y);
    bool repeated = false;
    // The column may not cross itself, so no two members are given the same square.
    for (int j = 0; j < i; ++j) repeated |= c.p[j].x == q.x && c.p[j].y == q.y;
    if (repeated) continue;
    // Squares 1 to 3 are tested here and square 0 in place_party; squares 4 and 5 need only differ
    // from the earlier ones. The town test leads so that the later tests get coordinates on the
    // map.
    if (i < kTestedSquares &&
        (!in_town_square(q) || !square_takes_member(c, q) ||
         !can_cross_edge(c.p[i - 1].x, c.p[i - 1].y, q.x, q.y)))
      continue;
    // A dead end further on needs no undo: the next direction overwrites p[i], and deeper calls
    // read only entries below their own index.
    c.p[i] = q;
    if (extend_column(c, i + 1)) return true;
  }
  return false;
}

// ---- Groups ----

bool group_ok(int16_t group) { return group >= 0 && group < kCreatureGroups; }

bool id_present(int16_t id) {
  const int16_t slot = find_char_by_id(id);
  return slot >= 0 && char_slot_present(slot);
}

// The whole group is searched for the id before a gap is filled, because removals leave gaps:
// adding 7 to {-1, 7} in a single pass would store it twice. When the group is full the id is
// dropped and logged.
void insert_into_group(int16_t id, int16_t group) {
  for (int16_t& entry : g_party.groups[group]) {
    if (entry == id) return;
  }
  for (int16_t& entry : g_party.groups[group]) {
    if (entry < 0) {
      entry = id;
      return;
    }
  }
  char line[kLogLineBytes];
  std::snprintf(line, sizeof line, "Error: Creature %d assigned to full group.", id);
  add_log_message(line, kLogOrdinary);
}

// ---- Shifting a rectangle ----

bool square_in(int32_t x, int32_t y, int32_t top, int32_t left, int32_t bottom, int32_t right) {
  // All four edges belong to the rectangle, so top equal to bottom is one row.
  return x >= left && x <= right && y >= top && y <= bottom;
}

}  // namespace

// ---- Spawning ---------------------------------------------------------------------------------

int16_t placement_attitude(int16_t code) {
  // A code outside 0 to 5 falls back to entry 0, attitude 1.
  return kAttitudes[code >= 0 && code < 6 ? code : 0];
}

// Creates the creature whose placement carries this world id, on the placement's square or, when
// near names a usable character slot, at that character's square. An id already in use returns
// false without a log line, so repeated calls make no duplicates.
bool spawn_creature(int16_t id, int16_t near) {
  if (id > kMaxWorldId) {
    add_log_message("Error: Creature out of range spawned.", kLogRefusal);
    return false;
  }
  if (find_char_by_id(id) >= 0) return false;
  const int16_t slot = free_creature_slot();
  if (slot < 0) {
    add_log_message("Error: Out of room for new creature.", kLogRefusal);
    return false;
  }
  for (const creature_spawn_record& s : g_town.spawns) {
    if (s.creature_type <= 0 || s.world_id != id) continue;
    if (!world_point_in_town(s.x, s.y)) {
      report_off_map("Town", g_party.cur_zone, "creature placement", &s - g_town.spawns);
      continue;
    }
    // Placements are stored in 1/256 squares: 2688 / 256 gives square 10.
    int32_t x = s.x / 256, y = s.y / 256;
    if (near >= 0 && char_slot_ok(near)) {
      x = g_chars[near].pos.tile_x;
      y = g_chars[near].pos.tile_y;
    }
    // A negative result means this placement failed; the loop goes on, since a later placement may
    // carry the same id.
    if (create_char_at(x, y, s.creature_type, slot, placement_attitude(s.attitude_code), s.level,
                       id, 0) < 0)
      continue;
    finish_spawn(slot, s);
    return true;
  }
  return false;
}

// Members that already exist are passed over by spawn_creature's id check, so activating a group
// again adds only those missing.
void activate_hidden_group(int16_t group) {
  if (group < 1) return;
  for (const creature_spawn_record& s : g_town.spawns)
    if (s.creature_type >= 0 && s.hidden_group == group) spawn_creature(s.world_id, -1);
}

void make_zone_hostile() {
  for (int16_t slot = kFirstCreatureSlot; slot < kCharSlots; ++slot) {
    if (!char_slot_present(slot)) continue;
    char_record& ch = g_chars[slot];
    // Attitudes 1 to 3 become 10, while 4, 10 and 11 stay as they are. A creature whose
    // summon_timer is 100 or more also keeps its attitude.
    if (ch.attitude < kNeutral && ch.summon_timer < kSummonedTimer) ch.attitude = kHostile;
  }
}

// ---- Placing the party ----------------------------------------------------------------------

bool place_party(int16_t facing, int16_t level, int32_t x, int32_t y) {
  // Finds the whole column before moving anyone, so a false return leaves the party where it was.
  if (g_game_mode == kModeOutdoors) {
    add_log_message("Error: Called place_party in outdoor mode.", kLogRefusal);
    return false;
  }
  column_search c{};
  // Brings any facing into 0 to 7 and clears the low bit: -3 becomes 5, then 4.
  c.base = static_cast<int16_t>(((facing % 8 + 8) % 8) & ~1);
  c.level = level;
  c.p[0] = {x, y};
  bool found = false;
  // The first pass refuses squares with fields or beams; the second accepts them, so they cannot
  // by themselves keep the party from being placed.
  for (int pass = 0; pass < 2 && !found; ++pass) {
    c.avoid_fields = pass == 0;
    found = in_town_square(c.p[0]) && square_takes_member(c, c.p[0]) && extend_column(c, 1);
  }
  if (!found) return false;

  int used = 0;
  location before = {-1, -1};
  // The highest usable slot gets the requested square p[0] and lower slots follow along the
  // column; unusable slots take up no square.
  for (int16_t slot = 5; slot >= 0; --slot) {
    if (!char_slot_ok(slot)) continue;
    const location q = c.p[used++];
    char_record& ch = g_chars[slot];
    // The placing call is told to face the member's own square, so the old facing is saved here
    // and put back afterwards.
    const int16_t kept = ch.facing;
    place_char_at_loc(slot, 0, q.x, q.y, q.x, q.y);
    ch.pos.level = level;
    ch.facing = kept;
    // Each later member is turned toward the centre of the square filled just before, then half
    // round to face away from it: 2 becomes 6. The first member placed keeps its old facing.
    if (before.x >= 0) {
      face_char_toward(ch, before.x * 256 + 128, before.y * 256 + 128);
      ch.facing = static_cast<int16_t>((ch.facing + 4) % 8);
    }
    before = q;
  }
  return true;
}

void place_party_outdoors(int32_t x, int32_t y, int16_t direction) {
  if (g_game_mode != kModeOutdoors) {
    add_log_message("Error: Called place_party when not in outdoor mode.", kLogRefusal);
    return;
  }
  for (int16_t slot = 0; slot < kPartySlots; ++slot) {
    if (!char_slot_ok(slot)) continue;
    pos_record& pos = g_chars[slot].pos;
    // Shifting by the difference lands pos.x exactly on x * 256 + 64: for x = 10 that is 2624, so
    // a member at 2500 moves by 124. All members share the one square.
    shift_pos_record(pos, x * 256 + 64 - pos.x, y * 256 + 64 - pos.y);
    pos.direction = direction;
  }
  g_party.outdoor_loc = {x, y};
  g_party.outdoor_facing = direction;
  const int16_t boat = g_party.boat_in_use;
  // Vehicle 0 or an index out of range counts as no boat; otherwise the boat's object is moved to
  // the party's square.
  if (boat < 1 || boat >= kVehicleSlots) return;
  g_party.row_target_x = 0;
  g_party.row_target_y = 0;
  map_object_record& obj = g_map_objects[boat];
  obj.outdoors = 1;
  init_pos_record(obj.pos, x * 256, y * 256, 256, 256, 55, 54);
}

int16_t find_first_party_member() {
  for (int16_t slot = 0; slot < kPartySlots; ++slot)
    if (char_slot_ok(slot)) return slot;
  return -1;
}

// ---- Whole-zone operations --------------------------------------------------------------------

void shift_game_rect(int32_t top, int32_t left, int32_t bottom, int32_t right, int16_t direction) {
  // Moves everything in the rectangle one square: 0 is y - 1, 1 is x - 1, 2 is y + 1 and 3 is x +
  // 1. Characters, objects, floor items and spot effects go first, then the terrain.
  if (direction < 0 || direction > 3) return;
  const int32_t dx = direction == 1 ? -1 : direction == 3 ? 1 : 0;
  const int32_t dy = direction == 0 ? -1 : direction == 2 ? 1 : 0;
  auto inside = [&](const pos_record& p) {
    return square_in(p.tile_x, p.tile_y, top, left, bottom, right);
  };
  for (int16_t slot = 0; slot < kCharSlots; ++slot)
    if (char_slot_present(slot) && inside(g_chars[slot].pos))
      shift_pos_record(g_chars[slot].pos, dx * 256, dy * 256);
  for (map_object_record& obj : g_map_objects)
    if (object_present(obj) && inside(obj.pos)) shift_pos_record(obj.pos, dx * 256, dy * 256);
  for (item_record& item : g_floor_items)
    if (item.item_type >= 0 && inside(item.pos)) shift_pos_record(item.pos, dx * 256, dy * 256);
  for (spot_effect_record& spot : g_spot_effects)
    if (spot.kind >= 0 && inside(spot.pos)) shift_pos_record(spot.pos, dx * 256, dy * 256);

  // The terrain moves in an order that reads every square before it is overwritten.
  const int16_t level = g_party.cur_level;
  auto move_terrain = [&](int32_t x, int32_t y) {
    set_terrain(level, x + dx, y + dy, get_terrain_at(x, y));
  };
  switch (direction) {
    // With top 5 and bottom 7, row 5 goes to 4, 6 to 5 and 7 to 6, then row 7 is set to terrain 0.
    // Row 4, just outside the rectangle, loses its old terrain.
    case 0:
      for (int32_t y = top; y <= bottom; ++y)
        for (int32_t x = left; x <= right; ++x) move_terrain(x, y);
      for (int32_t x = left; x <= right; ++x) set_terrain(level, x, bottom, 0);
      break;
    case 1:
      for (int32_t x = left; x <= right; ++x)
        for (int32_t y = top; y <= bottom; ++y) move_terrain(x, y);
      for (int32_t y = top; y <= bottom; ++y) set_terrain(level, right, y, 0);
      break;
    // Moving toward larger y, the bottom row must go first; starting at the top would copy the top
    // row all the way down.
    case 2:
      for (int32_t y = bottom; y >= top; --y)
        for (int32_t x = left; x <= right; ++x) move_terrain(x, y);
      for (int32_t x = left; x <= right; ++x) set_terrain(level, x, top, 0);
      break;
    default:
      for (int32_t x = right; x >= left; --x)
        for (int32_t y = top; y <= bottom; ++y) move_terrain(x, y);
      for (int32_t y = top; y <= bottom; ++y) set_terrain(level, left, y, 0);
      break;
  }
  // The area reaches one square past each edge to cover the terrain moved outside: rows 5 to 7
  // give 1024 to 2304, which is rows 4 to 8.
  mark_blockage_dirty((top - 1) * 256, (left - 1) * 256, (bottom + 2) * 256, (right + 2) * 256);
  update_dirty_blockage();
}

void move_chars_off_space(int32_t x, int32_t y) {
  for (int16_t slot = 0; slot < kCharSlots; ++slot) {
    if (!char_slot_present(slot)) continue;
    const char_record& ch = g_chars[slot];
    if (ch.pos.tile_x != x || ch.pos.tile_y != y) continue;
    location spot{};
    // The second search differs only in passing 4 instead of 2; if both fail, the character stays
    // on the square.
    if (!random_clear_spot_near(10, 2, 1, spot, x, y, x, y) &&
        !random_clear_spot_near(10, 4, 1, spot, x, y, x, y))
      continue;
    relocate_char(slot, spot.x, spot.y, 0);
  }
}

// ---- Groups -----------------------------------------------------------------------------------

void clear_all_groups() {
  // Group 0 does not stay empty: ids 0 to kPartySlots - 1 that are present go straight back into
  // it.
  for (auto& group : g_party.groups)
    for (int16_t& entry : group) entry = -1;
  for (int16_t id = 0; id < kPartySlots; ++id)
    if (id_present(id)) insert_into_group(id, 0);
}

void add_char_to_group(int16_t id, int16_t group) {
  if (!group_ok(group)) {
    add_log_message("Creature assigned to group out of range.", kLogRefusal);
    return;
  }
  if (id_present(id)) insert_into_group(id, group);
}

// The arguments run group then id, the reverse of add_char_to_group, and both are int16_t, so a
// swapped call still compiles. Removal leaves a gap of -1 and the other members keep their
// indexes.
void remove_char_from_group(int16_t group, int16_t id) {
  if (!group_ok(group)) return;
  for (int16_t& entry : g_party.groups[group]) {
    if (entry == id) {
      entry = -1;
      return;
    }
  }
}

bool char_in_group(int16_t group, int16_t id) {
  if (!group_ok(group)) return false;
  for (int16_t member : g_party.groups[group])
    if (member == id) return true;
  return false;
}

// An id in several groups yields the lowest one.
int16_t what_group_in(int16_t id) {
  for (int16_t group = 0; group < kCreatureGroups; ++group)
    if (char_in_group(group, id)) return group;
  return -1;
}

// Counts members that resolve to a present character, so ids left behind by absent ones add
// nothing.
int16_t num_chars_in_group(int16_t group) {
  int16_t count = 0;
  for (int16_t index = 0; index < kGroupMembers; ++index) count += get_group_member(group, index) >= 0;
  return count;
}

// Returns a character slot, unlike random_group_member and first_party_group_member, which return
// the stored world id.
int16_t get_group_member(int16_t group, int16_t index) {
  if (!group_ok(group) || index < 0 || index >= kGroupMembers) return -1;
  const int16_t id = g_party.groups[group][index];
  if (id < 0) return -1;
  const int16_t slot = find_char_by_id(id);
  return slot >= 0 && char_slot_present(slot) ? slot : -1;
}

void remove_char_from_all_groups(int16_t id) {
  for (auto& group : g_party.groups)
    for (int16_t& entry : group)
      if (entry == id) entry = -1;
}

int16_t random_group_member(int16_t group) {
  if (!group_ok(group) || num_chars_in_group(group) == 0) return -1;
  // Rolls again until it hits a filled entry, giving each filled entry an equal chance. The count
  // test above guarantees there is one, so the loop can end.
  int16_t index = get_ran(1, 0, kGroupMembers - 1);
  while (g_party.groups[group][index] < 0) index = get_ran(1, 0, kGroupMembers - 1);
  return g_party.groups[group][index];
}

int16_t first_party_group_member() {
  if (num_chars_in_group(0) == 0) return -1;
  for (int16_t entry : g_party.groups[0])
    if (entry >= 0) return entry;
  return -1;
}

// Repacks group 0 from entry 0 in slot order, dropping any other ids that had been added to it.
void rebuild_party_group() {
  for (int16_t& entry : g_party.groups[0]) entry = -1;
  int n = 0;
  for (int16_t slot = 0; slot < kPartySlots; ++slot)
    if (char_slot_present(slot)) g_party.groups[0][n++] = g_chars[slot].world_id;
}

// ---- The zone's transient state ---------------------------------------------------------------

void reset_zone_transients() {
  // Clears what must not carry over between zones: queued sounds, character actions and
  // animations, the ability in use, the teleport countdown, fields and the move preview. Here -1
  // stands for no rectangle and no preview.
  g_party.last_special_rect = -1;
  g_feedback.forget_queued_sounds();
  for (char_record& ch : g_chars) {
    ch.action_state = 0;
    reset_anim(ch.anim);
  }
  g_abil_in_use = 0;
  reset_abil_engine();
  g_teleport_countdown = 0;
  clear_all_fields(true);
  g_move_preview_target = -1;
  g_move_preview_len = -1;
  g_move_preview_tile.x = -1;
}
