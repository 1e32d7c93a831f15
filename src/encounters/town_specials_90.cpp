// The specials of town 90, whose lever (SDF 90,9) locks the way of special 18. Its numbered
// texts are in text library 65.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"
#include "shell/sound.h"

using namespace terms;

namespace {

constexpr door_row kDoors[] = {
    {14, 46, 17, 5, 0},
    {15, 46, 33, 30, 2},
    {16, 46, 32, 38, 0},
    {17, 46, 52, 29, 1},
};

}  // namespace

bool town_specials_90(int16_t special) {
  if (run_row(kDoors)) return true;
  switch (special) {
    case 1:
      text(65, 1);
      coins(100);
      set_sdf(90, 1, 20);
      return true;
    case 2:
      once_text(65, 4);
      return true;
    case 3:
      once_text(65, 5);
      return true;
    case 12:  // the lever: a switch between 0 and 1
      play_sound(17, 255);
      set_sdf(90, 9, static_cast<uint8_t>(1 - sdf(90, 9)));
      text(65, 8);
      return true;
    case 18:
      if (sdf(90, 9) == 0) {
        text(65, 3);
        enter_town_at(46, 28, 22, 0);
      }
      return true;
  }
  return true;
}
