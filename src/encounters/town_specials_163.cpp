// The specials of towns 163 and 171. Their numbered texts are in the town's library: 72 in town
// 163, 73 in town 171.
#include "encounters/case_tables.h"
#include "encounters/encounter_helpers.h"
#include "encounters/encounter_terms.h"
#include "encounters/party_actions.h"

using namespace terms;

namespace {

constexpr find_row kFinds[] = {
    {3, 20, 1, 101},
};

// The scroll shelves: when the party reads them, message P (k), then each spell of the school
// is studied in turn (level 1, requirement 4).
struct shelf_row {
  int16_t special;
  int16_t first;
  int16_t count;
  int16_t school;
  int16_t spells;
  int16_t spell[4];
};
constexpr shelf_row kShelves[] = {
    {14, 36, 1, 0, 4, {0, 3, 4, 5}},  // the mage scrolls
    {15, 38, 2, 1, 3, {5, 9, 16}},    // the priest scrolls
};
constexpr int16_t kShelfLevel = 1;
constexpr int16_t kShelfRequirement = 4;

bool read_shelf(int16_t special) {
  for (const shelf_row& shelf : kShelves) {
    if (shelf.special != special) continue;
    if (ask_read_scroll_shelves()) {
      message(shelf.first, shelf.count);
      for (int16_t i = 0; i < shelf.spells; ++i)
        study(shelf.school, shelf.spell[i], kShelfLevel, kShelfRequirement);
    }
    return true;
  }
  return false;
}

// Special 17: the lesson that needs the story's progress and two of special item 64.
void lesson() {
  if (dialog(44, 1, 2, 24) != 2) return;
  if (sdf(171, 11) <= 1) {
    message(28, 1);
  } else if (special_item_count(64) >= 2) {
    message(30, 1);
    message(33, 2);
    study(1, 23, 3, 15);
  } else {
    message(30, 2);
  }
}

}  // namespace

bool town_specials_163(int16_t special) {
  const int16_t library = current_case().library;
  if (run_row(kFinds) || read_shelf(special)) return true;
  switch (special) {
    case 4:
      mark_area();
      if (sdf(171, 9) == 0) text(library, 1);
      return true;
    case 5:
      once_texts(library, 16, 17);
      return true;
    case 6:
      mark_area();
      if (!offer_beds_rest(40, 44)) text(library, 18);
      return true;
    case 17:
      lesson();
      return true;
    case 20:
      message(38, 1);
      return true;
    case 21:
      message(40, 1);
      return true;
  }
  return true;
}
