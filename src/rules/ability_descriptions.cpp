/*
 * Writes the description of the ability in use into the mouseover box, from its name down to a
 * line for each effect. The one public function takes the definition, adds the name, library
 * notes, kind and costs in that order, then hands the definition's nodes to a loop that turns each
 * into a sentence. That loop filters nodes by the user's skill and formats the chance and amount
 * as text before the wording is picked. Which ability and whose skill come from shared state
 * (ability_used, g_abil_user), so both must be set beforehand. Most text passes through one helper
 * that drops empty lines, which lets the steps before it return nothing.
 */
#include "rules/ability_descriptions.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "rules/ability_engine.h"
#include "rules/ability_launch.h"
#include "rules/statuses.h"
#include "script/text_libraries.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/feedback_port.h"
#include "world/log_lines.h"

namespace {

constexpr int16_t kIndent = 12;
constexpr int16_t kBlue = 3;
constexpr int16_t kSpellLibrary = 12;
constexpr int16_t kNoteLibrary = 14;
constexpr int16_t kStatusLibrary = 8;
constexpr int16_t kLastingWounds = 43;

// Abilities with a note of their own, in the order of their strings 41.. of the note library.
constexpr int16_t kNotedAbilities[] = {78, 50, 79, 80, 130, 147, 81, 17, 148, 51, 82, 18};

// Indexed by a damage node's effect_type, so the order is part of the data: 2 reads as Fire, 7 as
// Mental.
constexpr const char* kDamageTypeNames[] = {"Physical", "Energy", "Fire",   "Curse",
                                            "Poison",   "Acid",   "Cold",   "Mental"};
constexpr const char* kFieldNames[] = {"", "Fire", "Curse", "Ice", "Acid", "Blessing"};

// A line indented 12 in a colour (an empty text adds nothing, so nothing is restyled).
void line(const char* text, int16_t colour) {
  if (text == nullptr || text[0] == '\0') return;
  // The line must be added first, since the indent and colour calls style the line added last.
  g_feedback.add_mouseover_line(text);
  g_feedback.set_mouseover_indent(kIndent);
  g_feedback.set_mouseover_colour(colour);
}

bool any_of(int16_t kind, std::initializer_list<int16_t> kinds) {
  for (int16_t k : kinds)
    if (k == kind) return true;
  return false;
}

// The kind line by the ability's type; nullptr for types without one.
const char* kind_line(int16_t abil_type) {
  switch (abil_type) {
    case 0: return "Melee Attack";
    case 1: return "Close Attack";
    case 2: return "Missile";
    case 3: return "Magical Missile";
    case 10: return "Affects Single Ally";
    case 22: return "Affects Nearby Allies";
    case 23: return "Affects Nearby Foes";
    case 24: return "Affects Everyone Nearby";
    default: return nullptr;
  }
}

// Each status takes three strings in the library and the name is the first, so status 5 reads
// string 15. A number out of range leaves out empty. The buffer needs room for a whole library
// string.
void status_name(int16_t status, char* out) {
  out[0] = '\0';
  if (status < 0 || status >= kCharStatuses) return;
  get_text_string(kStatusLibrary, static_cast<int16_t>(3 * status), out);
}

// The range check matters because node_line asks for a damage name for every node, even where
// effect_type is a status or a creature: 43 gives an empty string instead of reading past the
// table.
const char* damage_type_name(int16_t type) {
  return type >= 0 && type < static_cast<int16_t>(std::size(kDamageTypeNames)) ? kDamageTypeNames[type] : "";
}

const char* field_name(int16_t field) {
  return field >= 0 && field < static_cast<int16_t>(std::size(kFieldNames)) ? kFieldNames[field] : "";
}

// What the user brings to each node: the linked skill without and with items, the dice.
struct user_strength {
  bool present;
  int32_t base_skill;
  int32_t item_skill;
  int32_t power;
};

// An absent user or a negative linked skill leaves both skills at 0, while the power is still
// taken. The initialiser follows the order of the struct's fields.
user_strength strength_of(const ability_def& def) {
  user_strength s{char_slot_present(g_abil_user), 0, 0, abil_power(1)};
  const int16_t linked = def.skill_ability_linked_to;
  if (s.present && linked >= 0) {
    const char_record& user = g_chars[g_abil_user];
    s.base_skill = get_char_stat(user, linked, false);
    s.item_skill = get_char_stat(user, linked, true);
  }
  return s;
}

// The line of one node into out; empty for kinds without one.
void node_line(const ability_node& node, const user_strength& s, const char* chance,
               const char* amount, char* out, size_t size) {
  char status[kTextStringBytes];
  status_name(node.effect_type, status);
  const char* type = damage_type_name(node.effect_type);
  const int16_t k = node.node_type;
  // A node type that matches no branch leaves this empty text, which line() then drops.
  out[0] = '\0';
  if (any_of(k, {0, 60, 80, 85, 100, 104})) {
    if (s.present)
      std::snprintf(out, size, "%s %s damage.%s", amount, type, chance);
    else
      std::snprintf(out, size, "%s base %s damage.%s", amount, type, chance);
  } else if (any_of(k, {1, 61, 81, 101})) {
    // Both formats take the same three strings in the same order, so the choice changes only the
    // wording.
    std::snprintf(out, size, k == 61 ? "%s nearby foes for %s Turns.%s" : "%s for %s Turns.%s", status,
                  amount, chance);
  } else if (k == 2) {
    std::snprintf(out, size, "%s %s damage to foe near target.%s", amount, type, chance);
  } else if (k == 3) {
    std::snprintf(out, size, "%s for %s Turns to foe near target.%s", status, amount, chance);
  } else if (k == 4) {
    std::snprintf(out, size, "Leap to target.");
  } else if (k == 5 || k == 62) {
    std::snprintf(out, size, "Knockback %s spaces.%s", amount, chance);
  } else if (k == 8) {
    std::snprintf(out, size, "Curse of Kelloran.");
  } else if (any_of(k, {9, 45, 73, 91, 112})) {
    std::snprintf(out, size, "Places %s on ground.", field_name(node.effect_type));
  } else if (any_of(k, {20, 40, 120, 140})) {
    std::snprintf(out, size, "Heal for %s.%s", amount, chance);
  } else if (any_of(k, {21, 41, 121, 141})) {
    // Lasting wounds are tested first because they have a sentence of their own. For the rest,
    // decay kind 1 means the amount is worded as a level, not as a number of turns.
    if (node.effect_type == kLastingWounds)
      std::snprintf(out, size, "Cures one of your lasting wounds.");
    else if (status_decay_kind(node.effect_type) == 1)
      std::snprintf(out, size, "%s at level %s.%s ", status, amount, chance);
    else
      std::snprintf(out, size, "%s for %s Turns.%s ", status, amount, chance);
  } else if (any_of(k, {22, 42, 122})) {
    // The amount is already text here, so only an exact "1" takes the singular; a range such as
    // "1-3" takes the plural.
    if (std::strcmp(amount, "1") == 0)
      std::snprintf(out, size, "Cures 1 hostile effect.%s", chance);
    else
      std::snprintf(out, size, "Cure %s hostile effects.%s", amount, chance);
  } else if (k == 23 || k == 43) {
    if (std::strcmp(amount, "1") == 0)
      std::snprintf(out, size, "Cures 1 mental effect.%s", chance);
    else
      std::snprintf(out, size, "Cure %s mental effects.%s", amount, chance);
  } else if (any_of(k, {24, 125, 143})) {
    std::snprintf(out, size, "Restore %s spell energy.", amount);
  } else if (any_of(k, {64, 84, 103})) {
    std::snprintf(out, size, "All abilities inactive for %s turns.%s", amount, chance);
  } else if (k == 123) {
    std::snprintf(out, size, "Add %s%s action points.", amount, chance);
  } else if (k == 126) {
    std::snprintf(out, size, "Foes less likely to attack you.");
  } else if (k == 162) {
    std::snprintf(out, size, "Summons an ally for %s turns.%s", amount, chance);
  } else if (k == 163) {
    const int16_t c = node.effect_type;
    const char* name = c >= 0 && c < kNumCreatureDefs ? g_creature_defs[c].name : "";
    std::snprintf(out, size, "Summons a %s for %s turns.%s", name, amount, chance);
  } else if (k == 164) {
    // The chance carries its own leading space and percent sign: amount 5 at 60 gives "Add 5%
    // (60%) bonus."
    std::snprintf(out, size, "Add %s%%%s bonus.", amount, chance);
  } else if (k == 166) {
    std::snprintf(out, size, "Revives a fallen party member.");
  } else if (k == 167) {
    std::snprintf(out, size, "Heals a pet for %s.%s", amount, chance);
  } else if (k == 168) {
    std::snprintf(out, size, "Attack does critical damage.%s", chance);
  } else if (k == 174) {
    std::snprintf(out, size, "Teleport to target space.");
  } else if (k == 176) {
    std::snprintf(out, size, "Pet gets %s for %s Turns.%s", status, amount, chance);
  } else if (k == 177) {
    std::snprintf(out, size, "Dispel nearby magical barriers.");
  } else if (k == 178) {
    std::snprintf(out, size, "Makes copy of target in spirit prism.");
  } else if (k == 179) {
    std::snprintf(out, size, "Makes copy of creature stored in spirit prism.");
  }
}

void node_lines(const ability_def& def, int16_t colour) {
  const user_strength s = strength_of(def);
  bool header_done = false;
  for (const ability_node& node : def.nodes) {
    // The minimum is inclusive and the maximum exclusive, so 3 and 6 admit skills 3, 4 and 5; a
    // negative bound is no bound. Skill from items does not count here.
    if (node.min_training >= 0 && s.base_skill < node.min_training) continue;
    if (node.max_training >= 0 && s.base_skill >= node.max_training) continue;
    // Skill from items does count here: probability 40 with 5 per level and skill 6 gives 70,
    // shown as " (70%)". Below 1 the node is left out, and at 100 or more no chance is shown.
    const int32_t q = node.probability + s.item_skill * node.prob_per_train_level;
    if (q < 1) continue;
    char chance[16] = "";
    if (q < 100) std::snprintf(chance, sizeof chance, " (%d%%)", static_cast<int>(q));
    // The range of s.power dice with amount_per_level sides, plus the base: base 2, power 3 and 4
    // per level give "5-14". With 0 or 1 per level, high does not exceed low and stands alone.
    const int32_t low = node.base_amount + s.power;
    const int32_t high = node.base_amount + s.power * node.amount_per_level;
    char amount[32];
    if (high > low)
      std::snprintf(amount, sizeof amount, "%d-%d", static_cast<int>(low), static_cast<int>(high));
    else
      std::snprintf(amount, sizeof amount, "%d", static_cast<int>(high));
    // One flag serves both headings, so an ability gets at most one, placed above the first
    // matching node that passed the filters.
    if (!header_done && any_of(node.node_type, {80, 81, 84})) {
      line("Cone Attack", colour);
      header_done = true;
    } else if (!header_done && any_of(node.node_type, {100, 101, 103})) {
      line("Affects an area.", colour);
      header_done = true;
    }
    char text[2 * kTextStringBytes];  // room for a status name of any length; the box cuts it
    node_line(node, s, chance, amount, text, sizeof text);
    line(text, colour);
    if (node.node_type == 178) line("Can cast Simulacrum to summon later.", colour);
  }
}

}  // namespace

