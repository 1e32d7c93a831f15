// The screen-size dialog driven headless: the mode list built from given modes, the selection
// of the stored size, what OK stores, and every way of quitting, by keys and clicks put on the
// real event queue.
#include "shell/display_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "support/test_world.h"
#include "ui/text_draw.h"
#include "world/fatal_error.h"
#include "world/game_state.h"

namespace {

// SDL scancodes (USB usage numbers).
constexpr int kTab = 43, kSpace = 44, kReturn = 40, kEscape = 41, kDown = 81, kUp = 82, kEnd = 77,
              kHome = 74, kPageDown = 78;

// The events only wait in the queue until a dialog reads them. Tests therefore queue the whole
// input first, ending with something that closes the dialog, and then call choose_display_mode,
// which does not return before that.
void key(int scancode) {
  kit::inject_key(scancode, true);
  kit::inject_key(scancode, false);
}

// Press and release both fall on the middle of the rectangle, because a button acts on the release
// and needs both over it.
void click(screen_rect r) {
  const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  kit::inject_button(1, true, x, y);
  kit::inject_button(1, false, x, y);
}

kit::DisplayMode mode(int w, int h, int bits = 32, int refresh = 60) {
  return {w, h, bits, refresh};
}

// The formatted line gives only the size, as in "1280 x 800", so the colour depth is appended to
// let tests tell 16-bit modes from 32-bit ones.
std::vector<std::string> listed() {
  std::vector<std::string> out;
  for (int i = 0; i < g_display_mode_count; ++i) {
    char line[32];
    format_display_mode_line(g_display_modes[i], line);
    out.push_back(std::string(line) + "@" + std::to_string(g_display_modes[i].bits));
  }
  return out;
}

class DisplayDialog : public qtest::TestWorld {
 protected:
  void SetUp() override {
    qtest::TestWorld::SetUp();
    use_sample_data();
    ASSERT_TRUE(kit::init());
    ASSERT_TRUE(kit::window()->open(640, 480, true, "test", true));
    g_quit_flag = 0;
    g_deliverable = kDeliverableGL;
    stored_settings();
    // The current mode comes first and its repeat is dropped, which gives the lines most tests
    // count on: 0 is 1920 x 1080, 1 is 1600 x 900, 2 is 1280 x 1024 (the stored size) and 3 is
    // 1024 x 768.
    given(mode(1920, 1080), {mode(1920, 1080), mode(1600, 900), mode(1280, 1024), mode(1024, 768)});
  }
  void TearDown() override {
    // The given modes are withdrawn while modes_ still exists, since the dialog code was handed a
    // pointer into it.
    use_display_modes_for_tests(nullptr, nullptr, 0);
    // The font sheet outlives the dialog that loaded it. Deleting it and clearing the pointer
    // leaves nothing stale for the next test.
    delete g_font_sheet;
    g_font_sheet = nullptr;
    kit::shutdown();
    qtest::TestWorld::TearDown();
  }
  // What the settings hold before each dialog: 1280 x 1024 full screen, all graphics.
  static void stored_settings() {
    g_settings.screen_width = 1280;
    g_settings.screen_height = 1024;
    g_settings.windowed = 0;
    g_settings.always_start_in_mode = 0;
    g_settings.graphics_level = 0;
    g_settings.minimum_graphics = 0;
  }
  void given(kit::DisplayMode current, std::vector<kit::DisplayMode> modes) {
    // The member keeps the list alive after this call returns; a pointer into the parameter would
    // dangle.
    modes_ = std::move(modes);
    use_display_modes_for_tests(&current, modes_.data(), static_cast<int>(modes_.size()));
  }

