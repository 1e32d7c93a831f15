// The specials of town 146. Its numbered texts are in text library 70.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"

using namespace terms;

bool town_specials_146(int16_t special) {
  switch (special) {
    case 6:
      if (!day(110, 2)) once_text(70, 18, flag(146, 6));
      return true;
    case 7:
      if (sdf(137, 8) != 0 && dialog(20, 1, 2, 3) == 2) {
        give(548);
        set_sdf(146, 7, 20);
      }
      return true;
  }
  return true;
}
