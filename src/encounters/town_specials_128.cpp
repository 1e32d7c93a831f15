// The specials of towns 128 and 156-158. Their numbered texts are in the town's library: 68 in
// town 128, 71 in towns 156-158. A boat leaves from here for a fare.
#include "encounters/boat_network.h"
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"
#include "ui/message_log.h"
#include "world/party_record.h"

using namespace terms;

namespace {

constexpr int16_t kFare = 10;
constexpr boat_ride kTo4{{4, 1, 11, 47, 11, 315}, 800};

// Special 15: the boat to town 4, while SDF 128,12 is 0; the fare is taken without a message.
void boat_to_4(int16_t library) {
  if (sdf(128, 12) != 0 || dialog(20, 1, 2, 163) != 2) return;
  if (party_coins() < kFare) {
    log_text("Board Boat: You don't have enough money.", kLogOrdinary);
    return;
  }
  change_coins(-kFare, 0);
  text(library, 29);
  ride(kTo4);
}

}  // namespace

bool town_specials_128(int16_t special) {
  const int16_t library = current_case().library;
  switch (special) {
    case 1:
      mark_area();
      find(20, 1, {.item = 228});
      return true;
    case 4:
      hidden_group(1);
      texts(library, 20, 21);
      set_sdf(157, 4, 20);
      return true;
    case 5:
      mark_area();
      find(20, 1, {.item = 250});
      return true;
    case 6:
      once_text(library, 28);
      return true;
    case 7:
      message_once(22, 1);
      return true;
    case 8:
      mark_area();
      if (sdf(158, 13) != 0) find(39, 2, {.item = 450});
      return true;
    case 11:
      message(26, 3);
      message(29, 3);
      return true;
    case 12:
      message(32, 3);
      message(35, 3);
      return true;
    case 15:
      boat_to_4(library);
      return true;
    case 21:
      message(24, 1);
      return true;
    case 22:
      message(26, 1);
      return true;
  }
  return true;
}
