// Monster decisions and ability actions.
#pragma once

#include <cstdint>

// The round-start flee check: a wounded, frightened creature may turn to run from its foe.
void check_flee(int16_t creature);
// A party member acting on its own (charmed) or an uncontrolled one in combat.
void run_monster_ai(int16_t ch);
// The walk that brings a creature into range of its ability against the target.
bool approach_to_use_abil(int16_t ability, int16_t creature, int16_t target);
// The player uses an ability: a spell or discipline (item slot -1, ability slot 2 or 1) or the
// ability of the item in the pack slot.
void use_abil(int16_t user, int16_t item_slot, int16_t abil_slot, int16_t ability);
// The missile shots of the ability nodes: count missiles of the projectile type from the user
// toward world point (tx, ty), aimed by pattern 0..3 with a spread in squares.
void fire_abil_missiles(int16_t user, int16_t projectile, int16_t pattern, int16_t spread,
                        int16_t count, int32_t tx, int32_t ty);
// The character goes on with its attack on its foe target: walking into reach, then striking.
void continue_attack(int16_t ch);
// The character begins using ability_used: turning, sound, animation or launching at once.
void start_abil_action(int16_t ch);
// The ability in the character's slot 0..19 (a party member's slots 0 and 1 are its weapon's
// and missile weapon's); -1 when none.
int16_t get_abil_slot_ability(int16_t slot, int16_t ch);
