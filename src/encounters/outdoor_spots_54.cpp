// The outdoor spots of sections 54-71.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"

using namespace terms;

void outdoor_spots_54(int16_t, int16_t) {}
