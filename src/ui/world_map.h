// The world map window: a full-screen picture of the outdoors with the discovered places, the
// open quests and the party's position marked on it. Three pages, each a large picture: page 0
// the north, page 1 the south, page 2 the south-east; page 3 stands for a part of the outdoors
// that no page shows. The window opens on the party's page and every click turns to the next.
// Window kind 36 in UI state 32, 1024 x 768 centred in the game window; a game window less than
// 700 pixels high gets the map over its whole size.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // screen_rect, location

inline constexpr int16_t kWorldMapNoPage = 3;  // the page of a position no map shows
inline constexpr int16_t kWorldMapCloseKey = 100;
inline constexpr screen_rect kWorldMapStartRect = {0, 0, 768, 1024};
// A game window lower than this shows the map in the small layout.
inline constexpr int16_t kWorldMapSmallBelow = 700;

extern int16_t g_world_map_page;  // 0..3
// The window's rectangle: 1024 x 768 at first, the game window's once the small layout was used
// (for the rest of the run).
extern screen_rect g_world_map_rect;
extern uint8_t g_world_map_small;
// The page picture inside the window and the close box, window-relative.
extern screen_rect g_world_map_area;
extern screen_rect g_world_map_close_rect;
// For each quest mark of the party, the place (g_town_locations) at exactly its position (the
// last such), -1 for a free mark or a bare position; taken when the window opens.
extern int16_t g_world_map_mark_towns[16];

// Opens the map on the party's page (only called in UI state 0).
void open_world_map();
// Key 100 (Return and Escape) or -1 with a window-relative point; only in UI state 32. The key
// or the close box closes the window; every click turns the page (0, 1, 2, 0; 3 goes to 1).
void click_world_map(int16_t key, int16_t x, int16_t y);
void draw_world_map(screen_rect origin);
// Lays out the page picture for the current page (and the small layout).
void layout_world_map();
// The window-relative point of outdoor square (x, y) on the current page; (-1, 0) when the page
// does not show it.
location world_to_map_point(int32_t x, int32_t y);
// Back to the state of a new run: page 0, the 1024 x 768 rectangle, nothing laid out.
void reset_world_map();
