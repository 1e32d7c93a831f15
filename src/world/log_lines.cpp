/*
 * Stores log lines in a ring of fixed buffers. g_log_next is the slot written next, which holds
 * the oldest line once the ring is full. The other logging functions format or split their text
 * and pass it to add_log_message, which cuts it to size, advances the ring and tells the feedback
 * port.
 */
#include "world/log_lines.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "world/feedback_port.h"
#include "world/session_state.h"

char g_log_lines[kLogLines][kLogLineBytes];
int16_t g_log_kinds[kLogLines];
int16_t g_log_next = 0;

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
  // strncpy writes no terminator when the text fills the space.
  line[kLogLineBytes - 1] = '\0';
  g_log_kinds[g_log_next] = kind;
  g_log_next = static_cast<int16_t>((g_log_next + 1) % kLogLines);
  g_feedback.log_line_added();
}

void add_log_message_wrapped(const std::string& text, int16_t kind) {
  constexpr size_t kWidth = kLogLineBytes - 1;
  size_t at = 0;
  while (at < text.size()) {
    size_t length = std::min(kWidth, text.size() - at);
    if (at + length < text.size()) {
      // The search includes the character just past the width, so a word ending exactly at the
      // 89th character stays whole.
      const size_t space = text.rfind(' ', at + length);
      // A space before the start belongs to a line already logged, and subtracting from it would
      // wrap the unsigned length. Without a usable space the word is split at 89.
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

void add_log_message_num(const char* s1, const char* s2, const char* s3, const char* s4, int16_t n,
                         const char* s5) {
  add_log_message_num_kind(s1, s2, s3, s4, n, s5, kLogOrdinary);
}

void print_nums(int16_t first, int16_t second, int16_t third, int16_t fourth) {
  char buffer[kLogLineBytes];
  std::snprintf(buffer, sizeof buffer, "Debug Nums: %d %d %d %d", first, second, third, fourth);
  add_log_message(buffer, kLogDebug);
}

KEEP_SESSION_STATE(g_log_kinds, g_log_lines, g_log_next);
