// Window decoration drawn on the real (software) renderer from a picture 133 made here, whose
// pieces each have their own colour, and read back.
#include "ui/window_frames_draw.h"

#include <gtest/gtest.h>

#include "ui/picture_window.h"
#include "shell/settings.h"

namespace {

using qtest::near_colour;
using qtest::rgb;

const uint32_t kCorner = rgb(250, 0, 0), kTopEdge = rgb(0, 250, 0), kSideEdge = rgb(0, 0, 250),
               kSegmentStart = rgb(250, 250, 0), kBorder = rgb(0, 250, 250),
               kDivider = rgb(250, 0, 250), kBlank = rgb(40, 40, 40);

bool in(int x, int y, int top, int left, int bottom, int right) {
  return x >= left && x < right && y >= top && y < bottom;
}

// Frame pieces: corners red, the top edge green with a yellow first column (so each tiled
// segment shows where it starts), the side edges blue with a yellow first row; the border
// pieces cyan; the divider pieces magenta.
uint32_t pieces(int x, int y) {
  if (in(x, y, 256, 397, 266, 407) || in(x, y, 256, 477, 266, 487) ||
      in(x, y, 357, 397, 367, 407) || in(x, y, 357, 477, 367, 487))
    return kCorner;
  if (in(x, y, 256, 407, 266, 477) || in(x, y, 357, 407, 367, 477))
    return x == 407 ? kSegmentStart : kTopEdge;
  if (in(x, y, 266, 397, 357, 407) || in(x, y, 266, 477, 357, 487))
    return y == 266 ? kSegmentStart : kSideEdge;
  if (in(x, y, 0, 352, 117, 469)) return kBorder;
  return kBlank;
}

class FrameDrawing : public qtest::PictureWindow {
 protected:
  void SetUp() override {
    PictureWindow::SetUp();
    install_picture(133, 490, 370, pieces);
  }
};

TEST_F(FrameDrawing, CornersSitOnePixelOutsideTheBoxAndEdgesTileInSegments) {
  // 160 wide: the top edge runs from 9 to 151 in (142 / 70 + 1) = 3 segments of 70, 70 and 2.
  draw_frame_box(kFrameNoBackdrop, 1.0f, {10, 0, 0, 0}, {10, 0, 90, 160});
  const auto frame = shown();
  EXPECT_TRUE(near_colour(at(frame, 0, 19), kCorner));    // top-left corner from (-1, 19)
  EXPECT_TRUE(near_colour(at(frame, 151, 19), kCorner));  // top-right corner at right - 9
  for (int x : {9, 79, 149}) EXPECT_TRUE(near_colour(at(frame, x, 19), kSegmentStart)) << x;
  for (int x : {10, 78, 150}) EXPECT_TRUE(near_colour(at(frame, x, 19), kTopEdge)) << x;
  // 80 high: one side segment of 62 from top + 9; the bottom corner follows it.
  EXPECT_TRUE(near_colour(at(frame, 0, 29), kSegmentStart));
  EXPECT_TRUE(near_colour(at(frame, 0, 90), kSideEdge));
  EXPECT_TRUE(near_colour(at(frame, 0, 91), kCorner));
  EXPECT_EQ(at(frame, 80, 50), 0u);  // no backdrop
}

TEST_F(FrameDrawing, BackdropStylesAndAlpha) {
  struct Case {
    int16_t style;
    float alpha;
    uint8_t inside;  // grey level of the inside over black
  } cases[] = {{kFrameLightBackdrop, 1.0f, 51}, {kFrameHeavyBackdrop, 1.0f, 153}, {5, 0.5f, 153}};
  for (const Case& c : cases) {
    clear();
    draw_frame_box(c.style, c.alpha, {0, 0, 0, 0}, {20, 20, 100, 140});
    const auto frame = shown();
    EXPECT_TRUE(near_colour(at(frame, 80, 60), rgb(c.inside, c.inside, c.inside), 3)) << c.style;
    // The frame pieces at the alpha, over the black left outside the backdrop.
    const uint8_t red = static_cast<uint8_t>(250 * c.alpha);
    EXPECT_TRUE(near_colour(at(frame, 20, 20), rgb(red, 0, 0), 3)) << c.style;
  }
}

TEST_F(FrameDrawing, TheScreenBorderOnlyAtFullGraphics) {
  g_settings.graphics_level = 1;
  draw_screen_border(1.0f, {0, 0, 0, 0}, {0, 0, 120, 160});
  EXPECT_EQ(at(shown(), 0, 0), 0u);
  g_settings.graphics_level = 0;
  draw_screen_border(0.5f, {0, 0, 0, 0}, {0, 0, 120, 160});
  const auto frame = shown();
  for (auto [x, y] : {std::pair{0, 0}, {159, 119}, {80, 12}, {150, 60}})
    EXPECT_TRUE(near_colour(at(frame, x, y), rgb(0, 125, 125), 3)) << x << "," << y;
  EXPECT_EQ(at(frame, 80, 60), 0u);
}

TEST_F(FrameDrawing, TheDividerIsFourPixelsHigh) {
  draw_divider_bar(1.0f, {5, 5, 0, 0}, {30, 10, 60, 150});
  const auto frame = shown();
  EXPECT_TRUE(near_colour(at(frame, 15, 35), kCorner));     // the squeezed left corner
  EXPECT_TRUE(near_colour(at(frame, 80, 38), kTopEdge));    // the middle, last row
  EXPECT_EQ(at(frame, 80, 39), 0u);
  EXPECT_TRUE(near_colour(at(frame, 150, 35), kCorner));    // the right corner ends at right
}

}  // namespace
