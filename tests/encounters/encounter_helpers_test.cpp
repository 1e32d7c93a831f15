/*
 * Exercises the helpers that encounters use to show texts, ask questions and hand out finds. A
 * test queues key presses, calls a helper, and then checks its result, the windows recorded during
 * the call, and the flags, coins and log lines it left. Texts come from small script files written
 * by the fixture or the test, and which file applies can depend on game mode, zone and the party's
 * outdoor square. These are shared globals, so they have to be set before the helper is called.
 */
#include "encounters/encounter_helpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "encounter_world.h"
#include "support/scenario_builder.h"
#include "ui/message_log.h"
#include "world/party_record.h"
#include "world/scenario_file.h"

namespace {

using qtest::kScanEscape;
using qtest::kScanReturn;

class Helpers : public qtest::EncounterWorld {
 protected:
  // Strings 20 to 31 are numbered in their own text, so a test can tell exactly which string
  // reached which line. The 100 coins give later sums a known start.
  void SetUp() override {
    EncounterWorld::SetUp();
    init_message_log();
    std::string texts = "begintextlibrary;";
    for (int n = 20; n <= 31; ++n) texts += " " + std::to_string(n) + " = \"Town text " + std::to_string(n) + ".\";";
    write_data_file("Scripts/testtxt.txt", texts);
    g_party.coins = 100;
  }
  // Turns button number d, counted from 1, into its key: the digit keys have consecutive scan
  // codes, so 3 is two past the code of 1.
  static int digit(int d) { return qtest::kScanDigit1 + d - 1; }
};

struct PlaceCase {
  const char* name;
  int16_t mode;
  int16_t zone;
  location party;  // outdoor square
  int16_t library;
};

// In a town zone the library is 99. Outdoors, and in battle zones whatever the mode, it is 90 +
// column + 3 * row within the three by three loaded sections of 48 squares. With origin 1,2 the
// square 48,200 lies in section 1,4, so column 0 and row 2 give 96. The window spans x 48 to 191
// and y 96 to 239, and x = 47 is just outside it, which gives -1 and an error.
TEST_F(Helpers, PlaceTextsComeFromTheTownOrTheSectionUnderTheParty) {
  g_party.outdoor_origin = {1, 2};
  const PlaceCase cases[] = {
      {"town", kModeTown, 30, {100, 150}, 99},
      {"combat in a town", kModeCombat, 30, {100, 150}, 99},
      {"outdoors, middle section", kModeOutdoors, 30, {100, 150}, 94},
      {"outdoors, top-left section", kModeOutdoors, 30, {48, 96}, 90},
      {"outdoors, bottom-right section", kModeOutdoors, 30, {191, 239}, 98},
      {"battle zone", kModeTown, 185, {100, 150}, 94},
      {"combat in a battle zone", kModeCombat, 180, {48, 200}, 96},
      {"outdoors off the loaded window", kModeOutdoors, 30, {47, 150}, -1},
  };
  for (const PlaceCase& c : cases) {
    g_game_mode = c.mode;
    g_party.cur_zone = c.zone;
    g_party.outdoor_loc = c.party;
    EXPECT_EQ(place_text_library(), c.library) << c.name;
  }
  EXPECT_TRUE(logged("Error: The party is outside the loaded outdoor sections."));
}

TEST_F(Helpers, DialogShowsTheFirstEightOfItsPlaceTextsAndItsButtons) {
  answer_keys({digit(3)});
  // Ten strings are asked for but a window takes eight, so the last two are dropped. Leaving out
  // the middle button does not renumber the third, which still answers to key 3 and returns 3.
  EXPECT_EQ(show_special_dialog(nullptr, 20, 10, 1, 0, 1005, -1), 3);
  ASSERT_EQ(shown().size(), 1u);
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(shown()[0].lines[i], "Town text " + std::to_string(20 + i) + ".");
  EXPECT_EQ(shown()[0].buttons[0], "OK");
  EXPECT_EQ(shown()[0].buttons[1], "") << "button 2 of 0 is no button";
  EXPECT_EQ(shown()[0].buttons[2], "Fifth") << "label 1005 is label 5";
  EXPECT_EQ(shown()[0].picture, -1);
  // The dialog works in shared line and button buffers, and this helper empties them after closing
  // so that its text cannot show up in a later window.
  for (int i = 0; i < kDialogLines; ++i) {
    EXPECT_STREQ(g_dialog_lines[i], "") << "the window is left empty";
    EXPECT_STREQ(g_dialog_buttons[i], "");
  }
}

// Declining with button 1 keeps the offer open for another visit, while button 2 sets the flag.
// After that the helper returns -1 without opening a window, and the queued key is not needed.
TEST_F(Helpers, OnceFlagOfAChoiceIsUsedUpOnlyByTheSecondButton) {
  uint8_t& flag = *sdf_flag(30, 12);
  answer_keys({digit(1)});
  EXPECT_EQ(show_special_dialog(&flag, 20, 1, 13, 4, 0, -1), 1);
  EXPECT_EQ(flag, 0);
  answer_keys({digit(2)});
  EXPECT_EQ(show_special_dialog(&flag, 20, 1, 13, 4, 0, -1), 2);
  EXPECT_EQ(flag, 1);
  answer_keys({digit(2)});
  EXPECT_EQ(show_special_dialog(&flag, 20, 1, 13, 4, 0, -1), -1);
  EXPECT_TRUE(shown().empty());

  uint8_t& single = *sdf_flag(30, 13);
  answer_keys({kScanReturn});
  // The arguments run flag, count, picture, first string here, unlike show_special_dialog. Two
  // strings from 21 put string 22 on the second line.
  EXPECT_EQ(show_special_once(&single, 2, -1, 21), 1);
  EXPECT_EQ(single, 1) << "a one-button dialog is used up when it closes";
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].lines[1], "Town text 22.");
  // Rows end at 319, so a row past them gives a null pointer, not an address outside the table.
  EXPECT_EQ(sdf_flag(320, 0), nullptr);
}

