// Script hosts: which scripts are loaded for the creatures, map objects, towns and outdoor
// sections, when they are loaded and freed, and the regular steps that run them.
#pragma once

#include <cstdint>

struct script_object;

// The town script and the nine section scripts of the loaded outdoor window (slot column x 3
// + row); null = none.
extern script_object* g_town_script;
extern script_object* g_section_scripts[9];
// Frees every creature, object, town and dialogue script, then the text libraries.
void free_all_scripts();
// Frees the nine section scripts and the text libraries.
void free_section_scripts();
// Loads and starts the town script of town 0..179.
void load_town_script(int16_t town);
// Loads and starts the script of window slot (column, row).
void load_section_script(int16_t column, int16_t row);
// The current state of the section script of window slot (column, row).
void run_section_script(int16_t column, int16_t row);
// Loads and starts the script of map object slot (its script name + ".txt").
void create_object_ai(int16_t slot);
// The regular script step of map object slot.
void run_object_ai(int16_t slot);
// Runs state n of map object slot's script as an event; false when refused.
bool run_object_script_state(int16_t slot, int16_t n);
// Runs state n of the creature script of character slot as an event; false when refused.
bool run_char_script_state(int16_t slot, int16_t n);
// The regular step of the creature in slot.
void run_char_ai(int16_t slot);
