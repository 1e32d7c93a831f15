// Window decoration shared by the screens: the three window backgrounds, the framed box with its
// optional light backdrop, the thin divider bar, the border around the game area, the side
// picture of the talk and encounter windows and the picture-and-text info page. The pieces come
// from interface pictures 128 (backgrounds), 133 (frame, border and divider pieces), 140 (medium
// panel) and 132 (buttons); picture 139 is loaded on first use.
//
// origin is a window's rectangle: its top-left corner is what rectangles are relative to.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // screen_rect

inline constexpr int16_t kBackgroundSmallDialog = 0;
inline constexpr int16_t kBackgroundMediumPanel = 1;
inline constexpr int16_t kBackgroundLargeScreen = 2;

// Backdrop styles of draw_frame_box.
inline constexpr int16_t kFrameNoBackdrop = 0;
inline constexpr int16_t kFrameLightBackdrop = 1;
inline constexpr int16_t kFrameHeavyBackdrop = 2;  // and any higher style

// The window background of that type (any other type draws nothing).
void draw_window_background(int16_t type, screen_rect origin);
// A frame of picture 133's pieces around rect at the given alpha (clamped to 0..1); a style of
// 1 or more first fills the inside white at alpha 0.2 (style 1) or 0.6. The edges are tiled in
// segments of at most 91 (sides) and 70 (top and bottom) pixels, the last one cut.
void draw_frame_box(int16_t style, float alpha, screen_rect origin, screen_rect rect);
// A 4-pixel-high bar along the top of rect.
void draw_divider_bar(float alpha, screen_rect origin, screen_rect rect);
inline constexpr int16_t kScreenBorderWidth = 13;
// The 13-pixel border inside rect at the given alpha; nothing above graphics level 0.
void draw_screen_border(float alpha, screen_rect origin, screen_rect rect);
// Picture 139 (loaded on first use and kept) at the left of the talk and encounter windows.
void draw_side_panel_picture(screen_rect origin);
// The inventory's help pages: picture number `picture` moved by (dx, dy), the large screen's
// OK button face, and up to four texts one below the other.
void draw_info_page(const char* text1, const char* text2, const char* text3, const char* text4,
                    int16_t picture, int16_t dx, int16_t dy, screen_rect origin);
