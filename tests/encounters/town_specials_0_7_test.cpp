// The specials of towns 0-7, run through run_special as the game calls them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encounters/specials.h"
#include "encounters/town_cases.h"
#include "support/encounter_cases.h"
#include "ui/message_log.h"
#include "world/party_record.h"

namespace {

using namespace qtest;



// Drives the specials of towns 0-7 through one parameterized test, one table row for each case. A
// row's set-up runs after run_case has given the party 100 coins, so PassageTooPoor can lower them
// to 9; the answers, the special, the comparison of windows and the row's check follow in that
// order. Several rows pair up around a limit, such as day 54 and day 55, or around a flag that is
// already set. A flag may be kept in another town's row, so a check has to name the row the
// special really writes.
const town_case kCases[] = {
    {"Welcome0", 0, 1, nullptr, {}, {"99:28 99:29 99:30 99:31 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(0, 1), 1); }},
    // The welcome's flag is shared: town 2 stays silent once town 0 showed it, and the once
    // gate of town 2 (SDF 2,1) is never set by it.
    {"Welcome2AfterTown0", 2, 1, [] { sdf_at(0, 1) = 1; }, {}, {},
     [] { EXPECT_EQ(sdf_at(2, 1), 0); }},
    {"Notice2BeforeDay55", 1, 2, [] { on_day(54); }, {}, {},
     [] { EXPECT_EQ(sdf_at(1, 2), 0); }},
    {"Notice2FromDay55", 1, 2, [] { on_day(55); }, {}, {"99:66 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(1, 2), 1); }},
    {"GiftTaken", 3, 5, nullptr, {2}, {"99:34 [54 53] -> 2", "52:38 [1] -> 1"},
     [] { EXPECT_EQ(g_party.coins, 400); EXPECT_EQ(sdf_at(0, 5), 1); }},
    {"GiftRefused", 3, 5, nullptr, {1}, {"99:34 [54 53] -> 1"},
     [] { EXPECT_EQ(g_party.coins, 100); EXPECT_EQ(sdf_at(0, 5), 0); }},
    {"GiftOnceOnly", 0, 5, [] { sdf_at(0, 5) = 1; }, {}, {}, nullptr},
    {"Special11Before", 0, 11, [] { on_day(9); }, {}, {}, [] { EXPECT_EQ(sdf_at(0, 16), 0); }},
    {"Special11OnDay10", 0, 11, [] { on_day(10); }, {}, {"99:46 99:47 99:48 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(0, 16), 1); }},
    // Towns 4-7.
    {"Greeting4", 4, 1, nullptr, {}, {"99:34 99:35 99:36 99:37 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(4, 1), 20); }},
    {"Greeting4Later", 4, 1, [] { sdf_at(309, 11) = 1; }, {}, {}, nullptr},
    {"Wave7", 7, 7, nullptr, {}, {"52:23 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(4, 7), 20); }},
    {"BoxEmpty", 4, 8, nullptr, {}, {},
     [] { EXPECT_EQ(last_log(), "The box at the end of this corridor is empty."); }},
    {"BoxHeldAlready", 4, 8, [] { sdf_at(6, 0) = 1; g_party.spec_items[41] = 1; }, {}, {},
     [] { EXPECT_EQ(last_log(), "The box at the end of this corridor is empty."); }},
    // Taking the item clears the box's own flag and SDF 6,0 again.
    {"BoxTaken", 4, 8, [] { sdf_at(6, 0) = 1; }, {2}, {"99:46 [11 3] -> 2", "52:20 [1] -> 1"},
     [] {
       // The box gives item 41 when SDF 6,0 is set and the party does not hold the item yet.
       // BoxEmpty lacks the flag and BoxHeldAlready has the item, and both just log that the box
       // is empty.
       EXPECT_EQ(g_party.spec_items[41], 1);
       EXPECT_EQ(sdf_at(4, 8), 0);
       // The set-up put 1 here, so 0 shows that the special cleared it.
       EXPECT_EQ(sdf_at(6, 0), 0);
     }},
    {"Altar9WithoutItem", 5, 9, nullptr, {}, {"52:11 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(4, 6), 0); EXPECT_EQ(g_party.last_special_rect, 9); }},
    {"Altar9WithItem", 5, 9, [] { g_party.spec_items[40] = 1; }, {}, {"52:12 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(4, 6), 1); EXPECT_EQ(sdf_at(4, 29), 1); }},
    {"PassageTooPoor", 5, 18, [] { g_party.coins = 9; }, {2}, {"99:52 [124 163] -> 2", "52:15 [1] -> 1"},
     [] { EXPECT_EQ(g_party.coins, 9); }},
    {"PassageDeclined", 5, 18, [] { sdf_at(309, 11) = 1; }, {1}, {"99:52 99:53 [124 163] -> 1"},
     [] { EXPECT_EQ(g_party.coins, 100); }},
    {"DonationPaid", 6, 20, nullptr, {2}, {"99:58 [2 67] -> 2", "52:18 [1] -> 1"},
     [] { EXPECT_EQ(g_party.coins, 95); }},
    {"DonationTooPoor", 6, 20, [] { g_party.coins = 4; }, {2}, {"99:58 [2 67] -> 2"},
     [] { EXPECT_EQ(g_party.coins, 4); }},
    {"PassagePaid", 5, 18, nullptr, {2}, {"99:52 [124 163] -> 2", "52:14 [1] -> 1"},
     [] {
       // 100 coins less a price of 10. PassageTooPoor has 9, one coin short, and keeps them.
       EXPECT_EQ(g_party.coins, 90);
       EXPECT_EQ(g_party.outdoor_loc.x, 16);
       EXPECT_EQ(g_party.outdoor_loc.y, 272);
       // The clock reads 0 at the start of day 1, so the whole 1200 is time that passed during the
       // passage.
       EXPECT_EQ(g_party.game_time, 1200u);
     }},
    {"DonationTooPoorLogs", 6, 20, [] { g_party.coins = 4; }, {2}, {"99:58 [2 67] -> 2"},
     [] { EXPECT_EQ(last_log(), "You have too few coins for a good donation."); }},
    {"Study27Declined", 7, 27, nullptr, {1}, {"99:68 99:69 [2 93] -> 1"}, nullptr},
    {"Find6Left", 2, 6, nullptr, {1}, {"99:52 99:53 [11 3] -> 1"}, [] { EXPECT_EQ(sdf_at(2, 6), 0); }},
    {"Door11", 4, 11, nullptr, {}, {}, nullptr},
    {"DonationDeclined", 6, 20, nullptr, {1}, {"99:58 [2 67] -> 1", "52:19 [1] -> 1"}, nullptr},
    {"HealingAltarTakesAll", 6, 21, [] { g_party.spec_items[40] = 3; }, {2},
     {"99:64 [2 61] -> 2", "99:66 [1] -> 1"},
     [] { EXPECT_EQ(g_party.spec_items[40], 0); EXPECT_EQ(g_party.spec_items[66], 1); }},
    {"HealingAltarNoItem", 6, 21, nullptr, {2}, {"99:64 [2 61] -> 2", "52:22 [1] -> 1"}, nullptr},
    {"Blessing22Before", 4, 22, [] { on_day(69); }, {}, {}, [] { EXPECT_EQ(sdf_at(5, 0), 0); }},
    {"Blessing22", 4, 22, [] { on_day(70); }, {}, {"52:31 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(5, 0), 20); }},
    {"Sign24Before", 4, 24, nullptr, {}, {"99:71 [1] -> 1"}, nullptr},
    {"Sign24After", 4, 24, [] { sdf_at(309, 11) = 1; }, {}, {"99:73 [1] -> 1"}, nullptr},
    {"Notice28SharedFlag", 6, 28, [] { on_day(105); }, {}, {"99:79 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(5, 1), 1); }},
    {"Notice16Flag", 7, 16, [] { on_day(50); }, {}, {"99:32 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(7, 9), 1); }},
};

// Googletest ties a suite name to one fixture class, so the rows need a class of their own even
// though it adds nothing to TownCases.
class TownSpecials0To7 : public TownCases {};

// run_case compares with EXPECT, so a row whose windows differ still runs its own check and
// reports both.
TEST_P(TownSpecials0To7, ShowsAndChanges) { run_case(); }

// The row's name alone becomes the test's name, so it must be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, TownSpecials0To7, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
