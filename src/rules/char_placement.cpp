// Character placement: creating a creature at a tile with a search for room, summons, moving a
// character next to a tile or another character, knocking it along a line, resting and reviving
// the party, counting carried items, and the party's timed teleport.
#include "rules/char_placement.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>

#include "rules/ability_engine.h"
#include "rules/char_class_tables.h"
#include "rules/movement_tick.h"
#include "rules/player_orders.h"
#include "rules/walking.h"
#include "script/script_hosts.h"
#include "world/anim_record.h"
#include "world/blockage.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/feedback_port.h"
#include "world/game_state.h"
#include "world/geometry.h"
#include "world/inventory.h"
#include "world/log_lines.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/placement.h"
#include "world/session_state.h"
#include "world/sight.h"
#include "world/utilities.h"

// Ticks left of the party's teleport, 0 when none runs. teleport_party sets it,
// update_party_teleport counts it down and moves the party on the way.
int16_t g_teleport_countdown = 0;
// The tile that was asked for, not the clear spot found at the start; the search is made again
// when the party moves.
location g_teleport_dest = {0, 0};
// The caller's sparkles value, with negatives stored as 0; only the value 1 gives particles during
// the countdown.
uint8_t g_teleport_sparkle = 0;

namespace {

// Where a creature that does not fit on its tile is tried, in order.
constexpr location kRoomOffsets[20] = {{1, 0},  {-1, 0}, {0, 1},  {0, -1}, {1, 1},
                                       {-1, 1}, {1, -1}, {-1, -1}, {2, 0},  {-2, 0},
                                       {0, 2},  {0, -2}, {1, 2},  {1, -2}, {-1, 2},
                                       {-1, -2}, {2, 1},  {2, -1}, {-2, 1}, {-2, -1}};

constexpr int16_t kFirstNewId = 20000;
constexpr int16_t kLastNewId = 21499;
// Must stay below both starting values in teleport_party: from 150 the move comes on the 75th
// update, from 77 on the second.
constexpr int16_t kTeleportMoveTick = 75;

bool tile_clear(int32_t x, int32_t y) { return !tile_is_blocked(1, x, y); }

// World units of a tile's middle: tile 3 gives 3 * 256 + 128 = 896.
int32_t tile_centre(int32_t t) { return t * 256 + 128; }

// The character stands still: no path, idle, not acting.
void stop_in_place(char_record& ch) {
  ch.path_index = -1;
  reset_anim(ch.anim);
  ch.action_state = 0;
}

// A clear spot near tile (x, y): tries random spots pushed out by push tiles, 128 units wide.
bool clear_spot_near(int16_t tries, int16_t push, int32_t x, int32_t y, location& out) {
  return random_clear_spot_near(tries, push, 128, out, x, y, 0, 0);
}

// A world id no present character has: the first free one of 20000..21499, else a random one
// above.
int16_t new_world_id() {
  for (int32_t id = kFirstNewId; id <= kLastNewId; ++id) {
    bool taken = false;
    // Only present characters block an id, so one held by an absent character can be given out
    // again.
    for (int16_t i = 0; i < kCharSlots && !taken; ++i)
      taken = char_slot_present(i) && g_chars[i].world_id == id;
    if (!taken) return static_cast<int16_t>(id);
  }
  return static_cast<int16_t>(21501 + get_ran(1, 0, 399));
}

// The tile near (x, y) where a creature fits, on the party's level; false when there is none.
bool find_room(int32_t x, int32_t y, location& out) {
  out = {x, y};
  // The wanted tile needs only to be clear; the height and line tests are for the substitutes.
  if (tile_clear(x, y)) return true;
  const int16_t height = get_height_at(x, y);
  for (const location& d : kRoomOffsets) {
    const int32_t nx = x + d.x, ny = y + d.y;
    // A substitute may lie at most one height step from the wanted tile.
    if (!tile_clear(nx, ny) || std::abs(get_height_at(nx, ny) - height) > 1) continue;
    // The line runs from the wanted tile, which keeps the creature from ending up behind a wall
    // beside it.
    if (line_is_blocked(1, 0, 0, tile_centre(x), tile_centre(y), tile_centre(nx), tile_centre(ny)))
      continue;
    out = {nx, ny};
    return true;
  }
  return false;
}

// Whether the knocked character may land on tile (x, y): inside the zone, at its own height, a
// clear movement line from where it stands.
bool knock_landing_ok(const char_record& ch, int32_t x, int32_t y) {
  // Stricter than find_room: a single step of height already rules the tile out.
  return loc_in_zone_rect(x, y) &&
         get_height_at(x, y) == get_height_at(ch.pos.tile_x, ch.pos.tile_y) &&
         !line_is_blocked(1, 0, 0, ch.pos.x, ch.pos.y, tile_centre(x), tile_centre(y));
}

void land_knocked(int16_t slot, int32_t x, int32_t y) {
  const char_record& ch = g_chars[slot];
  // Must come before the placement: ch refers to the live record, so afterwards ch.pos would no
  // longer be the start of the crossed line.
  if (slot < kPartySlots) queue_crossed_specials(ch.pos.x, ch.pos.y, tile_centre(x), tile_centre(y));
  place_char_at_loc(slot, 1, x, y, x, y);
}

// The ready-made member of each party slot: its name, its species (-1: its type's) and the
// first word of its appearance.
struct default_member {
  const char* name;
  int16_t species;
  int16_t appearance;
};
// Indexed by party slot, which is why create_pc refuses slots from 4 up.
constexpr default_member kDefaultMembers[4] = {
    {"Maren", -1, 150}, {"Sisk'Ath", 3, 255}, {"Grumak", 2, 230}, {"Elsabet", -1, 185}};
// What every new member starts with: a weapon and armour worn, and a loaf of bread.
constexpr int16_t kStartingWeapon = 31, kStartingArmour = 61, kStartingFood = 220;

}  // namespace

