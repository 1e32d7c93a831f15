// Damage, resistances, healing, energy and death.
#include "rules/damage.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "rules/player_orders.h"
#include "rules/statuses.h"
#include "rules/threat_memory.h"
#include "script/script_hosts.h"
#include "world/anim_record.h"
#include "world/blockage.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/feedback_port.h"
#include "world/game_state.h"
#include "world/items.h"
#include "world/log_lines.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/placement.h"
#include "world/settings_record.h"
#include "world/utilities.h"
#include "world/view_state.h"

namespace {

// The item modifier key that lowers the damage of each type 0..7 reaching the wearer.
constexpr int16_t kResistKeys[8] = {200, 205, 206, 209, 207, 208, 212, 210};
constexpr int16_t kResistAllKey = 204;
constexpr int kResistListSize = 40;

// The burst of effects a hit of each type 0..6 plays on its target.
constexpr int16_t kHitSfx[7] = {23, 17, 0, 14, 13, 12, 8};

// Statistics counted per damage type 0..6 (-1: not counted), for hits on the party's foes and
// on the party's side.
constexpr int16_t kFoeDamageStat[7] = {2, 5, 3, -1, 6, 7, 4};
constexpr int16_t kFriendDamageStat[7] = {9, 12, 10, -1, 13, 14, 11};
constexpr int16_t kStatFoesKilled = 0;
constexpr int16_t kStatDamageToFoes = 1;
constexpr int16_t kStatDamageToParty = 8;
constexpr int16_t kStatPartyFallen = 17;

// The log line of a hit by type; types 7..9 use the first.
constexpr const char* kHitLines[7] = {
    "%s takes %d points of physical damage. (%d blocked.)",
    "%s takes %d points of magical damage. (%d resisted.)",
    "%s takes %d points of fire damage. (%d resisted.)",
    "%s takes %d points of disruption damage. (%d resisted.)",
    "%s takes %d points of poison damage. (%d resisted.)",
    "%s takes %d points of acid damage. (%d resisted.)",
    "%s takes %d points of cold damage. (%d resisted.)",
};

// A party member's cry when it falls, by (sprite template - 150) / 5.
constexpr int16_t kPartyDeathSounds[24] = {40, 41, 40, 41, 41, 40, 40, 41, 41, 40, 41, 41,
                                           40, 40, 40, 40, 63, 63, 63, 63, 64, 64, 64, 64};

constexpr int16_t kMaxLastingWounds = 10;

// The character's creature definition; a type past the table (a damaged record or a script's
// number) is logged and has none.
const creature_def* def_of(const char_record& ch) {
  // A freed creature slot has type -1 and gets a quiet null, so callers must test the result
  // before they read a field.
  if (ch.creature_type < 0) return nullptr;
  if (ch.creature_type >= kNumCreatureDefs) {
    add_log_message("Error: Creature type out of range.", kLogRefusal);
    return nullptr;
  }
  return &g_creature_defs[ch.creature_type];
}

// A template number outside the table gives null without a log line, unlike def_of. pose_frames
// turns that null into 0 frames, which the animation code below reads as "no such pose".
const template_def* template_of(const char_record& ch) {
  const int16_t t = ch.graphic.template_num;
  if (t < 0 || t >= kNumTemplateDefs) return nullptr;
  return &g_template_defs[t];
}

// Frames of a pose of the character's sprite; 0 when it has none.
int16_t pose_frames(const char_record& ch, int pose) {
  const template_def* t = template_of(ch);
  return t == nullptr ? 0 : t->num_icons[pose];
}

// The species as the definition gives it (-1 without one).
int16_t def_species(const char_record& ch) {
  const creature_def* def = def_of(ch);
  return def == nullptr ? -1 : def->creature_type;
}

// Takes x percent off b, rounding toward zero: reduce(95, 10) is 95 * 90 / 100 = 85. A negative x
// raises b, and an x above 100 turns it negative.
int32_t reduce(int32_t b, int32_t x) { return b * (100 - x) / 100; }

int16_t skill(const char_record& ch, int16_t s) { return get_char_stat(ch, s, true); }

// The sound of a fall, varied with rolls of its own, or -1.
int16_t death_sound(int16_t target, int16_t silent) {
  // The silent flag holds back only a creature's own slain sound; a party member's cry is still
  // chosen.
  const char_record& ch = g_chars[target];
  int16_t sound = -1;
  if (target >= kPartySlots) {
    const creature_def* def = def_of(ch);
    if (def != nullptr && !silent) sound = def->sound_when_slain;
  } else {
    // Template 163 gives 13 / 5 = 2, the third entry. The test for 150 must stay beside the index
    // test, because 146 would also divide down to 0. Templates 150 to 269 are covered.
    const int index = (ch.graphic.template_num - 150) / 5;
    if (ch.graphic.template_num >= 150 && index < 24) sound = kPartyDeathSounds[index];
  }
  // The chain tests the sound picked above and changes it at most once, so a replacement such as
  // 74 is not varied again. Creatures whose slain sound is 40, 41, 63 or 64 go through the same
  // rolls as the party.
  if (sound == 40 && get_ran(1, 0, 100) < 66)
    sound = static_cast<int16_t>(get_ran(1, 0, 1) == 0 ? 74 : 75);
  else if (sound == 41 && get_ran(1, 0, 100) < 66)
    sound = static_cast<int16_t>(get_ran(1, 0, 1) == 0 ? 72 : 73);
  else if (sound == 63 && get_ran(1, 0, 100) < 50)
    sound = 295;
  else if (sound == 64 && get_ran(1, 0, 100) < 50)
    sound = 71;
  else if (sound == 298 && target >= kPartySlots && get_ran(1, 0, 100) < 50)
    sound = 299;
  return sound;
}

// The blow reached the health (or was lethal).
void fell_char(int16_t target, int16_t silent) {
  char_record& ch = g_chars[target];
  // An unkillable character is set to exactly 1 health whatever it had before, and the return
  // skips the sound, the statistics and the death animation. This holds for lethal blows too.
  if (ch.unkillable) {
    ch.health = 1;
    return;
  }
  // Health drops below 1 before anything else happens, so damage_char turns away further hits
  // while the dying animation plays.
  ch.health = -1;
  const int16_t sound = death_sound(target, silent);
  if (sound >= 0 && !g_feedback.sound_is_playing(sound)) g_feedback.play_sound(sound, 255);
  if (target < kPartySlots) {
    ch.statuses[kStatusLastingWound] = static_cast<int16_t>(
        std::min<int>(ch.statuses[kStatusLastingWound] + 1, kMaxLastingWounds));
    add_stat(kStatPartyFallen, 1);
    // A falling party member waits at 0, and kill_char later sets -1. This must come before
    // play_death_effect, which can call kill_char at once and would otherwise have its -1
    // overwritten.
    ch.health = 0;
  }
  if (ch.attitude > 9 && party_can_see_char(target)) add_stat(kStatFoesKilled, 1);
  play_death_effect(target);
}

// A killed creature's experience for the party, when one of the party or a friendly summon
// was fighting it.
void award_kill_xp(int16_t target) {
  const char_record& ch = g_chars[target];
  // Credit follows the one the dying creature was targeting, not the one who struck the last blow.
  // Summoned victims (timer 100 or more) earn nothing.
  const int16_t foe = ch.foe_target;
  if (!is_hostile_to_party(target) || ch.summon_timer >= 100 || !char_slot_ok(foe)) return;
  const char_record& killer = g_chars[foe];
  if (foe >= kPartySlots && !(killer.attitude < 4 && killer.summon_timer > 99)) return;
  // Rank shifts the level used for the award: a level 10 creature counts as 8 at rank -1, 13 at
  // rank 1 and 16 at rank 2. The same figure is added to the first aid pool.
  int16_t level = ch.level;
  if (ch.rank == -1) level -= 2;
  if (ch.rank == 1) level += 3;
  if (ch.rank == 2) level += 6;
  award_party_xp(12, level, 0);
  g_party.first_aid_pool = clamp_to_short(g_party.first_aid_pool + level);
}

void collect_delivery_bodies(int16_t creature_type) {
  for (job_record& job : g_party.jobs) {
    if (job.kind != 3 || job.target != creature_type) continue;
    add_log_message("You have collected a body you needed for one of your delivery missions!",
                    kLogNotice);
    // The -1 marks the job as served, so a later body does not match it again. There is no break,
    // so one body serves all open jobs that ask for this type.
    job.target = -1;
  }
}

void drop_loot(char_record& ch) {
  for (const item_record& item : ch.items) {
    if (item.item_type < 0) continue;
    // Coins go straight into the party's purse when the creature fell within 2560 world units,
    // which is 10 squares of 256. Farther away they are dropped like other items.
    if (item_variety(item) == kCoinsVariety && party_dist(ch.pos.x, ch.pos.y) <= 2560) {
      change_coins(item_value(item), 1);
      g_feedback.play_sound(5, 255);
    } else {
      drop_item(item, ch.pos.level, true, ch.pos.x, ch.pos.y);
    }
  }
}

}  // namespace

