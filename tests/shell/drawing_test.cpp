// The drawing primitives and the clipped blit on the real (software) renderer.
#include "shell/drawing.h"

#include <gtest/gtest.h>

#include <string>

#include "draw_fixture.h"

namespace {

using qtest::make_image;
using qtest::near_colour;
using qtest::rgb;

// Pixel (x, y) of the gradient picture: its position can be read back from the colour.
uint32_t gradient(int x, int y) {
  return rgb(static_cast<uint8_t>(4 * x + 2), static_cast<uint8_t>(4 * y + 2), 100);
}

class DrawingTest : public qtest::DrawWindow {
 protected:
  void SetUp() override {
    DrawWindow::SetUp();
    picture_.set_filtering(false);
    ASSERT_TRUE(picture_.load_image(make_image(64, 64, gradient)));
  }
  kit::KGraphic picture_;
};

struct BlitCase {
  const char* name;
  screen_rect source, destination;
  int16_t mode, transform;
  int probe_x, probe_y;
  int source_x, source_y;  // the source pixel expected at the probe; -1: nothing drawn there
};

// Game area: top 10, left 20, bottom 110, right 140.
const BlitCase kBlitCases[] = {
    {"left cut 1:1 loses 10 columns", {0, 0, 64, 64}, {30, 10, 94, 74}, 0, 0, 20, 30, 10, 0},
    {"right cut 1:1 loses 24 columns", {0, 0, 64, 64}, {30, 100, 94, 164}, 0, 0, 139, 30, 39, 0},
    {"top cut loses 10 rows", {0, 0, 64, 64}, {0, 40, 64, 104}, 0, 0, 40, 10, 0, 10},
    {"double size, left cut 10 loses 5 columns", {0, 0, 64, 64}, {30, 10, 158, 138}, 0, 0, 20, 30, 5, 0},
    {"double size, bottom cut in proportion", {0, 0, 64, 64}, {30, 10, 158, 138}, 0, 0, 137, 109, 63, 39},
    {"mirrored left cut loses the right columns", {0, 0, 64, 64}, {30, 10, 94, 74}, 0, 1, 20, 30, 53, 0},
    {"mirrored left cut keeps column 0 at the right", {0, 0, 64, 64}, {30, 10, 94, 74}, 0, 1, 73, 30, 0, 0},
    {"mirrored right cut loses the left columns", {0, 0, 64, 64}, {30, 100, 94, 164}, 0, 1, 139, 30, 24, 0},
    {"touching the area's left edge draws nothing", {0, 0, 64, 64}, {30, -44, 94, 20}, 1, 0, 20, 30, -1, -1},
    {"starting at the area's right edge draws nothing", {0, 0, 64, 64}, {30, 140, 94, 204}, 1, 0, 139, 30, -1, -1},
    {"plain mode does not mirror top-bottom", {0, 0, 64, 64}, {30, 40, 94, 104}, 0, 2, 40, 30, 0, 0},
    {"tinted mode mirrors both ways", {0, 0, 64, 64}, {30, 40, 94, 104}, 1, 3, 40, 30, 63, 63},
    {"tinted 2:1 wide zooms 2 about the box centre", {0, 0, 16, 16}, {40, 50, 56, 82}, 1, 0, 50, 32, 0, 0},
    {"tinted 2:1 wide, far corner", {0, 0, 16, 16}, {40, 50, 56, 82}, 1, 0, 81, 63, 15, 15},
    {"stretch transform fills the box", {0, 0, 16, 16}, {40, 50, 56, 82}, 1, 4, 81, 55, 15, 15},
};

TEST_F(DrawingTest, ClippedBlitCutsTheSourceInProportion) {
  for (const BlitCase& c : kBlitCases) {
    SCOPED_TRACE(c.name);
    clear();
    draw_graphic(&picture_, c.source, c.destination, c.mode, 0, c.transform);
    const auto frame = shown();
    const uint32_t want = c.source_x < 0 ? 0 : gradient(c.source_x, c.source_y);
    EXPECT_TRUE(near_colour(at(frame, c.probe_x, c.probe_y), want, 1));
  }
}

TEST_F(DrawingTest, NothingOutsideTheGameAreaUnlessClippingIsOff) {
  draw_graphic(&picture_, {0, 0, 64, 64}, {0, 0, 64, 64}, 0, 0, 0);
  auto frame = shown();
  EXPECT_EQ(at(frame, 19, 9), 0u);
  EXPECT_EQ(at(frame, 20, 10), gradient(20, 10));
  clear();
  g_no_clip = 1;
  draw_graphic(&picture_, {0, 0, 64, 64}, {0, 0, 64, 64}, 0, 0, 0);
  frame = shown();
  EXPECT_EQ(at(frame, 19, 9), gradient(19, 9));
}

TEST_F(DrawingTest, AlphaZeroDrawsNothingAndKeepsTheTint) {
  g_draw_alpha = 0;
  set_draw_tint(-31, 0, 0);
  draw_graphic(&picture_, {0, 0, 8, 8}, {30, 40, 38, 48}, 1, 0, 0);
  EXPECT_EQ(at(shown(), 40, 30), 0u);
  EXPECT_FLOAT_EQ(g_draw_tint.r, 0.0f);
  g_draw_alpha = 1;
  draw_graphic(&picture_, {0, 0, 8, 8}, {30, 40, 38, 48}, 1, 0, 0);
  EXPECT_TRUE(near_colour(at(shown(), 40, 30), rgb(0, 2, 100), 1));  // red blacked out
  EXPECT_FLOAT_EQ(g_draw_tint.r, 1.0f);  // a blit that drew resets the tint
}

TEST_F(DrawingTest, DrawGraphicClippedCutsToItsClipRectangle) {
  const screen_rect clip = {40, 50, 60, 70};
  draw_graphic_clipped(&picture_, 0, 0, 0, {0, 0, 64, 64}, {30, 40, 94, 104}, clip);
  const auto frame = shown();
  EXPECT_EQ(at(frame, 50, 40), gradient(10, 10));
  EXPECT_EQ(at(frame, 69, 59), gradient(29, 29));
  EXPECT_EQ(at(frame, 70, 59), 0u);
  EXPECT_EQ(at(frame, 49, 40), 0u);
}

TEST_F(DrawingTest, PointsAreClippedWithTheLeftEdgeInclusive) {
  draw_point(31, 0, 0, 140, 50, 1);  // the area's right edge
  draw_point(31, 0, 0, 20, 50, 1);   // the area's left edge
  const auto frame = shown();
  EXPECT_EQ(at(frame, 140, 50), 0u);
  EXPECT_EQ(at(frame, 20, 50), rgb(255, 0, 0));
}

TEST_F(DrawingTest, FrameRectDrawsOnlyTheOutlineClippedToTheArea) {
  frame_rect({50, 40, 55, 45}, 0, 31, 0, 1);
  frame_rect({60, 10, 61, 30}, 0, 0, 31, 1);  // one pixel high, half outside the area
  const auto frame = shown();
  EXPECT_EQ(at(frame, 40, 50), rgb(0, 255, 0));
  EXPECT_EQ(at(frame, 44, 54), rgb(0, 255, 0));
  EXPECT_EQ(at(frame, 42, 52), 0u);  // the inside stays empty
  EXPECT_EQ(at(frame, 45, 52), 0u);
  EXPECT_EQ(at(frame, 25, 60), rgb(0, 0, 255));  // top and bottom strips on one row
  EXPECT_EQ(at(frame, 19, 60), 0u);
  EXPECT_EQ(at(frame, 25, 61), 0u);
}

TEST_F(DrawingTest, FrameRectClippedKeepsEachStripInsideTheClip) {
  frame_rect_clipped(31, 0, 0, 1, {40, 40, 80, 80}, {30, 30, 60, 60});
  const auto frame = shown();
  EXPECT_EQ(at(frame, 50, 40), rgb(255, 0, 0));  // top strip
  EXPECT_EQ(at(frame, 40, 59), rgb(255, 0, 0));  // left strip, cut at the clip's bottom
  EXPECT_EQ(at(frame, 40, 60), 0u);
  EXPECT_EQ(at(frame, 79, 50), 0u);  // right strip lies outside the clip
}

struct FxCase {
  int16_t look;
  int16_t pulse;
  uint32_t expected;
};

// A grey (100, 100, 100) picture over black shows how many passes were drawn and how bright.
TEST_F(DrawingTest, DrawGraphicFxPasses) {
  const FxCase cases[] = {
      {0x00, 0, rgb(100, 100, 100)},     // one pass
      {0x20, 0, rgb(75, 75, 75)},        // one fainter pass
      {0x10, 0, rgb(180, 180, 180)},     // plus an additive pass at 0.8
      {0x40, 128, rgb(150, 150, 150)},   // plus an additive pass at the pulse's opacity
      {0x01, 0, rgb(145, 85, 85)},       // darkened, plus a red glow at 0.6
      {0x03, 0, rgb(85, 85, 85)},        // two glow bits give a black glow
      {0x08, 0, rgb(85, 85, 85)},        // darkened only
  };
  kit::KGraphic grey;
  ASSERT_TRUE(grey.load_image(make_image(8, 8, [](int, int) { return rgb(100, 100, 100); })));
  for (const FxCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "look 0x" << std::hex << c.look);
    clear();
    g_pulse = c.pulse;
    set_draw_tint(0, 0, 0);
    draw_graphic_fx(&grey, c.look, 0, 0, {0, 0, 8, 8}, {30, 40, 38, 48}, g_window_rect);
    EXPECT_TRUE(near_colour(at(shown(), 42, 32), c.expected, 4));
    EXPECT_FLOAT_EQ(g_draw_alpha, 1.0f);  // alpha and tint as they were
    EXPECT_FLOAT_EQ(g_draw_tint.g, 1.0f);
  }
}

