// The specials of town 65. Its numbered texts are in text library 62.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"

using namespace terms;

namespace {

constexpr door_row kDoors[] = {
    {6, 38, 16, 56, 0},
};

constexpr find_row kFinds[] = {
    {1, 20, 1, 572},
};

}  // namespace

bool town_specials_65(int16_t special) {
  if (run_row(kDoors) || run_row(kFinds)) return true;
  switch (special) {
    case 2:
    case 3:
    case 4:
      text(62, static_cast<int16_t>(special + 33));
      hidden_group(static_cast<int16_t>(special - 1));
      set_sdf(65, special, 1);
      return true;
    case 5:  // a lever that was never wired up
      log_text("Error: Lever code stayed in.", 3);
      return true;
  }
  return true;
}
