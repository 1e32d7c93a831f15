// The outdoor spots of sections 72-89.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"

using namespace terms;

void outdoor_spots_72(int16_t, int16_t) {}
