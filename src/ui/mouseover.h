// The mouseover box: the help shown beside whatever the pointer rests on. The frame empties it
// at its start, the code that draws the thing under the pointer fills it (up to 32 lines of
// text, separators, gaps and pictures), and the frame draws it near its end, above the windows
// and below the cursor. A one-line box is an outlined caption; a longer one sits on a dark panel.
#pragma once

#include <cstdint>

#include "shell/drawing.h"   // draw_origin
#include "world/geometry.h"  // screen_rect

inline constexpr int kMouseoverLines = 32;
inline constexpr int kMouseoverLineBytes = 512;

// Line kinds.
inline constexpr int16_t kMouseoverFree = -1;
inline constexpr int16_t kMouseoverText = 0;
inline constexpr int16_t kMouseoverSeparator = 1;
inline constexpr int16_t kMouseoverGap = 2;
inline constexpr int16_t kMouseoverPicture = 3;

// Preferred sides (any other value: centred on the anchor).
inline constexpr int16_t kMouseoverAbove = 0;
inline constexpr int16_t kMouseoverLeft = 1;
inline constexpr int16_t kMouseoverBelow = 2;
inline constexpr int16_t kMouseoverRight = 3;

extern char g_mouseover_lines[kMouseoverLines][kMouseoverLineBytes];
extern int16_t g_mouseover_kinds[kMouseoverLines];
extern int16_t g_mouseover_indents[kMouseoverLines];  // for a gap: its height
extern int16_t g_mouseover_colours[kMouseoverLines];  // 0 white, 1 red, 2 green, 3 blue, 4 grey
extern int16_t g_mouseover_large[kMouseoverLines];
extern int16_t g_mouseover_pictures[kMouseoverLines];
// Index of the last line added; -1 while the box is empty.
extern int16_t g_mouseover_last;
// The thing the box explains (window coordinates), the preferred side and the text width.
extern screen_rect g_mouseover_anchor;
extern int16_t g_mouseover_side;
extern int16_t g_mouseover_width;

// Empties the box and sets its anchor (nullptr: none, (0, 0, 0, 0)), side and width; origin,
// when given, is the top-left corner of the window the anchor is relative to.
void begin_mouseover(const screen_rect* anchor, const draw_origin* origin, int16_t side,
                     int16_t width);
// Appends a text line (indent 0, white, normal size); an empty text adds nothing. Every append
// refuses a 33rd line with "Too many lines in mouseover text." (kind 0).
void add_mouseover_line(const char* text);
// Appends prefix, first, middle, second and suffix joined; a number of -1 is left out. Added
// even when the result is empty.
void add_mouseover_numbers_line(int16_t first, const char* prefix, const char* middle,
                                int16_t second, const char* suffix);
void add_mouseover_separator();
// A gap of height pixels.
void add_mouseover_spacer(int16_t height);
// A line showing picture number (at its own size).
void add_mouseover_picture(int16_t number);
// Indent, colour code and large flag of the last line added; nothing while the box is empty.
void set_mouseover_indent(int16_t pixels);
void set_mouseover_colour(int16_t code);
void set_mouseover_large(int16_t flag);

// Where a box of h x w is put beside the anchor: centred on it, then moved to the preferred
// side when it fits there (else to the opposite side), then kept inside the bounds (shrunk by
// a further 16 pixels for a panel box).
screen_rect place_mouseover_box(screen_rect anchor, int16_t side, int16_t height, int16_t width,
                                bool panel, screen_rect bounds);
// The size of the box as drawn (height 0 for an empty box).
void measure_mouseover(int16_t& height, int16_t& width);
// Draws the box (once per frame, by the frame drawing).
void draw_mouseover();
