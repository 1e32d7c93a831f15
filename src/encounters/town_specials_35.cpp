// The specials of towns 35 and 36, joined by paired exits. Their numbered texts are in text
// library 59. In town 36 a scout is sent ahead (special 3) and brought back by the crystals of
// special 19, which also open walls.
#include "encounters/case_tables.h"
#include "encounters/diary.h"
#include "encounters/encounter_helpers.h"
#include "encounters/encounter_terms.h"
#include "encounters/party_actions.h"
#include "rules/char_placement.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "world/char_queries.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/utilities.h"

using namespace terms;

namespace {

constexpr int16_t kLoud = 255;
constexpr int16_t kBedsTeleport = 2;  // the teleport style of a rest: sparkles without sound

constexpr door_row kDoors35[] = {
    {11, 36, 12, 27, 1},
    {12, 36, 18, 27, 0},
    {14, 36, 59, 62, 2},
};

constexpr door_row kDoors36[] = {
    {14, 35, 4, 33, 3},
    {15, 35, 18, 23, 0},
    {20, 35, 45, 48, 0},
};

// The present characters whose world id is one of creature group 0's.
int16_t group_0_present() {
  int16_t count = 0;
  for (int16_t id : g_party.groups[0])
    if (id != -1 && find_char_by_id(id) >= 0) ++count;
  return count;
}

// Special 3 of town 36: a lone member of group 0 goes through; otherwise one is sent ahead.
void scout() {
  if (sdf(36, 12) != 0) {
    message(88, 1);
    return;
  }
  if (dialog(44, 1, 14, 15) != 2) return;
  if (group_0_present() == 1) {
    message(46, 1);
    set_sdf(36, 12, 1);
    teleport(25, 42);
  } else if (send_char_ahead(25, 42)) {
    play_sound(197, kLoud);
    text(59, 24);
  }
}

// Special 7 of town 36, the first time: the story moves on; either way the party is taken to
// (40, 61).
void vision() {
  if (sdf(36, 7) != 0) return;
  mark_area();
  if (sdf(308, 7) != 0) {
    message(32, 4);
    message(36, 2);
  } else {
    message(26, 4);
    message(30, 2);
    add_diary_entry(25);
    special_item_count(30) = 0;
    set_sdf(308, 7, 1);
    g_party.town_visible[87] = 1;
    set_sdf(41, 7, 1);
  }
  teleport(40, 61);
  text(59, 14);
  set_sdf(36, 6, 20);
}

// A crystal of special 19 opens the wall at (x, y); true when it did.
bool crystal(int32_t x, int32_t y) {
  if (get_terrain_at(x, y) == 0) {
    log_text("You push the crystal. Nothing happens.", 2);
    return false;
  }
  text(59, 22);
  terrain(x, y, 0);
  return true;
}

void crystals() {
  switch (dialog(special_item_count(64) > 1 ? 42 : 38, 1, 10, 183, 184)) {
    case 2:
      crystal(38, 59);
      return;
    case 3:
      if (crystal(38, 62) && sdf(36, 12) == 0) {
        text(59, 23);
        rejoin_sent_chars(42, 61);
        set_sdf(36, 12, 1);
      }
      return;
  }
}

}  // namespace

bool town_specials_35(int16_t special) {
  if (run_row(kDoors35)) return true;
  switch (special) {
    case 4:
    case 5:
    case 6:
    case 7:  // four spots with a flag each
      if (dialog(32, 2, 54, 53) == 2) {
        set_sdf(35, special, 20);
        message(28, 2);
        xp(40, 30);
      }
      return true;
    case 8:
      message(20, 4);
      set_sdf(35, 8, 20);
      return true;
    case 9:
      message_once(34, 4, flag(35, 9));
      return true;
    case 15:
      log_text("Error: Lever code stayed in.", 3);
      return true;
    case 17:  // a room to rest in
      mark_area();
      if (is_combat()) {
        log_text("You can't concentrate on what's in this room when you're in battle.", 2);
      } else if (dialog(26, 1, 2, 49) == 2) {
        text(59, 11);
        rest_party();
        teleport_party(48, 11, g_party.cur_level, kBedsTeleport);
        advance_time(800);
      }
      return true;
    case 18:
      message(39, 1);
      return true;
    case 19:
      if (sdf(35, 11) == 0) {
        hidden_group(1);
        set_sdf(35, 11, 1);
      }
      return true;
    case 25:
      if (!ask_turn_cavewood_wheel()) return true;
      if (special_item_count(21) == 0) {
        message(41, 1);
      } else if (sdf(35, 12) != 0) {
        message(45, 1);
      } else {
        set_sdf(35, 12, 1);
        message(43, 1);
        set_sdf(35, 29, 1);
      }
      return true;
    case 30:
      message(47, 1);
      return true;
  }
  return true;
}

bool town_specials_36(int16_t special) {
  if (run_row(kDoors36)) return true;
  switch (special) {
    case 1:
      text(59, 18);
      set_sdf(36, 1, 20);
      hidden_group(5);
      terrain(21, 4, 0);
      terrain(24, 4, 0);
      return true;
    case 2:
      find(50, 2, {.special_item = 21}, flag(36, 2));
      return true;
    case 3:
      scout();
      return true;
    case 7:
      vision();
      return true;
    case 8:
      if (sdf(36, 7) != 0) return true;
      mark_area();
      set_sdf(36, 7, 1);
      hidden_group(1);
      if (special_item_count(34) == 1) {  // two or more count as none
        message(56, 5);
        message(61, 2);
        set_sdf(36, 11, 1);
      } else {
        hidden_group(10);
        message(65, 4);
      }
      return true;
    case 11:
      if (dialog(20, 1, 2, 182) != 2) return true;
      if (sdf(36, 0) == 0) {
        message(22, 2);
        special_item(64);
        add_sdf(36, 0);
      } else {
        message(40, 1);
      }
      return true;
    case 12:
      mark_area();
      if (sdf(36, 26) != 0) return true;
      if (special_item_count(21) != 0) {
        set_sdf(36, 26, 1);
        text(59, 17);
        award_medal(8);
      } else {
        text(59, 16);
      }
      return true;
    case 17:
      mark_area();
      if (sdf(36, 24) != 0) return true;
      if (special_item_count(11) != 0) {
        set_sdf(36, 24, 1);
        text(59, 20);
      } else {
        message(81, 2);
      }
      return true;
    case 18:
      if (sdf(36, 18) == 0)
        control_panel(36);
      else
        text(59, 29);
      return true;
    case 19:
      crystals();
      return true;
    case 30:
      message(34, 1);
      return true;
  }
  return true;
}
