// The specials of towns 174-177. Their numbered texts are in text library 73. The traps of
// specials 3 and 4 arm on the first step and strike on the next.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"
#include "world/geometry.h"
#include "world/map_fields.h"
#include "world/party_record.h"

using namespace terms;

namespace {

// Marks the area. While SDF armed is 0 it only becomes 1; afterwards texts 73:17 and 73:18, the
// spreading field (type 6, strength 5) on the squares, and SDF struck := 20.
struct trap_row {
  int16_t special;
  int16_t armed_row;
  int16_t armed_column;
  int16_t struck_row;
  int16_t struck_column;
  int16_t squares;
  location square[4];
};
constexpr trap_row kTraps[] = {
    {3, 176, 11, 176, 3, 3, {{32, 14}, {49, 32}, {34, 48}}},
    {4, 177, 11, 177, 4, 4, {{31, 24}, {33, 24}, {32, 23}, {32, 25}}},
};
constexpr int16_t kFieldStrength = 5;

bool run_trap(int16_t special) {
  for (const trap_row& trap : kTraps) {
    if (trap.special != special) continue;
    mark_area();
    if (sdf(trap.armed_row, trap.armed_column) == 0) {
      set_sdf(trap.armed_row, trap.armed_column, 1);
      return true;
    }
    texts(73, 17, 18);
    for (int16_t i = 0; i < trap.squares; ++i)
      place_field(g_party.cur_level, trap.square[i].x, trap.square[i].y, kSpreadingField,
                  kFieldStrength);
    set_sdf(trap.struck_row, trap.struck_column, 20);
    return true;
  }
  return false;
}

}  // namespace

bool town_specials_174(int16_t special) {
  if (run_trap(special)) return true;
  if (special == 2) {
    text(73, 16);
    hidden_group(1);
    set_sdf(current_case().flag_row, 2, 20);
  }
  return true;
}
