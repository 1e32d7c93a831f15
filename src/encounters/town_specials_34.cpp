// The specials of town 34. Its numbered texts are in text library 58.
#include "encounters/case_tables.h"
#include "encounters/encounter_helpers.h"
#include "encounters/encounter_terms.h"

using namespace terms;

namespace {

constexpr door_row kDoors34[] = {
    {14, 61, 12, 12, 1},
};

}  // namespace

bool town_specials_34(int16_t special) {
  // Special 14 leaves for town 61 here and never reaches the switch.
  if (run_row(kDoors34)) return true;
  switch (special) {
    case 1:
      once_text(58, 35, flag(34, 1));
      return true;
    case 2:
      mark_area();
      once_texts(58, 36, 37, flag(34, 2));
      return true;
    case 3:
      text(58, 40);
      hidden_group(1);
      set_sdf(34, 3, 20);
      return true;
    case 11:
      // The flag is set before the message, and later visits pass in silence.
      if (sdf(34, 9) == 0) {
        set_sdf(34, 9, 1);
        message(20, 5);
      }
      return true;
    case 12:
      mark_area();
      text(58, 34);
      return true;
    case 15:
      if (ask_read_thick_book()) study(1, 24, 3, 16);
      return true;
    case 17:
      mark_area();
      // One or more of special item 10 keeps this quiet; the item is only counted, not taken.
      if (special_item_count(10) == 0) message(45, 1);
      return true;
    case 18:
      mark_area();
      if (sdf(34, 16) == 0) message(29, 1);
      return true;
  }
  // Numbers without a case also end here, so the caller gets true for any special.
  return true;
}
