// Walking along paths: starting walks, the walking orders, and putting a character on a square.
#pragma once

#include <cstdint>

// Finds a path for the character to square (x, y) and starts the walk.
bool set_char_path(int16_t ch, int32_t x, int32_t y);
// The mover walks next to the target (who-number); report logs refusals.
bool move_next_to_target(int16_t target, int16_t mover, int16_t report);
// The character walks to a clear square within radius of square (x, y); true when a walk
// started (or the character is busy).
bool move_char_near_loc(int16_t ch, int16_t radius, int32_t x, int32_t y);
// The mover walks away from the target (who-number) to about distance squares; true when a
// walk started.
bool move_to_distance_from(int16_t distance, int16_t mover, int16_t target, int16_t no_fallback);
// The square's central box is clear of blockers and creatures.
bool loc_is_clear(int32_t x, int32_t y);
// Puts a character on square (x, y) of the current level facing square (face_x, face_y).
void place_char_at_loc(int16_t ch, int16_t sparkles, int32_t x, int32_t y, int32_t face_x,
                       int32_t face_y);
// Rebuilds the walk maps on the 3 x 3 squares around the character.
void rebuild_walk_maps_around_char(int16_t ch);
