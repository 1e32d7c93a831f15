// Queries and changes on characters and on the party as a whole.
#pragma once

#include <cstdint>

// Experience for every active party member, scaled by the source level; announce logs it.
void award_party_xp(int16_t amount, int16_t source_level, int16_t announce);
// Mean level of the active party members; 0 when there is none.
int16_t mean_party_level();
// Sum of the positive flying statuses over the active members.
int16_t sum_flying_status();
// The first active party slot 0..7 (the leader); -1 when none.
int16_t first_active_pc();

struct char_record;

// The innate points a character's level adds to statistic stat 0..99.
int16_t level_stat_bonus(const char_record& ch, int16_t stat);
// Recomputes the maximum health and energy from level, statistics, rank and bonuses.
void recalc_max_health_energy(char_record& ch);

// Sum of trait 0..69 over the active party members.
int16_t party_trait_total(int16_t trait);

// True when no party slot 0..7 holds an active character.
bool no_active_pc();
// Sum of statistic stat over the active party members.
int16_t party_stat_total(int16_t stat);
// Highest statistic stat among the active party members; never below 0.
int16_t party_best_stat(int16_t stat);
// Party slots 0..limit-1 (at most 0..7; a negative limit counts all eight) holding a character,
// whatever its health.
int16_t count_party_members(int16_t limit);
// Marks the spells a new character knows.
void init_known_spells(char_record& ch);
