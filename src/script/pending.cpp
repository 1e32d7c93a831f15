// Stand-ins for script-engine pieces not written yet, grouped by the header that declares them.
// Each does the least harmless thing; a piece that lands deletes its group here.
#include "script/interpreter.h"
#include "script/script_object.h"

// ---- script/interpreter.h ----

// Missing: the procedures; none ends the state.
bool run_procedure(script_object&, int16_t, int16_t) { return false; }
// Missing: the summoning procedures; nothing has been summoned.
int16_t g_last_summoned = -1;
