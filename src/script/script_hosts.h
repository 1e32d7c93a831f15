// Script hosts: the holders of the script objects that belong to things in the world (each
// creature, each map object, the current town, the nine sections of the loaded outdoor window
// and the town's two dialogue scripts), when each is loaded, run and freed.
//
// Two rules hold for every runnable kind. Loading frees the holder's old script, loads the new
// one, sets the owner's state to 0 and runs it once; a state still 0 afterwards becomes 2. An
// event runs one given state and then puts the owner's regular state back, unless the run
// changed it. The state numbers live in the owners' records (and the party record), so they are
// saved with the game and survive a reload of the script.
#pragma once

#include <cstdint>

struct script_object;

inline constexpr int kCharScriptSlots = 130;    // one per character slot
inline constexpr int kObjectScriptSlots = 430;  // one per map-object slot
inline constexpr int kSectionScriptSlots = 9;   // window slot column x 3 + row

// The holders; null = no script. Each holds its object alone.
extern script_object* g_char_scripts[kCharScriptSlots];
extern script_object* g_object_scripts[kObjectScriptSlots];
extern script_object* g_town_script;
extern script_object* g_section_scripts[kSectionScriptSlots];
extern script_object* g_aux_dialogue_script;   // "q3auxdialogue.txt", shared by every town
extern script_object* g_town_dialogue_script;  // the current town's own dialogue

// ---- Creatures ----

// Loads and starts the script of the character in slot (its script name + ".txt"). Nothing for
// a dead party slot, a creature slot outdoors or an empty slot.
void create_char_ai(int16_t slot);
// Runs state n of the character's script as an event (110 talking, 1 dead); false when
// refused: absent character, no script or no such state, or a conversation shown (except n 1).
bool run_char_script_state(int16_t slot, int16_t n);
// The character's regular step: its current state, unless it is absent, far from the party
// without act_at_distance, a conversation is shown, or (in town mode) it is charmed or
// terrified. Its last attacker and message are then forgotten.
void run_char_ai(int16_t slot);

// ---- Map objects ----

// Loads and starts the script of map object slot (its script name + ".txt").
void create_object_ai(int16_t slot);
// Runs state n of the object's script as an event (100 use, 111 dispel, 112 timer); false when
// refused: the object absent or destroyed, no script or no such state.
bool run_object_script_state(int16_t slot, int16_t n);
// The object's regular step (each town turn); far objects run only with act_at_distance. Its
// message is then forgotten.
void run_object_ai(int16_t slot);

// ---- Zones ----

// Loads and starts the current town's script (town 0..179; "NullZoneSc" = none).
void load_town_script(int16_t town);
// Runs state n of the town script as an event; false when there is none or no such state.
bool run_town_script_state(int16_t n);
// Loads and starts the script of outdoor window slot (column, row), each 0..2.
void load_section_script(int16_t column, int16_t row);
// The current state of the section script of window slot (column, row).
void run_section_script(int16_t column, int16_t row);
// Runs state n of that section script as an event; false when refused.
bool run_section_script_state(int16_t column, int16_t row, int16_t n);

// ---- Freeing ----

// Frees every creature, object, town and dialogue script (with the dialogue nodes that point
// into them), then the text libraries. The section scripts stay.
void free_all_scripts();
// Frees the nine section scripts and the text libraries.
void free_section_scripts();
