// The specials of town 173. Its numbered texts are in text library 73. SDF 173,9 becomes 1 when
// special 2, 3 or 4 has been completed, and changes what specials 3, 6 and 11 do.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"
#include "encounters/party_actions.h"
#include "rules/char_placement.h"
#include "world/party_record.h"

using namespace terms;

namespace {

// The temple's guards come: the task is over, one way or another.
void guards_come() {
  set_sdf(173, 9, 1);
  set_sdf(173, 4, 20);
  hidden_group(1);
}

}  // namespace

bool town_specials_173(int16_t special) {
  switch (special) {
    case 1:
      mark_area();
      find(26, 1, {.item = 247}, flag(173, 1));
      return true;
    case 2:
      if (dialog(20, 2, 54, 53) != 2) return true;
      set_sdf(173, 2, 20);
      give(435, 2);
      give(439, 2);
      if (sdf(173, 4) == 0) {
        text(73, 21);
        guards_come();
        status_to_present_members(3, 8);
        status_to_present_members(37, 8);
      }
      return true;
    case 3:  // the passage: a rest once the task is done, the end of a party without the skill
      mark_area();
      if (dialog(32, 1, 2, 49) != 2) return true;
      teleport(16, 31);
      if (sdf(173, 9) != 0) {
        text(73, 23);
        revive_party(0, 1, 1);
        advance_time(800);
      } else if (statistic(27) < 3) {
        message(34, 2);
        remove_whole_party();
      } else {
        message(37, 3);
        guards_come();
      }
      return true;
    case 4:
      text(73, 25);
      guards_come();
      return true;
    case 6:
      mark_area();
      text(73, sdf(173, 9) != 0 ? 27 : 26);
      return true;
    case 11:
      mark_area();
      message(sdf(173, 9) != 0 ? 29 : 28, 1);
      return true;
  }
  return true;
}
