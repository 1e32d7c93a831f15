// The character record: construction, reset, building a creature from its definition and the
// presence tests.
#include "world/char_record.h"

#include <cstring>

#include "world/anim_record.h"
#include "world/char_queries.h"
#include "world/game_state.h"
#include "world/party_record.h"
#include "world/session_state.h"
#include "world/utilities.h"

// A record's place in this array is its identity: char_record_slot works the slot out from the
// address, so moving a record to another element changes which party and outdoor rules apply to
// it.
char_record g_chars[kCharSlots];

namespace {

// The values follow the field order of creature_abil_slot, so reordering that struct would
// silently reassign them.
constexpr creature_abil_slot kEmptyAbilSlot = {-1, 1, -1, 2, 1, 7, 1};

// Only kind is written, so a freed slot keeps its old motion and timing values; test kind before
// reading the rest.
void free_particles(char_record& ch) {
  for (particle_slot& p : ch.particles) p.kind = -1;
}

void clear_walk(char_record& ch) {
  ch.move_target = {-1, -1};
  for (location& p : ch.path) p = {-1, -1};
  ch.path_index = -1;
}

// strncpy adds no terminator when the source fills the space, hence the explicit last byte. A
// 20-byte target keeps at most 19 characters, and shorter names are zero-padded. A size of 0 would
// write out of bounds.
void copy_name(char* to, size_t size, const char* from) {
  std::strncpy(to, from, size - 1);
  to[size - 1] = 0;
}

}  // namespace

void init_char_record(char_record& ch) {
  // The zero fill has to come first, as it would wipe the nonzero empty values set below.
  std::memset(&ch, 0, sizeof ch);  // graphic, position, walk, reserved block, start location
  ch.move_target = {0, 0};
  // Whole slots are written here because reset_char_record touches only num and would leave the
  // other six words at zero.
  for (creature_abil_slot& a : ch.abil_slots) a = kEmptyAbilSlot;
  for (item_record& item : ch.items) reset_item(item);
  ch.anim.type = kAnimIdle;
  ch.anim.done = 1;
  ch.anim.step = kIdleStepMs;
  ch.anim.next = kAlwaysDue;
  // Filling with 0xFF bytes makes each 16-bit field -1, so kind reads as free, and sets both
  // 32-bit times to their maximum.
  for (particle_slot& p : ch.particles) std::memset(&p, 0xFF, sizeof p);
  ch.slot = 0;
  reset_char_record(ch);
}

void reset_char_record(char_record& ch) {
  ch.creature_type = -1;
  ch.level = 1;
  ch.name[0] = 0;
  ch.script_name[0] = 0;
  ch.health = 90;
  ch.max_health = 90;
  ch.energy = 0;
  ch.max_energy = 0;
  ch.attitude = 0;
  ch.strategy = 0;
  ch.courage = 0;
  ch.aggression = 0;
  std::memset(ch.resistances, 0, sizeof ch.resistances);
  std::memset(ch.stats_acquired, 0, sizeof ch.stats_acquired);
  std::memset(ch.stats_innate, 0, sizeof ch.stats_innate);
  std::memset(ch.traits, 0, sizeof ch.traits);
  std::memset(ch.statuses, 0, sizeof ch.statuses);
  for (creature_abil_slot& a : ch.abil_slots) a.num = -1;  // the other six words stay
  ch.xp = 0;
  ch.walk_speed = 72;
  ch.skill_points = 0;
  ch.summon_timer = 0;
  ch.summoner = -1;
  std::memset(ch.memory_cells, 0, sizeof ch.memory_cells);
  // The other item fields keep their old contents; item_type alone marks the slot empty.
  for (item_record& item : ch.items) item.item_type = -1;
  ch.personality = -1;
  ch.world_id = -1;
  ch.reserved_4992 = -1;
  ch.path_index = -1;
  ch.act_at_distance = 0;
  ch.script_state = 0;
  ch.foe_target = -1;
  ch.friend_target = -1;
  ch.last_attacker = -1;
  ch.unplaced = 0;
  ch.acted_mark = 0;
  ch.quick_action = 0;
  ch.forced_abil = -1;
  for (int i = 0; i < kThreatEntries; ++i) {
    ch.threat_who[i] = -1;
    ch.threat_weight[i] = 0;
  }
  ch.action_state = 0;
  ch.attack_mode = 0;
  ch.action_points = 0;
  ch.has_attached_effects = 0;
  ch.colour_variant = -1;
  free_particles(ch);
  ch.message = -1;
  ch.reserved_5766 = -1;
  ch.attack_bonus = 0;
  ch.special_abil = 0;
  for (int16_t& s : ch.quick_spells) s = -1;
  // The 60 bytes from unkillable to the end of the record.
  std::memset(&ch.unkillable, 0, sizeof ch - offsetof(char_record, unkillable));
}

