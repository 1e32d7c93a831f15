// The outdoor spots of sections 36-53.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"

using namespace terms;

void outdoor_spots_36(int16_t, int16_t) {}
