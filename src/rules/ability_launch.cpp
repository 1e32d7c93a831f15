// Launching an ability: costs, speed procs, the user's percentages and power, the rolls of every
// creature, and the reactions to a weapon hit.
#include "rules/ability_launch.h"

#include <algorithm>

#include "rules/ability_engine.h"
#include "rules/ability_nodes.h"
#include "rules/char_placement.h"
#include "rules/damage.h"
#include "rules/statuses.h"
#include "script/definitions.h"
#include "world/calendar.h"
#include "world/char_actions.h"
#include "world/char_queries.h"
#include "world/definition_records.h"
#include "world/feedback_port.h"
#include "world/game_state.h"
#include "world/log_lines.h"
#include "world/map_fields.h"
#include "world/party_record.h"
#include "world/utilities.h"

namespace {

// Abilities whose power grows with a spell skill: the mage spells with skill 18, the priest
// spells with skill 19.
constexpr int16_t kMageSpellAbils[25] = {60,  185, 149, 120, 160, 118, 129, 121, 61,
                                         150, 186, 90,  178, 119, 66,  192, 151, 167,
                                         187, 123, 127, 93,  188, 152, 91};
// abil_power walks both lists to the end without stopping at a match. No number may therefore
// appear twice, within a list or across the two, or the skill would be added twice.
constexpr int16_t kPriestSpellAbils[25] = {6,   8,   62,  161, 162, 92,  189, 153, 124,
                                           117, 9,   7,   125, 163, 164, 154, 122, 65,
                                           175, 169, 155, 166, 128, 165, 190};
constexpr int16_t kMageSkill = 18;
constexpr int16_t kPriestSkill = 19;

// The speed procs, in the order they are tried.
struct SpeedProc {
  // The shout floats over the user. The sentence is joined to the user's name in the log, which is
  // why it starts with a space.
  const char* shout;
  const char* sentence;
};
// The position in this table is the proc number chosen in pay_ability_costs, so the order of the
// two must match.
constexpr SpeedProc kSpeedProcs[3] = {
    {"Hasted!", " experiences a sudden burst of speed."},
    {"Mirthwort!", " feels reality slow down. Must be the mirthwort!"},
    {"Snipe!", " fires off a shot very quickly."},
};

// A status a special ability gives with a melee hit: amount = level / divisor + add (divisor 0:
// add alone). The first text follows the name of the one who acts; the second, when there is
// one, follows the other's name.
struct HitStatus {
  int16_t ability;
  int16_t status;
  // Zero means that the level plays no part; hit_status_amount tests for it before dividing.
  int16_t divisor;
  int16_t add;
  const char* text;
  const char* text2;
};
// Special abilities of the target that strike back at the attacker (8, spines, is damage).
constexpr HitStatus kTargetSpecials[7] = {
    {1, 1, 6, 2, " feels confused after the blow lands.", nullptr},
    {2, 3, 6, 2, " feels sluggish after the blow lands.", nullptr},
    {3, 7, 6, 2, " is sprayed by acid from the wound.", nullptr},
    {4, 6, 4, 2, " is sprayed by venom from the wound.", nullptr},
    {5, 35, 8, 2, " loses control after touching this foe.", nullptr},
    {6, 38, 0, 2, " feels dizzy moments after striking the blow.", nullptr},
    {7, 5, 6, 2, " feels weaker after the blow lands.", nullptr},
};
constexpr int16_t kSpinesSpecial = 8;
// Special abilities of the attacker that hurt the one it hits.
constexpr HitStatus kUserSpecials[7] = {
    {10, 6, 4, 3, " drips poison into the wound.", nullptr},
    {11, 7, 4, 2, " drips searing venom into the wound.", nullptr},
    {12, 36, 10, 2, " overwhelms ", " with terror."},
    {13, 35, 10, 2, " clouds the mind of ", "."},
    {14, 38, 0, 2, " knocks ", " silly."},
    {15, 3, 6, 2, " makes time slow down for ", "."},
    {16, 8, 6, 2, " covers ", " with lightning."},
};

int16_t skill(const char_record& ch, int16_t s) { return get_char_stat(ch, s, true); }
// get_char_trait takes the trait first and the character second, the reverse of get_char_stat;
// these short forms give both the same order.
int16_t trait(const char_record& ch, int16_t t) { return get_char_trait(t, ch); }
int16_t item_key(const char_record& ch, int16_t key) {
  return equipped_item_bonus(key, ch, nullptr, 0);
}

// Integer division drops the remainder: level 13 with divisor 6 and add 2 gives 2 + 2 = 4. Both
// callers pass the attacker's level.
int16_t hit_status_amount(const HitStatus& h, int16_t level) {
  return static_cast<int16_t>((h.divisor > 0 ? level / h.divisor : 0) + h.add);
}

// Weapon, melee, missile and spell as the percentages and the power tell abilities apart.
struct AbilKind {
  bool weapon;
  bool melee;
  bool missile;
  bool spell;
};

// A weapon ability that costs energy is not a spell here, and a free ability without a weapon is
// neither weapon nor spell, so it receives only the bonuses common to all kinds.
AbilKind kind_of(const ability_def& def) {
  const int16_t cls = ability_attack_class(def);
  const bool weapon = def.uses_weapon != 0;
  return {weapon, cls == 0, cls == 1, !weapon && def.energy_cost > 0};
}

// The flag has to be cleared first, because reset_abil_engine refuses while it is set. launch_abil
// calls this before any cost is paid, so a refused use is free.
void refuse_pet_rule(const char* text) {
  add_log_message(text, kLogRefusal);
  g_abil_in_use = 0;
  reset_abil_engine();
}

// Energy, fatigue, action points (with the speed procs), ammunition and the no-walk flag of an
// ability used without an item.
void pay_ability_costs(int16_t u, const ability_def& def) {
  char_record& user = g_chars[u];
  // Only the party's slots pay energy; other creatures use their abilities without losing any.
  if (u < kPartySlots) {
    // Five percent is saved per point of skill 23 and trait 30 together: 4 and 2 points make a
    // saving of 30.
    const int16_t saving = clamp_to_short((skill(user, 23) + trait(user, 30)) * 5);
    user.energy = clamp_to_short(user.energy - reduce_by_percent(def.energy_cost, saving));
  }
  if (def.fatigue > 0) give_char_status(u, kStatusFatigued, def.fatigue, 1, 1);

  const bool missile_shot = def.uses_weapon != 0 && ability_attack_class(def) == 1;
  int proc = -1;
  // A proc needs more than 5000 action points and a clear latch. The latch is set below when one
  // fires, which bars another until it is cleared elsewhere.
  if (user.stun_latch == 0 && user.action_points > 5000) {
    // The procs are tried in turn and at most one fires; a later roll is made only when the
    // earlier ones failed. The missile proc succeeds on a roll below five times skill 17, so 4
    // points need a roll below 20.
    if (get_char_status(u, kStatusHasted) > 0 && get_ran(1, 0, 100) < 35)
      proc = 0;
    else if (get_char_status(u, kStatusMirthwort) > 0 && get_ran(1, 0, 100) < 35)
      proc = 1;
    else if (missile_shot && get_ran(1, 0, 100) < skill(user, 17) * 5)
      proc = 2;
  }
  if (proc >= 0) {
    add_log_message_num(user.name, kSpeedProcs[proc].sentence, "", "", -1, "");
    g_feedback.add_floating_text(u, kSpeedProcs[proc].shout, 0);
    // A proc makes the ability cost 5000 action points instead of 9000.
    spend_action_points(user, 5000);
    user.stun_latch = 1;
  } else {
    spend_action_points(user, 9000);
  }

  item_record& ammo = user.items[10];
  // One unit of ammunition goes per launch, and an empty ammunition slot does not stop the shot
  // here.
  if (missile_shot && ammo.item_type >= 0 && ammo.amount > 0) use_item_charge(ammo);
  // Ability 17 alone leaves the flag as it was.
  if (ability_used != 17) user.quick_action = 1;
}

}  // namespace

