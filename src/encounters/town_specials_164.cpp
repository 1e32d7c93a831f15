// The specials of towns 164-166. Their numbered texts are in text library 72.
#include "encounters/case_tables.h"
#include "encounters/encounter_helpers.h"
#include "encounters/encounter_terms.h"
#include "world/party_record.h"

using namespace terms;

bool town_specials_164(int16_t special) {
  switch (special) {
    case 1:
      text(72, 12);
      hidden_group(1);
      set_sdf(166, 1, 20);
      return true;
    case 2:
      if (ask_read_scroll_shelves()) {
        text(72, 13);
        study(1, 19, 3, 12);
      }
      return true;
    case 3:
      mark_area();
      if (sdf(218, 11) != 0) find(20, 2, {.item = 331});
      return true;
    case 11:  // the way back to town 16: the time passes first
      if (dialog(20, 1, 54, 53) == 2) {
        advance_time(800);
        text(72, 8);
        enter_town_at(16, 38, 57, 2);
      }
      return true;
  }
  return true;
}
