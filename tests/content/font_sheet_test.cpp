// The generated glyph sheet against the font tables: every glyph the text code can draw has ink
// in exactly its cell, and nothing lies outside the cells (a glyph drawn one cell off, or spilling
// over its neighbour, would show up in game text as stray pixels).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/test_world.h"
#include "ui/font_tables.h"

namespace {

struct Sheet {
  kit::Image img;
  bool ink(int x, int y) const {
    const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.w + x) * 4];
    // Black is the sheet's transparent colour; alpha 0 is transparent too.
    return p[3] > 0 && (p[0] | p[1] | p[2]) != 0;
  }
};

Sheet load_sheet() {
  Sheet s;
  const std::string path =
      (qtest::sample_data_dir() / "Quellan 3 Graphics Core" / "G290.png").string();
  EXPECT_TRUE(kit::decode_image_file(path.c_str(), s.img)) << path;
  return s;
}

int ink_in(const Sheet& s, const glyph_rect& r) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += s.ink(x, y);
  return n;
}

TEST(FontSheet, EveryDrawableGlyphHasInkInItsCell) {
  const Sheet s = load_sheet();
  ASSERT_GE(s.img.w, 513);
  ASSERT_GE(s.img.h, 477);
  for (int f = 0; f < kFontCount; ++f)
    for (int g = 0; g < kGlyphCount; ++g) {
      const glyph_rect r = glyph_source_rect(f, g);
      ASSERT_GE(r.left, 0);
      ASSERT_LE(r.right, s.img.w);
      ASSERT_LE(r.bottom, s.img.h);
      if (g == kBlankGlyph)
        EXPECT_EQ(ink_in(s, r), 0) << "font " << g_font_layouts[f].size << " blank glyph";
      else
        EXPECT_GT(ink_in(s, r), 0) << "font " << g_font_layouts[f].size << " glyph " << g;
    }
}

TEST(FontSheet, NoInkOutsideTheGlyphCells) {
  const Sheet s = load_sheet();
  std::vector<uint8_t> in_cell(static_cast<size_t>(s.img.w) * s.img.h, 0);
  for (int f = 0; f < kFontCount; ++f)
    for (int g = 0; g < kGlyphCount; ++g) {
      const glyph_rect r = glyph_source_rect(f, g);
      for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) in_cell[static_cast<size_t>(y) * s.img.w + x] = 1;
    }
  int stray = 0;
  for (int y = 0; y < s.img.h; ++y)
    for (int x = 0; x < s.img.w; ++x)
      if (s.ink(x, y) && !in_cell[static_cast<size_t>(y) * s.img.w + x]) ++stray;
  EXPECT_EQ(stray, 0);
}

// Spot values of the tables and the glyph map, at the rows' ends where a transcription slips.
TEST(FontTables, SourceRectanglesAndGlyphMap) {
  struct Case {
    int font, glyph;
    glyph_rect want;
  };
  const Case cases[] = {
      {0, 0, {4, 2, 18, 13}},           // font 12, 'A'
      {0, 26, {36, 2, 50, 9}},          // font 12, 'a': 283-290 shifted by -281
      {0, 95, {68, 141, 82, 149}},      // font 12, '=': 692-700 shifted by -551
      {2, 25, {96, 354, 115, 365}},     // font 15, 'Z'
      {4, 59, {455, 3, 477, 13}},       // font 24, glyph 59: 930-940 shifted by -927
      {4, 94, {455, 504, 477, 512}},    // font 24, the blank glyph
  };
  for (const Case& c : cases) {
    const glyph_rect r = glyph_source_rect(c.font, c.glyph);
    EXPECT_EQ(r.top, c.want.top) << c.font << "/" << c.glyph;
    EXPECT_EQ(r.left, c.want.left) << c.font << "/" << c.glyph;
    EXPECT_EQ(r.bottom, c.want.bottom) << c.font << "/" << c.glyph;
    EXPECT_EQ(r.right, c.want.right) << c.font << "/" << c.glyph;
  }
  EXPECT_EQ(g_glyph_of_char[static_cast<int>('A')], 0);
  EXPECT_EQ(g_glyph_of_char[static_cast<int>('0')], 52);
  EXPECT_EQ(g_glyph_of_char[static_cast<int>('>')], 91);
  EXPECT_EQ(g_glyph_of_char[static_cast<int>('=')], 95);
  EXPECT_EQ(g_glyph_of_char[static_cast<int>(' ')], kBlankGlyph);
  EXPECT_EQ(g_glyph_of_char[127], kBlankGlyph);
  for (int c = 0; c < 128; ++c) EXPECT_NE(g_glyph_of_char[c], 90) << c;
  EXPECT_EQ(g_font_tables[3][1].word2, 1);  // font 16 letter spacing
  EXPECT_EQ(g_font_tables[4][1].word2, 2);  // font 24 letter spacing
  EXPECT_EQ(font_index_for_size(18), 3);
  EXPECT_EQ(font_index_for_size(13), 0);
}

}  // namespace
