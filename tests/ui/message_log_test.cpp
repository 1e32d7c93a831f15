/*
 * Exercises the message log, a ring of 60 global text lines with a kind for each, and the six-row
 * view onto it. Adding a message writes at g_log_next, moves that index on and scrolls the bar to
 * the newest line. visible_log_lines then turns the bar's position and g_log_next into ring
 * indices, oldest first. As all of this is global, the fixture initialises the log before each
 * test, and tests that need a scroll bar create it before adding messages.
 */
#include "ui/message_log.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/scroll_bar.h"

namespace {

class MessageLog : public ::testing::Test {
 protected:
  void SetUp() override { init_message_log(); }
  // g_log_next is the slot to be written next, so the newest line is the one before it. Adding
  // kLogLines - 1 instead of subtracting 1 keeps the index from going negative: 0 gives 59.
  static std::string newest() { return g_log_lines[(g_log_next + kLogLines - 1) % kLogLines]; }
};

TEST_F(MessageLog, EmptyTextAddsNothing) {
  add_log_message("first", 0);
  add_log_message("", 1);
  EXPECT_EQ(g_log_next, 1);
  EXPECT_EQ(newest(), "first");
}

TEST_F(MessageLog, CutsAt89Characters) {
  struct Case {
    size_t length;
    size_t kept;
  } cases[] = {{88, 88}, {89, 89}, {90, 89}, {300, 89}};
  for (const Case& c : cases) {
    std::string text(c.length, 'x');
    // A different first letter shows that the cut takes the end of the text and keeps its start.
    text[0] = 'a';
    add_log_message(text.c_str(), 0);
    EXPECT_EQ(newest(), text.substr(0, c.kept)) << c.length;
  }
}

TEST_F(MessageLog, RingOf60OverwritesTheOldestAndKeepsKinds) {
  for (int i = 0; i < 61; ++i) {
    const std::string text = "line " + std::to_string(i);
    add_log_message(text.c_str(), static_cast<int16_t>(i % 4));
  }
  EXPECT_EQ(g_log_next, 1);
  EXPECT_STREQ(g_log_lines[0], "line 60");
  EXPECT_EQ(g_log_kinds[0], 0);
  EXPECT_STREQ(g_log_lines[1], "line 1");
  EXPECT_STREQ(g_log_lines[59], "line 59");
  EXPECT_EQ(g_log_kinds[59], 3);
  EXPECT_EQ(g_log_kinds[58], 2);
}

TEST_F(MessageLog, NumberedMessages) {
  add_log_message_num("You get ", "", "", "", 12, " coins.");
  EXPECT_EQ(newest(), "You get 12 coins.");
  // Zero is printed, while -1 and -32768 below leave the number out.
  add_log_message_num("a", "b", "c", "d", 0, "e");
  EXPECT_EQ(newest(), "abcd0e");
  add_log_message_num("a", "b", "c", "d", -1, "e");
  EXPECT_EQ(newest(), "abcde");
  EXPECT_EQ(g_log_kinds[(g_log_next + 59) % 60], kLogOrdinary);
  add_log_message_num_kind("x", "", "", "", -32768, "", kLogNotice);
  EXPECT_EQ(newest(), "x");
  EXPECT_EQ(g_log_kinds[(g_log_next + 59) % 60], kLogNotice);
  const std::string long_part(80, 'y');
  add_log_message_num(long_part.c_str(), "", "", "", 12345, "zzzz");
  // 80 + 5 + 4 characters make exactly 89, so nothing is cut; the next message would need 161 and
  // is.
  EXPECT_EQ(newest(), long_part + "12345zzzz");
  add_log_message_num(long_part.c_str(), long_part.c_str(), "", "", 1, "");
  EXPECT_EQ(newest().size(), 89u);
}

TEST_F(MessageLog, PrintNumsIsADebugLine) {
  print_nums(1, -2, 300, 0);
  // Here a negative number is printed, unlike in the numbered messages.
  EXPECT_EQ(newest(), "Debug Nums: 1 -2 300 0");
  EXPECT_EQ(g_log_kinds[0], kLogDebug);
}

TEST_F(MessageLog, NewMessageScrollsTheViewToTheNewest) {
  create_scroll_bar(g_log_scroll_bar, 781, 8, 100, 60, 6, 54);
  set_scroll_position(g_log_scroll_bar, 10);
  add_log_message("news", 2);
  // With 60 lines and 6 rows, 60 - 6 = 54 is the position that shows the newest lines.
  EXPECT_EQ(g_log_scroll_bar.position, 54);
}

TEST_F(MessageLog, ViewShowsTheNewestSixOldestOnTop) {
  create_scroll_bar(g_log_scroll_bar, 781, 8, 100, 60, 6, 54);
  for (int i = 0; i < 10; ++i) add_log_message("m", 0);  // lines 0..9, next is 10
  int16_t rows[6];
  ASSERT_EQ(visible_log_lines(rows), 6);
  // The top row is (g_log_next + position) % 60: (10 + 54) % 60 = 4, and position 53 gives 3.
  for (int n = 0; n < 6; ++n) EXPECT_EQ(rows[n], 4 + n);
  // One step back shows one line further back.
  set_scroll_position(g_log_scroll_bar, 53);
  ASSERT_EQ(visible_log_lines(rows), 6);
  EXPECT_EQ(rows[0], 3);
  // Positions 0 and 1 both start just after the next line to be overwritten.
  for (int16_t position : {0, 1}) {
    set_scroll_position(g_log_scroll_bar, position);
    ASSERT_EQ(visible_log_lines(rows), 6) << position;
    EXPECT_EQ(rows[0], 11) << position;
  }
}

TEST_F(MessageLog, FewMessagesFillTheBottomRows) {
  create_scroll_bar(g_log_scroll_bar, 781, 8, 100, 60, 6, 54);
  add_log_message("one", 0);
  add_log_message("two", 7);  // an unknown kind is kept and drawn as a blank row
  EXPECT_EQ(g_log_kinds[1], 7);
  int16_t rows[6];
  ASSERT_EQ(visible_log_lines(rows), 6);
  // (2 + 54) % 60 = 56, so the view runs 56 to 59 and then wraps to 0 and 1.
  EXPECT_EQ(rows[0], 56);  // never-written lines above
  EXPECT_EQ(rows[4], 0);
  EXPECT_EQ(rows[5], 1);
  EXPECT_STREQ(g_log_lines[rows[0]], "");
}

TEST_F(MessageLog, ViewWithoutAScrollBarStaysInsideTheRing) {
  int16_t rows[6];
  ASSERT_EQ(visible_log_lines(rows), 1);  // before the bar exists only the newest row shows
  // Nothing has been written, so g_log_next is 0 and the row before it wraps to 59.
  EXPECT_EQ(rows[0], 59);
  draw_message_log({600, 0, 768, 1024});  // must not read outside the ring
}

}  // namespace
