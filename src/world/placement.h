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
// Makes the creature of world id from the town's placements (near a character slot, or -1);
// false when it is present already, out of range or cannot be placed.
bool spawn_creature(int16_t id, int16_t near);
// The creature groups (60 of 20 world ids in the party record):
// the first group 0..59 holding id, -1 none;
int16_t what_group_in(int16_t id);
// how many of the group's ids name present characters (0 outside 0..59);
int16_t num_chars_in_group(int16_t group);
// whether the group holds id;
bool char_in_group(int16_t group, int16_t id);
// the slot of entry index of the group, -1 when empty or not present;
int16_t get_group_member(int16_t group, int16_t index);
// the id of a random present member, -1 when none.
int16_t random_group_member(int16_t group);
// Adds a present character's id to the group's first free entry (logged when out of range or
// full); nothing when the id is absent or already there.
void add_char_to_group(int16_t id, int16_t group);
// Empties the group's first entry holding the id.
void remove_char_from_group(int16_t group, int16_t id);
// Empties every entry of every group holding the id.
void remove_char_from_all_groups(int16_t id);
// Brings the town's hidden creatures of the group onto the map.
void activate_hidden_group(int16_t group);
// Every character on the party's side that was not summoned turns hostile.
void make_zone_hostile();
// The characters, map objects and items inside the rectangle (inclusive) move one square in
// direction 0 (north), 1 (west), 2 (south) or 3 (east).
void shift_game_rect(int32_t top, int32_t left, int32_t bottom, int32_t right, int16_t direction);
// Every present character on square (x, y) moves to a clear square nearby.
void move_chars_off_space(int32_t x, int32_t y);
// Empties the 60 creature groups, then puts the present party into group 0.
void clear_all_groups();

// The first entry of the party's group 0; -1 when it has no present member.
int16_t first_party_group_member();
// Re-forms the party's walking group after changes of its members.
void rebuild_party_group();
