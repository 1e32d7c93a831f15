// A headless game window whose interface pictures are made by the test: each picture is drawn
// from a colour function, so every piece can have its own colour and be recognised when read
// back. The game area is the whole window.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "shell/draw_fixture.h"

namespace qtest {

class PictureWindow : public DrawWindow {
 protected:
  void SetUp() override {
    DrawWindow::SetUp();
    g_game_area_rect = g_window_rect;
  }
  void TearDown() override {
    for (int16_t n : installed_) {
      delete g_picture_slots[n];
      g_picture_slots[n] = nullptr;
    }
    DrawWindow::TearDown();
  }
  // Puts a w x h picture of the colours into interface picture slot n (unsmoothed).
  void install_picture(int16_t n, int w, int h, const std::function<uint32_t(int, int)>& colour) {
    auto* picture = new kit::KGraphic();
    picture->set_filtering(false);
    ASSERT_TRUE(picture->load_image(make_image(w, h, colour)));
    delete g_picture_slots[n];
    g_picture_slots[n] = picture;
    installed_.push_back(n);
  }

 private:
  std::vector<int16_t> installed_;
};

}  // namespace qtest