// Makes a party member from creature type 0 and then lays the character type's statistics, trait
// and starting items over it. With new_char set the slot's ready-made name and looks are used;
// otherwise the name already in the record is kept. A bad slot or type is refused before anything
// is changed.
void create_pc(int16_t char_class, int16_t slot, int16_t new_char) {
  if (slot < 0 || slot >= 4 || char_class < 0 || char_class >= kCharClasses) {
    add_log_message("Error: Character type out of range.", kLogRefusal);
    return;
  }
  char_record& ch = g_chars[slot];
  char name[sizeof ch.name];
  // Saved now because the whole record is reset on the next line.
  std::memcpy(name, ch.name, sizeof name);
  reset_char_record(ch);
  // x of -1 skips the search for room and puts the member at position 0, 0 for the time being;
  // world id -1 asks for a fresh one.
  create_char_at(-1, -1, 0, slot, 0, 0, -1, 0);
  if (new_char) {
    const default_member& made = kDefaultMembers[slot];
    std::snprintf(ch.name, sizeof ch.name, "%s", made.name);
    if (made.species >= 0) ch.species = made.species;
    ch.graphic.template_num = made.appearance;
    ch.colour_variant = 0;
  } else {
    std::memcpy(ch.name, name, sizeof name);
    ch.name[sizeof ch.name - 1] = 0;
    if (ch.colour_variant < 0) ch.colour_variant = 0;
  }
  for (int16_t s = 0; s < kClassSkills; ++s) {
    // With type 0, statistic 0 becomes 1 + 2 = 3, while statistic 4 stays at its table value of 2.
    ch.stats_innate[s] = static_cast<int16_t>(kClassStatistics[char_class][s] + (s < 4 ? 2 : 0));
    ch.stats_acquired[s] = 0;
  }
  if (kClassTraits[char_class] >= 0) ch.traits[kClassTraits[char_class]] = 1;
  ch.skill_points = char_class == kUntrainedClass ? 1 : 0;
  ch.char_class = char_class;
  // create_char_at filled health and energy from the statistics of creature type 0, so the
  // maximums are worked out again and both are refilled.
  recalc_max_health_energy(ch);
  ch.health = ch.max_health;
  ch.energy = ch.max_energy;
  item_record returned;
  for (const int16_t type : {kStartingWeapon, kStartingArmour}) equip_item(ch, new_item(type), returned, false);
  item_record food = new_item(kStartingFood);
  food.amount = 1;
  give_char_item(food, ch);
}

