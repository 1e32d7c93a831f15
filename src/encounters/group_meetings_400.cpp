// Meetings with the wandering groups of encounters 400 to 1005.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"

using namespace terms;

bool group_meetings_400(int16_t) { return fight; }
