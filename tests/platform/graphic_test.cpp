// The kit's blits on the real renderer, read back from the frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform_fixture.h"

namespace {

using qtest::at;
using qtest::make_image;
using qtest::near_colour;
using qtest::rgb;

// Small generated images are loaded into KGraphic objects, drawn at known coordinates and read
// back through shown(), with checks on pixels just inside and just outside the expected area.
// Passing true as the last argument of set_view blanks the frame, and its first two arguments
// shift whatever is drawn afterwards. Colours are compared exactly where pixels are copied and
// through near_colour where blending may round. The later tests also cover the draw counters, the
// pixels that reach the window itself and a picture loaded before any window exists.
const uint32_t kRed = rgb(200, 0, 0), kGreen = rgb(0, 180, 0), kBlue = rgb(0, 0, 160), kBlack = 0;

// 4 x 4: each pixel a different colour, so position and mirroring show.
kit::Image numbered_image() {
  // Red and green step through 10, 50, 90 and 130 with x and y, and blue stays at 90, so no source
  // pixel can be mistaken for the black frame.
  return make_image(4, 4, [](int x, int y) { return rgb(static_cast<uint8_t>(10 + x * 40), static_cast<uint8_t>(10 + y * 40), 90); });
}

class GraphicTest : public qtest::WindowTest {};

struct MirrorCase {
  bool mx, my;
  int src_x_at_origin, src_y_at_origin;  // which source pixel lands on the destination's top-left
};

TEST_F(GraphicTest, PlainBlitCopiesOneToOneAndMirrors) {
  const MirrorCase cases[] = {{false, false, 0, 0}, {true, false, 3, 0}, {false, true, 0, 3}, {true, true, 3, 3}};
  kit::Image img = numbered_image();
  kit::KGraphic pic;
  ASSERT_TRUE(pic.load_image(img));
  for (const auto& c : cases) {
    // Blanking the frame for each case keeps the previous case's pixels from standing in for a
    // blit that drew nothing.
    kit::window()->set_view(0, 0, true);
    pic.blit(0, 0, 4, 4, 10, 20, c.mx, c.my);
    auto f = shown();
    SCOPED_TRACE(testing::Message() << "mirror " << c.mx << c.my);
    EXPECT_EQ(at(f, 10, 20), qtest::image_pixel(img, c.src_x_at_origin, c.src_y_at_origin));
    // The opposite corner shows the opposite source pixel: mirrored in x only, (3, 0) lands
    // top-left and (0, 3) bottom-right.
    EXPECT_EQ(at(f, 13, 23), qtest::image_pixel(img, 3 - c.src_x_at_origin, 3 - c.src_y_at_origin));
    EXPECT_EQ(at(f, 14, 20), kBlack);
    EXPECT_EQ(at(f, 9, 20), kBlack);
  }
}

TEST_F(GraphicTest, SourceRectangleIsRightAndBottomExclusive) {
  kit::Image img = numbered_image();
  kit::KGraphic pic;
  ASSERT_TRUE(pic.load_image(img));
  // The first four arguments are left, top, right and bottom, not a width and height: 3 - 1 and 4
  // - 2 give two pixels each way, covering 5..6 on the frame.
  pic.blit(1, 2, 3, 4, 5, 5, false, false);  // 2 x 2 from (1, 2)
  auto f = shown();
  EXPECT_EQ(at(f, 5, 5), qtest::image_pixel(img, 1, 2));
  EXPECT_EQ(at(f, 6, 6), qtest::image_pixel(img, 2, 3));
  EXPECT_EQ(at(f, 7, 5), kBlack);
  EXPECT_EQ(at(f, 5, 7), kBlack);
}

TEST_F(GraphicTest, ViewTranslationMovesEveryDestination) {
  kit::KGraphic pic, shapes;
  ASSERT_TRUE(pic.load_image(make_image(2, 2, [](int, int) { return kRed; })));
  // Each destination moves by (3, -2): the blit from (10, 10) to (13, 8), the stretch from 30..33
  // to 33..36 across, the rectangle from (20, 30) to (23, 28) and the point from (40, 40) to (43,
  // 38).
  kit::window()->set_view(3, -2, true);
  pic.blit(0, 0, 2, 2, 10, 10, false, false);
  pic.blit_stretch(0, 0, 2, 2, 30, 10, 34, 14, 1, false, false);
  shapes.fill_rect(20, 30, 22, 32, 0, 1, 0, 1);
  shapes.plot_point(40, 40, 0, 0, 1, 1);
  auto f = shown();
  EXPECT_EQ(at(f, 13, 8), kRed);
  EXPECT_EQ(at(f, 10, 10), kBlack);
  EXPECT_EQ(at(f, 33, 8), kRed);
  EXPECT_EQ(at(f, 36, 11), kRed);
  EXPECT_EQ(at(f, 23, 28), rgb(0, 255, 0));
  EXPECT_EQ(at(f, 43, 38), rgb(0, 0, 255));
}

TEST_F(GraphicTest, ModulationIsClampedToOneAndAlphaBlends) {
  kit::KGraphic pic;
  ASSERT_TRUE(pic.load_image(make_image(4, 4, [](int, int) { return rgb(200, 100, 60); })));
  pic.set_colour_mod(0.5f, 2.0f, 1.0f, 1.0f);  // 2 acts as 1
  pic.blit_modulated(0, 0, 4, 4, 0, 0, false, false);
  pic.set_colour_mod(1, 1, 1, 0.5f);
  pic.blit_modulated(0, 0, 4, 4, 10, 0, false, false);
  auto f = shown();
  // Red is halved from 200 to 100, while green stays at 100; an unclamped factor of 2 would have
  // made it 200.
  EXPECT_TRUE(near_colour(at(f, 1, 1), rgb(100, 100, 60)));
  // Half alpha over black halves every channel, from (200, 100, 60) to (100, 50, 30).
  EXPECT_TRUE(near_colour(at(f, 11, 1), rgb(100, 50, 30)));
}

TEST_F(GraphicTest, PlainBlitIgnoresTheModulation) {
  kit::KGraphic pic;
  ASSERT_TRUE(pic.load_image(make_image(2, 2, [](int, int) { return kRed; })));
  // With these factors a modulated blit would leave the frame black, so full red proves that they
  // were not used.
  pic.set_colour_mod(0, 0, 0, 0);
  pic.blit(0, 0, 2, 2, 0, 0, false, false);
  EXPECT_EQ(at(shown(), 0, 0), kRed);
}

TEST_F(GraphicTest, AdditiveBlendAddsToTheFrame) {
  kit::KGraphic pic, shapes;
  ASSERT_TRUE(pic.load_image(make_image(4, 4, [](int, int) { return rgb(100, 20, 0); })));
  // The blue of 100.0f / 255 is stored as 100. The additive copy of (100, 20, 0) over it gives
  // (100, 20, 100), while the normal copy replaces it and leaves no blue.
  shapes.fill_rect(0, 0, 20, 20, 0, 0, 100.0f / 255, 1);
  pic.set_blend_mode(kit::BLEND_ADDITIVE);
  pic.blit(0, 0, 4, 4, 2, 2, false, false);
  pic.set_blend_mode(kit::BLEND_NORMAL);
  pic.blit(0, 0, 4, 4, 10, 2, false, false);
  auto f = shown();
  EXPECT_TRUE(near_colour(at(f, 3, 3), rgb(100, 20, 100)));
  EXPECT_EQ(at(f, 11, 3), rgb(100, 20, 0));
}

TEST_F(GraphicTest, RotationIsCounterClockwise) {
  // Top half red, bottom half green: a quarter turn counter-clockwise puts red on the left.
  kit::KGraphic pic;
  // Filtering would mix red and green along their border, and the exact comparisons below need
  // pure colours.
  pic.set_filtering(false);
  ASSERT_TRUE(pic.load_image(make_image(8, 8, [](int, int y) { return y < 4 ? kRed : kGreen; })));
  // The square turns about its centre, (24, 24), so it still covers 20..27 both ways and only the
  // colours change sides.
  pic.blit_rotozoom(0, 0, 8, 8, 20, 20, 90, 1, 1, false, false);
  auto f = shown();
  EXPECT_EQ(at(f, 21, 24), kRed);
  EXPECT_EQ(at(f, 26, 24), kGreen);
  EXPECT_EQ(at(f, 21, 21), kRed);
  EXPECT_EQ(at(f, 26, 26), kGreen);
}

TEST_F(GraphicTest, ZoomIsUniformAboutTheCentre) {
  kit::KGraphic pic;
  pic.set_filtering(false);
  ASSERT_TRUE(pic.load_image(make_image(8, 4, [](int, int) { return kBlue; })));
  // Placed at (20, 20) in its own size, the 8 x 4 source is centred on (24, 22); zoom 2
  // makes it 16 x 8 about that centre: (16..31, 18..25).
  pic.blit_rotozoom(0, 0, 8, 4, 20, 20, 0, 2, 1, false, false);
  auto f = shown();
  EXPECT_EQ(at(f, 16, 18), kBlue);
  EXPECT_EQ(at(f, 31, 25), kBlue);
  // The four black checks each lie one pixel beyond a different side of the enlarged picture.
  EXPECT_EQ(at(f, 15, 22), kBlack);
  EXPECT_EQ(at(f, 32, 22), kBlack);
  EXPECT_EQ(at(f, 24, 17), kBlack);
  EXPECT_EQ(at(f, 24, 26), kBlack);
}

TEST_F(GraphicTest, RotatedBlitAppliesAlphaOnceAndTheModulationColour) {
  kit::KGraphic pic;
  ASSERT_TRUE(pic.load_image(make_image(4, 4, [](int, int) { return rgb(200, 200, 100); })));
  // The alpha of 0.5 is given both here and in the call below. Green is first scaled from 200 to
  // 100 by its factor and then halved once by alpha, to 50.
  pic.set_colour_mod(1, 0.5f, 1, 0.5f);
  pic.blit_rotozoom(0, 0, 4, 4, 10, 10, 0, 1, 0.5f, false, false);
  // Half of (200, 100, 100) over black; a squared alpha would give a quarter.
  EXPECT_TRUE(near_colour(at(shown(), 11, 11), rgb(100, 50, 50)));
}

TEST_F(GraphicTest, StretchCoversTheDestinationRectangle) {
  kit::KGraphic pic;
  pic.set_filtering(false);
  ASSERT_TRUE(pic.load_image(make_image(2, 2, [](int x, int) { return x == 0 ? kRed : kGreen; })));
  // Each source column becomes 8 pixels wide, so the colour changes at x = 8. Column 16 and row 8
  // stay black because the right and bottom edges are exclusive.
  pic.blit_stretch(0, 0, 2, 2, 0, 0, 16, 8, 1, false, false);
  pic.blit_stretch(0, 0, 2, 2, 20, 0, 28, 4, 1, true, false);
  auto f = shown();
  EXPECT_EQ(at(f, 0, 0), kRed);
  EXPECT_EQ(at(f, 7, 7), kRed);
  EXPECT_EQ(at(f, 8, 0), kGreen);
  EXPECT_EQ(at(f, 15, 7), kGreen);
  EXPECT_EQ(at(f, 16, 0), kBlack);
  EXPECT_EQ(at(f, 0, 8), kBlack);
  EXPECT_EQ(at(f, 20, 0), kGreen);  // mirrored
  EXPECT_EQ(at(f, 27, 3), kRed);
}

TEST_F(GraphicTest, ColourKeyMakesMatchingPixelsTransparent) {
  // white_keyed is given no key of its own, so its transparent white pixels show the default;
  // black_keyed sets its key before loading.
  kit::KGraphic white_keyed, black_keyed, shapes;
  auto checker = [](int x, int) { return x % 2 ? rgb(255, 255, 255) : rgb(0, 0, 0); };
  ASSERT_TRUE(white_keyed.load_image(make_image(4, 1, checker)));
  black_keyed.set_colour_key(0, 0, 0);
  ASSERT_TRUE(black_keyed.load_image(make_image(4, 1, checker)));
  // On a blue ground a transparent pixel shows as blue, whereas a black frame could not tell a
  // hole from a black pixel.
  shapes.fill_rect(0, 0, qtest::kFrameW, qtest::kFrameH, 0, 0, 1, 1);
  white_keyed.blit(0, 0, 4, 1, 0, 0, false, false);
  black_keyed.blit(0, 0, 4, 1, 0, 2, false, false);
  auto f = shown();
  EXPECT_EQ(at(f, 0, 0), kBlack);
  EXPECT_EQ(at(f, 1, 0), rgb(0, 0, 255));
  EXPECT_EQ(at(f, 0, 2), rgb(0, 0, 255));
  EXPECT_EQ(at(f, 1, 2), rgb(255, 255, 255));
}

TEST_F(GraphicTest, OwnAlphaIsKeptOnlyForSourcesWithAlpha) {
  kit::Image img = make_image(2, 1, [](int, int) { return rgb(200, 0, 0); });
  // Pixels take four bytes each with alpha last, so index 3 is the alpha of the first pixel.
  img.rgba[3] = 0;  // first pixel transparent in the file
  kit::KGraphic with_alpha, without;
  // Both pictures load identical bytes, so this flag alone decides whether the stored alpha
  // counts. Each keeps its own result, as both are drawn after the flag has changed again.
  img.source_has_alpha = true;
  ASSERT_TRUE(with_alpha.load_image(img));
  img.source_has_alpha = false;
  ASSERT_TRUE(without.load_image(img));
  with_alpha.blit(0, 0, 2, 1, 0, 0, false, false);
  without.blit(0, 0, 2, 1, 0, 2, false, false);
  auto f = shown();
  EXPECT_EQ(at(f, 0, 0), kBlack);
  EXPECT_EQ(at(f, 1, 0), rgb(200, 0, 0));
  EXPECT_EQ(at(f, 0, 2), rgb(200, 0, 0));
}

TEST_F(GraphicTest, ZeroLengthLineDrawsNothing) {
  kit::KGraphic shapes;
  // The shift brings (-10, -10) to (5, 5), inside the frame, where a stray dot would be visible.
  // The second line, three pixels long, proves that lines do draw under this view.
  kit::window()->set_view(15, 15, true);
  shapes.draw_line(-10, -10, -10, -10, 1, 1, 1, 1);
  shapes.draw_line(0, 20, 3, 20, 1, 1, 1, 1);
  auto f = shown();
  EXPECT_EQ(at(f, 5, 5), kBlack);
  EXPECT_EQ(at(f, 16, 35), rgb(255, 255, 255));
}

TEST_F(GraphicTest, ReadFrameGivesTheLastPresentedFrameAndClearBlanksIt) {
  kit::KGraphic shapes;
  shapes.fill_rect(0, 0, 4, 4, 1, 0, 0, 1);
  kit::window()->present();
  std::vector<uint32_t> frame;
  ASSERT_TRUE(kit::window()->read_frame(frame));
  EXPECT_EQ(at(frame, 3, 3), rgb(255, 0, 0));  // still there after present
  kit::window()->set_view(0, 0, true);
  EXPECT_EQ(at(shown(), 3, 3), kBlack);
}

TEST_F(GraphicTest, EmptyPictureDrawsNothingAndHasNoSize) {
  kit::KGraphic pic;
  EXPECT_FALSE(pic.is_loaded());
  EXPECT_EQ(pic.width(), 0.0f);
  // With nothing loaded, the plain and the rotated path both have to leave the frame untouched.
  pic.blit(0, 0, 4, 4, 0, 0, false, false);
  pic.blit_rotozoom(0, 0, 4, 4, 0, 0, 30, 2, 1, false, false);
  EXPECT_EQ(at(shown(), 0, 0), kBlack);
}

// The renderer's bill for a run of drawing: every copy, rectangle and line is a draw call; a
// copy from another picture than the copy before (or after a shape) is a texture switch; the
// copies' destination pixels add up.
TEST_F(GraphicTest, DrawStatsCountCallsSwitchesAndPixels) {
  kit::KGraphic a, b;
  ASSERT_TRUE(a.load_image(make_image(4, 4, [](int, int) { return kRed; })));
  ASSERT_TRUE(b.load_image(make_image(4, 4, [](int, int) { return kGreen; })));
  // Resetting after the loads leaves only the drawing below in the counts.
  kit::reset_draw_stats();
  a.blit(0, 0, 4, 4, 0, 0, false, false);
  a.blit(0, 0, 2, 4, 8, 0, false, false);   // same picture: no switch
  b.blit(0, 0, 4, 4, 16, 0, false, false);  // switch
  a.blit_modulated(0, 0, 4, 4, 24, 0, false, false);  // switch back
  a.fill_rect(0, 10, 4, 14, 1, 1, 1, 1);
  a.blit(0, 0, 4, 4, 30, 0, false, false);  // after a shape: a new batch
  a.draw_line(0, 20, 10, 20, 1, 1, 1, 1);
  kit::DrawStats stats = kit::draw_stats();
  EXPECT_EQ(stats.draw_calls, 7u);
  // The first copy counts as a switch too, followed by the change to b, the return to a and the
  // copy after the rectangle.
  EXPECT_EQ(stats.texture_switches, 4u);
  // Four full copies of 16 pixels and one of 2 x 4 make 72; the rectangle and the line add
  // nothing.
  EXPECT_EQ(stats.pixels, 16u * 4 + 8u);
  kit::reset_draw_stats();
  // The stats were taken as a copy, so they have to be fetched again to see the reset.
  stats = kit::draw_stats();
  EXPECT_EQ(stats.draw_calls, 0u);
  EXPECT_EQ(stats.texture_switches, 0u);
  EXPECT_EQ(stats.pixels, 0u);
  EXPECT_STREQ(kit::renderer_name(), "software");
}

// The window the kit opened (its id is not kept: the newest live one).
SDL_Window* kit_window() {
  // SDL hands out window ids in rising order, so searching downwards meets the newest window
  // first. Id 0 is never a window, and null is returned if no id up to 1000 is live.
  for (Uint32 id = 1000; id > 0; --id)
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
  return nullptr;
}

// Present puts every pixel of the frame in the window as SDL's own conversion would: the
// colour where the frame keeps it, and nothing of the frame's alpha in a window without alpha,
// even where partly transparent drawing left the frame's alpha below opaque (blending over an
// opaque pixel leaves 254).
TEST_F(GraphicTest, PresentShowsTheFrameInTheWindowsLayout) {
  kit::Image img;
  img.w = qtest::kFrameW;
  img.h = qtest::kFrameH;
  img.source_has_alpha = true;
  img.rgba.resize(static_cast<size_t>(img.w) * img.h * 4);
  // A fixed seed gives the same picture on each run, so a failure can be repeated.
  kit::srand_classic(5);
  for (uint8_t& b : img.rgba) b = static_cast<uint8_t>(kit::rand_classic());
  kit::KGraphic pic, shapes;
  ASSERT_TRUE(pic.load_image(img));
  shapes.fill_rect(0, 0, qtest::kFrameW, qtest::kFrameH, 0.2f, 0.5f, 0.9f, 1);
  pic.blit(0, 0, img.w, img.h, 0, 0, false, false);
  // The second copy is offset so that it overlaps the first, blending translucent pixels over
  // already blended ones, and runs past the right and bottom edges.
  pic.blit(0, 0, img.w, img.h, 7, 3, false, false);
  const std::vector<uint32_t> frame = shown();
  SDL_Window* window = kit_window();
  ASSERT_NE(window, nullptr);
  SDL_Surface* out = SDL_GetWindowSurface(window);
  ASSERT_NE(out, nullptr);
  // The loop below reads the surface as 32-bit words, which is only valid at four bytes per pixel.
  ASSERT_EQ(out->format->BytesPerPixel, 4);
  ASSERT_GE(out->w, qtest::kFrameW);
  ASSERT_GE(out->h, qtest::kFrameH);
  for (int y = 0; y < qtest::kFrameH; ++y) {
    for (int x = 0; x < qtest::kFrameW; ++x) {
      // Rows are stepped by the pitch, converted from bytes to words, because a surface row may be
      // longer than its visible pixels.
      const uint32_t word = static_cast<const uint32_t*>(out->pixels)[static_cast<size_t>(y) * out->pitch / 4 + x];
      Uint8 r = 0, g = 0, b = 0;
      // Decoding through the surface's own format keeps the comparison independent of the window's
      // channel order.
      SDL_GetRGB(word, out->format, &r, &g, &b);
      ASSERT_EQ(rgb(r, g, b), at(frame, x, y)) << "at (" << x << ", " << y << ")";
      if (out->format->Amask == 0) {
        // Without an alpha mask, the bits outside the three colour masks must be zero; a frame
        // alpha of 254 copied along would leave 0xFE there.
        ASSERT_EQ(word & ~(out->format->Rmask | out->format->Gmask | out->format->Bmask), 0u)
            << "at (" << x << ", " << y << ")";
      }
    }
  }
}

TEST(GraphicWithoutWindow, PictureLoadedBeforeTheWindowIsDrawnAfterItOpens) {
  // This test avoids the window fixture because the picture must be loaded first, so it starts and
  // shuts down the kit itself.
  ASSERT_TRUE(kit::init());
  kit::KGraphic pic;
  ASSERT_TRUE(pic.load_image(make_image(3, 2, [](int, int) { return kGreen; })));
  EXPECT_EQ(pic.width(), 3.0f);
  ASSERT_TRUE(kit::window()->open(qtest::kFrameW, qtest::kFrameH, true, "Quellan 3", true));
  pic.blit(0, 0, 3, 2, 1, 1, false, false);
  kit::window()->present();
  std::vector<uint32_t> frame;
  ASSERT_TRUE(kit::window()->read_frame(frame));
  // The 3 x 2 picture placed at (1, 1) covers columns 1..3 and rows 1..2, making this its last
  // pixel.
  EXPECT_EQ(at(frame, 3, 2), kGreen);
  // pic is destroyed at the end of the scope, so its destructor runs after the kit has shut down.
  kit::shutdown();
}

}  // namespace
