// Character placement, summons, party creation, rest, revival and the party teleport.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // location

// Builds party slot 0..3 as a new member of character type 0..9: with new_char the slot's
// default name and appearance, else the name it had.
void create_pc(int16_t char_class, int16_t slot, int16_t new_char);
// Exchanges the records of the training screen's character (g_training_char) and the
// party slot.
void swap_pc_records(int16_t slot);

// Stops the character and puts it on square (x, y) of the current level, or on a clear square
// near it; sparkles show the move.
void relocate_char(int16_t ch, int32_t x, int32_t y, int16_t sparkles);
// 32 ms ticks left of a party teleport, 0 none (while set, input and turns wait); its
// destination square and whether it sparkles.
extern int16_t g_teleport_countdown;
extern location g_teleport_dest;
extern uint8_t g_teleport_sparkle;
// Counts the party teleport down and finishes it.
void update_party_teleport();
// The slot of the creature the character has summoned (its pet), -1 none.
int16_t find_summon_of(int16_t slot);
// A full rest: the unconscious revived, statuses cleared, health and energy restored; true when
// someone was below a maximum.
bool rest_party();
// The items of the type carried by the present party slots 0..7, stacks by their amount.
int16_t count_party_items(int16_t item_type);
// Starts the timed teleport of the party to square (x, y) of the level; style 1 sparkles with
// sound 189, 2 sparkles without sound, 0 neither.
void teleport_party(int32_t x, int32_t y, int16_t level, int16_t style);
// The ability user summons a creature of the type for lifetime turns near itself, its level
// raised with power; the new slot, or -1 with "Spell Failed: Too many creatures already
// around.".
int16_t summon_creature(int16_t type, int16_t lifetime, int16_t power);
// Knocks the character tiles squares along the line from world point (sx, sy) through (px, py)
// (a negative count pushes it away); true when it moved.
bool knock_char_along_line(int16_t slot, int16_t tiles, int32_t px, int32_t py, int32_t sx,
                           int32_t sy);
// Brings fallen party members back with dice d8 health (rest: the cloak and ward end; all:
// everyone, else one).
void revive_party(int16_t dice, int16_t rest, int16_t all);
// Creates a creature of the type in the slot (-1: the first free creature slot) on square (x, y)
// of the level (x below 0: off the map), or the first clear square of the 20 around it on the
// party's level; with its definition's values, full health and energy. The world id (-1: a new
// one); the result is the world id, or -1 when there is no slot or no room.
int16_t create_char_at(int32_t x, int32_t y, int16_t type, int16_t slot, int16_t attitude,
                       int16_t level, int16_t world_id, int16_t summon_timer);
// Stops the character and puts it on a clear spot near the target character.
void telep_char_to_char(int16_t slot, int16_t sparkles, int16_t target);
