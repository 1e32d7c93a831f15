/*
 * Collects the lines of one mouseover box in parallel arrays, then sizes, places and draws it.
 * begin_mouseover must come first, since it clears the box and fixes the anchor; the add functions
 * append lines and the set functions adjust the last one. draw_mouseover lays the lines out twice
 * with the same routine, once at alpha 0 to learn the size and once visibly, with
 * place_mouseover_box choosing the position in between. A box without lines draws nothing.
 */
#include "ui/mouseover.h"

#include <cstdio>
#include <iterator>

#include "platform/platform.h"
#include "shell/drawing.h"
#include "shell/startup.h"  // g_window_inner_rect
#include "ui/message_log.h"
#include "ui/text_draw.h"
#include "world/pictures.h"
#include "world/session_state.h"

char g_mouseover_lines[kMouseoverLines][kMouseoverLineBytes];
int16_t g_mouseover_kinds[kMouseoverLines] = {
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
// Doubles as the height of a gap line; for text it is the left indent in pixels.
int16_t g_mouseover_indents[kMouseoverLines];
int16_t g_mouseover_colours[kMouseoverLines];
int16_t g_mouseover_large[kMouseoverLines];
int16_t g_mouseover_pictures[kMouseoverLines];
int16_t g_mouseover_last = -1;
screen_rect g_mouseover_anchor = {0, 0, 0, 0};
int16_t g_mouseover_side = 0;
int16_t g_mouseover_width = 0;

namespace {

constexpr int16_t kLargeTextSize = 14;
constexpr int16_t kLineHeight = 16;
constexpr int16_t kSeparatorAdvance = 14;
constexpr int16_t kPanelMargin = 8;
constexpr int16_t kPanelBoundsInset = 16;
constexpr float kPanelAlpha = 0.75f;

struct rgb31 {
  int16_t r, g, b;
};
constexpr rgb31 kLineColours[] = {{31, 31, 31}, {31, 21, 21}, {21, 31, 21}, {21, 21, 31}, {25, 25, 25}};

// The one picture the picture lines show, kept across frames until another number is shown.
kit::KGraphic* g_cached_picture = nullptr;
int16_t g_cached_number = -1;

rgb31 colour_of(int16_t code) {
  return code >= 0 && code < static_cast<int16_t>(std::size(kLineColours)) ? kLineColours[code]
                                                                          : kLineColours[0];
}

// The index of a new line, or -1 (logged) when the box is full.
int16_t append(int16_t kind) {
  // A full box drops the new line. Callers with more to store test for -1 first, so they do not
  // write outside the arrays.
  if (g_mouseover_last >= kMouseoverLines - 1) {
    add_log_message("Too many lines in mouseover text.", kLogOrdinary);
    return -1;
  }
  const int16_t i = ++g_mouseover_last;
  g_mouseover_kinds[i] = kind;
  g_mouseover_indents[i] = 0;
  g_mouseover_colours[i] = 0;
  g_mouseover_large[i] = 0;
  g_mouseover_pictures[i] = -1;
  g_mouseover_lines[i][0] = '\0';
  return i;
}

// The picture of a picture line, loading it into the cache when another is held there.
kit::KGraphic* line_picture(int16_t number) {
  if (number <= 0) return nullptr;
  if (number != g_cached_number) {
    // The cache owns the picture: asking for another number deletes the one handed out before, so
    // callers must not hold on to the pointer.
    delete g_cached_picture;
    g_cached_picture = nullptr;
    // Recorded before loading, so a number whose picture fails to load is not tried again at every
    // drawing.
    g_cached_number = number;
    load_pict(g_cached_picture, number);
  }
  return g_cached_picture;
}

// Also true of an empty box, so callers rule that out by the first line's kind. A lone text line
// is drawn outlined and centred, without a panel.
bool one_line_box() { return g_mouseover_kinds[1] == kMouseoverFree; }

// Lays the lines out from (x, y) at the alpha, drawing them (nothing visible at alpha 0), and
// reports the height and width of what was laid out.
void draw_mouseover_lines(int16_t y, int16_t x, float alpha, int16_t& height, int16_t& width) {
  screen_rect line = make_screen_rect(y, x, y + kLineHeight, x + g_mouseover_width + 10);
  set_draw_alpha(alpha);
  const bool single = one_line_box();
  for (int i = 0; i < kMouseoverLines; ++i) {
    int advance = 0;
    switch (g_mouseover_kinds[i]) {
      case kMouseoverText: {
        const screen_rect where = make_screen_rect(line.top, line.left + g_mouseover_indents[i], line.bottom, line.right);
        const int16_t size = g_mouseover_large[i] ? kLargeTextSize : label_text_size();
        if (single) {
          draw_outlined_text(kTextCentred, size, g_mouseover_lines[i], 0, where);
        } else {
          const rgb31 c = colour_of(g_mouseover_colours[i]);
          draw_text_in_rect(kTextWrapped, g_mouseover_lines[i], size, c.r, c.g, c.b, where);
        }
        // g_text_height is read straight after the text is drawn, which is why the measuring pass
        // draws too, at alpha 0.
        advance = g_text_height + 3;
        break;
      }
      case kMouseoverSeparator:
        fill_rect(make_screen_rect(line.top + 7, x + 15, line.top + 9, line.right - 15), 25, 25, 25, alpha / 2);
        advance = kSeparatorAdvance;
        break;
      case kMouseoverGap:
        advance = g_mouseover_indents[i];
        break;
      case kMouseoverPicture: {
        kit::KGraphic* picture = line_picture(g_mouseover_pictures[i]);
        if (picture == nullptr) break;  // a picture that cannot be loaded takes no room
        int16_t w = 0, h = 0;
        get_pict_size(picture, w, h);
        const screen_rect where = make_screen_rect(line.top, x, line.top + h, x + w);
        // The size comes from the picture itself, so the measuring pass can skip the drawing.
        if (alpha > 0.0f) {
          draw_graphic(picture, make_screen_rect(0, 0, h, w), where, kBlitPlain, 0, 0);
          draw_graphic(picture, make_screen_rect(0, 0, h, w), where, kBlitTinted, 0, 0);
          frame_rect(where, 0, 0, 0, alpha);
        }
        advance = h + 7;
        break;
      }
      default:
        break;  // free lines take no room
    }
    line.top = static_cast<int16_t>(line.top + advance);
    line.bottom = static_cast<int16_t>(line.bottom + advance);
  }
  // Alpha is drawing state shared with whatever is drawn next, so it returns to opaque.
  set_draw_alpha(1.0f);
  height = static_cast<int16_t>(line.bottom - 13 - y);
  width = static_cast<int16_t>(g_mouseover_width + 10);
}

}  // namespace

void begin_mouseover(const screen_rect* anchor, const draw_origin* origin, int16_t side,
                     int16_t width) {
  for (int i = 0; i < kMouseoverLines; ++i) {
    g_mouseover_kinds[i] = kMouseoverFree;
    g_mouseover_pictures[i] = -1;
    g_mouseover_indents[i] = 0;
    g_mouseover_colours[i] = 0;
    g_mouseover_large[i] = 0;
    g_mouseover_lines[i][0] = '\0';
  }
  g_mouseover_last = -1;
  // A null anchor stands for an empty rectangle at (0, 0). The origin, when given, is added next,
  // so the stored anchor no longer depends on it.
  g_mouseover_anchor = anchor != nullptr ? *anchor : screen_rect{0, 0, 0, 0};
  if (origin != nullptr)
    g_mouseover_anchor = make_screen_rect(g_mouseover_anchor.top + origin->top, g_mouseover_anchor.left + origin->left,
                              g_mouseover_anchor.bottom + origin->top, g_mouseover_anchor.right + origin->left);
  g_mouseover_side = side;
  g_mouseover_width = width;
}

void add_mouseover_line(const char* text) {
  // Empty text adds nothing, so a set function called next acts on the line before it.
  if (text == nullptr || text[0] == '\0') return;
  const int16_t i = append(kMouseoverText);
  if (i >= 0) std::snprintf(g_mouseover_lines[i], kMouseoverLineBytes, "%s", text);
}

void add_mouseover_numbers_line(int16_t first, const char* prefix, const char* middle,
                                int16_t second, const char* suffix) {
  const int16_t i = append(kMouseoverText);
  if (i < 0) return;
  char* line = g_mouseover_lines[i];
  // -1 leaves a number out, so it cannot be displayed itself. First 5 and second -1 with "Costs ",
  // " gold" and "." give "Costs 5 gold."
  if (first == -1 && second == -1)
    std::snprintf(line, kMouseoverLineBytes, "%s%s%s", prefix, middle, suffix);
  else if (first == -1)
    std::snprintf(line, kMouseoverLineBytes, "%s%s%d%s", prefix, middle, second, suffix);
  else if (second == -1)
    std::snprintf(line, kMouseoverLineBytes, "%s%d%s%s", prefix, first, middle, suffix);
  else
    std::snprintf(line, kMouseoverLineBytes, "%s%d%s%d%s", prefix, first, middle, second, suffix);
}

void add_mouseover_separator() { append(kMouseoverSeparator); }

void add_mouseover_spacer(int16_t height) {
  const int16_t i = append(kMouseoverGap);
  if (i >= 0) g_mouseover_indents[i] = height;
}

void add_mouseover_picture(int16_t number) {
  const int16_t i = append(kMouseoverPicture);
  if (i >= 0) g_mouseover_pictures[i] = number;
}

void set_mouseover_indent(int16_t pixels) {
  // On a gap line this replaces the height given to add_mouseover_spacer.
  if (g_mouseover_last >= 0) g_mouseover_indents[g_mouseover_last] = pixels;
}

void set_mouseover_colour(int16_t code) {
  if (g_mouseover_last >= 0) g_mouseover_colours[g_mouseover_last] = code;
}

void set_mouseover_large(int16_t flag) {
  if (g_mouseover_last >= 0) g_mouseover_large[g_mouseover_last] = flag;
}

screen_rect place_mouseover_box(screen_rect anchor, int16_t side, int16_t height, int16_t width,
                                bool panel, screen_rect bounds) {
  const int h = height, w = width;
  // Starts centred on the anchor; the chosen side then changes only one axis, so a box on the left
  // stays centred vertically.
  int left = anchor.left + ((anchor.right - anchor.left) - w) / 2;
  int top = anchor.top + ((anchor.bottom - anchor.top) - h) / 2;
  const int room_below = (bounds.bottom - bounds.top) - anchor.bottom;
  const int room_right = (bounds.right - bounds.left) - anchor.right;
  const int above = anchor.top - 4 - h, below = anchor.bottom + 4;
  const int beside_left = anchor.left - 9 - w, beside_right = anchor.right + 9;
  // Takes the opposite side when the wanted one lacks room. For kMouseoverLeft and a box 235 wide,
  // an anchor at left 300 gives left 56, while one from 200 to 264 gives 273, on its right.
  if (side == kMouseoverAbove)
    top = h < anchor.top ? above : below;
  else if (side == kMouseoverLeft)
    left = w < anchor.left ? beside_left : beside_right;
  else if (side == kMouseoverBelow)
    top = h < room_below ? below : above;
  else if (side == kMouseoverRight)
    left = w < room_right ? beside_right : beside_left;
  // The panel is drawn 8 pixels beyond the box on each side, so an inset of 16 keeps its frame 8
  // pixels off the bounds when the box fits.
  if (panel)
    bounds = make_screen_rect(bounds.top + kPanelBoundsInset, bounds.left + kPanelBoundsInset,
                  bounds.bottom - kPanelBoundsInset, bounds.right - kPanelBoundsInset);
  // Without room on either side this pushes the box back into the bounds, where it may cover the
  // anchor.
  return move_screen_rect_inside(make_screen_rect(top, left, top + h, left + w), bounds);
}

void measure_mouseover(int16_t& height, int16_t& width) {
  height = width = 0;
  if (g_mouseover_kinds[0] == kMouseoverFree) return;
  draw_mouseover_lines(0, 0, 0.0f, height, width);
}

void draw_mouseover() {
  if (g_mouseover_kinds[0] == kMouseoverFree) return;
  const bool panel = !one_line_box();
  int16_t h = 0, w = 0;
  measure_mouseover(h, w);
  const screen_rect box =
      place_mouseover_box(g_mouseover_anchor, g_mouseover_side, h, w, panel, g_window_inner_rect);
  if (panel) {
    const screen_rect back = make_screen_rect(box.top - kPanelMargin, box.left - kPanelMargin,
                                  box.bottom + kPanelMargin, box.right + kPanelMargin);
    fill_rect(back, 0, 0, 0, kPanelAlpha);
    frame_rect(back, 31, 31, 31, kPanelAlpha);
  }
  draw_mouseover_lines(box.top, box.left, 1.0f, h, w);
}

KEEP_SESSION_STATE(g_mouseover_anchor, g_mouseover_colours, g_mouseover_indents, g_mouseover_kinds,
                   g_mouseover_large, g_mouseover_last, g_mouseover_lines, g_mouseover_pictures,
                   g_mouseover_side, g_mouseover_width);
KEEP_LOADED_OWNED(g_cached_picture);
KEEP_LOADED_STATE(g_cached_number);