// Checks come first, then payment, percentages, rolls and the first nodes. Every refusal lies
// before the payment, so a use that is turned down costs nothing.
void launch_abil() {
  const int16_t u = g_abil_user;
  if (!char_slot_present(u)) {
    add_log_message("Char using abil not present.", kLogRefusal);
    return;
  }
  const ability_def* def = abil_def_in_use();
  if (def == nullptr) {
    // A number from a script or a definition that names no ability: the engine is freed so
    // that it does not stay blocked.
    add_log_message("Tried to launch non-existant abil.", kLogRefusal);
    g_abil_in_use = 0;
    reset_abil_engine();
    return;
  }
  char_record& user = g_chars[u];
  const bool item_in_use = g_abil_item.item_type >= 0;
  // The slot must hold an item as well as be in range, because the charge is taken from that
  // record below, not from the engine's copy.
  if (item_in_use && (g_abil_item_slot < 0 || g_abil_item_slot >= kCharItemSlots ||
                      user.items[g_abil_item_slot].item_type < 0)) {
    add_log_message("Item being used not defined.", kLogRefusal);
    return;
  }
  if (def->when_use == 5 && find_summon_of(u) < 0) {
    refuse_pet_rule("You have to have a pet to use this ability.");
    return;
  }
  if (def->when_use == 15 && find_summon_of(u) >= 0) {
    refuse_pet_rule("You can't cast summon spells when you already have a pet.");
    return;
  }

  // An item use costs a charge and 5000 action points; it takes no energy, fatigue or ammunition
  // and sets no quick_action.
  if (item_in_use) {
    use_item_charge(user.items[g_abil_item_slot]);
    spend_action_points(user, 5000);
  } else {
    pay_ability_costs(u, *def);
  }
  // Must run before abil_power(0), which adds the g_abil_to_hit set here.
  calc_abil_percentages();

  const int16_t damage_type = ability_damage_type(*def);
  // Without a damage type nothing is rolled, and the per-creature tables keep what they held.
  if (damage_type >= 0) {
    // Power and critical chance depend on the user alone, so they are worked out once for all
    // creatures.
    const int16_t power = abil_power(0);
    const int16_t critical = char_critical_chance(user);
    // Every present creature gets its rolls, the user included, whether or not the ability will
    // reach it.
    for (int16_t i = 0; i < kCharSlots; ++i) {
      if (!char_slot_present(i)) continue;
      const char_record& ch = g_chars[i];
      // The miss chance is defence minus power, before roll_abil_outcome limits it: defence 60
      // against power 40 gives 20.
      roll_abil_outcome(i, clamp_to_short(char_defense_value(ch, damage_type) - power), critical,
                        char_parry_chance(ch), char_riposte_chance(ch),
                        get_char_status(i, kStatusDazed) > 0, def->abil_type, damage_type);
    }
  }

  g_abil_running = 1;
  // The first three node steps run at once; the game's steps carry on from there.
  for (int k = 0; k < 3; ++k) run_abil_node();
}

