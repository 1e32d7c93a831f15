// The panels and modal screens that plug into the window slots, with the shared state the
// frame loop animates. Each screen has a draw operation that receives its slot rectangle and a
// click operation that receives a key code (-1 for a mouse click) and a point relative to the
// rectangle's top-left corner.
#pragma once

#include <cstdint>

#include "ui/encounter_window.h"  // kDialogLines and the shared dialog buffers
#include "ui/notebook.h"          // the notebook window
#include "ui/shop_window.h"       // the shop
#include "ui/talk_window.h"       // the conversation state
#include "world/geometry.h"       // screen_rect

// ---- State the frame loop animates ----

// The pressed-button highlight: the pressed point (none when the high half of each is -1) and
// the animation phase at which it ends.
extern int32_t g_pressed_point_x;
extern int32_t g_pressed_point_y;
extern int16_t g_pressed_target_phase;
bool pressed_highlight_pending();
void clear_pressed_highlight();

// ---- Modal screens: openers ----

void close_how_many_dialog();
void open_settings_window(int16_t page);
void open_medals_screen();
void open_picture_pages(int16_t page, int16_t text_number);
void bind_pressed_key(int16_t kit_key);

// ---- Modal screens: drawing and clicks (by window kind) ----

void draw_medals_screen(screen_rect rect);
void click_medals_screen(int16_t key, int16_t x, int16_t y);
void draw_picture_pages(screen_rect rect);
void click_picture_pages(int16_t key, int16_t x, int16_t y);
void draw_settings_window(screen_rect rect);
void click_settings_window(int16_t key, int16_t x, int16_t y);
