/*
 * Fills the party's spirit prism with copied creature types and lets the player pick one of them.
 * A copy attempt passes its refusals in order, then a percentage roll, and only a success writes
 * to the prism. Both functions share the array party.prism, where a negative entry is empty and an
 * entry's index is also its button number in the dialog.
 */
#include "rules/spirit_prism.h"

#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/feedback_port.h"
#include "world/log_lines.h"
#include "world/party_record.h"
#include "world/utilities.h"

namespace {

constexpr int16_t kSoulParticle = 2005;
constexpr int16_t kStarterCreature = 83;  // in the prism of a new party
constexpr int16_t kUncopyable = 32;       // special ability of creatures that cannot be copied
constexpr int16_t kCaptureSkill = 54;     // knowledge of the spell: 1 basic, 2 advanced
constexpr int16_t kFloatColour = 0;       // the floating texts' colour kind

// Logs the reason and floats the refusal over the target; the caller must still return by itself.
void resisted(int16_t target, const char* why) {
  add_log_message(why, kLogOrdinary);
  g_feedback.add_floating_text(target, "Resisted", kFloatColour);
}

}  // namespace

void capture_soul(party_record& party, int16_t user, int16_t target) {
  if (!char_slot_present(target) || user < 0 || user >= kCharSlots) return;
  // The soul rises from the target whatever comes of it.
  g_feedback.add_char_particle(target, 2, 0, kSoulParticle, 0);
  g_feedback.add_char_particle(target, 2, 0, kSoulParticle, -15);
  g_feedback.add_char_particle(target, 2, 0, kSoulParticle, -30);

  const char_record& foe = g_chars[target];
  const char_record& caster = g_chars[user];
  if (foe.rank > 0 || char_has_special_ability(foe, kUncopyable)) {
    resisted(target, "Capture Soul: It is resisted. This foe is too powerful to copy.");
    return;
  }
  const int32_t level = foe.level;
  const int32_t knows = get_char_stat(caster, kCaptureSkill, false);
  // Levels 20 to 24 need knowledge 2 and levels from 25 need 3: a level 22 target is refused at
  // knowledge 1 but passes at 2.
  if ((level >= 20 && knows <= 1) || (level >= 25 && knows <= 2)) {
    add_log_message("Capture Soul: It is resisted. You need to know this spell at a higher level to copy",
                    kLogOrdinary);
    add_log_message("  this creature.", kLogOrdinary);
    return;
  }
  if (caster.level < level + 3 * knows - 12) {
    resisted(target, "Capture Soul: It is resisted. Your target's level is too much higher than yours.");
    return;
  }
  // With knowledge 2 and equal levels this gives 50 + 0 + 25 = 75; each level of difference moves
  // it by 5.
  const int32_t chance = 25 * knows + 5 * (caster.level - level) + 25;
  if (chance < get_ran(1, 0, 100)) {
    g_feedback.add_floating_text(target, "Copy failed.", kFloatColour);
    if (chance > 0)
      add_log_message_num("Capture Soul: This attempt failed. (", "", "", "", clamp_to_short(chance), "%)");
    else
      add_log_message("Capture Soul: This attempt failed. (0%)", kLogOrdinary);
    return;
  }
  // The first empty entry ends the search; a type already stored is not looked for, so duplicates
  // can occur.
  int16_t entry = -1;
  for (int16_t i = 0; i < kPrismSlots && entry < 0; ++i)
    if (party.prism[i] < 0) entry = i;
  // In a full prism the starter creature in entry 0 is given up first; otherwise a random entry is
  // overwritten.
  if (entry < 0) entry = party.prism[0] == kStarterCreature ? int16_t{0} : get_ran(1, 0, kPrismSlots - 1);
  party.prism[entry] = foe.creature_type;
  add_log_message("Capture Soul: Your target's essence is stored in your spirit prism.", kLogOrdinary);
  g_feedback.add_floating_text(target, "Success!", kFloatColour);
}

int16_t choose_prism_creature(const party_record& party) {
  g_feedback.clear_encounter_dialog();
  g_feedback.set_encounter_dialog_text(
      "What creature would you like to draw forth from your spirit prism?", 0);
  for (int16_t i = 0; i < kPrismSlots; ++i) {
    const int16_t type = party.prism[i];
    // Skipped entries keep their number, so the answer still maps straight to the prism index.
    if (type >= 0 && type < kNumCreatureDefs)
      g_feedback.set_encounter_dialog_button(g_creature_defs[type].name, i);
  }
  // Button i answers i + 1.
  const int16_t entry = static_cast<int16_t>(g_feedback.run_encounter_dialog(false) - 1);
  // An answer outside the entries falls back to entry 0, which may itself be negative.
  if (entry < 0 || entry >= kPrismSlots) return party.prism[0];
  return party.prism[entry];
}
