// Character placement, summons, party creation, rest, revival and the party teleport.
#pragma once

#include <cstdint>

// Frames left of a party teleport, 0 none.
extern int16_t g_teleport_countdown;
// Counts the party teleport down and finishes it.
void update_party_teleport();
// The slot of the creature the character has summoned (its pet), -1 none.
int16_t find_summon_of(int16_t slot);
