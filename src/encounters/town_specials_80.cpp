// The specials of town 80: three stairways, each of which first sets the party's outdoor
// position.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"

using namespace terms;

namespace {

constexpr way_row kStairways[] = {
    {14, 45, 14, 21, 1, 428, 423},
    {15, 44, 5, 31, 0, 428, 443},
    {17, 45, 24, 20, 2, 428, 423},
};

}  // namespace

bool town_specials_80(int16_t /*special*/) {
  run_row(kStairways);
  return true;
}
