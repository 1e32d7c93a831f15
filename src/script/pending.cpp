// Stand-ins for script-engine pieces not written yet, grouped by the header that declares them.
// Each does the least harmless thing; a piece that lands deletes its group here.
#include "script/interpreter.h"
#include "script/script_object.h"

// ---- script/interpreter.h ----

// Missing: the built-in functions; every call answers 0.
int16_t call_noparam_function(script_object&, int16_t, int16_t) { return 0; }
int16_t call_unary_function(script_object&, int16_t, int16_t, int16_t) { return 0; }
int16_t call_binary_function(script_object&, int16_t, int16_t, int16_t, int16_t) { return 0; }
int16_t call_trinary_function(script_object&, int16_t, int16_t, int16_t, int16_t, int16_t) {
  return 0;
}
// Missing: the procedures; none ends the state.
bool run_procedure(script_object&, int16_t, int16_t) { return false; }
