// The specials of town 99: the draining ward, an ordeal promised and faced, and a scout sent
// ahead and called back. SDF 99,6 keeps the promise of special 2, SDF 99,7 the ordeal passed.
// Its numbered texts are in text library 65.
#include <algorithm>

#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"
#include "encounters/party_actions.h"
#include "shell/sound.h"
#include "world/char_record.h"
#include "world/utilities.h"

using namespace terms;

namespace {

constexpr int16_t kPortalSound = 189;

// The ward throws the party back (not in combat) and drains members 0-3 of 50 energy each.
void ward() {
  mark_area();
  text(65, 48);
  if (!is_combat()) teleport(11, 17);
  for (int16_t slot = 0; slot < 4; ++slot)
    if (char_slot_ok(slot))
      g_chars[slot].energy = static_cast<int16_t>(std::max(0, g_chars[slot].energy - 50));
  status_to_members(43, 1);
}

// The ordeal: turned away, passed when promised and accepted, or failed with an attack.
void ordeal() {
  mark_area();
  if (dialog(38, 1, 2, 172) == 1) {
    text(65, 51);
    teleport(14, 29);
  } else if (sdf(99, 6) != 0 && dialog(44, 1, 2, 173) == 2) {
    texts(65, 64, 65);
    set_sdf(99, 3, 20);
    set_sdf(99, 7, 1);
    quest_completed(53);
  } else {
    set_sdf(99, 3, 20);
    text(65, 52);
    hidden_group(1);
  }
}

}  // namespace

bool town_specials_99(int16_t special) {
  switch (special) {
    case 1:
      ward();
      return true;
    case 2:  // the promise
      mark_area();
      if (dialog(32, 1, 2, 3) == 2) {
        text(65, 50);
        set_sdf(99, 6, 1);
        set_sdf(99, 2, 20);
      }
      return true;
    case 3:
      ordeal();
      return true;
    case 4:  // a scout goes ahead
      if (sdf(99, 7) != 0) {
        message(22, 1);
      } else if (dialog(20, 1, 2, 148) != 1 && send_char_ahead(48, 27)) {
        play_sound(kPortalSound, 255);
      }
      return true;
    case 16:  // and is called back
      if (dialog(26, 1, 2, 148) == 2) {
        play_sound(kPortalSound, 255);
        rejoin_sent_chars(46, 35);
      }
      return true;
    case 19:
      find(47, 1, {.special_item = 56}, flag(99, 19));
      return true;
  }
  return true;
}