TEST_F(Helpers, YesNoAndTheSameSpecialInATownAndInABattleZone) {
  answer_keys({digit(2)});
  EXPECT_TRUE(ask_special_yes_no(20, 1));
  EXPECT_EQ(shown()[0].buttons[0], "No");
  EXPECT_EQ(shown()[0].buttons[1], "Yes");
  EXPECT_EQ(shown()[0].lines[0], "Town text 20.");

  // The mode is not changed, so the zone alone moves the lookup from the town's texts to those of
  // the section. With origin 0,0 the square 60,10 is in column 1, row 0.
  g_party.cur_zone = 185;  // a battle zone: the texts of the outdoor section under the party
  g_party.outdoor_origin = {0, 0};
  g_party.outdoor_loc = {60, 10};  // section column 1, row 0: library 91
  // The loaded sections are stored column by column, so column 1, row 0 is index 3, even though
  // its library number is 91. The script name plus "txt.txt" gives the file, hence fentxt.txt
  // below.
  g_outdoor_sections[3].section_x = 1;
  g_outdoor_sections[3].section_y = 0;
  std::strcpy(g_outdoor_sections[3].script_name, "fen");
  write_data_file("Scripts/fentxt.txt", "begintextlibrary; 20 = \"Fen text.\";");
  answer_keys({digit(1)});
  EXPECT_FALSE(ask_special_yes_no(20, 1));
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].lines[0], "Fen text.");
}

// A second string of 0 means "none" for a text pair, but for a briefing 0 is a real string and -1
// means none. The vision strings 250 to 256 all have the same text, so the test holds whichever of
// them is shown.
TEST_F(Helpers, TextsByLibraryAndString) {
  write_data_file("Scripts/textplot.txt",
                  "begintextlibrary; 5 = \"First.\"; 6 = \"Second.\"; 250 = \"Vision.\"; "
                  "251 = \"Vision.\"; 252 = \"Vision.\"; 253 = \"Vision.\"; 254 = \"Vision.\"; "
                  "255 = \"Vision.\"; 256 = \"Vision.\";");
  write_data_file("Scripts/textanax.txt", "begintextlibrary; 0 = \"Brief zero.\"; 3 = \"Brief three.\";");
  struct Case {
    const char* name;
    std::function<int16_t()> show;
    const char* line0;
    const char* line1;
    int16_t picture;
  } cases[] = {
      {"one text", [] { return show_special_text(19, 5); }, "First.", "", -1},
      {"a pair with second string 0", [] { return show_special_text_pair(19, 5, 19, 0); },
       "First.", "", -1},
      {"a pair", [] { return show_special_text_pair(19, 5, 19, 6); }, "First.", "Second.", -1},
      {"a briefing with b 0", [] { return show_briefing(3, 0); }, "Brief three.", "Brief zero.",
       268},
      {"a briefing with b -1", [] { return show_briefing(3, -1); }, "Brief three.", "", 268},
      {"a message box", [] { return show_message_box("Held by the program."); },
       "Held by the program.", "", -1},
      {"a vision", [] { return show_vision(); },
       "You suddenly feel slightly dizzy. A vision floats before your eyes ...", "Vision.", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answer_keys({kScanReturn});
    EXPECT_EQ(c.show(), 1);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].lines[0], c.line0);
    EXPECT_EQ(shown()[0].lines[1], c.line1);
    EXPECT_EQ(shown()[0].lines[2], "");
    EXPECT_EQ(shown()[0].buttons[0], "OK");
    EXPECT_EQ(shown()[0].buttons[1], "");
    EXPECT_EQ(shown()[0].picture, c.picture);
    // Unlike show_special_dialog, these helpers do not empty the shared buffers, so code that runs
    // afterwards can still find the old text there.
    EXPECT_STREQ(g_dialog_lines[0], c.line0) << "these leave their window filled";
  }
}

