/*
 * Checks the help box in three stages: its place beside an anchor, the lines it collects with
 * their measured height, and the pixels drawn. begin_mouseover clears the lines and stores anchor,
 * side and width; the add calls then append to global arrays, with g_mouseover_last as the index
 * of the last line, and the setters change that line. The measured size goes into
 * place_mouseover_box, so a box must be complete before its place is worked out. The drawing tests
 * compute the place the same way and sample pixels around it.
 */
#include "ui/mouseover.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/startup.h"  // g_window_inner_rect
#include "ui/message_log.h"
#include "ui/picture_window.h"
#include "ui/text_draw.h"

namespace {

using qtest::near_colour;
using qtest::rgb;

// The window of 1024 x 768 less 5 pixels on every side.
constexpr screen_rect kBounds = {5, 5, 763, 1019};
// 20 high and 40 wide with its centre at 320 across and 210 down, far enough from the edges that
// the box fits on whichever side is asked for.
constexpr screen_rect kMiddleAnchor = {200, 300, 220, 340};

// Rectangles are written top, left, bottom, right. The gap to the anchor is 4 pixels above and
// below and 9 at the sides: above the middle anchor the bottom is 200 - 4 = 196, and to its left
// the right edge is 300 - 9 = 291.
struct PlaceCase {
  const char* name;
  screen_rect anchor;
  int16_t side;
  int16_t height;
  bool panel;
  screen_rect want;
};

// A box 100 wide; 40 high unless given.
const PlaceCase kPlaceCases[] = {
    {"AboveTheAnchor", kMiddleAnchor, kMouseoverAbove, 40, false, {156, 270, 196, 370}},
    {"AboveAtTheTopGoesBelow", {10, 300, 30, 340}, kMouseoverAbove, 40, false, {34, 270, 74, 370}},
    {"LeftOfTheAnchor", kMiddleAnchor, kMouseoverLeft, 40, false, {190, 191, 230, 291}},
    {"LeftAtTheLeftEdgeGoesRight", {200, 50, 220, 90}, kMouseoverLeft, 40, false, {190, 99, 230, 199}},
    {"BelowTheAnchor", kMiddleAnchor, kMouseoverBelow, 40, false, {224, 270, 264, 370}},
    {"BelowAtTheBottomGoesAbove", {740, 300, 760, 340}, kMouseoverBelow, 40, false, {696, 270, 736, 370}},
    {"RightOfTheAnchor", kMiddleAnchor, kMouseoverRight, 40, false, {190, 349, 230, 449}},
    {"RightAtTheRightEdgeGoesLeft", {200, 960, 220, 1000}, kMouseoverRight, 40, false, {190, 851, 230, 951}},
    {"AnyOtherSideIsCentred", kMiddleAnchor, 7, 40, false, {190, 270, 230, 370}},
    // Centred over an anchor at an edge, the box is moved back inside the bounds...
    {"CaptionAtTheRightEdgeMovesInside", {200, 990, 220, 1020}, 7, 40, false, {190, 919, 230, 1019}},
    {"CaptionAtTheLeftEdgeMovesInside", {200, 0, 220, 20}, 7, 40, false, {190, 5, 230, 105}},
    {"CaptionAtTheTopEdgeMovesInside", {0, 300, 10, 340}, 7, 40, false, {5, 270, 45, 370}},
    // ... and a panel box keeps 16 pixels more: 21 from the window's bottom edge.
    {"PanelAtTheBottomKeeps21Pixels", {740, 300, 760, 340}, 7, 100, true, {647, 270, 747, 370}},
};

class MouseoverPlacing : public ::testing::TestWithParam<PlaceCase> {};

// The four edges are compared one by one, so a failure tells which is off. For the panel case,
// centring on 750 would give 700 to 800; the bottom limit is 763 - 16 = 747, so the box moves up
// to 647 and keeps its height.
TEST_P(MouseoverPlacing, BesideTheAnchorAndInsideTheWindow) {
  const PlaceCase& c = GetParam();
  const screen_rect r = place_mouseover_box(c.anchor, c.side, c.height, 100, c.panel, kBounds);
  EXPECT_EQ(r.top, c.want.top);
  EXPECT_EQ(r.left, c.want.left);
  EXPECT_EQ(r.bottom, c.want.bottom);
  EXPECT_EQ(r.right, c.want.right);
}

// The case name becomes part of the test name, so it must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Edges, MouseoverPlacing, ::testing::ValuesIn(kPlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

class MouseoverLines : public ::testing::Test {
 protected:
  void SetUp() override {
    init_message_log();
    // Starts with no lines and a width of 200, which the measuring test relies on. The log is
    // initialised too because a refused line is reported there.
    begin_mouseover(nullptr, nullptr, 0, 200);
  }
  static int log_count(const char* text) {
    int n = 0;
    // Compares whole lines, so a message that merely contains the text is not counted.
    for (const auto& line : g_log_lines) n += std::string(line) == text;
    return n;
  }
};

// Only -1 stands for no number: the text around it stays, which leaves two spaces in "Hits  to
// 7.", and -2 is printed as it is.
TEST_F(MouseoverLines, NumbersLinesLeaveOutMinusOne) {
  struct Case {
    int16_t first, second;
    const char* want;
  } cases[] = {{3, 7, "Hits 3 to 7."}, {-1, 7, "Hits  to 7."}, {3, -1, "Hits 3 to ."},
               {-1, -1, "Hits  to ."}, {-2, 4, "Hits -2 to 4."}};
  for (const Case& c : cases) {
    begin_mouseover(nullptr, nullptr, 0, 200);
    add_mouseover_numbers_line(c.first, "Hits ", " to ", c.second, ".");
    EXPECT_STREQ(g_mouseover_lines[0], c.want);
  }
  begin_mouseover(nullptr, nullptr, 0, 200);
  add_mouseover_numbers_line(-1, "", "", -1, "");  // empty, and added all the same
  EXPECT_EQ(g_mouseover_last, 0);
  add_mouseover_line("");  // an empty plain line is not
  EXPECT_EQ(g_mouseover_last, 0);
}

TEST_F(MouseoverLines, The33rdLineIsRefusedWithAMessageEachTime) {
  // Separators take up lines just as text does, so they fill the box to its limit.
  for (int i = 0; i < kMouseoverLines; ++i) add_mouseover_separator();
  add_mouseover_line("one more");
  add_mouseover_spacer(5);
  EXPECT_EQ(g_mouseover_last, kMouseoverLines - 1);
  // One refusal came from the text line and one from the spacer, so each kind of add checks the
  // limit and reports it.
  EXPECT_EQ(log_count("Too many lines in mouseover text."), 2);
}

TEST_F(MouseoverLines, SettersChangeTheLastLineOnly) {
  set_mouseover_colour(2);  // no line yet: nothing
  set_mouseover_indent(9);
  // With no lines the last index is -1, so the setters must not write through it; the first line's
  // colour is still 0.
  EXPECT_EQ(g_mouseover_last, -1);
  EXPECT_EQ(g_mouseover_colours[0], 0);
  add_mouseover_line("first");
  add_mouseover_line("second");
  set_mouseover_colour(1);
  set_mouseover_large(1);
  set_mouseover_indent(12);
  EXPECT_EQ(g_mouseover_colours[0], 0);
  EXPECT_EQ(g_mouseover_colours[1], 1);
  EXPECT_EQ(g_mouseover_large[1], 1);
  EXPECT_EQ(g_mouseover_indents[1], 12);
}

TEST_F(MouseoverLines, TheAnchorIsMovedByTheWindowOriginAndALaterBeginWins) {
  const screen_rect anchor = {10, 20, 30, 40};
  const draw_origin origin = {100, 200};
  begin_mouseover(&anchor, &origin, kMouseoverRight, 150);
  add_mouseover_line("kept?");
  // The origin is given as top, then left: 10 + 100 = 110 and 20 + 200 = 220. Bottom and right
  // move by the same amounts, so the anchor keeps its size.
  EXPECT_EQ(g_mouseover_anchor.top, 110);
  EXPECT_EQ(g_mouseover_anchor.left, 220);
  EXPECT_EQ(g_mouseover_anchor.bottom, 130);
  EXPECT_EQ(g_mouseover_anchor.right, 240);
  begin_mouseover(nullptr, nullptr, 0, 0);
  // The second begin drops the line added before it, and a null anchor leaves the stored rectangle
  // at zero instead of keeping the old one.
  EXPECT_EQ(g_mouseover_last, -1);
  EXPECT_EQ(g_mouseover_kinds[0], kMouseoverFree);
  EXPECT_EQ(g_mouseover_anchor.right, 0);
}

TEST_F(MouseoverLines, TheMeasuredHeightAddsTheLineAdvances) {
  int16_t h = 0, w = 0;
  measure_mouseover(h, w);
  EXPECT_EQ(h, 0);  // an empty box
  add_mouseover_separator();
  add_mouseover_spacer(20);
  measure_mouseover(h, w);
  // A base of 3 applies once there is a line, a separator adds 14 and the spacer its own 20, which
  // makes 37.
  EXPECT_EQ(h, 3 + 14 + 20);
  // The measured width is the 200 given at the start plus 10.
  EXPECT_EQ(w, 210);
  add_mouseover_line("A line of help.");
  measure_mouseover(h, w);
  // A text line that fits in one row adds the text height plus 3.
  EXPECT_EQ(h, 3 + 14 + 20 + g_text_height + 3);
}

// Drawn on a grey window, read back.
class MouseoverDrawing : public qtest::PictureWindow {
 protected:
  void SetUp() override {
    PictureWindow::SetUp();
    // Bounds for a small test window; box_for passes the same ones to the placing.
    g_window_inner_rect = {5, 5, 115, 155};
    fill_rect(g_window_rect, 12, 12, 12, 1.0f);  // about 100 grey
    // The background is read back rather than computed, so that untouched pixels can be compared
    // exactly.
    grey_ = at(shown(), 0, 0);
  }
  // Where the box goes for the anchor, as drawn.
  screen_rect box_for(const screen_rect& anchor) {
    // Measures the lines as they are now, so it must be called after the last one is added. A kind
    // other than -1 in the second line means that there are at least two, which makes the box a
    // panel.
    int16_t h = 0, w = 0;
    measure_mouseover(h, w);
    return place_mouseover_box(anchor, g_mouseover_side, h, w, g_mouseover_kinds[1] != -1,
                               g_window_inner_rect);
  }
  uint32_t grey_ = 0;
};

TEST_F(MouseoverDrawing, SeveralLinesSitOnADarkFramedPanel) {
  const screen_rect anchor = {40, 60, 50, 100};
  begin_mouseover(&anchor, nullptr, 7, 60);
  add_mouseover_line("Help");
  add_mouseover_separator();
  const screen_rect box = box_for(anchor);
  draw_mouseover();
  const auto frame = shown();
  // The panel, 8 pixels larger than the box: black at 0.75 over the grey, framed white at 0.75.
  const int grey = static_cast<int>(grey_ & 0xFF);
  // Black at 0.75 leaves a quarter of the grey: 98 becomes 24. The white frame goes over that: 191
  // + 24 / 4 = 197.
  const auto inside = static_cast<uint8_t>(grey / 4);
  const auto edge = static_cast<uint8_t>(255 * 3 / 4 + inside / 4);
  const int mid = (box.left + box.right) / 2;
  EXPECT_TRUE(near_colour(at(frame, mid, box.top - 8), rgb(edge, edge, edge), 4));
  // 4 pixels out lies in the margin between box and frame, where no text can disturb the colour.
  // The sample 10 pixels above the box is past the frame and must be the untouched grey.
  EXPECT_TRUE(near_colour(at(frame, box.left - 4, box.top - 4), rgb(inside, inside, inside), 4));
  EXPECT_EQ(at(frame, mid, box.top - 10), grey_);
}

TEST_F(MouseoverDrawing, OneLineIsACaptionWithoutPanel) {
  const screen_rect anchor = {40, 60, 50, 100};
  begin_mouseover(&anchor, nullptr, 7, 60);
  add_mouseover_line("Help");
  const screen_rect box = box_for(anchor);
  draw_mouseover();
  const auto frame = shown();
  // The same places that hold frame and panel when there are several lines must be plain
  // background here.
  EXPECT_EQ(at(frame, (box.left + box.right) / 2, box.top - 8), grey_);
  EXPECT_EQ(at(frame, box.left - 4, box.top - 4), grey_);
}

TEST_F(MouseoverDrawing, APictureLineShowsThePictureFramedAndTakesItsHeight) {
  std::vector<uint8_t> png;
  ASSERT_TRUE(kit::encode_png(qtest::make_image(20, 10, [](int, int) { return rgb(250, 0, 0); }), png));
  // The file has to exist before the picture line is added and measured; number 700 is found as
  // G700.png.
  write_data_file("Quellan 3 Graphics Core/G700.png", std::string(png.begin(), png.end()));
  const screen_rect anchor = {40, 60, 50, 100};
  begin_mouseover(&anchor, nullptr, 7, 60);
  add_mouseover_spacer(4);
  add_mouseover_picture(700);
  add_mouseover_picture(701);  // no such picture: no room taken
  int16_t h = 0, w = 0;
  measure_mouseover(h, w);
  // The base 3, the spacer 4, and the picture's height 10 plus 7. Picture 701 adds nothing.
  EXPECT_EQ(h, 3 + 4 + 10 + 7);
  // Begins again so that the box drawn holds only the picture that exists.
  begin_mouseover(&anchor, nullptr, 7, 60);
  add_mouseover_spacer(4);
  add_mouseover_picture(700);
  const screen_rect box = box_for(anchor);
  draw_mouseover();
  const auto frame = shown();
  // The spacer puts the picture's top at box.top + 4, so 5 further down is inside its 10 rows.
  EXPECT_TRUE(near_colour(at(frame, box.left + 5, box.top + 4 + 5), rgb(250, 0, 0), 4));
  EXPECT_EQ(at(frame, box.left + 5, box.top + 4), 0u);  // its black outline
}

}  // namespace
