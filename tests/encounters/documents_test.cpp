/*
 * Runs the readers of books, maps, plaques and papers with scripted key presses and checks the
 * windows they showed and the marks they left in the party record. SetUp writes a small text
 * library for the books, then read() queues the presses, runs one reader and returns the recorded
 * windows. The tests compare those windows with expected ones, or look at flags, quests and
 * visible towns afterwards. The record is reset before a test but not between two reads inside it,
 * so counts and flags build up there.
 */
#include "encounters/documents.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "encounter_world.h"
#include "script/text_libraries.h"
#include "ui/message_log.h"
#include "world/char_record.h"
#include "world/party_record.h"

namespace {

using qtest::kScanReturn;

class Documents : public qtest::EncounterWorld {
 protected:
  void SetUp() override {
    EncounterWorld::SetUp();
    free_text_libraries();  // the texts below replace any a test before loaded
    reset_party_record();
    init_message_log();
    // Book n's texts are 301 + 2n and 302 + 2n; book 4 has no second text.
    write_data_file("Scripts/textplot.txt",
                    "begintextlibrary; 301 = \"Book zero, first.\"; 302 = \"Book zero, second.\";"
                    " 309 = \"Book four, first.\";"
                    " 337 = \"Book eighteen, first.\"; 338 = \"Book eighteen, second.\";"
                    " 359 = \"Book twenty-nine, first.\"; 360 = \"Book twenty-nine, second.\";");
  }
  // Reads with Return pressed once per page; the windows as the player saw them.
  static std::vector<qtest::shown_window> read(const std::function<void()>& reader, int pages = 1) {
    // The number of presses must match the number of pages: with too few, a page keeps waiting
    // until the watchdog ends it, and the check below fails.
    answer_keys(std::vector<int>(static_cast<size_t>(pages), kScanReturn));
    reader();
    EXPECT_FALSE(watchdog_fired()) << "a page waited for a press that never came";
    EXPECT_EQ(g_ui_state, kUiNone) << "the window is closed afterwards";
    return shown();
  }
  // Counts the marks over the whole of row 304, so a test notices a mark set for the wrong book as
  // well as a missing one.
  static int books_marked() {
    int n = 0;
    for (int c = 0; c < kSdfCols; ++c) n += g_party.sdf[304][c] != 0;
    return n;
  }
};

// One reader call and the single window it should produce. A picture of -1 means none, and an
// empty list of lines means a window with nothing but its button.
struct ReaderCase {
  const char* name;
  std::function<void()> reader;
  int16_t picture;
  std::vector<std::string> lines;
};

// Book 4 looks for strings 309 and 310; as 310 was not written, its window is one line shorter
// instead of showing a blank or an error. Plaque n shows picture 517 + n, so plaque 3 shows 520.
// Document numbers outside 0 to 4 still open one window, empty but for OK, and need a press like
// the others.
TEST_F(Documents, EachReaderShowsItsPictureLinesAndOkButton) {
  const ReaderCase cases[] = {
      {"book 0", [] { read_book(0); }, -1,
       {"You crack open the book and flip through it ...", "Book zero, first.",
        "Book zero, second."}},
      {"book 4 without its second text", [] { read_book(4); }, -1,
       {"You crack open the book and flip through it ...", "Book four, first."}},
      {"book 29", [] { read_book(29); }, -1,
       {"You crack open the book and flip through it ...", "Book twenty-nine, first.",
        "Book twenty-nine, second."}},
      {"north map", read_north_map, 512,
       {"This is a simple map of the northern half of Fort Landing. On the back, it says, 'Pick "
        "up your supplies and come see me as soon as possible. - Thessalor.'"}},
      {"camps map", read_camps_map, 511,
       {"This simple map shows the route to two hostile encampments in Upper Quellan, not far "
        "from Fort Landing. To reach Upper Quellan, leave Fort Landing to the south."}},
      {"crude map", read_crude_map, 513, {"The paper bears a simple, crude map."}},
      {"roach map", read_roach_map, 515,
       {"You find a board protruding from the trash heaps. A roach has scrawled a crude map on "
        "it in charcoal."}},
      {"plaque 0", [] { read_metal_plaque(0); }, 517,
       {"You find a metal plaque on the wall. A design has been etched into it."}},
      {"plaque 3", [] { read_metal_plaque(3); }, 520,
       {"You find a metal plaque on the wall. A design has been etched into it."}},
      {"document 2", [] { read_document(2); }, 510,
       {"This is a crude map with a lot of handwritten notes."}},
      {"document 3", [] { read_document(3); }, -1,
       {"This piece of paper was a map, but the moisture in the hole smeared and ruined it. Only "
        "these words remain: _East of Eagle rock 24 steps, square of stones. From center, 15 "
        "steps due north. Metal in cairn._"}},
      {"document 4", [] { read_document(4); }, 516,
       {"On this podium, you find a collections of papers and maps, stolen by the giants.",
        "One of them indicates a tunnel. The entrance is on the otherside of the mountains to "
        "the east. It leads to a point between the giants and the troglodytes. You will now be "
        "able to find it."}},
      {"document 5 does not exist", [] { read_document(5); }, -1, {}},
      {"document -1 does not exist", [] { read_document(-1); }, -1, {}},
  };
  for (const ReaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto windows = read(c.reader);
    ASSERT_EQ(windows.size(), 1u);
    // Lines, buttons and picture not filled in here keep their defaults, so comparing the whole
    // window also catches an extra line or button.
    qtest::shown_window expected;
    for (size_t i = 0; i < c.lines.size(); ++i) expected.lines[i] = c.lines[i];
    expected.buttons[0] = "OK";
    expected.picture = c.picture;
    EXPECT_EQ(windows[0], expected);
  }
}

TEST_F(Documents, TheTwoLongDocumentsAreTwoPagesWithoutPicture) {
  // The line counts are per page, and an empty last_line means that the closing line is not
  // compared.
  struct { int16_t document; std::string first_line, last_line; int lines1, lines2; } const kCases[] = {
      {0, "THE STORY OF THE TROGLODYTES", "", 3, 3},
      {1, "Outsider -", "- Morkavi, High King of the True People", 5, 4},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.document);
    const auto windows = read([&] { read_document(c.document); }, 2);
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0].lines[0], c.first_line);
    for (int p = 0; p < 2; ++p) {
      const int count = p == 0 ? c.lines1 : c.lines2;
      for (int i = 0; i < kDialogLines; ++i) EXPECT_EQ(windows[p].lines[i].empty(), i >= count) << p << ":" << i;
      EXPECT_EQ(windows[p].buttons[0], "OK");
      EXPECT_EQ(windows[p].buttons[1], "");
      EXPECT_EQ(windows[p].picture, -1);
    }
    if (!c.last_line.empty()) {
      EXPECT_EQ(windows[1].lines[c.lines2 - 1], c.last_line);
    }
    EXPECT_NE(windows[0].lines[1], windows[1].lines[0]) << "the second page is new text";
  }
}

