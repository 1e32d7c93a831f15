// The hard-coded outdoor spots: the once gate of codes 0..9, the once-only texts of codes
// 100..299 and the cases of each section, reached by groups of 18 sections.
#include <iterator>

#include "encounters/case_tables.h"
#include "encounters/encounter_helpers.h"
#include "encounters/encounter_terms.h"
#include "encounters/specials.h"
#include "world/game_state.h"
#include "world/map_geometry.h"
#include "world/party_record.h"

namespace {

constexpr int16_t kSections = 90;
constexpr int16_t kSectionsPerGroup = 18;
constexpr int16_t kLastOnceCode = 9;
constexpr int16_t kFirstOnceText = 100;
constexpr int16_t kFirstOncePair = 200;
constexpr int16_t kFirstNonSpecial = 300;
constexpr int16_t kFirstSectionFlagRow = 200;
constexpr int16_t kFirstOutdoorOnceRow = 22;

using section_cases = void (*)(int16_t section, int16_t code);

// Sections 0..17, 18..35, 36..53, 54..71, 72..89.
constexpr section_cases kSectionGroups[] = {outdoor_spots_0, outdoor_spots_18, outdoor_spots_36,
                                            outdoor_spots_54, outdoor_spots_72};
// The division in run_outdoor_special indexes this table, so adding sections means adding a group
// function and raising kSections together.
static_assert(std::size(kSectionGroups) * kSectionsPerGroup == kSections);

}  // namespace

// Ten neighbouring sections share a library: section 23 uses kFirstOutdoorLibrary + 2.
int16_t outdoor_text_library(int16_t section) {
  return static_cast<int16_t>(kFirstOutdoorLibrary + section / 10);
}

void run_outdoor_special(int16_t code, int16_t section) {
  if (section < 0 || code >= kFirstNonSpecial) return;
  const int16_t flag_row = static_cast<int16_t>(kFirstSectionFlagRow + section);
  // Codes 0 to 9 are closed by any nonzero value in row 200 + section, column code; section 14,
  // code 2 reads SDF 214,2. Codes from 10 up pass, so their cases must test flags of their own.
  if (code >= 0 && code <= kLastOnceCode && get_sdf(flag_row, code) != 0) return;
  if (g_game_mode == kModeOutdoors &&
      section_of_loc(g_party.outdoor_loc.x, g_party.outdoor_loc.y) == nullptr)
    return;
  const int16_t library = outdoor_text_library(section);
  if (code >= kFirstOnceText) {
    // Ten sections share a region and a row of once flags, and codes c and c + 100 one byte.
    uint8_t* shown = once_text_flag(static_cast<int16_t>(kFirstOutdoorOnceRow + section / 10),
                                    static_cast<int16_t>(code % 100));
    // Without a flag to remember it by, the text is not shown at all.
    if (shown == nullptr || *shown != 0) return;
    if (code >= kFirstOncePair) {
      show_special_text_pair(library, static_cast<int16_t>(code % 100), library,
                             static_cast<int16_t>(code % 100 + 1));
    } else {
      show_special_text(library, static_cast<int16_t>(code - kFirstOnceText));
    }
    *shown = 1;
    return;
  }
  // Section 89 gives table index 4, the last; 90 would read past the end.
  if (section >= kSections || code < 0) return;
  // Must outlive the call below: the cases use terms such as the_flag() that take neither section
  // nor code.
  const terms::case_scope running({.code = code, .flag_row = flag_row, .library = library});
  kSectionGroups[section / kSectionsPerGroup](section, code);
}
