// The built-in functions that script expressions call: the thirteen operators, the no-parameter,
// unary, binary and trinary functions (numbers index the name tables of function_tables.h) and
// the two location functions. Most are queries on the world; the creature-movement functions
// also start walks and report whether the walker has arrived. A misused or unknown function
// logs "<script> Error: ... in line N." and flags the script.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // location

struct script_object;

// Operator 0..12 of the operator table on two 16-bit values (sign-extended); results wrap at 16
// bits, division and remainder by 0 give 0, an unknown operator 0. Inline: the interpreter's
// evaluation runs it for every operator.
inline int16_t apply_operator(int16_t op, int16_t left, int16_t right) {
  const int32_t a = left;
  const int32_t b = right;
  int32_t r = 0;
  switch (op) {
    case 0: r = a + b; break;
    case 1: r = a - b; break;
    case 2: r = a * b; break;
    case 3: r = b == 0 ? 0 : a / b; break;
    case 4: r = a != 0 && b != 0; break;
    case 5: r = a != 0 || b != 0; break;
    case 6: r = a == b; break;
    case 7: r = a > b; break;
    case 8: r = a < b; break;
    case 9: r = a >= b; break;
    case 10: r = a <= b; break;
    case 11: r = a != b; break;
    case 12: r = b == 0 ? 0 : a % b; break;
    default: break;
  }
  return static_cast<int16_t>(r);
}
// The functions by number; line is used only in messages.
int16_t call_noparam_function(script_object& script, int16_t number, int16_t line);
int16_t call_unary_function(script_object& script, int16_t number, int16_t a, int16_t line);
int16_t call_binary_function(script_object& script, int16_t number, int16_t a, int16_t b,
                             int16_t line);
int16_t call_trinary_function(script_object& script, int16_t number, int16_t a, int16_t b,
                              int16_t c, int16_t line);
// Every use is an error: logged, the script flagged, (-1, -1) returned.
location call_location_function(script_object& script, int16_t number, int16_t argument,
                                int16_t line);
