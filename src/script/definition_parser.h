// The definition parser: reads the three definition scripts ("q3floorster.txt",
// "q3itemschars.txt", "q3objsmisc.txt") into the definition tables of definitions.h.
#pragma once

#include <cstdint>

struct script_object;

// Set once the three files have been read (whatever they held); load_scen_data then does nothing.
extern uint8_t g_scen_data_loaded;

// Loads and parses the three definition scripts in order, once per run. A file that fails is
// reported and skipped; the next is still read.
void load_scen_data();
// Parses one loaded definition script into the tables. False at the first error, which is
// logged; what was assigned before it stays and the rest of the file is not read.
bool parse_scen_data_script(const script_object& script);
