// Character and party queries: statistics, maxima, levels and experience, spells and
// disciplines, combat values and the searches over the character table.
#include "world/char_queries.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "rules/statuses.h"        // get_char_status
#include "script/text_libraries.h"  // the statistics' names
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/feedback_port.h"
#include "world/geometry.h"  // world_rects_overlap
#include "world/items.h"
#include "world/log_lines.h"
#include "world/party_record.h"
#include "world/spell_tables.h"
#include "world/utilities.h"

namespace {

// Derives a character's working numbers from its record and applies the changes that alter them,
// reading the shared table g_chars and the difficulty in g_party. Most totals go through
// get_char_stat, which adds equipped items and traits to the two stored parts, so maxima, spell
// checks and combat values follow equipment without being told. The maxima are stored, however,
// and go stale until recalc_max_health_energy runs, which is why the statistic and level changes
// here end by calling it. Experience flows from award_party_xp through add_char_xp to gain_level.
// Sums are made in 32 bits and clamped when stored or returned as 16-bit values.
constexpr int16_t kStatNamesLibrary = 3;
constexpr int16_t kLastEquipSlot = 12;
constexpr int16_t kLastWornSlot = 20;  // the blessing count looks at slots 0..20
constexpr int16_t kFlyingStatus = 19;
constexpr int16_t kFatigueStatus = 27;
constexpr int16_t kLevelUpSound = 8;
constexpr int16_t kDefenseItemKey = 211;
constexpr int16_t kCriticalItemKey = 221;
constexpr int16_t kParryItemKey = 222;
constexpr int16_t kRiposteItemKey = 223;
// Limits parry and riposte, in percent; the critical chance is not held to it.
constexpr int32_t kChanceCap = 80;

// The order matters: init_known_spells tests for kHard or above.
enum difficulty : int16_t { kCasual = 0, kNormal = 1, kHard = 2, kTorment = 3 };

// Tests only the slot itself, not that it belongs to the party; the callers keep their loops
// within 0..kPartySlots-1.
bool active_pc(int16_t slot) { return char_slot_ok(slot); }

// Trait levels read without the range message (the callers name valid traits).
int32_t trait(const char_record& ch, int16_t t) { return ch.traits[t]; }

int32_t full_stat(const char_record& ch, int16_t s) { return get_char_stat(ch, s, true); }

// Passes no list, so only the sum over the equipped slots is wanted; it may be negative.
int32_t item_bonus(const char_record& ch, int16_t key) {
  return equipped_item_bonus(key, ch, nullptr, 0);
}

// Raises a value by a percentage and one more, for each of the three traits that is held.
int32_t trait_boosts(const char_record& ch, int32_t v, const int16_t (&traits)[3]) {
  // The boosts compound in list order, each on the result of the one before, with fractions
  // dropped. For 200 with all three traits held: 207, then 216, then 227. Only whether a trait is
  // held counts, not its level.
  const int32_t percents[3] = {103, 104, 105};
  for (int i = 0; i < 3; ++i)
    if (trait(ch, traits[i]) > 0) v = v * percents[i] / 100 + 1;
  return v;
}

// Writes a refusal into the caller's text, when one is given.
void write_text(char* text, const char* format, ...) {
  if (text == nullptr) return;
  va_list args;
  va_start(args, format);
  // The length is fixed, not passed in, so a caller's buffer must hold kRefusalTextBytes whatever
  // the message.
  std::vsnprintf(text, kRefusalTextBytes, format, args);
  va_end(args);
}

void stat_name(int16_t stat, char (&out)[512]) { get_text_string(kStatNamesLibrary, stat, out); }

bool spell_in_range(int16_t spell) {
  // A row whose ability is 0 or less is an unused spell number and is refused like one outside the
  // table.
  if (spell >= 0 && spell < kSpells && g_spell_table[spell].ability > 0) return true;
  add_log_message("Error: Spell out of range accessed.", kLogRefusal);
  return false;
}

}  // namespace

// ---- Statistics and traits ------------------------------------------------------------------

