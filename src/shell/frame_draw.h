// Frame composition and the camera: one draw_frame call draws and presents everything the
// player sees; the camera is the world point the map view is centred on.
#pragma once

#include <cstdint>

#include "shell/sprite_cache.h"  // flush_graphic_sheets, load_recoloured_picture (start-up)
#include "world/geometry.h"      // location, screen_rect

namespace kit {
class KGraphic;
}

extern uint8_t g_cutscene_mode;  // a cutscene runs: the camera replaces the party as viewer
extern uint8_t g_cutscene_skip;  // the player asked to skip the running cutscene

// The view read by the projection: the window's centre pixel, the world point shown there,
// its projected position ((x - y) x 33 / 256, (x + y) x 11 / 128) and the view's height level.
extern location g_view_center;
extern location g_camera_pos;
extern location g_view_scroll;
extern int16_t g_view_ref_height;
// The camera's tile, set when the terrain is drawn and when the instance list is built.
extern location g_camera_tile;
// The creature or map object under the pointer (who-number, -1 none).
extern int16_t g_hover_who;
// The screen-shake offset in pixels (ignored above graphics level 0).
extern location g_shake_offset;

// Pictures that live for the whole run, by picture number 0..kPictureSlots-1 (the interface
// pictures and those the screens keep).
inline constexpr int16_t kPictureSlots = 300;
extern kit::KGraphic* g_picture_slots[kPictureSlots];

// Draws the whole frame and presents it.
void draw_frame();
// The map view of game modes 10, 11 and 15: terrain, instances, the hovered thing on top.
void draw_world();
// Markers at the game area's edge toward hostile creatures outside it; the hovered creature's
// labels.
void draw_offscreen_markers();
// Moves the camera to world point (x, y) at once.
void center_view_on(int32_t x, int32_t y);
// Moves the camera by a screen offset; refused (not shortened) near the area's edges.
void scroll_view(int32_t dx, int32_t dy);
// Scrolls by the pointer at the window edges (direction -1) and toward a direction 0..3 (up,
// left, down, right). Nothing during a cutscene.
void edge_scroll(int16_t direction);
// Screen rectangle of a creature-sized box on tile (x, y).
screen_rect tile_screen_box(int32_t x, int32_t y);
// Loads the interface pictures (start-up); false when an essential one failed.
bool load_interface_picts();
