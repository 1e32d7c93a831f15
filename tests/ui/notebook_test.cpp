// The notebook window's Job Board page: opening on a board, the offers it lists and draws, taking
// a quest or a job with the accept buttons and the refusals in its message line, and closing.
#include "ui/notebook.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "encounters/jobs.h"
#include "glyph_recorder.h"
#include "support/modal_window.h"
#include "ui/window_slots.h"
#include "world/folders.h"
#include "world/game_state.h"
#include "world/party_record.h"

namespace {

constexpr int16_t kClose = 100;
constexpr int16_t kDispatcher2 = 12;  // board type 10 + dispatcher

class JobBoardPage : public qtest::ModalWindow {
 protected:
  void SetUp() override {
    ModalWindow::SetUp();
    init_folders();
    init_message_log();
    reset_party_record();
    write_data_file("Scripts/textjobstrs.txt",
                    "begintextlibrary; 1 = \"Oldbridge\"; 6 = \"Fenwick\"; 42 = \"salt\";");
    write_data_file("Scripts/textquests2.txt",
                    "begintextlibrary; 18 = \"Rats\"; 19 = \"Kill the rats.\"; 20 = \"Pay 50.\";");
    g_game_mode = kModeTown;
    g_ui_state = kUiNone;
    // Dispatcher 2 offers a delivery in slot 1 and a message in slot 3.
    g_party.job_offers[2][1] = {2, 0, 2, 6, 5, 2};
    g_party.job_offers[2][3] = {1, 0, 0, 4, 0, 2};
  }
  // Glyphs drawn inside offer box i (its window rectangle moved to the screen).
  static int glyphs_in_box(int16_t i) {
    constexpr screen_rect kBoxes[4] = {
        {62, 40, 282, 335}, {62, 347, 282, 642}, {304, 40, 524, 335}, {304, 347, 524, 642}};
    const screen_rect window = get_window_rect(kWinNotebook);
    const screen_rect box = offset_screen_rect(kBoxes[i], window.top, window.left);
    int n = 0;
    for (const qtest::Glyph& glyph : qtest::g_glyphs)
      n += glyph.dest.top >= box.top && glyph.dest.bottom <= box.bottom &&
           glyph.dest.left >= box.left && glyph.dest.right <= box.right;
    return n;
  }
  // A click in the middle of offer i's accept button (window coordinates).
  static void accept(int16_t i) {
    click_notebook_window(-1, static_cast<int16_t>(i % 2 == 0 ? 300 : 607),
                   static_cast<int16_t>(i < 2 ? 282 : 524));
  }
};

TEST_F(JobBoardPage, OpensOnTheBoardsOffersAndClosesBackToWhereItCameFrom) {
  open_notebook(kUiNone, kNotebookJobBoardPage, kDispatcher2);
  EXPECT_EQ(g_ui_state, kUiNotebook);
  EXPECT_EQ(g_job_board_offers[0], 12001);
  EXPECT_EQ(g_job_board_offers[1], 12003);
  EXPECT_EQ(g_job_board_offers[2], -1);
  EXPECT_STREQ(g_notebook_message, "");
  g_glyph_blit = qtest::record_glyph;
  qtest::g_glyphs.clear();
  draw_windows();  // the frames, the descriptions and the accept buttons
  EXPECT_GT(glyphs_in_box(0), 20);
  EXPECT_GT(glyphs_in_box(1), 20);
  EXPECT_EQ(glyphs_in_box(2), 0);
  click_notebook_window(kClose, 0, 0);
  EXPECT_EQ(g_ui_state, kUiNone);
}

TEST_F(JobBoardPage, AnEmptyBoardSaysSo) {
  open_notebook(kUiNone, kNotebookJobBoardPage, 20);  // no such board
  EXPECT_STREQ(g_notebook_message, " | |No jobs currently available.");
  for (int16_t entry : g_job_board_offers) EXPECT_EQ(entry, -1);
  draw_windows();
}

TEST_F(JobBoardPage, OnlyInFreePlay) {
  g_ui_state = kUiTalk;
  open_notebook(kUiTalk, kNotebookJobBoardPage, kDispatcher2);
  EXPECT_EQ(g_ui_state, kUiTalk);
  g_ui_state = kUiNone;
  g_game_mode = kModeTitle;
  open_notebook(kUiNone, kNotebookJobBoardPage, kDispatcher2);
  EXPECT_EQ(g_ui_state, kUiNone);
}

TEST_F(JobBoardPage, TakingAJobMovesItIntoTheParty) {
  const job_record offer = g_party.job_offers[2][3];
  open_notebook(kUiNone, kNotebookJobBoardPage, kDispatcher2);
  accept(1);
  EXPECT_EQ(std::memcmp(&g_party.jobs[0], &offer, sizeof offer), 0);
  EXPECT_EQ(g_party.job_offers[2][3].kind, -1);
  EXPECT_EQ(g_job_board_offers[1], -1);
  EXPECT_EQ(g_job_board_offers[0], 12001);
  accept(1);  // an empty box has no button
  EXPECT_EQ(g_party.jobs[1].kind, 0);
  EXPECT_EQ(g_ui_state, kUiNotebook);
  draw_windows();
}

TEST_F(JobBoardPage, FourJobsHeldKeepTheOfferOnTheBoard) {
  for (job_record& job : g_party.jobs) job = {1, 0, 0, 5, 0, 0};
  open_notebook(kUiNone, kNotebookJobBoardPage, kDispatcher2);
  accept(0);
  EXPECT_STREQ(g_notebook_message,
               " |You can only hold four jobs with time limits at any one time.");
  EXPECT_EQ(g_job_board_offers[0], 12001);
  EXPECT_EQ(g_party.job_offers[2][1].kind, 2);
}

TEST_F(JobBoardPage, AnAngryDispatchersOfferGoesFromThePage) {
  store_sdf(295, 2, 12);
  open_notebook(kUiNone, kNotebookJobBoardPage, kDispatcher2);
  accept(0);
  EXPECT_STREQ(
      g_notebook_message,
      " |This dispatcher is still angry at you for being late completing an earlier mission.");
  EXPECT_EQ(g_job_board_offers[0], -1);
  EXPECT_EQ(g_party.jobs[0].kind, 0);
  EXPECT_EQ(g_party.job_offers[2][1].kind, 2) << "the dispatcher keeps it";
}

TEST_F(JobBoardPage, AQuestIsReceivedOnceAndLeavesThePage) {
  g_party.quest_status[209] = 0;
  g_party.quest_status[206] = 0;
  open_notebook(kUiNone, kNotebookJobBoardPage, 1);  // board 1: 206, 207, 209, 211
  ASSERT_EQ(g_job_board_offers[0], 206);
  draw_windows();  // the quest's three texts
  accept(0);
  EXPECT_EQ(g_party.quest_status[206], 2);
  EXPECT_EQ(g_job_board_offers[0], -1);
  // A quest already received is not received again; the entry still goes.
  g_party.quest_status[209] = 3;
  ASSERT_EQ(g_job_board_offers[2], 209);
  accept(2);
  EXPECT_EQ(g_party.quest_status[209], 3);
  EXPECT_EQ(g_job_board_offers[2], -1);
}

TEST_F(JobBoardPage, TheInstructionsOpenEvenFromTheTitleScreen) {
  open_notebook(kUiNone, kNotebookInstructionsPage, 0);
  EXPECT_EQ(g_notebook_page, kNotebookInstructionsPage);
  click_notebook_window(kClose, 0, 0);
  g_game_mode = kModeTitle;  // the instructions open from the title screen too
  open_notebook(kUiNone, kNotebookInstructionsPage, 0);
  EXPECT_EQ(g_ui_state, kUiNotebook);
}

}  // namespace
