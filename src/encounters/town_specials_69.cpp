// The specials of town 69. SDF 167,1 of 4 or more puts the town into its later state. Four
// markers (specials 3-6) record, once, whether towns 167-170 had their flag set when the party
// came by. Its numbered texts are in text library 62.
#include "encounters/case_tables.h"
#include "encounters/documents.h"
#include "encounters/encounter_terms.h"
#include "encounters/party_actions.h"
#include "world/utilities.h"

using namespace terms;

namespace {

constexpr door_row kDoors[] = {
    {41, 33, 8, 18, 0},
};

bool later_state() {
  return sdf(167, 1) >= 4;
}

// Special 3..6 stands for town 164 + special; its record is SDF 69,(special + 8).
void marker(int16_t special) {
  mark_area();
  if (later_state()) {
    message_once(27, 4, flag(69, 16));
    return;
  }
  message_once(20, 3, flag(69, 15));
  const int16_t record = static_cast<int16_t>(special + 8);
  if (sdf(69, record) != 0) return;
  if (sdf(static_cast<int16_t>(164 + special), 11) != 0) {
    set_sdf(69, record, 2);
    message(51, 1);
  } else {
    set_sdf(69, record, 1);
    message(52, 1);
  }
}

}  // namespace

bool town_specials_69(int16_t special) {
  if (run_row(kDoors)) return true;
  switch (special) {
    case 1:
      message_once(32, 2);
      hidden_group(1);
      return true;
    case 2:
      if (sdf(308, 0) == 0) {
        message_once(42, 3);
        message(46, 2);
      }
      return true;
    case 3:
    case 4:
    case 5:
    case 6:
      marker(special);
      return true;
    case 21:
      if (!later_state()) {
        message(49, 1);
        damage_whole_party(get_ran(10, 1, 10), 4);
      }
      return true;
    case 24:
      mark_area();
      read_metal_plaque(2);
      return true;
    case 25:
      mark_area();
      if (!later_state()) message(59, 2);
      return true;
    case 26:
      if (sdf(308, 0) != 0 && sdf(69, 24) == 0) {
        special_item(30);
        set_sdf(69, 24, 1);
        message(40, 1);
      }
      return true;
  }
  return true;
}
