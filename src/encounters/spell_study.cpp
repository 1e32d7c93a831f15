#include "encounters/spell_study.h"

#include <algorithm>
#include <cstdio>

#include "script/text_libraries.h"
#include "ui/encounter_window.h"
#include "ui/message_log.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/party_record.h"

namespace {

constexpr int16_t kArcaneLoreStat = 21;
constexpr int16_t kArcaneLoreTrait = 44;
constexpr int16_t kLoreSpecialItem = 64;
constexpr int16_t kNatureLoreStat = 26;
constexpr int16_t kSpellNameLibrary = 12;
constexpr int16_t kOkLabel = 1;
constexpr int16_t kSpellsPerSchool = 25;
constexpr int16_t kFirstSpellMark = 40;
// The school that the Ashara forbid while the party belongs to them (stuff-done flag 4,0 = 3).
constexpr int16_t kForbiddenSchool = 0;
constexpr int16_t kAdvancedLevel = 3;
// The first window line that reports a member's result (line 3 for slot 0).
constexpr int16_t kFirstMemberLine = 2;

}  // namespace

int16_t party_arcane_lore_total() {
  // With a statistic total of 10, a trait total of 2 and 4 of the special item the result is 10 +
  // 3 * 2 + 4 = 20.
  const int32_t total = party_stat_total(kArcaneLoreStat) +
                        3 * party_trait_total(kArcaneLoreTrait) +
                        g_party.spec_items[kLoreSpecialItem];
  return static_cast<int16_t>(total);
}

bool party_nature_lore_at_least(int16_t n) { return party_stat_total(kNatureLoreStat) >= n; }

int16_t study_spell(int16_t requirement, int16_t school, int16_t spell, int16_t level) {
  clear_encounter_dialog();
  // School and spell index the statistics arrays below, so a bad pair is stopped here. It is
  // logged, no window runs, and the caller gets 1, the number of the OK button.
  if (school < 0 || school > 1 || spell < 0 || spell >= kSpellsPerSchool) {
    char line[kLogLineBytes];
    std::snprintf(line, sizeof line, "Error: Spell %d of school %d is out of range.", spell,
                  school);
    add_log_message(line, kLogRefusal);
    return 1;
  }
  char text[kDialogTextBytes];
  if (school == kForbiddenSchool && get_sdf(4, 0) == 3) {
    set_encounter_dialog_text(
        "You try to read the description of a magical spell. The words and symbols confuse you "
        "and make you feel nauseated.",
        0);
    set_encounter_dialog_text("While you belong to the Ashara, you won't be able to study magic.",
                              1);
  } else {
    // School 1, spell 21 uses mark 40 + 25 + 21 = 86. Its name is string 47, because the names are
    // numbered from 1.
    const int16_t mark = static_cast<int16_t>(kFirstSpellMark + kSpellsPerSchool * school + spell);
    char name[kDialogTextBytes];
    get_text_string(kSpellNameLibrary, static_cast<int16_t>(kSpellsPerSchool * school + spell + 1),
                    name);
    const bool advanced = level >= kAdvancedLevel;
    std::snprintf(text, sizeof text,
                  advanced ? "You can improve your knowledge of the spell %s here. You concentrate "
                             "and try to master this ritual."
                           : "You can gain basic knowledge of the spell %s here. You concentrate "
                             "and try to memorize it.",
                  name);
    set_encounter_dialog_text(text, 0);
    const int16_t total = party_arcane_lore_total();
    // A total equal to the requirement is enough.
    if (total < requirement) {
      std::snprintf(text, sizeof text,
                    "Your group's total Arcane Lore skill needs to be at least %d to learn this "
                    "spell. (You have %d.) Unfortunately, you aren't able to understand it.",
                    requirement, total);
      set_encounter_dialog_text(text, 1);
    } else {
      set_encounter_dialog_text(level > 1 ? "With work, you gain more proficiency with this spell:"
                                          : "With work, those who don't know this spell learn it:",
                                1);
      for (int16_t slot = 0; slot < kPartySlots; ++slot) {
        char_record& ch = g_chars[slot];
        // A negative creature type covers empty slots and also members hidden while another is
        // sent ahead, so neither learns.
        if (ch.creature_type < 0 || ch.health < 0) continue;
        // Basic knowledge is the acquired mark, advanced knowledge the innate one.
        int16_t& known = advanced ? ch.stats_innate[mark] : ch.stats_acquired[mark];
        // The wording depends on the mark as it was, so it is chosen before the mark is set.
        const char* format;
        if (advanced) {
          format = known == 0 ? "%s gains advanced knowledge of the spell %s."
                              : "%s already has advanced knowledge of the spell %s.";
        } else {
          format = known > 0 ? "%s already knows how to cast %s."
                             : "%s gains basic knowledge of the spell %s.";
        }
        // A positive mark is left as it is, values above 1 included. A negative acquired mark
        // counts as unknown and becomes 1, while a negative innate mark stays.
        if (advanced ? known == 0 : known <= 0) known = 1;
        std::snprintf(text, sizeof text, format, ch.name, name);
        set_encounter_dialog_text(text, static_cast<int16_t>(kFirstMemberLine + slot));
      }
    }
  }
  set_encounter_dialog_button_text(0, kOkLabel);
  return run_encounter_dialog(true);
}