void roll_abil_outcome(int16_t slot, int16_t miss, int16_t critical, int16_t parry,
                       int16_t riposte, bool dazed, int16_t abil_type, int16_t damage_type) {
  if (slot < 0 || slot >= kCharSlots) return;
  // The limits keep every attack uncertain: at least 5 to miss, and at most 95 for damage type 0
  // or 90 for the others.
  const int16_t cap = damage_type == 0 ? 95 : 90;
  miss = std::clamp<int16_t>(miss, 5, cap);
  g_abil_miss_pct[slot] = miss;
  auto roll = [miss, critical]() -> uint8_t {
    const int16_t r = get_ran(1, 1, 100);
    uint8_t result = r >= miss ? kRollHit : kRollMiss;
    // The critical test comes last and ignores the miss chance. With miss 30 and critical 10,
    // rolls below 30 miss, 30 to 89 hit and 90 upward are critical. With miss 95, a 92 is still
    // critical.
    if (r >= 100 - critical) result = kRollCritical;
    return result;
  };
  g_abil_roll1[slot] = roll();
  g_abil_roll2[slot] = roll();
  // A parry turns both rolls into misses, even a critical one. Only types 0 and 2 can be parried,
  // not type 1, and a dazed creature neither parries nor ripostes.
  if (!dazed && get_ran(1, 0, 100) < parry &&
      (abil_type == kAbilTypeMelee || abil_type == kAbilTypeMissile)) {
    g_abil_parried[slot] = 1;
    g_abil_roll1[slot] = kRollMiss;
    g_abil_roll2[slot] = kRollMiss;
  }
  // Rolled apart from the parry, so one creature can hold both flags. apply_hit_reactions carries
  // the riposte out.
  if (!dazed && get_ran(1, 0, 100) < riposte && abil_type == kAbilTypeMelee)
    g_abil_riposte[slot] = 1;
}

