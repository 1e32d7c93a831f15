// Character actions, sight and turn start.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // world_rect

struct char_record;

// Whether the character sees the world rectangle: heights, darkness and the sight line.
bool char_can_see_rect(const char_record& ch, const world_rect& rect);
// Whether the viewer sees the character in slot target (logged when target is no slot).
bool can_see_char(const char_record& viewer, int16_t target);
// Whether the sight line from the character's box centre to world point (x, y) is clear.
bool char_has_line_to(const char_record& ch, int32_t x, int32_t y);
// Busy: an action state or an animation other than idle.
bool char_doing_action(const char_record& ch);

// One animation step of the character and what follows from it (each 32 ms tick in towns).
void update_char_action(char_record& ch);

// Subtracts thousandths of action points, in combat only.
void spend_action_points(char_record& ch, int16_t amount);
// The character is walking (action state 1..10).
bool char_is_moving(const char_record& ch);

// The sprite template the character is drawn with.
int16_t get_char_graphic(const char_record& ch);
// Recomputes the character's screen box from its template and position.
void set_char_draw_rect(char_record& ch);
// Turns the character toward world point (x, y).
void face_char_toward(char_record& ch, int32_t x, int32_t y);
