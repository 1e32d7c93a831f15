// The game area: the rectangle of the window that holds the map view, panels and screens.
#pragma once

#include "world/geometry.h"  // screen_rect

extern screen_rect g_game_area_rect;  // window pixels; the clip of all drawing
// Recomputes g_game_area_rect from the interface-size setting and g_window_rect.
void layout_game_area();
