// The specials of town 123. Its numbered texts are in text library 68.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"

using namespace terms;

bool town_specials_123(int16_t special) {
  switch (special) {
    case 2:
      if (sdf(123, 9) < 2) message(20, 1);
      return true;
    case 4:  // a spell to study, without asking first
      study(0, 6, 3, 0);
      return true;
  }
  return true;
}
