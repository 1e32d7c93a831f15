// The specials of towns 120 and 121. Their numbered texts are in text library 68.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"
#include "ui/message_log.h"

using namespace terms;

bool town_specials_120(int16_t special) {
  switch (special) {
    case 1:  // the package: taken before day 60, it sets off an ambush
      if (find(20, 1, {.special_item = 22})) {
        if (day(60, 0)) {
          log_text("You get the package.", kLogOrdinary);
        } else {
          text(68, 5);
          terrain(22, 12, 0);
          terrain(22, 13, 0);
          terrain(23, 12, 0);
          hidden_group(1);
        }
      }
      return true;
    case 2:
      text(68, 1);
      set_sdf(120, 2, 1);
      hidden_group(1);
      return true;
  }
  return true;
}