// Exchanges the record in slot with that of the member in training, and redirects the references
// to either slot. Does nothing when either is no party slot or both are the same.
void swap_pc_records(int16_t slot) {
  const int16_t other = g_feedback.training_char();
  if (slot < 0 || slot >= kPartySlots || other < 0 || other >= kPartySlots || slot == other) return;
  std::swap(g_chars[slot], g_chars[other]);
  // The slot field travelled with the swapped record and must match its new index again.
  g_chars[slot].slot = slot;
  g_chars[other].slot = other;
  // Whatever named one of the two slots now names the other, so that it follows its record.
  auto follow = [slot, other](int16_t& ref) {
    // With slots 1 and 3, a reference to 1 becomes 3, one to 3 becomes 1, and others stay. The
    // else matters: two separate ifs would turn 1 into 3 and straight back.
    if (ref == slot)
      ref = other;
    else if (ref == other)
      ref = slot;
  };
  follow(g_active_char);
  // Covers the two swapped records as well, since they may refer to each other; free slots are
  // skipped.
  for (char_record& ch : g_chars) {
    if (ch.creature_type < 0) continue;
    follow(ch.foe_target);
    follow(ch.friend_target);
    follow(ch.last_attacker);
    follow(ch.summoner);
    for (int16_t& who : ch.threat_who) follow(who);
  }
  g_feedback.reload_party_portraits();
}

// Fills a slot with a new creature of the type and returns its world id, not its slot, or -1 on
// failure. A slot below 0 takes the first free creature slot, an x below 0 means no place yet, and
// a world_id of -1 asks for a new one. A slot given by the caller is overwritten without a look at
// who is in it.
int16_t create_char_at(int32_t x, int32_t y, int16_t type, int16_t slot, int16_t attitude,
                       int16_t level, int16_t world_id, int16_t summon_timer) {
  if (type < 0 || type >= kNumCreatureDefs) {
    add_log_message("Error: Creature type out of range.", kLogRefusal);
    return -1;
  }
  if (slot < 0) {
    for (int16_t i = kFirstCreatureSlot; i < kCharSlots && slot < 0; ++i)
      if (g_chars[i].creature_type < 0) slot = i;
    if (slot < 0) {
      add_log_message("Warning: Tried to place creature and didn't have enough room.",
                      kLogRefusal);
      return -1;
    }
  }
  if (slot >= kCharSlots) return -1;
  const creature_def& def = g_creature_defs[type];
  location tile = {x, y};
  // Room is searched only on the party's level; on another level the tile is taken as given.
  // Failing here, before the reset, leaves the slot's old record untouched.
  if (x >= 0 && level == g_party.cur_level && !find_room(x, y, tile)) return -1;

  char_record& ch = g_chars[slot];
  reset_char_record(ch);
  ch.slot = slot;
  if (x < 0)
    init_pos_record(ch.pos, 0, 0, def.width, def.height, 0, 0);
  else
    init_pos_record(ch.pos, tile_centre(tile.x) - def.width / 2, tile_centre(tile.y) - def.height / 2,
                    def.width, def.height, 0, 0);
  ch.pos.level = level;
  // Set before the init calls below, which are handed only the record and not the type.
  ch.creature_type = type;
  ch.graphic = def.graphic;
  ch.attitude = attitude;
  init_char_from_type(ch, true);
  recalc_max_health_energy(ch);
  init_known_spells(ch);
  // The tile where room was found, which can differ from the one asked for.
  ch.start_loc = {tile.x, tile.y};
  ch.summon_timer = summon_timer;
  // Filled only after recalc_max_health_energy has set the maximums.
  ch.health = ch.max_health;
  ch.energy = ch.max_energy;
  copy_type_abilities(ch);
  ch.world_id = world_id == -1 ? new_world_id() : world_id;
  return ch.world_id;
}

