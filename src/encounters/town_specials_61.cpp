// The specials of town 61, a town that turns on the party unless it comes with the right
// standing. SDF 61,11 (set by special 20) puts the town into its second state. Its numbered
// texts are in text library 62.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"
#include "encounters/party_actions.h"
#include "rules/combat_rounds.h"
#include "rules/damage.h"
#include "world/items.h"
#include "world/placement.h"
#include "world/utilities.h"

using namespace terms;

namespace {

constexpr door_row kDoors[] = {
    {11, 34, 60, 9, 0},
};

// Bit 0 (not the party's property) and bits 9-15 of a ground item's flags are cleared when the
// town turns hostile: its goods are there for the taking.
constexpr uint16_t kKeptItemFlags = 0x1FE;

void death_trap() {
  if (sdf(61, 11) != 0) return;
  text(62, 6);
  if (is_combat())
    kill_char(g_cur_actor, 0);
  else
    remove_whole_party();
}

void turn_hostile() {
  if (sdf(13, 1) != 0) {
    text(62, 11);
    set_sdf(61, 2, 20);
    return;
  }
  if (sdf(61, 14) == 0) {
    text(62, 10);
    set_sdf(61, 14, 1);
  }
  make_zone_hostile();
  for (item_record& item : g_floor_items) item.flags &= kKeptItemFlags;
}

void sign_by_state() {
  const uint8_t state = sdf(61, 11);
  if (state != 0) {
    if (sdf(61, 13) == 0) text(62, static_cast<int16_t>(8 - state));
    set_sdf(61, 13, 1);
  } else {
    if (sdf(61, 16) == 0) text(62, 8);
    set_sdf(61, 16, 1);
  }
}

}  // namespace

bool town_specials_61(int16_t special) {
  if (run_row(kDoors)) return true;
  switch (special) {
    case 1:
      death_trap();
      return true;
    case 2:
      turn_hostile();
      return true;
    case 3:
      once_text(62, 12, flag(61, 3));
      return true;
    case 9:
      if (sdf(61, 12) == 0) {
        text(62, 9);
        hidden_group(1);
        set_sdf(61, 12, 1);
      }
      return true;
    case 14:
      message(38, 1);
      return true;
    case 15:
      sign_by_state();
      return true;
    case 18:
      message(28, 2);
      return true;
    case 20:
      if (sdf(308, 3) != 0) set_sdf(61, 11, 1);
      return true;
  }
  return true;
}
