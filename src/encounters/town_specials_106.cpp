// The specials of towns 106 and 107: gifts, and a gate whose keepers take food as a toll. SDF
// 107,11 counts the food paid so far; 8 units open the way. Their numbered texts are in text
// library 66.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"
#include "world/inventory.h"
#include "world/placement.h"

using namespace terms;

namespace {

constexpr int16_t kToll = 8;

// Button 2: all the party's food is handed over and counted towards the toll.
void pay_in_food() {
  int16_t units = 0;
  while (party_take_food()) ++units;
  if (units == 0) {
    teleport(34, 28);
    message(29, 1);
    return;
  }
  add_sdf(107, 11, units);
  if (sdf(107, 11) >= kToll) {
    message(26, 2);
    set_sdf(107, 3, 1);
  } else {
    teleport(34, 28);
    message(34, 2);
  }
}

// The gate: fight the keepers, go back, or pay.
void gate() {
  mark_area();
  switch (dialog(20, 2, 2, 179, 4)) {
    case 3:
      message(43, 1);
      set_sdf(107, 3, 20);
      make_zone_hostile();
      return;
    case 1:
      message(45, 1);
      teleport(34, 28);
      return;
    case 2:
      pay_in_food();
      return;
  }
}

}  // namespace

bool town_specials_106(int16_t special) {
  switch (special) {
    case 1:
    case 2:  // the gift's flag is in row 106 in both towns
      text(66, 42);
      special_item(66);
      set_sdf(106, special, 20);
      return true;
    case 3:
      gate();
      return true;
  }
  return true;
}
