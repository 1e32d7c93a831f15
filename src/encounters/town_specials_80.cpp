// The specials of town 80: three stairways, each of which first sets the party's outdoor
// position.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"

using namespace terms;

namespace {

// To town u (entrance e) at (x, y), outdoors at (ox, oy).
struct stairway_row {
  int16_t special;
  int16_t town;
  int16_t entrance;
  int16_t x;
  int16_t y;
  int16_t outdoor_x;
  int16_t outdoor_y;
};
constexpr stairway_row kStairways[] = {
    {14, 45, 1, 14, 21, 428, 423},
    {15, 44, 0, 5, 31, 428, 443},
    {17, 45, 2, 24, 20, 428, 423},
};

}  // namespace

bool town_specials_80(int16_t special) {
  for (const stairway_row& row : kStairways)
    if (row.special == special)
      enter_town_at(row.town, row.x, row.y, row.entrance, row.outdoor_x, row.outdoor_y);
  return true;
}
