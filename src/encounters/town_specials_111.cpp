// The specials of town 111: a spell to study, a warning and a resting place. Its numbered texts
// are in text library 67.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"
#include "rules/char_placement.h"
#include "world/party_record.h"

using namespace terms;

bool town_specials_111(int16_t special) {
  switch (special) {
    case 1:
      if (dialog(22, 1, 2, 118) == 2) study(0, 5, 3, 10);
      return true;
    case 2:
      once_texts(67, 10, 11, flag(111, 2));
      return true;
    case 3:  // the resting place
      mark_area();
      if (dialog(20, 1, 2, 49) == 2) {
        teleport(43, 33);
        text(67, 8);
        revive_party(3, 1, 1);
        advance_time(800);
      }
      return true;
  }
  return true;
}
