// The specials of town 22, the first half of a place whose other half is town 23; paired doors
// join them. Its numbered texts are in text library 56.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"
#include "encounters/party_actions.h"
#include "encounters/spell_study.h"
#include "rules/char_placement.h"
#include "ui/notebook.h"
#include "world/game_state.h"
#include "world/utilities.h"

using namespace terms;

namespace {

// This table and kDoors23 use the same numbers, 21 to 26. Row 21 here names town 23 at 3, 61, and
// row 21 there names town 22 at 2, 62, so moving one end of a door means checking its partner.
constexpr door_row kDoors22[] = {
    {21, 23, 3, 61, 1},  {22, 23, 10, 58, 0}, {23, 23, 31, 46, 1},
    {24, 23, 34, 58, 1}, {25, 23, 46, 28, 1}, {26, 23, 60, 3, 0},
};

// The pool: rest the first time, hurt the next nine, then only a look.
void pool() {
  mark_area();
  // Declining returns before the counter is touched, so only accepted visits move the pool through
  // its stages.
  if (dialog(50, 1, 2, 27) != 2) return;
  const uint8_t uses = sdf(22, 11);
  if (uses == 0) {
    text(56, 31);
    rest_party();
  } else if (uses <= 9) {
    text(56, 32);
    // The roll adds 1 to 25 to a base of 10, so the damage is 11 to 35.
    damage_whole_party(static_cast<int16_t>(10 + get_ran(1, 1, 25)), 4);
  } else {
    text(56, 33);
  }
  set_sdf(22, 11, static_cast<uint8_t>(uses + 1));
}

}  // namespace

bool town_specials_22(int16_t special) {
  // The doors are tried first, so a number that has a row in the table does not reach the switch.
  if (run_row(kDoors22)) return true;
  switch (special) {
    case 1:
      find(26, 1, {.item = 531});
      return true;
    case 2:
      pool();
      return true;
    case 3:
      text(56, 49);
      hidden_group(1);
      set_sdf(22, 3, 20);
      return true;
    case 4:
    case 5:
    case 6:  // the shrines
      mark_area();
      // SDF 307,3 closes all three shrines; the same flag changes the text of special 11.
      if (sdf(307, 3) != 0) return true;
      // The dialogs start six messages apart: special 4 uses 32, special 5 uses 38 and special 6
      // uses 44. The special's number is also the flag column, so renumbering a shrine would move
      // both its dialog and its flag.
      if (dialog(static_cast<int16_t>(32 + (special - 4) * 6), 1, 2, 97) == 2) {
        text(56, 36);
        set_sdf(22, special, 20);
      } else {
        text(56, 37);
      }
      return true;
    case 7:
      texts(56, 39, 40);
      hidden_group(2);
      set_sdf(22, 7, 20);
      return true;
    case 8:
      once_text(56, 41, flag(22, 8));
      return true;
    case 9:
      text(56, 47);
      status_to_members(6, 3, 1);
      return true;
    case 10:
      mark_area();
      // This text lasts only until special 3 has set SDF 22,3 to 20.
      if (sdf(22, 3) == 0) text(56, 42);
      return true;
    case 11:
      if (dialog(20, 1, 54, 53) == 2) {
        if (sdf(307, 3) != 0)
          text(56, 45);
        else
          texts(56, 43, 44);
      }
      return true;
    case 12:  // the control panel
      // The panel opens only when no other screen is up, so it cannot replace one that is already
      // open.
      if (g_ui_state == kUiNone) open_notebook(kUiNone, control_panel_page(22), 0);
      return true;
    case 14:
      if (dialog(56, 1, 2, 93) == 2) {
        // A total of 5 fails and 6 passes. Neither result sets a flag here, so a party that fails
        // can try again.
        if (party_arcane_lore_total() > 5) {
          text(56, 50);
          study(0, 3, 3, 0);
        } else {
          text(56, 51);
        }
      }
      return true;
    case 27:
      if (sdf(307, 10) == 0) {
        set_sdf(307, 10, 1);
        message(28, 3);
      }
      return true;
  }
  return true;
}
