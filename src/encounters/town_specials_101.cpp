// The specials of town 101: a blessing that lifts the spirits, a fatal leap and the ways into
// town 53. Its numbered texts are in text library 66.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"
#include "encounters/party_actions.h"

using namespace terms;

namespace {

constexpr door_row kDoors101[] = {
    {11, 53, 53, 29, 3},
    {12, 53, 53, 39, 3},
};

}  // namespace

bool town_specials_101(int16_t special) {
  if (run_row(kDoors101)) return true;
  switch (special) {
    case 1:
      once_texts(66, 1, 2, flag(101, 1));
      return true;
    case 5:  // the blessing, given once
      mark_area();
      if (dialog(26, 1, 2, 102) != 2) return true;
      if (sdf(101, 11) != 0) {
        message(22, 1);
      } else {
        message(28, 2);
        set_sdf(101, 11, 1);
        status_to_members(24, 10);
        special_item(66);
      }
      return true;
    case 6:  // the leap ends the game
      mark_area();
      if (sdf(101, 12) == 0 && dialog(32, 1, 2, 102) == 2) {
        text(66, 4);
        remove_whole_party();
      }
      return true;
    case 14:
      if (dialog(38, 1, 2, 60) == 2) {
        text(66, 3);
        status_to_members(8, 5);
      }
      return true;
  }
  return true;
}
