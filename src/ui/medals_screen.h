// The medals and statistics screen: a large screen opened from the title screen with two pages,
// the 35 medals (earned ones in colour, the others greyed, each explained on mouseover) and
// the first 21 lifetime statistics. Both live in the settings record, so they span every game
// played.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // screen_rect

inline constexpr int16_t kMedalsPageMedals = 0;
inline constexpr int16_t kMedalsPageStats = 1;
inline constexpr int16_t kMedalsShownStats = 21;

// The page shown: kept between openings of the screen.
extern int16_t g_medals_page;
// The UI state given back when the screen closes.
extern int16_t g_medals_return_state;

// Places, relative to the screen.
inline constexpr screen_rect kMedalsOk = {567, 633, 613, 679};
inline constexpr screen_rect kMedalsPageSwitch = {515, 36, 539, 236};
screen_rect medal_rect(int16_t k);
// Whether medal k keeps its description hidden until it is earned.
bool medal_is_secret(int16_t k);

void open_medals_screen();
void close_medals_screen();
// code -1 with a point relative to the screen; 0 closes it (Return and Escape).
void click_medals_screen(int16_t code, int16_t x, int16_t y);
void draw_medals_screen(screen_rect origin);
