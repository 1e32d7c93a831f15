// Status effects: giving, reading and curing statuses, their effects at the start of a turn and
// on outdoor turns, losing a turn, field trails and the status visuals.
#include "rules/statuses.h"

#include <algorithm>
#include <iterator>

#include "rules/ability_engine.h"
#include "rules/damage.h"
#include "rules/status_tables.h"
#include "rules/threat_memory.h"
#include "rules/walking.h"
#include "script/text_libraries.h"
#include "world/anim_record.h"
#include "world/char_actions.h"  // spend_action_points
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/feedback_port.h"
#include "world/game_state.h"
#include "world/log_lines.h"
#include "world/map_fields.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/utilities.h"

namespace {

constexpr int16_t kMaxWounds = 10;

// Statuses the party holds as its cloak or ward rather than each member.
constexpr int16_t kPartyWide[7] = {9, 10, 13, 14, 15, 16, 29};

// The start of a turn reads the statuses straight from the record; that is right only while the
// party-wide ones never decay by themselves.
constexpr bool party_wide_statuses_never_decay() {
  for (int16_t s : kPartyWide)
    if (kStatusRules[s].decay != kDecayNever) return false;
  return true;
}
static_assert(party_wide_statuses_never_decay());

// The species that no mind can be worked on.
constexpr int16_t kMindlessSpecies[3] = {7, 8, 11};

// Creatures this far from the party (world units) get their statuses without messages.
constexpr int16_t kQuietDistance = 2304;
// A summoned creature vanishing farther away than this is not reported.
constexpr int16_t kVanishReportDistance = 4096;

constexpr int16_t kTextLibraryStatuses = 8;

bool status_in_range(int16_t s) { return s >= 0 && s < kCharStatuses; }


// The party's cloak or ward of that kind, else 0.
int16_t party_enchantment(int16_t s) {
  if (g_party.cloak_kind == s) return g_party.cloak_strength;
  if (g_party.ward_kind == s) return g_party.ward_strength;
  return 0;
}

void status_name(int16_t s, char* out) {
  get_text_string(kTextLibraryStatuses, static_cast<int16_t>(3 * s), out);
}

int16_t toward_zero(int16_t v) { return static_cast<int16_t>(v > 0 ? v - 1 : (v < 0 ? v + 1 : 0)); }

// A powerful foe resists mind control (rank x 50 percent) and falls ill instead: the status it
// gets.
int16_t boss_swap(const char_record& c, int16_t s, int16_t show) {
  for (const status_swap& w : kBossIllness) {
    if (w.from != s) continue;
    if (get_ran(1, 1, 100) > c.rank * 50) return s;
    if (show)
      add_log_message("A powerful foe resists a mind control effect, but the effort makes it ill.",
                      kLogOrdinary);
    return w.to;
  }
  return s;
}

// The amount left after the resistance of the status's kind: -1 immune, 0 resisted.
int16_t resisted_amount(int16_t ch, int16_t s, int16_t a, int16_t force) {
  const int16_t kind = kStatusRules[s].resist_kind;
  if (kind < 0) return a;
  if (kind != kDamageMental)
    return force ? a : count_percent_successes(a, damage_taken_pct(ch, kind));
  if (!force) {
    if (get_ran(1, 0, 100) > damage_taken_pct(ch, kDamageMental)) a = 0;
    if (get_ran(1, 0, 100) == 100) a = -1;
  }
  const int16_t species = get_char_species(g_chars[ch]);
  if (std::find(std::begin(kMindlessSpecies), std::end(kMindlessSpecies), species) !=
      std::end(kMindlessSpecies))
    a = -1;
  return a;
}

// The status's opposite takes the amount first; what is left.
int16_t cancel_opposite(char_record& c, int16_t s, int16_t a) {
  const int16_t o = kStatusRules[s].opposite;
  if (o < 0) return a;
  int16_t& p = c.statuses[o];
  if (p <= 0) return a;
  if (p >= a) {
    p = static_cast<int16_t>(p - a);
    return 0;
  }
  a = static_cast<int16_t>(a - p);
  p = 0;
  return a;
}

void log_status_gained(const char_record& c, int16_t s, const char* name) {
  const int16_t strength = c.statuses[s];
  if (kStatusRules[s].decay == kDecaySlow)
    add_log_message_num(c.name, " gets status: ", name, ". (Lasts a long time.)", -1, "");
  else if (s == kStatusLastingWound)
    add_log_message_num(c.name, " gets status: ", name,
                        ". (Lasts until you rest or return to a city.)", -1, "");
  else if (strength < 2)
    add_log_message_num(c.name, " gets status: ", name, ". (", 1, " turn.)");
  else
    add_log_message_num(c.name, " gets status: ", name, ". (", strength, " turns.)");
}

// The lines some statuses add when they are active after being given.
void announce_active_status(int16_t ch, int16_t s, int16_t show) {
  char_record& c = g_chars[ch];
  if (s == kStatusShadowBound && c.pos.level == 0 && show) {
    add_log_message("  (This doesn't have an effect until you enter a dark place.)", kLogOrdinary);
  } else if (s == kStatusEnlightened) {
    if (show)
      add_log_message_num(c.name, " is enlightened. Thoughts are so much clearer now.", "", "", -1,
                          "");
    if (c.statuses[kStatusDeathCurse] > 0) {
      if (show)
        add_log_message("  The horrible death curse you are under is broken!", kLogOrdinary);
      c.statuses[kStatusDeathCurse] = 0;
    }
  } else if (s == kStatusDeathCurse && show) {
    add_log_message_num_kind(c.name, " has a death curse. If nothing is done soon, it is the end.",
                             "", "", -1, "", kLogDebug);
  }
}

void attach_status_visual(int16_t ch, int16_t s) {
  const status_visual& v = kStatusVisuals[s];
  switch (v.look) {
    case status_look::group:
      g_feedback.spawn_char_particles(v.count, ch, v.kind, v.pattern, v.replace, v.flags);
      break;
    case status_look::single:
      g_feedback.add_char_particle(ch, 2, 0, v.kind, 0);
      break;
    case status_look::triple:
      for (int16_t age : {0, -15, -30}) g_feedback.add_char_particle(ch, 2, 0, v.kind, age);
      break;
    case status_look::burst:
      g_feedback.run_sfx_on_who(ch, v.kind, v.count, 0, 0);
      break;
    case status_look::none:
      break;
  }
}

// Decays one status by its kind (one step toward 0); slow ones only every 50th step outside the
// outdoors.
void decay_status(char_record& c, int16_t s) {
  const int16_t decay = kStatusRules[s].decay;
  if (decay == kDecayNever) return;
  if (decay == kDecaySlow && g_game_mode != kModeOutdoors && g_party.step_count % 50 != 0) return;
  c.statuses[s] = toward_zero(c.statuses[s]);
}

// The statuses that count down at all (decay kinds 0 and 2) all move one step toward 0.
void decay_counting_statuses(char_record& c) {
  for (int16_t s = 0; s < kCharStatuses; ++s)
    if (kStatusRules[s].decay != kDecayNever) c.statuses[s] = toward_zero(c.statuses[s]);
}

// The harm and healing of the active statuses in the table (none while the party is aboard a
// boat).
template <size_t N>
void apply_status_harm(int16_t ch, const status_harm (&table)[N]) {
  if (g_party.boat_in_use > 0) return;
  char_record& c = g_chars[ch];
  for (const status_harm& h : table) {
    if (get_char_status(ch, h.status) <= 0) continue;
    if (h.type < 0) {
      const int16_t amount =
          static_cast<int16_t>(std::max(c.max_health / 15, 10) + get_ran(3, 1, 8));
      heal_char(ch, amount, 0);
      continue;
    }
    damage_char(ch, status_damage_amount(ch, h.pct, h.base), h.type, 0, 0, 1);
    if (h.field >= 0 && char_slot_ok(ch) &&
        get_field_type(0, c.pos.tile_x, c.pos.tile_y) == h.field)
      c.statuses[h.status] = clamp_to_short(c.statuses[h.status] + 1);
  }
}

// The death curse of strength d speaks, and at its end kills.
void apply_death_curse(int16_t ch, int16_t d) {
  const char_record& c = g_chars[ch];
  if (d >= 5) {
    add_log_message_num_kind(c.name, " is very slightly weakened by the death curse.", "", "", -1,
                             "", kLogDebug);
  } else if (d >= 2) {
    add_log_message_num_kind(c.name, " is almost dead from the death curse.", "", "", -1, "",
                             kLogDebug);
  } else {
    add_log_message_num_kind(c.name, " falls victim to the death curse.", "", "", -1, "",
                             kLogDebug);
    damage_char(ch, get_ran(1, 4000, 4500), kDamageEnergy, 0, 0, 1);
  }
}

// Fatigue also wears off with rest-like skills: one point on each of three rolls.
void ease_fatigue(char_record& c) {
  const int16_t chances[3] = {equipped_item_bonus(216, c, nullptr, 0),
                              static_cast<int16_t>(5 * get_char_stat(c, 11, true)),
                              static_cast<int16_t>(10 * get_char_trait(24, c))};
  for (int16_t chance : chances) {
    if (get_ran(1, 0, 100) < chance && c.statuses[kStatusFatigued] > 0) --c.statuses[kStatusFatigued];
  }
}

// Slowness, quickening, a finished turn, daze and stun at the start of a combat turn.
void start_combat_turn(int16_t ch) {
  char_record& c = g_chars[ch];
  const bool slowed = get_char_status(ch, kStatusSlowed) > 0;
  if (!slowed) c.stun_latch = 0;
  if (c.stun_latch == 0 && get_ran(1, 0, 1) == 0 && slowed) {
    add_log_message_num(c.name, " feels incredibly sluggish.", "", "", -1, "");
    g_feedback.add_floating_text(ch, "Moving Slowly", 0);
    c.stun_latch = 1;
    c.action_points = 0;
  } else if (slowed && get_ran(1, 0, 1) == 0) {
    c.stun_latch = 0;
  }
  if (get_char_status(ch, kStatusQuickened) > 0)
    c.action_points = clamp_to_short(c.action_points + 5000);
  if (c.acted_mark > 0) {
    c.action_points = 0;
  } else if (get_char_status(ch, kStatusDazed) > 0) {
    g_feedback.add_floating_text(ch, "Dazed - Miss Turn", 0);
    c.action_points = 0;
  } else if (get_char_status(ch, kStatusStunned) > 0) {
    g_feedback.add_floating_text(ch, "Stunned - Miss Turn", 0);
    c.action_points = 0;
  }
}

// What the ground does to a present character at the start of its turn.
void start_turn_on_ground(int16_t ch) {
  char_record& c = g_chars[ch];
  leave_field_trail(ch);
  if (get_char_trait(58, c) > 0 && is_combat() && get_ran(1, 0, 100) < 10) {
    g_feedback.add_floating_text(ch, "Blessed Land", 0);
    place_field(0, c.pos.tile_x, c.pos.tile_y, 5, 3);
  }
  if (ch < kPartySlots || char_slot_ok(c.foe_target) || c.attitude >= 10)
    apply_field_effects(0, c.pos.tile_x, c.pos.tile_y);
  g_feedback.apply_beam_damage(ch);
}

// Creatures, and everyone outdoors, win back some health each turn.
void regenerate(int16_t ch) {
  char_record& c = g_chars[ch];
  if (ch < kFirstCreatureSlot && g_game_mode != kModeOutdoors) return;
  if (c.creature_type < 0 || c.creature_type >= kNumCreatureDefs) return;
  int32_t m = std::max(c.level / 4 + g_creature_defs[c.creature_type].regen_rate + 1, 1);
  if (char_has_special_ability(c, 21)) m = 0;
  if (char_has_special_ability(c, 22)) m = std::min<int32_t>(m * 3, 20);
  if (m > 0 && c.health < c.max_health)
    c.health = static_cast<int16_t>(std::min<int32_t>(c.health + m, c.max_health));
}

}  // namespace

