// The mouseover box: up to 32 lines built during a frame beside an anchor rectangle.
#pragma once

#include <cstdint>

#include "world/geometry.h"

inline constexpr int kMouseoverLines = 32;
inline constexpr int kMouseoverLineBytes = 256;

extern char g_mouseover_lines[kMouseoverLines][kMouseoverLineBytes];
extern int16_t g_mouseover_count;

// Starts an empty box beside the anchor (nullptr: none) and clears its lines.
void begin_mouseover(const screen_rect* anchor, int16_t offset, int16_t side, int16_t width);
// Appends a line (an empty text adds nothing); with 32 lines already there logs "Too many
// lines in mouseover text." (kind 0) and adds nothing.
void add_mouseover_line(const char* text);

// Draws the box built during the frame.
void draw_mouseover();
