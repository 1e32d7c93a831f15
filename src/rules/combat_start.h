// Combat start and end: battles in towns and against outdoor groups.
#pragma once

#include <cstdint>

struct encounter_record;

// A battle against an outdoor group's encounter; the group fought.
void start_outdoor_battle(const encounter_record& encounter, int16_t out);
extern int16_t g_battle_group;
// Enters combat mode in the current zone (by_player: the party attacked).
void start_combat(bool by_player);
// Ends combat at once (fled: the party ran away).
void end_combat(bool fled);
// Ends the fight at the next combat step; fled 1 when the party left the battle.
void request_end_combat(int16_t fled);
