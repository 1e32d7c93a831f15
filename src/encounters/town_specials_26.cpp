// The specials of towns 26 and 27, two halves of one place joined by paired exits. Their
// numbered texts are in text library 57. Town 27 holds the levers and the vent they work.
#include "encounters/case_tables.h"
#include "encounters/diary.h"
#include "encounters/encounter_helpers.h"
#include "encounters/encounter_terms.h"
#include "encounters/party_actions.h"
#include "rules/statuses.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "world/calendar.h"
#include "world/char_record.h"
#include "world/map_fields.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/utilities.h"

using namespace terms;

namespace {

constexpr int16_t kLoud = 255;
constexpr int16_t kLeverSound = 17;

// These lead back to town 26. The ways in, specials 20 and 21 there, close when SDF 307,5 is set;
// these rows carry no such condition.
constexpr door_row kDoors27[] = {
    {12, 26, 47, 39, 0},
    {19, 26, 12, 40, 3},
};

// The portals of town 27: where each one leads on the level.
struct portal_row {
  int16_t special;
  int16_t x;
  int16_t y;
};
constexpr portal_row kPortals27[] = {
    {14, 5, 59}, {15, 59, 59}, {16, 59, 3}, {17, 4, 4}, {18, 57, 4},
};

// Spots that call up a hidden group once: the spot's flag SDF 27,column, its message, its group.
struct ambush_row {
  int16_t special;
  int16_t column;
  int16_t first;
  int16_t group;
};
// Rows 31 and 32 share message 62 but have their own flags and groups, so the party can meet that
// message twice.
constexpr ambush_row kAmbushes27[] = {
    {31, 12, 62, 9},
    {32, 13, 62, 10},
    {33, 14, 64, 11},
};

// The field goes on the level the party is on, so the squares are right only while the party
// stands in the town they were chosen for.
void fire(int32_t x, int32_t y) { place_field(g_party.cur_level, x, y, kSpreadingField, 1); }

// The altar of town 27: the special item is given up and the story moves on.
void altar() {
  mark_area();
  // Without special item 39 nothing changes, so the altar can be tried again later. Declining the
  // question below also leaves the item and the flags alone.
  if (special_item_count(39) == 0) {
    message(38, 3);
    return;
  }
  if (dialog(44, 2, 10, 168) != 2) return;
  message(50, 3);
  set_sdf(27, 2, 20);
  // SDF 307,5 is the turning point for both towns. In town 26 it closes the entrances at 20 and 21
  // and silences specials 3 and 25; in town 27 it arms special 30.
  set_sdf(307, 5, 1);
  add_diary_entry(8);
  fire(30, 28);
  xp(200, 1);
  // The count is assigned through the returned reference, so every copy is given up, not just one.
  special_item_count(39) = 0;
  g_party.event_day_override[1] = get_day_number();
  hidden_group(8);
  award_medal(2);
}

// The levers 22 to 25 and the vent (special 27) that SDF 27,9 opens.
void lever(int16_t special) {
  // The sound comes before any test, so it is heard even when the lever has no effect.
  play_sound(kLeverSound, kLoud);
  switch (special) {
    case 22:
      // SDF 27,20 disables levers 22 and 24 only; 23 and 25 do not look at it.
      if (sdf(27, 20) != 0) {
        log_text("The lever doesn't do anything. The vents are broken.", 0);
        return;
      }
      // The text depends on the state before the pull: from 1 it is 103 and the flag becomes 0,
      // from 0 it is 104 and the flag becomes 1. Toggling first would swap the texts.
      text(57, sdf(27, 7) != 0 ? 103 : 104);
      set_sdf(27, 7, static_cast<uint8_t>(1 - sdf(27, 7)));
      return;
    case 23:
      text(57, 105);
      // Subtracting from 1 switches between 0 and 1, so a second pull shuts the vent again. The
      // method relies on no other value being stored in this flag.
      set_sdf(27, 9, static_cast<uint8_t>(1 - sdf(27, 9)));
      return;
    case 24:
      if (sdf(27, 20) != 0) {
        log_text("You pull the lever. Nothing happens.", 0);
      } else if (sdf(27, 8) == 0) {
        // This lever alternates between 0 and 10, not 0 and 1, so the subtraction used by the
        // other two levers would not work here.
        text(57, 112);
        set_sdf(27, 8, 10);
      } else {
        text(57, 107);
        set_sdf(27, 8, 0);
      }
      return;
    case 25:
      text(57, 106);
      // This lever works one way: pulling it again leaves SDF 27,19 at 1.
      set_sdf(27, 19, 1);
      return;
  }
}

}  // namespace

