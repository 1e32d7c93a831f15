// The specials of towns 8-11, four variants of one place chosen by the day the party comes in.
// Their numbered texts are in text library 53; every flag but that of special 8 lives in the
// fixed rows 8 and 9 whichever variant the party is in.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"
#include "rules/statuses.h"
#include "world/char_record.h"
#include "world/party_record.h"

using namespace terms;

namespace {

// The pool: four statuses of ten, given to each member in turn.
void pool() {
  text(53, 18);
  constexpr int16_t kStatuses[] = {6, 7, 8, 39};
  for (int16_t slot = 0; slot < 4; ++slot) {
    if (!char_slot_ok(slot)) continue;
    for (int16_t status : kStatuses) give_char_status(slot, status, 10, 1, 0);
  }
}

}  // namespace

bool town_specials_8(int16_t special) {
  switch (special) {
    case 2:
      mark_area();
      if (sdf(307, 3) != 0 || sdf(307, 5) != 0) {
        if (sdf(8, 13) == 0) {
          message(26, 5);
          set_sdf(8, 13, 1);
        }
      } else {
        message(20, 3);
      }
      return true;
    case 3:
      if (sdf(8, 3) == 0) {
        set_sdf(8, 3, 20);
        message(62, 2);
        hidden_group(1);
      }
      return true;
    case 6:
      dialog(50, 1, 2, 51);
      return true;
    case 8:  // one find in each variant: the flag is SDF t,8
      find(32, 1, {.item = 124});
      return true;
    case 11:  // the passage out to the far town
      if (sdf(8, 9) == 0) {
        text(53, 4);
      } else if (dialog(56, 1, 2, 163) == 2) {
        advance_time(800);
        set_sdf(8, 9, 0);
        text(53, 3);
        enter_town_at(126, 30, 14, 0, 120, 356);
      }
      return true;
    case 14:
      mark_area();
      if (sdf(8, 14) == 0 && sdf(8, 15) == 0 && sdf(8, 20) == 0) {
        set_sdf(8, 20, 1);
        text(53, 7);
      }
      return true;
    case 16:
      mark_area();
      if (sdf(89, 22) != 0) return true;
      if (sdf(10, 0) >= 3) {
        text(53, 13);
        set_sdf(8, 22, 1);
      } else {
        text(53, 12);
      }
      return true;
    case 17:
      if (dialog(38, 1, 2, 60) == 2) {
        text(53, 17);
        study(0, 17, 1, 5);
      }
      return true;
    case 18:
      pool();
      return true;
    case 20:
      if (sdf(9, 1) == 0) {
        message(44, 1);
        set_sdf(9, 1, 1);
      }
      return true;
    case 25:
      if (sdf(9, 0) == 0) {
        message(66, 1);
      } else if (dialog(68, 1, 2, 3) == 2) {
        special_item(43);
        set_sdf(9, 11, 1);
        set_sdf(9, 0, 0);
      }
      return true;
    case 30:
      if (sdf(8, 18) < 2) {
        message(36, 1);
      } else {
        message(34, 1);
        study(0, 9, 3, 12);
      }
      return true;
    case 31:
      set_sdf(8, 2, 1);
      set_sdf(8, 13, 1);
      return true;
  }
  return true;
}
