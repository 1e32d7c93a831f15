// The specials of town 93: a cure, warnings and a find. Its numbered texts are in text
// library 65.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"
#include "world/char_record.h"

using namespace terms;

bool town_specials_93(int16_t special) {
  switch (special) {
    case 1:  // the cure clears statuses 6 and 7 of slots 0-5, whoever stands there
      mark_area();
      if (dialog(26, 1, 2, 27) == 2) {
        text(65, 25);
        for (int16_t slot = 0; slot < 6; ++slot)
          g_chars[slot].statuses[6] = g_chars[slot].statuses[7] = 0;
      }
      return true;
    case 2:
      once_texts(65, 26, 27, flag(93, 2));
      return true;
    case 3:
      set_sdf(93, 11, 1);
      once_text(65, 30, flag(93, 3));
      return true;
    case 4:
      find(20, 1, {.item = 178}, flag(93, 4));
      return true;
    case 5:
      message(28, 1);
      return true;
  }
  return true;
}
