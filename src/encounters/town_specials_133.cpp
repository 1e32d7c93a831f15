// The specials of towns 133, 137 and 147-149. Their numbered texts are in the town's library: 69
// in towns 133 and 137, 70 in 147-149.
#include "encounters/case_tables.h"
#include "encounters/encounter_helpers.h"
#include "encounters/encounter_terms.h"
#include "ui/message_log.h"
#include "world/party_record.h"

using namespace terms;

namespace {

constexpr find_row kFinds[] = {
    {2, 20, 1, 123},
};

// Special 11: the ferry to town 132. It lands the party without moving its outdoor position, and
// is used up only after the crossing.
void ferry_to_132(int16_t library) {
  if (sdf(133, 10) != 0) {
    log_text("There is nobody manning the ferry.", kLogRefusal);
    return;
  }
  if (sdf(133, 9) == 0) {
    text(library, 18);
  } else if (dialog(26, 1, 2, 163) == 2) {
    text(library, 19);
    enter_town_at(132, 48, 32, 3);
    advance_time(800);
    set_sdf(133, 9, 0);
  }
}

}  // namespace

bool town_specials_133(int16_t special) {
  const int16_t library = current_case().library;
  if (run_row(kFinds)) return true;
  switch (special) {
    case 3:  // a trap on the first visit, a spell lesson afterwards
      if (sdf(149, 10) != 0) {
        message(20, 2);
        study(1, 13, 3, 12);
      } else {
        set_sdf(149, 10, 1);
        texts(library, 20, 21);
        hidden_group(1);
        status_to_members(1, 6);
        status_to_members(3, 6);
      }
      return true;
    case 4:
      once_text(library, 22);
      return true;
    case 11:
      ferry_to_132(library);
      return true;
    case 12:  // the book says nothing the party can use
      ask_read_thick_book();
      return true;
  }
  return true;
}
