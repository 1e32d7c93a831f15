// Bitmap-font text: glyph choice, measuring, the three layout modes with '|' breaks, outlined
// text and the caption bubble, checked through the layout and the glyph blits it makes, plus
// one real draw from the sample world's glyph sheet read back from the window.
#include "ui/text_draw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "shell/drawing.h"
#include "shell/frame_draw.h"
#include "shell/game_area.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "support/test_world.h"
#include "ui/font_tables.h"
#include "world/pictures.h"

// Rectangles compare and print in the test output (global, where lookup finds them).
bool operator==(screen_rect a, screen_rect b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}
// Printed as top, left, bottom, right, the order of the initialisers in the tables, so a failure
// can be compared with its row directly.
std::ostream& operator<<(std::ostream& os, screen_rect r) {
  return os << '{' << r.top << ',' << r.left << ',' << r.bottom << ',' << r.right << '}';
}

namespace {

struct blit {
  screen_rect source;
  screen_rect destination;
  int16_t r, g, b;
};
// Holds the glyphs in the order they were drawn; tests that draw more than once clear it in
// between.
std::vector<blit> g_blits;

void record_blit(screen_rect source, screen_rect destination, int16_t r, int16_t g, int16_t b) {
  g_blits.push_back({source, destination, r, g, b});
}

// Needs neither a window nor a glyph sheet: the blit function is replaced by record_blit, and the
// tests look at the rectangles and colours it was given.
class TextDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    // 600 high and 800 wide. The rule that moves a rectangle inside and the bubble's edge rule
    // both work against these bounds, so the expected numbers depend on them.
    g_window_rect = {0, 0, 600, 800};
    g_blits.clear();
    g_glyph_blit = record_blit;
    g_cutscene_mode = 0;
    g_settings.large_text = 0;
  }
  // TextOnScreen does not set the blit function itself, so a recorder left behind would keep its
  // glyph off the screen.
  void TearDown() override { g_glyph_blit = blit_glyph_from_sheet; }
};

// The lines a layout draws, as text and pen position.
struct line {
  std::string text;
  int x, y;
  bool operator==(const line&) const = default;
};
// A run is a slice of the layout's own text buffer, given by first and count, so the text is cut
// out of that buffer and not out of the string passed in.
std::vector<line> lines_of(const text_layout& layout) {
  std::vector<line> out;
  for (int i = 0; i < layout.run_count; ++i) {
    const text_run& run = layout.runs[i];
    out.push_back({std::string(layout.text + run.first, run.count), run.x, run.y});
  }
  return out;
}
std::ostream& operator<<(std::ostream& os, const line& l) {
  return os << '"' << l.text << "\"@(" << l.x << ',' << l.y << ')';
}

TEST(GlyphMap, CharactersShowTheirGlyphs) {
  const std::pair<char, int> cases[] = {
      {'A', 0},  {'Z', 25}, {'a', 26},  {'z', 51}, {'0', 52},  {'9', 61},    {'!', 62},
      {'@', 63}, {'#', 64}, {'$', 65},  {'%', 66}, {'^', 67},  {'&', 68},    {'*', 69},
      {'(', 70}, {')', 71}, {'`', 72},  {'~', 73}, {'.', 74},  {'-', 75},    {'_', 76},
      {'+', 77}, {'[', 78}, {'{', 79},  {']', 80}, {'}', 81},  {'\\', 82},   {'|', 83},
      {';', 84}, {':', 85}, {'\'', 86}, {'"', 87}, {',', 88},  {'<', 89},    {'>', 91},
      {'/', 92}, {'?', 93}, {'=', 95},  {' ', 94}, {'\t', 94}, {'\x01', 94}, {'\x7f', 94},
  };
  // The table gives the sheet's order: capitals from 0, small letters from 26, digits from 52,
  // then signs. Glyph 94 is the blank, which control characters share.
  for (const auto& [c, glyph] : cases) EXPECT_EQ(g_glyph_of_char[static_cast<int>(c)], glyph) << c;
  // No character maps to 90, the gap between '<' at 89 and '>' at 91.
  for (int c = 0; c < 128; ++c) EXPECT_NE(g_glyph_of_char[c], 90) << c;
}

