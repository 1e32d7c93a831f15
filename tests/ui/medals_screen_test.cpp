// The medals and statistics screen: earned and greyed medals with their mouseover, the page kept
// between openings, closing by OK, Return and Escape, and the statistics page's values.
#include "ui/medals_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "glyph_recorder.h"
#include "sample_screen.h"
#include "script/text_libraries.h"
#include "shell/settings.h"
#include "ui/mouseover.h"
#include "ui/text_draw.h"
#include "ui/window_slots.h"
#include "world/game_state.h"

namespace {

// Passed to click_medals_screen with the position 0, 0, it closes the screen without a click on
// the OK button.
constexpr int16_t kClose = 0;
constexpr int kScanReturn = 40, kScanEscape = 41;  // SDL scancodes

class MedalsScreen : public qtest::SampleScreen {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SampleScreen::SetUp());
    // The page is a global that outlives a closing, so a test that ended on the statistics page
    // would otherwise decide where the next one starts.
    g_medals_page = kMedalsPageMedals;
  }
  void TearDown() override {
    // glyphs_in swaps this pointer for a recorder, so the real blitter goes back before the base
    // class tears down.
    g_glyph_blit = blit_glyph_from_sheet;
    SampleScreen::TearDown();
  }
  // A closed window is recognised by a right edge of 0 in its slot.
  static bool open() { return get_window_rect(kWinMedals).right != 0; }
  // Moves the pointer onto medal k and draws a frame, which fills the mouseover box.
  static void point_at_medal(int16_t k) {
    const screen_rect w = get_window_rect(kWinMedals), m = medal_rect(k);
    // medal_rect is relative to the window, so the window's corner is added, then 20 pixels to
    // land inside the medal.
    kit::inject_motion(w.left + m.left + 20, w.top + m.top + 20);
    pump();
    draw_frame();
  }
  static std::string mouseover_line(int i) {
    // g_mouseover_last is the index of the last line, so a line past it reads as empty instead of
    // returning leftover text.
    return i <= g_mouseover_last ? g_mouseover_lines[i] : std::string();
  }
  // Glyphs drawn inside the window-relative rectangle during one frame.
  static int glyphs_in(screen_rect place) {
    const screen_rect w = get_window_rect(kWinMedals);
    // The offsets go in as top first, then left.
    const screen_rect r = offset_screen_rect(place, w.top, w.left);
    qtest::g_glyphs.clear();
    // The recorder is in place for this one frame only. A glyph counts when the top left corner of
    // its destination lies in the rectangle, even if the rest sticks out.
    g_glyph_blit = qtest::record_glyph;
    draw_frame();
    g_glyph_blit = blit_glyph_from_sheet;
    int n = 0;
    for (const qtest::Glyph& g : qtest::g_glyphs)
      if (point_in_rect(g.dest.left, g.dest.top, r)) ++n;
    return n;
  }
};

// A null description means that the text from the library is expected unchanged.
struct mouseover_case {
  const char* name;
  int16_t medal;
  bool earned;
  const char* description;
};

TEST_F(MedalsScreen, MouseoverNamesTheMedalAndHidesAnUnearnedSecret) {
  const mouseover_case cases[] = {
      {"secret, not earned", 1, false, "Secret medal."},
      {"secret, earned", 1, true, "Broke the beetle nest of Brookmere."},
      {"medal 10 is no secret", 10, false, "Delivered three monster bodies for jobs."},
      {"from 19 on no secret", 30, false, nullptr},
  };
  for (const mouseover_case& c : cases) {
    SCOPED_TRACE(c.name);
    // All medals are cleared first, so the flag of this case is the only one set whatever the case
    // before it left.
    std::memset(g_settings.medals, 0, sizeof g_settings.medals);
    g_settings.medals[c.medal] = c.earned ? 1 : 0;
    open_medals_screen();
    point_at_medal(c.medal);
    char name[512], text[512];
    // Library 2 holds each medal as a pair, the name at 2k and the description at 2k + 1: medal 10
    // uses strings 20 and 21.
    get_text_string(2, static_cast<int16_t>(2 * c.medal), name);
    get_text_string(2, static_cast<int16_t>(2 * c.medal + 1), text);
    EXPECT_EQ(mouseover_line(0), name);
    EXPECT_EQ(mouseover_line(1), c.description != nullptr ? c.description : text);
    click_medals_screen(kClose, 0, 0);
  }
}