void init_char_from_type(char_record& ch, bool full) {
  // The caller sets creature_type first: straight after reset_char_record it is -1 and nothing
  // happens. A party-slot record with health below 0 is also refused, so this cannot bring one
  // back.
  if (!char_record_ok(ch) || ch.creature_type < 0 || ch.creature_type >= kNumCreatureDefs) return;
  const creature_def& d = g_creature_defs[ch.creature_type];
  if (full) {
    ch.level = d.base_level;
    ch.max_health = d.max_health;
    ch.max_energy = d.max_energy;
    ch.strategy = d.default_strategy;
    ch.courage = d.default_courage;
    ch.aggression = d.default_aggression;
    std::memcpy(ch.resistances, d.resistances, sizeof ch.resistances);
    for (int16_t i = 0; i < kCharStats; ++i) {
      ch.stats_innate[i] = static_cast<int16_t>(d.statistics[i] + level_stat_bonus(ch, i));
      ch.stats_acquired[i] = 0;
    }
    std::memset(ch.traits, 0, sizeof ch.traits);
    // The maxima are recalculated before health and energy are copied from them below, so the
    // creature starts full at its final values.
    recalc_max_health_energy(ch);
    ch.summon_timer = 0;
    ch.walk_speed = d.run_speed;
    ch.summoner = -1;
    ch.xp = 0;
    std::memset(ch.memory_cells, 0, sizeof ch.memory_cells);
    copy_name(ch.name, sizeof ch.name, d.name);
    ch.personality = -1;
    ch.colour_variant = -1;
    ch.world_id = -1;
    ch.script_name[0] = 0;
    // Levels up to 15 give 0, level 16 gives 1 and level 20 gives 5.
    ch.attack_bonus = ch.level > 14 ? static_cast<int16_t>(ch.level - 15) : 0;
    ch.special_abil = 0;
    for (int16_t& s : ch.quick_spells) s = -1;
    ch.attack_mode = 0;
  }
  ch.facing = 0;
  clear_walk(ch);
  // Without full, the record's existing maxima are used, so this refills the creature without
  // changing its level or statistics.
  ch.health = ch.max_health;
  ch.energy = ch.max_energy;
  std::memset(ch.statuses, 0, sizeof ch.statuses);
  ch.action_state = 0;
  start_anim(ch.anim, kAnimIdle, kIdleFrames, 0, kAnimForward, kIdleStepMs);
  ch.anim.next = kAlwaysDue;  // the first frame is due at once
  ch.acted_mark = 0;
  ch.has_attached_effects = 0;
  ch.start_loc = {-1, -1};
  ch.message = -1;
  free_particles(ch);
}

