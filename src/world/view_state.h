// The view state the world reads: the window's size, the game area, the pick buffer the map
// drawing fills, the camera's world point and projection, and the cutscene flag. The shell
// sets them (start-up, layout, the camera, the frame); the projection (world/map_geometry.h)
// and sight read them.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // location, screen_rect

extern screen_rect g_window_rect;     // {0, 0, window height, window width}
extern screen_rect g_game_area_rect;  // window pixels; the clip of all drawing
extern uint8_t* g_pick_buffer;        // the half-resolution screen-to-tile map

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
// The creature or map object under the pointer (who-number, -1 none).
extern int16_t g_hover_who;
// The screen-shake offset in pixels (ignored above graphics level 0).
extern location g_shake_offset;
// The terrain layer must be redrawn (and the pick buffer rebuilt) at the next frame.
extern uint8_t g_terrain_redraw;