// Starts from the attack bonus, adds and scales step by step, and stores the results at the end.
// The order matters, because each multiplication also scales everything added before it. With an
// item it returns at once and leaves the engine's values untouched.
void calc_abil_percentages() {
  const ability_def* def = abil_def_in_use();
  if (def == nullptr || !char_slot_present(g_abil_user) || g_abil_item.item_type >= 0) return;
  const int16_t u = g_abil_user;
  const char_record& user = g_chars[u];
  const AbilKind k = kind_of(*def);
  const int32_t bonus = user.attack_bonus;
  // t is the to-hit bonus, d the damage, s the status and h the healing percentage.
  int32_t t = bonus, d = 100 + bonus, s = 100 + bonus, h = 100 + bonus;
  auto all_three = [&](int32_t add) {
    d += add;
    s += add;
    h += add;
  };

  if (k.weapon && k.melee) {
    const item_record& off_hand = user.items[3];
    if (off_hand.item_type >= 0 && item_variety(off_hand) == 3) {
      // Fighting with an off-hand weapon starts at 65 percent and improves with training. Skill 15
      // at 5 and trait 22 at 1 give 78, so to-hit falls by 22 and a damage of 100 becomes 78.
      // There is no upper limit, so above 100 it turns into a gain.
      const int32_t f = 65 + 2 * skill(user, 15) + 3 * trait(user, 22) + 2 * trait(user, 23);
      t += f - 100;
      d = d * f / 100;
    }
    // Added after the off-hand factor, so that factor does not shrink it.
    d += 3 * skill(user, 9);
    t += skill(user, 9);
  }
  if (k.weapon && k.missile) {
    d += 4 * skill(user, 12);
    t += skill(user, 12);
  }
  if (k.spell) all_three(2 * skill(user, 20));
  const int16_t s27 = skill(user, 27);
  d += s27;
  // To-hit gets only half the skill, rounded down: 5 points add 2 here and 5 to each percentage.
  t += s27 / 2;
  s += s27;
  h += s27;
  t += item_key(user, 202);

  const int16_t species = get_char_species(user);
  if (k.weapon && k.melee) {
    d += item_key(user, 213) + ((def->skill_ability_linked_to == 5 && species == 3) ? 10 : 0);
    t += 5 * trait(user, 10);
    d += 3 * trait(user, 12);
  } else if (k.weapon && k.missile) {
    d += item_key(user, 220) + (species == 2 ? 10 : 0);
    t += 5 * trait(user, 11);
    d += 3 * trait(user, 15);
  }
  if (k.spell) {
    h += item_key(user, 219) + 3 * trait(user, 31);
    d += item_key(user, 214) + 3 * trait(user, 33);
    s += item_key(user, 217) + 5 * trait(user, 32);
    if (party_trait_total(61) > 0) all_three(1);
  }

  const int32_t n = trait(user, 60);
  const int16_t* items = g_party.spec_items;
  t -= 2 * n;
  // Entry 61 raises damage alone, 62 damage and status, and 63 healing alone, while 66 and 67
  // lower all three. Two of entry 61 add 4.
  d += 2 * items[61] + 5 * items[62] - 2 * items[66] - 10 * items[67] - 2 * n;
  s += 5 * items[62] - 2 * items[66] - 10 * items[67] - 2 * n;
  h += 10 * items[63] - 2 * items[66] - 10 * items[67] - 2 * n;

  // These statuses stack by multiplying in turn, rounding down each time: damage 130 becomes 143
  // when blessed, 171 with mirthwort too and 145 when cursed as well.
  if (get_char_status(u, kStatusBlessed) > 0) {
    t += 2;
    d = d * 11 / 10;
  }
  if (get_char_status(u, kStatusMirthwort) > 0) {
    t += 2;
    d = d * 12 / 10;
  }
  if (get_char_status(u, kStatusCursed) > 0) {
    t -= 3;
    d = d * 85 / 100;
  }
  // The cloaks grow with their status level: level 3 adds 50 here and 40 for the other two. They
  // are added after the factors above, so a blessing does not enlarge them.
  if (k.weapon && k.missile && get_char_status(u, kStatusCloakOfArrows) > 0) d += 10 * get_char_status(u, kStatusCloakOfArrows) + 20;
  if (k.weapon && k.melee && get_char_status(u, kStatusCloakOfBlades) > 0) d += 10 * get_char_status(u, kStatusCloakOfBlades) + 10;
  if (k.spell && get_char_status(u, kStatusCloakOfPower) > 0) all_three(10 * get_char_status(u, kStatusCloakOfPower) + 10);
  if (get_char_status(u, kStatusShocked) > 0) all_three(-15);
  if (user.attitude < 10 && get_field_type(0, user.pos.tile_x, user.pos.tile_y) == 5)
    all_three(15);
  if (!k.weapon && get_sdf(4, 0) == 3) all_three(25);

  // Each level of the wound takes 5 percent off, up to 15 levels, so at least a quarter remains.
  // At level 4 a damage of 140 becomes 112. To-hit is not affected.
  const int32_t wounds = std::min<int32_t>(get_char_status(u, kStatusLastingWound), 15);
  d = d * (20 - wounds) * 5 / 100;
  s = s * (20 - wounds) * 5 / 100;
  h = h * (20 - wounds) * 5 / 100;

  // Guards the table lookup below. A type beyond the table is logged, and the calculation goes on
  // without the combat type's share.
  if (user.creature_type >= kNumCreatureDefs) {
    add_log_message("Error: Creature type out of range.", kLogRefusal);
  } else {
    const int16_t combat_type = g_creature_defs[user.creature_type].combat_type;
    if (combat_type == 1) d -= 25;
    if (combat_type == 2) d += 30;
  }

  const int16_t holiday = get_holiday();
  // Decided by energy cost, not by kind, so weapon abilities that cost energy change too. Damage
  // 150 becomes 180 on holiday 1 and 112 on holiday 2.
  if (def->energy_cost > 0) {
    if (holiday == 1) {
      d = d * 6 / 5;
      s = s * 6 / 5;
      h = h * 6 / 5;
    } else if (holiday == 2) {
      d = d * 3 / 4;
      s = s * 3 / 4;
      h = h * 3 / 4;
    }
  }
  if (species == 8) {
    if (holiday == 4) d = d * 6 / 5;
    if (holiday == 5) d = d * 3 / 4;
  }

  // The sums are kept in 32 bits until here, so only the final values are limited to the short
  // range.
  g_abil_to_hit = clamp_to_short(t);
  g_abil_damage_pct = clamp_to_short(d);
  g_abil_status_pct = clamp_to_short(s);
  g_abil_heal_pct = clamp_to_short(h);
}

