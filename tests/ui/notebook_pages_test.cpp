// The notebook's list pages (Journal, Special Items, Instructions, Current Quests, Diary) and The
// Portal: what each lists with the sample world's records and with empty ones, scrolling past
// the end, clicks on rows, tabs, Delete and destinations, the teleport, and the pixels of two
// pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "glyph_recorder.h"
#include "platform/platform.h"
#include "script/text_libraries.h"
#include "shell/frame_draw.h"
#include "support/modal_window.h"
#include "support/outdoor_party.h"
#include "ui/message_log.h"
#include "ui/notebook.h"
#include "ui/notebook_pages.h"
#include "ui/screen_layout.h"
#include "ui/scroll_bar.h"
#include "ui/text_draw.h"
#include "ui/window_slots.h"
#include "world/char_record.h"
#include "world/folders.h"
#include "world/journal.h"
#include "world/party_record.h"
#include "world/pictures.h"

namespace {

// Fills the party record, the journal and the text files, opens a notebook page with
// open_notebook, clicks it through click_notebook_window and reads back what the notebook left in
// its globals: rows, detail lines, selection and scroll position. A test that writes the selection
// or the scroll position itself has to call refresh_notebook_page before it reads rows or details.
// Drawing is checked by swapping the hook g_glyph_blit for a recorder and counting glyphs, or by a
// checksum of the window's pixels. All of this state is global, so the fixtures reset it before a
// test, and again after the data folder changes.
constexpr int16_t kClose = 100;

// A click in the middle of list row i, of a tab's label or icon, and of Delete.
void click_row(int i) { click_notebook_window(-1, 136, static_cast<int16_t>(76 + 21 * i)); }
// The same index stands for a tab in all these arrays: label position, icon position and the page
// the tab must open. The icons share y 17, which the tests write at the click itself.
constexpr int16_t kTabLabelX[] = {182, 288, 394, 494}, kTabLabelY[] = {24, 19, 19, 24};
constexpr int16_t kTabIconX[] = {226, 326, 436, 526};
// The fourth tab opens page 6, so a page number cannot be worked out from the tab's index.
constexpr int16_t kTabPages[] = {0, 1, 3, 6};
// The middle of the rectangle {526, 260, 552, 320} (top, left, bottom, right) in which the tests
// look for Delete's glyphs: x is (260 + 320) / 2, y is (526 + 552) / 2.
void click_delete() { click_notebook_window(-1, 290, 539); }

// The place is fixed to "Haven"; it comes back as the second detail line, between the title and
// the spoken line.
void add_journal(const std::string& title, const std::string& line) {
  const char* texts[kJournalTexts] = {title.c_str(), "Haven", line.c_str()};
  add_journal_entry(texts);
}

// Both helpers return a std::string, so the checks compare text and not addresses, and a result
// taken earlier survives the next refresh.
std::string row(int i) { return g_notebook_rows[i]; }
std::string detail(int j) { return g_notebook_detail[j]; }

// Fixture for the list pages. Preparing the records is a method apart from SetUp so that a test
// switching to the sample data can run it again for the new folder.
class NotebookPages : public qtest::ModalWindow {
 protected:
  void SetUp() override {
    ModalWindow::SetUp();
    set_up_records();
  }
  // The libraries are global: freeing them here keeps one test's texts from reaching the next.
  void TearDown() override {
    free_text_libraries();
    ModalWindow::TearDown();
  }
  // Expects the data folder to be chosen already. Texts are read from files later, when a page
  // needs them, so a test may write its library files after this and before open_notebook;
  // dropping the loaded libraries makes sure the new files are the ones read.
  void set_up_records() {
    init_folders();
    init_message_log();
    reset_party_record();
    // Not even the new game's first quest and diary entry.
    g_party.quest_status[1] = 0;
    // -1 marks a diary slot as free; 0 in quest_status means the quest is not listed.
    g_party.diary_entries[0] = -1;
    clear_journal();
    free_text_libraries();
    init_screen_layouts();
    // The tabs answer in town mode. With kModeTitle the same click leaves the page as it is, which
    // the Instructions test relies on.
    g_game_mode = kModeTown;
    g_ui_state = kUiNone;
  }
  // Special items 1..40 named "Item n", quests named "Q<n>", diary texts "Entry e".
  void write_named_records() {
    // Item n has its name at entry n and its description at n + 100, so item 30 uses entries 30
    // and 130.
    std::string items = "begintextlibrary;";
    for (int n = 1; n <= 40; ++n)
      items += " " + std::to_string(n) + " = \"Item " + std::to_string(n) + "\"; " +
               std::to_string(n + 100) + " = \"About item " + std::to_string(n) + "\";";
    write_data_file("Scripts/textspecitems.txt", items);
    // A quest takes three entries starting at three times its number: quest 5 has its title at 15
    // and its lines at 16 and 17, quest 110 its title at 330.
    write_data_file("Scripts/textquests.txt",
                    "begintextlibrary; 15 = \"Q5\"; 16 = \"Do five.\"; 17 = \"Then tell.\"; "
                    "21 = \"Q7\"; 150 = \"Q50\"; 330 = \"Q110\";");
    // Quests from 200 on count from zero again in the second library: quest 209 is (209 - 200) * 3
    // = 27.
    write_data_file("Scripts/textquests2.txt", "begintextlibrary; 27 = \"Q209\"; 0 = \"Q200\";");
    // These are the Diary's texts; the Journal page shows what add_journal_entry stored.
    write_data_file("Scripts/textjournal.txt", "begintextlibrary; 4 = \"Entry four.\";");
  }
  // Glyphs drawn inside a window-relative rectangle.
  static int glyphs_in(screen_rect r) {
    const screen_rect window = get_window_rect(kWinNotebook);
    // Recorded glyphs carry screen positions, so the window-relative rectangle is moved by the
    // window's corner first.
    const screen_rect box = offset_screen_rect(r, window.top, window.left);
    // Sideways a glyph must lie wholly inside the box, but downwards its top edge alone decides,
    // so a glyph hanging over the bottom still counts.
    int n = 0;
    for (const qtest::Glyph& glyph : draw_glyphs())
      n += glyph.dest.top >= box.top && glyph.dest.top < box.bottom &&
           glyph.dest.left >= box.left && glyph.dest.right <= box.right;
    return n;
  }
  // Draws the open windows once with the recorder in place of the current glyph hook and puts that
  // hook back, since NotebookPixels installs one of its own. The result is a copy, so the clearing
  // in a later call does not touch it.
  static std::vector<qtest::Glyph> draw_glyphs() {
    qtest::g_glyphs.clear();
    const glyph_blit_hook before = g_glyph_blit;
    g_glyph_blit = qtest::record_glyph;
    draw_windows();
    g_glyph_blit = before;
    return qtest::g_glyphs;
  }
};

TEST_F(NotebookPages, EmptyRecordsListNothingAndTakeNoRowClicks) {
  struct Case {
    // The Journal has a fixed length of 200 slots and the Instructions one of 39 topics, filled or
    // not; the other three lists are as long as the records they find.
    int16_t page;
    int16_t total;  // the list's length
  } cases[] = {{kNotebookJournalPage, 200},
               {kNotebookSpecialItemsPage, 0},
               {kNotebookInstructionsPage, 39},
               {kNotebookQuestsPage, 0},
               {kNotebookDiaryPage, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    // The Diary is reached by its tab only.
    open_notebook(kUiNone, c.page == kNotebookDiaryPage ? kNotebookJournalPage : c.page, 0);
    if (c.page == kNotebookDiaryPage) click_notebook_window(-1, kTabLabelX[3], kTabLabelY[3]);
    ASSERT_EQ(g_notebook_page, c.page);
    EXPECT_EQ(g_notebook_scroll_bar.total, c.total);
    for (int i = 0; i < kNotebookListRows; ++i) EXPECT_EQ(row(i), "") << i;
    for (int j = 0; j < kNotebookDetailLines; ++j) EXPECT_EQ(detail(j), "") << j;
    for (int i = 0; i < kNotebookListRows; ++i) click_row(i);
    // Every visible row was clicked, and none has text, so the selection has to stay where it was.
    EXPECT_EQ(g_notebook_selected, 0);
    // Scrolling past the end stops at the last page of the list.
    g_notebook_scroll_bar.position = 500;
    refresh_notebook_page();
    // A page shows 23 rows, so the last position is the length less 23: 200 gives 177, 39 gives
    // 16, and a list that fits on the page gives 0.
    EXPECT_EQ(g_notebook_scroll_bar.position, c.total > 23 ? c.total - 23 : 0);
    click_delete();  // nothing to delete
    click_notebook_window(kClose, 0, 0);
    EXPECT_EQ(g_ui_state, kUiNone);
  }
}

TEST_F(NotebookPages, FreeJournalSlotsShowEmpty) {
  open_notebook(kUiNone, kNotebookJournalPage, 0);
  const std::vector<qtest::Glyph> glyphs = draw_glyphs();
  // The word is added while drawing: the row text itself is empty for a free slot, as the test of
  // empty records checks, so glyphs are the way to see it.
  EXPECT_GT(glyphs_in(g_notebook_list_rects[0]), 4) << "[Empty]";
  // Row 22 is the last of the 23 visible rows.
  EXPECT_GT(glyphs_in(g_notebook_list_rects[22]), 4);
  EXPECT_EQ(glyphs_in({526, 260, 552, 320}), 0) << "no Delete without an entry";
}

// Statuses 1 and 2 put a quest on the list, 3 and 4 keep it off. Quest 110 comes before quest 50,
// so the order is by group and not by number.
TEST_F(NotebookPages, TheQuestsListJobsFirstThenTheStoryThenTheBoardsThenTheRest) {
  write_named_records();
  g_party.quest_status[50] = 1;
  g_party.quest_status[110] = 2;
  g_party.quest_status[209] = 1;
  g_party.quest_status[5] = 2;
  g_party.quest_status[7] = 3;  // completed: not listed
  g_party.quest_status[200] = 4;  // failed: not listed
  // The job sits in slot 2 with no job set up before it, yet it must come out as row 0.
  g_party.jobs[2] = {1, 0, 0, 5, 0, 1};
  open_notebook(kUiNone, kNotebookQuestsPage, 0);
  // The empty string at the end checks that the list stops after one job and four quests.
  const std::vector<std::string> expected = {"Job Board Mission", "Q5", "Q110", "Q50", "Q209", ""};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(row(static_cast<int>(i)), expected[i]) << i;
  EXPECT_EQ(g_notebook_scroll_bar.total, 5);
  // Read before any row is clicked, so row 0, the job, is already selected when the page opens.
  EXPECT_NE(detail(0), "") << "the job's description";
  click_row(1);
  EXPECT_EQ(g_notebook_selected, 1);
  EXPECT_EQ(detail(0), "Q5");
  EXPECT_EQ(detail(1), "Do five.");
  EXPECT_EQ(detail(2), "Then tell.");
  click_row(5);  // past the end: not a row
  EXPECT_EQ(g_notebook_selected, 1);
}

TEST_F(NotebookPages, ScrollingAndSelectingAListLongerThanThePage) {
  write_named_records();
  // The value is how many the party holds. A single item shows its bare name; the three of item 2
  // appear in brackets behind it.
  for (int n = 1; n <= 30; ++n) g_party.spec_items[n] = 1;
  g_party.spec_items[2] = 3;
  open_notebook(kUiNone, kNotebookSpecialItemsPage, 0);
  EXPECT_EQ(row(0), "Item 1");
  EXPECT_EQ(row(1), "Item 2 (3)");
  // The bar's down arrow, clicked as the player would, moves the list one row.
  const screen_rect window = get_window_rect(kWinNotebook);
  // click_windows takes screen coordinates, unlike click_notebook_window, so the window's corner
  // is added. No refresh follows: the click has to update the rows by itself.
  EXPECT_TRUE(click_windows(static_cast<int16_t>(window.left + 246),
                            static_cast<int16_t>(window.top + 540)));
  EXPECT_EQ(g_notebook_scroll_bar.position, 1);
  EXPECT_EQ(row(0), "Item 2 (3)");
  // Past the end: the last 23 of the 30.
  g_notebook_scroll_bar.position = 10;
  refresh_notebook_page();
  // 30 items less 23 rows leaves 7 as the furthest position, so row 22 shows list index 29, the
  // thirtieth item.
  EXPECT_EQ(g_notebook_scroll_bar.position, 7);
  EXPECT_EQ(row(22), "Item 30");
  click_row(22);
  // The selection is an index into the whole list and not a row on the page: 7 + 22 = 29.
  EXPECT_EQ(g_notebook_selected, 29);
  EXPECT_EQ(detail(0), "Item 30");
  EXPECT_EQ(detail(1), "About item 30");
  // A selection past the end of the list shows nothing.
  g_notebook_selected = 30;
  // Index 30 is one past the last item, 29. The refresh has to blank the detail lines and not keep
  // the previous item's text.
  refresh_notebook_page();
  EXPECT_EQ(detail(0), "");
}

TEST_F(NotebookPages, TabsSwitchThePageAndKeepTheSelection) {
  write_named_records();
  // Eight items, so that index 5, selected in the Journal, also exists on this page.
  for (int n = 1; n <= 8; ++n) g_party.spec_items[n] = 1;
  for (int k = 0; k < 7; ++k) add_journal("Talk " + std::to_string(k), "Said " + std::to_string(k));
  // Text 4 in diary slot 3, with the slots before it free. The Diary skips free slots, so this
  // becomes row 0, whereas the Journal shows free slots in place.
  g_party.diary_entries[3] = 4;
  g_party.diary_days[3] = 12;
  open_notebook(kUiNone, kNotebookJournalPage, 0);
  EXPECT_EQ(row(6), "Talk 6");
  EXPECT_EQ(row(7), "");
  click_row(5);
  EXPECT_EQ(g_notebook_selected, 5);
  EXPECT_EQ(detail(0), "Talk 5");
  EXPECT_EQ(detail(1), "Haven");
  EXPECT_EQ(detail(2), "Said 5");
  click_row(9);  // a free slot cannot be selected
  EXPECT_EQ(g_notebook_selected, 5);
  // By the label, then by the icon: the sixth special item, the selection kept.
  for (bool by_icon : {false, true}) {
    SCOPED_TRACE(by_icon);
    click_notebook_window(-1, by_icon ? kTabIconX[1] : kTabLabelX[1], by_icon ? 17 : kTabLabelY[1]);
    EXPECT_EQ(g_notebook_page, kNotebookSpecialItemsPage);
    // The index is carried over unchanged. It counts from zero, so 5 is the sixth special item.
    EXPECT_EQ(g_notebook_selected, 5);
    EXPECT_EQ(detail(0), "Item 6");
    click_notebook_window(-1, by_icon ? kTabIconX[0] : kTabLabelX[0], by_icon ? 17 : kTabLabelY[0]);
    EXPECT_EQ(g_notebook_page, kNotebookJournalPage);
  }
  // The order matters: the last pass leaves the Diary open for the checks below.
  for (int t = 0; t < 4; ++t) {
    click_notebook_window(-1, kTabLabelX[t], kTabLabelY[t]);
    EXPECT_EQ(g_notebook_page, kTabPages[t]) << t;
  }
  EXPECT_EQ(row(0), "Day 12");
  EXPECT_EQ(row(1), "");
  // The selection is still 5 and the Diary has one entry, so its row must be clicked before there
  // are details to read.
  click_row(0);
  EXPECT_EQ(detail(0), "Entry four.");
}

// Deletion frees the slot without moving the later entries up, so the indexes of the others stay
// valid and the selection points at a free slot.
TEST_F(NotebookPages, DeletingAJournalEntryLeavesTheSelectionOnTheEmptySlot) {
  for (int k = 0; k < 4; ++k) add_journal("Talk " + std::to_string(k), "Said");
  open_notebook(kUiNone, kNotebookJournalPage, 0);
  click_row(2);
  EXPECT_GT(glyphs_in({526, 260, 552, 320}), 3) << "Delete";
  click_delete();
  // -1 is the mark of a free journal slot.
  EXPECT_EQ(g_journal[2].slot, -1);
  EXPECT_EQ(g_notebook_selected, 2);
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(detail(0), "");
  EXPECT_EQ(glyphs_in({526, 260, 552, 320}), 0);
  // With a free slot selected, a second click must not take a neighbour; the two rows around it
  // are read back to prove that.
  click_delete();  // nothing more goes
  EXPECT_EQ(row(3), "Talk 3");
  EXPECT_EQ(row(1), "Talk 1");
}

TEST_F(NotebookPages, TheGameMenuOpensTheInstructionsOnItsTopic) {
  write_data_file("Scripts/textdocs.txt",
                  "begintextlibrary; 0 = \"Welcome\"; 40 = \"Talking\"; 41 = \"Click a person.\";");
  write_data_file("Scripts/textdocs2.txt", "begintextlibrary; 140 = \"Credits\";");
  // Set before the page opens, because the mode decides whether the tabs work.
  g_game_mode = kModeTitle;
  open_notebook(kUiNone, kNotebookInstructionsPage, 0);
  // A topic's texts start at 20 times its number: topic 2 has its title at entry 40 and its first
  // line at 41.
  g_notebook_selected = 2;
  refresh_notebook_page();
  EXPECT_EQ(row(0), "Welcome");
  EXPECT_EQ(row(2), "Talking");
  EXPECT_EQ(detail(0), "Talking");
  EXPECT_EQ(detail(1), "Click a person.");
  g_notebook_scroll_bar.position = 16;  // the last page: topics 16..38
  refresh_notebook_page();
  // Position 16 plus row 22 is topic 38, the last of 39. Entry 140 is 7 * 20, so the second
  // library numbers its topics afresh.
  EXPECT_EQ(row(22), "Credits");  // topic 38, the second library's seventh
  click_notebook_window(-1, kTabLabelX[1], kTabLabelY[1]);
  EXPECT_EQ(g_notebook_page, kNotebookInstructionsPage) << "no tabs here";
}

TEST_F(NotebookPages, InstructionHeadingsAndLeadInsAreDroppedBeforeDrawing) {
  // Topics 4..7 (none has a picture): each pair must draw exactly the same glyphs.
  write_data_file("Scripts/textdocs.txt",
                  "begintextlibrary;"
                  " 80 = \"Title\"; 81 = \"$  Heading\"; 83 = \"Body line.\";"
                  " 100 = \"  Title\"; 101 = \"$Heading\"; 102 = \"\"; 103 = \"Body line.\";"
                  " 120 = \"Title\"; 121 = \"Heading\"; 123 = \"Body line.\";");
  open_notebook(kUiNone, kNotebookInstructionsPage, 0);
  // Reduces a topic to the rectangles of its glyphs. Equal lists mean the same layout and sizes;
  // which characters were drawn is not compared.
  auto glyphs_of = [](int16_t topic) {
    g_notebook_selected = topic;
    refresh_notebook_page();
    std::vector<std::vector<int>> out;
    for (const qtest::Glyph& g : draw_glyphs())
      out.push_back({g.dest.top, g.dest.left, g.dest.bottom, g.dest.right});
    return out;
  };
  // Topic 4 is the reference: two spaces behind the '$' and no entry 82. Topic 5 has none behind
  // the '$', two before its title and an empty entry 102, and must still come out the same.
  const auto heading = glyphs_of(4);
  EXPECT_EQ(glyphs_of(5), heading) << "'$' alone, a lead-in of two, an empty line of 8 pixels";
  // This also catches a page that draws nothing, since two empty lists would be equal.
  EXPECT_NE(glyphs_of(6), heading) << "a plain line is drawn smaller than a heading";
}

TEST_F(NotebookPages, TheSampleWorldFillsThePages) {
  use_sample_data();
  // Repeated after the switch, because SetUp prepared folders and libraries for the previous data
  // folder.
  set_up_records();
  g_party.spec_items[1] = 1;
  g_party.quest_status[1] = 2;
  g_party.quest_status[212] = 1;
  // Status 3 is a completed quest; the expected rows leave it out and end after the two others.
  g_party.quest_status[214] = 3;
  g_party.diary_entries[0] = 1;
  g_party.diary_days[0] = 1;
  g_party.diary_entries[1] = 2;
  g_party.diary_days[1] = 3;
  add_journal("Maudry the elder", "The beetles dig under Tessa's yard.");
  struct Case {
    int16_t page;
    std::vector<std::string> rows;
    std::string detail0;
  } cases[] = {
      {kNotebookJournalPage, {"Maudry the elder", ""}, "Maudry the elder"},
      {kNotebookSpecialItemsPage, {"Maudry's Letter", ""}, "Maudry's Letter"},
      {kNotebookInstructionsPage, {"Welcome to the Quiet Vale", "Moving Around"},
       "Welcome to the Quiet Vale"},
      {kNotebookQuestsPage, {"Beetles of Brookmere", "Abel's Ledger", ""}, "Beetles of Brookmere"},
      {kNotebookDiaryPage, {"Day 1", "Day 3", ""}, "We have come to the Quiet Vale."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    open_notebook(kUiNone, c.page == kNotebookDiaryPage ? kNotebookJournalPage : c.page, 0);
    if (c.page == kNotebookDiaryPage) click_notebook_window(-1, kTabIconX[3], 17);
    // A trailing empty string in the expected rows marks the end of a list. The Instructions case
    // has none, as its topics go on.
    for (size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(row(static_cast<int>(i)), c.rows[i]) << i;
    EXPECT_EQ(detail(0), c.detail0);
    draw_windows();
    click_notebook_window(kClose, 0, 0);
  }
}

TEST_F(NotebookPages, TheTipsTopicShowsItsPictureAboveItsText) {
  use_sample_data();
  set_up_records();
  // The picture is loaded here just to learn its height; the test owns it and deletes it after
  // measuring.
  kit::KGraphic* picture = nullptr;
  ASSERT_TRUE(load_pict(picture, 216));
  int16_t width = 0, height = 0;
  get_pict_size(picture, width, height);
  delete picture;
  open_notebook(kUiNone, kNotebookInstructionsPage, 0);
  const screen_rect window = get_window_rect(kWinNotebook);
  // The highest glyph of the detail area: right below the picture for topic 30, at the top of
  // the area for topic 1 (no picture).
  auto detail_top = [&](int16_t topic) {
    g_notebook_selected = topic;
    refresh_notebook_page();
    // A start value below any real glyph: if nothing is drawn, 10000 comes back and the first
    // check fails.
    int top = 10000;
    for (const qtest::Glyph& glyph : draw_glyphs())
      if (glyph.dest.left >= window.left + 261 && glyph.dest.top >= window.top + 50)
        top = std::min<int>(top, glyph.dest.top - window.top);
    return top;
  };
  const int plain = detail_top(1);
  EXPECT_LT(plain, 57 + 20);
  // The text moves down by the picture's height and a gap of three pixels.
  EXPECT_EQ(detail_top(30), plain + height + 3);
  EXPECT_EQ(g_pict_failures, 0);
}

// ---- The Portal ----

TEST_F(NotebookPages, ThePortalShowsTheUnlockedDestinationsOnly) {
  // The column of flag row 191 is the destination's number, and 1 unlocks it.
  store_sdf(191, 0, 1);
  store_sdf(191, 12, 1);
  store_sdf(191, 13, 1);  // an empty slot: nowhere to go
  const int16_t zone = g_party.cur_zone;
  open_notebook(kUiNone, kNotebookPortalPage, 0);
  EXPECT_STREQ(g_notebook_message,
               "Select the destination you want to teleport to. You can teleport to any pylon you "
               "have used. Select the OK button to just stay here.");
  // Destination 1 is named but locked, 13 is unlocked but has no place behind it; neither may draw
  // a label or take a click.
  EXPECT_GT(glyphs_in(g_notebook_entry_rects[0]), 10);
  EXPECT_GT(glyphs_in(g_notebook_entry_rects[12]), 10);
  EXPECT_EQ(glyphs_in(g_notebook_entry_rects[1]), 0);
  EXPECT_EQ(glyphs_in(g_notebook_entry_rects[13]), 0);
  click_notebook_window(-1, 193, 136);  // destination 1: locked
  click_notebook_window(-1, 498, 136);  // destination 13: empty
  EXPECT_EQ(g_ui_state, kUiNotebook);
  // -1 means that no destination has been chosen.
  EXPECT_EQ(g_portal_choice, -1);
  click_notebook_window(-1, 656, 590);  // the close box (OK): only closes
  EXPECT_EQ(g_ui_state, kUiNone);
  EXPECT_EQ(g_party.cur_zone, zone);
  EXPECT_EQ(g_quit_flag, 0) << "no town was loaded";
}

// Teleporting loads a town, so this fixture builds on a scenario with an outdoor party and not on
// the notebook fixture.
class PortalTeleport : public qtest::OutdoorParty {
 protected:
  void SetUp() override {
    OutdoorParty::SetUp();
    g_quit_flag = 0;
    g_ui_state = kUiNone;
  }
};

TEST_F(PortalTeleport, ChoosingADestinationTakesThePartyThere) {
  // A reference into the builder, so the name lands in the scenario's own record. It is set before
  // the party starts outdoors.
  town_record& town = builder_.town(20);
  std::strcpy(town.name, "Fort Kestrel");
  start_outdoors(200, 250);
  init_window_slots();
  init_screen_layouts();
  store_sdf(191, 0, 1);
  open_notebook(kUiNone, kNotebookPortalPage, 0);
  ASSERT_EQ(g_ui_state, kUiNotebook);
  click_notebook_window(-1, 193, 103);  // destination 0
  EXPECT_EQ(g_ui_state, kUiNone);
  EXPECT_EQ(g_game_mode, kModeTown);
  EXPECT_EQ(g_party.cur_zone, 20);
  EXPECT_EQ(g_chars[3].pos.tile_x, 55);
  EXPECT_EQ(g_chars[3].pos.tile_y, 53);
  // The outdoor place moves as well, from the start at (200, 250) to the location in entry 2.
  EXPECT_EQ(g_party.outdoor_loc.x, g_town_locations[2].x);
  EXPECT_EQ(g_party.outdoor_loc.y, g_town_locations[2].y);
  // The choice is cleared once it has been carried out, so the next opening starts without one.
  EXPECT_EQ(g_portal_choice, -1);
}

// ---- Pixels ----

uint64_t fnv1a(const std::vector<uint32_t>& words) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (uint32_t w : words)
    for (int i = 0; i < 4; ++i) {
      // Bytes are taken low end first by shifting, so the result does not depend on the machine's
      // byte order. The XOR comes before the multiplication, and the unsigned product simply wraps
      // at 64 bits.
      h ^= (w >> (8 * i)) & 0xFF;
      h *= 0x100000001b3ull;
    }
  return h;
}

// Draws with the real font sheet and pictures in place of the glyph recorder, so the checksums
// cover what the player sees.
class NotebookPixels : public NotebookPages {
 protected:
  void SetUp() override {
    NotebookPages::SetUp();
    use_sample_data();
    set_up_records();
    ASSERT_TRUE(load_interface_picts());
    ASSERT_TRUE(load_pict(g_font_sheet, 290));
    g_glyph_blit = blit_glyph_from_sheet;
  }
  void TearDown() override {
    // TearDown also runs when an assertion in SetUp has failed; deleting a null pointer does
    // nothing, so a half-loaded state is fine here. The pointers are nulled so that nothing later
    // uses or deletes them again.
    delete g_font_sheet;
    g_font_sheet = nullptr;
    for (kit::KGraphic*& slot : g_picture_slots) {
      delete slot;
      slot = nullptr;
    }
    NotebookPages::TearDown();
  }
  // The checksum (FNV-1a of the 0x00RRGGBB words) of the window's pixels as drawn; the values
  // below were taken from pages looked at and found right.
  static uint64_t window_checksum() {
    kit::window()->set_view(0, 0, true);
    draw_windows();
    std::vector<uint32_t> frame;
    EXPECT_TRUE(kit::window()->read_frame(frame));
    const screen_rect w = get_window_rect(kWinNotebook);
    std::vector<uint32_t> inside;
    // Only the notebook's rectangle is hashed, row by row, so whatever is drawn around it has no
    // influence. The frame is one flat array with kW pixels to a row.
    for (int y = w.top; y < w.bottom; ++y)
      for (int x = w.left; x < w.right; ++x) inside.push_back(frame[static_cast<size_t>(y) * kW + x]);
    return fnv1a(inside);
  }
};

TEST_F(NotebookPixels, TheJournalAndARunePanelAreDrawnAsBefore) {
  add_journal("Maudry the elder", "The beetles dig under Tessa's yard.");
  g_party.spec_items[1] = 2;
  open_notebook(kUiNone, kNotebookJournalPage, 0);
  const uint64_t journal = window_checksum();
  click_notebook_window(kClose, 0, 0);
  // The panel belongs to town 31, so the party is placed there before the page opens.
  g_party.cur_zone = 31;
  open_notebook(kUiNone, control_panel_page(31), 0);
  click_notebook_window(-1, 259, 452);  // three runes lit
  const uint64_t panel = window_checksum();
  EXPECT_EQ(g_pict_failures, 0);
  char shown[64];
  // Both sums go into the message of both checks, so one failing run shows the pair.
  std::snprintf(shown, sizeof shown, "0x%016llx 0x%016llx", static_cast<unsigned long long>(journal),
                static_cast<unsigned long long>(panel));
  EXPECT_EQ(journal, 0x190b166036508115ull) << shown;
  EXPECT_EQ(panel, 0x8b3616123d83555eull) << shown;
}

}  // namespace
