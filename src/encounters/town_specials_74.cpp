// The specials of town 74, whose barriers of magical energy throw the party back until the
// text of special 5 has been read. Its numbered texts are in text library 63.
#include "encounters/case_tables.h"
#include "encounters/encounter_helpers.h"
#include "encounters/encounter_terms.h"

using namespace terms;

namespace {

constexpr door_row kDoors[] = {
    {12, 75, 51, 6, 0},
};

// Text 63:N; the hidden group comes out; SDF 74,n := 20.
struct guard_row {
  int16_t special;
  int16_t string;
  int16_t group;
};
constexpr guard_row kGuards[] = {
    {1, 26, 1},
    {2, 28, 3},
    {3, 29, 2},
};

// A barrier throws the party back to its square while SDF 74,11 is 0.
struct barrier_row {
  int16_t special;
  int16_t x;
  int16_t y;
};
constexpr barrier_row kBarriers[] = {
    {21, 13, 38},
    {22, 52, 27},
    {25, 37, 51},
    {26, 38, 13},
};

bool guard_or_barrier(int16_t special) {
  for (const guard_row& row : kGuards) {
    if (row.special != special) continue;
    text(63, row.string);
    hidden_group(row.group);
    set_sdf(74, special, 20);
    return true;
  }
  for (const barrier_row& row : kBarriers) {
    if (row.special != special) continue;
    if (sdf(74, 11) == 0) {
      log_text("A burst of magical energy throws you back!", 2);
      teleport(row.x, row.y);
    }
    return true;
  }
  return false;
}

}  // namespace

bool town_specials_74(int16_t special) {
  if (run_row(kDoors) || guard_or_barrier(special)) return true;
  switch (special) {
    case 5:  // the text that ends the barriers
      message_once(20, 2);
      set_sdf(74, 11, 1);
      return true;
    case 9:
      if (ask_enter_portal()) teleport(50, 20);
      return true;
    case 30:
      teleport(22, 39);
      return true;
    case 40:
      if (ask_read_thick_book()) study(0, 23, 3, 15);
      return true;
  }
  return true;
}
