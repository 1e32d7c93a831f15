// The map window: the small overhead map floating over the game screen. A 272 x 30 title bar
// (window kind 10) with a fold button and a move button, and below it, while unfolded, the
// 272 x 265 contents (kind 11): a 64 x 64 tile window of the current area at 4 pixels a tile,
// coloured by terrain, with markers for the party, creatures, wandering groups, the camera's
// view, quest destinations, known towns and the named places of the town level. A click on the
// contents moves the camera there.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // screen_rect, location

inline constexpr int16_t kMapCells = 64;
// Rectangles relative to the title bar.
inline constexpr screen_rect kMapFoldButton = {6, 9, 25, 33};
inline constexpr screen_rect kMapMoveButton = {6, 238, 25, 262};

// The world tile shown at the map's top-left cell: outdoors the camera's tile minus 32 on both
// axes, elsewhere (0, 0). Rewritten at every drawing of the contents; the click reads it.
extern location g_map_origin;

void draw_map_title_bar(screen_rect rect);
// A click relative to the title bar: folds or unfolds the contents, or starts placing the
// window. Always taken.
bool click_map_title_bar(int16_t x, int16_t y);
void draw_map_window(screen_rect rect);
// A click relative to the contents centres the camera on the tile there. Always taken.
bool click_map_window(int16_t x, int16_t y);
// The markers: groups and the party outdoors, creatures and party members elsewhere, and the
// frame of the camera's view.
void draw_map_markers(screen_rect rect);
// A five-point plus on world tile (x, y).
void draw_map_plus(int16_t r, int16_t g, int16_t b, screen_rect rect, int32_t x, int32_t y);
void draw_map_party(screen_rect rect);
