/*
 * Plays outdoor spots described by table rows and tells the caller whether a row matched.
 * run_spot_row searches the tables in a fixed order, and the first row with the section and code
 * decides what happens. True means the spot was handled, even if the player declined.
 */
#include "encounters/outdoor_spot_rows.h"

#include "encounters/stone_circle.h"

using namespace terms;

namespace {

template <typename Row>
const Row* row_of(std::span<const Row> rows, int16_t section, int16_t code) {
  for (const Row& row : rows)
    if (row.section == section && row.code == code) return &row;
  return nullptr;
}

}  // namespace

int16_t ask(const spot_dialog& asked) {
  return dialog(asked.first, asked.count, asked.button1, asked.button2);
}

bool run_spot_row(const spot_tables& tables, int16_t section, int16_t code) {
  if (const passage_spot* row = row_of(tables.passages, section, code)) {
    passage(row->x, row->y);
    return true;
  }
  if (const ambush_spot* row = row_of(tables.ambushes, section, code)) {
    // Zero stands for no second text, but for the group it is a valid number, so there a negative
    // value means none.
    if (row->second > 0) {
      once_texts(row->library, row->text, row->second);
    } else {
      once_text(row->library, row->text);
    }
    if (row->group >= 0) group(row->group);
    return true;
  }
  if (const find_spot* row = row_of(tables.finds, section, code)) {
    find(row->first, row->count, row->what);
    return true;
  }
  if (const challenge_spot* row = row_of(tables.challenges, section, code)) {
    if (ask(row->asked) == 2) {
      once_text(row->library, row->text);
      group(row->group);
    }
    return true;
  }
  if (const stone_circle_spot* row = row_of(tables.stone_circles, section, code)) {
    if (visit_stone_circle()) *the_flag() = row->value;
    return true;
  }
  if (const bridge_spot* row = row_of(tables.bridges, section, code)) {
    // Without a boat nothing happens, yet the row still counts as handled.
    if (!in_boat()) return true;
    log_text("You carefully pilot your boat under the bridge.", 2);
    move_to(row->x, row->y);
    return true;
  }
  return false;
}
