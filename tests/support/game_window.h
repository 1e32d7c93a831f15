// A headless 1024 x 768 game window with the game's event handler, the game area the whole
// window and the window slots empty: the fixture of the tests that drive the game through the
// player's input put on the platform's event queue.
#pragma once

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "shell/frame_loop.h"
#include "shell/game_area.h"
#include "shell/startup.h"
#include "support/test_world.h"
#include "ui/window_slots.h"

namespace qtest {

class GameWindow : public TestWorld {
 protected:
  static constexpr int kW = 1024, kH = 768;

  // A fixture that adds to this one starts with ASSERT_NO_FATAL_FAILURE(GameWindow::SetUp()).
  void SetUp() override {
    TestWorld::SetUp();
    ASSERT_TRUE(kit::init());
    ASSERT_TRUE(kit::window()->open(kW, kH, true, "test", true));
    kit::window()->set_event_handler(handle_window_event);
    g_window_rect = {0, 0, kH, kW};
    g_game_area_rect = g_window_rect;
    init_window_slots();
  }
  void TearDown() override {
    kit::shutdown();
    TestWorld::TearDown();
  }

  // Delivers the queued events one pump at a time (at most one button event per pump).
  static void pump(int times = 8) {
    for (int i = 0; i < times; ++i) kit::window()->process_events(0);
  }
  // Queues a left click (the pointer moved there, the press and the release) at the platform's
  // window point (x, y).
  static void inject_click(int x, int y) {
    kit::inject_motion(x, y);
    kit::inject_button(1, true, x, y);
    kit::inject_button(1, false, x, y);
  }
  // Queues a left click that the game receives at window point (x, y) (it moves a click 3
  // pixels right and down before it looks at it).
  static void click_at(int x, int y) { inject_click(x - 3, y - 3); }
};

}  // namespace qtest
