// The specials of towns 24 and 25. Town 24's numbered texts are in text library 56, town 25's
// in 57; the spell spot of town 24 stands in town 25 as well, with town 24's texts and flag.
#include "encounters/case_tables.h"
#include "encounters/diary.h"
#include "encounters/encounter_helpers.h"
#include "encounters/encounter_terms.h"
#include "encounters/party_actions.h"
#include "encounters/spell_study.h"
#include "rules/char_placement.h"
#include "world/calendar.h"
#include "world/map_geometry.h"
#include "world/party_record.h"

using namespace terms;

namespace {

// The spell spot: a spell for a learned party, and the first time a special item too.
void spell_spot() {
  // Both towns call this, and SDF 24,19 belongs to both, so special item 65 is handed over once in
  // all. The lore total must be at least 12: 11 gets text 82. The spell itself has no flag here
  // and is offered on every successful visit.
  if (dialog(56, 1, 2, 60) != 2) return;
  if (party_arcane_lore_total() >= 12) {
    text(56, 81);
    study(0, 22, 2, 10);
    if (sdf(24, 19) == 0) {
      set_sdf(24, 19, 1);
      special_item(65);
    }
  } else {
    text(56, 82);
  }
}

// The coins at special 4: paying 5 makes SDF 24,8 1, taking the 12 makes it 2, until special
// 17 has settled the choice with 3.
constexpr uint8_t kPaid = 1;
constexpr uint8_t kTook = 2;
// This must stay the highest of the three values, because coin_spot tests for anything below it
// before it records a choice.
constexpr uint8_t kSettled = 3;

void coin_spot() {
  switch (dialog(20, 1, 2, 67, 68)) {
    case 2:
      // A failed payment leaves before the flag and the text, so nothing is recorded.
      if (!pay(5)) {
        log_text("You don't have 5 gold.", 0);
        return;
      }
      // The latest choice counts until it is settled: paying and then taking moves SDF 24,8 from 1
      // to 2. After settling, paying still costs 5 but no longer changes the record.
      if (sdf(24, 8) < kSettled) set_sdf(24, 8, kPaid);
      text(56, 93);
      return;
    case 3:
      // SDF 24,12 is kept apart from the choice in SDF 24,8. A party that takes the coins and then
      // pays has its choice back at 1, yet the coins stay gone.
      if (sdf(24, 12) != 0) {
        log_text("There aren't any coins left.", 2);
        return;
      }
      text(56, 94);
      coins(12);
      set_sdf(24, 12, 1);
      if (sdf(24, 8) < kSettled) set_sdf(24, 8, kTook);
      return;
  }
}

void settle_coins() {
  mark_area();
  if (dialog(32, 1, 2, 61) != 2) return;
  // Having taken the coins brings 200 experience and having paid costs 400. Both store kSettled,
  // so a second visit falls to the default. The default also covers 0, no choice made yet, and
  // leaves it at 0 so that the party can still choose and return.
  switch (sdf(24, 8)) {
    case kTook:
      text(56, 96);
      set_sdf(24, 8, kSettled);
      xp(200, mean_level());
      return;
    case kPaid:
      text(56, 90);
      set_sdf(24, 8, kSettled);
      xp(-400, mean_level());
      return;
    default:
      text(56, 95);
  }
}

// The last passage: the game ends unless the party carries special item 36 and goes on.
void last_passage() {
  // Leaving the switch with break leads to the end of the party below; each return avoids it.
  // Answer 3 breaks at once, and any answer other than 2 or 3 simply steps away.
  switch (dialog(26, 3, 2, 155, 15)) {
    case 2:
      // Without special item 36 the party is turned back unharmed. With it, a second question
      // follows, and any answer to that except 2 ends the game too.
      if (special_item_count(36) == 0) {
        text(57, 23);
        return;
      }
      if (dialog(31, 1, 15, 155) == 2) {
        message(32, 3);
        message(35, 1);
        add_diary_entry(19);
        xp(200, 25);
        // The day is stored before the party enters town 40, so the record holds the day on which
        // it made the passage.
        g_party.event_day_override[4] = get_day_number();
        set_sdf(308, 5, 3);
        enter_town_at(40, 17, 50, 0);
        return;
      }
      break;
    case 3:
      break;
    default:
      return;
  }
  text(57, 24);
  remove_whole_party();
}

}  // namespace

