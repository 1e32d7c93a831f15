// The picture pages: a full-size painting with a few lines of story fading in and an OK button,
// shown when the whole party has fallen (page 4) and at the ending (page 32). Both lead back to
// the title screen; the fallen party or the finished game is not saved here.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // screen_rect

namespace kit {
class KGraphic;
}

inline constexpr int16_t kPageFallen = 4;
inline constexpr int16_t kPageEnding = 32;

extern int16_t g_picture_page;
// The text fade, 0 when a page opens, up to 100.
extern int16_t g_picture_fade;
// The animation phase at the fade's last raise.
extern int16_t g_picture_fade_phase;
// The page's two pictures (left and right half of a 1400 x 1000 painting) and the number of
// the left one, -1 when none is loaded.
extern kit::KGraphic* g_picture_pair[2];
extern int16_t g_picture_pair_number;
// The OK button, in window coordinates.
extern screen_rect g_picture_ok_rect;

// The visible part of the painting: a 1400 x 1000 rectangle centred in the game area, cut to it.
screen_rect picture_page_visible_rect();
// The text box of the page's picture, in window coordinates.
screen_rect picture_page_text_box();

void open_picture_pages(int16_t page);
// code 100 (Return or Escape) goes on; a click (point relative to the window) goes on only near
// the OK button or right of and below it.
void click_picture_pages(int16_t code, int16_t x, int16_t y);
// Leaves the page: for the fallen party and the ending, back to the title screen.
void next_picture_page();
void draw_picture_pages(screen_rect origin);
