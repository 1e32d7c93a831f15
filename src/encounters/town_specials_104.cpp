// The specials of town 104. Its numbered texts are in text library 66.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"

using namespace terms;

namespace {

constexpr door_row kDoors104[] = {
    {11, 57, 8, 53, 2},
};

}  // namespace

bool town_specials_104(int16_t special) {
  if (run_row(kDoors104)) return true;
  switch (special) {
    case 1:
      once_texts(66, 23, 24, flag(104, 1));
      return true;
    case 2:  // news once SDF 57,7 is set, told once
      mark_area();
      if (sdf(57, 7) == 0)
        text(66, 25);
      else
        once_text(66, 26, flag(104, 15));
      return true;
    case 3:
      find(38, 1, {.special_item = 38}, flag(104, 3));
      return true;
  }
  return true;
}