// One character drawn alone takes its glyph from the right row and band of the sheet.
TEST_F(TextDraw, GlyphSourceRectanglesOfEverySheetRow) {
  struct Case {
    int16_t size;
    const char* text;
    screen_rect source;  // top, left, bottom, right
  } cases[] = {
      {12, "A", {4, 2, 18, 13}},       {12, "Z", {4, 274, 18, 283}},
      {12, "a", {36, 2, 50, 9}},       {12, "6", {36, 265, 50, 272}},
      {12, "7", {68, 3, 82, 10}},      {12, "=", {68, 141, 82, 149}},
      {14, "A", {198, 2, 212, 13}},    {14, "6", {230, 295, 244, 303}},
      {14, "=", {262, 181, 276, 191}}, {15, "Z", {96, 354, 115, 365}},
      {15, "a", {128, 2, 147, 11}},    {15, "7", {160, 2, 179, 11}},
      {16, "A", {291, 2, 308, 14}},    {16, "6", {323, 340, 340, 348}},
      {16, "=", {355, 211, 372, 222}}, {24, "Z", {391, 447, 413, 461}},
      {24, "a", {423, 2, 445, 14}},    {24, "7", {455, 3, 477, 13}},
  };
  // A font's band has three rows 32 pixels apart, the first up to 'Z', the second from 'a' to '6'
  // and the third from '7' on. For size 12 the tops are 4, 36 and 68; for size 24 they are 391,
  // 423 and 455.
  for (const Case& c : cases) {
    g_blits.clear();
    // The pen starts 2 pixels in from the rectangle's top and left, so {100, 200, ...} puts the
    // glyph at top 102, left 202.
    draw_text_in_rect(kTextOneLine, c.text, c.size, 31, 31, 31, {100, 200, 140, 400});
    ASSERT_EQ(g_blits.size(), 1u) << c.size << c.text;
    EXPECT_EQ(g_blits[0].source, c.source) << c.size << " " << c.text;
    // Drawn at the pen in the glyph's own size.
    const screen_rect& d = g_blits[0].destination;
    EXPECT_EQ(d.top, 102);
    EXPECT_EQ(d.left, 202);
    EXPECT_EQ(d.bottom - d.top, c.source.bottom - c.source.top);
    EXPECT_EQ(d.right - d.left, c.source.right - c.source.left);
  }
}

TEST_F(TextDraw, GlyphsAdvanceByWidthPlusSpacingAndTakeTheColour) {
  draw_text_in_rect(kTextOneLine, "AB", 12, 31, 10, 0, {10, 20, 40, 200});
  // The pen starts at 20 + 2 = 22 and A is 11 wide, so B begins at 33; this font adds no spacing.
  ASSERT_EQ(g_blits.size(), 2u);
  EXPECT_EQ(g_blits[0].destination, (screen_rect{12, 22, 26, 33}));  // A: 11 wide
  EXPECT_EQ(g_blits[1].destination, (screen_rect{12, 33, 26, 42}));  // B follows at 11
  EXPECT_EQ(g_blits[1].r, 31);
  EXPECT_EQ(g_blits[1].g, 10);
  EXPECT_EQ(g_blits[1].b, 0);
  g_blits.clear();
  draw_text_in_rect(kTextOneLine, "A A", 14, 0, 0, 0, {10, 20, 40, 200});
  ASSERT_EQ(g_blits.size(), 2u);  // the blank advances but is not drawn
  // Font 14: A 11 + 1 spacing, blank 5 + 1.
  EXPECT_EQ(g_blits[1].destination.left - g_blits[0].destination.left, 12 + 6);
}

TEST_F(TextDraw, MeasuringLeavesOutTheLastGlyph) {
  // Measuring uses whatever font is current, so the test picks one here instead of drawing
  // something first.
  g_cur_font = 0;
  EXPECT_EQ(measure_text_width(""), 0);
  EXPECT_EQ(measure_text_width("A"), 0);
  // The result is where the last glyph starts, not where it ends: "AB" gives A's 11, and "ABA"
  // gives 11 + 9 = 20.
  EXPECT_EQ(measure_text_width("AB"), 11);
  EXPECT_EQ(measure_text_width("ABA"), 20);
  // The literal is split because B is a hexadecimal digit, and "\xE9B" would be read as a single
  // escape. The sum is A 11 + blank 4 = 15, with B left out.
  EXPECT_EQ(measure_text_width("A\xE9"
                               "B"),
            15);   // a high byte measures as a blank (4)
  g_cur_font = 1;  // font 14: letter spacing 1
  EXPECT_EQ(measure_text_width("AB"), 12);
  // One entry more than the longest text, because the position after the last glyph is stored too.
  int16_t offsets[kTextBufferBytes + 1];
  EXPECT_EQ(measure_glyph_offsets("AB", offsets), 2);
  EXPECT_EQ(offsets[0], 0);
  EXPECT_EQ(offsets[1], 12);
  // Here the last glyph does count: the entry after B is 12 + 11 = 23, while measure_text_width
  // stops at 12.
  EXPECT_EQ(offsets[2], 12 + 11);
}

