// The specials of town 60. Its numbered texts are in text library 62.
#include "encounters/case_tables.h"
#include "encounters/documents.h"
#include "encounters/encounter_terms.h"

using namespace terms;

namespace {

constexpr door_row kDoors[] = {
    {20, 32, 40, 21, 2},
};

// Place text 44, then the special's hidden group comes out.
struct ambush_row {
  int16_t special;
  int16_t group;
};
constexpr ambush_row kAmbushes[] = {
    {3, 1},
    {4, 2},
};

}  // namespace

bool town_specials_60(int16_t special) {
  if (run_row(kDoors)) return true;
  for (const ambush_row& row : kAmbushes) {
    if (row.special != special) continue;
    message(44, 1);
    hidden_group(row.group);
    set_sdf(60, special, 1);
    return true;
  }
  if (special >= 12 && special <= 19) {
    // The dialog is offered again after its flag is set: nothing here reads the flag.
    if (dialog(35, 2, 2, 189) == 2) {
      message(38, 1);
      set_sdf(60, special, 1);
    }
    return true;
  }
  switch (special) {
    case 1:
      message_once(20, 2);
      return true;
    case 2:
      find(33, 1, {.special_item = 52});
      return true;
    case 23:
      message(29, special_item_count(64) >= 2 ? 3 : 2);
      return true;
    case 24:
      mark_area();
      read_metal_plaque(1);
      return true;
  }
  return true;
}
