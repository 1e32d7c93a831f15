// The specials of towns 159-162. Their numbered texts are in the town's library: 71 in town 159,
// 72 in towns 160-162.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"
#include "ui/message_log.h"

using namespace terms;

bool town_specials_159(int16_t special) {
  const int16_t library = current_case().library;
  switch (special) {
    case 1:
      once_text(library, 1);
      return true;
    case 2:
      if (!day(210, 3)) {
        texts(library, 4, 5);
        hidden_group(1);
        hidden_group(2);
        set_sdf(161, 2, 20);
      }
      return true;
    case 4:
      mark_area();
      if (sdf(158, 11) != 0) find(20, 2, {.item = 473, .coins = 200});
      return true;
    case 20:  // a lever that was never wired to anything
      log_text("Error: Lever code stayed in.", kLogDebug);
      return true;
    case 21:
      message(27, 2);
      return true;
  }
  return true;
}