int16_t get_char_stat(const char_record& ch, int16_t stat, bool full) {
  // The result out of range is 1, not 0, so a caller testing for a nonzero statistic sees it as
  // present.
  if (stat < 0 || stat >= kCharStats) return 1;
  int32_t t = ch.stats_acquired[stat] + ch.stats_innate[stat];
  // The bare sum is not floored, so it can be negative, unlike the full total.
  if (!full) return clamp_to_short(t);
  t += equipped_item_bonus(stat, ch, nullptr, 0);
  // Traits 0..3 share their numbers with the four attributes, so the statistic indexes the trait
  // directly.
  if (stat <= kStatEndurance) t += trait(ch, stat);
  if (stat == 27) t += trait(ch, 45) + trait(ch, 46);
  if (stat == 24) t += trait(ch, 47);
  return clamp_to_short(std::max<int32_t>(t, 0));
}

int16_t equipped_item_bonus(int16_t key, const char_record& ch, int16_t* list, int16_t size) {
  int32_t sum = 0;
  int16_t written = 0;
  // Only slots 0..12 count as equipped here; items in later slots add nothing.
  for (int16_t i = 0; i <= kLastEquipSlot; ++i) {
    const item_record& item = ch.items[i];
    if (item.item_type < 0) continue;
    const int16_t v = item_stat_bonus(item, key);
    sum += v;
    // Penalties lower the sum but are never listed. The number of entries written is not returned
    // and the rest of the list is left as it was, so a caller must fill it beforehand to tell
    // where the values end.
    if (list != nullptr && v > 0 && written < size) list[written++] = v;
  }
  return clamp_to_short(sum);
}

int16_t get_char_trait(int16_t t, const char_record& ch) {
  if (t < 0 || t >= kCharTraits) {
    add_log_message("Error: Trait out of bounds", kLogRefusal);
    return 0;
  }
  return ch.traits[t];
}

int16_t get_char_species(const char_record& ch) {
  if (char_record_in_party(ch)) return ch.species;
  const creature_def* d = char_record_def(ch);
  // Without a definition the species is -1.
  return d ? d->creature_type : -1;
}

bool char_has_special_ability(const char_record& ch, int16_t n) {
  if (!char_record_ok(ch)) return false;
  const creature_def* d = char_record_def(ch);
  return n == ch.special_abil || (d != nullptr && n == d->ability);
}

// ---- Maxima, statistics and levels ----------------------------------------------------------

void recalc_max_health_energy(char_record& ch) {
  if (!char_record_ok(ch)) return;
  const creature_def* d = char_record_def(ch);
  const bool creature = !char_record_in_party(ch);
  // The steps below build on each other, so their order changes the result. A base of 100 at rank
  // 1 gives (100 + 20) * 2 = 240, on Hard 300, and with combat type 1 finally 400.
  int32_t m = (d ? d->max_health : 0) + 5 * full_stat(ch, kStatEndurance) + 5 * ch.level +
              ch.health_bonus;
  if (creature) {
    if (ch.rank == -1) m /= 2;
    if (ch.rank >= 1 && ch.rank <= 5) m = (m + 20) * (ch.rank + 1);
    // Difficulty scales only creatures whose summon timer is below 100; party members never get
    // here.
    if (ch.summon_timer < 100) {
      switch (g_party.difficulty) {
        case kCasual: m /= 2; break;
        case kHard: m = m * 5 / 4; break;
        case kTorment: m = m * 3 / 2; break;
        default: break;
      }
    }
  }
  m = trait_boosts(ch, m, {52, 51, 50});
  const int16_t combat_type = d ? d->combat_type : 0;
  if (combat_type == 1) m = m * 4 / 3;
  if (combat_type == 2) m = m * 3 / 4;
  // At least 1, so penalties cannot leave a character without any maximum health.
  ch.max_health = clamp_to_short(std::max<int32_t>(m, 1));
  // Current health is only ever lowered here. A caller that wants a higher maximum to heal must
  // add the difference itself, as gain_level does.
  if (ch.health > ch.max_health) ch.health = ch.max_health;

  int32_t e = (d ? d->max_energy : 0) + 5 * full_stat(ch, kStatIntelligence) + 5 * ch.level;
  e = trait_boosts(ch, e, {55, 54, 53});
  ch.max_energy = clamp_to_short(e);
  if (ch.energy > ch.max_energy) ch.energy = ch.max_energy;
}

