/*
 * Defines the shared state of the view, such as window areas, camera, hover and shake, and hands
 * it to the session or loaded state macros.
 */
#include "world/view_state.h"
#include "world/session_state.h"

screen_rect g_window_rect = {0, 0, 0, 0};
screen_rect g_game_area_rect = {0, 0, 0, 0};
uint8_t* g_pick_buffer = nullptr;
location g_view_center = {0, 0};
location g_camera_pos = {0, 0};
location g_view_scroll = {0, 0};
int16_t g_view_ref_height = 0;
location g_camera_tile = {0, 0};
uint8_t g_cutscene_mode = 0;
int16_t g_hover_who = -1;
location g_shake_offset = {0, 0};
uint8_t g_terrain_redraw = 0;

KEEP_SESSION_STATE(g_camera_pos, g_camera_tile, g_cutscene_mode, g_hover_who, g_shake_offset,
                   g_terrain_redraw, g_view_center, g_view_ref_height, g_view_scroll);
KEEP_LOADED_STATE(g_window_rect, g_game_area_rect);
// Sized from the window when it opens.
KEEP_LOADED_STATE([] {
  // Deleting null does nothing, and clearing the pointer keeps a second run from freeing the
  // buffer twice.
  delete[] g_pick_buffer;
  g_pick_buffer = nullptr;
});
