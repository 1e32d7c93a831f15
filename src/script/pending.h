// Operations of the script engine that other subsystems call and that are not written yet.
// Each moves to its own header when its file lands (defined for now in script/pending.cpp).
#pragma once

#include <cstdint>

struct script_object;

// Script hosts: the town script and the nine section scripts of the loaded outdoor window
// (slot column x 3 + row); null = none.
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
// The regular script step of map object slot.
void run_object_ai(int16_t slot);

// Text libraries: deletes the strings of all 100 libraries.
void free_text_libraries();
// Dialogue: loads the shared and the current town's dialogue scripts.
void load_zone_dialogue();
