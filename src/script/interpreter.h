// The statement and expression interpreter: runs one numbered state of a creature, map-object,
// town or outdoor-section script from its compiled program, and evaluates the expressions
// inside it. Every run-time error logs "<script> Error: ... in line N." and flags the script, so
// a broken script stops running for good (until it is loaded again).
#pragma once

#include <cstdint>

#include "world/geometry.h"  // location

struct script_object;

// ---- The procedure argument record, rebuilt by the interpreter for every procedure call ----

inline constexpr int kProcArgSlots = 6;
enum proc_arg_record_kind : int16_t {
  kProcArgNone = -1,
  kProcArgValue = 0,      // g_proc_arg_values holds the evaluated number
  kProcArgLocVar = 1,     // g_proc_arg_locs holds the caller's location variable
  kProcArgLiteral = 2,    // g_proc_arg_values holds the string slot of the literal
  kProcArgStringVar = 3,  // g_proc_arg_values holds the string variable's slot (0)
};
extern int16_t g_proc_arg_values[kProcArgSlots];
extern int16_t g_proc_arg_kinds[kProcArgSlots];
extern location g_proc_arg_locs[kProcArgSlots];

// Statements run by one run_statements call before it gives up on a state that never ends
// (a while loop whose condition stays true): the script is flagged and the state abandoned.
inline constexpr int32_t kDefaultStatementLimit = 1000000;
extern int32_t g_statement_limit;

// ---- Runners (true when the statements ran, false when refused) ----

// Token index of the first statement of state N; -1 when there is none or the layout is bad.
int32_t find_script_state(script_object& script, int16_t n);
// The creature script's current state (its owner's script_state). The first form is used right
// after the script is created; they differ only in the bad-header message.
bool run_char_script(script_object& script);
bool run_char_script_state_now(script_object& script);
// The map-object script's current state (its owner's script_state).
bool run_object_script(script_object& script);
// State n of a town or outdoor-section script.
bool run_zone_script_state(int16_t n, script_object& script);

// Executes statements from token index i until the state's "break" (true) or a procedure that
// ends the state (true); false on an error, a start index below 1 or a flagged script.
bool run_statements(script_object& script, int32_t i);
// Evaluates the expression starting at token index i. next receives the index of the token
// that ended it (";", or a "," or ")" closing nothing inside). False on an error (logged).
bool eval_expression(script_object& script, int32_t i, int16_t& value, int32_t& next);

// ---- Procedures ----

// Runs procedure `number` with the argument record; true when the current state ends here.
bool run_procedure(script_object& script, int16_t number, int16_t line);
// The world id of the character the last summoning procedure made; -1 none.
extern int16_t g_last_summoned;