TEST_F(DrawingTest, TileGraphicCutsTheLastRowAndColumn) {
  tile_graphic(&picture_, {0, 0, 10, 10}, {20, 30, 45, 55}, g_window_rect);
  const auto frame = shown();
  EXPECT_EQ(at(frame, 30, 20), gradient(0, 0));
  EXPECT_EQ(at(frame, 49, 39), gradient(9, 9));
  EXPECT_EQ(at(frame, 54, 44), gradient(4, 4));
  EXPECT_EQ(at(frame, 55, 44), 0u);
  EXPECT_EQ(at(frame, 54, 45), 0u);
}

TEST_F(DrawingTest, NumberedPictureIsLoadedByNumberAndDrawnAtItsSize) {
  std::vector<uint8_t> png;
  ASSERT_TRUE(kit::encode_png(make_image(6, 4, [](int, int) { return rgb(10, 200, 30); }), png));
  write_data_file("Quellan 3 Graphics Core/G500.png", std::string(png.begin(), png.end()));
  draw_numbered_pict(30, 40, 500, 1.0f);
  draw_numbered_pict(60, 40, 501, 1.0f);  // no such picture: nothing
  const auto frame = shown();
  EXPECT_EQ(at(frame, 45, 33), rgb(10, 200, 30));
  EXPECT_EQ(at(frame, 46, 33), 0u);
  EXPECT_EQ(at(frame, 45, 34), 0u);
  EXPECT_EQ(at(frame, 40, 60), 0u);
  EXPECT_FLOAT_EQ(g_draw_alpha, 1.0f);
}

}  // namespace
