// Threat memory and target helpers: who is whose enemy and whom a creature goes after.
#pragma once

#include <cstdint>

// Whether characters a and b are enemies.
bool chars_are_enemies(int16_t a, int16_t b);
// Some party member sees the who (character or map object) on the party's level.
bool party_can_see_char(int16_t who);

struct world_rect;
// Whether a party member sees the rectangle (with corner_test: by sight lines to its corners).
bool any_pc_sees_rect(const world_rect& rect, bool corner_test);
