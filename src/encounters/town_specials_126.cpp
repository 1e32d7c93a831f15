// The specials of town 126. Its numbered texts are in text library 68. Two boats leave from here;
// on these the time of the crossing passes before the boat is used up and the party lands.
#include "encounters/boat_network.h"
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"
#include "world/party_record.h"

using namespace terms;

namespace {

constexpr boat_landing kTo127{127, 2, 30, 49, 33, 325};
constexpr boat_landing kTo8{8, 1, 17, 33, 168, 316};

}  // namespace

bool town_specials_126(int16_t special) {
  switch (special) {
    case 1:
      if (dialog(20, 1, 2, 93) == 2) message(26, 5);
      return true;
    case 2:  // the boat to town 127
      if (sdf(126, 8) == 0) {
        text(68, 18);
      } else if (dialog(32, 1, 2, 163) == 2) {
        advance_time(1200);
        set_sdf(126, 8, 0);
        text(68, 25);
        land(kTo127);
      }
      return true;
    case 3:  // the boat to town 8: it only lands there once the story has moved on
      if (sdf(126, 9) == 0) {
        text(68, 18);
      } else if (dialog(38, 1, 2, 163) == 2) {
        advance_time(1200);
        set_sdf(126, 9, 0);
        if (sdf(307, 3) == 0 && sdf(307, 5) == 0) {
          message(40, 2);
        } else {
          text(68, 19);
          land(kTo8);
        }
      }
      return true;
  }
  return true;
}
