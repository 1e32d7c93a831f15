// The outdoor spots of sections 18-35.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"

using namespace terms;

void outdoor_spots_18(int16_t, int16_t) {}
