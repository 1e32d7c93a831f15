// The specials of towns 92, 95, 127, 129-132 and 135, the landings of the boat network. Their
// numbered texts are in the town's library: 65 in towns 92 and 95, 68 in 127 and 129, 69 in
// 130-132 and 135. No boat leaves while the party is in combat.
#include "encounters/boat_network.h"
#include "encounters/case_tables.h"
#include "encounters/documents.h"
#include "encounters/encounter_helpers.h"
#include "encounters/encounter_terms.h"
#include "encounters/party_actions.h"
#include "world/party_record.h"

using namespace terms;

namespace {

constexpr boat_ride kTo133{{133, 2, 30, 48, 126, 261}, 800};

// Special 9: the boat to town 133. While SDF 132,10 is set it takes the party without being used
// up; otherwise the boat of SDF 132,11 goes, and is used up after the ride.
void boat_to_133(int16_t library) {
  if (sdf(132, 10) != 0) {
    if (dialog(22, 1, 2, 163) == 2) {
      message(23, 1);
      ride(kTo133);
    }
  } else if (sdf(132, 11) != 0) {
    if (dialog(26, 1, 2, 163) == 2) {
      text(library, 11);
      ride(kTo133);
      set_sdf(132, 11, 0);
    }
  } else {
    text(library, 20);
  }
}

}  // namespace

bool town_specials_92(int16_t special) {
  const int16_t library = current_case().library;
  switch (special) {
    case 2:
    case 6:
    case 20:  // the boats of the route table
      if (!boat_refused_in_combat()) run_boat_route(92);
      return true;
    case 9:
      if (!boat_refused_in_combat()) boat_to_133(library);
      return true;
    case 3:
      mark_area();
      if (statistic(27) >= 3) find(25, 2, {.item = 177, .coins = 150});
      return true;
    case 4:
      if (sdf(129, 4) == 0) {
        text(library, 24);
        set_sdf(129, 4, 20);
        hidden_group(2);
      }
      return true;
    case 7:
      switch (dialog(26, 1, 2, 77)) {
        case 2:
          text(library, 8);
          set_sdf(135, 7, 20);
          break;
        case 1:
          teleport(39, 35);
          break;
      }
      return true;
    case 8:
      message_once(28, 1);
      hidden_group(1);
      return true;
    case 11:  // the roach's map shows a place on the outdoor map
      mark_area();
      read_roach_map();
      g_party.town_visible[26] = 1;
      return true;
    case 14:
      once_text(library, 45, flag(92, 1));
      return true;
    case 15:
      once_text(library, 46, flag(92, 2));
      return true;
    case 16:
      mark_area();
      offer_beds_rest(18, 20);
      return true;
    case 17:
      mark_area();
      offer_beds_rest(49, 13);
      return true;
    case 30:
      message(23, 1);
      return true;
    case 31:
      message(29, 1);
      return true;
    case 32:
      if (ask_read_thick_book()) study(0, 4, 3, 8);
      return true;
  }
  return true;
}
