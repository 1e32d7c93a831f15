// The ability engine's state, its setters and queries, and the targeting rules.
#include "rules/ability_engine.h"

#include <cstring>
#include <numbers>

#include "rules/ability_launch.h"
#include "rules/threat_memory.h"
#include "script/definitions.h"
#include "world/char_actions.h"
#include "world/char_queries.h"
#include "world/definition_records.h"
#include "world/feedback_port.h"
#include "world/game_state.h"
#include "world/log_lines.h"
#include "world/map_geometry.h"
#include "world/session_state.h"
#include "world/sight.h"
#include "world/utilities.h"
#include "world/view_state.h"

// These globals are the engine's whole working state, which the launch and node code read and
// write directly. A new field needs its idle value in clear_engine as well, or it carries over
// from one ability to the next.
uint8_t g_abil_in_use = 0;
uint8_t g_abil_running = 0;
int16_t g_abil_user = -1;
int16_t ability_used = -1;
int16_t g_abil_slot_used = -1;
item_record g_abil_item;
int16_t g_abil_item_slot = -1;
item_record g_abil_weapon;
location g_abil_target_loc = {-1, -1};
int16_t g_abil_node = -1;
int16_t g_abil_steps = 0;
int16_t g_abil_offhand_done = 0;
int16_t g_abil_summoned = -1;
int16_t g_abil_to_hit = 0;
int16_t g_abil_damage_pct = 100;
int16_t g_abil_status_pct = 100;
int16_t g_abil_heal_pct = 100;
int16_t g_abil_miss_pct[kCharSlots];
uint8_t g_abil_roll1[kCharSlots];
uint8_t g_abil_roll2[kCharSlots];
uint8_t g_abil_parried[kCharSlots];
uint8_t g_abil_riposte[kCharSlots];
uint8_t g_abil_miss_shown[kCharSlots];
uint32_t g_abil_node_start_ms = 0;
uint32_t g_abil_shake_start_ms = 0;
int32_t g_abil_shake_ms = 0;

namespace {

// Leaves g_abil_in_use and the three clock values alone: reset_abil_engine comes here only once
// that flag is already 0. g_shake_offset is zeroed too, so a shake cut short does not leave the
// picture displaced.
void clear_engine() {
  g_abil_running = 0;
  g_abil_user = -1;
  ability_used = -1;
  g_abil_slot_used = -1;
  reset_item(g_abil_item);
  g_abil_item_slot = -1;
  reset_item(g_abil_weapon);
  g_abil_target_loc = {-1, -1};
  g_shake_offset = {0, 0};
  g_abil_node = -1;
  g_abil_steps = 0;
  g_abil_offhand_done = 0;
  g_abil_summoned = -1;
  g_abil_to_hit = 0;
  // The neutral value is 100, not 0: calc_abil_percentages returns early for an item, and these
  // values then stand for the whole use.
  g_abil_damage_pct = 100;
  g_abil_status_pct = 100;
  g_abil_heal_pct = 100;
  std::memset(g_abil_miss_pct, 0, sizeof g_abil_miss_pct);
  std::memset(g_abil_roll1, 0, sizeof g_abil_roll1);
  std::memset(g_abil_roll2, 0, sizeof g_abil_roll2);
  // roll_abil_outcome only ever raises the parry and riposte flags, so without this clearing an
  // old parry would count against the next ability.
  std::memset(g_abil_parried, 0, sizeof g_abil_parried);
  std::memset(g_abil_riposte, 0, sizeof g_abil_riposte);
  std::memset(g_abil_miss_shown, 0, sizeof g_abil_miss_shown);
}

// The engine starts out reset, before the game does.
struct EngineInit {
  // Runs during static initialisation, after the globals above, because objects in one source file
  // are built in the order of their definitions.
  EngineInit() { clear_engine(); }
} g_engine_init;

// The user's record when it is a present character.
const char_record* present_user() {
  return char_slot_present(g_abil_user) ? &g_chars[g_abil_user] : nullptr;
}

location box_centre(const world_rect& box) {
  return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}

// A tile is 256 units wide, so the shift finds the tile and 128 moves to its middle: 1000 gives
// tile 3 and 896. The unset aim of -1 gives tile -1 and -128.
location tile_centre_of(int32_t x, int32_t y) { return {(x >> 8) * 256 + 128, (y >> 8) * 256 + 128}; }

bool sight_blocked(location a, location b) { return line_is_blocked(0, 0, 0, a.x, a.y, b.x, b.y); }

// The shape a node kind tests while aiming; -1 for kinds that cover no area.
int16_t node_area_shape(int16_t kind) {
  // Kinds between the ranges, such as 85 or 111, fall through to -1, and
  // abil_affects_this_combat_loc then skips the node.
  if ((kind >= 80 && kind <= 84) || (kind >= 90 && kind <= 92)) return kShapeCone;
  if ((kind >= 100 && kind <= 103) || kind == 110 || kind == 112) return kShapeArea;
  return -1;
}

}  // namespace

