// The specials of town 64: four stairways into town 38.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"

using namespace terms;

namespace {

constexpr door_row kDoors[] = {
    {14, 38, 42, 1, 0},
    {15, 38, 32, 56, 3},
    {16, 38, 61, 60, 2},
    {17, 38, 60, 1, 0},
};

}  // namespace

bool town_specials_64(int16_t /*special*/) {
  run_row(kDoors);
  return true;
}
