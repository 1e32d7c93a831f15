// Map memory: the squares the party has seen, kept per town level and for the outdoor map.
#pragma once

#include <cstdint>

// The loaded outdoor window's seen squares into the outdoor memory, and back.
void store_outdoor_map();
void restore_outdoor_map();
// The current town's seen squares of a level into the town memory, and back.
void store_town_map(int16_t level);
void restore_town_map(int16_t level);

// Map memory and the journal of a new game: both emptied.
void clear_map_memory();
void clear_journal();