// ---- Setters ----

void reset_abil_engine() {
  if (g_abil_in_use) {
    add_log_message("Wait for the current ability to be done.", kLogRefusal);
    return;
  }
  clear_engine();
}

void set_abil_user(int16_t slot) {
  if (slot >= 0 && !char_slot_ok(slot)) {
    add_log_message("Inactive creature given as ability user.", kLogRefusal);
    return;
  }
  // Every negative slot is stored as -1, so the rest of the engine has one value for no user.
  g_abil_user = slot < 0 ? -1 : slot;
}

void set_abil_item(const item_record& item) {
  if (item.item_type < 0) {
    add_log_message("NULL item given to ability engine.", kLogRefusal);
    return;
  }
  // launch_abil takes the charge from the record in the user's pack, while abil_power reads the
  // level from this copy, so spending the charge cannot change the power.
  g_abil_item = item;
}

void set_abil_weapon(const item_record& weapon) {
  if (weapon.item_type < 0) {
    add_log_message("NULL weapon given to ability engine.", kLogRefusal);
    return;
  }
  // abil_power prefers this copy to the weapon the user holds.
  g_abil_weapon = weapon;
}

void set_abil_target_loc(int32_t x, int32_t y) {
  // A point outside the area is dropped without a log line, unlike the refusals of the other
  // setters.
  if (pos_in_area_rect(x, y)) g_abil_target_loc = {x, y};
}

void set_abil_target_char(int16_t slot) {
  if (!char_slot_present(slot)) {
    add_log_message("Target char not present.", kLogRefusal);
    return;
  }
  // The position is read once. A target that moves afterwards is not followed.
  g_abil_target_loc = {g_chars[slot].pos.x, g_chars[slot].pos.y};
}

// ---- Queries ----

const ability_def* abil_def_in_use() {
  if (ability_used < 0 || ability_used >= kNumAbilityDefs) return nullptr;
  return &g_ability_defs[ability_used];
}

int16_t abil_user_or_leader() {
  return char_slot_present(g_abil_user) ? g_abil_user : first_active_pc();
}

int16_t abil_range() {
  const ability_def* def = abil_def_in_use();
  if (def == nullptr) {
    // The 0 returned here looks the same as a real range of 0; only the log line tells them apart.
    add_log_message("Ability engine queried for range of empty ability.", kLogRefusal);
    return 0;
  }
  return def->range;
}

bool abil_in_use() {
  if (g_game_mode == kModeOutdoors) {
    reset_abil_engine();
    return false;
  }
  return g_abil_in_use != 0;
}

bool abil_is_running() {
  if (g_game_mode == kModeOutdoors) {
    reset_abil_engine();
    return false;
  }
  return g_abil_running != 0;
}

// ---- Targeting ----

bool abil_can_target_this_char(int16_t slot) {
  const ability_def* def = abil_def_in_use();
  if (def == nullptr || present_user() == nullptr) {
    add_log_message("abil_can_target_this_char called prematurely.", kLogRefusal);
    return false;
  }
  if (slot < 0 || slot >= kCharSlots) {
    add_log_message("Target char not present.", kLogRefusal);
    return false;
  }
  const int16_t type = def->abil_type;
  // Party members may always help each other, even one charmed into an enemy.
  if (g_abil_user < kPartySlots && slot < kPartySlots &&
      (type == kAbilTypeSingleAlly || type == kAbilTypeNearbyAllies))
    return true;
  // Against an enemy, types above 9 are refused except 23; otherwise types below 10 and 23 are
  // refused except 4. So type 2 works on enemies only, type 10 on friends only, and type 4 passes
  // both tests.
  if (chars_are_enemies(g_abil_user, slot)) {
    if (type > 9 && type != kAbilTypeNearbyFoes) {
      add_log_message("You can only cast this spell on allies.", kLogRefusal);
      return false;
    }
    return true;
  }
  if ((type < 10 || type == kAbilTypeNearbyFoes) && type != kAbilTypeAnyone) {
    add_log_message("You can only cast this spell on enemies.", kLogRefusal);
    return false;
  }
  return true;
}

bool abil_affects_this_combat_loc(int32_t x, int32_t y) {
  const ability_def* def = abil_def_in_use();
  if (def == nullptr) {
    add_log_message("abil_affects_this_combat_loc called prematurely.", kLogRefusal);
    return false;
  }
  // One covering area node is enough; nodes of other kinds have no say, so an ability without area
  // nodes affects no square here.
  for (const ability_node& node : def->nodes) {
    const int16_t shape = node_area_shape(node.node_type);
    if (shape >= 0 && abil_can_target_this_location(shape, x, y)) return true;
  }
  return false;
}