// Starts at 100 and lets the sources cut it one after another, so they compound instead of adding
// up: 10 and then 20 percent leave 72, not 70. A bad slot or type answers 100, full damage.
int16_t damage_taken_pct(int16_t target, int16_t type) {
  if (target < 0 || target >= kCharSlots) return 100;
  if (type < 0 || type >= kDamageTypes) {
    add_log_message("Error: Damage type out of bounds.", kLogRefusal);
    return 100;
  }
  const char_record& ch = g_chars[target];
  int32_t b = 100;
  const int16_t species = get_char_species(ch);
  if ((type == kDamageFire && species == 3) || (type == kDamageCold && species == 2))
    b = reduce(b, 10);

  // Only item slots 0 to 12 protect. Physical damage meets the full protection value, energy,
  // fire, acid and cold meet half of it, and the remaining types ignore it.
  for (int slot = 0; slot <= 12; ++slot) {
    const item_record& item = ch.items[slot];
    if (item.item_type < 0) continue;
    const int32_t p = item_protection(item);
    if (type == kDamagePhysical)
      b = reduce(b, p);
    else if (type == kDamageEnergy || type == kDamageFire || type == kDamageAcid ||
             type == kDamageCold)
      b = reduce(b, p / 2);
  }

  int16_t values[kResistListSize];
  auto reduce_by_item_key = [&](int16_t key) {
    // The buffer is shared by both calls of this lambda, so it is cleared first; leftovers from
    // the type's own key would otherwise be counted again under the resist-all key.
    std::fill(std::begin(values), std::end(values), int16_t{0});
    equipped_item_bonus(key, ch, values, kResistListSize);
    for (int16_t v : values)
      if (v > 0) b = reduce(b, v);
  };
  // The key table has eight entries, so types 8 and 9 must skip it and get only the resist-all
  // key.
  if (type < 8) reduce_by_item_key(kResistKeys[type]);
  reduce_by_item_key(kResistAllKey);

  // Skill points become percentages here. A mental hit on a character with 5 in skill 2 and 2 in
  // skill 21 goes from 100 to 85 and then to 79.
  if (type == kDamageMental) {
    b = reduce(b, 3 * skill(ch, 2));
    b = reduce(b, 3 * skill(ch, 21));
  }
  if (type == kDamagePoison || type == kDamageAcid) b = reduce(b, 2 * (skill(ch, 3) + skill(ch, 26)));
  if (type != kDamageCurse && type != kDamageMental) b = reduce(b, 3 * skill(ch, 8));
  b = reduce(b, skill(ch, 27));
  if (type >= 1) b = reduce(b, 3 * skill(ch, 22));

  if (get_char_status(target, kStatusResistant) > 0 && type >= 1 && type <= 6) b = b * 9 / 10;
  if (get_char_status(target, kStatusToughened) > 0 && type == kDamagePhysical) b = b * 9 / 10;
  if (get_char_status(target, kStatusEnlightened) > 0 && type == kDamageMental) b = b * 80 / 100;
  // The ward's strength deepens the cut: strength 3 leaves 70 percent of b. From strength 17 on
  // the factor is 0 or negative, which the clamp further down lifts back to 10.
  const int32_t s13 = get_char_status(target, kStatusElementalWard);
  if (s13 > 0 && (type == kDamageEnergy || type == kDamageFire || type == kDamageCold))
    b = b * (85 - 5 * s13) / 100;
  const int32_t s14 = get_char_status(target, kStatusIronWard);
  if (s14 > 0 && (type == kDamagePhysical || type == kDamageAcid)) b = b * (85 - 5 * s14) / 100;

  if (target >= kFirstCreatureSlot) {
    int32_t h = 96;
    if (type == kDamagePhysical) h = 95;
    if (type == kDamageCurse) h = 99;
    if (type == kDamagePoison || type == kDamageAcid) h = 98;
    if (type == kDamageFire && g_party.spec_items[34] > 0) b = b * 95 / 100;
    const int32_t level = ch.level;
    // Levels above 20 count half, so level 30 makes 25 steps. Every step rounds down: three
    // physical steps take 100 to 95, 90 and 85.
    const int32_t steps = std::min<int32_t>(level, 20) + (level > 20 ? (level - 20) / 2 : 0);
    for (int32_t i = 0; i < steps; ++i) b = b * h / 100;
  }

  // Gear, skills, statuses and levels together can't push the share below 10 percent. The record's
  // own resistance is applied after this floor, so it alone can bring the result to 0 or less, or
  // above 100 when it is negative. With b at 40, a resistance of 25 gives 30.
  b = std::clamp<int32_t>(b, 10, 100);
  return clamp_to_short(b * (100 - ch.resistances[type]) / 100);
}

