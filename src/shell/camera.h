// The camera: the world point the map view is centred on, the view state the projection reads,
// and the moves of the view (centring, scrolling, edge scrolling).
#pragma once

#include <cstdint>

#include "world/geometry.h"  // location
#include "world/view_state.h"

// The view state itself (g_view_center, g_camera_pos, g_camera_tile, g_cutscene_mode, ...) is
// the world's: world/view_state.h.

// Moves the camera to world point (x, y) at once.
void center_view_on(int32_t x, int32_t y);
// Moves the camera by a screen offset; refused (not shortened) near the area's edges.
void scroll_view(int32_t dx, int32_t dy);
// Scrolls by the pointer at the window edges (direction -1) and toward a direction 0..3 (up,
// left, down, right). Nothing during a cutscene.
void edge_scroll(int16_t direction);
