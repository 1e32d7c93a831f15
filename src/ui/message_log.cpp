/*
 * Shows a six-line window onto the ring of log lines and keeps it tied to the scroll bar.
 * visible_log_lines turns the bar's position into ring indices, draw_message_log paints those rows
 * and then the bar, and snap_log_to_newest moves the bar to its end.
 */
#include "ui/message_log.h"

#include "ui/scroll_bar.h"
#include "ui/text_draw.h"
#include "world/session_state.h"

scroll_bar_record g_log_scroll_bar{};

namespace {

constexpr int kLogVisible = 6;
constexpr int kLogFontSize = 12;
constexpr int kLogLineStep = 15;

struct kind_colour {
  int16_t r, g, b;
};
// Colours of kinds 0..3 (ordinary, refusal, notice, debug).
constexpr kind_colour kKindColours[] = {
    {3, 2, 1},
    {31, 5, 5},
    {5, 5, 21},
    {13, 2, 11},
};

}  // namespace

void snap_log_to_newest() {
  if (g_log_scroll_bar.created)
    set_scroll_position(g_log_scroll_bar,
                        static_cast<int16_t>(g_log_scroll_bar.total - g_log_scroll_bar.visible));
}

int visible_log_lines(int16_t rows[kLogVisible]) {
  const int p = get_scroll_position(g_log_scroll_bar);
  // Positions 0 and 1 show the same lines, so the view never starts on the line about to be
  // overwritten.
  const int back = (g_log_scroll_bar.created && p == 0) ? 53 : 54 - p;
  // Steps back from the slot to be written next, wrapping below 0. At position 54 with g_log_next
  // at 3, first is -3, then 57, and the rows are 57, 58, 59, 0, 1, 2.
  int first = g_log_next - back - kLogVisible;
  while (first < 0) first += kLogLines;
  int count = 0;
  // Stopping at g_log_next keeps the view from running past the newest line into the oldest.
  for (int i = first % kLogLines; count < kLogVisible && i != g_log_next; i = (i + 1) % kLogLines)
    rows[count++] = static_cast<int16_t>(i);
  return count;
}

void draw_message_log(screen_rect origin) {
  int16_t rows[kLogVisible];
  const int count = visible_log_lines(rows);
  for (int n = 0; n < count; ++n) {
    const int16_t kind = g_log_kinds[rows[n]];
    if (kind < 0 || kind > 3) continue;  // a blank row that still takes its place
    const kind_colour& c = kKindColours[kind];
    const screen_rect where = {
        static_cast<int16_t>(origin.top + kLogTextArea.top + kLogLineStep * n),
        static_cast<int16_t>(origin.left + kLogTextArea.left + 3),
        static_cast<int16_t>(origin.top + kLogTextArea.top + kLogLineStep * (n + 1)),
        static_cast<int16_t>(origin.left + kLogTextArea.right)};
    draw_text_in_rect(kTextOneLine, g_log_lines[rows[n]], kLogFontSize, c.r, c.g, c.b, where);
  }
  draw_scroll_bar(g_log_scroll_bar);
}

KEEP_SESSION_STATE(g_log_scroll_bar);
