// The specials of town 88. Its numbered texts are in text library 64.
#include "encounters/case_tables.h"
#include "encounters/encounter_helpers.h"
#include "encounters/encounter_terms.h"

using namespace terms;

// Special 5 stays silent until SDF 88,8 is set, then uses two flags of its own to limit what it
// gives.
bool town_specials_88(int16_t special) {
  switch (special) {
    case 1:
      once_text(64, 34);
      return true;
    case 2:
      message_once(22, 2);
      return true;
    case 5:
      if (sdf(88, 8) != 0 && sdf(88, 19) == 0) {
        set_sdf(88, 19, 1);
        // The reward has its own flag, so clearing SDF 88,19 alone would not pay it twice.
        if (sdf(88, 12) == 0) {
          set_sdf(88, 12, 1);
          xp(100, 12);
          message(29, 1);
        }
      }
      return true;
    case 20:
      if (ask_read_thick_book()) study(0, 10, 3, 10);
      return true;
  }
  return true;
}
