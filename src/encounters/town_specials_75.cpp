// The specials of town 75. Its numbered texts are in text library 63.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"

using namespace terms;

namespace {

constexpr door_row kDoors[] = {
    {11, 74, 35, 34, 0},
};

}  // namespace

bool town_specials_75(int16_t special) {
  if (run_row(kDoors)) return true;
  switch (special) {
    case 1:
      dialog(20, 4, 76);
      teleport(25, 18);
      set_sdf(75, 1, 1);
      return true;
    case 3:
      once_text(63, 33);
      return true;
    case 5:
      message(28, 1);
      hidden_group(1);
      set_sdf(75, 5, 1);
      return true;
  }
  return true;
}
