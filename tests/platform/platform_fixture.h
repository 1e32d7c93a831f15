// A headless window for the platform tests: the real SDL renderer (software, dummy video) with
// the frame read back as 0x00RRGGBB words, and small pictures built in memory.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/platform.h"

namespace qtest {

constexpr int kFrameW = 64, kFrameH = 48;

inline uint32_t rgb(uint8_t r, uint8_t g, uint8_t b) { return (uint32_t{r} << 16) | (uint32_t{g} << 8) | b; }

// A w x h picture whose pixel (x, y) is colour(x, y) (0x00RRGGBB), alpha 255.
inline kit::Image make_image(int w, int h, const std::function<uint32_t(int, int)>& colour) {
  kit::Image img;
  img.w = w;
  img.h = h;
  img.rgba.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t c = colour(x, y);
      uint8_t* p = &img.rgba[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = static_cast<uint8_t>(c >> 16);
      p[1] = static_cast<uint8_t>(c >> 8);
      p[2] = static_cast<uint8_t>(c);
      p[3] = 255;
    }
  }
  return img;
}

// Pixel (x, y) of a frame read back from the window.
inline uint32_t at(const std::vector<uint32_t>& frame, int x, int y) {
  return frame[static_cast<size_t>(y) * kFrameW + x];
}

inline uint32_t image_pixel(const kit::Image& img, int x, int y) {
  const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.w + x) * 4];
  return rgb(p[0], p[1], p[2]);
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kit::init());
    ASSERT_TRUE(kit::window()->open(kFrameW, kFrameH, true, "Quellan 3", true));
  }
  void TearDown() override { kit::shutdown(); }

  // Presents the frame and reads it back.
  std::vector<uint32_t> shown() {
    kit::window()->present();
    std::vector<uint32_t> frame;
    EXPECT_TRUE(kit::window()->read_frame(frame));
    EXPECT_EQ(frame.size(), static_cast<size_t>(kFrameW * kFrameH));
    frame.resize(static_cast<size_t>(kFrameW * kFrameH));
    return frame;
  }
};

// Channels of two colours differ by at most tolerance.
inline ::testing::AssertionResult near_colour(uint32_t actual, uint32_t expected, int tolerance = 2) {
  for (int shift = 0; shift <= 16; shift += 8) {
    int a = static_cast<int>((actual >> shift) & 0xFF), e = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - e) > tolerance) {
      return ::testing::AssertionFailure() << std::hex << "got 0x" << actual << ", want 0x" << expected;
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace qtest
