// Line of sight, visibility and light.
#pragma once

#include <cstdint>

// Positive when the square has been seen.
int16_t get_tile_seen(int32_t x, int32_t y);
