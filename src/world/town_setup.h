// Town set-up and zone edits.
#pragma once

#include <cstdint>

// Fills the town just read with its items, creatures and preset map objects.
void populate_town(int16_t town);
// A thing of the zone records (a creature placement, a preset object or item, a wandering
// group) whose place lies off the map is left out, with one line in the log naming it:
// "Error: Town 12's creature placement 5 lies off the map and is left out."
void report_off_map(const char* zone, int32_t zone_number, const char* thing, int32_t index);
// Sets the terrain of square (x, y) on a town level (or outdoors).
void set_terrain(int16_t level, int32_t x, int32_t y, int16_t terrain);
// The floor, height or one wall bit (0..7; on 1 or more sets it) of square (x, y); squares
// outside the level are ignored.
void set_floor(int32_t x, int32_t y, int16_t level, int16_t floor);
void set_height(int32_t x, int32_t y, int16_t level, int16_t height);
void set_floor_layer(int32_t x, int32_t y, int16_t bit, int16_t on);
// Turns squares x left..right - 1, y top..bottom - 1 into ruins (edges: break walls too).
void wreck_block(int32_t top, int32_t left, int32_t bottom, int32_t right, int16_t edges);
