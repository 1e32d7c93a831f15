// The specials of town 87: three inscriptions of four place texts each.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"

using namespace terms;

namespace {

struct inscription_row {
  int16_t special;
  int16_t first;
};
constexpr inscription_row kInscriptions[] = {
    {1, 20},
    {2, 26},
    {3, 32},
};

}  // namespace

bool town_specials_87(int16_t special) {
  for (const inscription_row& row : kInscriptions) {
    if (row.special != special) continue;
    mark_area();
    message(row.first, 4);
  }
  return true;
}
