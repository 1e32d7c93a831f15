// The generated pictures and sounds of the sample world: every picture the start-up and the
// title screen load exists and decodes at a size that holds every rectangle the screens cut
// from it; the sprite sheets keep their cells apart and hold the rows the drawing reads;
// the preloaded sounds and the title music decode.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/platform.h"
#include "sample_world.h"
#include "support/test_world.h"

namespace {

bool load(int n, kit::Image& img) { return sample_world::load_picture(n, img); }

bool opaque_ink(const kit::Image& img, int x, int y) {
  const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.w + x) * 4];
  return p[3] > 0 && !(p[0] == 255 && p[1] == 255 && p[2] == 255);
}

TEST(Art, StartupAndTitlePicturesDecodeAtTheirSizes) {
  struct Case {
    int n, min_w, min_h;
  };
  // Minimum sizes: the far edges of the source rectangles the screens take from each picture.
  const Case cases[] = {
      {128, 955, 955}, {132, 988, 706}, {133, 594, 606}, {136, 408, 37}, {146, 810, 455},
      {147, 411, 290}, {135, 561, 401}, {137, 1, 1},     {148, 534, 534}, {149, 534, 534},
      {162, 390, 449}, {163, 520, 760}, {129, 640, 960}, {130, 640, 960}, {158, 328, 325},
      {140, 460, 467}, {159, 450, 226}, {198, 540, 145}, {201, 512, 512}, {204, 700, 1000},
      {205, 700, 1000}, {290, 513, 477}, {203, 556, 290}, {139, 145, 555},
  };
  for (const Case& c : cases) {
    kit::Image img;
    ASSERT_TRUE(load(c.n, img)) << "picture " << c.n;
    EXPECT_GE(img.w, c.min_w) << "picture " << c.n;
    EXPECT_GE(img.h, c.min_h) << "picture " << c.n;
  }
}

// A sheet of w x h cells: no gutter pixel (the 1-pixel lines between cells) may carry ink, or a
// neighbour's edge would show around every sprite.
struct SheetCase {
  int picture, cell_w, cell_h, cols, rows;
};
const SheetCase kSheets[] = {
    {1800, 64, 44, 8, 1},   // floors
    {2200, 64, 44, 7, 4},   // grass ground style
    {2400, 64, 44, 7, 4},   // water, first frame
    {1250, 64, 96, 5, 1},   // stone walls
    {1254, 64, 96, 4, 1},   // stone wall variants
    {1900, 64, 96, 8, 1},   // terrain pieces
    {1500, 36, 36, 20, 1},  // item icons
    {1961, 24, 24, 4, 1},   // fire bolt missile
    {1970, 64, 64, 12, 1},  // map objects
    {2500, 48, 72, 2, 8},   // first party member, idle
    {2501, 48, 72, 5, 8},   // walking, facings 0..3
    {2513, 48, 72, 2, 8},   // in combat, attacking
    {1700, 56, 48, 2, 8},   // the monster, idle
    {1720, 56, 48, 2, 8},   // the marsh wisp, idle
    {3650, 48, 72, 2, 8},   // the last saurk appearance, idle
    {3664, 48, 72, 2, 8},   // ... with a weapon drawn, attacking, facings 4..7
};

TEST(Art, SpriteSheetsKeepTheirGuttersClear) {
  for (const SheetCase& s : kSheets) {
    kit::Image img;
    ASSERT_TRUE(load(s.picture, img)) << s.picture;
    ASSERT_EQ(img.w, 1 + s.cols * (s.cell_w + 1)) << s.picture;
    ASSERT_EQ(img.h, 1 + s.rows * (s.cell_h + 1)) << s.picture;
    int inked = 0;
    for (int y = 0; y < img.h; ++y)
      for (int x = 0; x < img.w; ++x) {
        const bool gutter = x % (s.cell_w + 1) == 0 || y % (s.cell_h + 1) == 0;
        if (gutter) inked += opaque_ink(img, x, y);
      }
    EXPECT_EQ(inked, 0) << "picture " << s.picture;
  }
}

// Every cell of a figure sheet holds a figure, including row 3 column 0 of the idle sheet, which
// the party window and the talk window show.
TEST(Art, FigureSheetsHaveEveryFacingAndFrame) {
  for (const SheetCase& s : kSheets) {
    if (s.picture < 1700 || s.picture == 1800 || s.picture == 1900 || s.picture == 1970 ||
        s.picture == 2200 || s.picture == 2400)
      continue;
    kit::Image img;
    ASSERT_TRUE(load(s.picture, img));
    for (int r = 0; r < s.rows; ++r)
      for (int c = 0; c < s.cols; ++c) {
        int ink = 0;
        for (int y = 1 + r * (s.cell_h + 1); y < (r + 1) * (s.cell_h + 1); ++y)
          for (int x = 1 + c * (s.cell_w + 1); x < (c + 1) * (s.cell_w + 1); ++x)
            ink += opaque_ink(img, x, y);
        EXPECT_GT(ink, 40) << "picture " << s.picture << " row " << r << " col " << c;
      }
  }
}