void damage_char(int16_t target, int16_t amount, int16_t type, int16_t, int16_t lethal,
                 int16_t show) {
  if (!char_slot_present(target)) return;
  char_record& ch = g_chars[target];
  // A character already falling takes no second blow, which keeps its fall from being counted and
  // rewarded twice.
  if (ch.health <= 0) return;
  if (type < 0 || type >= kDamageTypes) {
    add_log_message("Error: Damage type out of bounds.", kLogRefusal);
    return;
  }
  const bool silent = show == 0 || g_cutscene_mode;
  // Cleared before the damage is worked out, so a hit that ends up doing nothing still has this
  // effect.
  if (ch.combat_inactive == 1) ch.combat_inactive = 0;

  int32_t a = amount;
  // Difficulty touches only damage to the party and to summons that are not hostile. A blow of 10
  // becomes 6, 10, 15 or 20 at difficulty 0 to 3.
  if (target < kPartySlots || (ch.attitude < 10 && ch.summon_timer > 99)) {
    switch (g_party.difficulty) {
      case 0: a = a * 3 / 5; break;
      case 2: a = a * 3 / 2; break;
      case 3: a = a * 2; break;
      default: break;
    }
  }
  if (get_char_status(target, kStatusProtected) > 0) a = a * 9 / 10;
  if (get_char_status(target, kStatusVulnerable) > 0) a = a * 11 / 10;
  if (get_char_status(target, kStatusInvulnerable) > 0) a = a / 5;
  if (get_char_status(target, kStatusGuarded) > 0) a = type == kDamagePhysical ? a * 6 / 10 : a * 8 / 10;

  const int16_t species = def_species(ch);
  // Curse damage works in full on species 7 and 8 and at half on species 11. Others, including a
  // character without a definition, have it set to 0.
  if (type == kDamageCurse) {
    if (species == 11)
      a = a / 2;
    else if (species != 7 && species != 8)
      a = 0;
  }
  if (type == kDamagePoison && species == 3) a = 0;
  if (target >= kFirstCreatureSlot) {
    // Creatures shrug off a further share by level, on top of the level steps in damage_taken_pct:
    // 30 percent at level 20, capped at 50 from level 34. The share is halved for types other than
    // physical.
    int16_t pct = static_cast<int16_t>(std::min(ch.level * 3 / 2, 50));
    if (type != kDamagePhysical) pct = static_cast<int16_t>(pct / 2);
    a = reduce_by_percent(clamp_to_short(a), pct);
  }

  const int16_t taken = damage_taken_pct(target, type);
  // The percentage is rolled point by point instead of multiplied, so 10 points at 70 percent give
  // about 7, and a small hit can come to nothing by luck.
  const int16_t dealt = count_percent_successes(clamp_to_short(a), taken);
  if (dealt < 1) {
    // A share below 1 means no point could get through, which sets real immunity apart from
    // unlucky rolls. This text appears even when the log line is held back.
    if (taken < 1) g_feedback.add_floating_text(target, "Immune!", 3);
    if (!silent) add_log_message_num(ch.name, " takes no damage.", "", "", -1, "");
    return;
  }

  char text[kLogLineBytes];
  if (!lethal && !silent) {
    const int16_t e = g_feedback.first_free_effect();
    std::snprintf(text, sizeof text, "%d", dealt);
    if (e >= 0) g_feedback.create_sfx(e, 1001, target, ch.pos.x, ch.pos.y, 0, text, 15, 1);
  }
  if (type < 7)
    g_feedback.run_sfx_on_who(target, kHitSfx[type],
                              static_cast<int16_t>(std::min(dealt / 8 + 1, 16)), 0, 0);

  // The hit pose must start before the health is settled below. A fatal blow then replaces it with
  // the dying animation; in the other order the flinch would replace the death.
  const int16_t hit_frames = pose_frames(ch, 6);
  if (hit_frames > 0) {
    ch.action_state = 0;
    start_anim(ch.anim, kAnimHit, hit_frames, 6, kAnimForwardBack, 64);
  }
  ch.statuses[37] = 0;

  if (party_can_see_char(target)) {
    // Damage beyond the target's maximum health is not counted, and counts of 500 or more are left
    // out altogether. Attitudes 4 to 9 belong to neither side's totals.
    const int32_t counted = std::min<int32_t>(ch.max_health, dealt);
    if (counted < 500) {
      if (ch.attitude > 9) {
        add_stat(kStatDamageToFoes, counted);
        if (type < 7 && kFoeDamageStat[type] >= 0) add_stat(kFoeDamageStat[type], counted);
      } else if (ch.attitude < 4) {
        add_stat(kStatDamageToParty, counted);
        if (type < 7 && kFriendDamageStat[type] >= 0) add_stat(kFriendDamageStat[type], counted);
      }
    }
  }

  if (!lethal && !silent) {
    // Measured against the amount as passed in, before difficulty. An amount of 10 doubled to 20
    // and dealt in full would give -10, hence the floor at 0.
    const int16_t held_back = static_cast<int16_t>(std::max(amount - dealt, 0));
    std::snprintf(text, sizeof text, kHitLines[type < 7 ? type : 0], ch.name, dealt, held_back);
    add_log_message(text, kLogOrdinary);
  }

  // A blow equal to the remaining health already fells, so the subtraction below always leaves at
  // least 1.
  if (dealt >= ch.health || lethal)
    fell_char(target, silent ? 1 : 0);
  else
    ch.health = static_cast<int16_t>(ch.health - dealt);
}

