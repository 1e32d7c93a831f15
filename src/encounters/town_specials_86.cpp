// The specials of town 86. Its numbered texts are in text library 64.
#include "encounters/case_tables.h"
#include "encounters/diary.h"
#include "encounters/encounter_terms.h"

using namespace terms;

namespace {

// While SDF 86,n is 0: text 64:N (and 64:M when M is above 0); SDF 86,n := 20; the hidden
// group comes out.
struct guard_row {
  int16_t special;
  int16_t string;
  int16_t second;
  int16_t group;
};
constexpr guard_row kGuards[] = {
    {1, 3, 4, 1},
    {2, 6, 0, 2},
    {6, 8, 0, 3},
};

bool guards(int16_t special) {
  for (const guard_row& row : kGuards) {
    if (row.special != special) continue;
    if (sdf(86, special) != 0) return true;
    if (row.second > 0)
      texts(64, row.string, row.second);
    else
      text(64, row.string);
    set_sdf(86, special, 20);
    hidden_group(row.group);
    return true;
  }
  return false;
}

}  // namespace

bool town_specials_86(int16_t special) {
  if (guards(special)) return true;
  switch (special) {
    case 3:
      if (sdf(86, 3) == 0) {
        set_sdf(86, 3, 1);
        message(32, 1);
      }
      return true;
    case 7:
      message(26, 5);
      special_item(11);
      set_sdf(86, 7, 20);
      add_diary_entry(20);
      return true;
    case 8:
      message_once(20, 3);
      return true;
  }
  return true;
}
