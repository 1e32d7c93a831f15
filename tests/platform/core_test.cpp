// The generator and the display description.
#include <gtest/gtest.h>

#include "platform/platform.h"

namespace {

TEST(Generator, ClassicSequenceForSeedOne) {
  kit::srand_classic(1);
  // The first five values the Microsoft C runtime's rand() gives after srand(1), so a change to
  // the generator's arithmetic shows here.
  const int expected[] = {41, 18467, 6334, 26500, 19169};
  for (int v : expected) EXPECT_EQ(kit::rand_classic(), v);
}

TEST(Generator, SameSeedSameValuesAndAlwaysFifteenBits) {
  kit::srand_classic(0xFFFFu);
  int first[50];
  for (int& v : first) v = kit::rand_classic();
  // Seeding again must restart the sequence, with nothing carried over from the 50 values already
  // drawn.
  kit::srand_classic(0xFFFFu);
  for (int v : first) {
    int again = kit::rand_classic();
    EXPECT_EQ(again, v);
    EXPECT_GE(again, 0);
    EXPECT_LE(again, 32767);
  }
}

TEST(Display, ModesCountStoredBitsSoA24BitDesktopIs32) {
  ASSERT_TRUE(kit::init());
  // The dummy display, like X11, reports RGB888 (24 significant bits in 4 bytes).
  kit::DisplayMode mode = kit::current_display_mode();
  EXPECT_EQ(mode.bits, 32);
  EXPECT_GT(mode.width, 0);
  kit::DisplayMode listed;
  EXPECT_TRUE(kit::enum_display_mode(0, listed));
  EXPECT_EQ(listed.bits, 32);
  // An index past the end of the mode list must return false, which is how a caller finds the end.
  EXPECT_FALSE(kit::enum_display_mode(10000, listed));
  kit::shutdown();
}

TEST(Display, FullScreenLetterboxesTheFrameAndMapsThePointer) {
  ASSERT_TRUE(kit::init());
  kit::DisplayMode desk = kit::current_display_mode();
  // A frame twice as wide as high on the desktop: bands above and below.
  const int w = 100, h = 50;
  ASSERT_TRUE(kit::window()->open(w, h, false, "Quellan 3", true));
  // The frame fills the desktop's width and the height left over is split evenly: on 1024x768 it
  // is 512 high, so each band is 128 and the pointer goes to (512, 384), the frame's (50, 25).
  int band = (desk.height - desk.width * h / w) / 2;
  ASSERT_GT(band, 0);
  kit::inject_motion(desk.width / 2, band + desk.width * h / w / 2);
  kit::window()->process_events();
  int x = 0, y = 0;
  kit::get_pointer(x, y);
  EXPECT_NEAR(x, w / 2, 1);
  EXPECT_NEAR(y, h / 2, 1);
  kit::shutdown();
}

}  // namespace

namespace {

TEST(Window, ReopeningResizesTheFrameAndKeepsPictures) {
  ASSERT_TRUE(kit::init());
  {
    kit::KWindow* w = kit::window();
    ASSERT_TRUE(w->open(40, 30, true, "Quellan 3", true));
    kit::Image img;
    img.w = img.h = 1;
    img.rgba = {10, 200, 30, 255};
    // The inner block destroys the picture before shutdown() runs.
    kit::KGraphic pic;
    ASSERT_TRUE(pic.load_image(img));
    ASSERT_TRUE(w->open(80, 60, true, "Quellan 3: Sunken Reach", true));
    EXPECT_EQ(w->width(), 80);
    EXPECT_EQ(w->height(), 60);
    // Only the bottom right pixel is drawn: 59 * 80 + 79 = 4799, the frame's last entry.
    pic.blit(0, 0, 1, 1, 79, 59, false, false);
    w->present();
    std::vector<uint32_t> frame;
    ASSERT_TRUE(w->read_frame(frame));
    ASSERT_EQ(frame.size(), 80u * 60u);
    // Packed as 0xRRGGBB without alpha: 10, 200, 30 are 0A, C8, 1E.
    EXPECT_EQ(frame.back(), 0x0AC81Eu);
    EXPECT_EQ(frame.front(), 0u);
  }
  kit::shutdown();
  std::vector<uint32_t> frame;
  EXPECT_FALSE(kit::window()->read_frame(frame));
}

}  // namespace
