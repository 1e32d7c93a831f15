// The effect steps (nodes) of a running ability: damage, statuses, healing, cures, energy,
// missiles, fields, knockback, leaps and teleports, summons and story effects.
#pragma once

#include <cstdint>

// The strength with which the last unlocking node works on map objects; their scripts read it
// (current_unlock_strength) in their dispel state.
extern int16_t g_unlock_strength;

// One effect step of the running ability (rules/ability_engine.h): nothing unless
// g_abil_running; otherwise counts g_abil_steps, advances g_abil_node to the next node unless the
// current one holds, and carries that node out against the per-creature rolls of the launch.
// The ability ends (engine reset) at its first empty node (which in a town passes a turn, or
// restarts the list once for the off-hand weapon), after its twelfth node, after 2000 steps, or
// when a leap finds no spot or a summon is refused. launch_abil runs three steps at once; the
// 16 ms game step runs three more outside the outdoors.
void run_abil_node();
// Whether the current node still holds the engine: in combat while anything moves, a screen
// shake while it lasts, a wait node for its milliseconds; never for more than 5000 ms.
bool abil_node_waiting();
