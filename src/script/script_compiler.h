// The compiler of script states into their program's statement table (script_program.h).
#pragma once

#include <cstdint>

struct script_program;

// Compiles every statement a runnable script's states reach (called once when the program is
// made); statements reached in other ways (a talk node's code) are compiled when they first run.
void compile_script_states(script_program& program);
// Makes the program's statement table (token count + 1 entries, all not compiled yet) unless it
// has one; false when memory is short.
bool have_statements(script_program& program);
// Compiles the statement at token index i (0 .. token count) into the table.
void compile_statement_at(script_program& program, int32_t i);