TEST_F(TextDraw, FontAndLineHeightByRequestedSize) {
  // Columns are requested size, font index and line height. Sizes outside the known ones, such as
  // 17 or 30, fall back to font 0, while 18 shares the font of 16, and 20 and 22 that of 24.
  const int cases[][3] = {{10, 0, 13}, {12, 0, 13}, {13, 0, 13}, {14, 1, 15}, {15, 2, 16},
                          {16, 3, 17}, {17, 0, 13}, {18, 3, 17}, {20, 4, 25}, {22, 4, 25},
                          {24, 4, 25}, {0, 0, 13},  {30, 0, 13}};
  for (const auto& c : cases) {
    draw_text_in_rect(kTextOneLine, "Hi", static_cast<int16_t>(c[0]), 0, 0, 0, {0, 0, 50, 300});
    EXPECT_EQ(g_cur_font, c[1]) << "size " << c[0];
    EXPECT_EQ(g_text_height, c[2]) << "size " << c[0];
  }
}

TEST_F(TextDraw, LayoutModesAndBreaks) {
  // Font 12: A 11, B 9, blank 4 wide, no spacing; line height 13.
  struct Case {
    const char* what;
    int16_t mode;
    const char* text;
    // A rectangle that sticks out is shifted and keeps its size: {-10, 790, 10, 830} is 40 wide,
    // so it moves to left 760 and top 0, and the pen lands at 762, 2.
    screen_rect rect;
    // Counts the lines laid out, even those that draw nothing: "AAA AAA A" has height 3 x 13 = 39
    // although two lines appear.
    int height;
    // Text with its pen position. For "AB" centred in 100 the middle is 50, half of the measured
    // 11 is 5, and the pen adds 2: 50 - 5 + 2 = 47.
    std::vector<line> lines;
  } cases[] = {
      {"one line", kTextOneLine, "AB", {10, 20, 40, 200}, 13, {{"AB", 22, 12}}},
      {"centred on the measured width", kTextCentred, "AB", {0, 0, 40, 100}, 13, {{"AB", 47, 15}}},
      {"centred keeps a bar as a glyph",
       kTextCentred,
       "A|B",
       {0, 0, 40, 100},
       13,
       {{"A|B", 46, 15}}},
      {"wraps at the last space",
       kTextWrapped,
       "AAA AAA AAA",
       {0, 0, 100, 56},
       39,
       {{"AAA", 2, 2}, {"AAA", 2, 15}, {"AAA", 2, 28}}},
      {"a last line of one character is not drawn",
       kTextWrapped,
       "AAA AAA A",
       {0, 0, 100, 40},
       39,
       {{"AAA", 2, 2}, {"AAA", 2, 15}}},
      {"a long last line is drawn whole",
       kTextWrapped,
       "AAA AAA AA",
       {0, 0, 100, 56},
       26,
       {{"AAA", 2, 2}, {"AAA AA", 2, 15}}},
      {"a word wider than the line is not split",
       kTextWrapped,
       "AAAAAAAAAA",
       {0, 0, 100, 56},
       13,
       {{"AAAAAAAAAA", 2, 2}}},
      {"a bar in one-line mode breaks the line",
       kTextOneLine,
       "Hello|World",
       {0, 0, 100, 300},
       26,
       {{"Hello", 2, 2}, {"World", 2, 15}}},
      {"a bar between single letters shows the first",
       kTextOneLine,
       "A|B",
       {0, 0, 100, 300},
       26,
       {{"A", 2, 2}}},
      {"the same when wrapping", kTextWrapped, "A|B", {0, 0, 100, 300}, 26, {{"A", 2, 2}}},
      {"two characters wrapped draw nothing", kTextWrapped, "AB", {0, 0, 100, 300}, 13, {}},
      {"the character after a bar starts the next line",
       kTextWrapped,
       "AAA| BBB",
       {0, 0, 100, 300},
       26,
       {{"AAA", 2, 2}, {" BBB", 2, 15}}},
      {"a rectangle over the edge is moved inside",
       kTextOneLine,
       "AB",
       {-10, 790, 10, 830},
       13,
       {{"AB", 762, 2}}},
      {"other modes lay out nothing", 3, "ABC", {0, 0, 100, 300}, 13, {}},
  };
  for (const Case& c : cases) {
    text_layout layout;
    // Returns true even when nothing is to be drawn, as for mode 3; failure is kept for text that
    // does not fit the buffer.
    ASSERT_TRUE(lay_out_text(c.mode, c.text, 12, c.rect, layout)) << c.what;
    EXPECT_EQ(layout.height, c.height) << c.what;
    EXPECT_EQ(lines_of(layout), c.lines) << c.what;
  }
}