// Creates a creature beside the ability's user and ties it to that user; returns its slot, or -1
// with a log line on any failure.
int16_t summon_creature(int16_t type, int16_t lifetime, int16_t power) {
  const int16_t u = g_abil_user;
  int16_t slot = -1;
  // The slot is chosen here because create_char_at returns a world id, and the rest of this
  // function needs the index.
  for (int16_t i = kFirstCreatureSlot; i < kCharSlots && slot < 0; ++i)
    if (g_chars[i].creature_type < 0) slot = i;
  // The order of the tests matters: the user's index is checked before g_chars[u] is read for the
  // arguments. The lifetime is added up in 32 bits, so 32700 + 100 is clamped instead of wrapping.
  if (slot < 0 || u < 0 || u >= kCharSlots ||
      create_char_at(g_chars[u].pos.tile_x, g_chars[u].pos.tile_y, type, slot,
                     g_chars[u].attitude, g_party.cur_level, -1,
                     clamp_to_short(int32_t{lifetime} + 100)) == -1) {
    add_log_message("Spell Failed: Too many creatures already around.", kLogRefusal);
    return -1;
  }
  char_record& pet = g_chars[slot];
  const char_record& user = g_chars[u];
  pet.act_at_distance = 1;
  // A user of attitude 0 gets a creature of attitude 3, while one of attitude 10 gets a 10, so a
  // hostile's summon is hostile too.
  pet.attitude = std::max<int16_t>(user.attitude, 3);
  const creature_def& def = g_creature_defs[pet.creature_type];
  // The script is named before create_char_ai runs for the slot; only the plain default script is
  // exchanged, and a type with its own script keeps it.
  std::snprintf(pet.script_name, sizeof pet.script_name, "%s",
                std::strcmp(def.default_script, "basicnpc") == 0 ? "mobsummoned"
                                                                 : def.default_script);
  // A user who is no longer present cannot own the creature, so the first active party member
  // does.
  pet.summoner = char_slot_present(u) ? u : first_active_pc();
  // Power 3 with a trait value of 2 passes 2 * (3 + 2) = 10.
  change_char_level(pet, clamp_to_short(2 * (int32_t{power} + get_char_trait(34, user))));
  create_char_ai(slot);
  g_feedback.spawn_char_particles(20, slot, 1051, 9, 0, 0);
  return slot;
}

// Finds the lowest slot whose summon timer still runs and whose summoner is slot; -1 if there is
// none. Outdoors only the party slots are searched.
int16_t find_summon_of(int16_t slot) {
  if (!char_slot_present(slot)) return -1;
  const int16_t last = g_game_mode == kModeOutdoors ? kPartySlots : kCharSlots;
  for (int16_t i = 0; i < last; ++i)
    if (char_slot_ok(i) && g_chars[i].summon_timer > 0 && g_chars[i].summoner == slot) return i;
  return -1;
}

// Moves the character to the tile, or to a clear spot near it if the tile is blocked. With no spot
// found it stays where it is, but its path and action have already been stopped.
void relocate_char(int16_t slot, int32_t x, int32_t y, int16_t sparkles) {
  if (!char_slot_ok(slot)) return;
  stop_in_place(g_chars[slot]);
  location spot = {x, y};
  if (!tile_clear(x, y) && !clear_spot_near(10, 2, x, y, spot)) return;
  place_char_at_loc(slot, sparkles, spot.x, spot.y, spot.x, spot.y);
}

void telep_char_to_char(int16_t slot, int16_t sparkles, int16_t target) {
  if (!char_slot_ok(slot) || !char_slot_ok(target)) return;
  stop_char_action(slot);
  g_chars[slot].action_state = 0;
  const pos_record& to = g_chars[target].pos;
  location spot = {0, 0};
  // The widest push comes first, so the character lands closer to the target only when there is no
  // room further out. If all three fail it stays put, already stopped.
  for (int16_t push : {3, 2, 1}) {
    if (!clear_spot_near(10, push, to.tile_x, to.tile_y, spot)) continue;
    place_char_at_loc(slot, sparkles, spot.x, spot.y, spot.x, spot.y);
    return;
  }
}

