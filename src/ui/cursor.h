// The game's own mouse pointer, drawn last in every frame (the system pointer stays hidden): a
// 36 x 36 cell of picture 136 chosen by the game mode, the UI state and the thing under the
// pointer, or the item carried on the pointer; and the pointer test every panel uses.
#pragma once

#include <cstdint>

#include "shell/drawing.h"   // draw_origin
#include "world/geometry.h"  // screen_rect

// Cells of picture 136 (cell k is the source rectangle (1, 37 k + 1, 37, 37 k + 37)).
inline constexpr int16_t kCursorUse = 0;        // talk, use, choose a friend
inline constexpr int16_t kCursorAttack = 1;
inline constexpr int16_t kCursorPointer = 2;
inline constexpr int16_t kCursorWalk = 3;       // walk here (combat)
inline constexpr int16_t kCursorSelf = 4;       // the active character or current actor
inline constexpr int16_t kCursorEnemy = 5;      // a foe where a friend is wanted
inline constexpr int16_t kCursorNoAttack = 6;
inline constexpr int16_t kCursorMissile = 7;
inline constexpr int16_t kCursorNoMissile = 8;
inline constexpr int16_t kCursorAim = 9;
inline constexpr int16_t kCursorNoAim = 10;

// The cell drawn last.
extern int16_t g_cursor_cell;

// True when the pointer lies inside rect, given relative to origin (left <= x < right,
// top <= y < bottom).
bool mouse_in_rect(draw_origin origin, screen_rect rect);

// What the pointer's cell depends on, gathered from the game each frame.
struct cursor_situation {
  int16_t game_mode;
  int16_t ui_state;
  bool modal_screen_open;
  bool no_active_pc;
  int16_t target_kind;            // 0 nothing, 1 a character, 2 a map object
  bool target_usable;             // a map object that can be used
  bool target_is_actor;           // the character whose combat turn it is
  bool target_is_active_char;     // the selected party member
  bool target_hostile;            // a character hostile to the party
  bool target_foe_of_actor;       // an enemy of the current actor
  bool target_foe_of_leader;      // an enemy of the first active party member
  bool has_actor;                 // combat has a current actor
  bool actor_is_party_member;     // ... a valid party member (slots 0..7)
  bool actor_uses_missile;        // ... whose attack mode is missile
  bool busy;                      // an ability runs or something moves
  bool walkable;                  // the point under the pointer lies on the map, unobstructed
};

// The cell for the situation.
int16_t cursor_cell_for(const cursor_situation& s);
// The situation at pointer (x, y) now.
cursor_situation current_cursor_situation(int16_t x, int16_t y);

// Draws the pointer: the cell, or the carried item (dropped when no party member is active),
// and "Walk: %d" beside it while a combat move of more than one point is planned.
void draw_cursor();
