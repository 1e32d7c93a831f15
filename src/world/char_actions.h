// Character actions, sight and turn start.
#pragma once

#include <cstdint>

struct char_record;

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
