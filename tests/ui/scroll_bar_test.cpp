/*
 * Drives a scroll bar record through creation, positioning, clicks and drawing, and checks the
 * numbers and pixels that result. A record is filled by create_scroll_bar first; the setter,
 * getter and click handler act on that same record and refuse one that was never created. Clicks
 * are table driven, one row for each outcome. The drawing tests install a picture whose pieces
 * differ in colour, draw a bar from it and read one pixel column back, so each row of pixels tells
 * which piece was drawn there.
 */
#include "ui/scroll_bar.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/picture_window.h"

namespace {

using qtest::near_colour;
using qtest::rgb;

// The message log's bar: x 781, y 8, 100 long; arrows 8..22 and 94..108; 6 of 60 shown.
scroll_bar_record log_bar(int16_t position, int16_t total = 60) {
  // Zeroed first, so a field that creation does not set cannot hold leftover stack data.
  scroll_bar_record bar{};
  create_scroll_bar(bar, 781, 8, 100, total, 6, position);
  return bar;
}

TEST(ScrollBar, CreationPlacesTheArrowsAtBothEnds) {
  const scroll_bar_record bar = log_bar(54);
  EXPECT_EQ(bar.created, 1);
  EXPECT_EQ(bar.enabled, 1);
  EXPECT_EQ(bar.up_arrow.top, 8);
  EXPECT_EQ(bar.up_arrow.bottom, 22);
  EXPECT_EQ(bar.down_arrow.top, 94);
  EXPECT_EQ(bar.down_arrow.bottom, 108);
  EXPECT_EQ(bar.bar.right, 795);
}

// The highest position is the total less the shown entries, 60 - 6 = 54, so 10000 is cut to 54 and
// -3 is raised to 0. With a total of 5 that maximum would be -1, and the position must still end
// at 0. A bar without its created mark keeps its stored position and reports -1.
TEST(ScrollBar, PositionsAreKeptInRange) {
  scroll_bar_record bar = log_bar(0);
  set_scroll_position(bar, 10000);
  EXPECT_EQ(get_scroll_position(bar), 54);
  set_scroll_position(bar, -3);
  EXPECT_EQ(get_scroll_position(bar), 0);
  set_scroll_position(bar, 20);
  EXPECT_EQ(get_scroll_position(bar), 20);
  bar.total = 5;  // the list shrank below the visible count: nothing to scroll
  set_scroll_position(bar, 20);
  EXPECT_EQ(get_scroll_position(bar), 0);
  scroll_bar_record uncreated{};
  uncreated.position = 7;
  set_scroll_position(uncreated, 3);
  EXPECT_EQ(uncreated.position, 7);
  EXPECT_EQ(get_scroll_position(uncreated), -1);
}

// One click and its expected outcome. When taken is false, after repeats the starting position,
// since a refused click must not move the bar.
struct ClickCase {
  const char* name;
  int16_t position, total;
  int16_t x, y;
  bool taken;
  int16_t after;
};

// A page is the shown entries less one, 6 - 1 = 5. From 52 that would give 57, which is cut to the
// maximum of 54. The click at x 780 misses the bar by one pixel, as its left edge is 781.
const ClickCase kClickCases[] = {
    {"UpArrowMovesOneUp", 10, 60, 785, 15, true, 9},
    {"DownArrowMovesOneDown", 10, 60, 785, 100, true, 11},
    // At the ends the arrow still counts as taken although the position stays.
    {"UpArrowAtTheTopIsTakenAndStays", 0, 60, 785, 15, true, 0},
    {"DownArrowAtTheBottomIsTakenAndStays", 54, 60, 785, 100, true, 54},
    // The thumb's centre line at position 10 is 22 + 63 * 10 / 54 + 4 = 37.
    {"TrackBelowTheThumbPagesDownKeepingOneEntry", 10, 60, 785, 80, true, 15},
    {"TrackAboveTheThumbPagesUp", 30, 60, 785, 30, true, 25},
    {"PagingPastTheEndStopsThere", 52, 60, 785, 90, true, 54},
    {"BesideTheBarIsNotTaken", 10, 60, 780, 50, false, 10},
    {"AListThatFitsIgnoresClicks", 0, 6, 785, 100, false, 0},
};

class ScrollBarClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ScrollBarClick, ChangesThePosition) {
  const ClickCase& c = GetParam();
  scroll_bar_record bar = log_bar(c.position, c.total);
  EXPECT_EQ(click_scroll_bar(bar, c.x, c.y), c.taken);
  EXPECT_EQ(bar.position, c.after);
}

