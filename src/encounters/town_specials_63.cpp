// The specials of town 63, whose gate opens to a party that carries its special item or enough
// of another. Its numbered texts are in text library 62.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"

using namespace terms;

namespace {

struct square {
  int16_t x;
  int16_t y;
};
// The gate's squares, opened in this order.
constexpr square kGate[] = {{56, 23}, {56, 24}, {56, 25}, {56, 26},
                            {56, 27}, {56, 28}, {33, 41}, {14, 56}};
constexpr int16_t kOpenGate = 313;

void open_gate() {
  for (const square& s : kGate) terrain(s.x, s.y, kOpenGate);
  set_sdf(63, 20, 1);
  set_sdf(63, 21, 1);
  set_sdf(63, 22, 1);
}

}  // namespace

bool town_specials_63(int16_t special) {
  switch (special) {
    case 1:
      find(38, 1, {.special_item = 53});
      return true;
    case 11:
    case 12:
      mark_area();
      if (sdf(63, 28) != 0) return true;
      if (special_item_count(53) != 0) {
        set_sdf(63, 28, 1);
        message(22, 1);
      } else {
        message(20, 1);
      }
      return true;
    case 13:
      if (dialog(24, 1, 2, 209) == 2) {
        message(26, 2);
        open_gate();
      }
      return true;
    case 14:
      message(34, 1);
      return true;
    case 15:
      if (dialog(24, 1, 2, 209) == 2) {
        if (special_item_count(64) < 4) {
          message(29, 1);
        } else {
          message(31, 2);
          open_gate();
        }
      }
      return true;
  }
  return true;
}