bool abil_can_target_this_location(int16_t shape, int32_t x, int32_t y) {
  const ability_def* def = abil_def_in_use();
  const char_record* user = present_user();
  if (def == nullptr || user == nullptr) {
    add_log_message("abil_can_target_this_location called prematurely.", kLogRefusal);
    return false;
  }
  if (!pos_in_area_rect(x, y)) return false;

  const int16_t skill = def->skill_ability_linked_to;
  const int16_t level = (skill >= 0 && skill < kCharStats) ? get_char_stat(*user, skill, false) : 1;
  // Turns the range in tiles into world units plus half a tile: range 3 gives 896, so a square
  // centre three tiles away (768) is still inside. Without a linked skill the level counts as 1.
  const int32_t reach = ability_range_at_level(*def, level) * 256 + 128;
  const location u = box_centre(user->pos.box);
  // Squares are judged by their centres, so every point within one tile gets the same distance and
  // sight result.
  const location p = tile_centre_of(x, y);
  const location a = tile_centre_of(g_abil_target_loc.x, g_abil_target_loc.y);

  switch (shape) {
    case kShapeReach:
      return !sight_blocked(u, p) && fast_dist(u.x, u.y, p.x, p.y) <= reach;
    case kShapeArea:
      // The aim itself may lie at most 8 tiles from the user, whatever the ability's range. The
      // reach then measures from the aim point to the square, and sight is checked between those
      // two.
      if (euclid_dist(user->pos.tile_x, user->pos.tile_y, g_abil_target_loc.x >> 8,
                      g_abil_target_loc.y >> 8) > 8)
        return false;
      return !sight_blocked(a, p) && fast_dist(a.x, a.y, p.x, p.y) <= reach;
    case kShapeCone: {
      if (euclid_dist(u.x, u.y, p.x, p.y) > reach || sight_blocked(u, p)) return false;
      // The user's own square is never part of the cone.
      if ((x >> 8) == user->pos.tile_x && (y >> 8) == user->pos.tile_y) return false;
      // Four points 32 units off the centre are tried, and one with an angle below pi/8 (22.5
      // degrees) suffices. A square whose centre lies just outside the cone can therefore still
      // count.
      static constexpr int32_t kCorners[4][2] = {{-32, -32}, {32, -32}, {-32, 32}, {32, 32}};
      for (const auto& c : kCorners) {
        if (angle_between_segments(p.x + c[0], p.y + c[1], u.x, u.y, a.x, a.y) < std::numbers::pi / 8)
          return true;
      }
      return false;
    }
    default:
      return false;
  }
}

// ---- Start ----

void play_abil_start() {
  if (ability_used < 0 || ability_used > 255) {
    add_log_message("Tried to launch non-existant abil.", kLogRefusal);
    return;
  }
  const bool user_ok = g_abil_user >= 0 && g_abil_user < kCharSlots;
  // Sound 0 is a valid number, so only negative values mean none. When the slot and the ability
  // both have none, nothing is played.
  int16_t sound = -1;
  if (user_ok && g_abil_slot_used >= 0 && g_abil_slot_used < kCharAbilSlots)
    sound = g_chars[g_abil_user].abil_slots[g_abil_slot_used].casting_sound;
  if (sound < 0) sound = g_ability_defs[ability_used].ability_sound;
  if (sound >= 0) g_feedback.play_sound(sound, 255);
  if (user_ok && pos_in_area_rect(g_abil_target_loc.x, g_abil_target_loc.y))
    face_char_toward(g_chars[g_abil_user], g_abil_target_loc.x, g_abil_target_loc.y);
}

void run_leader_hardcoded_abil() {
  reset_abil_engine();
  // User and ability are set after the reset, which would wipe them, and before launch_abil, which
  // needs both.
  set_abil_user(first_active_pc());
  ability_used = 157;
  launch_abil();
  g_feedback.play_sound(165, 255);
}

// Names each global defined at the top, clocks included; a new engine field needs an entry here to
// be treated like the others.
KEEP_SESSION_STATE(ability_used, g_abil_damage_pct, g_abil_heal_pct, g_abil_in_use, g_abil_item,
                   g_abil_item_slot, g_abil_miss_pct, g_abil_miss_shown, g_abil_node,
                   g_abil_node_start_ms, g_abil_offhand_done, g_abil_parried, g_abil_riposte,
                   g_abil_roll1, g_abil_roll2, g_abil_running, g_abil_shake_ms,
                   g_abil_shake_start_ms, g_abil_slot_used, g_abil_status_pct, g_abil_steps,
                   g_abil_summoned, g_abil_target_loc, g_abil_to_hit, g_abil_user, g_abil_weapon);
