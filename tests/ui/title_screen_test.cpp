#include "ui/title_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "shell/frame_loop.h"
#include "shell/game_area.h"
#include "shell/startup.h"
#include "support/game_window.h"
#include "ui/window_slots.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/log_lines.h"
#include "world/party_record.h"
#include "world/pictures.h"
#include "ui/glyph_recorder.h"
#include "ui/text_draw.h"

namespace {

// ---- Button layout ----

struct LayoutCase {
  const char* name;
  int16_t width, height;
  int16_t left;  // every button's left edge
  int16_t up;    // how far the buttons moved up from their unshifted tops
};

class TitleButtonLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TitleButtonLayout, ShiftedLeftAndUpBySmallWindows) {
  const LayoutCase& c = GetParam();
  // The unshifted tops: a 10-pixel gap after the second button.
  const int16_t tops[kTitleButtons] = {511, 553, 623, 667, 712, 752, 797};
  screen_rect rects[kTitleButtons];
  layout_title_buttons(c.width, c.height, rects);
  for (int i = 0; i < kTitleButtons; ++i) {
    EXPECT_EQ(rects[i].left, c.left) << i;
    EXPECT_EQ(rects[i].right, c.left + 320) << i;
    EXPECT_EQ(rects[i].top, tops[i] - c.up) << i;
    EXPECT_EQ(rects[i].bottom, tops[i] - c.up + 38) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, TitleButtonLayout,
    ::testing::Values(LayoutCase{"Large1600x1200", 1600, 1200, 918, 0},
                      LayoutCase{"Design1280x960", 1280, 960, 918, 0},
                      LayoutCase{"Edge1100x800", 1100, 800, 918, 0},
                      LayoutCase{"Narrow1101x801", 1101, 801, 918, 0},
                      LayoutCase{"Small1024x768", 1024, 768, 842, 32},
                      LayoutCase{"Smallest1000x590", 1000, 590, 818, 210}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// ---- The screen in a headless window ----

class TitleScreen : public qtest::GameWindow {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GameWindow::SetUp());
    g_ui_state = kUiNone;
    g_loop_running = 1;
    g_quit_flag = 0;
    enter_title_screen();
    g_pict_failures = 0;  // the empty data folder has no title pictures
    pump();
  }
  // A click as the player makes it: the press and release at a window point, through the
  // game's event handler (which moves the point 3 pixels right and down).
  static void click(int x, int y) {
    inject_click(x, y);
    pump();
  }
  // The window point at which a click lands on the design point (dx, dy).
  static int window_x(int dx) { return dx + g_title_origin_x - 3; }
  static int window_y(int dy) { return dy + g_title_origin_y - 3; }
  static const screen_rect& quit_button() { return g_title_button_rects[kTitleQuit]; }
};

// Back to the title from a game: nothing of the game is left (the party, its coins, the open
// screen, the log), while the run goes on: the loop runs, and the intro, played once, does not
// play again.
TEST_F(TitleScreen, ReturningEndsTheGameButNotTheRun) {
  const int32_t start_coins = g_party.coins;
  const int16_t start_type = g_chars[0].creature_type;
  g_title_intro_step = kTitleIntroOver;
  g_game_mode = kModeTown;
  g_ui_state = kUiInventory;
  g_party.coins = start_coins + 500;
  g_chars[0].creature_type = 3;
  add_log_message("The old game's line.", kLogNotice);
  return_to_title();
  EXPECT_EQ(g_game_mode, kModeTitle);
  EXPECT_EQ(g_ui_state, kUiNone);
  EXPECT_EQ(g_party.coins, start_coins);
  EXPECT_EQ(g_chars[0].creature_type, start_type);
  for (int i = 0; i < kLogLines; ++i) EXPECT_STRNE(g_log_lines[i], "The old game's line.");
  EXPECT_EQ(g_loop_running, 1);
  EXPECT_EQ(g_title_intro_step, kTitleIntroOver);
}

TEST_F(TitleScreen, EnteringSetsGameModeZeroAndCentresTheDesignArea) {
  EXPECT_EQ(g_game_mode, kModeTitle);
  EXPECT_EQ(g_title_origin_x, (1024 - 1280) / 2);
  EXPECT_EQ(g_title_origin_y, (768 - 960) / 2);
  // The layout's 842 would put the buttons' right edge at 1034, past the window: they move
  // left until they clear the 13-pixel border.
  EXPECT_EQ(g_title_button_rects[0].left, 1024 - 13 - 320 - g_title_origin_x);
}

// At every window size the game opens (the size dialog's modes, those modes shrunk to fit the
// desktop in a window, the DirectX program's desktop-sized window), the title's buttons lie
// inside the border and the version text, and the DirectX program's line, inside the window.
struct TitleSizeCase {
  int16_t width, height;
  deliverable program;
};

TEST_F(TitleScreen, ButtonsAndTextsStayInsideTheWindowAtEverySize) {
  const TitleSizeCase cases[] = {
      {1024, 600, kDeliverableGL},      {1024, 768, kDeliverableGL},
      {1152, 864, kDeliverableGL},      {1180, 944, kDeliverableGL},  // 1280 x 1024 in a window
      {1280, 720, kDeliverableGL},      {1280, 800, kDeliverableGL},
      {1280, 1024, kDeliverableGL},     {1366, 768, kDeliverableGL},
      {1440, 900, kDeliverableGL},      {1600, 1200, kDeliverableGL},
      {1920, 1080, kDeliverableGL},     {1000, 590, kDeliverableDirectX},
      {1180, 944, kDeliverableDirectX}, {1266, 688, kDeliverableDirectX},
      {1820, 1000, kDeliverableDirectX},
  };
  const deliverable program = g_deliverable;
  for (const TitleSizeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) +
                 (c.program == kDeliverableDirectX ? " DirectX" : ""));
    g_deliverable = c.program;
    g_window_rect = {0, 0, c.height, c.width};
    layout_game_area();
    enter_title_screen();
    g_pict_failures = 0;  // as in SetUp: the empty data folder has no title pictures
    g_title_intro_step = kTitleIntroOver;
    for (int i = 0; i < kTitleButtons; ++i) {
      const screen_rect& r = g_title_button_rects[i];
      EXPECT_GE(r.left + g_title_origin_x, g_game_area_rect.left + 13) << i;
      EXPECT_LE(r.right + g_title_origin_x, g_game_area_rect.right - 13) << i;
      EXPECT_GE(r.top + g_title_origin_y, g_game_area_rect.top + 13) << i;
      EXPECT_LE(r.bottom + g_title_origin_y, g_game_area_rect.bottom - 13) << i;
    }
    qtest::g_glyphs.clear();
    g_glyph_blit = qtest::record_glyph;
    draw_title_screen();
    g_glyph_blit = blit_glyph_from_sheet;
    // "v1.0" drawn outlined, and the DirectX line above it.
    EXPECT_GE(qtest::g_glyphs.size(), c.program == kDeliverableDirectX ? 40u : 4u);
    for (const qtest::Glyph& g : qtest::g_glyphs) {
      EXPECT_GE(g.dest.left, 0);
      EXPECT_LE(g.dest.right, c.width);
      EXPECT_GE(g.dest.top, 0);
      EXPECT_LE(g.dest.bottom, c.height);
    }
  }
  g_deliverable = program;
}

