// The vertical scroll bar shared by the screens (message log, training, notebook, shop): two
// arrows, a track and a thumb from interface picture 133. A click on an arrow moves one entry,
// a click on the track pages by the visible count less one.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // screen_rect

struct scroll_bar_record {
  uint8_t created;   // an uncreated bar is ignored by every operation
  uint8_t enabled;   // a disabled bar is neither drawn nor clickable
  screen_rect bar;   // window coordinates
  screen_rect up_arrow;
  screen_rect down_arrow;
  int16_t visible;   // entries shown at once
  int16_t total;     // entries in the list
  int16_t position;  // first entry shown, 0 .. total - visible
};

// The bars of the screens that own one (the log's is in message_log.h).
extern scroll_bar_record g_training_scroll_bar;
extern scroll_bar_record g_notebook_scroll_bar;
extern scroll_bar_record g_shop_scroll_bar;

inline constexpr int16_t kScrollBarWidth = 14;

// Creates and enables the bar at (x, y), length pixels high, storing the numbers unchanged.
void create_scroll_bar(scroll_bar_record& bar, int16_t x, int16_t y, int16_t length,
                       int16_t total, int16_t visible, int16_t position);
// Moves the bar and its arrows, keeping the numbers.
void place_scroll_bar(scroll_bar_record& bar, int16_t x, int16_t y, int16_t length);
// Nothing for an uncreated bar; 0 when visible >= total or value < 0; else at most total - visible.
// An owner that changes total or enabled calls it with the old position to bring it in range.
void set_scroll_position(scroll_bar_record& bar, int16_t value);
// -1 for an uncreated bar, 0 when it cannot scroll, else the position.
int16_t get_scroll_position(const scroll_bar_record& bar);
// The arrows, the tiled track and the thumb; the greyed pieces and no thumb when the list fits.
void draw_scroll_bar(const scroll_bar_record& bar);
// A click at window point (x, y): true when it was taken (sound 31), which is whenever the new
// position differs from the old before clamping.
bool click_scroll_bar(scroll_bar_record& bar, int16_t x, int16_t y);
// The top of the thumb as drawn (window coordinates).
int16_t scroll_thumb_top(const scroll_bar_record& bar);
