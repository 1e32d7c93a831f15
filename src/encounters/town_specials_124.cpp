// The specials of town 124. Its numbered texts are in text library 68.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"

using namespace terms;

bool town_specials_124(int16_t special) {
  switch (special) {
    case 1:
      once_text(68, 10, flag(124, 1));
      return true;
    case 11:
      mark_area();
      if (sdf(124, 12) == 0 && !day(70, 0)) text(68, 12);
      return true;
  }
  return true;
}