TEST_F(TitleScreen, ClickOnAButtonDuringTheIntroOnlyEndsIt) {
  g_title_intro_step = 100;
  const screen_rect& r = quit_button();
  click(window_x(r.left + 10), window_y(r.top + 10));
  EXPECT_EQ(g_title_intro_step, kTitleIntroOver);
  EXPECT_EQ(g_quit_flag, 0) << "the Quit button under the click was not pressed";
  EXPECT_EQ(g_loop_running, 1);
  // The same click now presses it.
  click(window_x(r.left + 10), window_y(r.top + 10));
  EXPECT_EQ(g_quit_flag, 1);
  EXPECT_EQ(g_loop_running, 0);
}

TEST_F(TitleScreen, KeyDuringTheIntroEndsItAndAfterwardsDoesNothing) {
  constexpr int kScanA = 4;
  const screen_rect& r = quit_button();
  for (int16_t start : {int16_t{0}, int16_t{200}, kTitleIntroOver}) {
    g_title_intro_step = start;
    g_loop_running = 1;
    g_quit_flag = 0;
    // The frame loop takes the events in order: the key, then a click on Quit, which ends the
    // loop only when the key has ended the intro.
    kit::inject_key(kScanA, true);
    kit::inject_key(kScanA, false);
    inject_click(window_x(r.left + 5), window_y(r.top + 5));
    run_frame_loop();
    EXPECT_EQ(g_title_intro_step, kTitleIntroOver) << start;
    EXPECT_EQ(g_ui_state, kUiNone) << start;
    EXPECT_EQ(g_quit_flag, 1) << start;
  }
  // The last step of the intro still only ends it.
  g_title_intro_step = kTitleShownStep - 1;
  click_title_screen(200, 0, 0);
  EXPECT_EQ(g_title_intro_step, kTitleIntroOver);
}

