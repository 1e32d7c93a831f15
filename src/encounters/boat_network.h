// The boat network and the ferries: boats and ferries wait at landing towns and carry the party
// to another landing. A ride sets the party's outdoor position (where it comes out when it leaves
// the next town) and loads the outdoor window there, enters the landing town on a square of
// level 0, and lets the time of the crossing pass. Most boats are used up by a ride: their
// waiting flag is cleared, and the boat then waits at the other end, whose own flag the story
// sets elsewhere.
#pragma once

#include <cstdint>

// Where a ride ends: the party's new outdoor position (where it comes out of the next town it
// leaves) and the square of level 0 of the landing town.
struct boat_landing {
  int16_t town;
  int16_t entrance;  // gives the facing
  int16_t x;
  int16_t y;
  int16_t outdoor_x;
  int16_t outdoor_y;
};
// The landing: the outdoor position and the window loaded around it, then the town.
void land(const boat_landing& at);

// A ride: the landing, then the time of the crossing passes.
struct boat_ride {
  boat_landing at;
  int16_t ticks;
};
void ride(const boat_ride& to);

// No boat rides in combat: logs "You can't take a boat ride when in combat mode." (kind 1) and
// answers true there; false elsewhere.
bool boat_refused_in_combat();

// A boat or ferry of the common shape, offered by special `special` of the handler of town
// `handler`. When it has a waiting flag (SDF waiting_row,waiting_column) that is 0, text G:absent
// tells that none is there. Otherwise the offer, dialog place text `offer` [decline | accept];
// on the accept button the waiting flag (when it has one) := 0, text G:leaving, and the ride.
// G is the current town's numbered-text library.
struct boat_route {
  int16_t handler;
  int16_t special;
  int16_t waiting_row;  // kAlwaysWaiting: no flag, it is always there
  int16_t waiting_column;
  int16_t absent;
  int16_t offer;
  int16_t decline;
  int16_t accept;
  int16_t leaving;
  boat_ride to;
};
inline constexpr int16_t kAlwaysWaiting = -1;

// Runs the route of the running special of the handler of town `handler`, if the route table has
// one; true when it had.
bool run_boat_route(int16_t handler);