TEST_F(TextDraw, HeightOfTheLastDrawnParagraph) {
  draw_text_in_rect(kTextWrapped, "AAA AAA AAA", 12, 0, 0, 0, {0, 0, 100, 56});
  EXPECT_EQ(g_text_height, 39);
  // Three lines of three letters; the blanks at the breaks give no blit.
  EXPECT_EQ(g_blits.size(), 9u);
  // Texts that draw nothing leave the height and the font as they were.
  draw_text_in_rect(kTextWrapped, "", 24, 0, 0, 0, {0, 0, 100, 56});
  EXPECT_EQ(g_text_height, 39);
  EXPECT_EQ(g_cur_font, 0);
}

TEST_F(TextDraw, TextsOf512CharactersOrMoreDrawNothing) {
  text_layout layout;
  const std::string fits(511, 'A');
  const std::string too_long(512, 'A');
  EXPECT_TRUE(lay_out_text(kTextOneLine, fits.c_str(), 12, {0, 0, 20, 800}, layout));
  EXPECT_EQ(layout.run_count, 1);
  // One-line mode does not wrap, so the 511 letters stay in a single run although they are far
  // wider than the rectangle.
  EXPECT_EQ(layout.runs[0].count, 511);
  // The limit is 511 characters. One more makes the layout fail, and draw_text_in_rect then draws
  // nothing at all instead of a shortened text.
  EXPECT_FALSE(lay_out_text(kTextOneLine, too_long.c_str(), 12, {0, 0, 20, 800}, layout));
  draw_text_in_rect(kTextOneLine, too_long.c_str(), 12, 0, 0, 0, {0, 0, 20, 800});
  EXPECT_TRUE(g_blits.empty());
}

TEST_F(TextDraw, HighBytesAreFolded) {
  text_layout layout;
  ASSERT_TRUE(
      lay_out_text(kTextOneLine, "\xD2x\xD3\xD4\xD5\xC4\xD0\xE9y", 12, {0, 0, 20, 300}, layout));
  // Folding replaces one byte by one character, so positions do not shift: D2 and D3 become double
  // quotes, D4 and D5 single quotes, C4 and D0 hyphens, and E9 a blank.
  EXPECT_EQ(std::string(layout.text), "\"x\"''-- y");
  draw_text_in_rect(kTextOneLine, "\xD2\xE9", 12, 0, 0, 0, {0, 0, 20, 300});
  ASSERT_EQ(g_blits.size(), 1u);  // the quote; the blank is not drawn
  // 87 is the glyph of the double quote in the character map.
  EXPECT_EQ(g_blits[0].source.left, glyph_source_rect(0, 87).left);
}

