// The outdoor spots of sections 36-53, run through run_outdoor_special.
#include <gtest/gtest.h>

#include "outdoor_spot_cases.h"

namespace {

using namespace qtest;

// Many rows come in pairs around a limit or a flag. The market is open on day 149 and over on day
// 150. The trail spots differ among themselves: lore 10 notices the one at spot 2, while 11 still
// misses the one at spot 5. At the farmers' watch SDF 239,9 is common to the spots: Watch39Attack
// sets it along with the spot's own flag 239,1, and Watch39Hostile starts from it and gets a fight
// without being asked. Changing such a flag's number therefore means changing the rows that set it
// and those that start from it.
const spot_case kCases[] = {
    // Section 36.
    {"Sick36Helped", 36, 1, nullptr, {2}, {"90:10 90:11 [2 26] -> 2", "83:23 83:24 [1] -> 1"},
     {"sdf 236,1=1", "group 4 at 24,216", "status 0:5=8", "status 0:6=8"}},
    {"Sick36Back", 36, 1, nullptr, {1}, {"90:10 90:11 [2 26] -> 1"}, {"at 16,209"}},
    {"Trail36TurnedAside", 36, 2, [] { lore(10); }, {1}, {"90:34 [53 54] -> 1"},
     {"sdf 236,2=1"}},
    {"Trail36Unseen", 36, 3, [] { lore(9); }, {}, {"83:25 [1] -> 1"},
     {"sdf 236,3=1", "group 5 at 24,216"}},
    {"Trail36Faced", 36, 4, [] { lore(12); }, {2}, {"90:34 [53 54] -> 2", "83:26 [1] -> 1"},
     {"sdf 236,4=1", "group 6 at 24,216"}},
    {"Trail36UnseenByEleven", 36, 5, [] { lore(11); }, {}, {"83:26 [1] -> 1"},
     {"sdf 236,5=1", "group 6 at 24,216"}},
    // Section 37: rows that read the flags of other places.
    {"Note37", 37, 1, [] { store_sdf(272, 11, 1); }, {}, {"83:27 [1] -> 1"}, {}},
    {"Note37NotYet", 37, 1, [] { store_sdf(272, 11, 2); }, {}, {}, {}},
    {"Thieves37", 37, 3, [] { store_sdf(228, 9, 2); }, {2}, {"90:16 90:17 [2 4] -> 2"},
     {"sdf 228,9=3", "sdf 237,3=1", "group 4 at 72,216"}},
    {"Thieves37Unsent", 37, 3, nullptr, {}, {}, {}},
    {"Grove37", 37, 4, nullptr, {2}, {"90:22 90:23 [2 22] -> 2", "83:29 [1] -> 1"},
     {"sdf 237,4=1", "group 5 at 72,216"}},
    {"Herbs37", 37, 5, nullptr, {2}, {"90:28 [11 3] -> 2"},
     {"sdf 300,9=250", "item 291", "item 291", kReceived, kReceived}},
    {"Herbs37Gone", 37, 5, [] { store_sdf(302, 8, 1); }, {}, {"83:30 [1] -> 1"}, {}},
    // Section 38.
    {"Wolves38", 38, 3, nullptr, {}, {"83:1 [1] -> 1"}, {"sdf 238,3=1", "group 4 at 120,216"}},
    {"Ruins38", 38, 8, nullptr, {2, 2}, {"90:10 [2 186] -> 2", "90:11 [11 3] -> 2"},
     {"sdf 238,8=1", "item 173", kReceived}},
    {"Ruins38Left", 38, 8, nullptr, {1}, {"90:10 [2 186] -> 1"}, {}},
    // Section 39: the farmers' watch and their market.
    {"Watch39Pass", 39, 2, [] { pack_items(225, 1); }, {2},
     {"90:10 90:11 90:12 [54 53 4] -> 2", "83:10 [1] -> 1"},
     {"sdf 239,9=1", "group 4 at 168,216", "reputation -1",
      "log You have a worse reputation now!"}},
    {"Watch39NoPass", 39, 1, nullptr, {2}, {"90:10 90:11 90:12 [54 53 4] -> 2", "83:9 [1] -> 1"},
     {}},
    {"Watch39Attack", 39, 1, nullptr, {3}, {"90:10 90:11 90:12 [54 53 4] -> 3", "83:8 [1] -> 1"},
     {"sdf 239,1=1", "sdf 239,9=1", "group 4 at 168,216", "reputation -2",
      "log You have a worse reputation now!"}},
    {"Watch39Back", 39, 3, nullptr, {1}, {"90:10 90:11 90:12 [54 53 4] -> 1", "83:7 [1] -> 1"},
     {"at 182,221"}},
    {"Watch39BackMiddle", 39, 2, nullptr, {1},
     {"90:10 90:11 90:12 [54 53 4] -> 1", "83:7 [1] -> 1"}, {}},
    {"Watch39Hostile", 39, 1, [] { store_sdf(239, 9, 1); }, {}, {"83:21 [1] -> 1"},
     {"sdf 239,1=1", "group 4 at 168,216"}},
    {"Market39", 39, 4, [] { on_day(149); }, {2}, {"90:16 90:17 [2 28] -> 2"},
     {"shop Farmer's Market"}},
    {"Market39Kethri", 39, 4, [] { g_chars[0].species = 2; }, {}, {"90:21 [1] -> 1"}, {}},
    {"Market39Over", 39, 4, [] { on_day(150); }, {}, {"83:12 [1] -> 1"}, {}},
    {"Herbfarm39Saurk", 39, 5, [] { g_chars[0].species = 3; }, {}, {"90:24 [1] -> 1"}, {}},
    {"Herbfarm39", 39, 5, nullptr, {2}, {"90:28 [2 28] -> 2"}, {"shop Herb Farm"}},
    {"Ford39", 39, 21, nullptr, {}, {}, {"at 169,205", "log You are able to ford the river."}},
    // Section 40.
    {"Bandits40Left", 40, 1, nullptr, {1}, {"90:10 90:11 90:12 [2 4] -> 1", "84:37 [1] -> 1"},
     {"sdf 240,1=20", "reputation -1", "log You have a worse reputation now!"}},
    {"Bandits40Fight", 40, 1, nullptr, {2}, {"90:10 90:11 90:12 [2 4] -> 2"},
     {"sdf 240,1=1", "group 4 at 216,216"}},
    {"Camp40First", 40, 2, nullptr, {}, {"84:38 84:39 [1] -> 1"},
     {"sdf 240,9=1", "group 5 at 216,216"}},
    {"Camp40Again", 40, 2, [] { store_sdf(240, 9, 1); }, {}, {"84:41 [1] -> 1"},
     {"at 227,220"}},
    {"Cliff40", 40, 8, nullptr, {}, {"90:26 90:27 [1] -> 1"}, {"at 230,217"}},
    // Section 41.
    {"Herbs41", 41, 3, nullptr, {2}, {"90:16 90:17 [11 3] -> 2"},
     {"sdf 300,8=250", "item 289", "item 292", kReceived, kReceived}},
    {"Robbers41", 41, 2, nullptr, {2}, {"90:10 90:11 [2 12] -> 2", "84:42 [1] -> 1"},
     {"sdf 241,2=1", "group 4 at 264,216"}},
    // Section 42.
    {"Outlaws42Back", 42, 1, nullptr, {1}, {"90:16 90:17 90:18 [2 4] -> 1"}, {"at 313,222"}},
    {"Outlaws42Loot", 42, 1, [] { store_sdf(242, 9, 1); }, {2}, {"90:10 [11 3] -> 2"},
     {"sdf 242,8=1", "coins 550", "item 103", kReceived, "log You get 450 coins."}},
    {"Scroll42Dull", 42, 11, nullptr, {}, {"84:58 [1] -> 1"}, {}},
    {"Scroll42Read", 42, 11, [] { g_chars[0].stats_innate[21] = 13; }, {},
     {"84:52 [1] -> 1",
      "'You can improve your knowledge' 'With work, you gain more profi' "
      "'Ann gains advanced knowledge o' [1] -> 1"},
     {"stat 0:71=1"}},
    // Section 45.
    {"Raiders45", 45, 2, nullptr, {}, {"84:24 [1] -> 1"}, {"sdf 245,2=1", "group 4 at 24,264"}},
    {"Ruins45", 45, 8, nullptr, {}, {"84:22 84:23 [1] -> 1"}, {}},
    {"Ruins45Later", 45, 8, [] { store_sdf(307, 5, 1); }, {}, {}, {}},
    // Section 46.
    {"Herbs46Unknown", 46, 1, [] { lore(5); }, {}, {"84:12 [1] -> 1"}, {}},
    {"Herbs46Picked", 46, 1, [] { store_sdf(300, 2, 250); }, {}, {"84:13 [1] -> 1"}, {}},
    {"Stranger46", 46, 3, nullptr, {2}, {"90:10 [2 4] -> 2", "84:15 [1] -> 1"}, {"sdf 246,3=1"}},
    // Section 47.
    {"Herbs47Unknown", 47, 1, [] { lore(5); }, {2}, {"90:10 [11 3] -> 2"},
     {"sdf 300,4=250", "item 292", kReceived}},
    {"Herbs47Known", 47, 1, [] { lore(6); }, {2}, {"90:10 [11 3] -> 2"},
     {"sdf 300,4=250", "item 292", "item 292", kReceived, kReceived}},
    {"Rennow47First", 47, 11, nullptr, {2, 2}, {"90:22 90:23 [2 22] -> 2", "90:34 90:35 [2 28] -> 2"},
     {"sdf 247,12=1", "shop Rennow's Scrolls"}},
    {"Rennow47Later", 47, 11, [] { store_sdf(247, 12, 1); }, {2, 1},
     {"90:22 90:23 [2 22] -> 2", "90:37 [2 28] -> 1", "84:7 [1] -> 1"}, {}},
    {"Rennow47Ashara", 47, 11, [] { g_party.spec_items[40] = 1; }, {2},
     {"90:22 90:23 [2 22] -> 2", "90:28 [1] -> 1"}, {}},
    // Section 48: the bounty on item 191 and the Ashara's shop.
    {"Bounty48Seven", 48, 2, [] { pack_items(191, 7); }, {2, 2},
     {"90:28 [2 142 4] -> 2", "90:34 90:35 90:36 [2 177] -> 2", "90:43 [1] -> 1"},
     {"sdf 248,11=7", "sdf 248,12=7", "coins 275", "at 163,282", "item 191 taken",
      "item 191 taken", "item 191 taken", "item 191 taken", "item 191 taken", "item 191 taken",
      "item 191 taken", "quest 63=2", "xp 0=140", kQuestReceived, kJournal,
      "log You get 175 coins.", "log You have earned some experience!"}},
    {"Bounty48None", 48, 2, [] { g_party.quest_status[63] = 2; }, {2, 2},
     {"90:28 [2 142 4] -> 2", "90:34 90:35 90:36 [2 177] -> 2", "90:40 90:41 [1] -> 1"},
     {"at 163,282"}},
    {"Bounty48Enough", 48, 2, [] { g_party.quest_status[63] = 2; store_sdf(248, 12, 50); },
     {2}, {"90:28 [2 142 4] -> 2", "84:31 [1] -> 1"},
     {"at 163,282", "quest 63=3", "log Quest Completed: "}},
    {"Bounty48Attack", 48, 2, [] { g_party.quest_status[63] = 2; }, {3},
     {"90:28 [2 142 4] -> 3", "90:18 [1] -> 1"},
     {"sdf 248,2=1", "group 4 at 168,264", "quest 63=3", "reputation -4",
      "log You have a worse reputation now!", "log Quest Completed: "}},
    {"Ashara48Untrusted", 48, 4, nullptr, {2}, {"90:16 [2 41] -> 2", "84:34 [1] -> 1"},
     {"sdf 248,3=1", "at 184,252"}},
    {"Ashara48First", 48, 4, [] { g_party.spec_items[40] = 1; }, {2, 2},
     {"90:16 [2 41] -> 2", "90:22 90:23 90:24 90:25 [2 28] -> 2"},
     {"sdf 248,3=1", "sdf 248,9=1", "at 184,252", "shop Ashara Shop"}},
    // Section 49.
    {"Herbs49Unknown", 49, 8, [] { lore(2); }, {}, {}, {}},
    {"Herbs49", 49, 8, [] { lore(3); }, {2}, {"90:24 [11 3] -> 2"},
     {"sdf 249,8=1", "item 244", "item 295", kReceived, kReceived}},
    {"Mark49", 49, 11, nullptr, {}, {}, {"sdf 249,21=1"}},
    // Section 50: the bandits' camp; each spot remembers its fight in SDF 250,n + 10.
    {"Camp50Ends", 50, 4, [] { store_sdf(250, 14, 1); }, {}, {"90:12 [1] -> 1"},
     {"sdf 250,4=1"}},
    {"Camp50Spoils", 50, 2, [] { store_sdf(250, 12, 1); }, {2}, {"90:19 [11 3] -> 2"},
     {"sdf 250,2=1", "item 373", kReceived}},
    {"Camp50Fight", 50, 3, nullptr, {2}, {"90:10 [2 4] -> 2", "85:32 [1] -> 1"},
     {"sdf 250,13=1", "group 5 at 264,264"}},
    {"Camp50Chest", 50, 3, [] { store_sdf(250, 13, 1); }, {2}, {"90:12 90:13 [11 3] -> 2"},
     {"sdf 250,3=1", "item 102", kReceived}},
    {"Plants50Unknown", 50, 5, [] { lore(7); }, {}, {},
     {"log You find some unusual, interesting looking plants. You can't",
      "log   identify them, though."}},
    {"Plants50", 50, 5, [] { lore(8); }, {2}, {"90:16 90:17 [11 3] -> 2", "85:35 [1] -> 1"},
     {"sdf 250,5=1", "item 293", "item 293", kReceived, kReceived}},
    {"Wall50", 50, 15, nullptr, {}, {}, {"terrain 279,259=336"}},
    {"Wall50Gone", 50, 16, [] { store_sdf(56, 12, 1); }, {}, {}, {}},
    // Section 51.
    {"Raiders51", 51, 2, nullptr, {}, {"85:38 [1] -> 1"},
     {"sdf 251,2=1", "group 5 at 312,264", "group 5 at 312,263"}},
};

// This type adds no state or behaviour; it ties the TEST_P below to the INSTANTIATE_TEST_SUITE_P
// after it, and both must use exactly this name. The table can be called kCases, as in the
// neighbouring tests, because it is private to the unnamed namespace. The suite name has no such
// protection: gtest compares it as text across the whole program, so it has to differ from the
// names of the other fixtures.
class RowsFourAndFiveSpots : public qtest::OutdoorSpotCases {};

// Bounty48Seven shows how a row's numbers hang together. Its setup packs seven of item 191, and
// its two answers of 2 lead through the offer to the trade. Seven "item 191 taken" entries follow,
// SDF 248,11 and 248,12 both become 7, coins go from 100 to 275 and experience rises to 140, which
// fits 25 coins and 20 experience for each item. Changing the number packed means changing all of
// these together. Bounty48Enough starts with 248,12 at 50, and there the quest status goes from 2
// to 3.
TEST_P(RowsFourAndFiveSpots, ShowAndChange) { run_case(GetParam()); }

// The array must be declared above this line, since ValuesIn takes its length from the type. gtest
// asks for the values when it is initialised in main, by which time the strings in the table have
// been built. A single row can be run by filtering on the instantiation name, the suite, the test
// and the row's part from name_of, in the form Sections36To53/RowsFourAndFiveSpots.ShowAndChange/
// followed by that part. Two rows giving the same part would make gtest stop with an error.
INSTANTIATE_TEST_SUITE_P(Sections36To53, RowsFourAndFiveSpots, ::testing::ValuesIn(kCases),
                         qtest::OutdoorSpotCases::name_of);

}  // namespace
