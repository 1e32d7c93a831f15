// The effect nodes of a running ability, one node per step: single attacks and their weapon
// extras, statuses, heals, cures and energy for one target or for everyone in reach, cones and
// areas, missiles, fields, knockback, leaps and teleports, summons, and the story effects.
#include "rules/ability_nodes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "rules/ability_engine.h"
#include "rules/ability_launch.h"
#include "rules/char_placement.h"
#include "rules/combat_rounds.h"
#include "rules/damage.h"
#include "rules/monster_ai.h"
#include "rules/movement_tick.h"
#include "rules/path_finder.h"
#include "rules/spirit_prism.h"
#include "rules/statuses.h"
#include "rules/threat_memory.h"
#include "rules/walking.h"
#include "script/definitions.h"
#include "script/script_hosts.h"
#include "script/text_libraries.h"
#include "world/blockage.h"
#include "world/char_actions.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/feedback_port.h"
#include "world/game_state.h"
#include "world/geometry.h"
#include "world/items.h"
#include "world/log_lines.h"
#include "world/map_fields.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/session_state.h"
#include "world/sight.h"
#include "world/utilities.h"
#include "world/view_state.h"
#include "world/who.h"

int16_t g_unlock_strength = 0;

namespace {

constexpr int16_t kMaxSteps = 2000;
constexpr int32_t kLongestHoldMs = 5000;
constexpr int16_t kKindShake = 161;
constexpr int16_t kKindWait = 165;

// The sides of abil_node_target_ok.
constexpr int16_t kSideFoes = 1;
constexpr int16_t kSideAllies = 2;
// No shape test for a selection.
constexpr int16_t kNoShape = -1;
// The reach of cones and areas: far enough that only the shape decides.
constexpr int16_t kConeAreaRange = 200;


// The node kinds no ability may use.
struct kind_span {
  int16_t first;
  int16_t last;
};
constexpr kind_span kUndefinedKinds[10] = {{10, 19},  {25, 39},   {50, 59},   {74, 79},
                                           {93, 99},  {109, 109}, {113, 119}, {127, 139},
                                           {148, 159}, {181, 32767}};

// The statuses a sniper's shot may give, by a roll 0..3.
constexpr int16_t kSniperStatuses[4] = {1, 5, 3, 6};

// What the cloak of curses does to a target hit in melee, by a roll 0..7.
struct curse_effect {
  const char* text;
  int16_t status;
  int16_t amount;
};
constexpr curse_effect kCloakCurses[8] = {
    {"  The Cloak of Curses weakens the target.", 5, 3},
    {"  The Cloak of Curses weakens the target.", 5, 3},
    {"  The Cloak of Curses confuses the target.", 1, 3},
    {"  The Cloak of Curses confuses the target.", 1, 3},
    {"  The Cloak of Curses poisons the target.", 6, 3},
    {"  The Cloak of Curses poisons the target.", 6, 3},
    {"  The Cloak of Curses dazes the target.", 37, 2},
    {"  The Cloak of Curses terrifies the target.", 36, 2},
};

// The blade that strips the magic of two beasts, and what they become.
constexpr int16_t kTwistmetalBlade = 595;
constexpr int16_t kBeastSpecialKept = 26;
struct warped_beast {
  int16_t creature_type;
  const char* name;
};
constexpr warped_beast kWarpedBeasts[2] = {{248, "Warped Beast"}, {249, "Warped Pack Leader"}};

// The skills a lesson of kind 175 raises, by effect type 1..5.
constexpr int16_t kLessonSkills[5] = {8, 17, 22, 27, 23};
constexpr int16_t kTextLibrarySkills = 3;
constexpr int16_t kOlvaniKnowledge = 64;

constexpr int16_t kFallbackSummon = 160;
constexpr int16_t kPrismSummonSound = 171;

// Everything one step knows about the node it carries out.
struct node_step {
  int16_t user;
  const ability_def* def;
  const ability_node* node;
  int16_t kind;
  int16_t target;        // the creature on the aim tile, -1 none
  location centre;       // the centre of the target's box
  location aim_tile;     // the tile of the aim point
  int16_t l_items;       // the user's linked skill with items
  int16_t l_base;        // and without
  int16_t power;         // abil_power(1)
  int16_t chance;        // Q, percent
  int16_t amount;        // A
  int16_t amount_d;      // A scaled by the damage percentage
  int16_t amount_s;      // by the status percentage
  int16_t amount_h;      // by the heal percentage
  int16_t reach;         // R, tiles
  bool sound;            // false: a missed attack or a leap without a spot stays silent
};

bool kind_is_undefined(int16_t kind) {
  return std::any_of(std::begin(kUndefinedKinds), std::end(kUndefinedKinds),
                     [kind](const kind_span& s) { return kind >= s.first && kind <= s.last; });
}

bool passes_roll(const node_step& s) { return get_ran(1, 1, 100) <= s.chance; }

bool outdoors_now() { return g_game_mode == kModeOutdoors; }

location box_centre(const world_rect& box) {
  return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}

// The ability stops here: engine cleared; only its natural end at an empty node passes a town
// turn.
void end_ability(bool turn_passes) {
  g_abil_in_use = 0;
  reset_abil_engine();
  if (turn_passes && g_game_mode == kModeTown) g_turn_passed = 1;
}

// At an empty node, a melee weapon attack of a party member holding a second weapon strikes
// again with it: the same target, the second rolls of the launch. True when it does.
bool start_offhand_strike(const node_step& s) {
  if (s.user < 0 || s.user >= kPartySlots || g_abil_offhand_done != 0) return false;
  if (ability_attack_class(*s.def) != 0 || s.def->uses_weapon == 0) return false;
  const char_record& user = g_chars[s.user];
  const item_record& off_hand = user.items[3];
  if (user.items[0].item_type < 0 || off_hand.item_type < 0 || item_variety(off_hand) != 3)
    return false;
  const int16_t ability = item_ability(off_hand);
  if (ability < 0 || ability >= kNumAbilityDefs) return false;
  std::memcpy(g_abil_roll1, g_abil_roll2, sizeof g_abil_roll1);
  std::memset(g_abil_miss_shown, 0, sizeof g_abil_miss_shown);
  g_abil_in_use = 0;
  g_abil_slot_used = 0;
  ability_used = ability;
  g_abil_weapon = off_hand;
  calc_abil_percentages();
  g_abil_node = -1;
  g_abil_running = 1;
  g_abil_in_use = 1;
  g_abil_offhand_done = 1;
  return true;
}

// The chance, power, amounts and reach of the node for this user.
void compute_amounts(node_step& s) {
  const char_record& user = g_chars[s.user];
  const int16_t linked = s.def->skill_ability_linked_to;
  s.l_items = linked >= 0 ? get_char_stat(user, linked, true) : int16_t{0};
  s.power = abil_power(1);
  const ability_node& n = *s.node;
  s.chance = clamp_to_short(n.probability + int32_t{n.prob_per_train_level} * s.l_items);
  const int32_t dice = n.amount_per_level > 0 ? get_ran(s.power, 1, n.amount_per_level) : 0;
  s.amount = scale_by_percent(clamp_to_short(int32_t{n.percent_per_level} * s.l_items),
                              clamp_to_short(n.base_amount + dice));
  s.amount_d = scale_by_percent(static_cast<int16_t>(g_abil_damage_pct - 100), s.amount);
  s.amount_s = scale_by_percent(static_cast<int16_t>(g_abil_status_pct - 100), s.amount);
  s.amount_h = scale_by_percent(static_cast<int16_t>(g_abil_heal_pct - 100), s.amount);
  s.reach = ability_range_at_level(*s.def, s.l_items);
}

// ---- Hits and statuses on one creature ----

// A damage node strikes creature t with amount a: the miss shows, a critical hit adds half.
void standard_hit(const node_step& s, int16_t t, int16_t a) {
  if (g_abil_roll1[t] == kRollMiss) {
    show_miss_or_parry(t);
    return;
  }
  if (g_abil_roll1[t] == kRollCritical) {
    a = clamp_to_short(int32_t{a} * 3 / 2);
    g_feedback.add_floating_text(t, "Critical!", 2);
  }
  g_chars[t].last_attacker = s.user;
  damage_char(t, a, s.node->effect_type, 0, 0, 1);
  add_threat(t, s.user, a);
  apply_hit_reactions(t, a, s.power);
}

// A status node gives its status to creature t, when the launch's roll hit it.
void standard_status(const node_step& s, int16_t t) {
  if (g_abil_roll1[t] == kRollMiss) {
    show_miss_or_parry(t);
    return;
  }
  g_chars[t].last_attacker = s.user;
  give_char_status(t, s.node->effect_type, s.amount_s, 1, 0);
  add_threat(t, s.user, clamp_to_short(int32_t{s.amount_s} * 5));
}

// The creatures in reach of a selection, each passing its own roll (and the shape, when one is
// asked), in slot order.
struct selection {
  int16_t range;  // tiles, negative any
  int16_t side;   // kSideFoes or kSideAllies
  int16_t sight;
  int16_t friendly_fire;
  int16_t shape;  // kNoShape or a targeting shape
  bool skip_neutral;
  bool party_only;
};

template <typename Act>
void for_each_in_reach(const node_step& s, const selection& sel, Act act) {
  const int16_t last = sel.party_only || outdoors_now() ? kPartySlots : kCharSlots;
  for (int16_t i = 0; i < last; ++i) {
    if (!char_slot_present(i)) continue;
    if (sel.skip_neutral && g_chars[i].attitude == 4) continue;
    if (!abil_node_target_ok(sel.range, i, s.user, sel.side, sel.sight, sel.friendly_fire))
      continue;
    if (!passes_roll(s)) continue;
    if (sel.shape != kNoShape &&
        !abil_can_target_this_location(sel.shape, g_chars[i].pos.x, g_chars[i].pos.y))
      continue;
    act(i);
  }
}

// ---- Single-target kinds ----

// The weapon extras of a single attack that hit: the sniper's shot, the cloak of curses and the
// blade that warps two beasts.
void weapon_extras(const node_step& s, int16_t t) {
  if (s.def->uses_weapon == 0) return;
  char_record& user = g_chars[s.user];
  const int16_t cls = ability_attack_class(*s.def);
  if (cls == 1) {
    if (get_ran(1, 0, 100) < 3 * get_char_stat(user, 17, true)) {
      g_feedback.add_floating_text(t, "Sniper Shot!", 2);
      give_char_status(t, kSniperStatuses[get_ran(1, 0, 3)], 3, 1, 0);
    }
    return;
  }
  if (cls != 0) return;
  const int16_t cloak = get_char_status(s.user, kStatusCloakOfCurses);
  if (cloak > 0 && get_ran(1, 0, 100) < 10 * cloak + 10) {
    const curse_effect& c = kCloakCurses[get_ran(1, 0, 7)];
    add_log_message(c.text, kLogOrdinary);
    give_char_status(t, c.status, c.amount, 1, 0);
  }
  char_record& foe = g_chars[t];
  if (user.items[0].item_type != kTwistmetalBlade && user.items[3].item_type != kTwistmetalBlade)
    return;
  if (foe.special_abil == kBeastSpecialKept) return;
  for (const warped_beast& w : kWarpedBeasts) {
    if (foe.creature_type != w.creature_type) continue;
    foe.special_abil = 0;
    foe.abil_slots[2].num = -1;
    g_feedback.add_floating_text(t, "Twistmetal Blade!", 2);
    std::snprintf(foe.name, sizeof foe.name, "%s", w.name);
    foe.graphic.appearadj = 2;
    add_log_message("The Twistmetal Blade strips away much of the beast's magic.", kLogNotice);
  }
}

// Kind 0: the single attack on the target.
void single_attack(node_step& s) {
  const int16_t t = s.target;
  char_record& user = g_chars[s.user];
  char_record& foe = g_chars[t];
  add_log_message_num(user.name, " attacks ", foe.name, ". (",
                      static_cast<int16_t>(100 - g_abil_miss_pct[t]), "%)");
  if (g_abil_roll1[t] == kRollMiss) {
    show_miss_or_parry(t);
    s.sound = false;
    return;
  }
  int16_t a = s.amount_d;
  const int16_t backstab = get_char_trait(48, user);
  if (backstab > 0 && who_tile_dist(t, s.user) <= 1 &&
      count_adjacent_enemies(foe.pos.tile_x, foe.pos.tile_y, t) > 1 &&
      ability_attack_class(*s.def) == 0) {
    g_feedback.add_floating_text(t, "Backstab!", 2);
    a = scale_by_percent(clamp_to_short(5 * backstab), a);
  }
  if (g_abil_roll1[t] == kRollCritical) {
    a = clamp_to_short(int32_t{a} * 3 / 2);
    g_feedback.add_floating_text(t, "Critical!", 2);
  }
  foe.last_attacker = s.user;
  const int16_t species = get_char_species(foe);
  if (species == 5 && g_abil_offhand_done == 0) a = clamp_to_short(int32_t{a} * 150 / 100);
  if (species == 4)
    a = clamp_to_short(int32_t{a} * (100 + equipped_item_bonus(218, user, nullptr, 0)) / 100);
  damage_char(t, a, s.node->effect_type, 0, 0, 1);
  add_threat(t, s.user, a);
  weapon_extras(s, t);
  apply_hit_reactions(t, a, s.power);
}

// Kinds 2 and 3: the blow carries on to an enemy of the user standing beside the target.
void cleave(const node_step& s, bool status) {
  const int16_t t = find_nearest_char(s.target, 1, 3);
  if (!char_slot_present(t) || std::abs(who_height_diff(t, s.user)) > 1 ||
      !chars_are_enemies(s.user, t))
    return;
  g_chars[t].last_attacker = s.user;
  if (status) {
    give_char_status(t, s.node->effect_type, s.amount_s, 1, 0);
    add_threat(t, s.user, clamp_to_short(int32_t{s.amount_s} * 5));
    return;
  }
  g_feedback.add_floating_text(t, "Cleave!", 2);
  damage_char(t, s.amount_d, s.node->effect_type, 0, 0, 1);
  add_threat(t, s.user, s.amount_d);
}

// Kind 4: the user leaps beside the target; with no room the ability ends.
void leap(node_step& s) {
  const char_record& foe = g_chars[s.target];
  location spot = {0, 0};
  if (!random_clear_spot_near(30, 1, 128, spot, foe.pos.tile_x, foe.pos.tile_y, 0, 0)) {
    s.sound = false;
    end_ability(false);
    return;
  }
  g_feedback.add_floating_text(s.user, "Leap!", 2);
  place_char_at_loc(s.user, 0, spot.x, spot.y, foe.pos.tile_x, foe.pos.tile_y);
}

// Kinds 5 and 82: creature t is thrown away from the user, when it can move at all.
void knockback(const node_step& s, int16_t t) {
  char_record& ch = g_chars[t];
  if (ch.walk_speed <= 0) return;
  const pos_record& from = g_chars[s.user].pos;
  if (knock_char_along_line(t, static_cast<int16_t>(-s.node->base_amount), ch.pos.x, ch.pos.y,
                            from.x, from.y))
    g_feedback.add_floating_text(t, "Knockback!", 2);
  add_threat(t, s.user, 25);
}

// ---- Fields ----

// Kinds 92 and 112: a field on every tile of the rectangle whose centre the shape reaches.
void fields_in_shape(const node_step& s, int16_t shape, int32_t left, int32_t top, int32_t right,
                     int32_t bottom) {
  for (int32_t x = left; x < right; ++x)
    for (int32_t y = top; y < bottom; ++y)
      if (abil_can_target_this_location(shape, x * 256 + 128, y * 256 + 128))
        place_field(0, x, y, s.node->effect_type, s.amount);
}

// ---- Summons ----

// Whether creature type c may be summoned by a random summons of the level asked, after tries.
bool summonable(int16_t c, int16_t level, int16_t tries) {
  const creature_def& d = g_creature_defs[c];
  if (d.summon == 0 || std::strcmp(d.name, "Unused") == 0) return false;
  return std::abs(d.base_level - level) <= std::max(2, level / 6) + tries / 100;
}

// The creature joins near the user for A turns, facing it; its slot or -1.
int16_t summon_pet(node_step& s, int16_t type) {
  if (type < 0 || type >= kNumCreatureDefs) {
    add_log_message("Error: Creature type out of range.", kLogRefusal);
    return -1;
  }
  const int16_t slot = summon_creature(type, s.amount, s.l_base);
  if (slot < 0 || slot >= kCharSlots) return -1;
  g_abil_summoned = slot;
  face_char_toward(g_chars[slot], g_chars[s.user].pos.x, g_chars[s.user].pos.y);
  return slot;
}

// A pet is summoned only outside the outdoors, and by kinds 163 and 179 only for a user that
// has none; false when the summons goes no further.
bool summon_allowed(node_step& s, bool one_pet) {
  if (outdoors_now()) {
    add_log_message("You summon a pet. It wanders away.", kLogRefusal);
    return false;
  }
  if (one_pet && find_summon_of(s.user) >= 0) {
    add_log_message("You can't cast summon spells when you already have a pet.", kLogRefusal);
    end_ability(false);
    return false;
  }
  return true;
}

void summon_random(node_step& s) {
  if (!summon_allowed(s, false)) return;
  const int16_t level = s.node->effect_type;
  int16_t type = -1;
  int16_t tries = 0;
  for (; tries < 1000 && type < 0; ++tries) {
    const int16_t c = get_ran(1, 0, kNumCreatureDefs - 1);
    if (summonable(c, level, tries)) type = c;
  }
  if (tries >= 900 || type < 0) type = kFallbackSummon;
  summon_pet(s, type);
}

void summon_from_prism(node_step& s) {
  if (!summon_allowed(s, true)) return;
  g_feedback.play_sound(kPrismSummonSound, 255);
  const int16_t slot = summon_pet(s, choose_prism_creature(g_party));
  if (slot < 0) return;
  char_record& pet = g_chars[slot];
  const int32_t level = g_chars[s.user].level + 2 * s.l_base - 6;
  change_char_level(pet, clamp_to_short(level - pet.level));
}

// ---- The user ----

// Kind 174: the user moves to the aim tile, or the first free tile around it.
void teleport(const node_step& s) {
  char_record& user = g_chars[s.user];
  g_feedback.add_floating_text(s.user, "Leap!", 2);
  if (!pos_in_area_rect(g_abil_target_loc.x, g_abil_target_loc.y)) {
    add_log_message("Error: Teleport target out of range.", kLogRefusal);
    return;
  }
  const bool member = s.user < kPartySlots;
  if (member)
    queue_crossed_specials(user.pos.x, user.pos.y, g_abil_target_loc.x, g_abil_target_loc.y);
  location dest = s.aim_tile;
  if (tile_is_blocked(1, dest.x, dest.y)) {
    for (int16_t d = 0; d < 8; ++d) {
      const location n = offset_loc_by_dir(d, 1, s.aim_tile.x, s.aim_tile.y);
      if (!tile_is_blocked(1, n.x, n.y)) {
        dest = n;
        break;
      }
    }
  }
  if (member && is_combat()) {
    for (int16_t p = 0; p < kPartySlots; ++p) {
      if (!char_slot_present(p)) continue;
      const pos_record& pos = g_chars[p].pos;
      if (chebyshev_dist(pos.tile_x, pos.tile_y, dest.x, dest.y) > 30) {
        add_log_message("You can't teleport more than 30 spaces from your group.", kLogRefusal);
        return;
      }
    }
  }
  if (!tile_is_blocked(1, dest.x, dest.y))
    place_char_at_loc(s.user, 0, dest.x, dest.y, dest.x, dest.y);
}

// Kind 175: the knowledge of the olvani, or a lesson in one of five skills.
void lesson(const node_step& s) {
  const int16_t which = s.node->effect_type;
  if (which == 0) {
    add_log_message("Your mind fills with valuable knowledge about the olvani!", kLogNotice);
    change_spec_item(kOlvaniKnowledge, 1);
    return;
  }
  if (which < 1 || which > 5) return;
  char_record& user = g_chars[s.user];
  const int16_t skill = kLessonSkills[which - 1];
  alter_char_stat(user, skill, 1, 0, 0);
  if (s.user < kPartySlots) {
    char name[kTextStringBytes] = "";
    get_text_string(kTextLibrarySkills, skill, name);
    add_log_message_num_kind(user.name, " increases ", name, " by ", 1, ".", kLogNotice);
  }
  recalc_max_health_energy(user);
}

// Kind 177: the map objects near the user that the party sees are worked on (their dispel
// state) with the user's skill or the item's level.
void unlock_nearby_objects(const node_step& s) {
  for (int16_t i = 0; i < kMapObjects; ++i) {
    const map_object_record& obj = g_map_objects[i];
    if (obj.object_type < 0 || obj.pos.level != g_party.cur_level) continue;
    const int16_t who = static_cast<int16_t>(1000 + i);
    if (who_dist(who, s.user) > 5 || !party_can_see_char(who)) continue;
    g_unlock_strength = g_abil_item.item_type >= 0 ? item_level(g_abil_item) : s.l_items;
    run_object_script_state(i, 111);
  }
}

// Kind 180: a step of one story's ritual.
void advance_ritual() {
  inc_flag(301, 0, 1);
  if (get_sdf(301, 1) == 0)
    store_sdf(301, 1, 1);
  else
    inc_flag(301, 1, 2);
  store_sdf(305, 4, 0);
  store_sdf(305, 5, 10);
}

// ---- The kinds ----

// A hold of ms milliseconds as a stamp offset. Every hold ends after 5000 ms anyway; keeping the
// stamp within that also keeps it from looking like a clock jump to timer_reached.
uint32_t hold_ms(int32_t ms) {
  return static_cast<uint32_t>(std::clamp<int32_t>(ms, 0, kLongestHoldMs));
}

bool has_target(const node_step& s) { return s.target >= 0; }

// Carries out the node's kind; step-12 sound stays on unless a kind turns it off.
void carry_out(node_step& s) {
  const int16_t kind = s.kind;
  const int16_t type = s.node->effect_type;
  const int16_t u = s.user;
  char_record& user = g_chars[u];
  const bool town = !outdoors_now();
  const int16_t t = s.target;

  // Kinds that act on the creature on the aim tile.
  if (kind <= 8 || (kind >= 20 && kind <= 24) || kind == 168 || (kind >= 169 && kind <= 173)) {
    if (!has_target(s)) return;
    const bool rolls = kind <= 5 || (kind >= 20 && kind <= 24) || kind == 168;
    if (rolls && !passes_roll(s)) return;
    switch (kind) {
      case 0: single_attack(s); return;
      case 1:
        if (g_abil_roll1[t] == kRollMiss) {
          show_miss_or_parry(t);
          return;
        }
        if (type == kStatusLastingWound)
          add_log_message("The roach bite leaves a painful, festering wound.", kLogNotice);
        give_char_status(t, type, s.amount_s, 1, 0);
        add_threat(t, u, clamp_to_short(int32_t{s.amount_s} * 5));
        return;
      case 2: cleave(s, false); return;
      case 3: cleave(s, true); return;
      case 4: leap(s); return;
      case 5: knockback(s, t); return;
      case 6:
      case 7: {
        const int16_t count = kind == 6 ? int16_t{1} : static_cast<int16_t>(s.power / 3 + 6);
        fire_abil_missiles(u, type, 0, 0, count, s.centre.x, s.centre.y);
        return;
      }
      case 8:
        give_char_status(t, kStatusPoisoned, 2, 1, 0);
        for (int16_t st : {0, 4, 20, 21, 24}) g_chars[t].statuses[st] = 10;
        return;
      case 20:
        heal_char(t, s.amount_h, 1);
        alert_foes_of_abil_user(s.amount_h, 1);
        return;
      case 21: give_char_status(t, type, s.amount_s, 1, 0); return;
      case 22: cure_char(t, s.amount, 1, kCureHostile); return;
      case 23: cure_char(t, s.amount, 1, kCureMental); return;
      case 24:
        restore_energy_char(t, s.amount, 1);
        alert_foes_of_abil_user(s.amount, 1);
        return;
      case 168:
        if (g_abil_roll1[t] == kRollHit) g_abil_roll1[t] = kRollCritical;
        return;
      default:  // 169..173
        g_feedback.run_sfx_on_who(t, type, static_cast<int16_t>(s.power / 5 + 8),
                                  static_cast<int16_t>(kind - 169), 0);
        return;
    }
  }

  // Everyone in reach on the user's side.
  if ((kind >= 40 && kind <= 49 && kind != 45) || (kind >= 140 && kind <= 147)) {
    const bool party = kind >= 140;
    const selection sel = {s.def->range, kSideAllies, 1, 0, kNoShape, !party, party};
    const int16_t effect = static_cast<int16_t>(kind % 10);
    for_each_in_reach(s, sel, [&](int16_t i) {
      switch (effect) {
        case 0:
          heal_char(i, s.amount_h, 1);
          alert_foes_of_abil_user(static_cast<int16_t>(s.amount_h / 2), 1);
          break;
        case 1: give_char_status(i, type, s.amount_s, 1, 0); break;
        case 2:
          if (!party) cure_char(i, s.amount, 1, kCureHostile);
          break;
        case 3:
          if (party) {
            restore_energy_char(i, s.amount, 1);
            alert_foes_of_abil_user(static_cast<int16_t>(s.amount / 2), 1);
          } else {
            cure_char(i, s.amount, 1, kCureMental);
          }
          break;
        default: break;
      }
    });
    return;
  }

  // Foes in reach, in a cone, or around the aim point (nothing outdoors).
  if ((kind >= 60 && kind <= 69) || (kind >= 80 && kind <= 89) || (kind >= 100 && kind <= 108)) {
    if (!town) return;
    selection sel = {s.reach, kSideFoes, 1, 0, kNoShape, false, false};
    if (kind >= 80 && kind <= 89) {
      sel = {kConeAreaRange, kSideFoes, 1, static_cast<int16_t>(kind != 85), kShapeCone, false, false};
    } else if (kind >= 100) {
      sel = {kConeAreaRange, kSideFoes, 0, static_cast<int16_t>(kind != 104), kShapeArea, false,
             false};
    }
    const bool hit = kind == 60 || kind == 80 || kind == 85 || kind == 100 || kind == 104;
    const bool status = kind == 61 || kind == 81 || kind == 101;
    const bool knock = kind == 82;
    if (!hit && !status && !knock) return;
    for_each_in_reach(s, sel, [&](int16_t i) {
      if (hit)
        standard_hit(s, i, s.amount_d);
      else if (status)
        standard_status(s, i);
      else
        knockback(s, i);
    });
    return;
  }

  switch (kind) {
    case 9: place_field(0, s.aim_tile.x, s.aim_tile.y, type, 4); return;
    case 73:
      if (!passes_roll(s)) return;
      [[fallthrough]];
    case 45:
      place_field_in_radius(user.pos.tile_x, user.pos.tile_y, s.reach, type, s.amount);
      return;
    case 70:
      if (town) g_feedback.spray_missiles(u, type, 50, s.reach, nullptr);
      return;
    case 71:
      if (town) g_feedback.create_missile_spiral(user.pos.x, user.pos.y, type, u, s.reach, 2);
      return;
    case 72:
      if (town) g_feedback.create_projectile_rain(user.pos.x, user.pos.y, 24, type, u, s.reach);
      return;
    case 90:
    case 91:
      fire_abil_missiles(u, type, kind == 90 ? int16_t{1} : int16_t{3}, abil_range(),
                         static_cast<int16_t>(s.power / 3 + 40), g_abil_target_loc.x,
                         g_abil_target_loc.y);
      return;
    case 92:
      if (passes_roll(s)) fields_in_shape(s, kShapeCone, 0, 0, 64, 64);
      return;
    case 110:
      if (town)
        g_feedback.create_projectile_rain(g_abil_target_loc.x, g_abil_target_loc.y, 40, type, u,
                                          s.reach);
      return;
    case 111:
      if (town)
        fire_abil_missiles(u, type, 2, s.reach, static_cast<int16_t>(s.power / 3 + 8),
                           g_abil_target_loc.x, g_abil_target_loc.y);
      return;
    case 112:
      if (passes_roll(s))
        fields_in_shape(s, kShapeArea, std::max(s.aim_tile.x - 12, 0),
                        std::max(s.aim_tile.y - 12, 0), std::min(s.aim_tile.x + 12, 128),
                        std::min(s.aim_tile.y + 12, 128));
      return;
    default: break;
  }

  // The user itself.
  if (kind >= 120 && kind <= 126 && kind != 124 && !passes_roll(s)) return;
  switch (kind) {
    case 120:
      heal_char(u, s.amount_h, 1);
      alert_foes_of_abil_user(s.amount_h, 1);
      return;
    case 121:
      give_char_status(u, type, status_is_party_wide(type) ? s.amount : s.amount_s, 1, 0);
      return;
    case 122: cure_char(u, s.amount, 1, kCureHostile); return;
    case 123:
      g_feedback.add_floating_text(u, "Speed Up!", 2);
      user.action_points = clamp_to_short(user.action_points + int32_t{s.amount} * 1000);
      return;
    case 124:
      g_feedback.add_floating_text(u, "Knowledge!", 2);
      add_char_xp(user, s.amount);
      return;
    case 125:
      restore_energy_char(u, s.amount_h, 1);
      alert_foes_of_abil_user(s.amount_h, 1);
      return;
    case 126:
      g_feedback.add_floating_text(u, "Hiding!", 2);
      alert_foes_of_abil_user(static_cast<int16_t>(-s.amount), 0);
      return;
    case 160:
    case 165: return;
    case 161:
      g_abil_shake_start_ms = g_now_ms;
      g_abil_shake_ms = s.node->base_amount;
      return;
    case 162: summon_random(s); return;
    case 163:
      if (summon_allowed(s, true)) summon_pet(s, type);
      return;
    case 179: summon_from_prism(s); return;
    case 164:
      if (!passes_roll(s)) return;
      g_abil_damage_pct = clamp_to_short(g_abil_damage_pct + s.node->base_amount);
      g_abil_status_pct = clamp_to_short(g_abil_status_pct + s.node->base_amount);
      g_abil_heal_pct = clamp_to_short(g_abil_heal_pct + s.node->base_amount);
      return;
    case 166: revive_party(clamp_to_short(int32_t{s.power} * 4), 0, 1); return;
    case 167: {
      const int16_t pet = find_summon_of(u);
      if (pet < 0) {
        add_log_message("You can't cast this spell unless you have a pet.", kLogRefusal);
        return;
      }
      heal_char(pet, s.amount_h, 1);
      return;
    }
    case 174: teleport(s); return;
    case 175: lesson(s); return;
    case 176:
      if (char_slot_ok(g_abil_summoned)) give_char_status(g_abil_summoned, type, s.amount_s, 1, 0);
      return;
    case 177: unlock_nearby_objects(s); return;
    case 178: capture_soul(g_party, u, t); return;
    case 180: advance_ritual(); return;
    default: return;
  }
}

}  // namespace

