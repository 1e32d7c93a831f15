// The loading screen of a saved game.
#include "ui/loading_screen.h"

#include <algorithm>

#include "platform/platform.h"
#include "shell/ambient_effects.h"
#include "shell/drawing.h"
#include "shell/frame_draw.h"
#include "shell/game_area.h"
#include "ui/hint_callouts.h"
#include "ui/text_draw.h"
#include "ui/window_frames_draw.h"
#include "world/geometry.h"
#include "world/pictures.h"
#include "world/session_state.h"
#include "world/utilities.h"

// Paints a full loading frame on every call: a black game area, a picture made of two halves, a
// caption and a progress bar, then presents the window. The picture pair is picked at random on
// the first call and kept in shared state, so later calls with new progress show the same image.
// Freeing the pictures ends that run, and the next draw picks again.
kit::KGraphic* g_loading_pictures[2] = {};

namespace {

// The pair forms one 1400 x 1000 image, 700 pixels of each picture side by side.
constexpr int16_t kImageWidth = 1400;
constexpr int16_t kImageHeight = 1000;
constexpr int16_t kHalfWidth = 700;
constexpr int16_t kFirstPairPicture = 170;
constexpr int16_t kPairs = 5;
constexpr int16_t kScaledPairPicture = 176;  // the one pair shrunk to a small game area
constexpr screen_rect kHalfSource = {0, 0, kImageHeight, kHalfWidth};

constexpr int16_t kBarPicture = 133;
constexpr screen_rect kBarFrameSource = {283, 1, 344, 355};  // 354 x 61
constexpr int16_t kBarFillTop = 345;
constexpr int16_t kBarFillHeight = 11;
constexpr int16_t kBarFillWidth = 300;

// Must stay in step with the loaded pictures, because draw_pictures decides from this number
// whether the pair may be scaled.
int16_t g_loading_pair_first = kFirstPairPicture;

screen_rect rect_at(int32_t top, int32_t left, int32_t height, int32_t width) {
  return make_screen_rect(top, left, top + height, left + width);
}

// A rectangle of the size centred in the area.
screen_rect centred_in(screen_rect area, int32_t width, int32_t height) {
  // An area smaller than the size gives a rectangle that overhangs it evenly: width 1400 in an
  // area from 0 to 1000 starts at -200.
  const int32_t top = (area.top + area.bottom - height) / 2;
  const int32_t left = (area.left + area.right - width) / 2;
  return rect_at(top, left, height, width);
}

// A negative amount shrinks the rectangle instead.
screen_rect grown(screen_rect r, int16_t by) {
  return make_screen_rect(r.top - by, r.left - by, r.bottom + by, r.right + by);
}

void draw_pictures(screen_rect area) {
  screen_rect image = centred_in(area, kImageWidth, kImageHeight);
  const int32_t area_width = area.right - area.left;
  const int32_t area_height = area.bottom - area.top;
  int16_t second_shift = 0;
  // Other pairs keep their full size and overhang a small area. An area of 1050 x 800 gives scales
  // 0.75 and 0.8; the smaller one wins, so the whole image fits at about 1050 x 750.
  if (g_loading_pair_first == kScaledPairPicture &&
      (area_width < kImageWidth || area_height < kImageHeight)) {
    const double scale = std::min(static_cast<double>(area_width) / kImageWidth,
                                  static_cast<double>(area_height) / kImageHeight);
    image = scale_screen_rect(scale, scale, 0, image);
    // Scaling changes the size, so the image has to be centred again.
    image = centred_in(area, image.right - image.left, image.bottom - image.top);
    // Moves the right half one pixel left so that it overlaps the left half at the seam.
    second_shift = 1;
  }
  const int16_t half = static_cast<int16_t>((image.right - image.left) / 2);
  const screen_rect left_half = make_screen_rect(image.top, image.left, image.bottom, image.left + half);
  const screen_rect right_half = make_screen_rect(image.top, image.left + half - second_shift,
                                                  image.bottom, image.right - second_shift);
  draw_graphic(g_loading_pictures[0], kHalfSource, left_half, kBlitPlain, 0, 0);
  draw_graphic(g_loading_pictures[1], kHalfSource, right_half, kBlitPlain, 0, 0);
}

void draw_caption(screen_rect view, const char* caption) {
  constexpr int16_t kBoxWidth = 600;
  const int32_t left = view.left + (view.right - view.left - kBoxWidth) / 2;
  const screen_rect box = make_screen_rect(view.bottom - 120, left, view.bottom - 50, left + kBoxWidth);
  // The frame reaches 8 pixels outside the box, while the text is inset by 8, leaving it 584 x 54.
  draw_frame_box(kFrameHeavyBackdrop, 0.75f, {}, grown(box, 8));
  draw_outlined_text(kTextWrapped, 14, caption, 1, grown(box, -8));
}

void draw_progress_bar(screen_rect view, int16_t progress) {
  kit::KGraphic* bar = g_picture_slots[kBarPicture];
  const int16_t frame_width = static_cast<int16_t>(kBarFrameSource.right - kBarFrameSource.left);
  const int16_t frame_height = static_cast<int16_t>(kBarFrameSource.bottom - kBarFrameSource.top);
  const int32_t top = view.bottom - 180;
  const int32_t left = view.left + (view.right - view.left - frame_width) / 2;
  draw_graphic(bar, kBarFrameSource, rect_at(top, left, frame_height, frame_width), kBlitPlain, 0, 0);
  // Progress outside 0 to 100 is clamped, so the fill never exceeds 300 pixels; 50 gives 150.
  const int16_t fill = static_cast<int16_t>(std::clamp<int16_t>(progress, 0, 100) * kBarFillWidth / 100);
  // At zero progress the empty frame is already drawn and stays visible.
  if (fill <= 0) return;
  // The source is cut to the same width as the target, so the fill is revealed from the left, not
  // stretched.
  const screen_rect source = rect_at(kBarFillTop, 1, kBarFillHeight, fill);
  draw_graphic(bar, source, rect_at(top + 5, left + 28, kBarFillHeight, fill), kBlitPlain, 0, 0);
}

}  // namespace

