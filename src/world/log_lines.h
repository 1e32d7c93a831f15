// The message log's lines: the game's one channel for reports, refusals and errors during play.
// The last 60 lines are kept in a ring; the log's view (ui/message_log.h) shows six at a time
// in the action bar.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int kLogLines = 60;
inline constexpr int kLogLineBytes = 90;  // at most 89 characters and the terminating zero

// Line kinds (they choose the colour).
enum LogKind : int16_t {
  kLogOrdinary = 0,
  kLogRefusal = 1,  // refusals and errors
  kLogNotice = 2,   // notice of an event
  kLogDebug = 3,    // debug output and diary lines
};

extern char g_log_lines[kLogLines][kLogLineBytes];
extern int16_t g_log_kinds[kLogLines];
extern int16_t g_log_next;

// Empties every line and sets every kind to 0 (start-up).
void init_message_log();
// Appends a line; an empty text adds nothing, a text of 90 characters or more keeps its first 89.
// Every new line brings the log's view back to the newest lines (the feedback port).
void add_log_message(const char* text, int16_t kind);
// Appends a text longer than a line over as many lines as it needs, broken at spaces where it
// can be, so nothing is cut (reports whose whole text matters: a failed save and its reason).
void add_log_message_wrapped(const std::string& text, int16_t kind);
// Logs s1 s2 s3 s4, n in decimal, s5 joined with no separators (n left out when negative),
// cut to 89 characters, kind 0.
void add_log_message_num(const char* s1, const char* s2, const char* s3, const char* s4, int16_t n,
                         const char* s5);
// The same with an explicit kind.
void add_log_message_num_kind(const char* s1, const char* s2, const char* s3, const char* s4,
                              int16_t n, const char* s5, int16_t kind);
// Logs "Debug Nums: %d %d %d %d", kind 3.
void print_nums(int16_t first, int16_t second, int16_t third, int16_t fourth);
