// The specials of towns 37 and 38: a sealed passage, a chain of six shrines and a control panel.
// Their numbered texts are in text library 59.
#include "encounters/case_tables.h"
#include "encounters/encounter_helpers.h"
#include "encounters/encounter_terms.h"
#include "encounters/town_steps.h"
#include "shell/sound.h"
#include "ui/notebook.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/items.h"
#include "world/party_record.h"
#include "world/zones.h"

using namespace terms;

namespace {

// The passage of town 37 and the hall of town 38 open for a party that carries special item 37
// once the story has come far enough and not too far.
bool gate_holds() {
  return special_item_count(37) >= 1 && sdf(47, 8) >= 3 && sdf(47, 9) == 0;
}

// The passage: the walls of columns 24 and 30 close over rows 30 and 34 and open between.
void open_passage() {
  for (const int32_t column : {24, 30}) {
    terrain(column, 30, 18);
    terrain(column, 34, 18);
    for (int32_t row = 31; row <= 33; ++row) terrain(column, row, 0);
  }
}

constexpr door_row kDoors38[] = {
    {14, 64, 16, 54, 2},
    {15, 64, 13, 8, 2},
    {16, 64, 53, 8, 0},
    {17, 64, 51, 54, 2},
};

// The six shrines: each can be used once; what it says follows how many were used before it.
void shrine(int16_t special) {
  const int16_t used_flag = static_cast<int16_t>(special - 9);
  if (sdf(38, used_flag) != 0) {
    message(69, 1);
    return;
  }
  if (dialog(52, 1, 2, 24) != 2) return;
  if (special_item_count(64) < 4) {
    message(54, 1);
    return;
  }
  switch (sdf(38, 7)) {
    case 0:
    case 1:
      text(59, 46);
      members_xp(-100);
      break;
    case 2:
    case 3:
      text(59, 47);
      members_xp(-100);
      break;
    case 4:
      text(59, 48);
      break;
    case 5:
      texts(59, 64, 65);
      break;
    default:
      break;
  }
  add_sdf(38, 7);
  set_sdf(38, used_flag, 1);
}

// Melith-Oran's control panel: two visits send the party away and call up guards, the third
// tells of it, and from then on it opens.
void control_panel() {
  const uint8_t visits = sdf(38, 9);
  if (visits <= 1) {
    set_sdf(38, 9, static_cast<uint8_t>(visits + 1));
    text(59, visits == 0 ? 54 : 55);
    teleport(18, 33);
    hidden_group(sdf(38, 9) == 1 ? 11 : 12);
    return;
  }
  if (visits == 2) {
    text(59, 56);
    set_sdf(38, 9, 4);
  }
  if (g_ui_state == kUiNone) open_notebook(kUiNone, control_panel_page(38), 0);
}

}  // namespace

bool town_specials_37(int16_t special) {
  switch (special) {
    case 1:
      once_text(59, gate_holds() ? 32 : 33);
      return true;
    case 2:  // the sealed passage
      if (!gate_holds()) return true;
      texts(59, 68, 69);
      set_sdf(37, 2, 20);
      set_sdf(37, 4, 20);
      play_sound(52, 255);
      play_sound(177, 255);
      open_passage();
      return true;
    case 4:
      once_text(59, 35);
      hidden_group(10);
      return true;
    case 11:
      once_texts(59, 30, 31, flag(37, 0));
      outdoors_from(150, 9);
      return true;
    case 12:
      outdoors_from(348, 3);
      return true;
    case 14:
      if (dialog(20, 1, 54, 53) != 2) return true;
      if (sdf(37, 11) != 0) {
        text(59, 90);
      } else {
        text(59, 38);
        members_xp(-250);
        set_sdf(37, 11, 1);
      }
      return true;
    case 15:
      if (dialog(20, 1, 54, 53) != 2) return true;
      if (special_item_count(64) < 5) {
        text(59, 91);
      } else if (sdf(37, 12) != 0) {
        text(59, 92);
      } else {
        text(59, 39);
        set_sdf(37, 12, 1);
        for (int16_t slot = 0; slot < 4; ++slot)
          if (char_slot_ok(slot)) ++g_chars[slot].stats_innate[20];
      }
      return true;
    case 16:
      if (ask_turn_cavewood_wheel()) text(59, 40);
      return true;
    case 20:
      message(22, 1);
      return true;
  }
  return true;
}

bool town_specials_38(int16_t special) {
  if (run_row(kDoors38)) return true;
  switch (special) {
    case 1:
      message(20, 3);
      set_sdf(38, 1, 20);
      return true;
    case 2:
      once_text(59, 42);
      return true;
    case 3:
      message(26, 2);
      message(28, 4);
      set_sdf(38, 3, 20);
      return true;
    case 4:
      message(34, 2);
      if (gate_holds()) {
        message(40, 5);
        set_sdf(38, 18, 1);
        hidden_group(5);
      }
      hidden_group(2);
      set_sdf(38, 4, 20);
      return true;
    case 6:
      find(48, 2, {.item = 304});
      return true;
    case 11:  // the gate works while one of its two items lies on its square
      mark_area();
      for (const item_record& item : g_floor_items) {
        if ((item.item_type == 350 || item.item_type == 351) && item.pos.tile_x == 18 &&
            item.pos.tile_y == 57) {
          enter_town_at(65, 13, 51, 1);
          break;
        }
      }
      return true;
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
      shrine(special);
      return true;
    case 26:
      control_panel();
      return true;
    case 27:
      if (dialog(52, 1, 2, 24) == 2) text(59, 52);
      return true;
    case 28:
      message(24, 1);
      return true;
    case 29:
      message(37, 2);
      return true;
  }
  return true;
}