// Moves the character along the line through s and p, counted from p: positive tiles go towards s,
// negative ones away from it. The full distance is tried first, then one tile less each time, and
// false means that no distance offered a landing.
bool knock_char_along_line(int16_t slot, int16_t tiles, int32_t px, int32_t py, int32_t sx,
                           int32_t sy) {
  if (!char_slot_ok(slot) || g_chars[slot].health <= 0 || tiles == 0) return false;
  const char_record& ch = g_chars[slot];
  const int32_t length = euclid_dist(sx, sy, px, py);
  // Steps towards 0 from either side: 3, 2, 1 or -3, -2, -1. The early return for 0 tiles keeps
  // this from being entered without a direction.
  for (int32_t n = tiles; n != 0; n += n > 0 ? -1 : 1) {
    const int32_t d = -256 * n;
    int32_t cx = px, cy = py;
    // When s and p coincide there is no direction, so every round tries p's own square; the test
    // also prevents a division by zero.
    if (length > 0) {
      // With p at x 2688, s at x 2176 and n = 2, d is -512 and length 512, so cx = 2688 - 512 =
      // 2176, moving from tile 10 to tile 8. The product is formed in 64 bits because long
      // distances would overflow 32.
      cx += static_cast<int32_t>(int64_t{d} * (px - sx) / length);
      cy += static_cast<int32_t>(int64_t{d} * (py - sy) / length);
    }
    const int32_t tx = cx >> 8, ty = cy >> 8;
    // The rectangle is given with y before x: top, left, bottom, right.
    const world_rect square = {ty * 256, tx * 256, ty * 256 + 256, tx * 256 + 256};
    if (box_is_clear(nullptr, 1, square) && knock_landing_ok(ch, tx, ty)) {
      land_knocked(slot, tx, ty);
      return true;
    }
    location spot = {0, 0};
    // A taken square can still yield a random spot beside it, but that spot must pass the same
    // height, zone and line tests.
    if (clear_spot_near(20, 1, tx, ty, spot) && knock_landing_ok(ch, spot.x, spot.y)) {
      land_knocked(slot, spot.x, spot.y);
      return true;
    }
  }
  return false;
}

// Gives each present member up to 800 health and energy. Returns whether anyone was below the
// maximum before that, so true does not mean that someone still is.
bool rest_party() {
  // Comes first so that the revived members are present for both loops below.
  revive_party(0, 1, 1);
  bool below = false;
  for (int16_t slot = 0; slot < kPartySlots; ++slot) {
    if (!char_slot_present(slot)) continue;
    char_record& ch = g_chars[slot];
    // Cleared before the maximums are worked out, so that these reflect the rested state.
    std::fill(std::begin(ch.statuses), std::end(ch.statuses), int16_t{0});
    recalc_max_health_energy(ch);
    if (ch.health < ch.max_health || ch.energy < ch.max_energy) below = true;
    // Clears bit 3 and everything above bit 8, and keeps the rest: 0x20C becomes 0x004.
    for (item_record& item : ch.items)
      if (item.item_type >= 0) item.flags &= 0x1F7;
  }
  for (int16_t slot = 0; slot < kPartySlots; ++slot) {
    if (!char_slot_present(slot)) continue;
    char_record& ch = g_chars[slot];
    if (ch.health < ch.max_health)
      ch.health = static_cast<int16_t>(std::min<int32_t>(ch.health + 800, ch.max_health));
    if (ch.energy < ch.max_energy)
      ch.energy = static_cast<int16_t>(
          std::clamp<int32_t>(ch.energy + 800, 0, std::max<int16_t>(ch.max_energy, 0)));
  }
  return below;
}

// Brings back members whose health is below 0, drawing party slots at random for up to 500 rounds.
// Health comes from that many eight-sided dice, or is 1 when dice is 0, never above the maximum.
// Without all it stops after the first success.
void revive_party(int16_t dice, int16_t rest, int16_t all) {
  const int16_t leader = first_active_pc();
  // Read before anyone is revived, so the whole group gathers around the same leader.
  const location home = leader >= 0 ? location{g_chars[leader].pos.tile_x, g_chars[leader].pos.tile_y}
                                    : location{0, 0};
  bool revived = false;
  for (int round = 0; round < 500; ++round) {
    if (!all && revived) break;
    const int16_t slot = get_ran(1, 0, kPartySlots - 1);
    char_record& ch = g_chars[slot];
    if (ch.creature_type < 0 || ch.health >= 0) continue;
    ch.health = 0;  // in use again, so that the refresh takes it
    init_char_from_type(ch, false);
    ch.health = std::min<int16_t>(dice > 0 ? get_ran(dice, 1, 8) : int16_t{1}, ch.max_health);
    ch.pos.level = g_party.cur_level;
    ch.pos.tile_x = -1;
    ch.action_points = 0;
    location spot = home;
    // Outdoors or in a boat no separate spot is needed, and the member is put on the leader's own
    // tile.
    if (g_game_mode != kModeOutdoors && g_party.boat_in_use <= 0) {
      bool found = false;
      // The search widens only after 20 tries at the smaller distance have failed.
      for (int16_t push : {1, 2, 4})
        if (!found) found = clear_spot_near(20, push, home.x, home.y, spot);
      if (!found) {
        add_log_message_num("Can't revive ", ch.name, ". No room to place.", "", -1, "");
        // Undoes the temporary 0 above, so the member counts as fallen again and can be drawn once
        // more.
        ch.health = -1;
        // With the loop's own step a failure costs 101 rounds, so at most five refusals are logged
        // before the loop ends.
        round += 100;
        continue;
      }
    }
    place_char_at_loc(slot, 0, spot.x, spot.y, spot.x, spot.y);
    revived = true;
    if (g_game_mode != kModeOutdoors) {
      add_log_message_num(ch.name, " regains consciousness.", "", "", -1, "");
      g_feedback.spawn_char_particles(12, slot, 1060, 9, 0, 0);
      g_feedback.reload_party_portraits();
    }
  }
  if (revived)
    for (char_record& ch : g_chars)
      if (char_record_ok(ch)) stop_in_place(ch);
  if (rest) fade_cloak_and_ward();
}