int16_t level_stat_bonus(const char_record& ch, int16_t stat) {
  if (stat < 0 || stat > kStatEndurance) return 0;
  // For party members the bonus is the same at each level; their growth comes from the points
  // gain_level adds.
  if (char_record_in_party(ch)) return stat == kStatEndurance ? 3 : 2;
  // At level 10 Endurance gets 5 + 2 = 7, which the difficulty turns into 5 on Casual, 10 on Hard
  // and 14 on Torment.
  int32_t b = ch.level / 2 + (stat == kStatEndurance ? 2 : 0);
  // With an attitude below 10 and a running summon timer the bonus is left unscaled by difficulty.
  if (ch.attitude < 10 && ch.summon_timer != 0) return clamp_to_short(b);
  switch (g_party.difficulty) {
    case kCasual: b = b * 3 / 4; break;
    case kHard: b = b * 3 / 2; break;
    case kTorment: b *= 2; break;
    default: break;
  }
  return clamp_to_short(b);
}

void alter_char_stat(char_record& ch, int16_t stat, int16_t amount, int16_t report,
                     int16_t innate) {
  if (stat < 0 || stat >= kCharStats) return;
  // A reference to the chosen part, so the limits below apply to that part alone; the total of
  // both may exceed 50.
  int16_t& entry = innate ? ch.stats_innate[stat] : ch.stats_acquired[stat];
  // This branch takes only increases of the innate part; other changes to such a record are
  // dropped.
  if (!char_record_ok(ch)) {
    // A character being made grows without limit or word.
    if (amount > 0 && innate) entry = clamp_to_short(entry + amount);
    return;
  }
  if (amount == 0) return;
  const int32_t low = stat <= kStatEndurance ? 1 : 0;
  entry = static_cast<int16_t>(std::clamp<int32_t>(entry + amount, low, 50));
  if (char_record_in_party(ch) && report > 0) {
    char name[512];
    stat_name(stat, name);
    char line[sizeof name + 64];  // the log keeps the first 89 characters
    std::snprintf(line, sizeof line, "%.20s%s%s by %d.", ch.name,
                  amount > 0 ? " increases " : " decreases ", name, std::abs(amount));
    add_log_message(line, kLogNotice);
  }
  // Endurance and Intelligence feed the maxima, so they must be brought up to date after the
  // change.
  recalc_max_health_energy(ch);
}

void change_char_level(char_record& ch, int16_t delta) {
  if (ch.level + delta <= 0) return;
  // The health share must be taken before the maximum changes and health is capped. Both are held
  // in tenths, at least 1 so the division below is valid: 50 of 100 gives 5 and 10, and a new
  // maximum of 120 then yields 60.
  const int32_t h = std::max(ch.health / 10, 1), k = std::max(ch.max_health / 10, 1);
  ch.level = clamp_to_short(ch.level + delta);
  // The whole delta counts once the new level is above 15, even when the step crosses it: from 14
  // to 17 adds 3. Lowering the level takes nothing back.
  if (ch.level > 15 && delta > 0) ch.attack_bonus = clamp_to_short(ch.attack_bonus + delta);
  if (const creature_def* d = char_record_def(ch)) {
    // Innate values are overwritten, not adjusted, so innate points gained earlier are lost;
    // acquired points stay. Without a definition they are kept as they are.
    for (int16_t i = 0; i < kCharStats; ++i)
      ch.stats_innate[i] = clamp_to_short(d->statistics[i] + level_stat_bonus(ch, i));
  }
  recalc_max_health_energy(ch);
  ch.health = clamp_to_short(std::max<int32_t>(h * ch.max_health / k, 1));
}

// ---- Experience -----------------------------------------------------------------------------

