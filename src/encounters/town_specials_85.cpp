// The specials of town 85, a room of teleport pads to the five great towns. SDF 85,8 holds a
// charge that one journey uses up; the far pads also want a strong enough party. Every special
// but 1, 2 and 11 is a pad. Its numbered texts are in text library 64.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"
#include "shell/sound.h"

using namespace terms;

namespace {

// Where the pads lead.
constexpr way_row kPadWays[] = {
    {14, 0, 32, 2, 0, 115, 466},   {15, 4, 57, 32, 3, 11, 315},   {16, 8, 61, 32, 3, 168, 316},
    {17, 12, 60, 34, 3, 174, 221}, {18, 16, 61, 31, 3, 312, 152},
};
// The far pads want a party of this mean level at least.
struct threshold_row {
  int16_t pad;
  int16_t least_level;
};
constexpr threshold_row kThresholds[] = {
    {16, 10},
    {17, 15},
    {18, 20},
};

bool too_weak(int16_t pad) {
  for (const threshold_row& row : kThresholds)
    if (row.pad == pad) return mean_level() < row.least_level;
  return false;
}

void pad(int16_t special) {
  if (dialog(26, 1, 2, 148) == 1) return;
  // The first journey after the special item was taken goes to town 98, whatever the pad.
  if (sdf(85, 7) == 0 && sdf(85, 1) != 0) {
    text(64, 23);
    set_sdf(85, 12, 1);
    set_sdf(85, 7, 1);
    enter_town_at(98, 15, 29, 3, 234, 375);
    return;
  }
  if (sdf(85, 8) == 0) {
    text(64, 22);
    return;
  }
  if (too_weak(special)) {
    message(31, 2);
    return;
  }
  text(64, 18);
  set_sdf(85, 8, 0);
  play_sound(189, 255);
  run_row(kPadWays);  // any other pad: no journey
}

}  // namespace

bool town_specials_85(int16_t special) {
  switch (special) {
    case 1:
      if (sdf(85, 9) != 0)
        find(20, 1, {.special_item = 58});
      else
        message(29, 1);
      return true;
    case 2:
      if (sdf(85, 2) == 0) {
        set_sdf(85, 2, 1);
        text(64, sdf(85, 8) != 0 ? 19 : 20);
      }
      return true;
    case 11:
      message(29, 1);
      return true;
  }
  pad(special);
  return true;
}
