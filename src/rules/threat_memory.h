// Threat memory and target helpers: who is whose enemy and whom a creature goes after.
#pragma once

#include <cstdint>

// Whether characters a and b are enemies.
bool chars_are_enemies(int16_t a, int16_t b);
