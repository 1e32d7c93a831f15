// The specials of town 85, a room of teleport pads to the five great towns. SDF 85,8 holds a
// charge that one journey uses up; the far pads also want a strong enough party. Every special
// but 1, 2 and 11 is a pad. Its numbered texts are in text library 64.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"
#include "shell/sound.h"

using namespace terms;

namespace {

// Pad n: the least mean party level it takes (0: any), and where it leads: town u (entrance
// e) at (x, y), outdoors at (ox, oy).
struct pad_row {
  int16_t pad;
  int16_t least_level;
  int16_t town;
  int16_t entrance;
  int16_t x;
  int16_t y;
  int16_t outdoor_x;
  int16_t outdoor_y;
};
constexpr pad_row kPads[] = {
    {14, 0, 0, 0, 32, 2, 115, 466},    {15, 0, 4, 3, 57, 32, 11, 315},
    {16, 10, 8, 3, 61, 32, 168, 316},  {17, 15, 12, 3, 60, 34, 174, 221},
    {18, 20, 16, 3, 61, 31, 312, 152},
};

const pad_row* pad_of(int16_t pad) {
  for (const pad_row& row : kPads)
    if (row.pad == pad) return &row;
  return nullptr;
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
  const pad_row* row = pad_of(special);
  if (row != nullptr && mean_level() < row->least_level) {
    message(31, 2);
    return;
  }
  text(64, 18);
  set_sdf(85, 8, 0);
  play_sound(189, 255);
  if (row != nullptr)
    enter_town_at(row->town, row->x, row->y, row->entrance, row->outdoor_x, row->outdoor_y);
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