void copy_type_abilities(char_record& ch) {
  if (ch.creature_type < 0 || ch.creature_type >= kNumCreatureDefs) return;
  creature_def& d = g_creature_defs[ch.creature_type];
  // A slot that is empty in the definition leaves the record's own ability in place, so leftovers
  // survive unless the record was reset beforehand.
  for (int i = 0; i < kCharAbilSlots; ++i)
    if (d.abils[i].num >= 0) ch.abil_slots[i] = d.abils[i];
  // Two kinds of creature draw their third ability from a list.
  static constexpr int16_t kDrawn248[8] = {35, 35, 18, 65, 82, 98, 127, 160};
  static constexpr int16_t kDrawn249[8] = {91, 106, 108, 128, 138, 170, 188, 105};
  // The bounds 0 and 7 must match the eight-entry lists. Only num is replaced; level and casting
  // values stay as the loop above left them. In this list 35 fills two of the eight places.
  if (ch.creature_type == 248) ch.abil_slots[2].num = kDrawn248[get_ran(1, 0, 7)];
  if (ch.creature_type == 249) ch.abil_slots[2].num = kDrawn249[get_ran(1, 0, 7)];
  // Empty slots of the definition take slot 0's casting values, for whoever copies them later.
  for (int i = 1; i < kCharAbilSlots; ++i) {
    // This writes to the shared definition, not to the record. It runs after the copy, and num
    // stays negative, so the slot still counts as empty and repeating the call changes nothing
    // further.
    creature_abil_slot& a = d.abils[i];
    if (a.num >= 0) continue;
    a.casting_sound = d.abils[0].casting_sound;
    a.pose_for_casting = d.abils[0].pose_for_casting;
    a.time_per_step = d.abils[0].time_per_step;
    a.step_of_launch = d.abils[0].step_of_launch;
  }
}

// ---- Presence ----

namespace {

bool in_use(const char_record& ch) { return ch.creature_type >= 0; }

// A creature slot while outdoors: outdoor creatures exist only as wandering groups.
bool ruled_out_outdoors(int16_t slot) {
  return g_game_mode == kModeOutdoors && slot >= kFirstCreatureSlot;
}

bool slot_in_range(int16_t slot) { return slot >= 0 && slot < kCharSlots; }

}  // namespace

int16_t char_record_slot(const char_record& ch) {
  // Inside the table the address wins over the slot field: &g_chars[12] gives 12 even while its
  // field still holds the 0 from init_char_record.
  if (&ch >= g_chars && &ch < g_chars + kCharSlots)
    return static_cast<int16_t>(&ch - g_chars);
  return ch.slot;
}

bool char_record_in_party(const char_record& ch) {
  const int16_t slot = char_record_slot(ch);
  return slot >= 0 && slot < kPartySlots;
}

const creature_def* char_record_def(const char_record& ch) {
  const int16_t t = ch.creature_type;
  return t >= 0 && t < kNumCreatureDefs ? &g_creature_defs[t] : nullptr;
}

bool char_record_ok(const char_record& ch) {
  if (!in_use(ch)) return false;
  const int16_t slot = char_record_slot(ch);
  // Health of exactly 0 still passes, and a creature slot is not tested for health at all.
  if (slot >= 0 && slot < kPartySlots && ch.health < 0) return false;
  return !ruled_out_outdoors(slot);
}

bool char_record_present(const char_record& ch) {
  if (!char_record_ok(ch)) return false;
  // Levels are compared only away from the outdoor mode, where pos.level plays no part in the
  // answer.
  return g_game_mode == kModeOutdoors || ch.pos.level == g_party.cur_level;
}

// The range test must stay on the left, since it keeps a bad slot from indexing g_chars.
bool char_slot_ok(int16_t slot) { return slot_in_range(slot) && char_record_ok(g_chars[slot]); }

bool char_slot_used(int16_t slot) {
  // A party member at health -5 is used here but fails char_slot_ok.
  return slot_in_range(slot) && !ruled_out_outdoors(slot) && in_use(g_chars[slot]);
}

bool char_slot_present(int16_t slot) {
  // The outdoor test repeats the one in char_record_ok, so it only gives the same answer sooner.
  return slot_in_range(slot) && !ruled_out_outdoors(slot) && char_record_present(g_chars[slot]);
}

KEEP_SESSION_STATE(g_chars);
