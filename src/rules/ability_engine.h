// The ability engine's state: the ability in use, its user, item and target, whether it has been
// given or is running, and the aim of area abilities.
#pragma once

#include <cstdint>

// An ability given to a creature (attack, spell, item use) is not finished.
extern uint8_t g_abil_in_use;
// The ability has been launched and its nodes are being run.
extern uint8_t g_abil_running;
// The ability in use, -1 none.
extern int16_t ability_used;
// Clears the engine (refused while an ability is in use).
void reset_abil_engine();
// Whether the ability in use is running; outdoors the engine is reset and the answer is false.
bool abil_is_running();
// The ability's user when it is a present character, else the leader (first_active_pc).
int16_t abil_user_or_leader();
// Whether the ability in use covers square (x, y) of the combat map.
bool abil_affects_this_combat_loc(int32_t x, int32_t y);
// The aim point of an area ability.
void set_abil_target_loc(int32_t x, int32_t y);
