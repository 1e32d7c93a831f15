// The movement tick and the party's position triggers: the animated walk of the party, the
// specials its steps set off and the town characters' moves.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // screen_rect

// The animated walk's sub-step counter, 0..9; walkers are drawn between squares by it.
extern int16_t g_move_substep;
// Moves a walker's screen rectangle part of the way from square (from_x, from_y) one step toward
// (to_x, to_y) by the sub-step counter, following the ground's height.
void interp_walk_offset(screen_rect& rect, int32_t from_x, int32_t from_y, int32_t to_x,
                        int32_t to_y);

// An animated party walk is under way.
extern uint8_t g_walk_in_progress;
// One movement tick; true when a step completed.
bool run_movement_tick();
// The party's position after a step; true when the party completed a step.
bool process_party_position();
void resume_party_action();
bool party_is_moving();
void resolve_move_conflicts();
void move_town_chars();
// Specials: those of the rectangles crossed by a flight are queued; one queued special runs per
// call; the town special rectangles the party stands in.
void queue_crossed_specials(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void run_pending_special();
void check_town_special_rects();
// After the party waited: starts the walk cycle when a creature in sight began to walk.
void visible_move_in_progress();
