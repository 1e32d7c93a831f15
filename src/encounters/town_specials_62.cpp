// The specials of town 62. Its numbered texts are in text library 62.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"
#include "world/party_record.h"

using namespace terms;

namespace {

constexpr int16_t kThisPlace = 62;
constexpr uint8_t kPlaceShown = 20;

// The meeting: a party that declines goes on only once it has knelt at the stone circle three
// times; the offer that follows gives the special item or wakes the hidden group.
void meeting() {
  mark_area();
  if (dialog(20, 4, 2, 36) != 2) {
    if (sdf(274, 9) < 3) return;
    text(62, 17);
  }
  set_sdf(201, 9, 1);
  set_sdf(62, 1, 1);
  g_party.town_visible[kThisPlace] = kPlaceShown;
  message(26, 2);
  if (dialog(28, 4, 40, 185) == 2) {
    text(62, 15);
    special_item(67);
    message(33, 2);
  } else {
    set_sdf(62, 1, 2);
    text(62, 16);
    hidden_group(1);
  }
}

}  // namespace

bool town_specials_62(int16_t special) {
  if (special == 1) meeting();
  return true;
}
