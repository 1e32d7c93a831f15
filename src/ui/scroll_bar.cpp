/*
 * Keeps, draws and clicks vertical scroll bars whose position counts entries, not pixels. A bar is
 * created once with its counts, can be placed again later, and is then read through
 * get_scroll_position by whoever draws the list. Drawing and clicking both derive the thumb's
 * place from the position, and a click changes it through set_scroll_position, which keeps it
 * within 0 to total - visible.
 */
#include "ui/scroll_bar.h"

#include "shell/drawing.h"
#include "shell/frame_draw.h"  // g_picture_slots
#include "shell/sound.h"
#include "world/session_state.h"

scroll_bar_record g_training_scroll_bar{};
scroll_bar_record g_notebook_scroll_bar{};
scroll_bar_record g_shop_scroll_bar{};

namespace {

constexpr int16_t kPiecesPicture = 133;
constexpr int16_t kArrowSize = 14;
constexpr int16_t kThumbHeight = 9;
constexpr int16_t kScrollSound = 31;

// Pieces of picture 133 (top, left, bottom, right): a bar that scrolls, and the greyed bar.
constexpr screen_rect kUpArrow = {1, 179, 15, 193};
constexpr screen_rect kDownArrow = {148, 179, 162, 193};
// The piece is 9 pixels high like kThumbHeight, so the thumb keeps its height when drawn.
constexpr screen_rect kThumb = {17, 179, 26, 193};
constexpr screen_rect kTrack = {27, 179, 148, 193};
constexpr screen_rect kUpArrowGrey = {1, 194, 15, 208};
constexpr screen_rect kDownArrowGrey = {148, 194, 162, 208};
constexpr screen_rect kTrackGrey = {24, 194, 148, 208};

// Also guards the divisions by total - visible, which would be zero when the list just fits.
bool can_scroll(const scroll_bar_record& bar) { return bar.visible < bar.total; }

void draw_bar_pieces(const scroll_bar_record& bar, screen_rect up, screen_rect down,
                     screen_rect track) {
  kit::KGraphic* pieces = g_picture_slots[kPiecesPicture];
  draw_graphic(pieces, up, bar.up_arrow, kBlitTinted, 0, 0);
  draw_graphic(pieces, down, bar.down_arrow, kBlitTinted, 0, 0);
  const screen_rect strip =
      make_screen_rect(bar.up_arrow.bottom, bar.bar.left, bar.down_arrow.top, bar.bar.right);
  tile_graphic(pieces, track, strip, strip);
}

}  // namespace

void create_scroll_bar(scroll_bar_record& bar, int16_t x, int16_t y, int16_t length,
                       int16_t total, int16_t visible, int16_t position) {
  bar.created = 1;
  bar.enabled = 1;
  place_scroll_bar(bar, x, y, length);
  bar.total = total;
  bar.visible = visible;
  // Stored without clamping, so the caller must pass a position from 0 to total - visible.
  bar.position = position;
}

// Changes the rectangles only; counts and position survive a move. With y 100 and length 200 the
// arrows cover 100 to 114 and 286 to 300.
void place_scroll_bar(scroll_bar_record& bar, int16_t x, int16_t y, int16_t length) {
  bar.bar = make_screen_rect(y, x, y + length, x + kScrollBarWidth);
  bar.up_arrow = make_screen_rect(y, x, y + kArrowSize, x + kScrollBarWidth);
  bar.down_arrow = make_screen_rect(y + length - kArrowSize, x, y + length, x + kScrollBarWidth);
}

void set_scroll_position(scroll_bar_record& bar, int16_t value) {
  if (!bar.created) return;
  // With 30 entries and 10 visible the last position is 20: 25 becomes 20 and -1 becomes 0.
  if (!can_scroll(bar) || value < 0)
    bar.position = 0;
  else
    bar.position = value < bar.total - bar.visible ? value
                                                   : static_cast<int16_t>(bar.total - bar.visible);
}

int16_t get_scroll_position(const scroll_bar_record& bar) {
  if (!bar.created) return -1;
  // A list that fits reports 0 even if an older position is still stored.
  if (!can_scroll(bar)) return 0;
  return bar.position;
}

int16_t scroll_thumb_top(const scroll_bar_record& bar) {
  if (!can_scroll(bar)) return bar.up_arrow.bottom;
  // The 11 is the thumb's 9 pixels plus a gap of one at each end. With arrows ending at 114 and
  // starting at 286 the travel is 161, so the top runs from 115 to 276 and the thumb ends at 285.
  const int travel = (bar.down_arrow.top - bar.up_arrow.bottom) - 11;
  return static_cast<int16_t>(bar.up_arrow.bottom +
                              bar.position * travel / (bar.total - bar.visible) + 1);
}

void draw_scroll_bar(const scroll_bar_record& bar) {
  if (!bar.created || !bar.enabled) return;
  if (!can_scroll(bar)) {
    draw_bar_pieces(bar, kUpArrowGrey, kDownArrowGrey, kTrackGrey);
    return;
  }
  draw_bar_pieces(bar, kUpArrow, kDownArrow, kTrack);
  const int16_t top = scroll_thumb_top(bar);
  draw_graphic(g_picture_slots[kPiecesPicture], kThumb,
               make_screen_rect(top, bar.bar.left, top + kThumbHeight, bar.bar.right), kBlitTinted, 0, 0);
}

bool click_scroll_bar(scroll_bar_record& bar, int16_t x, int16_t y) {
  if (!bar.created || !bar.enabled || !point_in_rect(x, y, bar.bar) || !can_scroll(bar))
    return false;
  int value = 0;
  if (point_in_rect(x, y, bar.up_arrow)) {
    value = bar.position - 1;
  } else if (point_in_rect(x, y, bar.down_arrow)) {
    value = bar.position + 1;
  } else {
    // The 4 is half the thumb's height, which puts this within about a pixel of the drawn thumb's
    // centre.
    const int centre = bar.up_arrow.bottom +
                       (bar.down_arrow.top - bar.up_arrow.bottom - kThumbHeight) * bar.position /
                           (bar.total - bar.visible) +
                       4;
    // A click on the track moves one entry less than a page, so one entry stays in view: with 10
    // visible it moves by 9.
    value = y > centre ? bar.position + bar.visible - 1 : bar.position - bar.visible + 1;
  }
  if (value == bar.position) return false;
  play_sound(kScrollSound, 255);
  // The value may lie outside the range here, as paging up from 3 with 10 visible gives -6; the
  // setter turns that into 0.
  set_scroll_position(bar, static_cast<int16_t>(value));
  return true;
}

KEEP_SESSION_STATE(g_notebook_scroll_bar, g_shop_scroll_bar, g_training_scroll_bar);