bool town_specials_24(int16_t special) {
  switch (special) {
    case 1:
      once_text(56, 72, flag(24, 1));
      return true;
    case 2:
      // Only the exact value 1 of SDF 40,8 opens this find. Special 6 of town 25 uses the same
      // item and the same flag 24,2, so the two places keep one record between them.
      if (sdf(40, 8) == 1)
        find(43, 2, {.special_item = 31}, flag(24, 2));
      else
        message(43, 1);
      return true;
    case 3:
      find(50, 1, {.item = 236}, flag(24, 3));
      return true;
    case 4:
      coin_spot();
      return true;
    case 5:
      message_once(27, 3, flag(24, 5));
      return true;
    case 6:
      // Values 0 and 1 of SDF 24,15 give message 47; the item can be found from 2 on.
      if (sdf(24, 15) <= 1)
        message(47, 1);
      else
        find(46, 1, {.item = 26}, flag(24, 6));
      return true;
    case 11:
      if (ask_enter_portal()) {
        text(56, 69);
        enter_town_at(40, 16, 50, 0);
      }
      return true;
    case 12:
      mark_area();
      text(56, 71);
      return true;
    case 14:
      mark_area();
      text(56, 75);
      return true;
    case 15:
      spell_spot();
      return true;
    case 16:  // the beds
      mark_area();
      message(26, 1);
      // The 800 units of time and text 83 belong only to an offer that returns false.
      if (!offer_beds_rest(3, 32)) {
        advance_time(800);
        text(56, 83);
      }
      return true;
    case 17:
      settle_coins();
      return true;
    case 20:
      mark_area();
      set_sdf(24, 13, 1);
      text(56, 73);
      return true;
    case 21:
      message(22, 1);
      return true;
    case 22:
      message(22, 2);
      set_sdf(24, 14, 1);
      return true;
    case 23:
      message(34, 2);
      return true;
    case 26:
      message(65, 1);
      return true;
    case 30:
      if (ask_read_thick_book()) message(58, 4);
      return true;
  }
  return true;
}

bool town_specials_25(int16_t special) {
  switch (special) {
    case 1:
      message_once(20, 2, flag(25, 1));
      return true;
    case 2:
      last_passage();
      return true;
    case 3:
      mark_area();
      // The first stage is the search for special item 36, the one last_passage asks for. A
      // successful find brings text 22 and hidden group 2. Later visits see SDF 25,11 set and get
      // the question instead, with the reviving guarded by SDF 25,4.
      if (sdf(25, 11) != 0) {
        if (dialog(44, 1, 2, 61) != 2) return true;
        if (sdf(25, 4) == 0) {  // the party is revived once
          text(57, 17);
          set_sdf(25, 4, 1);
          revive_party(1, 0, 1);
        } else {
          text(57, 18);
        }
      } else if (find(38, 3, {.special_item = 36}, flag(25, 11))) {
        text(57, 22);
        hidden_group(2);
      }
      return true;
    case 6:
      if (sdf(40, 8) == 1)
        find(62, 1, {.special_item = 31}, flag(24, 2));
      else
        log_text("the cabinet is full of junk. You find nothing of value.", 2);
      return true;
    case 7:
      message_once(79, 1, flag(25, 7));
      return true;
    case 12:
      mark_area();
      if (dialog(50, 1, 2, 49) == 2) {
        text(57, 14);
        remove_whole_party();
      }
      return true;
    case 15:
      spell_spot();
      return true;
    case 16:
      message(48, 1);
      teleport(26, 34);
      // This opens special 18: until SDF 25,19 is set, that special shows message 81 instead of
      // teleporting the party to 21, 30.
      set_sdf(25, 19, 1);
      return true;
    case 17:
      message(23, 1);
      return true;
    case 18:
      if (sdf(25, 19) != 0)
        teleport(21, 30);
      else
        message(81, 1);
      return true;
    case 19:
      if (dialog(68, 2, 2, 93) != 2) return true;
      // Two accepted visits are needed. The first sets SDF 25,13 and calls hidden group 3; the
      // second sets SDF 25,12, without which special 20 does nothing.
      if (sdf(25, 13) != 0) {
        message(74, 4);
        set_sdf(25, 12, 1);
      } else {
        set_sdf(25, 13, 1);
        message(71, 2);
        hidden_group(3);
      }
      return true;
    case 20:
      // The terrain serves as the once-only flag: after it becomes 0 the test fails and message 66
      // is not shown again.
      if (get_terrain_at(20, 33) != 0 && sdf(25, 12) != 0) {
        message(66, 1);
        terrain(20, 33, 0);
      }
      return true;
  }
  return true;
}
