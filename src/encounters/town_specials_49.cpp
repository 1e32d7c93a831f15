// The specials of towns 49 and 97: a portal that must be found, charged and then used, traps
// that armed switches hold off, finds and books. Town 49 reads its numbered texts from library
// 60, town 97 from library 65; flags named by "the flag" are the current town's, the others
// are always town 49's.
#include "encounters/case_tables.h"
#include "encounters/diary.h"
#include "encounters/encounter_helpers.h"
#include "encounters/encounter_terms.h"
#include "encounters/party_actions.h"
#include "encounters/town_steps.h"
#include "world/party_record.h"

using namespace terms;

namespace {

// The numbered-text library of the town the handler runs in.
int16_t library() {
  return current_case().library;
}

// One sign each, specials 30 to 37.
constexpr int16_t kSigns[] = {80, 82, 86, 87, 88, 89, 90, 91};

// The portal: found (SDF 49,11), opened (SDF 49,15 = 1), charged by the button (2), then used.
void portal() {
  if (sdf(49, 15) == 1) {
    text(library(), 129);
    return;
  }
  if (dialog(56, 1, 2, 15) != 2) return;
  if (sdf(49, 11) == 0) {
    text(library(), 125);
  } else if (sdf(49, 15) == 0) {
    texts(library(), 126, 127);
    set_sdf(49, 15, 1);
    hidden_group(1);
  } else {
    set_sdf(308, 6, 3);
    add_diary_entry(21);
    text(library(), 128);
    outdoors_from(428, 422);
    enter_town_at(45, 9, 13, 0);
  }
}

void charge_button() {
  if (dialog(50, 1, 2, 17) != 2) return;
  switch (sdf(49, 15)) {
    case 0:
      log_text("You press the button. Nothing happens. The portal is already", 2);
      log_text("  charged up.", 2);
      return;
    case 1:
      text(library(), 123);
      set_sdf(49, 15, 2);
      return;
    default:
      log_text("You press the button. Nothing happens.", 2);
      return;
  }
}

}  // namespace

bool town_specials_49(int16_t special) {
  if (special >= 30 && special <= 37) {
    message(kSigns[special - 30], 1);
    return true;
  }
  switch (special) {
    case 1:
    case 2:
    case 3:  // the switches that arm the traps 14-16
      mark_area();
      switch (dialog(44, 1, 2, 27, 145)) {
        case 2:
          text(library(), 117);
          break;
        case 3:
          text(library(), 118);
          set_sdf(49, static_cast<int16_t>(special + 11), 1);
          break;
        default:
          break;
      }
      return true;
    case 4:
      message_once(93, 2);
      return true;
    case 5:
      find(32, 1, {.item = 492});
      set_sdf(49, 11, 1);
      if (*the_flag() != 0) {
        xp(200, 1);
        quest_completed(13);
        quest_completed(14);
      }
      return true;
    case 6:
      find(38, 1, {.item = 489});
      return true;
    case 8:
      once_text(library(), 124);
      return true;
    case 9:
      message(20, 1);
      special_item(13);
      set_sdf(49, 9, 20);
      return true;
    case 10:
      if (ask_read_thick_book()) {
        message(68, 4);
        message(72, 3);
      }
      return true;
    case 11:
      if (dialog(20, 1, 2, 60) == 2) {
        message(26, 4);
        message(30, 3);
      }
      return true;
    case 12:
      portal();
      return true;
    case 14:
    case 15:
    case 16:  // the traps, quiet once their switch is armed
      mark_area();
      if (sdf(49, static_cast<int16_t>(special - 2)) != 0) {
        const int16_t told = static_cast<int16_t>(special + 3);
        if (sdf(49, told) == 0) {
          set_sdf(49, told, 1);
          text(library(), 120);
        }
      } else {
        text(library(), 119);
        damage_whole_party(static_cast<int16_t>((special - 12) * 25), 1);
      }
      return true;
    case 22:
      charge_button();
      return true;
    case 25:
      if (sdf(49, 16) != 0) return true;
      message(22, 1);
      special_item_count(13) = 1;
      set_sdf(49, 16, 20);
      return true;
  }
  return true;
}
