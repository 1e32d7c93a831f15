// Damage, resistances, healing and death: every loss of health goes through damage_char, every
// gain through heal_char, spell energy through restore_energy_char; a character that falls dies
// (a creature, whose slot is freed) or collapses (a party member, health -1).
#pragma once

#include <cstdint>

// Damage types 0..9 (8 and 9 have no name).
inline constexpr int16_t kDamagePhysical = 0;
inline constexpr int16_t kDamageEnergy = 1;
inline constexpr int16_t kDamageFire = 2;
inline constexpr int16_t kDamageCurse = 3;
inline constexpr int16_t kDamagePoison = 4;
inline constexpr int16_t kDamageAcid = 5;
inline constexpr int16_t kDamageCold = 6;
inline constexpr int16_t kDamageMental = 7;
inline constexpr int16_t kDamageTypes = 10;

// The display names of types 0..7.
inline constexpr char kDamageTypeNames[8][15] = {"Physical", "Energy", "Fire", "Curse",
                                                 "Poison",   "Acid",   "Cold", "Mental"};

// Hurts a present character by amount of a type 0..9 ("Error: Damage type out of bounds."
// otherwise) after difficulty, statuses, species and the per-point resistance rolls. The fourth
// argument has no effect; lethal 1 kills whatever the amount; show 0 keeps the floating number
// and the log lines back. A blow that reaches the health kills (creature) or fells (party
// member); an unkillable character keeps 1 health.
void damage_char(int16_t target, int16_t amount, int16_t type, int16_t unused, int16_t lethal,
                 int16_t show);
// The percentage of damage of a type that reaches the character (may be 0 or below); also the
// resistance of the statuses that a damage type resists.
int16_t damage_taken_pct(int16_t target, int16_t type);
// Heals a present character up to its maximum; show adds sparkles, a log line and a text.
void heal_char(int16_t target, int16_t amount, int16_t show);
// Gives energy back up to the maximum (show: sparkles, log line, text); an amount of 0 or less
// drains, always shown.
void restore_energy_char(int16_t target, int16_t amount, int16_t show);
// The character starts to die: its slain effect, and the dying animation after which it is
// removed (or kill_char at once when its sprite has no dying pose).
void play_death_effect(int16_t target);
// Removes a fallen creature (script state 1, stain, experience, bodies for deliveries, killed
// flag, loot) or lets a party member collapse into unconsciousness; silent frees the slot with
// none of that.
void kill_char(int16_t target, int16_t silent);
