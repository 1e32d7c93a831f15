// The specials of town 122. Its numbered texts are in text library 68.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"

using namespace terms;

bool town_specials_122(int16_t special) {
  if (special == 6) once_texts(68, 6, 7, flag(122, 6));
  return true;
}
