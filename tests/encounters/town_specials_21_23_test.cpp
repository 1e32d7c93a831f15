// The specials of towns 21-23, run through run_special as the game calls them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encounters/specials.h"
#include "encounters/town_cases.h"
#include "support/encounter_cases.h"
#include "ui/message_log.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/party_record.h"

namespace {

using namespace qtest;


int quest(int q) { return g_party.quest_status[q]; }

// The window's record without the answer, which the rows append: " -> 1" leaves the book shut and
// " -> 2" opens it. The quoted text is cut after 30 characters, which is why it ends in a space.
constexpr const char* kBook = "'There is a thick book on this ' [37 38]";

// Many rows work in pairs around one limit or flag. Stat 21 at 5 is too low for the book and at 6
// is enough. Special 30 sets SDF 21,10 and the beds of special 17 clear it again, even when the
// party declines them. A quiet row, with no windows, still has a use: Quest5Done starts with its
// flag set and proves that the quest is left at 0. SDF 307,3 silences the shrine in
// Shrine4AfterStory but only changes the text in Talk11After.
const town_case kCases[] = {
    // Town 21.
    {"Greeting1", 21, 1, nullptr, {}, {"99:24 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(21, 1), 1); }},
    {"Greeting1AfterStory", 21, 1, [] { sdf_at(21, 0) = 1; }, {}, {},
     [] { EXPECT_EQ(sdf_at(21, 1), 0); EXPECT_EQ(g_party.last_special_rect, 1); }},
    {"Quest5", 21, 5, [] { g_party.quest_status[1] = 0; }, {}, {"56:19 56:99 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(21, 5), 1); EXPECT_EQ(quest(1), 2); }},
    {"Quest5Done", 21, 5, [] { sdf_at(21, 5) = 1; g_party.quest_status[1] = 0; }, {}, {}, [] { EXPECT_EQ(quest(1), 0); }},
    {"Exit11", 21, 11, nullptr, {}, {},
     [] { EXPECT_EQ(g_party.outdoor_loc.x, 68); EXPECT_EQ(g_party.outdoor_loc.y, 405); }},
    {"Exit12", 21, 12, nullptr, {}, {},
     [] { EXPECT_EQ(g_party.outdoor_loc.x, 420); EXPECT_EQ(g_party.outdoor_loc.y, 472); }},
    {"BookUnread", 21, 14, nullptr, {1}, {kBook + std::string(" -> 1")}, nullptr},
    {"BookTooUnlearned", 21, 15, [] { g_chars[0].stats_innate[21] = 5; }, {2},
     {kBook + std::string(" -> 2"), "99:27 [1] -> 1"}, nullptr},
    {"BookRead", 21, 14, [] { g_chars[0].stats_innate[21] = 6; }, {2},
     {kBook + std::string(" -> 2"), "56:11 [1] -> 1",
      "'You can improve your knowledge' 'With work, you gain more profi' "
      "'Ann gains advanced knowledge o' [1] -> 1"},
     nullptr},
    {"BedsNotMade", 21, 17, nullptr, {}, {}, nullptr},
    {"BedsMade", 21, 17, [] { sdf_at(21, 10) = 1; }, {1}, {"'There are several comfortable,' [2 49] -> 1"},
     [] { EXPECT_EQ(sdf_at(21, 10), 0); }},
    {"MakeBeds30", 21, 30, nullptr, {}, {}, [] { EXPECT_EQ(sdf_at(21, 10), 1); }},
    {"Note18Before", 21, 18, nullptr, {}, {}, nullptr},
    {"Note18", 21, 18, [] { sdf_at(308, 6) = 1; }, {}, {"56:6 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(21, 18), 1); }},
    {"Spot19Unready", 21, 19, nullptr, {}, {"56:14 56:15 [1] -> 1"}, nullptr},
    {"Spot19", 21, 19, [] { sdf_at(21, 19) = 1; }, {}, {"56:16 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(22, 29), 1); }},
    {"Spot19Done", 21, 19, [] { sdf_at(22, 29) = 1; }, {}, {}, nullptr},
    {"Once20", 21, 20, [] { sdf_at(21, 20) = 1; }, {}, {}, nullptr},
    {"Once23", 21, 23, nullptr, {}, {"99:22 99:23 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(21, 23), 1); }},
    {"Sign22", 21, 22, nullptr, {}, {"56:20 [1] -> 1"}, nullptr},
    {"Sign33", 21, 33, nullptr, {}, {"99:26 [1] -> 1"}, nullptr},
    // Town 22.
    {"Pool2Rests", 22, 2, [] { g_chars[0].health = 5; }, {2}, {"99:50 [2 27] -> 2", "56:31 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(22, 11), 1); }},
    {"Pool2Hurts", 22, 2, [] { sdf_at(22, 11) = 9; g_chars[0].health = 100; }, {2},
     {"99:50 [2 27] -> 2", "56:32 [1] -> 1"},
     [] {
       // The pool counts its uses in SDF 22,11, not under its own number 2. From 0 it rests the
       // party, the use that starts at 9 hurts, and from 10 on it does nothing but count.
       EXPECT_EQ(sdf_at(22, 11), 10);
       // Together with the next line this allows a loss of 11 to 35 from the 100 set up. The loss
       // isn't pinned to one number, so the row gives a range.
       EXPECT_LE(g_chars[0].health, 89);
       EXPECT_GE(g_chars[0].health, 65);
     }},
    {"Pool2Spent", 22, 2, [] { sdf_at(22, 11) = 10; g_chars[0].health = 100; }, {2},
     {"99:50 [2 27] -> 2", "56:33 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(22, 11), 11); EXPECT_EQ(g_chars[0].health, 100); }},
    {"Pool2Left", 22, 2, nullptr, {1}, {"99:50 [2 27] -> 1"}, [] { EXPECT_EQ(sdf_at(22, 11), 0); }},
    {"Shrine5Prayed", 22, 5, nullptr, {2}, {"99:38 [2 97] -> 2", "56:36 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(22, 5), 20); }},
    {"Shrine6Left", 22, 6, nullptr, {1}, {"99:44 [2 97] -> 1", "56:37 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(22, 6), 0); }},
    {"Shrine4AfterStory", 22, 4, [] { sdf_at(307, 3) = 1; }, {}, {}, nullptr},
    {"Wave7", 22, 7, nullptr, {}, {"56:39 56:40 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(22, 7), 20); }},
    {"Hall10Quiet", 22, 10, [] { sdf_at(22, 3) = 20; }, {}, {}, nullptr},
    {"Hall10", 22, 10, nullptr, {}, {"56:42 [1] -> 1"}, nullptr},
    {"Talk11Before", 22, 11, nullptr, {2}, {"99:20 [54 53] -> 2", "56:43 56:44 [1] -> 1"}, nullptr},
    {"Talk11After", 22, 11, [] { sdf_at(307, 3) = 1; }, {2},
     {"99:20 [54 53] -> 2", "56:45 [1] -> 1"}, nullptr},
    {"Panel12", 22, 12, nullptr, {}, {}, [] { EXPECT_EQ(g_ui_state, 26); }},
    {"Study14Unlearned", 22, 14, nullptr, {2}, {"99:56 [2 93] -> 2", "56:51 [1] -> 1"}, nullptr},
    {"Machine27", 22, 27, nullptr, {}, {"99:28 99:29 99:30 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(307, 10), 1); }},
    {"Machine27Done", 22, 27, [] { sdf_at(307, 10) = 2; }, {}, {}, nullptr},
    // Town 23.
    {"Note2", 23, 2, nullptr, {}, {"99:32 99:33 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(23, 2), 20); }},
    {"Note3Quiet", 23, 3, [] { sdf_at(23, 12) = 5; }, {}, {}, [] { EXPECT_EQ(sdf_at(23, 3), 1); }},
    {"Note3", 23, 3, [] { sdf_at(23, 12) = 4; }, {}, {"56:54 56:55 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(23, 3), 1); }},
    {"Note4Early", 23, 4, nullptr, {}, {"99:20 99:21 99:22 99:23 [1] -> 1", "99:24 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(23, 4), 20); }},
    {"Note6Blocked", 23, 6, [] { sdf_at(23, 5) = 1; }, {}, {}, nullptr},
    {"Ambush8", 23, 8, nullptr, {2}, {"99:44 99:45 [2 137] -> 2", "56:59 56:60 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(23, 8), 20); }},
    {"Gift11", 23, 11, nullptr, {}, {"99:26 99:27 99:28 [1] -> 1"},
     [] { EXPECT_EQ(g_party.spec_items[27], 1); }},
    {"Gift11Held", 23, 11, [] { g_party.spec_items[27] = 1; }, {}, {}, nullptr},
    {"Sign27", 23, 27, nullptr, {}, {"99:64 [1] -> 1"}, nullptr},
};

// An empty subclass that gives this table its own suite name. TEST_P and the instantiation below
// must both use it, or the rows would not be run.
class TownSpecials21To23 : public TownCases {};

TEST_P(TownSpecials21To23, ShowsAndChanges) {
  // Ann must be in slot 0 before run_case: the setups change her health and stat 21, and the
  // window of BookRead names her. Putting her in afterwards would be too late for both.
  member(0, "Ann");
  run_case();
}

// The suffix of each test is the row's name, so a failure points at the row. Two rows with one
// name, or a name with a space or a dash, would be rejected by GoogleTest.
INSTANTIATE_TEST_SUITE_P(Rows, TownSpecials21To23, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
