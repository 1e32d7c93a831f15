#include "ui/message_log.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ui/scroll_bar.h"
#include "ui/text_draw.h"

char g_log_lines[kLogLines][kLogLineBytes];
int16_t g_log_kinds[kLogLines];
int16_t g_log_next = 0;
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

void init_message_log() {
  for (int i = 0; i < kLogLines; ++i) {
    g_log_lines[i][0] = '\0';
    g_log_kinds[i] = 0;
  }
  g_log_next = 0;
}

void add_log_message(const char* text, int16_t kind) {
  if (text == nullptr || text[0] == '\0') return;
  if (g_log_next < 0 || g_log_next >= kLogLines) g_log_next = 0;
  char* line = g_log_lines[g_log_next];
  std::strncpy(line, text, kLogLineBytes - 1);
  line[kLogLineBytes - 1] = '\0';
  g_log_kinds[g_log_next] = kind;
  g_log_next = static_cast<int16_t>((g_log_next + 1) % kLogLines);
  // Every new message brings the view back to the newest lines.
  if (g_log_scroll_bar.created)
    set_scroll_position(g_log_scroll_bar,
                        static_cast<int16_t>(g_log_scroll_bar.total - g_log_scroll_bar.visible));
}

void add_log_message_wrapped(const std::string& text, int16_t kind) {
  constexpr size_t kWidth = kLogLineBytes - 1;
  size_t at = 0;
  while (at < text.size()) {
    size_t length = std::min(kWidth, text.size() - at);
    if (at + length < text.size()) {
      const size_t space = text.rfind(' ', at + length);
      if (space != std::string::npos && space > at) length = space - at;
    }
    add_log_message(text.substr(at, length).c_str(), kind);
    at += length;
    while (at < text.size() && text[at] == ' ') ++at;
  }
}

void add_log_message_num_kind(const char* s1, const char* s2, const char* s3, const char* s4,
                              int16_t n, const char* s5, int16_t kind) {
  char buffer[kLogLineBytes];
  if (n < 0)
    std::snprintf(buffer, sizeof buffer, "%s%s%s%s%s", s1, s2, s3, s4, s5);
  else
    std::snprintf(buffer, sizeof buffer, "%s%s%s%s%d%s", s1, s2, s3, s4, n, s5);
  add_log_message(buffer, kind);
}

void add_log_message_num(const char* s1, const char* s2, const char* s3, const char* s4,
                         int16_t n, const char* s5) {
  add_log_message_num_kind(s1, s2, s3, s4, n, s5, kLogOrdinary);
}

void print_nums(int16_t first, int16_t second, int16_t third, int16_t fourth) {
  char buffer[kLogLineBytes];
  std::snprintf(buffer, sizeof buffer, "Debug Nums: %d %d %d %d", first, second, third, fourth);
  add_log_message(buffer, kLogDebug);
}

int visible_log_lines(int16_t rows[kLogVisible]) {
  const int p = get_scroll_position(g_log_scroll_bar);
  // Positions 0 and 1 show the same lines, so the view never starts on the line about to be
  // overwritten.
  const int back = (g_log_scroll_bar.created && p == 0) ? 53 : 54 - p;
  int first = g_log_next - back - kLogVisible;
  while (first < 0) first += kLogLines;
  int count = 0;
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
