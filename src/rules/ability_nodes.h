// The effect steps (nodes) of a running ability.
#pragma once

#include <cstdint>

// The strength of the unlock or dispel effect a map object's script is being run for.
extern int16_t g_unlock_strength;
// One effect step of the running ability (rules/ability_engine.h): nothing unless
// g_abil_running; otherwise counts g_abil_steps, advances g_abil_node to the next node unless the
// current one holds, and carries that node out against the per-creature rolls of the launch.
// launch_abil runs three steps at once; the 16 ms game step runs three more outside the outdoors.
void run_abil_node();
