// Walking along paths: starting a walk (the path finder's path copied into the walker), one step
// along it with its costs and combat rules, the leash that keeps the party together in combat,
// swapping with a friend in the way, the followers of the leader in towns, footsteps, and the
// walking orders the AI, the scripts and the commands build from these.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // location

// A party member may not step more than this many squares from any other in combat.
inline constexpr int32_t kPartyLeash = 30;

// Counts footsteps 0..9999; its parity picks one sound of each pair.
extern int16_t g_footstep_count;

// Finds a path for the character to square (x, y) and starts the walk; false when refused or
// there is no path.
bool set_char_path(int16_t ch, int32_t x, int32_t y);
// One step of a walking character along its path (the movement tick calls it).
void walk_char_step(int16_t ch);
// The square a walking character heads for; (-1, -1) none. In a town a party member other than
// the leader heads for the nearest present member before it.
location get_next_path_loc(int16_t ch);
// Puts a character on square (x, y) of the current level facing square (face_x, face_y); with
// sparkles 12 particles appear.
void place_char_at_loc(int16_t ch, int16_t sparkles, int32_t x, int32_t y, int32_t face_x,
                       int32_t face_y);
// The mover and the blocker in its way exchange squares.
void swap_char_places(int16_t blocker, int16_t mover);
// The central box of square (x, y) is clear of blockers and creatures.
bool loc_is_clear(int32_t x, int32_t y);
// Rebuilds the walk maps on the 3 x 3 squares around the character.
void rebuild_walk_maps_around_char(int16_t ch);
// The footstep of a walker, by what lies under the leader's (or the current actor's) square.
void play_footstep_sound(int16_t walker);

// ---- Walking orders (true when a walk started, or the character was busy) ----

// A short walk to a random clear spot nearby (the script procedure fidget).
bool wander_char(int16_t ch);
// A walk to a clear spot within radius squares of (x, y), the one nearest the walker preferred.
bool move_char_near_loc(int16_t ch, int16_t radius, int32_t x, int32_t y);
// The mover walks next to the target (who-number); report logs the party's refusals.
bool move_next_to_target(int16_t target, int16_t mover, int16_t report);
// The walk into range squares of the target (within most_steps, avoiding enemies unless avoid)
// that keeps a clear sight line to it.
bool move_within_range_of(int16_t target, int16_t mover, int16_t avoid, int16_t most_steps,
                          int16_t range);
// A walk that puts distance squares between the mover and the target (no_fallback: no random
// spot when the straight retreat fails).
bool move_to_distance_from(int16_t distance, int16_t mover, int16_t target, int16_t no_fallback);
// A terrified creature runs from the nearest enemy, or is paralyzed with fear.
bool flee_from_nearest_enemy(int16_t ch);