bool town_specials_26(int16_t special) {
  switch (special) {
    case 1:
      if (dialog(32, 1, 2, 167) == 2) {
        text(57, 25);
        set_sdf(26, 1, 20);
        for (int16_t slot = 0; slot < 4; ++slot) {  // present or not
          g_chars[slot].statuses[6] = 0;
          g_chars[slot].statuses[7] = 0;
        }
      }
      return true;
    case 2:
      text(57, 26);
      set_sdf(26, 2, 20);
      // give_char_status passes over the absent and the unconscious itself.
      for (int16_t slot = 0; slot < 4; ++slot) give_char_status(slot, kStatusPoisoned, 15, 1, 0);
      return true;
    case 3:
      if (sdf(307, 5) == 0) once_texts(57, 27, 28, flag(26, 3));
      return true;
    case 4:
      message(20, 3);
      set_sdf(26, 4, 20);
      return true;
    case 5:
      once_text(57, 39, flag(26, 5));
      return true;
    case 6:
      once_text(57, 40, flag(26, 6));
      return true;
    case 7:
      message_once(51, 2, flag(26, 7));
      // The flag is set on each visit, outside the guard that limits the message to one showing.
      set_sdf(307, 11, 1);
      return true;
    case 11:
      mark_area();
      message(26, 1);
      return true;
    case 14:
      control_panel(26);
      return true;
    case 15:  // which note shows depends on the sewer conduit (SDF 26,9)
      mark_area();
      // Each note has its own flag, SDF 26,11 for text 38 and SDF 26,13 for text 37, so each is
      // shown once. A party that first comes here after the conduit flag is set gets text 37
      // without having seen 38.
      if (sdf(26, 9) == 0) {
        if (sdf(26, 11) == 0) {
          text(57, 38);
          set_sdf(26, 11, 1);
        }
      } else if (sdf(26, 13) == 0) {
        text(57, 37);
        set_sdf(26, 13, 1);
      }
      return true;
    case 16:
      text(57, 41);
      return true;
    case 17:
      // The character goes to 50, 19, away from the others; special 18 is the counterpart that
      // brings the party together at 50, 13.
      if (dialog(38, 1, 54, 53) == 2) send_char_ahead(50, 19);
      return true;
    case 18:
      if (ask_enter_portal()) rejoin_sent_chars(50, 13);
      return true;
    case 19:
      // The middle square stands for all three. They are cleared together, so once it is 0 the
      // special has nothing left to do.
      if (get_terrain_at(54, 20) != 0) {
        text(57, 44);
        terrain(53, 20, 0);
        terrain(54, 20, 0);
        terrain(55, 20, 0);
        play_sound(20, kLoud);
      }
      return true;
    case 20:
      if (sdf(307, 5) == 0)
        enter_town_at(27, 7, 39, 1);
      else
        message(28, 1);
      return true;
    case 21:
      if (sdf(307, 5) == 0)
        enter_town_at(27, 54, 13, 0);
      else
        message(30, 1);
      return true;
    case 25:
      // The second number is a count: with special item 39 the party reads messages 57 to 59,
      // without it 57 to 60. The flag is column 16, not the special's own number.
      if (sdf(307, 5) == 0) message_once(57, special_item_count(39) != 0 ? 3 : 4, flag(26, 16));
      return true;
    case 28:
      if (ask_read_thick_book()) {
        message(44, 4);
        message(48, 3);
      }
      return true;
    case 29:
      message(40, 1);
      return true;
    case 30:
      if (ask_read_thick_book()) study(0, 12, 3, 9);
      return true;
  }
  return true;
}

bool town_specials_27(int16_t special) {
  if (run_row(kDoors27)) return true;
  for (const portal_row& p : kPortals27) {
    if (p.special != special) continue;
    // A declined portal still returns true below, since its number has been dealt with and needs
    // no look at the later tables.
    if (ask_enter_portal()) teleport(p.x, p.y);
    return true;
  }
  for (const ambush_row& a : kAmbushes27) {
    if (a.special != special) continue;
    if (sdf(27, a.column) == 0) {
      // The flag is set in the same step that calls the group, so stepping on the spot again
      // brings neither message nor group.
      set_sdf(27, a.column, 1);
      message(a.first, 1);
      hidden_group(a.group);
    }
    return true;
  }
  switch (special) {
    case 1:
      // With the item the party reads messages 32 to 34 and then 36; without it, 32 to 35. Message
      // 35 is thus left out for a party that carries the item.
      if (special_item_count(39) != 0) {
        message(32, 3);
        message(36, 1);
      } else {
        message(32, 4);
      }
      set_sdf(27, 1, 20);
      return true;
    case 2:
      altar();
      return true;
    case 5:
      find(25, 2, {.special_item = 28}, flag(27, 5));
      return true;
    case 11:
      mark_area();
      message(20, 1);
      return true;
    case 20:
      mark_area();
      text(57, 54);
      return true;
    case 22:
    case 23:
    case 24:
    case 25:
      lever(special);
      return true;
    case 27:  // the vent
      mark_area();
      if (sdf(27, 9) != 0) {
        text(57, 59);
        // Ten rolls of 1 to 10 are added up, so an open vent does 10 to 100 damage. It has no
        // once-only flag and hurts on every visit until lever 23 shuts it.
        damage_whole_party(get_ran(10, 1, 10), 4);
      } else {
        text(57, 58);
      }
      return true;
    case 30:  // after the altar, once: the walls open and the fire comes
      // The altar must come first, and SDF 27,21 keeps this to one time. The fires start right
      // beside the squares that are cleared: x 21 to 23 next to 20, 26, and x 24 to 26 next to 23,
      // 35. Moving an opening means moving its fires as well.
      if (sdf(307, 5) != 0 && sdf(27, 21) == 0) {
        set_sdf(27, 21, 1);
        terrain(20, 26, 0);
        terrain(23, 35, 0);
        for (int32_t x : {21, 22, 23}) fire(x, 26);
        for (int32_t x : {24, 25, 26}) fire(x, 35);
        message(47, 1);
      }
      return true;
  }
  return true;
}
