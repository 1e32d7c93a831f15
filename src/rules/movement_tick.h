// The movement tick and the party's position triggers: what drives the steps of walkers (the
// animated walk cycle of ten sub-steps a square), what stops walkers that would collide, and
// what a step of the party sets off: the outdoor window shifting, places discovered, towns
// entered and left, signs read, hidden caches, battles left over the top edge and special
// rectangles fired. Also the queue of specials crossed in flight and the queries of who moves.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // location, screen_rect

inline constexpr int16_t kWalkSubsteps = 10;  // movement ticks a square takes
inline constexpr int kPendingSpecials = 8;

// The animated walk's sub-step counter, 0..9; walkers are drawn between squares by it.
extern int16_t g_move_substep;
// An animated walk cycle is under way: clicks and keys wait for the end of the step.
extern uint8_t g_walk_in_progress;
// Specials queued by a flight over their rectangles (-1 free), with the window slot (column,
// row) of each outdoor one.
extern int16_t g_pending_specials[kPendingSpecials];
extern location g_pending_special_sections[kPendingSpecials];

// One movement tick; true when it completed a step (every tenth call).
bool run_movement_tick();
// Steps the party (or its boat) and handles what its new square sets off; true when the party
// moved.
bool process_party_position();
// Steps every walking creature of the current town level (nothing outdoors).
void move_town_chars();
// Stops walkers about to collide; starts the next walk cycle when somebody still moves.
void resolve_move_conflicts();

// A party member walks (with a boat: the boat is rowed somewhere).
bool party_is_moving();
// Anybody walks (outdoors the party or a wandering group).
bool anyone_is_moving();
// The same, counting only what the party can see.
bool visible_char_is_moving();
// After the party waited: starts the walk cycle when something in sight began to walk.
void visible_move_in_progress();

// The town rectangles the party stands in fire their specials.
void check_town_special_rects();
// Forgets the last special rectangle once nobody of the party stands in one of its code.
void check_left_special_area();
// Queues the specials of the rectangles the segment between two world points crosses.
void queue_crossed_specials(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Runs the first queued special, or else shows the pending text (each 32 ms tick).
void run_pending_special();
// An actor that arrived carries out its order: using an object or acting on a character.
void resume_party_action();

// Moves a walker's screen rectangle part of the way from square (from_x, from_y) one step toward
// (to_x, to_y) by the sub-step counter, following the ground's height.
void interp_walk_offset(screen_rect& rect, int32_t from_x, int32_t from_y, int32_t to_x,
                        int32_t to_y);