int16_t count_party_items(int16_t item_type) {
  if (item_type < 0) return 0;
  int32_t count = 0;
  for (int16_t slot = 0; slot < kPartySlots; ++slot) {
    if (!char_slot_present(slot)) continue;
    // An amount of 0 or 1 counts as one item: amounts 0, 1 and 5 add up to 7.
    for (const item_record& item : g_chars[slot].items)
      if (item.item_type == item_type) count += item.amount < 2 ? 1 : item.amount;
  }
  return clamp_to_short(count);
}

// Only starts the teleport: it checks that there is room, stops the members and sets the
// countdown; update_party_teleport makes the move. Without room nothing is changed.
void teleport_party(int32_t x, int32_t y, int16_t, int16_t sparkles) {
  location spot = {x, y};
  if (!tile_clear(x, y) && !clear_spot_near(10, 2, x, y, spot)) {
    add_log_message("Teleportation Fails: No room at destination.", kLogRefusal);
    return;
  }
  g_teleport_dest = {x, y};
  g_teleport_sparkle = static_cast<uint8_t>(std::max<int16_t>(sparkles, 0));
  // The longer countdown leaves time for the animation started below; without sparkles the move
  // follows almost at once.
  g_teleport_countdown = sparkles >= 1 ? 150 : 77;
  if (sparkles == 1) g_feedback.play_sound(189, 255);
  for (int16_t slot = 0; slot < kPartySlots; ++slot) {
    if (!char_slot_present(slot)) continue;
    char_record& ch = g_chars[slot];
    stop_in_place(ch);
    if (sparkles >= 1) start_anim(ch.anim, 9, 256, 0, 0, 100);
  }
}

// Advances the teleport by one tick per call. The countdown runs on to 0 after the move, so the
// particles also accompany the arrival.
void update_party_teleport() {
  if (g_teleport_countdown <= 0) return;
  --g_teleport_countdown;
  // From 150 the first burst comes at 144, then every eighth tick.
  if (g_teleport_countdown % 8 == 0 && g_teleport_sparkle == 1)
    for (int16_t slot = 0; slot < kPartySlots; ++slot)
      if (char_slot_present(slot)) g_feedback.spawn_char_particles(1, slot, 1061, 9, 0, 0);
  if (g_teleport_countdown != kTeleportMoveTick) return;
  location spot = g_teleport_dest;
  // Searched again because the tile may have been taken since teleport_party looked.
  if (!tile_clear(spot.x, spot.y) && !clear_spot_near(10, 2, spot.x, spot.y, spot)) {
    add_log_message("Teleportation Fails: No room at destination.", kLogRefusal);
    return;
  }
  if (!place_party(0, g_party.cur_level, spot.x, spot.y)) {
    add_log_message("Teleportation Fails: No room at destination.", kLogRefusal);
    g_teleport_countdown = 0;
    return;
  }
  // Marks the full 64 by 64 tiles, which covers both the squares the party left and those it now
  // stands on.
  mark_blockage_dirty(0, 0, 64 * 256, 64 * 256);
  update_dirty_blockage();
  g_feedback.center_view_on(tile_centre(spot.x), tile_centre(spot.y));
  for (int16_t slot = 0; slot < kPartySlots; ++slot)
    if (char_slot_present(slot)) start_anim(g_chars[slot].anim, 6, 16, 0, 0, 100);
}

// The three belong together: a countdown above 75 still needs its destination, and the sparkle
// value is read until it reaches 0.
KEEP_SESSION_STATE(g_teleport_countdown, g_teleport_dest, g_teleport_sparkle);
