// One program per script file: the first load of a runnable script keeps its program here, and
// every later load of the same file as the same kind from the same data folder shares it instead
// of reading and tokenizing the file again (a town's creatures mostly run a few scripts).
// Forgotten whenever the scripts are freed (entering a zone, loading a game), with the rest of
// what was read from the data folder, and when the data folder changes.
#pragma once

#include <cstdint>

struct script_program;

// The program kept for the file and kind; null when there is none.
script_program* find_cached_script_program(const char* name, int16_t kind);
// Keeps the program (one more holder) for the file and kind.
void cache_script_program(const char* name, int16_t kind, script_program& program);
// Lets go of every kept program.
void clear_script_cache();
