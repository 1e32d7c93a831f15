// Launching the ability in the engine (rules/ability_engine.h): its costs, the speed procs, the
// user's percentages and power, the per-creature hit, critical, parry and riposte rolls, and
// the two reactions to a weapon hit that the effect nodes call.
#pragma once

#include <cstdint>

// Turns the filled engine into a running ability: the user must be present ("Char using abil
// not present."), an item in use must still be in its slot ("Item being used not defined."),
// the pet rules must hold; then it pays the costs (energy, fatigue, action points, ammunition,
// or one charge of the item), rolls the speed procs, computes the percentages, rolls every
// present creature when the ability has a damage type, sets g_abil_running and runs the first
// three node steps.
void launch_abil();
// Fills g_abil_to_hit and the damage, status and heal percentages for the user and ability in
// use; nothing for an absent user or an item in use (the reset values stay).
void calc_abil_percentages();
// Mode 0: the attack value that a defence is compared with. Mode 1: the number of dice of an
// effect amount (and of the description ranges).
int16_t abil_power(int16_t mode);
// The rolls of the creature in slot against the ability being launched, from its numbers:
// miss = its defence minus the attack power (stored within 5 .. 95 for Physical damage, 90
// otherwise); two hit rolls 1..100, each a hit at or above miss and a critical hit at or above
// 100 - critical; then, unless it is dazed, a parry (abil_type 0 or 2, clearing both rolls) and
// a riposte (abil_type 0), each on a roll 0..100 below its chance.
void roll_abil_outcome(int16_t slot, int16_t miss, int16_t critical, int16_t parry,
                       int16_t riposte, bool dazed, int16_t abil_type, int16_t damage_type);
// An attack node missed the creature in slot: "Parry!" (once) when it parried, else "Missed"
// once per ability.
void show_miss_or_parry(int16_t slot);
// After a damage node hit the target for damage with attack power: spines, the riposte, the
// special abilities of the target that hurt a melee attacker and those of the user that hurt
// the target.
void apply_hit_reactions(int16_t target, int16_t damage, int16_t power);
