// The pixels of a screen's tests: pictures made by the test (each piece its own colour, so it is
// recognised when read back), and a whole frame of the headless window read back and reduced to
// one number, for the tests that hold a screen's drawing to the pixels it was drawn with before.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_fixture.h"  // make_image

namespace qtest {

// FNV-1a over the frame's 0x00RRGGBB words, low byte first.
inline uint64_t fnv1a(const std::vector<uint32_t>& words) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (uint32_t w : words)
    for (int i = 0; i < 4; ++i) {
      h ^= (w >> (8 * i)) & 0xFF;
      h *= 0x100000001b3ull;
    }
  return h;
}

// Presents what was drawn and reads the w x h frame back.
inline std::vector<uint32_t> presented_frame(int w, int h) {
  kit::window()->present();
  std::vector<uint32_t> frame;
  kit::window()->read_frame(frame);
  frame.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  return frame;
}

// Puts a w x h picture of the colours (unsmoothed) into the slot, deleting what it held.
inline void install_picture(kit::KGraphic*& slot, int w, int h, const std::function<uint32_t(int, int)>& colour) {
  auto* picture = new kit::KGraphic();
  picture->set_filtering(false);
  ASSERT_TRUE(picture->load_image(make_image(w, h, colour)));
  delete slot;
  slot = picture;
}

}  // namespace qtest
