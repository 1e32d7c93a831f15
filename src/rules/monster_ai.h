// Monster decisions and ability actions: one decision step of a creature (or of a party member
// the player does not control), the round-start flee check, the road from a chosen ability to
// its launch (walking into range, turning, the attack or casting pose), the player's use of an
// ability, the missile shots of the ability nodes and the fights the party cannot see.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // location

struct ability_def;

// One decision step of the creature: it moves, starts an attack or ability, or spends action
// points so that its turn ends.
void run_monster_ai(int16_t creature);
// Whether the creature would use the ability now (its when-to-use rule and a roll against the
// rule's score); point receives the aim point the rule found, (-1, -1) when none or refused.
bool ai_ability_usable(const ability_def& ability, int16_t creature, location& point);
// The round-start flee check: a creature with a foe may lose its nerve and become terrified.
void check_flee(int16_t creature);
// The character goes on with the attack or ability in ability_used against its foe target:
// walking into range, then acting.
void continue_attack(int16_t creature);
// Starts a walk that brings the creature into range of the ability against the target; false
// when no walk was needed or none could start.
bool approach_to_use_abil(int16_t ability, int16_t creature, int16_t target);
// The character begins using ability_used: turning, sound, attack or casting pose, or the launch
// at once.
void start_abil_action(int16_t creature);
// The player uses an ability: a spell or discipline (pack slot -1, ability slot 2 or 1) or the
// ability of the item in the pack slot.
void use_abil(int16_t user, int16_t item_slot, int16_t abil_slot, int16_t ability);
// The missile shots of the ability nodes: count missiles of the projectile type from the user
// toward world point (tx, ty), aimed by pattern 0..3 with a spread in squares.
void fire_abil_missiles(int16_t user, int16_t projectile, int16_t pattern, int16_t spread,
                        int16_t count, int32_t tx, int32_t ty);
// A fight out of the party's sight, settled at once by the levels: the attacker pays its action
// points in combat and may wound the target.
void resolve_offscreen_attack(int16_t target, int16_t attacker);
// The ability in the character's slot 0..19 (a party member's slots 0 and 1 are its weapon's
// and missile weapon's); -1 when none.
int16_t get_abil_slot_ability(int16_t slot, int16_t ch);
