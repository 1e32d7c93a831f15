// Drawing of the map fields: the lying fields on the ground or over it, with their edges and
// sparkles, and the spreading field's flicker.
#include "shell/drawing.h"
#include "shell/frame_draw.h"
#include "shell/frame_loop.h"
#include "shell/world_draw.h"
#include "world/definition_records.h"
#include "world/game_state.h"
#include "world/map_fields.h"
#include "world/map_geometry.h"

namespace {

constexpr int16_t kOverlayPicture = 162;
constexpr int16_t kGroundPicture = 163;
constexpr int16_t kSpreadPicture = 133;
constexpr int16_t kCellWidth = 64;
// Steps are one pixel larger than the cells, which leaves a separating line between neighbours in
// the sheet.
constexpr int16_t kColumnStep = 65;
constexpr int16_t kGroundCellHeight = 75;
constexpr int16_t kGroundRowStep = 76;
constexpr int16_t kOverlayCellHeight = 44;
// Each field kind takes two overlay rows of 44 + 1 pixels: the first holds the full cells and
// sparkles, the second, at kEdgeRowOffset, the edges.
constexpr int16_t kOverlayKindStep = 90;
constexpr int16_t kEdgeRowOffset = 45;
constexpr int16_t kFirstSlope = 215;
constexpr int16_t kLastSlope = 246;

constexpr int16_t kVariants[21] = {0, 1, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 1, 0, 1, 1, 0};
constexpr int16_t kSparkles[41] = {0, 4, 3, 0, 2, 0, 0, 4, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0,
                                   0, 0, 1, 0, 0, 4, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 1, 0};

screen_rect cell_at(int16_t left, int16_t top, int16_t width, int16_t height) {
  return {top, left, static_cast<int16_t>(top + height), static_cast<int16_t>(left + width)};
}

// Alpha and tint stay set after the call. draw_square_fields resets them once its last cell is
// drawn, so any new caller must do the same.
void draw_cell(int16_t picture, screen_rect source, screen_rect dest, float alpha, bool darken) {
  set_draw_alpha(alpha);
  if (darken) set_draw_tint(0, -12, -12);
  draw_graphic(g_picture_slots[picture], source, dest, kBlitTinted, 0, 0);
}

// The ground cell of kind t for the square's floor.
screen_rect ground_cell(int16_t t, int32_t x, int32_t y) {
  const int16_t floor = get_floor_at(x, y);
  // Each kind has two rows of ground cells, and floors that are not slopes use the second. Floor
  // 249 with kind 2 gives column 6, row 3. Below 247 the remainder is zero or negative, which
  // keeps the column between 1 and 4.
  int16_t column = static_cast<int16_t>(4 + (floor - 247) % 4);
  int16_t row = static_cast<int16_t>(2 * (t - 1) + 1);
  if (floor >= kFirstSlope && floor <= kLastSlope) {
    // The slope's icon runs across both rows of the kind, eight to a row: icon 10 with kind 2
    // gives column 2, row 3.
    const int16_t icon = g_floor_defs[floor].which_icon;
    column = static_cast<int16_t>(icon % 8);
    row = static_cast<int16_t>(2 * (t - 1) + icon / 8);
  }
  return cell_at(static_cast<int16_t>(column * kColumnStep),
                 static_cast<int16_t>(row * kGroundRowStep), kCellWidth, kGroundCellHeight);
}

// Now and then a spark shows on a field, at its own moments for each square.
void draw_sparkle(int16_t t, int32_t x, int32_t y, screen_rect rect, bool darken) {
  if ((g_slow_phase / 64) % 2 != 0) return;
  const int32_t s = g_slow_phase / 128;
  // The square and the time together choose the entry, so neighbouring squares do not spark in
  // step. At phase 20, square (0, 10) reads entry 10, which is 1 and matches the present quarter,
  // so it shows column 20 / 16 + 2 = 3.
  const int16_t k = kSparkles[(x * 64 + y + s + (s % 11) * 7) % 41];
  if (k <= 0 || (g_slow_phase % 256) / 64 + 1 != k) return;
  const screen_rect source =
      cell_at(static_cast<int16_t>(((g_slow_phase % 64) / 16 + 2) * kColumnStep),
              static_cast<int16_t>((t - 1) * kOverlayKindStep), kCellWidth, kOverlayCellHeight);
  // The spark is centred because the rectangle may be a ground cell, which is taller than the 44
  // pixels of an overlay cell.
  const int16_t top = static_cast<int16_t>((rect.top + rect.bottom - kOverlayCellHeight) / 2);
  const int16_t left = static_cast<int16_t>((rect.left + rect.right - kCellWidth) / 2);
  draw_cell(kOverlayPicture, source, cell_at(left, top, kCellWidth, kOverlayCellHeight), 1.0f,
            darken);
}

}  // namespace

