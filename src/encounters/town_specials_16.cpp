// The specials of towns 16-19. Their numbered texts are in text library 55; most of their
// flags live in the fixed rows 16, 17 and 19 whichever of the towns the party is in.
#include "encounters/case_tables.h"
#include "encounters/encounter_helpers.h"
#include "encounters/encounter_terms.h"
#include "encounters/spell_study.h"
#include "rules/char_placement.h"
#include "world/party_record.h"
#include "world/utilities.h"

using namespace terms;

namespace {

void teleport_to(int32_t x, int32_t y) { teleport_party(x, y, g_party.cur_level, 1); }

}  // namespace

// Specials without a case also end in true, so the caller cannot tell an unhandled number from a
// handled one. Most flags are written with fixed rows, so a change to one is a change for all the
// towns that share this function.
bool town_specials_16(int16_t special) {
  switch (special) {
    case 1:
      texts(55, 1, 2);
      *the_flag() = 20;
      return true;
    case 6:
      // The change from 0 to 1 makes message 50 a single showing.
      if (sdf(16, 6) == 0) {
        message(50, 3);
        set_sdf(16, 6, 1);
      }
      return true;
    case 7:
      log_text("Debug: Never coded encounter.", 1);
      return true;
    case 11:
      mark_area();
      // Without special item 20 the flag stays 0, so the party can come back with it. With the
      // item, text 32 is shown once and the 1 closes the spot. The item is only counted here, not
      // taken.
      if (sdf(16, 20) != 0) return true;
      if (special_item_count(20) < 1) {
        text(55, 31);
      } else {
        text(55, 32);
        set_sdf(16, 20, 1);
      }
      return true;
    case 14:
      if (dialog(20, 1, 2, 104) == 2) {
        text(55, 7);
        teleport_to(7, 55);
      }
      return true;
    case 15:
      if (dialog(20, 1, 2, 104) == 2) teleport_to(59, 5);
      return true;
    case 16:
      // SDF 17,8 must be set before the passage is offered at all. SDF 308,0 only adds text 27 on
      // the way; the teleport happens with or without it.
      if (sdf(17, 8) == 0) {
        text(55, 29);
      } else if (dialog(20, 1, 2, 104) == 2) {
        if (sdf(308, 0) != 0) text(55, 27);
        teleport_to(55, 14);
      }
      return true;
    case 21:
      text(55, 10);
      study(1, 18, 3, 12);
      return true;
    case 22:
      text(55, 11);
      study(0, 0, 1, 2);
      return true;
    case 23:  // the lore test that shows a place on the map
      // A total of 7 still fails and 8 passes.
      if (party_arcane_lore_total() > 7) {
        texts(55, 12, 13);
        g_party.town_visible[74] = 1;
      } else {
        text(55, 28);
      }
      return true;
    case 24:
      // Until SDF 16,8 is set there is only text 16. The way back from town 164 is that town's
      // special 11.
      if (sdf(16, 8) == 0) {
        text(55, 16);
      } else if (dialog(56, 1, 2, 163) == 2) {
        text(55, 17);
        enter_town_at(164, 32, 16, 0);
      }
      return true;
    case 25:
      mark_area();
      text(55, 30);
      return true;
    case 26:
      if (ask_turn_cavewood_wheel()) message(22, 1);
      return true;
    case 30:
      message(84, 2);
      return true;
    case 31:
      text(55, 9);
      set_sdf(16, 12, 1);
      return true;
    case 33:  // one chance in six
      mark_area();
      if (sdf(19, 9) != 0) return true;
      // A miss leaves SDF 19,9 at 0, so a later visit rolls again; the hit stores 40 and ends the
      // rolling.
      if (get_ran(1, 0, 5) == 3) {
        set_sdf(19, 9, 40);
        message(87, 1);
      }
      return true;
  }
  return true;
}
