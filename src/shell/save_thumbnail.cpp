/*
 * Samples the game area out of the window's current frame, one source pixel for each thumbnail
 * pixel. The thumbnail is cleared first, so every early return leaves it black.
 */
#include "shell/save_thumbnail.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/platform.h"
#include "world/game_state.h"
#include "world/saved_games.h"
#include "world/view_state.h"

void capture_save_thumbnail() {
  auto& thumbnail = g_save_header.thumbnail;
  std::memset(thumbnail, 0, sizeof thumbnail);
  if (g_deliverable == kDeliverableDirectX) return;
  kit::KWindow* window = kit::window();
  std::vector<uint32_t> frame;
  if (!window->read_frame(frame)) return;
  const int width = window->width();
  const int height = window->height();
  // With at least 3 rows the clamp bounds below, 1 and height - 2, stay in order.
  if (width <= 0 || height < 3 || frame.size() < static_cast<size_t>(width) * height) return;
  const screen_rect& area = g_game_area_rect;
  const int area_width = area.right - area.left;
  const int area_height = area.bottom - area.top;
  for (int r = 0; r < kThumbnailHeight; ++r) {
    // Rows are clamped into the frame, while columns outside it are skipped and stay black.
    const int y = std::clamp(area.top + r * area_height / kThumbnailHeight, 1, height - 2);
    for (int k = 0; k < kThumbnailWidth; ++k) {
      const int x = area.left + k * area_width / kThumbnailWidth;
      if (x < 0 || x >= width) continue;
      // The frame's words are 0x00RRGGBB, the thumbnail's layout exactly.
      thumbnail[k][r] = frame[static_cast<size_t>(y) * width + x] & 0x00FFFFFFu;
    }
  }
}
