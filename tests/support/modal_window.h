// A headless 1024 x 768 game window over a blank town for the tests of modal screens that run
// the nested frame loop (the special-encounter window and everything that opens it): the real
// frame loop takes the player's answers from input put on the platform's event queue.
//
// A watchdog ends a nested loop that waits too long (an answer that never came): it stops the
// frame loop as a quit would and notes that it fired, so such a test fails instead of hanging.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "shell/drawing.h"
#include "support/game_window.h"
#include "support/scenario_builder.h"
#include "ui/message_log.h"
#include "ui/text_draw.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/party_record.h"
#include "world/pictures.h"

namespace qtest {

// SDL scancodes of the keys the tests press.
inline constexpr int kScanDigit1 = 30;  // digits 1..9 are 30..38
inline constexpr int kScanReturn = 40;
inline constexpr int kScanEscape = 41;

class ModalWindow : public GameWindow {
 protected:
  static constexpr uint32_t kWatchdogMs = 10000;

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GameWindow::SetUp());
    use_blank_town();
    pick_.assign(static_cast<size_t>(kW / 2 + 1) * (kH / 2 + 1) * 8 + 10, 0);
    g_pick_buffer = pick_.data();
    g_ui_state = kUiNone;
    g_loop_running = 1;
    g_quit_flag = 0;
    g_pict_failures = 0;
    g_swallow_click = 0;
    pump();  // the window's own events
    watchdog_fired() = false;
    on_draw() = nullptr;
    arm_watchdog();
    g_glyph_blit = watch_glyph;
  }
  void TearDown() override {
    g_glyph_blit = blit_glyph_from_sheet;
    on_draw() = nullptr;
    g_pick_buffer = nullptr;
    GameWindow::TearDown();
  }

  // The player's input, queued when the screen has begun to draw its first frame, so that it
  // arrives once the player has seen it.
  static void answer(std::function<void()> input) {
    on_draw() = [input, done = false]() mutable {
      if (done) return;
      done = true;
      input();
    };
  }
  // Queues a key press and release.
  static void press_key(int scancode) {
    kit::inject_key(scancode, true);
    kit::inject_key(scancode, false);
  }
  static void press_digit(int digit) { press_key(kScanDigit1 + digit - 1); }
  // Where a window of the size opens (centred in the game window).
  static screen_rect centred(int width, int height) {
    const int left = (kW - width) / 2, top = (kH - height) / 2;
    return make_screen_rect(top, left, top + height, left + width);
  }

  // A present character in the slot on the current level: a creature type (0: a party member),
  // a name and 10 health.
  static char_record& put_person(int16_t slot, int16_t type, const char* name) {
    char_record& ch = g_chars[slot];
    reset_char_record(ch);
    ch.slot = slot;
    ch.creature_type = type;
    std::strncpy(ch.name, name, sizeof ch.name - 1);
    ch.health = 10;
    ch.pos.level = g_party.cur_level;
    return ch;
  }

  // Restarts the watchdog's clock (each nested loop a test runs gets the full time).
  static void arm_watchdog() { started_ms() = kit::get_milliseconds(); }
  // A line in the message log (the last 60 kept).
  static bool logged(const std::string& text) {
    for (const char* line : g_log_lines)
      if (text == line) return true;
    return false;
  }
  static bool& watchdog_fired() {
    static bool fired = false;
    return fired;
  }
  // Called for every glyph drawn while a screen is open (set by a test; null: nothing).
  static std::function<void()>& on_draw() {
    static std::function<void()> hook;
    return hook;
  }

 private:
  static uint32_t& started_ms() {
    static uint32_t ms = 0;
    return ms;
  }
  static void watch_glyph(screen_rect, screen_rect, int16_t, int16_t, int16_t) {
    if (on_draw()) on_draw()();
    if (kit::get_milliseconds() - started_ms() > kWatchdogMs && g_loop_running) {
      watchdog_fired() = true;
      g_loop_running = 0;
    }
  }
  std::vector<uint8_t> pick_;
};

}  // namespace qtest