TEST_F(MedalsScreen, TheStatisticsPageStaysBetweenOpeningsAndEveryCloseRestoresTheState) {
  open_medals_screen();
  ASSERT_EQ(g_ui_state, kUiMedals);
  click_in(kWinMedals, kMedalsPageSwitch.left + 10, kMedalsPageSwitch.top + 10);
  EXPECT_EQ(g_medals_page, kMedalsPageStats);
  click_in(kWinMedals, kMedalsOk.left + 10, kMedalsOk.top + 10);
  EXPECT_FALSE(open());
  EXPECT_EQ(g_ui_state, kUiNone);
  EXPECT_EQ(g_picture_slots[160], nullptr);

  // Return and Escape both send the close code.
  for (int scancode : {kScanEscape, kScanReturn}) {
    open_medals_screen();
    EXPECT_EQ(g_medals_page, kMedalsPageStats);
    // Press and release are both queued here; the pump below delivers them.
    kit::inject_key(scancode, true);
    kit::inject_key(scancode, false);
    pump();
    EXPECT_FALSE(open()) << scancode;
    EXPECT_EQ(g_ui_state, kUiNone);
  }
}

TEST_F(MedalsScreen, TheTitleButtonOpensIt) {
  // The button rectangles are relative to the title screen's origin, so that is added before
  // clicking 5 pixels inside.
  const screen_rect& b = g_title_button_rects[kTitleMedals];
  click_at(b.left + g_title_origin_x + 5, b.top + g_title_origin_y + 5);
  pump();
  EXPECT_EQ(g_ui_state, kUiMedals);
  EXPECT_TRUE(open());
  EXPECT_NE(g_picture_slots[160], nullptr);
  EXPECT_NE(g_picture_slots[161], nullptr);
}

// The statistics page shows each value in its row: a value of two digits draws twice the
// glyphs of one of one digit.
TEST_F(MedalsScreen, TheStatisticsPageShowsTheValues) {
  g_medals_page = kMedalsPageStats;
  open_medals_screen();
  // Rows are 18 pixels high from 122 on, so row 18 spans 446 to 464, and its value lies between
  // 510 and 810 across.
  const screen_rect value18 = make_screen_rect(122 + 18 * 18, 510, 140 + 18 * 18, 810);
  g_settings.statistics[18] = 9;
  const int one_digit = glyphs_in(value18);
  g_settings.statistics[18] = 10;
  const int two_digits = glyphs_in(value18);
  // Without this check a page that drew nothing would pass, since 0 equals twice 0.
  EXPECT_GT(one_digit, 0);
  EXPECT_EQ(two_digits, 2 * one_digit);
}

TEST_F(MedalsScreen, BothPagesDrawAsBefore) {
  for (int16_t k : {0, 5, 12, 34}) g_settings.medals[k] = 1;
  // Gives the rows different values (0, 7, 14 and so on), so values shown in the wrong rows change
  // the checksum.
  for (int i = 0; i < kStatistics; ++i) g_settings.statistics[i] = 7 * i;
  open_medals_screen();
  point_at_medal(12);
  const uint64_t medals = frame_checksum();
  g_medals_page = kMedalsPageStats;
  // Takes the pointer off medal 12, which it was left on so that the first checksum includes the
  // mouseover box.
  kit::inject_motion(1, 1);
  pump();
  const uint64_t stats = frame_checksum();
  EXPECT_EQ(medals, 0x027bb20ee2ca2352ull) << hex(medals);
  EXPECT_EQ(stats, 0xef9b9ed4553849a7ull) << hex(stats);
}

}  // namespace
