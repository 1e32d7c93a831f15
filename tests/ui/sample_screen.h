// The sample world's interface in a headless 1024 x 768 game window, as the program starts it
// (interface pictures, font, title screen past its intro), on the manual clock so the frame
// loop's waits take no time: the fixture of the settings, medals and picture-page tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "shell/drawing.h"
#include "shell/frame_draw.h"
#include "shell/frame_loop.h"
#include "shell/settings.h"
#include "shell/sprite_cache.h"
#include "shell/startup.h"
#include "support/game_window.h"
#include "ui/text_draw.h"
#include "ui/title_screen.h"
#include "world/folders.h"
#include "world/game_state.h"
#include "world/pictures.h"

namespace qtest {

class SampleScreen : public GameWindow {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GameWindow::SetUp());
    kit::use_manual_clock(true);
    use_sample_data();
    init_folders();
    std::memset(&g_settings, 0, sizeof g_settings);  // the defaults leave some bytes as they are
    set_default_settings(g_settings);
    g_window_inner_rect = {5, 5, kH - 5, kW - 5};  // as opening the game window sets it
    g_ui_state = kUiNone;
    init_game();
    g_title_intro_step = kTitleIntroOver;
    g_pict_failures = 0;
    kit::inject_motion(1, 1);  // the pointer away from every button and medal
    pump();
    g_swallow_click = 0;
  }
  void TearDown() override {
    // Nothing the start loaded outlives this window: the next test starts without pictures.
    for (kit::KGraphic*& picture : g_picture_slots) {
      delete picture;
      picture = nullptr;
    }
    delete g_font_sheet;
    g_font_sheet = nullptr;
    delete g_shape_graphic;
    g_shape_graphic = nullptr;
    clear_graphic_sheet_cache();
    kit::use_manual_clock(false);
    GameWindow::TearDown();
  }
  // The window rectangle of the open window of that kind.
  static screen_rect window_of(int16_t kind) { return get_window_rect(kind); }
  // A click that the game receives at the point relative to the window of that kind.
  static void click_in(int16_t kind, int x, int y) {
    const screen_rect r = window_of(kind);
    click_at(r.left + x, r.top + y);
    pump();
  }
  // Draws one whole frame and sums its pixels (FNV-1a of the 0x00RRGGBB words).
  static uint64_t frame_checksum() {
    draw_frame();
    std::vector<uint32_t> frame;
    EXPECT_TRUE(kit::window()->read_frame(frame));
    uint64_t h = 0xcbf29ce484222325ull;
    for (uint32_t w : frame)
      for (int i = 0; i < 4; ++i) {
        h ^= (w >> (8 * i)) & 0xFF;
        h *= 0x100000001b3ull;
      }
    return h;
  }
  static std::string hex(uint64_t v) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%016llxull", static_cast<unsigned long long>(v));
    return text;
  }
};

}  // namespace qtest
