// The specials of towns 50 to 54: finds, spell books, doors into towns 101 and 103, and the
// stone button of town 54 that moves two mirrors and so re-routes the town's energy beams. Their
// numbered texts are in text library 61.
#include "encounters/case_tables.h"
#include "encounters/encounter_helpers.h"
#include "encounters/encounter_terms.h"
#include "encounters/energy_beams.h"
#include "encounters/spell_study.h"
#include "encounters/town_steps.h"
#include "shell/sound.h"
#include "world/blockage.h"
#include "world/geometry.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"

using namespace terms;

namespace {

constexpr door_row kDoors53[] = {
    {11, 101, 20, 24, 1},
    {12, 101, 20, 31, 1},
};

constexpr door_row kDoors54[] = {
    {15, 103, 44, 33, 3},
};

// A crystal on this square of town 54 means the way north is open.
constexpr int16_t kCrystal = 309;
bool way_north_open() {
  return get_terrain_at(15, 44) == kCrystal;
}

// The study corner of town 52: only a party with enough Arcane Lore understands it.
bool understood() {
  if (dialog(26, 1, 2, 60) != 2) return false;
  if (party_arcane_lore_total() < 10) {
    text(61, 19);
    return false;
  }
  return true;
}

void mark_box_dirty(const world_rect& box) {
  mark_blockage_dirty(box.top, box.left, box.bottom, box.right);
}

// Moves the map object with that id, if the town has one, to square (x, y).
void move_object(uint16_t id, int32_t x, int32_t y) {
  const int16_t slot = find_object_by_id(id);
  if (slot < 0) return;
  pos_record& pos = g_map_objects[slot].pos;
  mark_box_dirty(pos.box);
  shift_pos_record(pos, (x - pos.tile_x) * 256, (y - pos.tile_y) * 256);
  mark_box_dirty(pos.box);
}

// The stone button: two mirrors slide into place and the beams take their new course.
void stone_button() {
  if (!ask_push_stone_button()) return;
  play_sound(106, 255);
  move_object(40, 29, 12);
  move_object(41, 29, 13);
  update_dirty_blockage();
  update_energy_beams(true, true);
}

}  // namespace

bool town_specials_50(int16_t special) {
  switch (special) {
    case 1:
      if (sdf(50, 9) != 0) return true;
      message_once(27, 3);
      set_sdf(50, 1, 20);
      return true;
    case 2:
      once_text(61, 3);
      return true;
    case 20:
      if (sdf(307, 12) != 0) return true;
      set_sdf(307, 12, 1);
      message(22, 4);
      message(32, 1);
      return true;
    case 25:
      set_sdf(50, 1, 1);
      return true;
    case 26:
      if (sdf(50, 15) != 0) return true;
      set_sdf(50, 15, 1);
      message(30, 1);
      return true;
  }
  return true;
}

bool town_specials_51(int16_t special) {
  switch (special) {
    case 1:
      message_once(26, 1);
      return true;
    case 2:
      text(61, 9);
      for (int32_t x = 11; x <= 13; ++x) terrain(x, 55, 266);
      set_sdf(51, 2, 20);
      set_sdf(51, 3, 20);
      return true;
    case 3:
      once_text(61, 8);
      return true;
    case 4:
      once_text(61, 10);
      return true;
    case 5:
      text(61, 12);
      hidden_group(1);
      set_sdf(51, 5, 20);
      return true;
    case 6:
      message_once(20, 2);
      return true;
    case 7:
      message_once(33, 1);
      hidden_group(11);
      return true;
    case 11:
      read_book_study(9, 0, 2, 3);
      return true;
  }
  return true;
}

bool town_specials_52(int16_t special) {
  switch (special) {
    case 1:
      if (dialog(32, 3, 2, 170) != 2) return true;
      texts(61, 14, 15);
      set_sdf(52, 9, 2);
      set_sdf(52, 1, 20);
      xp(100, 20);
      return true;
    case 2:
      once_text(61, 16);
      return true;
    case 4:
      once_texts(61, 22, 23);
      return true;
    case 18:
      if (!understood()) return true;
      text(61, 20);
      study(1, 3, 3, 0);
      return true;
    case 19:
      if (!understood()) return true;
      text(61, 21);
      ++special_item_count(65);
      return true;
    case 20:
      message(36, 1);
      return true;
  }
  return true;
}

bool town_specials_53(int16_t special) {
  if (run_row(kDoors53)) return true;
  switch (special) {
    case 1:
      once_texts(61, 27, 28);
      return true;
    case 3:
      message(28, 1);
      set_sdf(53, 3, 20);
      hidden_group(1);
      return true;
    case 4:
      mark_area();
      find(20, 1, {.item = 398});
      return true;
    case 5:
      once_text(61, 29);
      return true;
    case 32:
      read_book_study(12, 0, 19, 3);
      return true;
  }
  return true;
}

bool town_specials_54(int16_t special) {
  if (run_row(kDoors54)) return true;
  switch (special) {
    case 1:
      message_once(20, 3);
      return true;
    case 2:
      message_once(24, 1);
      return true;
    case 3:
      message_once(43, 1);
      return true;
    case 4:
      if (!way_north_open()) message_once(26, 3);
      return true;
    case 12:
      if (dialog(30, 1, 14, 15) == 1) return true;
      if (way_north_open()) {
        message(34, 1);
        teleport(31, 8);
        message(35, 1);
      } else {
        message(32, 1);
      }
      return true;
    case 16:
      if (ask_enter_portal()) teleport(15, 46);
      return true;
    case 17:
      stone_button();
      return true;
    case 20:
      set_sdf(54, 22, 1);
      return true;
  }
  return true;
}
