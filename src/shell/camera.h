// The camera: the world point the map view is centred on, the view state the projection reads,
// and the moves of the view (centring, scrolling, edge scrolling).
#pragma once

#include <cstdint>

#include "world/geometry.h"  // location

// The view read by the projection: the window's centre pixel, the world point shown there,
// its projected position ((x - y) x 33 / 256, (x + y) x 11 / 128) and the view's height level.
extern location g_view_center;
extern location g_camera_pos;
extern location g_view_scroll;
extern int16_t g_view_ref_height;
// The camera's tile, set when the terrain is drawn and when the instance list is built.
extern location g_camera_tile;
// A cutscene runs: the camera replaces the party as viewer.
extern uint8_t g_cutscene_mode;

// Moves the camera to world point (x, y) at once.
void center_view_on(int32_t x, int32_t y);
// Moves the camera by a screen offset; refused (not shortened) near the area's edges.
void scroll_view(int32_t dx, int32_t dy);
// Scrolls by the pointer at the window edges (direction -1) and toward a direction 0..3 (up,
// left, down, right). Nothing during a cutscene.
void edge_scroll(int16_t direction);