// The relative luminance of an sRGB colour (0 black .. 1 white).
double luminance(double r, double g, double b) {
  const auto lin = [](double c) {
    c /= 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

// The training screen writes its traits list and its "Points to spend" line in light rose, the
// traits not held in a dimmer rose (23, 19, 19 on the 0..31 scale): the pictures under those
// texts must be opaque and dark enough to read them (contrast 4.5 : 1 or better).
TEST(Art, TheTrainingTabsAreDarkUnderTheirLightTexts) {
  struct Case {
    int picture;
    int top, left, bottom, right;  // the text's area in the picture
  };
  const Case cases[] = {
      {142, 108, 346, 524, 652},  // the traits rows, on the window's tab inlay
      {143, 441, 81, 458, 229},   // "Points to spend", on the first skill page
      {144, 441, 81, 458, 229},   // ... and on the second
  };
  const double dim_rose = luminance(23 * 255 / 31, 19 * 255 / 31, 19 * 255 / 31);
  for (const Case& c : cases) {
    kit::Image img;
    ASSERT_TRUE(load(c.picture, img)) << c.picture;
    ASSERT_GE(img.w, c.right) << c.picture;
    ASSERT_GE(img.h, c.bottom) << c.picture;
    double sum = 0;
    int clear = 0, n = 0;
    for (int y = c.top; y < c.bottom; ++y)
      for (int x = c.left; x < c.right; ++x) {
        const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.w + x) * 4];
        clear += p[3] < 255;
        sum += luminance(p[0], p[1], p[2]);
        ++n;
      }
    EXPECT_EQ(clear, 0) << "picture " << c.picture << " lets the window's ground show through";
    EXPECT_GE((dim_rose + 0.05) / (sum / n + 0.05), 4.5) << "picture " << c.picture;
  }
}

// A party portrait is cut differently by each screen: the roster shows its top 60 rows of
// columns 60..146, the inventory draws it between equipment cells that reach into its sides
// (picture columns 0..29 and 154..183), party creation draws it over the right end of the name
// and type lines (picture rows 12..58, columns up to 40). The face must fill the roster's cut,
// and the sides must be clear (white, the colour key) so the cells and the names show.
TEST(Art, PartyPortraitsShowTheFaceWhereTheScreensCutThem) {
  const auto ink = [](const kit::Image& img, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += opaque_ink(img, x, y);
    return n;
  };
  for (int n = 220; n <= 243; ++n) {
    if (n == 239) continue;  // no appearance gives this number
    kit::Image img;
    ASSERT_TRUE(load(n, img)) << n;
    ASSERT_GE(img.w, 184) << n;
    ASSERT_GE(img.h, 257) << n;
    // The roster's cut: the head from its first rows, filling much of it.
    EXPECT_GT(ink(img, 60, 0, 146, 10), 0) << n << ": the head starts below the roster's cut";
    EXPECT_GE(ink(img, 60, 0, 146, 60), 86 * 60 * 35 / 100) << n;
    // Clear beside the figure.
    EXPECT_EQ(ink(img, 0, 0, 30, 257), 0) << n << ": covers the inventory's left cells";
    EXPECT_EQ(ink(img, 154, 0, 184, 257), 0) << n << ": covers the inventory's right cells";
    EXPECT_EQ(ink(img, 0, 12, 40, 58), 0) << n << ": covers the names in party creation";
    // The body goes on down to the inventory's bottom row.
    EXPECT_GT(ink(img, 60, 240, 146, 256), 0) << n;
  }
}

TEST(Art, PreloadedSoundsAndTitleMusicLoad) {
  for (int n : {0, 1, 2}) {
    kit::KSound snd;
    const std::string path =
        (qtest::sample_data_dir() / "Quellan 3 Sounds" / ("SND" + std::to_string(n) + ".ogg")).string();
    ASSERT_TRUE(snd.load(path.c_str())) << path;
    EXPECT_GT(snd.length_ms(), 0u) << n;
  }
  kit::KSound music;
  const std::string path = (qtest::sample_data_dir() / "Quellan 3 Sounds" / "SND2.ogg").string();
  ASSERT_TRUE(music.load(path.c_str()));
  EXPECT_GE(music.length_ms(), 3000u);  // a loop of a few seconds, not a blip
}

}  // namespace
