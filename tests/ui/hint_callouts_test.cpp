#include "ui/hint_callouts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "rules/combat_rounds.h"
#include "shell/startup.h"
#include "ui/message_log.h"
#include "ui/picture_window.h"
#include "ui/screen_layout.h"
#include "ui/text_draw.h"
#include "ui/window_slots.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/party_record.h"

namespace {

using qtest::near_colour;
using qtest::rgb;

uint8_t& flag(int topic) { return g_party.sdf[kHintFlagRow][topic]; }

int shown_count() {
  return g_hint_callout_shown[0] + g_hint_callout_shown[1] + g_hint_callout_shown[2];
}

int log_count(const char* text) {
  int n = 0;
  for (const auto& line : g_log_lines) n += std::string(line) == text;
  return n;
}

class Hints : public ::testing::Test {
 protected:
  void SetUp() override {
    init_message_log();
    init_window_slots();
    init_action_bar_rects();
    g_window_rect = {0, 0, 768, 1024};
    g_window_inner_rect = {5, 5, 763, 1019};
    g_game_mode = kModeTown;
    g_ui_state = kUiNone;
    std::memset(g_party.sdf[kHintFlagRow], 0, kSdfCols);
    for (char_record& ch : g_chars) ch.creature_type = -1;
    g_window_shown[12] = 1;
    g_window_rects[12] = {581, 35, 768, 988};  // the action bar
  }
};

TEST_F(Hints, ATopicShowsWhileArmedAndNeverOnceDone) {
  assert_hint(nullptr, 1, false);  // not armed: nothing
  EXPECT_EQ(shown_count(), 0);
  EXPECT_EQ(flag(1), 0);
  assert_hint(nullptr, 1, true);  // a forced request arms and shows it
  EXPECT_EQ(flag(1), 1);
  EXPECT_EQ(shown_count(), 1);
  EXPECT_STREQ(g_hint_callout_texts[0],
               "When no more enemies are visible, you can end combat mode by pressing this button "
               "(or typing 'f').");
  assert_hint(nullptr, 1, false);  // armed: shown whenever asked for
  EXPECT_EQ(shown_count(), 1);
  mark_hint_done(1);  // removes the combat-button callout
  EXPECT_EQ(flag(1), 2);
  EXPECT_EQ(shown_count(), 0);
  assert_hint(nullptr, 1, true);  // done: not even a forced request shows it
  EXPECT_EQ(shown_count(), 0);
  EXPECT_EQ(flag(1), 2);
}

TEST_F(Hints, EveryRequestClearsTheCalloutsFirst) {
  assert_hint(nullptr, 5, true);
  EXPECT_EQ(shown_count(), 3);
  assert_hint(nullptr, 3, false);  // unarmed topic: nothing shown, but the callouts go
  EXPECT_EQ(shown_count(), 0);
}

TEST_F(Hints, NewSparklingLayoutsSparkleOnce) {
  assert_hint(nullptr, 1, true);
  EXPECT_EQ(g_hint_layout, 100);
  EXPECT_EQ(g_hint_sparkles_done, 0);
  g_hint_sparkles_done = 1;  // drawn
  assert_hint(nullptr, 1, true);  // the same layout again: no new sparkles
  EXPECT_EQ(g_hint_sparkles_done, 1);
  assert_hint(nullptr, 5, true);
  EXPECT_EQ(g_hint_layout, 500);
  EXPECT_EQ(g_hint_sparkles_done, 0);
}

TEST_F(Hints, TheSaveTopicOnTheSaveScreenAndElsewhere) {
  g_ui_state = kUiSave;
  open_window(kWinSaveLoad, 697, 608);  // left (1024 - 697) / 2 = 163, top 80
  assert_hint(nullptr, 7, true);
  EXPECT_EQ(shown_count(), 3);
  EXPECT_EQ(g_hint_layout, -1);  // no sparkles
  EXPECT_EQ(g_hint_callout_rects[0].left, 5);  // 163 - 200, kept inside the window
  EXPECT_EQ(g_hint_callout_rects[0].top, 180);
  EXPECT_EQ(g_hint_callout_lines[0].x1, -1);
  g_ui_state = kUiNone;
  assert_hint(nullptr, 7, false);
  EXPECT_EQ(shown_count(), 1);
  EXPECT_EQ(g_hint_layout, -1);
  // The line runs from the game-menu button's centre on the action bar up to the box's bottom.
  EXPECT_EQ(g_hint_callout_lines[0].x1, 35 + 126 + 1);
  EXPECT_EQ(g_hint_callout_lines[0].y1, 581 + 43);
  EXPECT_EQ(g_hint_callout_lines[0].y2, 581 + 63 - 220);
}

TEST_F(Hints, TheLevelUpCalloutPointsAtThePanelsInfoButtonFromTheRoomySide) {
  g_window_shown[1] = 1;
  g_window_rects[1] = {100, 20, 202, 216};  // party slot 0's panel, at the left
  assert_hint(nullptr, 8, true);
  ASSERT_EQ(shown_count(), 1);
  const hint_line& line = g_hint_callout_lines[0];
  EXPECT_EQ(line.x1, 156 + 21);  // the button's centre (156, 55), moved by the panel
  EXPECT_EQ(line.y1, 155);
  EXPECT_EQ(line.x2, 290 + 21);  // to the left edge of the box on its right
  EXPECT_EQ(line.y2, 155);
  EXPECT_EQ(g_hint_callout_rects[0].left, 310);
  g_window_rects[1] = {100, 700, 202, 896};  // at the right: the box goes to the left
  assert_hint(nullptr, 8, false);
  EXPECT_EQ(g_hint_callout_lines[0].x2, 22 + 701);  // the box's right edge
  EXPECT_EQ(g_hint_callout_rects[0].left, 700 - 110);
  // Marking an unarmed topic done does nothing; training finished for a character whose topic
  // is armed ends the lesson of all four.
  mark_hint_done(9);
  EXPECT_EQ(flag(9), 0);
  mark_hint_done(8);
  for (int topic = 8; topic <= 11; ++topic) EXPECT_EQ(flag(topic), 2) << topic;
}

TEST_F(Hints, BoxesAreKeptInsideTheWindowButLinesKeepTheirEnds) {
  set_hint_callout("Far left", 0, 3, {0, 0, 0, 0}, {300, 300, 320, 340}, {300, -100, 400, 50});
  EXPECT_EQ(g_hint_callout_rects[0].left, 5);
  EXPECT_EQ(g_hint_callout_rects[0].right, 155);
  EXPECT_EQ(g_hint_callout_lines[0].x2, -100 + 1);  // from the box as given
  set_hint_callout("Ignored", 3, 0, {}, {}, {});  // no such slot
  EXPECT_EQ(g_hint_callout_shown[0], 1);
}

TEST_F(Hints, TopicsOutOfRangeAreReportedAndChangeNothing) {
  assert_hint(nullptr, 30, false);
  EXPECT_EQ(log_count("Error: Accessed out of range Stuff Done Flag."), 1);
  EXPECT_EQ(log_count("Error: Attempted to change out of range Stuff Done Flag."), 0);
  assert_hint(nullptr, -1, true);
  EXPECT_EQ(log_count("Error: Accessed out of range Stuff Done Flag."), 2);
  EXPECT_EQ(log_count("Error: Attempted to change out of range Stuff Done Flag."), 1);
  EXPECT_EQ(shown_count(), 0);
  EXPECT_EQ(g_hint_layout, -1);
  mark_hint_done(31);
  EXPECT_EQ(log_count("Error: Accessed out of range Stuff Done Flag."), 3);
}

TEST_F(Hints, SavingCancelsTheSaveTopicEvenUnarmedButNoOther) {
  mark_hint_done(7);
  EXPECT_EQ(flag(7), 2);
  mark_hint_done(3);
  EXPECT_EQ(flag(3), 0);
}

TEST_F(Hints, CombatTurnsOpenEachHelpPageOnceThenTeach) {
  g_game_mode = kModeCombat;
  g_chars[0].creature_type = 1;
  g_chars[0].health = 10;
  g_chars[0].max_health = 10;
  g_chars[0].level = 1;
  g_chars[0].items[10].item_type = 7;  // a missile weapon
  g_chars[1].creature_type = 1;
  g_chars[1].health = -1;  // unconscious
  g_cur_actor = 0;
  assert_hint(nullptr, 6, true);
  check_combat_hints();  // help page 1, and the callouts go
  EXPECT_EQ(flag(12), 1);
  EXPECT_EQ(shown_count(), 0);
  check_combat_hints();  // page 1 seen: the missile lesson
  EXPECT_EQ(flag(12), 1);
  EXPECT_EQ(flag(5), 1);
  EXPECT_EQ(shown_count(), 3);
  store_sdf(21, 15, 1);  // the story asks for the end-combat lesson first
  check_combat_hints();
  EXPECT_EQ(flag(1), 1);
  EXPECT_EQ(shown_count(), 1);
  g_chars[0].level = 2;  // page 0 comes only when no screen is open
  g_ui_state = kUiInventory;
  check_combat_hints();
  EXPECT_EQ(flag(14), 0);
  g_ui_state = kUiNone;
  check_combat_hints();
  EXPECT_EQ(flag(14), 1);
}

// Drawn and read back.
class HintDrawing : public qtest::PictureWindow {
 protected:
  void SetUp() override {
    PictureWindow::SetUp();
    g_window_inner_rect = {5, 5, 115, 155};
    g_game_mode = kModeTown;
    g_ui_state = kUiNone;
    fill_rect(g_window_rect, 12, 12, 12, 1.0f);
    grey_ = at(shown(), 0, 0);
  }
  uint32_t grey_ = 0;
};

TEST_F(HintDrawing, APanelBehindTheTextAndALineThatStopsAtItsBorder) {
  // Slot 0: a line down from its target to the box's bottom; slot 1: a line from the left that
  // would run into the panel.
  set_hint_callout("Hint", 0, 0, {0, 0, 0, 0}, {100, 70, 110, 90}, {20, 40, 80, 120});
  set_hint_callout("Two", 1, 3, {0, 0, 0, 0}, {60, 2, 70, 6}, {58, 40, 75, 100});
  draw_hint_callouts();
  const auto frame = shown();
  const int panel_bottom = 20 + g_text_height + 8;
  EXPECT_TRUE(near_colour(at(frame, 60, 25), rgb(25, 25, 25), 4));          // inside the panel
  EXPECT_TRUE(near_colour(at(frame, 81, 90), rgb(255, 255, 255), 4));       // the line
  EXPECT_FALSE(near_colour(at(frame, 81, panel_bottom + 2), rgb(255, 255, 255), 40));
  EXPECT_TRUE(near_colour(at(frame, 20, 65), rgb(255, 255, 255), 4));       // the second line
  EXPECT_TRUE(near_colour(at(frame, 38, 65), rgb(25, 25, 25), 4));          // stops at x 36
  EXPECT_EQ(g_hint_sparkles_done, 1);
}

TEST_F(HintDrawing, NothingOnTheBareTitleScreenOrInAConversation) {
  set_hint_callout("Hint", 0, -1, {0, 0, 0, 0}, {}, {20, 40, 80, 120});
  for (auto [mode, state] : {std::pair{kModeTitle, kUiNone}, {kModeTown, kUiTalk}, {kModeTown, kUiSpecial}}) {
    g_game_mode = mode;
    g_ui_state = state;
    g_hint_sparkles_done = 0;
    draw_hint_callouts();
    EXPECT_EQ(at(shown(), 60, 25), grey_);
    EXPECT_EQ(g_hint_sparkles_done, 0);
  }
}

}  // namespace
