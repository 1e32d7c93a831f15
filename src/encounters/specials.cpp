/*
 * Routes a special-encounter code of a town to a skip, a once-only text or a town handler.
 * run_special works out the text library from the town number, uses it to pick the shown-flag byte
 * in the party record, and for codes below 100 looks up which town's handler serves this town. A
 * flag out of range or a missing handler ends in a log line and a result of true.
 */
#include "encounters/specials.h"

#include <cstdio>

#include "encounters/encounter_helpers.h"
#include "encounters/encounter_terms.h"
#include "encounters/town_handler_tables.h"
#include "encounters/town_handlers.h"
#include "ui/message_log.h"
#include "world/party_record.h"

namespace {

constexpr int16_t kFirstOnceText = 100;
constexpr int16_t kFirstOncePair = 200;
constexpr int16_t kFirstNonSpecial = 300;
constexpr int16_t kLastSkippedSpecial = 9;
constexpr int16_t kTownOnceRows = 22;  // the rows of the town libraries; the outdoor ones follow

}  // namespace

int16_t town_text_library(int16_t town) {
  // The town is rounded down to a multiple of four before the division: town 18 gives 16 / 5 = 3,
  // library 55.
  if (town < 20) return static_cast<int16_t>((town - town % 4) / 5 + kFirstTownTextLibrary);
  if (town < 40) return static_cast<int16_t>(town / 5 + kFirstTownTextLibrary);
  return static_cast<int16_t>((town - 40) / 10 + 60);
}

uint8_t* once_text_flag(int16_t row, int16_t column) {
  if (row < 0 || row >= kOnceTextRows || column < 0 || column >= kOnceTextColumns) {
    char line[90];
    std::snprintf(line, sizeof line, "Error: Once-only text flag %d,%d out of range.", row, column);
    add_log_message(line, kLogRefusal);
    return nullptr;
  }
  if (row < kTownOnceRows) return &g_party.special_once[row][column];
  // The outdoor flags are one flat array: row 23, column 5 is byte (23 - 22) * 100 + 5 = 105.
  return &g_party.outdoor_once[(row - kTownOnceRows) * kOnceTextColumns + column];
}

int16_t town_handler_town(int16_t town) {
  if (town < 0 || town >= kHandledTowns) return -1;
  for (const town_handler_row& row : kTownHandlerRows)
    if (town >= row.first && town <= row.last) return row.handler;
  // A town outside the ranges of the table is its own handler town.
  return town;
}

bool run_special(int16_t town, int16_t special) {
  if (special >= kFirstNonSpecial || town < 0) return true;
  if (special >= 1 && special <= kLastSkippedSpecial && get_sdf(town, special) != 0) return true;
  const int16_t library = town_text_library(town);
  if (special >= kFirstOnceText) {
    // The flag is set before the text is shown, so a refused window never offers it again.
    uint8_t* shown = once_text_flag(static_cast<int16_t>(library - kFirstTownTextLibrary),
                                    static_cast<int16_t>(special % 100));
    // The flag row belongs to the library, so a text seen in one town counts as seen in the other
    // towns that share it.
    if (shown == nullptr || *shown != 0) return true;
    *shown = 1;
    // Code 205 shows texts 5 and 6 together, under the single flag of column 5.
    if (special >= kFirstOncePair) {
      show_special_text_pair(library, static_cast<int16_t>(special - kFirstOncePair), library,
                             static_cast<int16_t>(special - kFirstOncePair + 1));
    } else {
      show_special_text(library, static_cast<int16_t>(special - kFirstOnceText));
    }
    return true;
  }
  const int16_t handler_town = town_handler_town(town);
  if (handler_town < 0) return true;
  const town_handler handler = find_town_handler(handler_town);
  if (handler == nullptr) {
    char line[90];
    std::snprintf(line, sizeof line, "Error: The encounters of town %d are missing (special %d).",
                  town, special);
    add_log_message(line, kLogRefusal);
    return true;
  }
  // The scope object lives until the handler returns. It takes the real town as flag row even when
  // another town's handler runs.
  const terms::case_scope running({.code = special, .flag_row = town, .library = library});
  return handler(special);
}
