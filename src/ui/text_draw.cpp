/*
 * Turns strings into glyph blits from one font sheet. lay_out_text folds the bytes, adds up the
 * glyph offsets and splits the text into runs, and draw_text_in_rect sends each run glyph by glyph
 * through g_glyph_blit. Outlined text is the same drawing repeated with shifts, and bubbles
 * measure their text first and are drawn only if they fit the window. Drawing and text_bubble_rect
 * leave their font in g_cur_font, and the measuring functions use whatever font stands there.
 */
#include "ui/text_draw.h"

#include <cstring>

#include "shell/drawing.h"
#include "shell/frame_draw.h"  // g_cutscene_mode
#include "shell/settings.h"
#include "shell/startup.h"  // g_window_rect
#include "ui/font_tables.h"
#include "world/session_state.h"

kit::KGraphic* g_font_sheet = nullptr;
// The measuring functions take no font argument, so a caller must have this set to the font it
// means to draw with.
int16_t g_cur_font = 0;
int16_t g_text_height = 0;
glyph_blit_hook g_glyph_blit = blit_glyph_from_sheet;

namespace {

constexpr int16_t kFont12 = 0;
constexpr int16_t kFont15 = 2;
constexpr int kOutlineSchemes = 5;
constexpr int16_t kBubbleHeight = 12;
constexpr int16_t kBubbleMargin = 15;

// Colour channels run from 0 to 31, and blit_glyph_from_sheet scales them to 0..1.
struct rgb31 {
  int16_t r, g, b;
};
struct outline_scheme {
  rgb31 outline;
  rgb31 fill;
};
constexpr outline_scheme kOutlineSchemeColours[kOutlineSchemes] = {
    {{0, 0, 0}, {31, 27, 27}}, {{31, 27, 27}, {0, 0, 0}}, {{0, 0, 0}, {31, 17, 17}},
    {{0, 0, 0}, {21, 27, 17}}, {{0, 0, 0}, {21, 17, 27}},
};

// The sheet has glyphs for 7-bit characters only: a few typographic bytes of the old 8-bit
// code pages keep their look, every other high byte shows as a blank.
char fold_byte(char c) {
  // Plain char may be signed, which would make the high bytes negative and all the tests below
  // fail.
  const auto u = static_cast<unsigned char>(c);
  if (u == 0xC4 || u == 0xD0) return '-';
  if (u == 0xD2 || u == 0xD3) return '"';
  if (u == 0xD4 || u == 0xD5) return '\'';
  if (u > 0x7F) return ' ';
  return c;
}

int16_t glyph_of(char c) {
  // The mask keeps the index within 0..127 even for a byte that was not folded.
  return g_glyph_of_char[static_cast<unsigned char>(c) & 0x7F];
}

// Offsets of the first n characters of an already folded text in the given font; offsets gets
// n + 1 entries.
void glyph_offsets(int16_t font, const char* text, int n, int16_t* offsets) {
  // Running sums: entry i is the left edge of character i and entry n the full width, so the width
  // of any stretch is one subtraction.
  offsets[0] = 0;
  for (int i = 0; i < n; ++i)
    offsets[i + 1] = static_cast<int16_t>(offsets[i] + glyph_advance(font, glyph_of(text[i])));
}

// Copies and folds at most kTextBufferBytes characters; returns the length copied.
int fold_copy(const char* text, char* out) {
  // No terminator is written, so callers must go by the returned count.
  int n = 0;
  while (n < kTextBufferBytes && text[n] != '\0') {
    out[n] = fold_byte(text[n]);
    ++n;
  }
  return n;
}

void add_run(text_layout& out, int first, int count, int x, int y) {
  out.runs[out.run_count++] = {static_cast<int16_t>(first), static_cast<int16_t>(count),
                               static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

// Wrapping: break at the last space before the line gets too wide, or at a '|'. A word wider
// than the line is not split, and lines are not cut at the rectangle's bottom.
void wrap_text(text_layout& out, const int16_t* offsets, screen_rect rect, int16_t line_height) {
  char* t = out.text;
  const int n = out.length;
  // The text starts 2 pixels in, and the other 4 stay free at the right.
  const int available = (rect.right - rect.left) - 6;
  const int x = rect.left + 2;
  int y = rect.top + 2;
  int s = 0;  // start of the current line
  int b = 0;  // the character after the last space seen
  for (int i = 0; i < n; ++i) {
    const bool bar = t[i] == '|';
    // The width measured is that of the characters before i. The test b > s asks for a space on
    // this line, without which a long word would be cut into empty runs.
    if ((offsets[i] - offsets[s] > available && b > s) || bar) {
      if (bar) {
        // For "ab|cd", i is 2 and b becomes 3: the run covers 3 - 1 - 0 = 2 characters, and the
        // next line starts at 3.
        b = i + 1;
        t[i] = ' ';
      }
      add_run(out, s, b - 1 - s, x, y);  // the space at b - 1 is dropped
      out.height = static_cast<int16_t>(out.height + line_height);
      y += line_height;
      s = b;
      if (bar) ++i;  // the character after a break is taken without the width test
    }
    // The skip after a bar can move i to n, so the bound is tested again before the character is
    // read.
    if (i < n && t[i] == ' ') b = i + 1;
  }
  // A last line of one or two characters is not drawn; its height is already counted.
  if (n - s >= 3) add_run(out, s, n - s, x, y);
}

void draw_glyph_run(const char* text, const int16_t* offsets, const text_run& run, int16_t font,
                    int16_t r, int16_t g, int16_t b) {
  for (int i = run.first; i < run.first + run.count; ++i) {
    const int16_t glyph = glyph_of(text[i]);
    if (glyph == kBlankGlyph) continue;  // advances, never drawn
    const glyph_rect cell = glyph_source_rect(font, glyph);
    const screen_rect source = {cell.top, cell.left, cell.bottom, cell.right};
    // Offsets count from the start of the whole text. Taking off that of the run's first character
    // makes each wrapped line begin at run.x.
    const int x = run.x + offsets[i] - offsets[run.first];
    const screen_rect destination = {run.y, static_cast<int16_t>(x),
                                     static_cast<int16_t>(run.y + cell.bottom - cell.top),
                                     static_cast<int16_t>(x + cell.right - cell.left)};
    g_glyph_blit(source, destination, r, g, b);
  }
}

screen_rect moved(draw_origin origin, screen_rect rect) {
  return {static_cast<int16_t>(rect.top + origin.top),
          static_cast<int16_t>(rect.left + origin.left),
          static_cast<int16_t>(rect.bottom + origin.top),
          static_cast<int16_t>(rect.right + origin.left)};
}

screen_rect shifted(screen_rect rect, int dx, int dy) {
  // draw_origin holds top before left, so dy goes first.
  return moved({static_cast<int16_t>(dy), static_cast<int16_t>(dx)}, rect);
}

}  // namespace

void blit_glyph_from_sheet(screen_rect source, screen_rect destination, int16_t r, int16_t g,
                           int16_t b) {
  // The tint divides by 31, so channel 31 gives full strength 1.0.
  g_draw_tint = {r / 31.0f, g / 31.0f, b / 31.0f};
  draw_graphic(g_font_sheet, source, destination, kBlitTinted, 0, 0);
}

bool lay_out_text(int16_t mode, const char* text, int16_t size, screen_rect rect,
                  text_layout& out) {
  // The rectangle is moved into the window before anything is placed, so every run position
  // follows from the moved one.
  rect = move_screen_rect_inside(rect, g_window_rect);
  if (text == nullptr || text[0] == '\0') return false;
  const size_t length = strnlen(text, kTextBufferBytes);
  // Text that fills the buffer or more is refused whole, not cut short, which leaves room for the
  // terminator below.
  if (length >= static_cast<size_t>(kTextBufferBytes)) return false;

  out.font = static_cast<int16_t>(font_index_for_size(size));
  const auto line_height = static_cast<int16_t>(font_line_height(out.font));
  // Counts the first line; wrap_text adds one line height per break, so two breaks give three
  // lines.
  out.height = line_height;
  out.run_count = 0;
  out.length = static_cast<int16_t>(length);
  for (size_t i = 0; i < length; ++i) {
    // One bar turns a one-line text into a wrapped one. Centred text is not switched, and a bar in
    // it stays an ordinary character.
    if (text[i] == '|' && mode == kTextOneLine) mode = kTextWrapped;
    out.text[i] = fold_byte(text[i]);
  }
  out.text[length] = '\0';

  const int16_t* offsets = out.offsets;
  glyph_offsets(out.font, out.text, out.length, out.offsets);
  if (mode == kTextOneLine) {
    add_run(out, 0, out.length, rect.left + 2, rect.top + 2);
  } else if (mode == kTextCentred) {
    const int width = offsets[out.length - 1];  // the last glyph's own width is not counted
    // In a box from 100 to 300, a width of 80 starts the text at 200 - 40 + 2 = 162.
    add_run(out, 0, out.length, (rect.left + rect.right) / 2 - width / 2 + 2,
            (rect.top + rect.bottom - line_height) / 2 + 2);
  } else if (mode == kTextWrapped) {
    wrap_text(out, offsets, rect, line_height);
  }
  return true;
}

void draw_text_in_rect(int16_t mode, const char* text, int16_t size, int16_t r, int16_t g,
                       int16_t b, screen_rect rect) {
  text_layout layout;
  if (!lay_out_text(mode, text, size, rect, layout)) return;
  // Font and height are left for the caller to read. Text that could not be laid out changes
  // neither.
  g_cur_font = layout.font;
  g_text_height = layout.height;
  for (int i = 0; i < layout.run_count; ++i)
    draw_glyph_run(layout.text, layout.offsets, layout.runs[i], layout.font, r, g, b);
}

void draw_text_in_rect_at(const char* text, int16_t mode, int16_t size, int16_t r, int16_t g,
                          int16_t b, draw_origin origin, screen_rect rect) {
  draw_text_in_rect(mode, text, size, r, g, b, moved(origin, rect));
}

// offsets needs room for one entry more than the characters. Null counts as empty and writes the
// single entry 0.
int16_t measure_glyph_offsets(const char* text, int16_t* offsets) {
  char folded[kTextBufferBytes];
  const int n = text == nullptr ? 0 : fold_copy(text, folded);
  glyph_offsets(g_cur_font, folded, n, offsets);
  return static_cast<int16_t>(n);
}

int16_t measure_text_width(const char* text) {
  int16_t offsets[kTextBufferBytes + 1];
  const int16_t n = measure_glyph_offsets(text, offsets);
  // The left edge of the last character, so its own width is left out, as in centring; a single
  // character measures 0.
  return n == 0 ? 0 : offsets[n - 1];
}

int16_t label_text_size() {
  return g_settings.large_text != 0 ? 15 : 10;
}

void draw_outlined_text(int16_t mode, int16_t size, const char* text, int16_t scheme,
                        screen_rect rect) {
  // An unknown scheme draws nothing at all.
  if (scheme < 0 || scheme >= kOutlineSchemes) return;
  const outline_scheme& colours = kOutlineSchemeColours[scheme];
  constexpr int kOutlineShifts[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  // Four copies, each one pixel off in one direction, form the outline. The fill has to come last,
  // or they would cover it.
  for (const auto& shift : kOutlineShifts)
    draw_text_in_rect(mode, text, size, colours.outline.r, colours.outline.g, colours.outline.b,
                      shifted(rect, shift[0], shift[1]));
  draw_text_in_rect(mode, text, size, colours.fill.r, colours.fill.g, colours.fill.b, rect);
}

void draw_outlined_text_at(int16_t mode, int16_t size, const char* text, int16_t scheme,
                           draw_origin origin, screen_rect rect) {
  draw_outlined_text(mode, size, text, scheme, moved(origin, rect));
}

// Fills out in either case; the result tells whether the box keeps kBubbleMargin from every window
// edge.
bool text_bubble_rect(const char* text, int16_t height_above, int16_t size, screen_rect anchor,
                      screen_rect& out) {
  if (g_cutscene_mode) size = 14;
  // Has to be set before the measuring, which reads g_cur_font.
  g_cur_font = size >= 14 ? kFont15 : kFont12;
  const int width = measure_text_width(text);
  const int cx = (anchor.left + anchor.right) / 2;
  int left = cx - width / 2;
  int right = cx + width / 2;
  const int top = anchor.top - height_above;
  const int bottom = top + kBubbleHeight;
  // Wider text is moved right by an eighth of its width: around 200, a width of 80 first gives
  // 160..240, then 170..250.
  if (width >= 50) {
    left += width / 8;
    right += width / 8;
  }
  out = {static_cast<int16_t>(top), static_cast<int16_t>(left), static_cast<int16_t>(bottom),
         static_cast<int16_t>(right)};
  return left >= g_window_rect.left + kBubbleMargin && top >= g_window_rect.top + kBubbleMargin &&
         right <= g_window_rect.right - kBubbleMargin &&
         bottom <= g_window_rect.bottom - kBubbleMargin;
}

void draw_text_bubble(const char* text, int16_t height_above, int16_t scheme, int16_t size,
                      screen_rect anchor) {
  screen_rect rect;
  if (!text_bubble_rect(text, height_above, size, anchor, rect)) return;
  // text_bubble_rect changed only its own copy of size, so the cutscene size is applied again for
  // the drawing.
  if (g_cutscene_mode) size = 14;
  draw_outlined_text(kTextOneLine, size == 10 ? label_text_size() : 15, text, scheme, rect);
}

KEEP_LOADED_OWNED(g_font_sheet);
KEEP_SESSION_STATE(g_cur_font, g_text_height);
KEEP_SESSION_STATE([] { g_glyph_blit = blit_glyph_from_sheet; });