 private:
  std::vector<kit::DisplayMode> modes_;
};

TEST_F(DisplayDialog, ModesOfAtLeast1024x600OncePerSizeCurrentFirst) {
  // The sizes sit on both sides of the limits: 1024 x 600 is just enough, while 1024 x 599 and
  // 1023 x 768 each miss by one pixel. 1600 x 900 is large enough but has 16 bits, and is left out
  // because 32-bit modes exist.
  given(mode(1280, 1024, 32, 75),
        {mode(1920, 1080, 32, 60), mode(1920, 1080, 32, 75), mode(1280, 1024, 32, 60),
         mode(800, 600), mode(1024, 599), mode(1023, 768), mode(1600, 900, 16), mode(1024, 600)});
  // Escape only closes the dialog; the list it was built from stays in the globals for the checks.
  key(kEscape);
  choose_display_mode();
  EXPECT_EQ(listed(),
            (std::vector<std::string>{"1280 x 1024@32", "1920 x 1080@32", "1024 x 600@32"}));
  EXPECT_EQ(g_kit_refresh_rate, 75);
  EXPECT_EQ(g_display_modes[1].refresh, 60);  // the first of equal sizes stays
}

TEST_F(DisplayDialog, SixteenBitModesWhenThereIsNo32BitOne) {
  // The one 32-bit mode is too small to count, so the list falls back to 16 bits.
  given(mode(1280, 800, 16, 60), {mode(1280, 800, 16), mode(1024, 768, 16), mode(800, 600, 32)});
  key(kReturn);
  choose_display_mode();
  EXPECT_EQ(listed(), (std::vector<std::string>{"1280 x 800@16", "1024 x 768@16"}));
  EXPECT_EQ(g_quit_flag, 0);
  EXPECT_EQ(g_settings.screen_width, 1280);  // the stored 1280 x 1024 is not listed: line 0
  EXPECT_EQ(g_settings.screen_height, 800);
}

TEST_F(DisplayDialog, AtMostFiftyModes) {
  std::vector<kit::DisplayMode> many;
  for (int i = 0; i < 70; ++i) many.push_back(mode(1024 + i, 768));
  given(mode(2560, 1440), many);
  key(kEnd);  // the last line of the list
  key(kReturn);
  choose_display_mode();
  ASSERT_EQ(g_display_mode_count, 50);
  EXPECT_EQ(g_display_modes[0].width, 2560);
  EXPECT_EQ(g_display_modes[49].width, 1024 + 48);
  EXPECT_EQ(g_settings.screen_width, 1024 + 48);
}

TEST_F(DisplayDialog, NoUsableModeStillShowsTheDialogThenQuits) {
  given(mode(800, 600), {mode(800, 600), mode(640, 480)});
  // Focus starts on the resolution list, and two Tabs pass the graphics list to reach the windowed
  // box, even with no modes to show. The changed box later proves that the dialog took input
  // before the program gave up.
  key(kTab);
  key(kTab);
  key(kSpace);  // check box 20
  key(kReturn);
  choose_display_mode();
  EXPECT_EQ(g_display_mode_count, 0);
  EXPECT_EQ(g_quit_flag, 1);
  EXPECT_EQ(fatal_error_reason(), "the display offers no mode of at least 1024 x 600 pixels at 32 or 16 bits");
  EXPECT_EQ(g_settings.windowed, 1);         // the dialog ran
  EXPECT_EQ(g_settings.screen_width, 1280);  // no mode, no size taken
}

TEST_F(DisplayDialog, TheStoredSizeIsSelected) {
  struct Case {
    int16_t stored_w, stored_h;
    int16_t expected_line;
  } cases[] = {{1280, 1024, 2}, {1024, 768, 3}, {1920, 1080, 0}, {1366, 768, 0}, {1280, 768, 0}};
  // The dialog is opened directly here, without choose_display_mode, so the list has to be built
  // first.
  ASSERT_TRUE(list_display_modes(32));
  for (const Case& c : cases) {
    g_settings.screen_width = c.stored_w;
    g_settings.screen_height = c.stored_h;
    display_dialog_state state;
    open_display_dialog(state);
    EXPECT_EQ(state.mode_line, c.expected_line) << c.stored_w << "x" << c.stored_h;
  }
}

TEST_F(DisplayDialog, OkStoresEveryChoiceByKeys) {
  struct Case {
    std::vector<int> keys;
    int16_t width, height, windowed, always_start, level, minimum;
  } cases[] = {
      {{kReturn}, 1280, 1024, 0, 0, 0, 0},
      {{kDown, kReturn}, 1024, 768, 0, 0, 0, 0},
      {{kUp, kUp, kUp, kReturn}, 1920, 1080, 0, 0, 0, 0},
      {{kTab, kDown, kDown, kTab, kSpace, kTab, kSpace, kReturn}, 1280, 1024, 1, 1, 2, 1},
      {{kTab, kDown, kTab, kTab, kSpace, kTab, kSpace}, 1280, 1024, 0, 1, 1, 0},  // Space on OK
      {{kHome, kTab, kPageDown, kTab, kSpace, kSpace, kReturn}, 1920, 1080, 0, 0, 2, 1},
  };
  for (const Case& c : cases) {
    // OK writes into the settings, so without this each case would start from the choices of the
    // one before.
    stored_settings();
    for (int k : c.keys) key(k);
    choose_display_mode();
    EXPECT_EQ(g_quit_flag, 0);
    EXPECT_EQ(g_settings.screen_width, c.width);
    EXPECT_EQ(g_settings.screen_height, c.height);
    EXPECT_EQ(g_settings.windowed, c.windowed);
    EXPECT_EQ(g_settings.always_start_in_mode, c.always_start);
    EXPECT_EQ(g_settings.graphics_level, c.level);
    EXPECT_EQ(g_settings.minimum_graphics, c.minimum);
  }
}

TEST_F(DisplayDialog, OkStoresEveryChoiceByMouse) {
  // Both values start away from the expected 1 and 0, so the test fails if the click on the
  // graphics list stores nothing.
  g_settings.graphics_level = 2;
  g_settings.minimum_graphics = 1;
  click(display_dialog_line_rect(kDialogResolutionList, 1));  // 1600 x 900
  click(display_dialog_line_rect(kDialogGraphicsList, 1));    // partial graphics
  click(display_dialog_control_rect(kDialogWindowedBox));
  click(display_dialog_control_rect(kDialogAlwaysStartBox));
  click(display_dialog_control_rect(kDialogAlwaysStartBox));  // and off again
  click(display_dialog_control_rect(kDialogOk));
  choose_display_mode();
  EXPECT_EQ(g_quit_flag, 0);
  EXPECT_EQ(g_settings.screen_width, 1600);
  EXPECT_EQ(g_settings.screen_height, 900);
  EXPECT_EQ(g_settings.windowed, 1);
  EXPECT_EQ(g_settings.always_start_in_mode, 0);
  EXPECT_EQ(g_settings.graphics_level, 1);
  EXPECT_EQ(g_settings.minimum_graphics, 0);
}

TEST_F(DisplayDialog, AButtonActsOnlyWhenReleasedOverIt) {
  const screen_rect ok = display_dialog_control_rect(kDialogOk);
  kit::inject_button(1, true, ok.left + 5, ok.top + 5);
  kit::inject_button(1, false, ok.left + 5, ok.bottom + 40);  // dragged off: nothing
  // The dialog is still open after the dragged release, and Escape ends it. Had OK acted, the
  // dialog would have closed with the quit flag at 0.
  key(kEscape);
  choose_display_mode();
  EXPECT_EQ(g_quit_flag, 1);
}

TEST_F(DisplayDialog, EveryWayOfQuittingSetsTheQuitFlag) {
  // The third sequence tabs to the Quit button, where Return presses the focused button instead of
  // accepting the choices.
  const std::vector<std::vector<int>> by_keys = {
      {kEscape}, {kDown, kEscape}, {kTab, kTab, kTab, kTab, kTab, kReturn}};
  for (const auto& keys : by_keys) {
    g_quit_flag = 0;
    for (int k : keys) key(k);
    choose_display_mode();
    EXPECT_EQ(g_quit_flag, 1);
    // The second sequence had already moved the selection to 1024 x 768, so an unchanged width
    // shows that quitting discards it.
    EXPECT_EQ(g_settings.screen_width, 1280);  // nothing stored
  }
  g_quit_flag = 0;
  click(display_dialog_control_rect(kDialogQuit));
  choose_display_mode();
  EXPECT_EQ(g_quit_flag, 1);
  g_quit_flag = 0;
  kit::inject_quit();  // the window's close button
  choose_display_mode();
  EXPECT_EQ(g_quit_flag, 1);
  // The dialog uses up the close request along with setting the flag, so the window no longer
  // reports it.
  EXPECT_FALSE(kit::window()->quit_requested());
  EXPECT_EQ(exit_status(), 0);  // the player's own choice, not a failure
}

TEST_F(DisplayDialog, LongListsScrollToShowTheSelection) {
  std::vector<kit::DisplayMode> many;
  for (int i = 0; i < 20; ++i) many.push_back(mode(1100 + i, 700));
  given(mode(1100, 700), many);
  ASSERT_TRUE(list_display_modes(32));
  g_settings.screen_width = 1117;
  g_settings.screen_height = 700;
  display_dialog_state state;
  open_display_dialog(state);
  EXPECT_EQ(state.mode_line, 17);
  // The list scrolls just far enough to put the selection on its last shown row.
  EXPECT_EQ(state.first_mode_line, 17 - kResolutionLinesShown + 1);
  kit::KEvent press;
  press.type = kit::EV_KEY_DOWN;
  // An event built by hand carries the kit's own key code, which is not the scancode 74 that key()
  // injects for Home.
  press.key = 94;  // Home
  display_dialog_proc(state, press);
  EXPECT_EQ(state.mode_line, 0);
  EXPECT_EQ(state.first_mode_line, 0);
  // The down arrow scrolls without changing the selection; a click then picks a shown line.
  const screen_rect arrow = display_dialog_scroll_arrow_rect(true);
  kit::KEvent down{kit::EV_BUTTON_DOWN,           1, 0, 0, 0, (arrow.left + arrow.right) / 2,
                   (arrow.top + arrow.bottom) / 2};
  for (int i = 0; i < 10; ++i) display_dialog_proc(state, down);
  // Scrolling stops once the last of the 20 modes stands on the bottom row.
  EXPECT_EQ(state.first_mode_line, 20 - kResolutionLinesShown);
  const screen_rect line = display_dialog_line_rect(kDialogResolutionList, 0);
  // Row 0 now shows the first scrolled line, so the pick must add the scroll position to the row.
  // In a list the press alone selects, without a release.
  kit::KEvent pick{kit::EV_BUTTON_DOWN, 1, 0, 0, 0, line.left + 4, line.top + 4};
  display_dialog_proc(state, pick);
  EXPECT_EQ(state.mode_line, 20 - kResolutionLinesShown);
}

TEST_F(DisplayDialog, TheDialogIsDrawnWithTheFontSheet) {
  key(kReturn);
  choose_display_mode();
  ASSERT_NE(g_font_sheet, nullptr);
  EXPECT_EQ(kit::window()->width(), kDialogWidth);
  EXPECT_EQ(kit::window()->height(), kDialogHeight);
  // The window stays open after OK with the dialog's last picture in it, so the frame can still be
  // read.
  std::vector<uint32_t> frame;
  ASSERT_TRUE(kit::window()->read_frame(frame));
  const auto at = [&](int x, int y) { return frame[static_cast<size_t>(y) * kDialogWidth + x]; };
  EXPECT_EQ(at(300, 5), 0xEFEFEFu);  // the dialog's face
  // The heading's letters are dark ink on the face.
  int ink = 0;
  // The face has 0xEF in its lowest byte, so a value below 0x60 there counts as ink.
  for (int y = 16; y < 40; ++y)
    for (int x = 68; x < 300; ++x) ink += (at(x, y) & 0xFF) < 0x60;
  EXPECT_GT(ink, 100);
  // The selected line of the focused list is highlighted.
  const screen_rect sel = display_dialog_line_rect(kDialogResolutionList, 2);
  // The probe sits near the line's right end, away from its text, to meet the highlight and not a
  // letter.
  EXPECT_EQ(at(sel.right - 4, sel.top + 3), 0x007BDEu);
}

TEST_F(DisplayDialog, OnlyTheOpenGLProgramAsksAndOnlyWhenNotToldToAlwaysStart) {
  // Each case fails one of the two conditions for asking and meets the other, so each condition is
  // tested by itself.
  struct Case {
    deliverable which;
    int16_t always_start;
  } cases[] = {{kDeliverableDirectX, 0}, {kDeliverableGL, 1}};
  for (const Case& c : cases) {
    g_deliverable = c.which;
    g_settings.always_start_in_mode = c.always_start;
    g_quit_flag = 0;
    key(kEscape);  // would quit a dialog that should not be there
    open_game_window();
    EXPECT_EQ(g_quit_flag, 0);
    // The handler is removed first, so the unread Escape is drained without the game acting on it,
    // and the next case starts with an empty queue.
    kit::window()->set_event_handler(nullptr);
    kit::window()->process_events();  // drop the Escape
    delete[] g_pick_buffer;           // each opening allocates its own
    g_pick_buffer = nullptr;
  }
}

TEST_F(DisplayDialog, OkOpensTheGameWindowAtTheChosenSize) {
  given(mode(1024, 768), {mode(1280, 1024), mode(1024, 768)});
  // The setting starts at windowed, so the single Space on that box has to turn it off.
  g_settings.windowed = 1;
  key(kTab);
  key(kTab);
  key(kSpace);  // full screen
  key(kReturn);
  open_game_window();
  ASSERT_EQ(g_quit_flag, 0);
  EXPECT_EQ(g_settings.windowed, 0);
  EXPECT_EQ(kit::window()->width(), 1280);
  EXPECT_EQ(kit::window()->height(), 1024);
  EXPECT_EQ(g_window_rect.right, 1280);
}

}  // namespace