namespace {

// What a level reached brings: the message, an attribute point by the level, sparkles on the
// member's panel, the fanfare, a skill point, more health and energy, and the tutorial hint.
void gain_level(char_record& ch, int16_t slot) {
  ch.level = clamp_to_short(ch.level + 1);
  char line[kLogLineBytes];
  std::snprintf(line, sizeof line, "%.20s is now level %d!", ch.name, ch.level);
  add_log_message(line, kLogNotice);
  g_feedback.add_floating_text(slot, "Level up!", 4);

  struct attribute_point {
    int16_t stat;
    const char* text;
  };
  static constexpr attribute_point kPoints[4] = {{kStatIntelligence, "+1 Intelligence"},
                                                 {kStatEndurance, "+1 Endurance"},
                                                 {kStatStrength, "+1 Strength"},
                                                 {kStatDexterity, "+1 Dexterity"}};
  // The new level picks the attribute in a cycle of four: level 8 brings Intelligence, 9
  // Endurance, 10 Strength, 11 Dexterity. It must be raised before the maxima are recomputed
  // below, so that the point counts in them.
  const attribute_point& point = kPoints[ch.level % 4];
  ch.stats_innate[point.stat] = clamp_to_short(ch.stats_innate[point.stat] + 1);
  g_feedback.add_floating_text(slot, point.text, 4);

  if (g_party.roster_shown == 1) {
    const screen_rect panel = g_feedback.roster_panel_rect(slot);
    for (int burst = 0; burst < 2; ++burst)
      g_feedback.add_screen_sparkles(25, 1024, 15, -10, 32, 15, 5, panel);
  }
  g_feedback.play_sound(kLevelUpSound, 255);
  // Up to level 35 each level brings a skill point; beyond it only 40, 45 and so on do.
  if (ch.level > 35 && ch.level % 5 != 0) {
    add_log_message("  (Above level 35, you get skill points every five levels.)", kLogOrdinary);
  } else {
    ch.skill_points = clamp_to_short(ch.skill_points + 1);
  }

  // Kept so that the rise of the maximum can be given to current health as well: 80 of 100 becomes
  // 90 when the maximum grows to 110. Existing wounds are not healed.
  const int16_t old_max = ch.max_health;
  recalc_max_health_energy(ch);
  if (char_record_ok(ch)) {
    const int32_t rise = ch.max_health - old_max;
    if (rise > 0 && ch.health < ch.max_health)
      ch.health = static_cast<int16_t>(std::min<int32_t>(ch.health + rise, ch.max_health));
    // Energy, unlike health, is refilled by up to 1000 points and then capped at the new maximum.
    if (ch.energy < ch.max_energy)
      ch.energy = static_cast<int16_t>(
          std::max<int32_t>(std::min<int32_t>(ch.energy + 1000, ch.max_energy), 0));
  }
  g_feedback.assert_hint(nullptr, static_cast<int16_t>(slot + 8), true);
}

}  // namespace

// Characters outside the party and members that fail char_record_ok gain and lose nothing.
void add_char_xp(char_record& ch, int16_t amount) {
  const int16_t slot = char_record_slot(ch);
  if (!char_record_in_party(ch) || !char_record_ok(ch)) return;
  if (amount < 0) {
    // The field is unsigned, so a loss larger than the total must be caught before subtracting or
    // it would wrap to a huge value. Losses skip the trait scaling and never lower the level.
    ch.xp = ch.xp < -amount ? 0 : static_cast<uint16_t>(ch.xp + amount);
    return;
  }
  int16_t n = scale_by_percent(clamp_to_short(5 * trait(ch, 41)), amount);
  // Scales the result of the line before, so the two trait bonuses compound.
  n = scale_by_percent(clamp_to_short(4 * trait(ch, 42)), n);
  g_feedback.add_floating_text_fmt(slot, "XP +", n, "", 0);
  const int32_t level_before = ch.level;
  ch.xp = static_cast<uint16_t>(std::clamp<int32_t>(ch.xp + n, 0, kMaxXp));
  // Experience is a running total that is not reset: leaving level 5 takes 5000. A surplus
  // reaching past further levels waits for later calls. With the total capped at 60000, the last
  // level reachable this way is 61.
  if (ch.xp < level_before * 1000) return;
  gain_level(ch, slot);
}

