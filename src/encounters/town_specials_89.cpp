// The specials of town 89. Quest 43 is offered by special 1 and resolved by special 8. Its
// numbered texts are in text library 64.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"

using namespace terms;

namespace {

constexpr int16_t kQuest = 43;

void offer() {
  mark_area();
  if (sdf(89, 13) != 0) return;
  switch (dialog(20, 1, 2, 4, 46)) {
    case 1:
      text(64, 37);
      break;
    case 2:
      text(64, 38);
      set_sdf(89, 1, 20);
      break;
    case 3:
      texts(64, 39, 40);
      set_sdf(89, 13, 1);
      set_sdf(89, 1, 20);
      quest_received(kQuest);
      break;
  }
}

// The return with special item 12: a larger reward when SDF 89,11 is set.
void resolution() {
  mark_area();
  if (sdf(89, 17) != 0) return;
  if (special_item_count(12) == 0) {
    text(64, 41);
    return;
  }
  text(64, 42);
  if (sdf(89, 12) != 0) return;
  const bool larger = sdf(89, 11) != 0;
  if (!larger) message(26, 3);
  set_sdf(89, 8, 1);
  set_sdf(89, 12, 1);
  set_sdf(89, 1, 20);
  set_sdf(89, 2, 20);
  set_sdf(89, 17, 1);
  xp(200, 6);
  if (larger) {
    message(50, 2);
    coins(200);
  }
  quest_completed(kQuest);
}

}  // namespace

bool town_specials_89(int16_t special) {
  switch (special) {
    case 1:
      offer();
      return true;
    case 2:
      once_texts(64, 45, 46);
      return true;
    case 5:
      message(44, 1);
      set_sdf(89, 5, 20);
      special_item(12);
      return true;
    case 6:
      if (sdf(89, 11) == 0) once_texts(64, 55, 56);
      return true;
    case 8:
      resolution();
      return true;
    case 12:
      mark_area();
      if (dialog(53, 1, 54, 53) == 2) teleport(26, 31, false);
      return true;
    case 18:
      find(55, 1, {.special_item = 56});
      return true;
  }
  return true;
}