// The case names become test names, so each must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Clicks, ScrollBarClick, ::testing::ValuesIn(kClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The point 785, 15 hits the up arrow of an enabled bar, so only the enabled field can cause the
// refusal.
TEST(ScrollBar, ADisabledOrUncreatedBarTakesNothing) {
  scroll_bar_record bar = log_bar(10);
  bar.enabled = 0;
  EXPECT_FALSE(click_scroll_bar(bar, 785, 15));
  scroll_bar_record uncreated{};
  EXPECT_FALSE(click_scroll_bar(uncreated, 0, 0));
}

// The pieces of picture 133: each its own colour.
const uint32_t kUp = rgb(250, 0, 0), kDown = rgb(0, 250, 0), kThumb = rgb(250, 250, 0),
               kTrack = rgb(0, 0, 250), kGreyUp = rgb(100, 0, 0), kGreyDown = rgb(0, 100, 0),
               kGreyTrack = rgb(0, 0, 100);

// Source layout of the picture: live pieces on the left, greyed ones on the right. Pixels between
// pieces are white, so a copy that reaches outside its piece shows up as a wrong colour.
uint32_t bar_pieces(int x, int y) {
  if (x >= 179 && x < 194) {
    if (y >= 1 && y < 15) return kUp;
    if (y >= 148 && y < 162) return kDown;
    if (y >= 17 && y < 26) return kThumb;
    if (y >= 27 && y < 148) return kTrack;
  } else if (x >= 194 && x < 208) {
    if (y >= 1 && y < 15) return kGreyUp;
    if (y >= 148 && y < 162) return kGreyDown;
    if (y >= 24 && y < 148) return kGreyTrack;
  }
  return rgb(255, 255, 255);
}

class ScrollBarDrawing : public qtest::PictureWindow {
 protected:
  void SetUp() override {
    PictureWindow::SetUp();
    install_picture(133, 210, 170, bar_pieces);
  }
  // Colour of each row of the bar's middle column from y 10 to 109.
  std::vector<uint32_t> column(const scroll_bar_record& bar) {
    // Clearing first leaves 0 wherever the bar draws nothing. Index i of the result is y 10 + i.
    clear();
    draw_scroll_bar(bar);
    const auto frame = shown();
    std::vector<uint32_t> out;
    for (int y = 10; y < 110; ++y) out.push_back(at(frame, 16, y));
    return out;
  }
};

TEST_F(ScrollBarDrawing, TheThumbRunsBetweenTheArrowsAtTheEndsOfTheList) {
  // Bar from y 10, 100 long: arrows 10..23 and 96..109; the thumb travels 72 - 11 pixels.
  scroll_bar_record bar{};
  create_scroll_bar(bar, 10, 10, 100, 60, 6, 0);
  auto rows = column(bar);
  EXPECT_TRUE(near_colour(rows[0], kUp));
  EXPECT_TRUE(near_colour(rows[14], kTrack));  // y 24: the track starts under the arrow
  EXPECT_TRUE(near_colour(rows[15], kThumb));  // y 25: the thumb at the top, one pixel down
  EXPECT_TRUE(near_colour(rows[23], kThumb));
  EXPECT_TRUE(near_colour(rows[24], kTrack));
  EXPECT_TRUE(near_colour(rows[99], kDown));
  EXPECT_EQ(scroll_thumb_top(bar), 25);

  // At the last position the thumb covers y 86 to 94, rows 76 to 84, which leaves one track pixel
  // above the down arrow at y 96.
  set_scroll_position(bar, 54);
  rows = column(bar);
  EXPECT_EQ(scroll_thumb_top(bar), 86);  // 24 + 54 x 61 / 54 + 1
  EXPECT_TRUE(near_colour(rows[75], kTrack));
  EXPECT_TRUE(near_colour(rows[76], kThumb));
  EXPECT_TRUE(near_colour(rows[84], kThumb));
  EXPECT_TRUE(near_colour(rows[85], kTrack));
  EXPECT_TRUE(near_colour(rows[86], kDown));
}

// A total of 4 is below the 6 shown. Rows 14 to 85 are the whole space between the arrows, so a
// thumb anywhere in it would fail.
TEST_F(ScrollBarDrawing, AListThatFitsShowsTheGreyedBarWithoutThumb) {
  scroll_bar_record bar{};
  create_scroll_bar(bar, 10, 10, 100, 4, 6, 0);
  const auto rows = column(bar);
  EXPECT_TRUE(near_colour(rows[0], kGreyUp));
  for (int i = 14; i < 86; ++i) EXPECT_TRUE(near_colour(rows[i], kGreyTrack)) << i;
  EXPECT_TRUE(near_colour(rows[99], kGreyDown));
}

TEST_F(ScrollBarDrawing, ADisabledBarIsNotDrawn) {
  scroll_bar_record bar{};
  create_scroll_bar(bar, 10, 10, 100, 60, 6, 0);
  bar.enabled = 0;
  EXPECT_EQ(column(bar)[0], 0u);
}

}  // namespace
