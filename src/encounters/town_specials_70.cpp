// The specials of town 70. Its numbered texts are in text library 63.
#include "encounters/case_tables.h"
#include "encounters/encounter_helpers.h"
#include "encounters/encounter_terms.h"

using namespace terms;

namespace {

constexpr door_row kDoors[] = {
    {11, 71, 21, 4, 0},
};

// The pedestal asks its price three ways by how often it was used: experience, an item, then a
// spell for every later use.
void pedestal() {
  if (dialog(23, 2, 37, 38) != 2) return;
  const uint8_t uses = sdf(70, 11);
  if (uses == 0) {
    message(26, 1);
    xp(-250, 0);
  } else if (uses == 1) {
    message(28, 1);
    special_item(66);
  } else {
    message(30, 1);
    study(0, 18, 3, 12);
  }
  add_sdf(70, 11);
}

}  // namespace

bool town_specials_70(int16_t special) {
  if (run_row(kDoors)) return true;
  switch (special) {
    case 1:
      once_texts(63, 34, 35);
      return true;
    case 14:
      if (ask_enter_portal()) teleport(7, 9);
      return true;
    case 25:  // a switch between 0 and 1
      mark_area();
      if (dialog(21, 1, 54, 53) == 2) {
        text(63, 38);
        set_sdf(70, 17, static_cast<uint8_t>(1 - sdf(70, 17)));
      }
      return true;
    case 26:
      pedestal();
      return true;
  }
  return true;
}
