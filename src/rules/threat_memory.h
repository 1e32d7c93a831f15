// Threat memory and target helpers: who is whose enemy and whom a creature goes after.
#pragma once

#include <cstdint>

// Whether characters a and b are enemies.
bool chars_are_enemies(int16_t a, int16_t b);
// The nearest character the searcher sees within range tiles (below 0 any) that passes the
// filter (0 any, 1 friendly, 2 hostile, 3 ally, 4 enemy, 5 party); -1 when none.
int16_t find_nearest_char(int16_t searcher, int16_t range, int16_t filter);
// A target for the creature within range: kind 1 enemies, 0 allies, under the condition
// (1..4 hurt, badly hurt, ...); distance receives its tiles. -1 when none.
int16_t ai_choose_target(int16_t creature, int16_t range, int16_t kind, int16_t condition,
                         int16_t* distance);
// Some party member sees the who (character or map object) on the party's level.
bool party_can_see_char(int16_t who);

struct world_rect;
// Whether a party member sees the rectangle (with corner_test: by sight lines to its corners).
bool any_pc_sees_rect(const world_rect& rect, bool corner_test);
