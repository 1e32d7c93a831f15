#include "encounters/specials.h"

#include <gtest/gtest.h>

#include <string>

#include "encounters/town_handlers.h"
#include "encounter_world.h"
#include "ui/message_log.h"
#include "world/party_record.h"

namespace {

using qtest::kScanReturn;

struct LibraryCase {
  int16_t town;
  int16_t library;
};

TEST(TownTextLibrary, ByTownGroup) {
  const LibraryCase cases[] = {{0, 52},   {3, 52},   {4, 52},   {7, 52},   {8, 53},   {11, 53},
                               {12, 54},  {15, 54},  {16, 55},  {19, 55},  {20, 56},  {24, 56},
                               {25, 57},  {39, 59},  {40, 60},  {49, 60},  {50, 61},  {177, 73},
                               {179, 73}, {180, 74}, {190, 75}};
  for (const LibraryCase& c : cases) EXPECT_EQ(town_text_library(c.town), c.library) << c.town;
}

struct HandlerCase {
  int16_t town;
  int16_t handler;  // -1 none
};

TEST(TownHandlerTown, SharedOwnAndNone) {
  const HandlerCase cases[] = {
      {0, 0},     {3, 0},     {4, 4},     {7, 4},     {11, 8},    {15, 12},   {19, 16},
      {20, -1},   {21, 21},   {38, 38},   {39, -1},   {49, 49},   {97, 49},   {66, -1},
      {68, -1},   {83, -1},   {84, -1},   {92, 92},   {95, 92},   {127, 92},  {129, 92},
      {132, 92},  {135, 92},  {98, 98},   {142, 98},  {145, 98},  {100, -1},  {106, 106},
      {107, 106}, {108, -1},  {112, -1},  {119, -1},  {120, 120}, {121, 120}, {122, 122},
      {128, 128}, {156, 128}, {158, 128}, {133, 133}, {137, 133}, {147, 133}, {149, 133},
      {134, -1},  {136, -1},  {138, 138}, {141, 138}, {146, 146}, {150, 150}, {155, 150},
      {159, 159}, {162, 159}, {163, 163}, {171, 163}, {164, 164}, {166, 164}, {167, -1},
      {170, -1},  {172, -1},  {173, 173}, {174, 174}, {177, 174}, {178, -1},  {-1, -1}};
  for (const HandlerCase& c : cases) EXPECT_EQ(town_handler_town(c.town), c.handler) << c.town;
}

TEST(OnceTextFlag, TownRowsThenOutdoorRowsAndNothingOutside) {
  EXPECT_EQ(once_text_flag(0, 0), &g_party.special_once[0][0]);
  EXPECT_EQ(once_text_flag(21, 99), &g_party.special_once[21][99]);
  EXPECT_EQ(once_text_flag(22, 0), &g_party.outdoor_once[0]);
  EXPECT_EQ(once_text_flag(30, 99), &g_party.outdoor_once[899]);
  init_message_log();
  EXPECT_EQ(once_text_flag(31, 0), nullptr);
  EXPECT_EQ(once_text_flag(0, 100), nullptr);
  EXPECT_EQ(once_text_flag(-1, 5), nullptr);
  EXPECT_STREQ(g_log_lines[(g_log_next + kLogLines - 1) % kLogLines],
               "Error: Once-only text flag -1,5 out of range.");
}

class Specials : public qtest::EncounterWorld {
 protected:
  void SetUp() override {
    EncounterWorld::SetUp();
    init_message_log();
  }
  // The dispatcher reached a town's handler: while none is written it says so in the log.
  static bool handler_reached(int16_t town, int16_t special) {
    return logged("Error: The encounters of town " + std::to_string(town) + " are missing (special " +
                  std::to_string(special) + ").");
  }
  // A town whose handler is not written yet, -1 once every such handler is: one that is its own
  // handler town (own) or one served by another town's handler. The log shows whether the
  // dispatcher reached it.
  static int16_t town_without_handler(bool own) {
    for (int16_t t = 0; t < kHandledTowns; ++t) {
      const int16_t handler = town_handler_town(t);
      if (handler >= 0 && (handler == t) == own && find_town_handler(handler) == nullptr) return t;
    }
    return -1;
  }
};

// The rows of a town whose handler is still missing drop out (town -1) once every handler is
// written; the written handlers are reached in WrittenHandlersGetTheNumber.
TEST_F(Specials, NumbersBelowOneHundredGoToTheTownsHandler) {
  const int16_t t = town_without_handler(true);
  const int16_t shared = town_without_handler(false);
  if (t >= 0) store_sdf(t, 5, 1);
  struct Case {
    int16_t town, special;
    bool reached;
  } cases[] = {
      {t, 300, false},  // never acted on here
      {t, 399, false},
      {t, 5, false},  // once-only encounter already done
      {t, 6, true},   {t, 0, true}, {t, 10, true}, {t, -4, true},
      {20, 3, false},  // towns without specials
      {39, 3, false},  {178, 3, false}, {250, 3, false},
      {shared, 4, true},  // served by the handler of another town
  };
  for (const Case& c : cases) {
    if (c.town < 0) continue;
    init_message_log();
    EXPECT_TRUE(run_special(c.town, c.special));
    EXPECT_EQ(handler_reached(c.town, c.special), c.reached) << c.town << " " << c.special;
    EXPECT_EQ(g_ui_state, kUiNone);
  }
}

// Written handlers get the number, seen through specials that only set flags: a town's own
// handler, the handler its group shares, and the once gate of specials 1 to 9 in front of them.
TEST_F(Specials, WrittenHandlersGetTheNumber) {
  EXPECT_TRUE(run_special(30, 30));
  EXPECT_EQ(get_sdf(30, 20), 1);
  EXPECT_TRUE(run_special(9, 31));  // towns 8 to 11 share town 8's handler and its flags
  EXPECT_EQ(get_sdf(8, 2), 1);
  EXPECT_EQ(get_sdf(9, 2), 0);
  store_sdf(28, 14, 1);  // town 28's special 5 then only marks the area and sets SDF 28,5
  store_sdf(28, 5, 1);
  g_party.last_special_rect = -1;
  EXPECT_TRUE(run_special(28, 5));
  EXPECT_EQ(g_party.last_special_rect, -1) << "done once: the handler is not called";
  store_sdf(28, 5, 0);
  EXPECT_TRUE(run_special(28, 5));
  EXPECT_EQ(g_party.last_special_rect, 5);
  EXPECT_EQ(get_sdf(28, 5), 1);
  EXPECT_EQ(g_ui_state, kUiNone);
}

TEST_F(Specials, OnceOnlyTextsAreShownOnce) {
  // Town 27 belongs to the group of library 57, "textts5.txt".
  write_data_file("Scripts/textts5.txt",
                  "begintextlibrary; 50 = \"The fifty.\"; 51 = \"The fifty-one.\"; "
                  "99 = \"Ninety-nine.\"; 100 = \"One hundred.\";");
  answer_keys({kScanReturn});
  EXPECT_TRUE(run_special(27, 150));
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].lines[0], "The fifty.");
  EXPECT_EQ(shown()[0].lines[1], "");
  EXPECT_EQ(shown()[0].buttons[0], "OK");
  EXPECT_EQ(g_party.special_once[5][50], 1);

  answer_keys({kScanReturn});
  run_special(27, 150);
  run_special(27, 250);  // the pair shares the flag of code 150
  EXPECT_TRUE(shown().empty());

  answer_keys({kScanReturn});
  run_special(25, 299);  // text 99 above text 100
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].lines[0], "Ninety-nine.");
  EXPECT_EQ(shown()[0].lines[1], "One hundred.");
  answer_keys({kScanReturn});
  run_special(26, 199);  // the same column
  EXPECT_TRUE(shown().empty());
  EXPECT_FALSE(watchdog_fired());
}

