// The specials of town 76. Its numbered texts are in text library 63.
#include "encounters/case_tables.h"
#include "encounters/encounter_helpers.h"
#include "encounters/encounter_terms.h"

using namespace terms;

namespace {

// The door table is tried first, and a special that matches no row goes on to the switch. Both
// paths return true, even for a number with no case.
constexpr door_row kDoors[] = {
    {11, 77, 11, 54, 2},
};

}  // namespace

bool town_specials_76(int16_t special) {
  if (run_row(kDoors)) return true;
  switch (special) {
    case 1:
    case 2:
    case 3:
    case 4:
      // The text number follows the special: 1 gives text 43 and 4 gives text 46.
      once_text(63, static_cast<int16_t>(42 + special));
      return true;
    case 5:
      texts(63, 47, 48);
      hidden_group(1);
      set_sdf(76, 5, 20);
      set_sdf(76, 11, 20);
      return true;
    case 12:
      if (ask_read_thick_book()) {
        message(26, 5);
        message(32, 3);
      }
      return true;
    case 14:
      // Declining leaves SDF 76,3 unchanged too.
      if (ask_enter_portal()) {
        set_sdf(76, 3, 1);
        teleport(8, 57);
      }
      return true;
    case 15:
      if (ask_read_scroll_shelves()) study(1, 22, 3, 15);
      return true;
  }
  return true;
}
