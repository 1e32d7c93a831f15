// The specials of towns 4-7. Their numbered texts are in text library 52.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"
#include "world/party_record.h"
#include "world/zones.h"

using namespace terms;

namespace {

constexpr door_row kDoors[] = {
    {11, 96, 24, 48, 0},
    {12, 96, 41, 12, 0},
    {14, 91, 21, 43, 2},
    {15, 91, 28, 18, 3},
};

constexpr notice_row kNotices[] = {
    {16, 50, 1, 32, 1, kThe, 9},
    {17, 50, 1, 38, 1, kThe, 10},
    {25, 70, 1, 75, 1, kThe, 17},
    {26, 70, 1, 77, 1, kThe, 18},
    {28, 105, 1, 79, 1, 5, 1},
    {29, 105, 1, 81, 1, 5, 2},
};

constexpr find_row kFinds[] = {
    {2, 40, 1, 121},
};

}  // namespace

bool town_specials_4(int16_t special) {
  // The three tables and the switch share no special number, so the order of the lookups does not
  // change the result.
  if (run_row(kDoors) || run_row(kNotices) || run_row(kFinds)) return true;
  switch (special) {
    case 1:
      if (sdf(309, 11) == 0 && sdf(4, 1) == 0) {
        message(34, 4);
        set_sdf(4, 1, 20);
      }
      return true;
    case 7:  // the hidden creatures wake
      if (sdf(4, 7) == 0) {
        text(52, 23);
        hidden_group(2);
        set_sdf(4, 7, 20);
      }
      return true;
    case 8:  // the box at the end of the corridor
      // The box holds its item only while SDF 6,0 is exactly 1 and the party has no special item
      // 41 yet.
      if (sdf(6, 0) != 1 || special_item_count(41) != 0) {
        log_text("The box at the end of this corridor is empty.", 0);
      } else if (find(46, 1, {.special_item = 41})) {
        *the_flag() = 0;
        text(52, 20);
        // Back at 0 the box reads as empty, even if the party later loses the item.
        set_sdf(6, 0, 0);
      }
      return true;
    case 9:
      mark_area();
      if (sdf(4, 6) != 0) return true;
      // Special item 40 is only looked for here and stays with the party; the altar of special 21
      // is what takes it.
      if (special_item_count(40) == 0) {
        text(52, 11);
      } else {
        set_sdf(4, 6, 1);
        set_sdf(4, 29, 1);
        text(52, 12);
      }
      return true;
    case 18:  // the paid passage to the far town
      if (dialog(52, sdf(309, 11) != 0 ? 2 : 1, 124, 163) == 2) {
        // Travel and the passing of time depend on the payment; a party that can't pay gets text
        // 15 and stays.
        if (pay(10)) {
          text(52, 14);
          // The outdoor position and the loaded sections are both moved to (16, 272) before the
          // town is entered, so the two agree.
          g_party.outdoor_loc = {16, 272};
          load_outdoor_sections(16, 272);
          enter_town_at(128, 32, 47, 2);
          advance_time(1200);
        } else {
          text(52, 15);
        }
      }
      return true;
    case 20:  // the donation box
      if (dialog(58, 1, 2, 67) == 2) {
        if (pay(5))
          text(52, 18);
        else
          log_text("You have too few coins for a good donation.", 0);
      } else {
        text(52, 19);
      }
      return true;
    case 21:  // the healing altar
      mark_area();
      if (dialog(64, 1, 2, 61) == 2) {
        // At stage 3 the altar works without special item 40 and takes nothing.
        if (sdf(4, 0) == 3) {
          text(52, 27);
          status_to_members(11, 30, 1);
        } else if (special_item_count(40) < 1) {
          text(52, 22);
        } else {
          message(66, 1);
          // The whole count goes for a single item 66: a party with three of item 40 ends with
          // none of them and one more 66.
          special_item_count(40) = 0;
          ++special_item_count(66);
        }
      }
      return true;
    case 22:
      if (day(70, 1) && sdf(5, 0) == 0) {
        text(52, 31);
        status_to_members(6, 5, 1);
        // This closes the case: it needs SDF 5,0 at 0.
        set_sdf(5, 0, 20);
      }
      return true;
    case 24:
      message(sdf(309, 11) != 0 ? 73 : 71, 1);
      return true;
    case 27:
      if (dialog(68, 2, 2, 93) == 2) study(1, 4, 3, 7);
      return true;
  }
  return true;
}
