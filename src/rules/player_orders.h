// Player orders, control and hostility.
#pragma once

#include <cstdint>

// The character is under the player's control now: every party slot outside combat, one not
// charmed or terrified in combat, and friendly creatures (attitude below 2 in combat, below 3
// in town).
bool is_player_controlled(int16_t ch);
// Stops the character's walk and animation; a walking state ends. Returns the state it had.
int16_t stop_char_action(int16_t ch);
// The character fights the party: attitudes 5..9, a charmed friend, an uncharmed hostile.
bool is_hostile_to_party(int16_t ch);
// The creature (slot 8..129) turns on the aggressor, friends turning hostile, and so does every
// companion of its old attitude nearby that it sees and that has no foe yet.
void anger_char_at(int16_t creature, int16_t aggressor);
// The character uses map object 0..429, walking next to it first when out of reach (the walk's
// end calls again); true when the use happened or the order is finished.
bool use_map_object(int16_t ch, int16_t object);
// The character talks to (order 15) or uses the pending ability on (order 16) the target,
// walking there first when out of reach; true while walking.
bool interact_with_char(int16_t ch, int16_t target, int16_t order);
// The character attacks the target with its current attack mode (0 melee, else missile).
void attack_char(int16_t ch, int16_t target);
