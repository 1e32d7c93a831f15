// The player's move order, the flight to a nearby outdoor square and the combat move preview.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // location

// The planned combat move of the current actor: up to 64 squares, -1 length none; the who-number
// and square it was planned for (-1, x -1 none).
inline constexpr int kMovePreviewPoints = 64;
extern location g_move_preview[kMovePreviewPoints];
extern int16_t g_move_preview_len;
extern int16_t g_move_preview_target;
extern location g_move_preview_tile;

// The player's order to walk to square (x, y); report logs the refusals (clicks do, the preview
// and the AI do not).
void order_move_to(int16_t report, int32_t x, int32_t y);
// Outdoor flight of the whole party to square (x, y), at most 6 squares away.
void fly_party_to(int32_t x, int32_t y);
// Forgets the planned combat move (an action replaces it).
void clear_move_preview();
// Re-plans the combat move preview when the hovered square or target changed (every game tick).
void update_combat_move_preview();
// The world point lies in something that blocks movement (creatures not counted).
bool loc_is_obstructed(int32_t x, int32_t y);
// For the map drawing: 0 off the preview (always outside combat), 1 on it, 2 its last point.
int16_t tile_on_move_preview(int32_t x, int32_t y);
