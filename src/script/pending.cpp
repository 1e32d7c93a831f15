// Stand-ins for script-engine pieces not written yet, grouped by the header that declares them.
// Each does the least harmless thing; a piece that lands deletes its group here.
#include "script/interpreter.h"
#include "script/procedures.h"
#include "script/script_object.h"

// ---- script/interpreter.h ----

// Missing: the summoning procedures; nothing has been summoned.
int16_t g_last_summoned = -1;

// ---- script/procedures.h ----

// Missing: the character procedures; nothing happens and the state goes on.
bool run_character_procedure(proc_call&) { return false; }