int16_t get_char_status(int16_t ch, int16_t status) {
  if (!status_in_range(status)) {
    add_log_message("Error: Status type out of range.", kLogRefusal);
    return 0;
  }
  if (!char_slot_present(ch)) return 0;
  if (ch < kPartySlots && status_is_party_wide(status)) return party_enchantment(status);
  return g_chars[ch].statuses[status];
}

void give_char_status(int16_t ch, int16_t status, int16_t amount, int16_t show, int16_t force) {
  if (!status_in_range(status)) {
    add_log_message("Error: Status type out of range.", kLogRefusal);
    return;
  }
  if (!char_slot_present(ch) || amount == 0) return;
  char_record& c = g_chars[ch];
  if (c.creature_type < 0 || c.health < 1) return;
  int16_t s = status;
  int16_t a = amount;
  if (ch >= kFirstCreatureSlot &&
      (party_dist(c.pos.x, c.pos.y) >= kQuietDistance || s == kStatusFatigued))
    show = 0;
  if (s == kStatusLastingWound) {
    if (c.statuses[kStatusLastingWound] >= kMaxWounds) return;
    force = 1;
  }
  if (status_is_party_wide(s)) {
    apply_cloak_or_ward(s, a);
    return;
  }
  // Only the giving of mind control is resisted by rank; weakening it is not.
  if (!force && a > 0) s = boss_swap(c, s, show);
  if (a < 0) {
    c.statuses[s] = static_cast<int16_t>(std::max(c.statuses[s] + a, 0));
    return;
  }

  a = resisted_amount(ch, s, a, force);
  char name[kTextStringBytes] = "";
  if (show) status_name(s, name);
  if (a <= 0) {
    if (show) {
      add_log_message_num(c.name, a < 0 ? " immune to " : " resists ", name, ".", -1, "");
      g_feedback.add_floating_text_fmt(ch, name, -1, a < 0 ? " immune." : " resisted.", 0);
    }
    return;
  }

  a = cancel_opposite(c, s, a);
  int16_t& strength = c.statuses[s];
  if (a > 0) strength = std::max(strength, a);
  if (show) {
    g_feedback.add_floating_text(ch, name, 0);
    if (a > 0 && strength > 0) log_status_gained(c, s, name);
  }
  if (strength > 0) announce_active_status(ch, s, show);
  if (is_combat() && (s == kStatusDazed || s == kStatusStunned) && strength > 0 &&
      c.action_points >= 1) {
    c.action_points = -10000;
    if (show) g_feedback.add_floating_text(ch, "Lose Turn", 0);
    strength = toward_zero(strength);
  }
  if (a > 0 && s >= 35 && s <= 37) {
    c.foe_target = -1;
    c.friend_target = -1;
  }
  if (a != 0 && g_game_mode != kModeOutdoors) attach_status_visual(ch, s);
  rebuild_walk_maps_around_char(ch);
  recalc_max_health_energy(c);
}

