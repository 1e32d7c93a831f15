// The specials of town 23, the second half of the place town 22 begins; paired doors join
// them. Its numbered texts are in text library 56.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"

using namespace terms;

namespace {

constexpr door_row kDoors23[] = {
    {21, 22, 2, 62, 1},  {22, 22, 6, 55, 3},  {23, 22, 30, 51, 2},
    {24, 22, 31, 60, 0}, {25, 22, 52, 24, 2}, {26, 22, 58, 4, 0},
};

}  // namespace

bool town_specials_23(int16_t special) {
  if (run_row(kDoors23)) return true;
  switch (special) {
    case 2:
      message(32, 2);
      set_sdf(23, 2, 20);
      return true;
    case 3:
      // Values 0 to 4 of SDF 23,12 bring the two texts and 5 or more skips them, but SDF 23,3 is
      // set in both cases.
      if (sdf(23, 12) < 5) texts(56, 54, 55);
      set_sdf(23, 3, 1);
      return true;
    case 4:
      message(20, 4);
      // The same limit applies as in special 3, but here it only decides whether message 24
      // follows the four that are shown regardless.
      if (sdf(23, 12) < 5) message(24, 1);
      set_sdf(23, 4, 20);
      return true;
    case 6:
      // Once SDF 23,5 is set, text 57 is withheld even from a party that never saw it.
      if (sdf(23, 5) == 0) once_text(56, 57, flag(23, 6));
      return true;
    case 7:
      once_text(56, 58, flag(23, 7));
      return true;
    case 8:
      if (dialog(44, 2, 2, 137) == 2) {
        texts(56, 59, 60);
        set_sdf(23, 8, 20);
        hidden_group(2);
      }
      return true;
    case 11:
      // The item count is the only guard. A party that no longer has special item 27 is given
      // another one.
      if (special_item_count(27) == 0) {
        message(26, 3);
        special_item(27);
      }
      return true;
    case 27:
      message(64, 1);
      return true;
  }
  return true;
}
