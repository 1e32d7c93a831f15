// The specials of towns 30 and 31, joined by paired exits. Their numbered texts are in text
// library 58. Town 30's stone button clears every spreading field of the town; its special 1
// lays such fields down again.
#include "encounters/case_tables.h"
#include "encounters/documents.h"
#include "encounters/encounter_helpers.h"
#include "encounters/encounter_terms.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "world/map_fields.h"
#include "world/party_record.h"

using namespace terms;

namespace {

constexpr int16_t kLoud = 255;
constexpr int32_t kTownSide = 64;

constexpr door_row kDoors30[] = {
    {14, 31, 3, 2, 0},
    {15, 31, 3, 60, 2},
    {16, 31, 35, 4, 0},
    {17, 31, 60, 5, 1},
};

constexpr door_row kDoors31[] = {
    {14, 30, 2, 51, 2}, {15, 30, 2, 8, 0}, {16, 30, 44, 8, 0},
    {17, 30, 57, 2, 3}, {19, 103, 19, 19, 0},
};

// The first find of town 30; once it is taken the walls open and the fires are laid.
void first_find() {
  mark_area();
  if (sdf(30, 1) == 0) find(26, 2, {.item = 73, .coins = 500}, flag(30, 1));
  if (sdf(30, 1) == 0) return;
  text(58, 3);
  terrain(13, 14, 0);
  terrain(19, 14, 0);
  terrain(13, 21, 0);
  place_field(g_party.cur_level, 13, 14, kSpreadingField, 3);
  place_field(g_party.cur_level, 19, 14, kSpreadingField, 3);
  set_sdf(30, 24, 0);
}

// The stone button: every spreading field of the town goes out.
void stone_button() {
  if (!ask_push_stone_button()) return;
  play_sound(11, kLoud);
  set_sdf(30, 24, 1);
  text(58, 2);
  for (int32_t x = 0; x < kTownSide; ++x)
    for (int32_t y = 0; y < kTownSide; ++y)
      if (get_field_type(g_party.cur_level, x, y) == kSpreadingField) clear_fields(x, y);
}

}  // namespace

bool town_specials_30(int16_t special) {
  if (run_row(kDoors30)) return true;
  switch (special) {
    case 1:
      first_find();
      return true;
    case 3:
      once_text(58, 4, flag(30, 3));
      return true;
    case 4:
      once_texts(58, 7, 8, flag(31, 8));
      return true;
    case 20:
      stone_button();
      return true;
    case 21:
      if (sdf(30, 0) == 0) {
        text(58, 6);
        set_sdf(30, 0, 1);
      }
      return true;
    case 23:
    case 24:
    case 25:
    case 26:  // four gifts: SDF 31,20-23 and special items 46-49
      if (dialog(20, 1, 2, 3) == 2) {
        set_sdf(31, static_cast<int16_t>(special - 3), 1);
        special_item(static_cast<int16_t>(special + 23));
      }
      return true;
    case 30:
      set_sdf(30, 20, 1);
      return true;
  }
  return true;
}

bool town_specials_31(int16_t special) {
  if (run_row(kDoors31)) return true;
  switch (special) {
    case 1:
      find(20, 1, {.special_item = 18}, flag(31, 1));
      return true;
    case 2:
      texts(58, 12, 13);
      hidden_group(1);
      if (g_party.difficulty > 1) hidden_group(2);
      set_sdf(31, 2, 20);
      return true;
    case 3:
      if (sdf(31, 11) == 0 && sdf(307, 8) == 0) {
        message(32, 2);
        set_sdf(31, 11, 1);
      }
      return true;
    case 4:
      once_text(58, 14, flag(31, 4));
      return true;
    case 11:
      text(58, 11);
      enter_town_at(55, 54, 54, 3);
      return true;
    case 22:
      mark_area();
      if (sdf(31, 26) != 0) return true;
      if (special_item_count(18) != 0) {
        text(58, 17);
        set_sdf(31, 26, 1);
      } else {
        text(58, 16);
      }
      return true;
    case 23:
      control_panel(31);
      return true;
    case 30:
      if (dialog(35, 1, 37, 38) == 2) {
        message(37, 1);
        study(1, 12, 3, 8);
      }
      return true;
    case 31:
      award_medal(4);
      read_document(4);
      return true;
  }
  return true;
}
