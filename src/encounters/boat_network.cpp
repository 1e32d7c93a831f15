/*
 * Looks up the running special in the route table and carries out the crossing, from the offer to
 * the landing and the time it takes. The combat refusal is separate and is not asked on this path.
 */
#include "encounters/boat_network.h"

#include "encounters/boat_network_tables.h"
#include "encounters/encounter_terms.h"
#include "ui/message_log.h"
#include "world/party_record.h"
#include "world/utilities.h"

using namespace terms;

void land(const boat_landing& at) {
  enter_town_at(at.town, at.x, at.y, at.entrance, at.outdoor_x, at.outdoor_y);
}

void ride(const boat_ride& to) {
  land(to.at);
  advance_time(to.ticks);
}

bool boat_refused_in_combat() {
  if (!is_combat()) return false;
  log_text("You can't take a boat ride when in combat mode.", kLogRefusal);
  return true;
}

bool run_boat_route(int16_t handler) {
  const int16_t library = current_case().library;
  for (const boat_route& route : kBoatRoutes) {
    // Town 98 has three rows, so the special must match too.
    if (route.handler != handler || route.special != current_case().code) continue;
    const bool flagged = route.waiting_row != kAlwaysWaiting;
    if (flagged && sdf(route.waiting_row, route.waiting_column) == 0) {
      text(library, route.absent);
      return true;
    }
    if (dialog(route.offer, 1, route.decline, route.accept) != 2) return true;
    // First row: flag 131,8 is cleared, then the ride lands in town 135 and 800 ticks pass.
    if (flagged) set_sdf(route.waiting_row, route.waiting_column, 0);
    text(library, route.leaving);
    ride(route.to);
    return true;
  }
  return false;
}