// Mode 0 gives the power set against a defence, with the level and main skills weighted by 5; mode
// 1 gives the smaller number used for the dice of the amounts.
int16_t abil_power(int16_t mode) {
  const int32_t m = mode == 0 ? 5 : 1;
  int32_t p = 0;
  const ability_def* def = abil_def_in_use();
  const bool user_present = char_slot_present(g_abil_user);
  if (g_abil_item.item_type >= 0) {
    // For an item only its level counts, not the user's skills: level 6 gives 30 in mode 0 and 6
    // in mode 1. The user's rank is still added further down.
    p = m * item_level(g_abil_item);
  } else if (user_present && def != nullptr) {
    char_record& user = g_chars[g_abil_user];
    const int16_t cls = ability_attack_class(*def);
    // Multiplied before it is halved: level 7 gives 35 / 2 = 17 in mode 0 and 3 in mode 1.
    p = m * user.level / 2;
    // Damage type 0 adds skill 0 for attack class 0 and skill 1 otherwise; types 1 to 7 add skill
    // 2. Any other type adds no skill here.
    const int16_t damage_type = ability_damage_type(*def);
    if (damage_type == 0)
      p += m * skill(user, cls == 0 ? 0 : 1);
    else if (damage_type >= 1 && damage_type <= 7)
      p += m * skill(user, 2);
    if (g_abil_slot_used >= 0 && g_abil_slot_used < kCharAbilSlots) {
      // A reference, not a copy: with special ability 26 the zero is written into the user's own
      // record and stays there after the call.
      creature_abil_slot& slot = user.abil_slots[g_abil_slot_used];
      if (user.special_abil == 26) slot.level = 0;
      // Counts 5 per slot level in both modes, since it is not weighted by m.
      p += 5 * slot.level;
    }

    const item_record* weapon = nullptr;
    if (def->uses_weapon) {
      if (g_abil_weapon.item_type >= 0) {
        weapon = &g_abil_weapon;
      } else {
        // An ability of class 0 or in slot 0 uses the weapon in items[0], any other the one in
        // items[1]. An empty hand leaves weapon null, and its level and linked skill are left out.
        const item_record& held = (cls == 0 || g_abil_slot_used == 0) ? user.items[0] : user.items[1];
        if (held.item_type >= 0) weapon = &held;
      }
    }
    // The skill linked to the weapon's own ability replaces the one of the ability in use, but
    // only when the weapon names a valid ability that has a linked skill.
    int16_t linked = def->skill_ability_linked_to;
    if (weapon != nullptr) {
      const int16_t weapon_abil = item_ability(*weapon);
      if (weapon_abil >= 0 && weapon_abil < kNumAbilityDefs &&
          g_ability_defs[weapon_abil].skill_ability_linked_to >= 0)
        linked = g_ability_defs[weapon_abil].skill_ability_linked_to;
    }
    if (linked >= 0) p += skill(user, linked);
    // A weapon lends its level to the dice of the amounts.
    if (mode == 1 && weapon != nullptr) p += item_level(*weapon);
    for (int16_t a : kMageSpellAbils)
      if (a == ability_used) p += skill(user, kMageSkill);
    for (int16_t a : kPriestSpellAbils)
      if (a == ability_used) p += skill(user, kPriestSkill);
  }
  if (user_present) {
    const char_record& user = g_chars[g_abil_user];
    const int32_t rank = user.rank;
    // Rank adds a tenth of the power per point and a flat share: power 40 at rank 2 in mode 0
    // gives 40 + 8 + 20 = 68, in mode 1 it gives 52.
    p = p + p * rank / 10 + 2 * rank * m;
    if (mode == 0) {
      // Only the attack power takes the to-hit bonus, so in mode 0 the result depends on
      // calc_abil_percentages having run.
      p += g_abil_to_hit;
      // Each blessed item in slots 0 to 20 adds 3, so three of them add 9; items in later slots do
      // not count.
      for (int i = 0; i <= 20; ++i) {
        const item_record& item = user.items[i];
        if (item.item_type >= 0 && (item.flags & kItemFlagBlessed)) p += 3;
      }
    }
  }
  return clamp_to_short(p);
}

