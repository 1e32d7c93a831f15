// The specials of town 125. Its numbered texts are in text library 68. Both finds wait for SDF
// 125,8.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"

using namespace terms;

bool town_specials_125(int16_t special) {
  switch (special) {
    case 1:
      mark_area();
      if (sdf(125, 8) == 0) return true;
      if (statistic(0) >= 10)
        find(20, 1, {.item = 334}, flag(125, 1));
      else
        message(22, 1);
      return true;
    case 2:  // the find that wakes the guards
      mark_area();
      if (sdf(125, 8) == 0) return true;
      if (find(26, 1, {.item = 175}, flag(125, 2))) {
        message(28, 1);
        hidden_group(1);
      }
      return true;
  }
  return true;
}
