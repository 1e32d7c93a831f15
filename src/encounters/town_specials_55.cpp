// The specials of towns 55 to 59: a way into town 31, doors into towns 104 and 105, floor traps
// that fill an area with fields, switches that raise and lower the ground, and spell books.
// Their numbered texts are in text library 61 (town 55: 58).
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"
#include "rules/statuses.h"
#include "shell/sound.h"
#include "world/char_record.h"
#include "world/map_fields.h"
#include "world/map_geometry.h"
#include "world/party_record.h"

using namespace terms;

namespace {

// Specials 11 and 12 are answered by these rows and have no case in the switch: 11 leads to town
// 104 at (17, 22), 12 to town 105 at (44, 16).
constexpr door_row kDoors57[] = {
    {11, 104, 17, 22, 0},
    {12, 105, 44, 16, 0},
};

// The switches of town 59: in the state `from` (kAnyRaised: any terrain but 0) the square takes
// terrain `to`, with a rumble; in any other state nothing happens.
constexpr int16_t kAnyRaised = -1;
struct switch_row {
  int16_t special;
  int16_t x;
  int16_t y;
  int16_t from;
  int16_t to;
};
// Specials 20 and 21 work the same square in opposite directions, as do 22 and 23, so each undoes
// the other. Special 24 has no partner: it can only clear (50, 56).
constexpr switch_row kSwitches59[] = {
    {20, 30, 52, 191, 0},
    {21, 30, 52, 0, 191},
    {22, 31, 52, 191, 0},
    {23, 31, 52, 0, 191},
    {24, 50, 56, kAnyRaised, 0},
};

bool run_switch(int16_t special) {
  for (const switch_row& row : kSwitches59) {
    if (row.special != special) continue;
    const int16_t now = get_terrain_at(row.x, row.y);
    // A square in the wrong state still returns true, because the special was a switch and must
    // not go on to the caller's cases. Special 21 on terrain 191 wants 0, so it ends here without
    // a sound. kAnyRaised needs its own test, as -1 is a marker and not a terrain to compare with.
    if (row.from == kAnyRaised ? now == 0 : now != row.from) return true;
    play_sound(21, 255);
    log_text("You hear a soft rumble. The ground vibrates under your feet.", 2);
    terrain(row.x, row.y, row.to);
    return true;
  }
  return false;
}

// The floor traps of town 59 fill the bare floor of this area with fields.
void flood_area(int16_t field) {
  // Both ends are included, so 23 by 31 squares, 713 in all, are looked at; those with a floor
  // other than 0 are skipped.
  for (int32_t x = 5; x <= 27; ++x)
    for (int32_t y = 28; y <= 58; ++y)
      if (get_floor_at(x, y) == 0) place_field(g_party.cur_level, x, y, field, 8);
}

// Town 58's doors to the sleepers: the first opening wakes them.
void sleepers(uint8_t* woken, int16_t group) {
  // Answer 1 leaves before the flag is read, so a door that is turned down stays unopened and its
  // group can still be woken later.
  if (dialog(22, 1, 37, 38) == 1) return;
  if (*woken != 0) {
    message(26, 1);
  } else {
    message(24, 1);
    hidden_group(group);
    *woken = 1;
  }
}

}  // namespace

bool town_specials_55(int16_t special) {
  switch (special) {
    case 14:
      set_sdf(249, 20, 1);
      return true;
    case 15:
      text(58, 11);
      // The once-only flag is one of town 31's, not of this town. Text 11 is outside it and comes
      // on each passage.
      once_texts(58, 7, 8, flag(31, 8));
      enter_town_at(31, 3, 44, 1);
      return true;
  }
  return true;
}

bool town_specials_56(int16_t special) {
  switch (special) {
    case 2:
      if (sdf(56, 12) != 0) return true;
      message(26, 3);
      // Group 4 is an addition for difficulty 2 and up; group 1 comes out at any difficulty.
      if (g_party.difficulty > 1) hidden_group(4);
      hidden_group(1);
      set_sdf(56, 2, 20);
      return true;
    case 6:
      message_once(30, 2);
      return true;
    case 11:
      // The terrain itself serves as the flag: the steps below set this square to 0, so a second
      // visit ends here. If the square were given other terrain, the text and the field would come
      // again.
      if (get_terrain_at(23, 39) == 0) return true;
      text(61, 64);
      terrain(23, 39, 0);
      place_field(g_party.cur_level, 23, 41, 6, 10);
      return true;
  }
  return true;
}

