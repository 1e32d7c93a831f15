// Spawning, party placement and creature groups.
#pragma once

#include <cstdint>

// Places the party in a column of squares on the given town level from square (x, y): party
// slots 5..0 (those present) take the squares in turn; false without room.
bool place_party(int16_t facing, int16_t level, int32_t x, int32_t y);
// Places the party's present members on outdoor square (x, y) with that direction index (and
// the boat in use with them); refused in a town.
void place_party_outdoors(int32_t x, int32_t y, int16_t direction);
// The first present party slot 0..7, -1 none.
int16_t find_first_party_member();

// Clears what one zone leaves behind: the last special rectangle, queued sounds, running
// animations, the ability engine, the field layer and the move preview.
void reset_zone_transients();
// Makes the creature of world id from the town's placements (near a character slot, or -1);
// false when it is present already, out of range or cannot be placed.
bool spawn_creature(int16_t id, int16_t near);
// The attitude a creature placement's attitude code (0..5) gives: 1, 2, 3, 4, 10, 11; a code
// out of range counts as 0.
int16_t placement_attitude(int16_t code);
// Brings the town's hidden creatures of the group onto the map.
void activate_hidden_group(int16_t group);
// Every creature on the party's side that was not summoned turns hostile.
void make_zone_hostile();
// The characters, map objects, items and spot effects inside the rectangle (squares,
// inclusive) and its terrain move one square in direction 0 (north), 1 (west), 2 (south) or 3
// (east).
void shift_game_rect(int32_t top, int32_t left, int32_t bottom, int32_t right, int16_t direction);
// Every present character on square (x, y) moves to a clear square nearby.
void move_chars_off_space(int32_t x, int32_t y);

// The creature groups (60 of 20 world ids in the party record; group 0 is the party):
// every group emptied, then the present party put into group 0;
void clear_all_groups();
// a present character's id into the group's first free entry (logged when out of range or
// full); nothing when the id is absent or already there;
void add_char_to_group(int16_t id, int16_t group);
// the group's first entry holding the id emptied;
void remove_char_from_group(int16_t group, int16_t id);
// whether the group holds id;
bool char_in_group(int16_t group, int16_t id);
// the first group 0..59 holding id, -1 none;
int16_t what_group_in(int16_t id);
// how many of the group's ids name present characters (0 outside 0..59);
int16_t num_chars_in_group(int16_t group);
// the slot of entry index of the group, -1 when empty or not present;
int16_t get_group_member(int16_t group, int16_t index);
// every entry holding id emptied;
void remove_char_from_all_groups(int16_t id);
// the id of a random entry, -1 when no member is present;
int16_t random_group_member(int16_t group);
// the first entry of the party group, -1 when no member of it is present;
int16_t first_party_group_member();
// the party group re-formed from the present party slots (every game tick).
void rebuild_party_group();