TEST_F(TextDraw, OutlinedSchemesDrawFourOutlinesThenTheFill) {
  // One row per scheme: three values for the outline's colour, then three for the fill. Scheme 1
  // is scheme 0 with the two swapped.
  const int16_t colours[5][6] = {{0, 0, 0, 31, 27, 27},
                                 {31, 27, 27, 0, 0, 0},
                                 {0, 0, 0, 31, 17, 17},
                                 {0, 0, 0, 21, 27, 17},
                                 {0, 0, 0, 21, 17, 27}};
  // Pens at x, y: right, down, left, up, then in place (the pen is rect + 2).
  const int pens[5][2] = {{103, 102}, {102, 103}, {101, 102}, {102, 101}, {102, 102}};
  // The fill has to come last, since it covers the middle of the four shifted copies and leaves a
  // one-pixel edge of them showing.
  for (int16_t scheme = 0; scheme < 5; ++scheme) {
    g_blits.clear();
    draw_outlined_text(kTextOneLine, 12, "A", scheme, {100, 100, 130, 200});
    ASSERT_EQ(g_blits.size(), 5u) << "scheme " << scheme;
    for (int pass = 0; pass < 5; ++pass) {
      const blit& b = g_blits[pass];
      EXPECT_EQ(b.destination.left, pens[pass][0]) << scheme << "/" << pass;
      EXPECT_EQ(b.destination.top, pens[pass][1]) << scheme << "/" << pass;
      // Passes 0 to 3 use the outline colour; pass 4 steps three values on to the fill. For scheme
      // 2 that is 0, 0, 0 and then 31, 17, 17.
      const int16_t* c = colours[scheme] + (pass < 4 ? 0 : 3);
      EXPECT_EQ(b.r, c[0]) << scheme << "/" << pass;
      EXPECT_EQ(b.g, c[1]) << scheme << "/" << pass;
      EXPECT_EQ(b.b, c[2]) << scheme << "/" << pass;
    }
  }
  g_blits.clear();
  draw_outlined_text(kTextOneLine, 12, "A", 5, {100, 100, 130, 200});
  draw_outlined_text_at(kTextOneLine, 12, "A", 0, {50, 60}, {0, 0, 30, 100});
  ASSERT_EQ(g_blits.size(), 5u);  // scheme 5 drew nothing; the origin moved the second
  // The origin is given as top, left: 60 + 0 + 2 = 62 across and 50 + 0 + 2 = 52 down. Blit 4 is
  // the fill, which is drawn in place.
  EXPECT_EQ(g_blits[4].destination.left, 62);
  EXPECT_EQ(g_blits[4].destination.top, 52);
}

TEST_F(TextDraw, BubblePlacementAndTheEdgeRule) {
  struct Case {
    const char* text;
    // height_above is taken from the anchor's top: 300 - 20 = 280.
    int16_t height_above, size;
    screen_rect anchor;
    // A bubble is dropped, not moved, when it comes closer than 15 pixels to the window's edge.
    // Top or left at 15 is drawn and at 14 is not; a right edge of 785 in the 800 wide window is
    // drawn and 786 is not.
    bool drawn;
    // Filled in even when the bubble is refused. For the wide caption, six A's measure 55: 120 -
    // 27 = 93 on the left, moved by 55 / 8 = 6 to 99.
    screen_rect rect;
  } cases[] = {
      // "AB" in the 12 font measures 11: centred on the anchor's middle, 12 high.
      {"AB", 20, 10, {300, 100, 340, 140}, true, {280, 115, 292, 125}},
      // Wide captions (50 or more) move right by an eighth of their width.
      {"AAAAAA", 20, 10, {300, 100, 340, 140}, true, {280, 99, 292, 153}},
      // Size 14 and up measures in the 15 font ("AB": 14 + 1).
      {"AB", 20, 14, {300, 100, 340, 140}, true, {280, 113, 292, 127}},
      {"AB", 15, 10, {30, 100, 340, 140}, true, {15, 115, 27, 125}},
      {"AB", 16, 10, {30, 100, 340, 140}, false, {14, 115, 26, 125}},
      {"AB", 20, 10, {300, 0, 340, 40}, true, {280, 15, 292, 25}},
      {"AB", 20, 10, {300, 0, 340, 38}, false, {280, 14, 292, 24}},
      {"AB", 20, 10, {300, 760, 340, 800}, true, {280, 775, 292, 785}},
      {"AB", 20, 10, {300, 762, 340, 800}, false, {280, 776, 292, 786}},
      {"AB", -562, 10, {15, 100, 40, 140}, false, {577, 115, 589, 125}},
  };
  for (const Case& c : cases) {
    screen_rect rect;
    EXPECT_EQ(text_bubble_rect(c.text, c.height_above, c.size, c.anchor, rect), c.drawn)
        << c.text << " " << c.anchor;
    EXPECT_EQ(rect, c.rect) << c.text << " " << c.anchor;
    g_blits.clear();
    draw_text_bubble(c.text, c.height_above, 2, c.size, c.anchor);
    EXPECT_EQ(g_blits.empty(), !c.drawn) << c.text << " " << c.anchor;
  }
}

