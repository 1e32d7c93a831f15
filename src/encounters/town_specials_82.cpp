// The specials of town 82. Its numbered texts are in text library 64.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"

using namespace terms;

namespace {

// Once (the flag): text 64:N.
struct once_row {
  int16_t special;
  int16_t string;
};
constexpr once_row kOnce[] = {
    {1, 47},
    {3, 50},
    {6, 48},
};

}  // namespace

bool town_specials_82(int16_t special) {
  for (const once_row& row : kOnce)
    if (row.special == special) once_text(64, row.string);
  return true;
}
