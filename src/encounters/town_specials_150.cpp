// The specials of towns 150-155. Their numbered texts are in text library 71. Town 155 has
// specials of its own; towns 150-154 share the others.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"
#include "rules/char_placement.h"

using namespace terms;

namespace {

constexpr int16_t kOwnTown = 155;

constexpr find_row kFinds[] = {
    {7, 20, 2, 27},
};

// Town 155: the shrine that revives the party the first time, and the find it opens.
void town_155(int16_t special) {
  switch (special) {
    case 1:
      mark_area();
      if (dialog(20, 1, 2, 49) != 2) return;
      if (sdf(155, 11) == 0) {
        revive_party(1, 1, 1);
        message(26, 4);
        hidden_group(1);
        set_sdf(155, 11, 20);
      } else {
        message(34, 1);
      }
      teleport(24, 28);
      return;
    case 2:
      mark_area();
      if (sdf(155, 11) != 0) find(32, 1, {.item = 449}, flag(155, 2));
      return;
  }
}

}  // namespace

bool town_specials_150(int16_t special) {
  if (current_case().flag_row == kOwnTown) {
    town_155(special);
    return true;
  }
  if (run_row(kFinds)) return true;
  switch (special) {
    case 1:
      if (dialog(20, 1, 2, 30) == 2) {
        text(71, 2);
        hidden_group(1);
        set_sdf(150, 1, 20);
      }
      return true;
    case 2:
      if (find(26, 1, {.item = 485})) text(71, 3);
      return true;
    case 8:
      message(23, 1);
      return true;
    case 9:
      message(24, 2);
      return true;
  }
  return true;
}
