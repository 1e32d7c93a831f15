// The specials of town 81. Its numbered texts are in text library 64.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"

using namespace terms;

bool town_specials_81(int16_t special) {
  if (special == 1 && dialog(20, 2, 2, 191) == 2) {
    set_sdf(81, 1, 1);
    text(64, 21);
  }
  return true;
}
