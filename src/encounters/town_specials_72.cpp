// The specials of town 72: seven levers over a row of seven tiles, a floor sequence that opens
// a teleport, two switches, a block to be pushed onto its mark. Its numbered texts are in text
// library 63.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"
#include "shell/sound.h"
#include "world/geometry.h"
#include "world/map_fields.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"

using namespace terms;

namespace {

constexpr door_row kDoors[] = {
    {11, 73, 25, 46, 2},
    {12, 73, 31, 11, 0},
};

// The row of tiles (35..41, 48) shows terrain 229 or 230; the door at (46, 54) opens when
// exactly six of the seven show 229.
constexpr int16_t kTileRow = 48;
constexpr int16_t kFirstTile = 35;
constexpr int16_t kLastTile = 41;
constexpr int16_t kUp = 229;
constexpr int16_t kDown = 230;
constexpr int16_t kShutDoor = 233;
constexpr int16_t kClickSound = 204;

int16_t flipped(int16_t x) {
  return get_terrain_at(x, kTileRow) == kDown ? kUp : kDown;
}
void flip(int16_t x) {
  terrain(x, kTileRow, flipped(x));
}

struct lever_row {
  int16_t special;
  int16_t flips[3];  // 0: none
};
constexpr lever_row kLevers[] = {
    {20, {35, 37}}, {21, {36, 41}}, {22, {36, 37}}, {23, {39, 40, 41}},
    {24, {36, 37}}, {25, {38}},     {26, {37, 39}},
};

void click() {
  mark_area();
  log_text("Click.", 2);
  play_sound(kClickSound, 255);
}

bool lever(int16_t special) {
  for (const lever_row& row : kLevers) {
    if (row.special != special) continue;
    click();
    // Lever 26 first gives square 38 the flipped value of square 39.
    if (special == 26) terrain(38, kTileRow, flipped(39));
    for (int16_t x : row.flips)
      if (x != 0) flip(x);
    int16_t up = 0;
    for (int16_t x = kFirstTile; x <= kLastTile; ++x)
      if (get_terrain_at(x, kTileRow) == kUp) ++up;
    terrain(46, 54, up == 6 ? 0 : kShutDoor);
    return true;
  }
  return false;
}

// The block (object type 312) pushed onto its mark at (22, 9); each one there sounds.
void block_on_mark() {
  mark_area();
  if (sdf(72, 22) != 0) return;
  for (const map_object_record& obj : g_map_objects) {
    if (object_present(obj) && locs_equal(obj.pos.tile_x, obj.pos.tile_y, 22, 9) &&
        obj.object_type == 312) {
      play_sound(28, 255);
      set_sdf(72, 22, 1);
    }
  }
}

}  // namespace

bool town_specials_72(int16_t special) {
  if (run_row(kDoors) || lever(special)) return true;
  switch (special) {
    case 1:
    case 2:
    case 3:
      text(63, 56);
      hidden_group(special);
      set_sdf(72, special, 20);
      return true;
    case 4:
      message_once(20, 1);
      return true;
    case 9:
      block_on_mark();
      return true;
    case 14:  // the floor sequence: 17, 16, then 15 teleports; 14 starts it again
      set_sdf(72, 8, 0);
      return true;
    case 15:
      if (sdf(72, 8) == 2) teleport(28, 48);
      return true;
    case 16:
      if (sdf(72, 8) == 1) set_sdf(72, 8, 2);
      return true;
    case 17:
      if (sdf(72, 8) == 0) set_sdf(72, 8, 1);
      return true;
    case 18:
      for (int16_t x = 10; x <= 26; ++x)
        for (int16_t y = 33; y <= 47; ++y) place_field(0, x, y, 4, 8);
      return true;
    case 19:
      teleport(16, 28);
      return true;
    case 28:
      terrain(36, 22, 74);
      return true;
    case 29:
      terrain(36, 22, 0);
      return true;
    case 30:
      if (sdf(72, 7) != 2) teleport(50, 50);
      return true;
    case 32:
      if (sdf(72, 7) == 0) set_sdf(72, 7, 1);
      return true;
    case 33:
      click();
      set_sdf(72, 7, 2);
      return true;
    case 34:
      click();
      set_sdf(72, 7, 1);
      return true;
  }
  return true;
}
