// The specials of town 77. Its numbered texts are in text library 63.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"
#include "shell/sound.h"

using namespace terms;

namespace {

constexpr door_row kDoors[] = {
    {11, 76, 24, 53, 0},
};

// SDF 77,n := 1 and the hidden group comes out.
struct alarm_row {
  int16_t special;
  int16_t group;
};
constexpr alarm_row kAlarms[] = {
    {7, 1},
    {8, 2},
};

}  // namespace

bool town_specials_77(int16_t special) {
  if (run_row(kDoors)) return true;
  for (const alarm_row& row : kAlarms) {
    if (row.special != special) continue;
    set_sdf(77, special, 1);
    hidden_group(row.group);
    return true;
  }
  switch (special) {
    case 14:
      if (sdf(77, 9) == 0) {
        text(63, 49);
        set_sdf(77, 9, 1);
        hidden_group(1);
      }
      return true;
    case 15:  // a lever that was never wired up
      log_text("Error: Lever code stayed in.", 3);
      return true;
    case 16:
      if (sdf(77, 16) == 0) {
        set_sdf(77, 16, 1);
        hidden_group(9);
        play_sound(28, 255);
        text(63, 52);
      }
      return true;
  }
  return true;
}
