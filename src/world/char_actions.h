// The per-character mechanics between the record and the rules: which sprite a character shows
// and where its picture box lies, the action state and its animation (continuing an attack,
// launching an ability at the right frame, dying), the sight tests between a character and a
// rectangle or another character, turning to face a point, and the action points of a combat
// turn (held in thousandths: 1000 = one point).
#pragma once

#include <cstdint>

#include "world/geometry.h"  // world_rect

struct char_record;

// Action states of a character.
inline constexpr int16_t kActionIdle = 0;
inline constexpr int16_t kActionWalkToAttack = 3;   // 3 and 4 walk on toward an attack
inline constexpr int16_t kActionWalkToAttack2 = 4;
inline constexpr int16_t kActionAttacking = 11;
inline constexpr int16_t kActionScriptAnim = 13;  // playing an animation for a script
inline constexpr int16_t kMaxTurnActionPoints = 30000;

// ---- Sprite and picture box ----

// The sprite template the character is drawn with (a party member's shows its weapon in
// combat).
int16_t get_char_graphic(const char_record& ch);
// Recomputes the character's screen box from its template and position.
void set_char_draw_rect(char_record& ch);

// ---- Action state and animation ----

// The character is absent, dying or done for this combat turn.
bool char_cannot_act(const char_record& ch);
// One animation step of the character and what follows from it (each 32 ms tick in towns).
void update_char_action(char_record& ch);
// Idle again: no action, the idle animation, not held.
void reset_char_action(char_record& ch);
// Plays pose n 0..9 of the character's template once, for a script.
void play_char_animation(char_record& ch, int16_t n, int16_t direction, int32_t step_ms);
// The character is walking (action state 1..10).
bool char_is_moving(const char_record& ch);
// Busy: an action state or an animation other than idle.
bool char_doing_action(const char_record& ch);

// ---- Sight and facing ----

// Whether the character sees the world rectangle: heights, darkness and the sight line.
bool char_can_see_rect(const char_record& ch, const world_rect& rect);
// Whether the viewer sees the character in slot target (logged when target is no slot).
bool can_see_char(const char_record& viewer, int16_t target);
// Whether the sight line from the character's box centre to world point (x, y) is clear.
bool char_has_line_to(const char_record& ch, int32_t x, int32_t y);
// The facing 0..7 of a fine direction 0..63 (0 north, 16 west, 32 south, 48 east; others are
// taken modulo 64).
int16_t facing_of_direction(int16_t direction);
// Turns the character toward world point (x, y).
void face_char_toward(char_record& ch, int32_t x, int32_t y);

// ---- Action points ----

// The action points of a new combat turn: the base eight, bonuses, lucky extra points and the
// encumbrance of a party member.
void start_turn_action_points(char_record& ch);
// Subtracts thousandths of action points, in combat only; fewer than one point left is none.
void spend_action_points(char_record& ch, int16_t amount);
