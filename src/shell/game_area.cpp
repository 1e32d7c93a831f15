#include "shell/game_area.h"

#include "shell/settings.h"
#include "shell/startup.h"  // g_window_rect

namespace {

struct design_size {
  int16_t width;
  int16_t height;
};
// The interface sizes 0, 1 and 2.
constexpr design_size kDesignSizes[] = {{1600, 1200}, {1280, 960}, {1800, 1350}};

}  // namespace

void layout_game_area() {
  const int16_t size = g_settings.interface_size;
  if (size < 0 || size > 2) return;  // a damaged setting keeps the area as it is
  const design_size design = kDesignSizes[size];
  screen_rect area = center_screen_rect_in({0, 0, design.height, design.width}, g_window_rect);
  // A window too low for the design gets a wider area rather than a cut-off one.
  if (area.bottom > g_window_rect.bottom) {
    const int16_t over = static_cast<int16_t>(area.bottom - g_window_rect.bottom);
    area.bottom = g_window_rect.bottom;
    area.left = static_cast<int16_t>(area.left - over);
    area.right = static_cast<int16_t>(area.right + over);
  }
  if (area.top < g_window_rect.top) area.top = g_window_rect.top;
  if (area.left < g_window_rect.left) area.left = g_window_rect.left;
  if (area.right > g_window_rect.right) area.right = g_window_rect.right;
  g_game_area_rect = area;
}