TEST_F(TextDraw, BubbleSizes) {
  // Size 10 draws at the label size: the 12 font, or the 15 font with large text on.
  draw_text_bubble("AB", 20, 0, 10, {300, 100, 340, 140});
  // Two glyphs, drawn in five passes: four for the outline and one for the fill.
  ASSERT_EQ(g_blits.size(), 10u);
  // The row a glyph comes from tells the font, because the fonts lie in different bands of the
  // sheet. Glyph 1 is B, the last one drawn.
  EXPECT_EQ(g_blits.back().source.top, glyph_source_rect(0, 1).top);
  g_settings.large_text = 1;
  EXPECT_EQ(label_text_size(), 15);
  g_blits.clear();
  draw_text_bubble("AB", 20, 0, 10, {300, 100, 340, 140});
  EXPECT_EQ(g_blits.back().source.top, glyph_source_rect(2, 1).top);
  // Set back so that the size 12 case below gets the 15 font by its own rule and not through the
  // setting.
  g_settings.large_text = 0;
  // Other sizes draw at 15; a cutscene takes every caption as size 14.
  g_blits.clear();
  draw_text_bubble("AB", 20, 0, 12, {300, 100, 340, 140});
  EXPECT_EQ(g_blits.back().source.top, glyph_source_rect(2, 1).top);
  g_cutscene_mode = 1;
  screen_rect rect;
  ASSERT_TRUE(text_bubble_rect("AB", 20, 10, {300, 100, 340, 140}, rect));
  // Asked for size 10 but measured as size 14, so the 15 font is current and "AB" spans twice 15 /
  // 2 = 7, which is 14.
  EXPECT_EQ(g_cur_font, 2);
  EXPECT_EQ(rect.right - rect.left, 14);
}

// The real path: the sample world's sheet, the tinted blit, the window read back.
class TextOnScreen : public qtest::TestWorld {
 protected:
  // An ASSERT that fails here ends the set-up, so the sample data comes first, then the platform,
  // then its window.
  void SetUp() override {
    qtest::TestWorld::SetUp();
    use_sample_data();
    ASSERT_TRUE(kit::init());
    ASSERT_TRUE(kit::window()->open(200, 100, true, "text", true));
    // Screen rectangles run top, left, bottom, right, so a window 200 wide and 100 high is {0, 0,
    // 100, 200}.
    g_window_rect = {0, 0, 100, 200};
    g_game_area_rect = g_window_rect;
  }
  void TearDown() override {
    // The sheet is released while the platform is still up, and the pointer is cleared so that a
    // later test cannot use a deleted picture.
    delete g_font_sheet;
    g_font_sheet = nullptr;
    kit::shutdown();
    qtest::TestWorld::TearDown();
  }
};

TEST_F(TextOnScreen, AGlyphIsDrawnTintedInsideItsBox) {
  ASSERT_TRUE(load_pict(g_font_sheet, 290));
  kit::window()->set_view(0, 0, true);
  draw_text_in_rect(kTextOneLine, "H", 24, 31, 0, 0, {20, 30, 60, 150});
  std::vector<uint32_t> frame;
  ASSERT_TRUE(kit::window()->read_frame(frame));
  // 'H' in the 24 font: 16 wide, 22 high, its cell's top-left at the pen (32, 22).
  int inside = 0, outside = 0, not_red = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      // The frame is stored row by row, 200 pixels to a row, and background pixels are 0.
      const uint32_t px = frame[static_cast<size_t>(y) * 200 + x];
      if (px == 0) continue;
      const bool in_box = x >= 32 && x < 48 && y >= 22 && y < 44;
      (in_box ? inside : outside)++;
      // The low 16 bits hold green and blue. The text colour is 31, 0, 0, so a pixel with anything
      // there was not tinted.
      if ((px & 0xFFFF) != 0) ++not_red;
    }
  // A lower bound and not an exact count, so the test does not depend on the precise shape of the
  // H in its 16 x 22 cell.
  EXPECT_GT(inside, 40);
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(not_red, 0);
}

}  // namespace
