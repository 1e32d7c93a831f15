// The specials of town 94. Its numbered texts are in text library 65.
#include "encounters/case_tables.h"
#include "encounters/encounter_helpers.h"
#include "encounters/encounter_terms.h"

using namespace terms;

bool town_specials_94(int16_t special) {
  switch (special) {
    case 1:
      once_texts(65, 40, 41, flag(94, 1));
      return true;
    case 11:
      text(65, 44);
      return true;
    case 20:
      if (ask_read_thick_book()) study(1, 5, 3, 9);
      return true;
  }
  return true;
}