TEST_F(Specials, AOnceOnlyPairFirstUsesUpItsSingleText) {
  write_data_file("Scripts/textts5.txt",
                  "begintextlibrary; 50 = \"The fifty.\"; 51 = \"The fifty-one.\";");
  answer_keys({kScanReturn});
  run_special(27, 250);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].lines[0], "The fifty.");
  EXPECT_EQ(shown()[0].lines[1], "The fifty-one.");
  answer_keys({kScanReturn});
  run_special(27, 150);
  EXPECT_TRUE(shown().empty());
}

TEST_F(Specials, TownsFourToSevenShareRowZeroAndBattleZonesTheOutdoorRows) {
  write_data_file("Scripts/textts0.txt", "begintextlibrary; 12 = \"Shared.\";");
  answer_keys({kScanReturn});
  run_special(4, 112);
  run_special(1, 112);
  EXPECT_EQ(shown().size(), 1u);
  EXPECT_EQ(g_party.special_once[0][12], 1);

  write_data_file("Scripts/textdlgspecs.txt", "begintextlibrary; 7 = \"Battle text.\";");
  answer_keys({kScanReturn});
  run_special(185, 107);  // library 74, once-text row 22: outdoor region 0's
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].lines[0], "Battle text.");
  EXPECT_EQ(g_party.outdoor_once[7], 1);
}

TEST_F(Specials, ARefusedTextIsNotOfferedAgain) {
  write_data_file("Scripts/textts5.txt", "begintextlibrary; 40 = \"Lost.\";");
  g_ui_state = kUiSpecial;  // another special-encounter window is open
  run_special(27, 140);
  EXPECT_TRUE(logged("Debug error: Tried to make too many dailog boxes"));
  g_ui_state = kUiNone;
  answer_keys({kScanReturn});
  run_special(27, 140);
  EXPECT_TRUE(shown().empty());
}

// The sample world's reading room in Brookmere (town 20, which has no handler) relies on the
// dispatcher's once-only text of code 101.
TEST_F(Specials, BrookmeresReadingRoomTextOfTheSampleWorld) {
  use_sample_data();
  answer_keys({kScanReturn});
  run_special(20, 101);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].lines[0].rfind("The reading room smells of dust and old paper.", 0), 0u);
  EXPECT_EQ(shown()[0].buttons[0], "OK");
  answer_keys({kScanReturn});
  run_special(20, 101);
  EXPECT_TRUE(shown().empty());
}

}  // namespace