void draw_loading_screen(int16_t progress, const char* caption) {
  clear_screen_sparkles();
  for (uint8_t& shown : g_hint_callout_shown) shown = 0;
  // Both entries null means no pair is loaded; the second picture is always the number after the
  // first.
  if (g_loading_pictures[0] == nullptr && g_loading_pictures[1] == nullptr) {
    g_loading_pair_first = static_cast<int16_t>(kFirstPairPicture + 2 * get_ran(1, 0, kPairs - 1));
    load_pict(g_loading_pictures[0], g_loading_pair_first);
    load_pict(g_loading_pictures[1], static_cast<int16_t>(g_loading_pair_first + 1));
  }
  const screen_rect area = g_game_area_rect;
  reset_draw_state();
  fill_rect(area, 0, 0, 0, 1.0f);
  draw_pictures(area);
  // Caption and bar keep their places in the unscaled image, cut to the game area.
  const screen_rect view = intersect_screen_rects(centred_in(area, kImageWidth, kImageHeight), area);
  draw_caption(view, caption);
  // Drawn after the caption because the bar frame's lower edge overlaps the top of the caption's
  // frame by 9 rows.
  draw_progress_bar(view, progress);
  reset_draw_state();
  if (kit::KWindow* window = kit::window()) window->present();
}

void free_loading_pictures() {
  // Iterates by reference so that the array entries themselves become null, which lets the next
  // draw load a new pair and makes a repeated call harmless.
  for (kit::KGraphic*& picture : g_loading_pictures) {
    delete picture;
    picture = nullptr;
  }
}
KEEP_LOADED_OWNED(g_loading_pictures);
KEEP_LOADED_STATE(g_loading_pair_first);
