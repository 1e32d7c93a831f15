// The specials of towns 44 to 48: doors into towns 80 and 90, a map that completes a quest, a
// lever, traps, a spell book and finds. Their numbered texts are in text library 60.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"
#include "encounters/party_actions.h"
#include "encounters/town_steps.h"
#include "shell/sound.h"
#include "world/map_fields.h"
#include "world/party_record.h"

using namespace terms;

namespace {

// The first number in a row is the special that answers to it, then come the town and the square
// of arrival: special 11 leads to town 80 at (52, 47). These specials have no case in the switch,
// so a row taken out leaves its door dead.
constexpr door_row kDoors44[] = {
    {11, 80, 52, 47, 0},
};

constexpr door_row kDoors45[] = {
    {14, 80, 17, 11, 1},
    {15, 80, 54, 11, 0},
};

constexpr door_row kDoors46[] = {
    {14, 90, 30, 29, 3},
    {15, 90, 33, 32, 2},
    {16, 90, 33, 39, 0},
    {17, 90, 46, 48, 3},
};

constexpr find_row kFinds44[] = {
    {1, 23, 1, 121},
};

}  // namespace

bool town_specials_44(int16_t special) {
  // run_row is not handed the special, so the tables must be tried before the switch; a row that
  // matches ends the handler here.
  if (run_row(kDoors44) || run_row(kFinds44)) return true;
  switch (special) {
    case 2:
      message_once(41, 2);
      return true;
    case 14:
      mark_area();
      // The flag is tested first, so once SDF 44,12 is set the dialog no longer opens. Nothing in
      // this handler sets it.
      if (sdf(44, 12) == 0 && dialog(39, 1, 2, 90) == 2) text(60, 26);
      return true;
  }
  // A special without a case also returns true, so the result does not tell the caller whether
  // anything happened.
  return true;
}

bool town_specials_45(int16_t special) {
  if (run_row(kDoors45)) return true;
  switch (special) {
    case 1:
      message_once(66, 1);
      return true;
    case 2:
      find(38, 2, {.special_item = 32}, flag(45, 12));
      return true;
    case 16:
      message(26, 3);
      return true;
    case 17:
      message(32, 3);
      return true;
    case 18:
      message(68, 1);
      return true;
  }
  return true;
}

bool town_specials_46(int16_t special) {
  if (run_row(kDoors46)) return true;
  switch (special) {
    case 1:
      texts(60, 63, 64);
      hidden_group(1);
      set_sdf(46, 1, 20);
      return true;
    case 3:
      mark_area();
      // SDF 46,11 has three states here. At 0, answer 2 gives text 101, brings out group 2 and
      // moves the flag to 1; at 1 the same answer gives only text 102; at 2 text 108 replaces the
      // dialog. The step to 2 is not made in this handler.
      if (sdf(46, 11) == 2) {
        text(60, 108);
      } else if (dialog(20, 1, 54, 53) == 2) {
        if (sdf(46, 11) == 1) {
          text(60, 102);
        } else {
          text(60, 101);
          hidden_group(2);
          set_sdf(46, 11, 1);
        }
      }
      return true;
    case 5:
      // While SDF 46,9 is set the call is not made at all, so the once-only texts are not used up.
      if (sdf(46, 9) == 0) once_texts(60, 104, 105);
      return true;
    case 11:  // the map
      message(32, 3);
      message(35, 3);
      g_party.town_visible[22] = 1;
      // The messages above repeat on each visit, but the quest and its experience must be given
      // once, so SDF 46,12 guards them.
      if (sdf(46, 12) == 0) {
        quest_completed(108);
        xp(150, 4);
      }
      set_sdf(46, 12, 1);
      return true;
    case 12:  // the lever
      mark_area();
      play_sound(20, 255);
      log_text("Click.", 0);
      terrain(22, 39, 0);
      return true;
    case 20:
      if (dialog(26, 1, 2, 118) == 2) study(0, 13, 3, 9);
      return true;
  }
  return true;
}

bool town_specials_47(int16_t special) {
  switch (special) {
    case 1:
      mark_area();
      find(38, 1, {.item = 67}, flag(47, 11));
      // This is the flag handed to find just above, so the test has to follow the call for a find
      // made on this visit to count at once.
      if (sdf(47, 11) != 0) {
        terrain(9, 27, 0);
        terrain(9, 29, 0);
        set_sdf(47, 1, 1);
        hidden_group(3);
      }
      return true;
    case 2:
      if (dialog(26, 1, 2, 3) != 2) return true;
      // Answer 2 alone is not enough: with SDF 47,8 still at 0 the party gets text 110 and no
      // item.
      if (sdf(47, 8) != 0) {
        special_item(37);
        set_sdf(47, 2, 20);
        set_sdf(47, 8, 2);
      } else {
        text(60, 110);
      }
      return true;
    case 3:
      mark_area();
      text(60, 111);
      place_field(g_party.cur_level, 15, 48, 6, 1);
      return true;
    case 4:
      message(52, 1);
      hidden_group(2);
      set_sdf(47, 4, 20);
      return true;
    case 5:
      hidden_group(1);
      set_sdf(47, 5, 20);
      terrain(46, 23, 0);
      return true;
    case 7:
      message_once(23, 1);
      return true;
    case 9:
    case 10:
      // Specials 9 and 10 share this flag, so whichever is reached first shows the text and
      // silences the other.
      if (sdf(47, 10) != 0) return true;
      set_sdf(47, 10, 1);
      text(60, 112);
      return true;
    case 11:
      if (sdf(47, 15) != 0) return true;
      set_sdf(47, 15, 1);
      log_text("The rune flashes red when you step on it.", 2);
      return true;
    case 18:
    case 19:
      if (dialog(28, 1, 2, 130) != 2) return true;
      // The two specials differ only in this message argument; the damage is the same, and no flag
      // stops it from being taken again.
      message(30, special == 18 ? 2 : 3);
      play_sound(179, 255);
      damage_whole_party(120, 4);
      return true;
    case 20:
      read_book_study(20, 1, 7, 3);
      return true;
    case 21:
      text(60, 72);
      // Text 72 comes each time, while the flag keeps special item 64 to a single gift.
      if (sdf(47, 14) == 0) {
        set_sdf(47, 14, 1);
        message(33, 1);
        special_item(64);
      }
      return true;
  }
  return true;
}

bool town_specials_48(int16_t special) {
  switch (special) {
    case 1:
      mark_area();
      // Answers 2 and 3 both set SDF 48,1 to 20, but only 2 brings out hidden group 3. Another
      // answer changes nothing.
      switch (dialog(26, 1, 2, 98, 97)) {
        case 2:
          set_sdf(48, 1, 20);
          text(60, 76);
          hidden_group(3);
          break;
        case 3:
          set_sdf(48, 1, 20);
          text(60, 77);
          break;
        default:
          break;
      }
      return true;
    case 2:
      set_sdf(48, 2, 20);
      text(60, 80);
      hidden_group(2);
      return true;
    case 3:
      message(20, 4);
      set_sdf(48, 3, 20);
      return true;
  }
  return true;
}
