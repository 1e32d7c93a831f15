// Character placement, summons, party creation, rest, revival and the party teleport.
#pragma once

#include <cstdint>

// Builds party slot 0..3 as a new member of character type 0..9: with new_char the slot's
// default name and appearance, else the name it had.
void create_pc(int16_t char_class, int16_t slot, int16_t new_char);
// Exchanges the records of the training screen's character (g_training_swap_slot) and the
// party slot.
void swap_pc_records(int16_t slot);

// Frames left of a party teleport, 0 none.
extern int16_t g_teleport_countdown;
// Counts the party teleport down and finishes it.
void update_party_teleport();
// The slot of the creature the character has summoned (its pet), -1 none.
int16_t find_summon_of(int16_t slot);
