// The specials of town 73. Its numbered texts are in text library 63.
#include "encounters/case_tables.h"
#include "encounters/encounter_helpers.h"
#include "encounters/encounter_terms.h"
#include "shell/settings.h"

using namespace terms;

// Each special is settled by its own case, and a number without one still returns true. The
// readings wait for the player's consent, and SDF 73,11 decides which answer the shelves of
// special 16 give.
bool town_specials_73(int16_t special) {
  switch (special) {
    case 5:
      once_text(63, 60);
      return true;
    case 11:
      message(24, 1);
      return true;
    case 15:
      set_sdf(73, 28, 1);
      return true;
    case 16:
      if (!ask_read_scroll_shelves()) return true;
      // The first reading sets the flag, so later ones skip the hidden group.
      if (sdf(73, 11) == 0) {
        hidden_group(1);
        set_sdf(73, 11, 1);
        message(22, 1);
      } else {
        message(20, 1);
      }
      return true;
    case 17:
      if (ask_read_scroll_shelves()) study(0, 20, 3, 28);
      return true;
    case 18:
      set_sdf(73, 29, 1);
      return true;
    case 20:
      award_medal(11);
      return true;
  }
  return true;
}
