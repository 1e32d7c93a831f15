// The specials of towns 138-141. Their numbered texts are in the town's library: 69 in towns 138
// and 139, 70 in 140 and 141.
#include "encounters/boat_network.h"
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"
#include "ui/message_log.h"

using namespace terms;

namespace {

constexpr find_row kFinds[] = {
    {5, 20, 1, 236},
};

}  // namespace

bool town_specials_138(int16_t special) {
  if (run_row(kFinds)) return true;
  switch (special) {
    case 1:
      once_text(current_case().library, 14);
      return true;
    case 9:  // the ferry of the route table, unless it has stopped running
      if (sdf(141, 12) != 0) {
        log_text("Ride Ferry: It is no longer in operation.", kLogRefusal);
        return true;
      }
      run_boat_route(138);
      return true;
  }
  return true;
}
