// The game area: the rectangle of the window that holds the map view, panels and screens.
#pragma once

#include "world/geometry.h"  // screen_rect
#include "world/view_state.h"  // g_game_area_rect, g_window_rect

// Recomputes g_game_area_rect from the interface-size setting and g_window_rect.
void layout_game_area();