void award_party_xp(int16_t amount, int16_t source_level, int16_t announce) {
  const int16_t members = count_active_pcs();
  if (members == 0) return;
  // Zero and losses go to the active members unscaled by level and without the announcement.
  if (amount <= 0) {
    for (int16_t slot = 0; slot < kPartySlots; ++slot)
      if (active_pc(slot)) add_char_xp(g_chars[slot], amount);
    return;
  }
  if (announce) add_log_message("You have earned some experience!", kLogNotice);
  int32_t share[kPartySlots] = {};
  for (int16_t slot = 0; slot < kPartySlots; ++slot)
    if (active_pc(slot)) share[slot] = amount;
  if (members >= 2) {
    // The remainder of an even split goes to members drawn at random.
    for (int32_t r = amount % members; r > 0;) {
      const int16_t slot = get_ran(1, 0, kPartySlots - 1);
      // Draws of inactive slots are repeated without using up the remainder; the loop can end
      // because at least two slots are active. One member may be drawn more than once.
      if (!active_pc(slot)) continue;
      ++share[slot];
      --r;
    }
  }
  for (int16_t slot = 0; slot < kPartySlots; ++slot) {
    const int16_t s = clamp_to_short(share[slot]);
    // Slots without an active member still hold 0 and are passed over here.
    if (s <= 0) continue;
    char_record& ch = g_chars[slot];
    const int32_t h = ch.level, b = source_level;
    // The percentage falls or rises by 20 for each level of difference: a source 4 levels lower
    // gives 20, one 4 higher 180, and from 5 levels on it stays at 10 or 200.
    const int32_t p = b <= h - 5 ? 10 : b >= h + 5 ? 200 : 100 + 20 * (b - h);
    int32_t gain = s;
    if (b >= 1 && b != h)
      gain = s * (p / 100) + count_percent_successes(s, static_cast<int16_t>(p % 100));
    add_char_xp(ch, clamp_to_short(gain));
  }
}

// ---- Spells and disciplines -----------------------------------------------------------------

void init_known_spells(char_record& ch) {
  for (int16_t s : {0, 1, 2, 3, 25, 26, 27, 28}) ch.stats_acquired[g_spell_table[s].mark_stat] = 1;
  // Party members start with these eight spells only; the rest of the function is for other
  // characters.
  if (char_record_slot(ch) < kPartySlots) return;
  const int16_t difficulty = g_party.difficulty;
  for (const spell_row& row : g_spell_table) {
    // Reads the skill totals, so the character's statistics must be set before this is called.
    if (get_char_stat(ch, row.skill_stat, true) < row.required_level) continue;
    // On Hard the mark is 2; Torment adds an innate 1 to it, which get_char_stat sums to 3 before
    // any items.
    ch.stats_acquired[row.mark_stat] = difficulty >= kHard ? 2 : 1;
    if (difficulty == kTorment) ch.stats_innate[row.mark_stat] = 1;
  }
}

bool char_can_cast_spell(int16_t spell, char* text, int16_t slot) {
  // A bad slot or spell is refused without touching the text, so a caller showing it should set it
  // beforehand.
  if (!char_slot_ok(slot)) return false;
  if (!spell_in_range(spell)) return false;
  const char_record& ch = g_chars[slot];
  const spell_row& row = g_spell_table[spell];
  // The checks run in the order skill, energy, knowledge, and the first to fail supplies the text.
  if (get_char_stat(ch, row.skill_stat, true) < row.required_level) {
    char name[512];
    stat_name(row.skill_stat, name);
    write_text(text, "Need %s skill of %d.", name, row.required_level);
    return false;
  }
  // An ability number beyond the table costs nothing instead of reading past its end.
  const int16_t cost = row.ability < kNumAbilityDefs ? g_ability_defs[row.ability].energy_cost : 0;
  if (ch.energy < cost) {
    write_text(text, "Requires %d energy. You have %d.", cost, ch.energy);
    return false;
  }
  if (get_char_stat(ch, row.mark_stat, true) == 0) {
    write_text(text,
               "You haven't learned this spell. Talk to sages in town or read books in dungeons "
               "to learn spells.");
    return false;
  }
  return true;
}