bool town_specials_57(int16_t special) {
  if (run_row(kDoors57)) return true;
  switch (special) {
    case 1:
      if (dialog(20, 1, 2, 108) != 2) return true;
      text(61, 74);
      set_sdf(57, 1, 20);
      hidden_group(1);
      return true;
    case 2:
      mark_area();
      if (sdf(57, 15) != 0) return true;
      // Either flag is enough. Until one is set, text 76 repeats on each visit; after that text 77
      // comes once and SDF 57,15 ends the matter.
      if (sdf(307, 3) != 0 || sdf(307, 5) != 0) {
        text(61, 77);
        set_sdf(57, 15, 1);
      } else {
        text(61, 76);
      }
      return true;
    case 3:
      // Both flags must still be 0. If either is set, once_text is not called and its text stays
      // unspent.
      if (sdf(104, 8) == 0 && sdf(105, 8) == 0) once_text(61, 78);
      return true;
    case 13:
      mark_area();
      text(61, 75);
      // The flag is number 12 although the special is 13.
      set_sdf(57, 12, 1);
      return true;
    case 14:
      text(61, 79);
      return true;
  }
  return true;
}

bool town_specials_58(int16_t special) {
  switch (special) {
    case 1:
      once_text(61, 43);
      return true;
    case 3:
      text(61, 46);
      hidden_group(1);
      set_sdf(58, 3, 20);
      return true;
    case 4:
      once_texts(61, 47, 48);
      return true;
    case 11:
      // Each door has its own flag and group, so opening one leaves the sleepers behind the other
      // undisturbed.
      sleepers(flag(58, 13), 5);
      return true;
    case 12:
      sleepers(flag(58, 14), 6);
      return true;
    case 13:
      if (dialog(22, 1, 37, 38) == 1) return true;
      message(28, 1);
      study(1, 14, 3, 14);
      return true;
  }
  return true;
}

bool town_specials_59(int16_t special) {
  // Specials 20 to 24 end here whether or not the ground moved, so a case with one of those
  // numbers below would not be reached.
  if (run_switch(special)) return true;
  switch (special) {
    case 1:
      find(20, 1, {.special_item = 19});
      return true;
    case 2:
    case 3:
    case 4:
      text(61, 58);
      // The group is one less than the special, so 2, 3 and 4 bring out groups 1, 2 and 3, while
      // the flag below keeps the special's own number.
      hidden_group(static_cast<int16_t>(special - 1));
      set_sdf(59, special, 20);
      return true;
    case 5:
      once_texts(61, 61, 62);
      // This call stands outside the once-only texts, so it is made on each visit.
      hidden_group(8);
      return true;
    case 6:
      if (dialog(22, 1, 2, 182) == 1) return true;
      set_sdf(59, 6, 1);
      message(29, 2);
      special_item(65);
      // All four slots are tried, and the check passes over the empty ones, so a smaller party is
      // handled too.
      for (int16_t slot = 0; slot < 4; ++slot)
        if (char_slot_present(slot)) give_char_status(slot, kStatusLastingWound, 3, 1, 0);
      return true;
    case 7:
      if (dialog(22, 1, 2, 182) == 1) return true;
      set_sdf(59, 7, 1);
      message(24, 4);
      special_item(64);
      return true;
    case 25:
    case 27:
      mark_area();
      log_text("Suddenly, green goo oozes out of the ground!", 2);
      flood_area(4);
      return true;
    case 26:
      mark_area();
      log_text("The passage gets incredibly cold!", 2);
      flood_area(3);
      return true;
    case 28:
      // The items are only counted: with 2 the party gets the second form of message 32, with 3 or
      // more it goes on to study.
      if (special_item_count(64) >= 3) {
        message(32, 1);
        message(35, 1);
        study(0, 22, 3, 14);
      } else {
        message(32, 2);
      }
      return true;
    case 30:
      message(37, 1);
      return true;
    case 35:
      set_sdf(59, 13, 1);
      return true;
  }
  return true;
}