bool status_is_party_wide(int16_t status) {
  return std::find(std::begin(kPartyWide), std::end(kPartyWide), status) != std::end(kPartyWide);
}

int16_t status_decay_kind(int16_t status) {
  return status_in_range(status) ? kStatusRules[status].decay : kDecayEachTurn;
}

void cure_char(int16_t ch, int16_t strength, int16_t show, int16_t mode) {
  if (!char_slot_present(ch) || strength < 1) return;
  if (show) {
    g_feedback.spawn_char_particles(12, ch, mode == kCureMental ? 1060 : 1002, 11, 0, 5);
    g_feedback.add_floating_text(ch, "Cured", 4);
    add_log_message_num(g_chars[ch].name, " is cured.", "", "", -1, "");
  }
  const int16_t* order = nullptr;
  int count = 0;
  if (mode == kCureHostile) {
    order = kHostileCureOrder;
    count = static_cast<int>(std::size(kHostileCureOrder));
  } else if (mode == kCureMental) {
    order = kMentalCureOrder;
    count = static_cast<int>(std::size(kMentalCureOrder));
  }
  for (int i = 0; i < count && strength > 0; ++i) {
    if (get_char_status(ch, order[i]) <= 0) continue;
    // Forced, so that a powerful foe's lowered status is the one cured.
    give_char_status(ch, order[i], -8, 0, 1);
    --strength;
  }
}

