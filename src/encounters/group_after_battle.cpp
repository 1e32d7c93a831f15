// What follows a won battle against a wandering group.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"

using namespace terms;

void group_after_battle(int16_t) {}