TEST_F(TitleScreen, TheIntroClockStopsAtItsEnd) {
  g_title_intro_step = kTitleIntroOver - 1;
  animate_title_screen();
  animate_title_screen();
  EXPECT_EQ(g_title_intro_step, kTitleIntroOver);
}

TEST_F(TitleScreen, ClicksReachThreePixelsBelowAButton) {
  g_title_intro_step = kTitleIntroOver;
  const screen_rect& r = quit_button();
  struct Case {
    int16_t dx, dy;
    bool presses;
  } cases[] = {
      {0, 0, true},                          // top-left corner
      {319, 37, true},                       // bottom-right pixel of the face
      {100, 40, true},                       // 2 pixels below the face
      {100, 41, false},                      // 3 pixels below: outside the margin
      {320, 10, false},                      // the right edge is outside
      {-1, 10, false},
  };
  for (const Case& c : cases) {
    g_quit_flag = 0;
    g_loop_running = 1;
    click_title_screen(-1, static_cast<int16_t>(r.left + c.dx + g_title_origin_x),
                       static_cast<int16_t>(r.top + c.dy + g_title_origin_y));
    EXPECT_EQ(g_quit_flag, c.presses ? 1 : 0) << c.dx << "," << c.dy;
  }
  EXPECT_EQ(title_button_at(static_cast<int16_t>(r.left), static_cast<int16_t>(r.bottom + 2)),
            kTitleQuit);
  EXPECT_EQ(title_button_at(static_cast<int16_t>(r.left), static_cast<int16_t>(r.bottom + 3)), -1);
}

TEST_F(TitleScreen, HoverTakesTheButtonFaceOnlyNotTheClickMargin) {
  g_title_intro_step = kTitleIntroOver;
  const screen_rect& r = g_title_button_rects[kTitleSettings];
  const auto hover_at = [](int x, int y) {
    kit::inject_motion(x, y);
    pump();
    draw_title_screen();
    return g_title_hover;
  };
  EXPECT_EQ(hover_at(r.left + g_title_origin_x + 5, r.bottom - 1 + g_title_origin_y),
            kTitleSettings);
  EXPECT_EQ(hover_at(r.left + g_title_origin_x + 5, r.bottom + 1 + g_title_origin_y), -1);
  // While a screen is open over the title no button is drawn or hovered.
  g_ui_state = kUiSettings;
  EXPECT_EQ(hover_at(r.left + g_title_origin_x + 5, r.top + 5 + g_title_origin_y), -1);
}

TEST_F(TitleScreen, QuitButtonEndsTheFrameLoop) {
  g_title_intro_step = kTitleIntroOver;
  const screen_rect& r = quit_button();
  inject_click(window_x(r.left + 5), window_y(r.top + 5));
  run_frame_loop();  // returns only when the button ended it
  EXPECT_EQ(g_quit_flag, 1);
  EXPECT_EQ(g_loop_running, 0);
}

}  // namespace
