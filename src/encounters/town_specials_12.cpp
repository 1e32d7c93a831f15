// The specials of towns 12-15. Their numbered texts are in text library 54; their flags live in
// the fixed rows 12 and 13 whichever of the towns the party is in.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"
#include "rules/char_placement.h"
#include "world/party_record.h"

using namespace terms;

namespace {

constexpr notice_row kNotices[] = {
    {2, 120, 2, 68, 1, 12, 2},
    {14, 210, 2, 44, 2, 12, 3},
};

// Waves of hidden creatures from a given day: text, group, and the wave's flag := 20.
struct wave_row {
  int16_t special;
  int16_t day;
  int16_t string;
  int16_t group;
};
constexpr wave_row kWaves[] = {
    {6, 120, 13, 1},
    {7, 210, 15, 2},
};

void teleport_to(int32_t x, int32_t y) { teleport_party(x, y, g_party.cur_level, 1); }

}  // namespace

bool town_specials_12(int16_t special) {
  if (run_row(kNotices)) return true;
  for (const wave_row& w : kWaves) {
    if (w.special != special) continue;
    if (day(w.day, 2) && sdf(12, special) == 0) {
      text(54, w.string);
      hidden_group(w.group);
      set_sdf(12, special, 20);
    }
    return true;
  }
  switch (special) {
    case 1:  // the first meeting, by the story so far
      mark_area();
      if (sdf(12, 1) != 0) return true;
      if (sdf(307, 3) == 0 && sdf(307, 5) == 0) {
        if (sdf(12, 14) != 0) {
          text(54, 18);
        } else {
          set_sdf(12, 14, 1);
          message(20, 5);
        }
      } else {
        set_sdf(12, 9, 1);
        set_sdf(12, 23, 1);
        message(26, 5);
        set_sdf(12, 1, 1);
      }
      return true;
    case 4:
      once_text(54, 10, flag(12, 4));
      return true;
    case 8:
      mark_area();
      if (sdf(12, 8) == 0) find(38, 1, {.item = 104}, flag(12, 8));
      return true;
    case 11:
      mark_area();
      if (special_item_count(16) == 0) {
        texts(54, 1, 2);
      } else if (dialog(32, 1, 2, 148) == 2) {
        enter_town_at(102, 45, 32, 3);
      }
      return true;
    case 12:  // the ward sends back whoever lacks the special item
      mark_area();
      if (special_item_count(40) == 0) {
        text(54, 3);
        teleport_to(20, 44);
      } else if (sdf(12, 15) == 0) {
        set_sdf(12, 15, 1);
        text(54, 4);
      }
      return true;
    case 15:
      if (sdf(13, 14) != 0) {
        message(60, 2);
        if (special_item_count(64) > 1) {
          message(64, 1);
          study(1, 17, 3, 10);
        } else {
          message(63, 1);
        }
      } else {
        message(66, 1);
      }
      return true;
    case 20:
      message(70, 1);
      return true;
    case 21:
      if (special_item_count(16) != 0)
        enter_town_at(102, 45, 32, 3);
      else
        log_text("The door is locked.", 2);
      return true;
  }
  return true;
}
