// The specials of town 103: the deed that ends a long quest, and the ways out to three towns
// far apart. Its numbered texts are in text library 66.
#include "encounters/case_tables.h"
#include "encounters/diary.h"
#include "encounters/encounter_terms.h"
#include "shell/settings.h"
#include "world/calendar.h"
#include "world/party_record.h"

using namespace terms;

namespace {

constexpr way_row kWaysOut[] = {
    {11, 31, 22, 59, 2, 223, 274},
    {12, 29, 32, 4, 0, 230, 291},
    {14, 54, 6, 16, 1, 263, 304},
};

// SDF row,column := value.
struct flag_store {
  int16_t row;
  int16_t column;
  uint8_t value;
};

// What the deed settles elsewhere, stored in this order once it is done.
constexpr flag_store kDeedSettles[] = {
    {307, 8, 1}, {103, 12, 1}, {31, 3, 20}, {28, 5, 20},
    {28, 3, 20}, {28, 2, 20},  {29, 5, 20}, {28, 14, 1},
};

// The deed: once done (SDF 307,8) it is only remembered.
void deed() {
  mark_area();
  if (sdf(307, 8) != 0) {
    message(56, 1);
    return;
  }
  if (dialog(38, 4, 2, 73) != 2) return;
  g_party.event_day_override[2] = get_day_number();
  set_sdf(103, 11, 1);
  quest_completed(9);
  message(44, 2);
  add_diary_entry(11);
  xp(200, 22);
  reputation(3);
  for (const flag_store& store : kDeedSettles) set_sdf(store.row, store.column, store.value);
  award_medal(5);
}

}  // namespace

bool town_specials_103(int16_t special) {
  if (run_row(kWaysOut)) return true;
  switch (special) {
    case 1:
      deed();
      return true;
    case 2:
      set_sdf(103, 2, 20);
      message(26, 2);
      return true;
  }
  return true;
}