bool abil_node_waiting() {
  if (g_abil_node < 0 || g_abil_node >= kAbilityNodes) return false;
  if (timer_reached(g_now_ms, g_abil_node_start_ms + hold_ms(kLongestHoldMs))) return false;
  if (is_combat() && anything_is_moving()) return true;
  const ability_def* def = abil_def_in_use();
  if (def == nullptr) return false;
  const ability_node& node = def->nodes[g_abil_node];
  if (node.node_type == kKindShake) {
    if (timer_reached(g_now_ms, g_abil_shake_start_ms + hold_ms(g_abil_shake_ms))) return false;
    if (get_ran(1, 0, 1) == 0)
      g_shake_offset = {get_ran(1, 0, 40) - 20, get_ran(1, 0, 40) - 20};
    return true;
  }
  if (node.node_type == kKindWait)
    return !timer_reached(g_now_ms, g_abil_node_start_ms + hold_ms(node.effect_type));
  return false;
}

void run_abil_node() {
  if (!g_abil_running) {
    g_shake_offset = {0, 0};
    return;
  }
  if (++g_abil_steps >= kMaxSteps) {
    end_ability(false);
    return;
  }
  const ability_def* def = abil_def_in_use();
  if (def == nullptr || g_abil_user < 0 || g_abil_user >= kCharSlots) {
    // An ability or user that names nothing (a broken definition or save): the engine is freed.
    add_log_message("Tried to launch non-existant abil.", kLogRefusal);
    end_ability(false);
    return;
  }
  if (g_abil_node >= 0 && g_abil_node < kAbilityNodes) {
    const ability_node& current = def->nodes[g_abil_node];
    if ((current.hold_abil != 0 || current.node_type == kKindWait) && abil_node_waiting()) return;
  }
  g_shake_offset = {0, 0};
  if (++g_abil_node >= kAbilityNodes) {
    end_ability(false);
    return;
  }

  node_step s = {};
  s.user = g_abil_user;
  s.def = def;
  s.node = &def->nodes[g_abil_node];
  s.kind = s.node->node_type;
  s.sound = true;
  if (s.kind < 0) {
    if (!start_offhand_strike(s)) end_ability(true);
    return;
  }

  s.aim_tile = {g_abil_target_loc.x >> 8, g_abil_target_loc.y >> 8};
  s.target = find_char_at_loc(s.aim_tile.x, s.aim_tile.y);
  if (s.target >= 0) s.centre = box_centre(g_chars[s.target].pos.box);
  g_abil_node_start_ms = g_now_ms;

  const ability_node& node = *s.node;
  if (node.require_hit != 0 && s.kind < 20 &&
      (!char_slot_present(s.target) || g_abil_roll1[s.target] == kRollMiss))
    return;
  const int16_t linked = def->skill_ability_linked_to;
  s.l_base = linked >= 0 ? get_char_stat(g_chars[s.user], linked, false) : int16_t{0};
  if ((node.min_training >= 0 && s.l_base < node.min_training) ||
      (node.max_training >= 0 && s.l_base >= node.max_training))
    return;
  compute_amounts(s);

  if (s.kind <= 3 && s.target >= 0 && g_abil_roll1[s.target] != kRollMiss) {
    const char_record& foe = g_chars[s.target];
    if (char_has_special_ability(foe, 23) && get_char_status(s.user, kStatusEnlightened) <= 0) {
      add_log_message("Something clouds your mind. The attack is turned aside.", kLogNotice);
      g_abil_roll1[s.target] = kRollMiss;
    }
    if (g_abil_roll1[s.target] != kRollMiss && char_has_special_ability(foe, 24) &&
        get_char_status(s.user, kStatusDeathCurse) <= 0) {
      add_log_message(
          "Your foe is partially in the nether realms. Your blow passes through its target.",
          kLogNotice);
      g_abil_roll1[s.target] = kRollMiss;
    }
  }

  if (kind_is_undefined(s.kind))
    add_log_message("Undefined node in ability.", kLogRefusal);
  else
    carry_out(s);
  if (s.sound && node.sound >= 0) g_feedback.play_sound(node.sound, 255);
}

KEEP_SESSION_STATE(g_unlock_strength);