int16_t char_knows_spell(int16_t spell, int16_t slot) {
  if (!spell_in_range(spell)) return 0;
  if (slot < 0 || slot >= kCharSlots) return 0;
  const char_record& ch = g_chars[slot];
  // Some skill is enough here; the spell's required level and the energy are left to
  // char_can_cast_spell.
  if (get_char_stat(ch, g_spell_table[spell].skill_stat, true) == 0) return 0;
  return get_char_stat(ch, g_spell_table[spell].mark_stat, true);
}

bool char_can_use_discipline(int16_t slot, int16_t discipline, char* text, int16_t fatigue_check) {
  if (discipline < 0 || discipline >= kDisciplines) {
    add_log_message("Error: Discipline out of range accessed.", kLogRefusal);
    return false;
  }
  if (slot < 0 || slot >= kCharSlots) return false;
  const char_record& ch = g_chars[slot];
  int32_t skills = 0;
  for (int16_t s = 4; s <= 7; ++s)
    skills += std::max<int32_t>(ch.stats_acquired[s] + ch.stats_innate[s] + item_bonus(ch, s), 0);
  if (skills < g_discipline_req[discipline]) {
    write_text(text,
               "Your base weapon skills (Melee, Pole, Bow, Thrown) need to total at least %d.",
               g_discipline_req[discipline]);
    return false;
  }
  // With fatigue_check 0 the answer depends on skill alone.
  if (fatigue_check && get_char_status(slot, kFatigueStatus) >= 1) {
    write_text(text, "You can't use a discipline until you are no longer fatigued.");
    return false;
  }
  return true;
}

int16_t spell_required_level(int16_t spell) {
  return spell >= 0 && spell < kSpells ? g_spell_table[spell].required_level : 0;
}

// ---- Combat values --------------------------------------------------------------------------

int16_t char_initiative(const char_record& ch) {
  return clamp_to_short(full_stat(ch, kStatDexterity) + ch.level + 2 * full_stat(ch, kStatInitiative));
}

int16_t char_defense_value(const char_record& ch, int16_t type) {
  // The attribute that wards off each damage type.
  static constexpr int16_t kWardingStat[8] = {1, 1, 1, 2, 3, 3, 3, 2};
  // For level 10, type 0, Defense 2 and a warding attribute of 4 this and the next step give 25 +
  // 15 + 5 + 4 + 20 = 69. Odd levels round down, so level 3 adds 7.
  int32_t v = ch.level * 5 / 2 + (type == 0 ? 15 : 0) + 5 + 2 * full_stat(ch, kStatDefense);
  if (type >= 0 && type < 8) v += 5 * full_stat(ch, kWardingStat[type]);
  if (ch.statuses[4] > 0) v += 10;
  if (ch.statuses[5] > 0) v -= 10;
  if (ch.statuses[38] > 0) v -= 50;
  v += item_bonus(ch, kDefenseItemKey);
  // Blessed items count through slot 20, further than the slots 0..12 that item_bonus reads. Each
  // adds one point, whatever its other modifiers.
  for (int16_t i = 0; i <= kLastWornSlot; ++i) {
    const item_record& item = ch.items[i];
    if (item.item_type >= 0 && (item.flags & kItemFlagBlessed) != 0) ++v;
  }
  return clamp_to_short(v);
}

int16_t char_parry_chance(const char_record& ch) {
  const int32_t v = 3 * full_stat(ch, kStatParry) + 3 * trait(ch, 20) + item_bonus(ch, kParryItemKey);
  // Capped above only; item penalties can make it negative. Parry 20 and trait level 5 give 75,
  // while Parry 30 alone would give 90 and is cut to 80.
  return clamp_to_short(std::min(v, kChanceCap));
}