int16_t status_damage_amount(int16_t ch, int16_t pct, int16_t base) {
  if (ch < 0 || ch >= kCharSlots) return 0;
  const int16_t x = count_percent_successes(g_chars[ch].max_health, pct);
  const int16_t fifth = static_cast<int16_t>(base / 5);
  const int16_t r1 = fifth < 1 ? int16_t{0} : get_ran(1, 1, fifth);
  const int16_t r2 = fifth < 1 ? int16_t{0} : get_ran(1, 1, fifth);
  const int32_t low = base + r1;
  const int32_t high = 2 * (base + r2);
  return clamp_to_short(std::clamp<int32_t>(x, low, std::max(low, high)));
}

void start_char_turn_effects(int16_t ch) {
  if (!char_slot_ok(ch)) return;
  char_record& c = g_chars[ch];
  if (c.summon_timer == 100) {
    if (party_dist(c.pos.x, c.pos.y) <= kVanishReportDistance)
      add_log_message_num("A summoned ", c.name, " disappears.", "", -1, "");
    kill_char(ch, 1);
    return;
  }
  if (c.summon_timer > 100) --c.summon_timer;
  if (c.health < 0) return;

  if (is_combat()) {
    if (c.pos.level == g_party.cur_level) {
      forget_stale_threats(ch);
      sense_nearby_foes(ch);
    }
    start_combat_turn(ch);
  }
  if (g_game_mode == kModeOutdoors) c.statuses[kStatusShadowBound] = 0;

  if (char_slot_present(ch)) {
    start_turn_on_ground(ch);
    apply_status_harm(ch, kTurnStartHarm);
    if (c.creature_type < 0 || c.health < 0) return;
    // The record is read directly: the character is present, and the party-wide statuses, which
    // get_char_status would read from the party's cloak and ward, never decay here anyway. Only
    // the death curse can take the character away; then nothing more of it counts down.
    for (int16_t s = 0; s < kCharStatuses; ++s) {
      const int16_t d = c.statuses[s];
      if (d <= 0) continue;
      if (s == kStatusDeathCurse) apply_death_curse(ch, d);
      decay_status(c, s);
      if (s == kStatusFatigued) ease_fatigue(c);
      if (s == kStatusDeathCurse && !char_slot_present(ch)) break;
    }
    if (c.creature_type < 0 || c.health < 0) return;
  } else {
    decay_counting_statuses(c);
  }
  regenerate(ch);
  recalc_max_health_energy(c);
}

