// The commands typed into the text-entry dialog (opened with Shift-D in free play): flag
// edits, debug switches, the character editor and the cheats.
#pragma once

#include <cstdint>

// Set and cleared by two commands: the map window shows every creature.
extern uint8_t g_show_all_creatures;

// Runs the command the text names exactly (letter case included); any other text does nothing.
void run_typed_command(const char* text);