void heal_char(int16_t target, int16_t amount, int16_t show) {
  if (!char_slot_present(target) || amount <= 0) return;
  char_record& ch = g_chars[target];
  // The sparkles come before the check for full health, so healing an unhurt character still shows
  // them but logs nothing.
  if (show) {
    g_feedback.spawn_char_particles(static_cast<int16_t>(amount / 6 + 6), target, 1001, 11, 0, 3);
    if (amount > 50)
      g_feedback.spawn_char_particles(static_cast<int16_t>(amount / 15 + 2), target, 1006, 11, 0,
                                      3);
  }
  if (ch.health >= ch.max_health) return;
  if (show) {
    // The log and the floating text name the amount asked for, not the amount gained: healing 20
    // at 95 of 100 reports 20 and adds 5.
    add_log_message_num(ch.name, " is healed for ", "", "", amount, ".");
    char text[40];
    std::snprintf(text, sizeof text, "Heal %d", amount);
    g_feedback.add_floating_text(target, text, 4);
  }
  ch.health = static_cast<int16_t>(std::min<int32_t>(ch.health + amount, ch.max_health));
}

void restore_energy_char(int16_t target, int16_t amount, int16_t show) {
  if (!char_slot_present(target)) return;
  char_record& ch = g_chars[target];
  char text[40];
  if (amount > 0) {
    if (show)
      g_feedback.spawn_char_particles(static_cast<int16_t>(amount / 5 + 6), target,
                                      amount <= 60 ? 1003 : 1012, 11, 0, 5);
    if (ch.energy >= ch.max_energy) return;
    ch.energy = clamp_short(0, ch.max_energy, clamp_to_short(ch.energy + amount));
    if (show) {
      add_log_message_num(ch.name, " gains ", "", "", amount, " energy.");
      std::snprintf(text, sizeof text, "Energy +%d", amount);
      g_feedback.add_floating_text(target, text, 4);
    }
    return;
  }
  // The drain branch ignores show, but a character with no energy left gets no message either.
  if (ch.energy <= 0) return;
  ch.energy = clamp_short(0, ch.max_energy, clamp_to_short(ch.energy + amount));
  add_log_message_num(ch.name, " is drained and loses ", "", "", clamp_to_short(-int32_t{amount}),
                      " energy.");
  g_feedback.spawn_char_particles(8, target, 1061, 11, 0, 5);
  g_feedback.add_floating_text(target, "Drained", 4);
}

