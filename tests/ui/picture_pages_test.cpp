// The picture pages: the frame loop opens page 4 when the whole party has fallen (after its
// wait, counting the death once) and page 32 at the ending; OK, Return or Escape lead back to
// the title screen; the painting is cut, not scaled, to the game area.
#include "ui/picture_pages.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/platform.h"
#include "sample_screen.h"
#include "shell/frame_loop.h"
#include "shell/game_area.h"
#include "shell/settings.h"
#include "support/scenario_builder.h"
#include "ui/hint_callouts.h"
#include "ui/window_slots.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/party_record.h"

namespace {

constexpr int kScanReturn = 40;  // SDL scancode

class PicturePages : public qtest::SampleScreen {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SampleScreen::SetUp());
    init_folders();
    qtest::use_blank_town();
    for (char_record& ch : g_chars) reset_char_record(ch);
    char_record& pc = g_chars[0];
    pc.slot = 0;
    pc.creature_type = 0;
    pc.health = 10;
    std::strncpy(pc.name, "Maren", sizeof pc.name - 1);
    store_sdf(38, 27, 0);
    g_game_mode = kModeCombat;
    g_ui_state = kUiNone;
    g_loop_running = 1;
    frames_after_page() = 0;
  }
  void TearDown() override {
    kit::set_pump_observer(nullptr);
    SampleScreen::TearDown();
  }
  // Runs the real frame loop until it returns: by itself (the ending) or, once a picture page
  // has shown for a few frames, stopped as a quit would stop it.
  static void run_loop() {
    kit::set_pump_observer([] {
      if (g_ui_state == kUiPicturePages && ++frames_after_page() > 30) g_loop_running = 0;
      if (frames_after_page() == 0 && ++frames_before() > 5000) g_loop_running = 0;  // never hang
    });
    frames_before() = 0;
    run_frame_loop();
    kit::set_pump_observer(nullptr);
    g_loop_running = 1;
  }
  static int& frames_after_page() {
    static int n = 0;
    return n;
  }
  static int& frames_before() {
    static int n = 0;
    return n;
  }
  static bool open() { return get_window_rect(kWinPicturePages).right != 0; }
};

TEST_F(PicturePages, APartyThatFallsInAFightReachesPageFourAndTheDeathIsCountedOnce) {
  g_settings.statistics[kStatPartyDeaths] = 2;
  g_chars[0].health = -3;  // fallen
  g_hint_callout_shown[0] = 1;  // a hint of the fight
  const uint32_t before = kit::get_milliseconds();
  run_loop();
  EXPECT_EQ(g_hint_callout_shown[0], 0) << "the fight's hint stands over the page";
  EXPECT_GE(kit::get_milliseconds() - before, 2000u) << "the fall is shown for two seconds first";
  EXPECT_EQ(g_ui_state, kUiPicturePages);
  EXPECT_EQ(g_picture_page, kPageFallen);
  EXPECT_TRUE(open());
  EXPECT_GT(frames_after_page(), 30) << "the loop went on with the page open";
  EXPECT_EQ(g_settings.statistics[kStatPartyDeaths], 3);
  settings_record on_disk{};
  ASSERT_TRUE(read_settings_file(on_disk));
  EXPECT_EQ(on_disk.statistics[kStatPartyDeaths], 3);
}

TEST_F(PicturePages, TheEndingFlagReachesPageThirtyTwoWithoutCountingADeath) {
  store_sdf(38, 27, 1);
  run_loop();
  EXPECT_EQ(frames_after_page(), 0) << "the loop returned as the page opened";
  EXPECT_EQ(g_ui_state, kUiPicturePages);
  EXPECT_EQ(g_picture_page, kPageEnding);
  EXPECT_EQ(g_settings.statistics[kStatPartyDeaths], 0);
}

TEST_F(PicturePages, OnlyAClickNearTheOkButtonOrAKeyGoesBackToTheTitle) {
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    g_game_mode = kModeCombat;
    open_picture_pages(kPageFallen);
    const screen_rect w = get_window_rect(kWinPicturePages);
    const screen_rect& ok = g_picture_ok_rect;
    // The upper left of the painting, and just beyond the reach left of and above the button.
    click_at(w.left + 20, w.top + 20);
    click_at(ok.left - 41, ok.top + 5);
    click_at(ok.left + 5, ok.top - 41);
    pump(12);
    ASSERT_EQ(g_ui_state, kUiPicturePages);
    if (way == 0) {
      click_at(ok.left - 40, ok.top - 40);
    } else if (way == 1) {
      click_at(ok.left + 10, ok.top + 10);
    } else {
      kit::inject_key(kScanReturn, true);
      kit::inject_key(kScanReturn, false);
    }
    pump();
    EXPECT_EQ(g_ui_state, kUiNone);
    EXPECT_EQ(g_game_mode, kModeTitle);
    EXPECT_FALSE(open());
    EXPECT_EQ(g_picture_pair_number, -1);
  }
}

struct area_case {
  const char* name;
  screen_rect area;
};

TEST_F(PicturePages, ThePaintingIsCutToTheGameAreaAndItsPartsStayInside) {
  const area_case cases[] = {
      {"whole window", {0, 0, 768, 1024}},
      {"smaller area", {100, 50, 700, 950}},
  };
  for (const area_case& c : cases) {
    SCOPED_TRACE(c.name);
    g_game_area_rect = c.area;
    for (int16_t page : {kPageFallen, kPageEnding}) {
      open_picture_pages(page);
      const screen_rect v = picture_page_visible_rect();
      EXPECT_EQ(std::memcmp(&v, &c.area, sizeof v), 0) << "cut, not scaled";
      EXPECT_TRUE(screen_rect_inside(g_picture_ok_rect, v));
      EXPECT_EQ(g_picture_ok_rect.right, v.right - 8);
      EXPECT_EQ(g_picture_ok_rect.bottom, v.bottom - 8);
      const screen_rect box = picture_page_text_box();
      EXPECT_TRUE(screen_rect_inside(box, v)) << page;
      next_picture_page();
    }
  }
}

TEST_F(PicturePages, InALowWindowTheTextBoxMovesDown) {
  open_picture_pages(kPageEnding);
  const screen_rect v = picture_page_visible_rect();
  EXPECT_EQ(picture_page_text_box().top, v.top + 20 + 100);  // the window is 768 high
  g_window_rect.bottom = 800;
  EXPECT_EQ(picture_page_text_box().top, v.top + 20);
  g_window_rect.bottom = 768;
}

TEST_F(PicturePages, BothPagesDrawAsBefore) {
  g_anim_phase = 0;
  open_picture_pages(kPageFallen);
  frame_checksum();  // loads the pictures
  for (int i = 0; i < 8; ++i) {  // the first lines fade in
    g_anim_phase = static_cast<int16_t>((g_anim_phase + 8) & 255);
    draw_frame();
  }
  const uint64_t fallen = frame_checksum();
  next_picture_page();
  g_game_mode = kModeCombat;
  g_anim_phase = 0;
  open_picture_pages(kPageEnding);
  g_picture_fade = 100;
  const uint64_t ending = frame_checksum();
  EXPECT_EQ(fallen, 0xa6caca94e2fbaf2full) << hex(fallen);
  EXPECT_EQ(ending, 0x08a23d27f4ba4c2full) << hex(ending);
}

}  // namespace