void tick_statuses(int16_t ch) {
  if (!char_slot_ok(ch)) return;
  char_record& c = g_chars[ch];
  const int16_t gain = static_cast<int16_t>(c.max_health / 10);
  if (gain >= 1 && c.health < c.max_health)
    c.health = static_cast<int16_t>(std::min<int32_t>(c.health + gain, c.max_health));
  if (char_slot_present(ch)) apply_status_harm(ch, kOutdoorHarm);
  decay_counting_statuses(c);
}

void lose_turn(int16_t ch) {
  if (!is_combat() || ch < 0 || ch >= kCharSlots) return;
  char_record& c = g_chars[ch];
  spend_action_points(c, 32000);
  start_anim(c.anim, kAnimIdle, 1000, 0, 0, 120);
  c.action_state = 0;
  g_abil_in_use = 0;
  reset_abil_engine();
}

void leave_field_trail(int16_t ch) {
  if (g_game_mode == kModeOutdoors || !char_slot_ok(ch)) return;
  const char_record& c = g_chars[ch];
  if (!char_slot_present(c.foe_target)) return;
  for (const field_trail& t : kFieldTrails)
    if (char_has_special_ability(c, t.special))
      place_field_in_radius(c.pos.tile_x, c.pos.tile_y, 1, t.field, 3);
}

void show_status_particles(int16_t ch) {
  if (ch < 0 || ch >= kCharSlots) return;
  for (const status_hover& h : kHoverParticles)
    if (get_char_status(ch, h.status) > 0 && get_ran(1, 0, 26) == 1)
      g_feedback.spawn_char_particles(1, ch, h.kind, 4, 0, 0);
}
