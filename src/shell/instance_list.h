// The depth-sorted list of what the frame draws.
#pragma once

#include <cstdint>

// Places every drawable's screen rectangle, fills and sorts the list.
void build_instance_list();

// Set when a build overflowed the list; spot effects other than kind 2 stay out of later lists
// until the next sheet purge clears it.
extern uint8_t g_instance_list_crowded;
// Draws the list in depth order, then text effects, then glows.
void draw_instances();
// The terrain picture standing on tile (x, y).
void draw_terrain_piece(int32_t x, int32_t y);
