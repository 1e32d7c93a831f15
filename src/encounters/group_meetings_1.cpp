// Meetings with the wandering groups of encounters 1 to 399.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"

using namespace terms;

bool group_meetings_1(int16_t) { return fight; }
