// Monster decisions and ability actions.
#pragma once

#include <cstdint>

// A party member acting on its own (charmed) or an uncontrolled one in combat.
void run_monster_ai(int16_t ch);
// The walk that brings a creature into range of its ability against the target.
bool approach_to_use_abil(int16_t ability, int16_t creature, int16_t target);