int16_t char_riposte_chance(const char_record& ch) {
  int32_t v = 3 * full_stat(ch, kStatRiposte) + 3 * trait(ch, 21) + item_bonus(ch, kRiposteItemKey);
  // Added before the cap, so Riposte 12 with this status gives 36 + 50 = 86 and ends at 80.
  if (ch.statuses[28] > 0) v += 50;
  return clamp_to_short(std::min(v, kChanceCap));
}

int16_t char_critical_chance(const char_record& ch) {
  return clamp_to_short(3 * full_stat(ch, kStatCritical) + 5 + item_bonus(ch, kCriticalItemKey));
}

// ---- Searches -------------------------------------------------------------------------------

int16_t count_party_members(int16_t limit) {
  // An invalid limit means the whole party and also keeps the loop inside the party's slots.
  if (limit < 0 || limit > kPartySlots) limit = kPartySlots;
  int16_t n = 0;
  for (int16_t slot = 0; slot < limit; ++slot)
    if (g_chars[slot].creature_type >= 0) ++n;
  return n;
}

bool no_active_pc() { return first_active_pc() < 0; }

int16_t count_active_pcs() {
  int16_t n = 0;
  for (int16_t slot = 0; slot < kPartySlots; ++slot)
    if (active_pc(slot)) ++n;
  return n;
}

int16_t first_active_pc() {
  for (int16_t slot = 0; slot < kPartySlots; ++slot)
    if (active_pc(slot)) return slot;
  return -1;
}

int16_t find_char_in_rect(int32_t top, int32_t left, int32_t bottom, int32_t right) {
  const world_rect rect = {top, left, bottom, right};
  for (int16_t slot = 0; slot < kCharSlots; ++slot) {
    const char_record& ch = g_chars[slot];
    // Asks for presence, a different test from the char_slot_ok used by the other searches. Party
    // slots come first in the table, so a member wins over another character in the same
    // rectangle.
    if (char_record_present(ch) && world_rects_overlap(ch.pos.box, rect)) return slot;
  }
  return -1;
}

int16_t find_char_by_id(int16_t id) {
  for (int16_t slot = 0; slot < kCharSlots; ++slot)
    if (char_slot_ok(slot) && g_chars[slot].world_id == id) return slot;
  return -1;
}

int16_t party_best_stat(int16_t stat) {
  // Starting at 0 gives a party without active members a best of 0.
  int16_t best = 0;
  for (int16_t slot = 0; slot < kPartySlots; ++slot)
    if (active_pc(slot)) best = std::max(best, get_char_stat(g_chars[slot], stat, true));
  return best;
}

int16_t party_stat_total(int16_t stat) {
  int32_t sum = 0;
  // An out-of-range statistic yields 1 for each active member, so the sum is then their number.
  for (int16_t slot = 0; slot < kPartySlots; ++slot)
    if (active_pc(slot)) sum += get_char_stat(g_chars[slot], stat, true);
  return clamp_to_short(sum);
}

int16_t party_trait_total(int16_t t) {
  // Checked once before the loop, which reads the traits directly; get_char_trait would log the
  // error for each member.
  if (t < 0 || t >= kCharTraits) {
    add_log_message("Error: Trait out of bounds", kLogRefusal);
    return 0;
  }
  int32_t sum = 0;
  for (int16_t slot = 0; slot < kPartySlots; ++slot)
    if (active_pc(slot)) sum += g_chars[slot].traits[t];
  return clamp_to_short(sum);
}

int16_t sum_flying_status() {
  int32_t sum = 0;
  // Negative values count as 0, so one member's cannot cancel another's flying.
  for (int16_t slot = 0; slot < kPartySlots; ++slot)
    if (active_pc(slot)) sum += std::max<int16_t>(g_chars[slot].statuses[kFlyingStatus], 0);
  return clamp_to_short(sum);
}

int16_t mean_party_level() {
  int32_t sum = 0, n = 0;
  for (int16_t slot = 0; slot < kPartySlots; ++slot) {
    if (!active_pc(slot)) continue;
    sum += g_chars[slot].level;
    ++n;
  }
  // Rounds down, so levels 3, 4 and 4 give 3; the test for 0 avoids dividing by zero when nobody
  // is active.
  return n == 0 ? 0 : clamp_to_short(sum / n);
}