// Book 7 has no texts in the test library, yet it is still marked as read: the mark depends on the
// book number, not on finding a text. The story flag at 158,13 must stay 0 until book 18 is read.
TEST_F(Documents, BooksMarkThemselvesReadAndBookEighteenAlsoItsStoryFlag) {
  read([] { read_book(7); });
  EXPECT_EQ(g_party.sdf[304][7], 1);
  EXPECT_EQ(books_marked(), 1);
  EXPECT_EQ(g_party.sdf[158][13], 0);
  read([] { read_book(18); });
  EXPECT_EQ(g_party.sdf[304][18], 1);
  EXPECT_EQ(g_party.sdf[158][13], 1);
  EXPECT_EQ(books_marked(), 2);
}

TEST_F(Documents, ABookOutsideTheShelfIsShownButMarksNothing) {
  for (int16_t book : {30, -1}) {
    SCOPED_TRACE(book);
    // The log is emptied for both books, so the error found below belongs to the current one.
    init_message_log();
    const auto windows = read([book] { read_book(book); });
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].lines[0], "You crack open the book and flip through it ...");
    EXPECT_TRUE(logged("Error: Attempted to change out of range Stuff Done Flag."));
    EXPECT_EQ(books_marked(), 0);
    // Columns end at 29, so an unchecked write to column 30 of row 304 would land on the first
    // byte of row 305.
    EXPECT_EQ(g_party.sdf[305][0], 0) << "book 30 must not spill into the next row";
  }
}

// The reward is guarded by flag 46,12, not by the quest's state. The first reading moves quest 108
// from 2 to 3 and sets the flag; the second finds the flag set and leaves the quest at 2, while
// town 22 is made visible both times.
TEST_F(Documents, TheCrudeMapPaysItsQuestOnceAndRevealsItsPlaceEveryTime) {
  put_member(0, "Ana");
  g_party.quest_status[108] = 2;
  g_party.town_visible[22] = 0;
  read(read_crude_map);
  EXPECT_EQ(g_party.town_visible[22], 1);
  EXPECT_EQ(g_party.quest_status[108], 3);
  EXPECT_EQ(g_party.sdf[46][12], 1);
  EXPECT_TRUE(logged("You have earned some experience!"));

  // Clears the first reading's experience message, which would otherwise satisfy the search after
  // the second.
  init_message_log();
  g_party.town_visible[22] = 0;
  g_party.quest_status[108] = 2;  // were it open again, a second reading still would not pay
  read(read_crude_map);
  EXPECT_EQ(g_party.town_visible[22], 1);
  EXPECT_EQ(g_party.quest_status[108], 2);
  EXPECT_FALSE(logged("You have earned some experience!"));
}

// The reads run in sequence on one record: document 0 must leave quest 66 untouched so that the
// change to 2 can be put down to document 1.
TEST_F(Documents, DocumentsTouchTheirFlagsQuestsAndPlaces) {
  read([] { read_document(0); }, 2);
  EXPECT_EQ(g_party.sdf[28][16], 1);
  EXPECT_EQ(g_party.quest_status[66], 0);

  read([] { read_document(1); }, 2);
  EXPECT_EQ(g_party.quest_status[66], 2);

  g_party.town_visible[54] = 0;
  read([] { read_document(4); });
  EXPECT_EQ(g_party.town_visible[54], 1);

  // Documents 2 and 3 come last, to show that they do not disturb the flag set earlier and that no
  // document is marked as a book.
  for (int16_t other : {2, 3}) read([other] { read_document(other); });
  EXPECT_EQ(g_party.sdf[28][16], 1);
  EXPECT_EQ(books_marked(), 0);
}

}  // namespace
