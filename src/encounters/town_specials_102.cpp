// The specials of town 102: sleepers that one visit may wake, a find, a resting place and the
// way into town 12. Its numbered texts are in text library 66.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"
#include "rules/char_placement.h"
#include "world/party_record.h"
#include "world/utilities.h"

using namespace terms;

namespace {

constexpr door_row kDoors102[] = {
    {12, 12, 18, 11, 1},
};

// The first visit only tells of the sleepers. The next one rolls once, for good: a roll of 0-3
// wakes hidden group roll + 1 unless that group woke before (SDF 102,6-9).
void sleepers() {
  if (sdf(102, 11) == 0) {
    texts(66, 19, 20);
    set_sdf(102, 11, 1);
    return;
  }
  if (sdf(102, 13) != 0) return;
  set_sdf(102, 13, 1);
  const int16_t roll = get_ran(1, 0, 7);
  if (roll > 3 || sdf(102, static_cast<int16_t>(6 + roll)) != 0) return;
  text(66, static_cast<int16_t>(12 + roll));
  set_sdf(102, static_cast<int16_t>(6 + roll), 1);
  hidden_group(static_cast<int16_t>(roll + 1));
}

}  // namespace

bool town_specials_102(int16_t special) {
  if (run_row(kDoors102)) return true;
  switch (special) {
    case 1:
      sleepers();
      return true;
    case 2:
      mark_area();
      if (sdf(102, 12) != 0) find(26, 2, {.item = 88}, flag(102, 2));
      return true;
    case 11:  // the resting place
      mark_area();
      if (dialog(32, 1, 2, 132) == 2) {
        text(66, 11);
        revive_party(0, 1, 1);
        teleport(20, 38);
        advance_time(800);
      }
      return true;
    case 20:
      study(0, 16, 3, 10);
      return true;
  }
  return true;
}
