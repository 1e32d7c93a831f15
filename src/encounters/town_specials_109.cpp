// The specials of town 109: a greeting by the story so far, and a resting place that wakes what
// sleeps nearby. Each rest sets SDF 109,8, which arms special 2; special 2 wakes hidden group 1
// and sets SDF 109,9, after which the resting place is used up. Its numbered texts are in text
// library 66.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"
#include "rules/char_placement.h"

using namespace terms;

namespace {

void greeting() {
  if (sdf(109, 11) != 0) {
    set_sdf(109, 16, 0);
    return;
  }
  if (sdf(109, 13) != 0) return;
  set_sdf(109, 13, 1);
  if (sdf(36, 9) < 2) {
    text(66, 46);
  } else {
    texts(66, 62, 63);
    set_sdf(109, 11, 1);
    set_sdf(109, 16, 0);
  }
}

void resting_place() {
  mark_area();
  if (sdf(109, 9) == 1) {
    set_sdf(109, 9, 2);
    text(66, 53);
  } else if (sdf(109, 9) == 0 && dialog(27, 1, 2, 132) == 2) {
    teleport(35, 21);
    revive_party(1, 1, 1);
    message(33, 1);
    set_sdf(109, 8, 1);
  }
}

}  // namespace

bool town_specials_109(int16_t special) {
  switch (special) {
    case 1:
      greeting();
      return true;
    case 2:  // the sleepers wake after a rest
      if (sdf(109, 8) == 1) {
        texts(66, 48, 49);
        hidden_group(1);
        set_sdf(109, 8, 2);
        set_sdf(109, 9, 1);
      }
      return true;
    case 3:
      resting_place();
      return true;
    case 10:
      message(35, 1);
      return true;
    case 11:
      message(37, 1);
      return true;
  }
  return true;
}