TEST_F(Helpers, CannedQuestionsAndTheirCombatAnswers) {
  struct Case {
    const char* name;
    bool (*ask)();
    const char* start;  // how the question begins
    const char* yes;    // the second button
    bool asks_in_combat;
  } cases[] = {
      {"stone button", ask_push_stone_button, "There is a large button here.", "Leave", false},
      {"scroll shelves", ask_read_scroll_shelves, "There are several parchment scrolls", "Leave",
       false},
      {"thick book", ask_read_thick_book, "There is a thick book on this pedestal.", "Leave",
       false},
      {"cavewood wheel", ask_turn_cavewood_wheel, "There is a large, cavewood wheel here", "Turn",
       false},
      {"portal", ask_enter_portal, "There is a shimmering portal here.", "Enter", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_game_mode = kModeTown;
    answer_keys({digit(2)});
    EXPECT_TRUE(c.ask());
    ASSERT_EQ(shown().size(), 1u);
    // A match at position 0 tests just the beginning, so the rest of the wording may change
    // without breaking this.
    EXPECT_EQ(shown()[0].lines[0].rfind(c.start, 0), 0u);
    EXPECT_EQ(shown()[0].buttons[1], c.yes);
    answer_keys({digit(1)});
    EXPECT_FALSE(c.ask());

    g_game_mode = kModeCombat;
    // Two keys cover both outcomes: 2 answers a question that is still asked, and Return closes
    // the notice that replaces it, which has only an OK button.
    answer_keys({digit(2), kScanReturn});
    const bool agreed = c.ask();
    ASSERT_EQ(shown().size(), 1u);
    if (c.asks_in_combat) {
      EXPECT_TRUE(agreed);
      continue;
    }
    EXPECT_FALSE(agreed) << "no time for it in combat";
    EXPECT_EQ(shown()[0].buttons[0], "OK");
    EXPECT_EQ(shown()[0].buttons[1], "");
    EXPECT_NE(shown()[0].lines[0].find("busy in combat"), std::string::npos);
  }
}

// The offer returns false when declined, with coins and flag unchanged. Taking it adds the coins,
// 100 + 50 = 150, and sets the flag; from then on it returns true without a window and pays
// nothing more. An item of -1 means coins only, and a null flag means that the offer is not
// remembered.
TEST_F(Helpers, OfferOfAFind) {
  write_data_file("Scripts/textspecitems.txt", "begintextlibrary; 7 = \"Brass Key\";");
  uint8_t& flag = *sdf_flag(30, 20);
  answer_keys({digit(1)});
  EXPECT_FALSE(offer_pickup(-1, 0, &flag, 20, 2, 50));
  EXPECT_EQ(g_party.coins, 100);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(shown()[0].buttons[0], "Leave it");
  EXPECT_EQ(shown()[0].buttons[1], "Take");
  EXPECT_EQ(shown()[0].lines[1], "Town text 21.");

  answer_keys({digit(2)});
  EXPECT_TRUE(offer_pickup(-1, 0, &flag, 20, 2, 50));
  EXPECT_EQ(g_party.coins, 150);
  EXPECT_TRUE(logged("You get 50 coins."));
  EXPECT_EQ(flag, 1);
  answer_keys({digit(2)});
  EXPECT_TRUE(offer_pickup(-1, 0, &flag, 20, 2, 50)) << "taken already";
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(g_party.coins, 150);

  answer_keys({digit(2)});
  EXPECT_TRUE(offer_pickup(7, 0, nullptr, 20, 1, 0));
  EXPECT_EQ(g_party.spec_items[7], 1);
  EXPECT_TRUE(logged("You gain an item: Brass Key."));
  answer_keys({digit(2)});
  // Item 0 is rejected only when it is handed over, after the window, so the 10 coins still bring
  // 150 to 160.
  offer_pickup(0, 0, nullptr, 20, 1, 10);
  EXPECT_EQ(g_party.coins, 160) << "the coins are given all the same";
  EXPECT_TRUE(logged("Error: Special item out of range."));

  // Item 100 is refused before any window opens. The log is emptied first because item 0 has just
  // left a similar message.
  init_message_log();
  answer_keys({digit(2)});
  EXPECT_FALSE(offer_pickup(100, 0, nullptr, 20, 1, 10));
  EXPECT_TRUE(shown().empty());
  EXPECT_TRUE(logged("Special item out of range."));
}

TEST_F(Helpers, OnceTextSetsItsFlagBeforeTheWindowOpens) {
  write_data_file("Scripts/textplot.txt", "begintextlibrary; 5 = \"First.\"; 6 = \"Second.\";");
  uint8_t& flag = *sdf_flag(30, 21);
  // With a window already open the new one is refused, but the flag is set all the same. The
  // second call, made with the screen free, therefore shows nothing.
  g_ui_state = kUiSpecial;  // refused
  show_special_text_once(&flag, 19, 5, 6);
  EXPECT_EQ(flag, 1);
  g_ui_state = kUiNone;
  answer_keys({kScanReturn});
  show_special_text_once(&flag, 19, 5, 6);
  EXPECT_TRUE(shown().empty());
  uint8_t& other = *sdf_flag(30, 22);
  answer_keys({kScanReturn});
  show_special_text_once(&other, 19, 5, 6);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].lines[1], "Second.");
  answer_keys({kScanReturn});
  // Without a flag there is nothing to remember, so the text is shown; the second string 0 leaves
  // the second line empty.
  show_special_text_once(nullptr, 19, 5, 0);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].lines[1], "");
}

}  // namespace
