// Spawning, party placement and creature groups.
#pragma once

#include <cstdint>

// Places the party in a column on the given town level from square (x, y); false without room.
bool place_party(int16_t facing, int16_t level, int32_t x, int32_t y);
// Places the party's present members on outdoor square (x, y) with that direction index.
void place_party_outdoors(int32_t x, int32_t y, int16_t direction);

// Clears what one zone leaves behind: the last special rectangle, queued sounds, running
// animations, the ability engine, the field layer and the move preview.
void reset_zone_transients();
// Empties the 60 creature groups, then puts the present party into group 0.
void clear_all_groups();

// Re-forms the party's walking group after changes of its members.
void rebuild_party_group();
