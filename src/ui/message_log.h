// The message log's view: six of its lines (world/log_lines.h) at a time in the action bar, with
// a scroll bar.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // screen_rect
#include "world/log_lines.h"

// 6 visible of 60; created and placed with the game panels, position 54 shows the newest lines.
struct scroll_bar_record;
extern scroll_bar_record g_log_scroll_bar;
// The log's text area, relative to the action bar's top-left corner.
inline constexpr screen_rect kLogTextArea = {12, 158, 99, 801};

// Every new line brings the view back to the newest lines (the shell routes the feedback
// port's log_line_added here).
void snap_log_to_newest();
// The ring indices of the lines the view shows now, top row first (at most 6); returns how many.
int visible_log_lines(int16_t rows[6]);
// Draws the visible lines and the scroll bar; origin is the action bar's top-left corner.
void draw_message_log(screen_rect origin);
