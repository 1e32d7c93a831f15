// The specials of towns 98 and 142-145, the ferry landings. Their numbered texts are in the
// town's library: 65 in town 98, 70 in towns 142-145.
#include "encounters/boat_network.h"
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"

using namespace terms;

bool town_specials_98(int16_t special) {
  if (run_boat_route(98)) return true;  // the ferries of specials 1, 4 and 5
  const int16_t library = current_case().library;
  switch (special) {
    case 2:
      if (find(26, 1, {.item = 160, .coins = 225})) text(library, 15);
      return true;
    case 3:
      text(library, 6);
      hidden_group(1);
      set_sdf(143, 3, 20);
      return true;
    case 6:
      texts(library, 12, 13);
      hidden_group(1);
      set_sdf(145, 6, 20);
      return true;
    case 7:
      if (sdf(98, 7) == 0) {
        hidden_group(1);
        set_sdf(98, 7, 1);
      }
      return true;
    case 11:
      mark_area();
      if (sdf(143, 12) != 0) {
        message(25, 2);
        study(1, 0, 3, 10);
      }
      return true;
    case 20:
      message(22, 1);
      return true;
  }
  return true;
}
