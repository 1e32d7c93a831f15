// The specials of town 105, a library: scroll shelves that teach spells, a skill, a find, a
// cleansing and a warning, a ward at the door and the way into town 57. Its numbered texts are
// in text library 66.
#include "encounters/case_tables.h"
#include "encounters/encounter_helpers.h"
#include "encounters/encounter_terms.h"
#include "encounters/spell_study.h"
#include "world/char_record.h"
#include "world/party_record.h"

using namespace terms;

namespace {

constexpr door_row kDoors105[] = {
    {11, 57, 54, 54, 2},
};

// A shelf that teaches spell s/k (level v) to a party whose lore total reaches the
// requirement, after text 66:N; a less learned party gets text 66:40.
struct shelf_study_row {
  int16_t special;
  int16_t requirement;
  int16_t text;
  int16_t school;
  int16_t spell;
  int16_t level;
};

constexpr shelf_study_row kShelfStudies[] = {
    {21, 10, 29, 1, 22, 1},
    {24, 8, 33, 1, 17, 2},
    {26, 12, 36, 0, 17, 3},
};

constexpr int16_t kArcaneLore = 21;

// The shelf of the skill: the first member in slots 0-3 gains a point of Arcane Lore (the
// acquired part), once.
void skill_shelf() {
  if (sdf(105, 9) != 0) {
    text(66, 57);
    return;
  }
  text(66, 31);
  for (int16_t slot = 0; slot < 4; ++slot) {
    if (!char_slot_ok(slot)) continue;
    ++g_chars[slot].stats_acquired[kArcaneLore];
    break;
  }
  set_sdf(105, 9, 1);
}

// The shelves of special n, whose steps follow only when the party reads them. False when n
// names no shelf.
bool shelves(int16_t special) {
  for (const shelf_study_row& row : kShelfStudies) {
    if (row.special != special) continue;
    if (!ask_read_scroll_shelves()) return true;
    if (party_arcane_lore_total() >= row.requirement) {
      text(66, row.text);
      study(row.school, row.spell, row.level, row.requirement);
    } else {
      text(66, 40);
    }
    return true;
  }
  switch (special) {
    case 20:
      if (!ask_read_scroll_shelves()) return true;
      text(66, 28);
      teleport(36, 30);
      return true;
    case 22:
      if (ask_read_scroll_shelves()) skill_shelf();
      return true;
    case 23:  // a find; once taken, the shelf is not offered again
      if (sdf(105, 12) != 0) {
        text(66, 65);
      } else if (ask_read_scroll_shelves()) {
        text(66, 32);
        special_item(65);
        set_sdf(105, 12, 1);
      }
      return true;
    case 25:
      if (!ask_read_scroll_shelves()) return true;
      text(66, 35);
      fade_cloak_and_ward();
      return true;
    case 27:
      if (!ask_read_scroll_shelves()) return true;
      text(66, 37);
      set_sdf(105, 6, 1);
      return true;
  }
  return false;
}

}  // namespace

bool town_specials_105(int16_t special) {
  if (run_row(kDoors105) || shelves(special)) return true;
  switch (special) {
    case 1:  // the ward at the door
      mark_area();
      if (sdf(105, 8) == 0) {
        text(66, 30);
        teleport(25, 24);
      }
      return true;
    case 2:  // news once SDF 57,7 is set, told once
      mark_area();
      if (sdf(57, 7) == 0)
        text(66, 38);
      else
        once_text(66, 39, flag(105, 15));
      return true;
  }
  return true;
}
