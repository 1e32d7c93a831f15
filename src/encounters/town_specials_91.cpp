// The specials of town 91: beds, the order's choice, the temple's four altars and the passages
// into town 4. Its numbered texts are in text library 65.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"
#include "encounters/party_actions.h"
#include "world/map_fields.h"

using namespace terms;

namespace {

constexpr door_row kDoors91[] = {
    {11, 4, 8, 25, 1},
    {12, 4, 16, 7, 1},
};

// An altar of the temple: its members learn five priest spells (0-4 at the first altar, 5-9
// at the second, 10-14 at the third); anyone else is struck.
void altar(int16_t special) {
  if (dialog(32, 1, 2, 93) != 2) return;
  if (sdf(4, 0) == 3) {
    text(65, 14);
    for (int16_t k = 0; k < 5; ++k) study(1, static_cast<int16_t>((special - 14) * 5 + k), 2, 0);
  } else {
    text(65, 12);
    status_to_members(8, 50);
  }
}

}  // namespace

bool town_specials_91(int16_t special) {
  if (run_row(kDoors91)) return true;
  switch (special) {
    case 1:
      mark_area();
      if (!offer_beds_rest(18, 23)) text(65, 11);
      return true;
    case 2:  // the order's offer
      mark_area();
      if (dialog(26, 2, 2, 34) == 2) {
        text(65, 16);
        set_sdf(4, 0, 2);
        set_sdf(91, 2, 20);
        set_sdf(309, 11, 20);
      } else {
        teleport(34, 18);
      }
      return true;
    case 3:
      place_field(0, 29, 43, 6, 1);
      return true;
    case 14:
    case 15:
    case 16:
      altar(special);
      return true;
    case 17:  // the high altar teaches anyone
      if (dialog(32, 1, 2, 93) == 2) study(1, 16, 3, 0);
      return true;
    case 20:
      if (sdf(91, 11) == 0) {
        message(20, 2);
        coins(2000);
        set_sdf(91, 11, 1);
      }
      return true;
  }
  return true;
}