void draw_square_fields(int16_t layer, int32_t x, int32_t y, screen_rect rect,
                        int16_t ground_mode, int16_t darken) {
  // Every visible square comes here each frame: its kind and, for the edges, its neighbours'
  // (north, west, south, east) are read once, not once for each kind.
  const int16_t own = get_field_type(layer, x, y);
  int16_t beside[4] = {};
  // In ground mode the neighbours stay 0, a value the loop over kinds 1 to 5 never matches.
  if (!ground_mode) {
    beside[0] = get_field_type(layer, x, y - 1);
    beside[1] = get_field_type(layer, x - 1, y);
    beside[2] = get_field_type(layer, x, y + 1);
    beside[3] = get_field_type(layer, x + 1, y);
  }
  // Kinds are drawn in rising order, so where edges and the square's own field overlap, the higher
  // kind lies on top.
  for (int16_t t = 1; t <= 5; ++t) {
    if (own == t) {
      if (ground_mode) {
        draw_cell(kGroundPicture, ground_cell(t, x, y), rect, 0.6f, darken);
      } else {
        // Chosen from the position alone, so a square keeps its look from frame to frame. Square
        // (1, 2) gives 66 % 21 = 3 and so variant 0.
        const int16_t v = kVariants[(x * 64 + y) % 21];
        draw_cell(kOverlayPicture,
                  cell_at(static_cast<int16_t>(v * kColumnStep),
                          static_cast<int16_t>((t - 1) * kOverlayKindStep), kCellWidth,
                          kOverlayCellHeight),
                  rect, 0.8f, darken);
      }
      draw_sparkle(t, x, y, rect, darken);
    } else if (!ground_mode) {
      for (int16_t side = 0; side < 4; ++side) {
        // A neighbour's field reaches into this square only when its kind differs from the
        // square's own. With kind 4 to the east, the source starts at left 195, top 3 * 90 + 45 =
        // 315.
        if (beside[side] != t) continue;
        const screen_rect source =
            cell_at(static_cast<int16_t>(side * kColumnStep),
                    static_cast<int16_t>((t - 1) * kOverlayKindStep + kEdgeRowOffset), kCellWidth,
                    kOverlayCellHeight);
        draw_cell(kOverlayPicture, source, rect, 0.8f, darken);
      }
    }
  }
  reset_draw_state();
}

void draw_spreading_field(int32_t x, int32_t y) {
  if (g_game_mode == kModeOutdoors) return;
  // The product of the coordinates puts squares at different points of the four-cell cycle: square
  // (2, 3) at phase 128 gives (6 + 2) % 4 = 0.
  int16_t f = static_cast<int16_t>((x * y + g_anim_phase / 64) % 4);
  const screen_rect box = tile_screen_box(x, y);
  // The box's top lies 43 pixels above the square's projected ground point.
  const int16_t ground = static_cast<int16_t>(box.top + 43);
  const screen_rect source = cell_at(static_cast<int16_t>(173 + 32 * f), 540, 31, 54);
  // The rectangle is 31 by 54, the same as the source cell, so the picture is drawn unscaled.
  const screen_rect dest = {static_cast<int16_t>(ground - 20), static_cast<int16_t>(box.left + 18),
                            static_cast<int16_t>(ground + 34), static_cast<int16_t>(box.left + 49)};
  draw_graphic(g_picture_slots[kSpreadPicture], source, dest, kBlitPlain, 0, 0);
}
