// Town set-up and zone edits.
#pragma once

#include <cstdint>

// Fills the town just read with its items, creatures and preset map objects.
void populate_town(int16_t town);
// Sets the terrain of square (x, y) on a town level (or outdoors).
void set_terrain(int16_t level, int32_t x, int32_t y, int16_t terrain);
// Turns squares x left..right - 1, y top..bottom - 1 into ruins (edges: break walls too).
void wreck_block(int32_t top, int32_t left, int32_t bottom, int32_t right, int16_t edges);
