/*
 * Keeps two forms of one view position in step, the world point g_camera_pos and the screen offset
 * g_view_scroll, along with a reference ground height. Centring derives the offset from the world
 * point, scrolling derives the world point from the offset, and edge_scroll feeds scroll_view.
 */
#include "shell/camera.h"

#include <cstdlib>

#include "platform/platform.h"
#include "shell/frame_draw.h"  // g_cutscene_mode
#include "shell/game_area.h"
#include "shell/instance_list.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "world/game_state.h"
#include "world/map_geometry.h"
#include "world/sight.h"

void center_view_on(int32_t x, int32_t y) {
  g_camera_pos = {x, y};
  // A tile along x, (256, 0), gives (33, 22); scroll_view inverts it: 128 + 128 = 256 and 128 -
  // 128 = 0.
  g_view_scroll = {(x - y) * 33 / 256, (x + y) * 11 / 128};
  g_view_ref_height = get_height_at(x / 256, y / 256);
  if (g_cutscene_mode) build_instance_list();
}

void scroll_view(int32_t dx, int32_t dy) {
  const location old_scroll = g_view_scroll, old_camera = g_camera_pos;
  g_view_scroll = {g_view_scroll.x + dx, g_view_scroll.y + dy};
  const int32_t sx = g_view_scroll.x, sy = g_view_scroll.y;
  g_camera_pos = {(sx * 128) / 33 + (sy * 64) / 11, (sy * 64) / 11 - (sx * 128) / 33};
  const world_rect& bounds = g_game_mode == kModeOutdoors ? kOutdoorArea : kTownArea;
  if (g_camera_pos.x < 256 || g_camera_pos.x > bounds.right - 256 || g_camera_pos.y < 256 ||
      g_camera_pos.y > bounds.bottom - 256) {
    g_view_scroll = old_scroll;
    g_camera_pos = old_camera;
    return;
  }
  const int32_t tx = g_camera_pos.x / 256, ty = g_camera_pos.y / 256;
  const int16_t h = get_height_at(tx, ty);
  // Up to two levels of difference keep the old reference, so small bumps do not shift the view.
  if (std::abs(h - g_view_ref_height) <= 2) return;
  const int16_t floor = get_floor_at(tx, ty);
  if (floor != 255 && floor != 141 && get_tile_seen(tx, ty) != 0) g_view_ref_height = h;
}

void edge_scroll(int16_t direction) {
  if (g_cutscene_mode) return;
  int32_t e = g_settings.edge_scroll_speed == 1 ? 32 : (g_settings.edge_scroll_speed == 2 ? 12 : 16);
  const int32_t width = g_window_rect.right - g_window_rect.left;
  // Both tests apply to wide windows: 16 becomes 24, then 36 from 1800 pixels.
  if (width >= 1400) e = e * 3 / 2;
  if (width >= 1800) e = e * 3 / 2;
  int px = 0, py = 0;
  kit::get_cursor_client(px, py);
  const screen_rect& area = g_game_area_rect;
  // The four tests are independent, so a corner scrolls both ways.
  if (py < 20 || py < area.top - 100 || direction == 0) scroll_view(0, -e);
  if (px < 20 || px < area.left - 100 || direction == 1) scroll_view(-2 * e, 0);
  if (py > g_window_rect.bottom - 25 || py > area.bottom + 100 || direction == 2) scroll_view(0, e);
  if (px > g_window_rect.right - 25 || px > area.right + 100 || direction == 3) scroll_view(2 * e, 0);
}