void play_death_effect(int16_t target) {
  if (!char_slot_present(target)) return;
  char_record& ch = g_chars[target];
  // A death already under way is not restarted, so the slain effect plays once.
  if (ch.anim.type == kAnimDeath) return;
  const creature_def* def = def_of(ch);
  if (def != nullptr && def->effect_when_slain >= 0) {
    const int16_t e = g_feedback.first_free_effect();
    // Centres a 64-unit effect on a larger sprite: a box 128 wide shifts it by 32. The width is
    // used for both directions.
    const int32_t shift = (ch.pos.box.right - ch.pos.box.left - 64) / 2;
    if (e >= 0)
      g_feedback.create_sfx(e, def->effect_when_slain, -1, ch.pos.x + shift, ch.pos.y + shift, 0,
                            "", 0, 0);
  }
  ch.action_state = 0;
  ch.action_points = 0;
  const int16_t frames = pose_frames(ch, 5);
  if (frames > 0) {
    start_anim(ch.anim, kAnimDeath, frames, 5, kAnimForward, 80);
    g_feedback.revalidate_active_char();
  } else {
    // Without dying frames there is no animation whose end could remove the character, so the
    // removal happens here.
    kill_char(target, 0);
  }
}

void kill_char(int16_t target, int16_t silent) {
  if (!char_slot_present(target)) return;
  char_record& ch = g_chars[target];
  const bool creature = target >= kFirstCreatureSlot;
  if (!silent && creature) {
    // The script, stain, experience, delivery, flag and loot steps read the creature's type, id,
    // position and items, so they must all run before the slot is freed below.
    run_char_script_state(target, 1);
    const creature_def* def = def_of(ch);
    if (def != nullptr && def->stain_when_slain >= 0)
      g_feedback.set_char_spot_effect(
          target, static_cast<int16_t>(def->stain_when_slain % 100 + 10), 8, ch.pos.x, ch.pos.y);
    award_kill_xp(target);
    collect_delivery_bodies(ch.creature_type);
    set_creature_killed_flag(ch.world_id, 0);
    if (ch.summon_timer < 100) drop_loot(ch);
  }
  if (creature || silent) {
    // A type of -1 is what frees the slot. With silent set this happens to a party member as well,
    // while an ordinary fall keeps the member's record.
    ch.creature_type = -1;
  } else {
    ch.health = -1;
    add_log_message_num_kind(ch.name, " collapses into unconsciousness. To revive this character,",
                             "", "", -1, "", kLogNotice);
    add_log_message("  return to the gates of a friendly town or cast Return Life.", kLogNotice);
    if (!is_combat() && g_active_char == target)
      g_feedback.select_active_char(first_active_pc(), 0);
  }
  const world_rect& box = ch.pos.box;
  // The area reaches one square (256 units) beyond the body on all sides. It is refreshed only
  // after the slot was freed or the member fell, so the new blockage no longer has to reckon with
  // a live body there.
  mark_blockage_dirty(box.top - 256, box.left - 256, box.bottom + 256, box.right + 256);
  update_dirty_blockage();
  g_feedback.revalidate_active_char();
  remove_char_from_all_groups(ch.world_id);
  g_feedback.detach_effects_from(target);
}
