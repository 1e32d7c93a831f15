// The outdoor spots of sections 0-17.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"

using namespace terms;

void outdoor_spots_0(int16_t, int16_t) {}
