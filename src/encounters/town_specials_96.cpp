// The specials of town 96: what lies by the order's sign, a spell to study and the passages
// into town 4. Its numbered texts are in text library 65.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"

using namespace terms;

namespace {

constexpr door_row kDoors96[] = {
    {11, 4, 5, 54, 1},
    {12, 4, 44, 7, 0},
};

}  // namespace

bool town_specials_96(int16_t special) {
  if (run_row(kDoors96)) return true;
  switch (special) {
    case 4:
      mark_area();
      if (sdf(4, 13) == 0) {
        message(22, 2);
      } else if (sdf(4, 13) == 1) {
        message(22, 1);
        find(20, 1, {.special_item = 23}, flag(96, 4));
      }
      return true;
    case 9:
      study(0, 0, 3, 7);
      return true;
  }
  return true;
}
