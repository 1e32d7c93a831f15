// Bitmap-font text drawing: every text of the game comes from one glyph sheet (picture 290) in
// five font sizes, wrapped, centred or on one line, with '|' as a forced line break.
#pragma once

#include <cstdint>

#include "shell/drawing.h"   // draw_origin
#include "world/geometry.h"  // screen_rect

namespace kit {
class KGraphic;
}

// The glyph sheet, picture 290 (loaded by init_game, or earlier by the screen-size dialog).
extern kit::KGraphic* g_font_sheet;
// The font measuring and glyph drawing use: index 0..4 for sizes 12, 14, 15, 16, 24. Set by
// every draw_text_in_rect and draw_text_bubble; the 12 font until then.
extern int16_t g_cur_font;
// Height in pixels of the text drawn last by draw_text_in_rect: line height x lines produced.
extern int16_t g_text_height;

// Text draw modes.
inline constexpr int16_t kTextWrapped = 0;
inline constexpr int16_t kTextCentred = 1;
inline constexpr int16_t kTextOneLine = 2;

inline constexpr int kTextBufferBytes = 512;  // texts of 512 characters or more draw nothing

// Draws text in rect (window coordinates; moved inside the window first, size kept); colour on
// the 0..31 scale; size a requested font size. Empty texts, texts of 512 characters or more and
// unknown modes draw nothing.
void draw_text_in_rect(int16_t mode, const char* text, int16_t size, int16_t r, int16_t g,
                       int16_t b, screen_rect rect);
// The same with rect relative to origin (a window's top-left corner).
void draw_text_in_rect_at(const char* text, int16_t mode, int16_t size, int16_t r, int16_t g,
                          int16_t b, draw_origin origin, screen_rect rect);

// Width of the text in g_cur_font: the offset at which its last character starts (the last
// glyph's own width is not counted); bytes above 0x7F are folded as drawing folds them.
int16_t measure_text_width(const char* text);
// The x offset at which each character of text starts in g_cur_font, and after the last one
// the offset where a next character would start; offsets holds kTextBufferBytes + 1 entries.
// Measures at most kTextBufferBytes characters; returns how many it measured.
int16_t measure_glyph_offsets(const char* text, int16_t* offsets);
// The size for labels and mouseover lines: 15 with the large-text setting, else 10.
int16_t label_text_size();

// Outlined text: four outline passes one pixel right, down, left and up, then the fill, in one
// of the colour schemes 0..4 (another scheme draws nothing).
void draw_outlined_text(int16_t mode, int16_t size, const char* text, int16_t scheme,
                        screen_rect rect);
void draw_outlined_text_at(int16_t mode, int16_t size, const char* text, int16_t scheme,
                           draw_origin origin, screen_rect rect);
// An outlined one-line caption centred height_above pixels above the anchor box; not drawn when
// it would come within 15 pixels of a window edge.
void draw_text_bubble(const char* text, int16_t height_above, int16_t scheme, int16_t size,
                      screen_rect anchor);
// Where draw_text_bubble puts its caption (measuring sets g_cur_font); false when it is not
// drawn.
bool text_bubble_rect(const char* text, int16_t height_above, int16_t size, screen_rect anchor,
                      screen_rect& out);

// ---- Layout, as draw_text_in_rect does it (exposed for the tests) ----

// One run of glyphs drawn on one line: characters first .. first + count - 1 of the folded
// text, the first one's top-left corner at (x, y).
struct text_run {
  int16_t first;
  int16_t count;
  int16_t x;
  int16_t y;
};
struct text_layout {
  char text[kTextBufferBytes];  // the folded copy; a '|' that broke a line became a space
  int16_t length;
  int16_t font;    // index 0..4
  int16_t height;  // what g_text_height becomes
  int16_t run_count;
  text_run runs[kTextBufferBytes];
  int16_t offsets[kTextBufferBytes + 1];  // where each character starts, as measured
};
// Lays the text out as draw_text_in_rect would draw it; false (out untouched) for an empty text
// or one of 512 characters or more. An unknown mode lays out no runs.
bool lay_out_text(int16_t mode, const char* text, int16_t size, screen_rect rect, text_layout& out);

// Every glyph blit of the text drawing goes through this hook: the sheet's source rectangle,
// the destination, and the colour on the 0..31 scale. The game's hook draws a tinted blit
// from g_font_sheet; tests put in their own to see what would be drawn.
using glyph_blit_hook = void (*)(screen_rect source, screen_rect destination, int16_t r, int16_t g,
                                 int16_t b);
extern glyph_blit_hook g_glyph_blit;
void blit_glyph_from_sheet(screen_rect source, screen_rect destination, int16_t r, int16_t g,
                           int16_t b);