void show_miss_or_parry(int16_t slot) {
  if (slot < 0 || slot >= kCharSlots) return;
  // Moving the flag from 1 to 2 shows the parry once. miss_shown is set as well, so a second
  // missed strike does not put "Missed" over the same creature.
  if (g_abil_parried[slot] == 1) {
    g_abil_parried[slot] = 2;
    g_abil_miss_shown[slot] = 1;
    g_feedback.add_floating_text(slot, "Parry!", 0);
    g_feedback.play_sound(99, 255);
  } else if (!g_abil_miss_shown[slot]) {
    g_feedback.add_floating_text(slot, "Missed", 0);
    g_abil_miss_shown[slot] = 1;
  }
}

void apply_hit_reactions(int16_t target, int16_t damage, int16_t power) {
  const int16_t u = g_abil_user;
  if (target < 0 || target >= kCharSlots || u < 0 || u >= kCharSlots) return;
  const ability_def* def = abil_def_in_use();
  // Covers types 0 and 1, while a riposte can only be flagged for type 0.
  const bool melee_blow =
      def != nullptr && (def->abil_type == kAbilTypeMelee || def->abil_type == kAbilTypeClose);
  const char_record& user = g_chars[u];
  const char_record& victim = g_chars[target];

  if (melee_blow && get_char_status(target, kStatusSpines) > 0) {
    g_feedback.add_floating_text(u, "Spines!", 2);
    damage_char(u, get_ran(power, 1, 2), 0, 0, 0, 1);
  }
  if (g_abil_riposte[target] == 1) {
    // Marked as done before the damage is dealt, so each creature ripostes at most once per
    // launch. The attacker takes the same amount it dealt.
    g_abil_riposte[target] = 2;
    g_feedback.add_floating_text(target, "Riposte!", 0);
    g_feedback.play_sound(98, 255);
    add_log_message_num(victim.name, " ripostes the attack.", "", "", -1, "");
    damage_char(u, damage, 0, 0, 0, 1);
  }
  if (!melee_blow) return;

  // The loop does not stop at the first match, so a target with several of these abilities gives
  // the attacker every one of their statuses.
  for (const HitStatus& h : kTargetSpecials) {
    if (!char_has_special_ability(victim, h.ability)) continue;
    add_log_message_num(user.name, h.text, "", "", -1, "");
    give_char_status(u, h.status, hit_status_amount(h, user.level), 1, 0);
  }
  if (char_has_special_ability(victim, kSpinesSpecial)) {
    add_log_message_num(user.name, " is wounded by spines.", "", "", -1, "");
    // A fifth of the damage, rounded down: 23 returns 4, and a blow below 5 returns 0.
    damage_char(u, static_cast<int16_t>(damage / 5), 0, 0, 0, 1);
  }
  // A null text2 marks a sentence that ends after the attacker's name and text; otherwise the
  // victim's name stands between the two texts, as in "A overwhelms B with terror."
  for (const HitStatus& h : kUserSpecials) {
    if (!char_has_special_ability(user, h.ability)) continue;
    if (h.text2 == nullptr)
      add_log_message_num(user.name, h.text, "", "", -1, "");
    else
      add_log_message_num(user.name, h.text, victim.name, h.text2, -1, "");
    give_char_status(target, h.status, hit_status_amount(h, user.level), 1, 0);
  }
}
