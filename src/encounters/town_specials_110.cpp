// The specials of town 110: a wall that falls once. Its numbered texts are in text library 67.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"
#include "world/map_fields.h"
#include "world/map_geometry.h"

using namespace terms;

bool town_specials_110(int16_t special) {
  if (special == 1 && get_terrain_at(38, 38) != 0) {
    set_sdf(110, 1, 1);
    terrain(38, 38, 0);
    terrain(37, 39, 0);
    text(67, 1);
    place_field(0, 38, 39, 6, 5);
  }
  return true;
}