void abil_place_in_mouseover(int16_t show_name, int16_t show_costs, int16_t colour) {
  const ability_def* def = abil_def_in_use();
  if (def == nullptr) {
    add_log_message("abil_place_in_mouseover called prematurely.", kLogRefusal);
    return;
  }
  calc_abil_percentages();
  if (show_name) {
    // Added directly, not through line(), so the name gets no indent.
    g_feedback.add_mouseover_line(def->name);
    g_feedback.set_mouseover_colour(colour);
    g_feedback.set_mouseover_large(1);
    g_feedback.add_mouseover_spacer(2);
  }
  char text[kTextStringBytes];
  const int16_t skill = def->skill_ability_linked_to;
  // Skills 40 to 89 map to strings 51 to 100; an unlinked skill falls outside the range.
  if (skill >= 40 && skill <= 89) {
    get_text_string(kSpellLibrary, static_cast<int16_t>(skill + 11), text);
    line(text, kBlue);
    g_feedback.add_mouseover_spacer(3);
  }
  // The position in the table picks the string: ability 78 is first and reads 41, ability 18 is
  // last and reads 52. A new entry in the middle would shift all those after it.
  for (int16_t i = 0; i < static_cast<int16_t>(std::size(kNotedAbilities)); ++i) {
    if (kNotedAbilities[i] != ability_used) continue;
    get_text_string(kNoteLibrary, static_cast<int16_t>(41 + i), text);
    line(text, kBlue);
    g_feedback.add_mouseover_spacer(3);
  }
  line(kind_line(def->abil_type), colour);
  if (show_costs) {
    // Starts empty so that the recovery text can be appended whether or not there is an energy
    // cost. With neither, line() adds nothing.
    char costs[64] = "";
    if (def->energy_cost > 0) std::snprintf(costs, sizeof costs, "Energy Cost: %d. ", def->energy_cost);
    if (def->base_cooldown > 0) {
      const size_t used = std::strlen(costs);
      std::snprintf(costs + used, sizeof costs - used, "Turns to recover: %d. ", def->base_cooldown);
    }
    line(costs, kBlue);
  }
  if (ability_used == 169)
    g_feedback.add_mouseover_line("In town mode (not in combat), destroys nearby dark altars.");
  if (ability_used == 117)
    g_feedback.add_mouseover_line("In town mode (not in combat), destroys nearby fragile stone.");
  node_lines(*def, colour);
}
