// Player orders, control and hostility.
#pragma once

#include <cstdint>

// The character is a party member the player controls now.
bool is_player_controlled(int16_t ch);
// Stops whatever the character is doing.
void stop_char_action(int16_t ch);
// The character fights the party: attitudes 5..9, a charmed friend, an uncharmed hostile.
bool is_hostile_to_party(int16_t ch);
// The character uses map object 0..429, walking there first when it is out of reach; true when
// the use happened or the order is finished.
bool use_map_object(int16_t ch, int16_t object);
// The character talks to (order 15) or uses the pending ability on (16) the target character,
// walking there first; true while walking.
bool interact_with_char(int16_t ch, int16_t target, int16_t order);
// The attacker attacks the target character with its current attack.
void attack_char(int16_t attacker, int16_t target);
// The creature turns on the aggressor (its foe from now on).
void anger_char_at(int16_t creature, int16_t aggressor);
