// The outdoor spots of sections 54-71, run through run_outdoor_special.
#include <gtest/gtest.h>

#include "outdoor_spot_cases.h"
#include "platform/platform.h"

namespace {

using namespace qtest;

// The courier's state: the package carried and the runs so far.
void courier(uint8_t carrying, uint8_t runs) {
  // SDF 265,8 is 1 while a package is under way and goes back to 0 on delivery. With 0 here a row
  // tests the offer of the next run, as Courier65Declined does.
  store_sdf(265, 8, carrying);
  // The count already includes the run under way, because Courier65Pickup raises it from 0 to 1 on
  // accepting. It also decides the place and the pay. Run 1 is delivered at special 3, runs 4 and
  // 6 at special 4. The rows pay 40, 70 and 90 coins for runs 1, 4 and 6, which fits 30 plus 10
  // per run. After the sixth the count becomes 100, and Courier65Over expects no further work from
  // it.
  store_sdf(265, 9, runs);
  // Status 2 is what accepting the first package leaves behind, so a row that starts midway
  // matches a real course of play. The sixth delivery can then move it to 3, as Courier65Sixth
  // expects.
  g_party.quest_status[31] = 2;
}
// Sets how often the ford was crossed before the row begins; the spot adds one itself, so
// Ford70Third passes 2 and expects 3. From 4 the count becomes 5 and the stronger group 6 appears
// instead of group 5. At 5 the haunting ends: no fight is expected and SDF 270,2 is set. SDF 270,8
// is separate, and a row that doesn't set it first must list it among the changes, as Ford70Fifth
// does.
void ford_crossings(uint8_t crossings) { store_sdf(270, 11, crossings); }

// The merchant opens the same shop in sections 57 and 58, so their rows share this entry. It must
// match the recorded change in full, the word "shop" included.
constexpr const char* kMerchant = "shop Wandering Merchant";

// The merchant of section 57 moves between spots 14 to 17, and SDF 257,9 says where he is: 0 puts
// him at spot 14 and 3 at spot 17. Trading sends him on, from 0 to 1 and from 3 back to 0, while
// declining leaves him in place. SDF 257,11 remembers that he was met and selects the later
// greeting in section 58 as well. There his presence depends on a random roll, so the rows seed
// the generator: seed 0 finds the spot empty and seed 1 finds him. A different generator would
// need new seeds.
const spot_case kCases[] = {
    // Section 54.
    {"Raiders54", 54, 2, nullptr, {}, {"85:7 85:8 [1] -> 1"}, {"sdf 254,2=1", "group 6 at 24,312"}},
    {"Cache54", 54, 4, nullptr, {2}, {"90:10 90:11 [11 3] -> 2", "85:9 [1] -> 1"},
     {"sdf 254,4=1", "item 84", kReceived}},
    {"Cache54Refused", 54, 4, nullptr, {1}, {"90:10 90:11 [11 3] -> 1"}, {}},
    {"Well54Dry", 54, 11, [] { on_day(87); }, {2}, {"90:16 90:17 [2 12] -> 2", "85:4 [1] -> 1"},
     {}},
    {"Well54Untrusted", 54, 12, [] { on_day(88); }, {2},
     {"90:16 90:17 [2 12] -> 2", "85:5 [1] -> 1"}, {}},
    // Section 55.
    {"Guard55Bribed", 55, 1, [] { store_sdf(255, 9, 1); }, {1},
     {"90:10 90:11 [154 4] -> 1", "90:13 [1] -> 1"}, {"sdf 255,1=1", "sdf 255,9=3"}},
    {"Guard55Absent", 55, 1, nullptr, {}, {}, {}},
    {"Cache55", 55, 3, nullptr, {2}, {"90:16 [11 3] -> 2", "85:17 [1] -> 1"},
     {"sdf 255,3=1", "sdf 255,11=1", "group 6 at 72,312", "item 99", kReceived}},
    // Section 56: the stone circle, left.
    {"Circle56Leave", 56, 1, nullptr, {1},
     {std::string(kCircleAsked) + " -> 1",
      "87:53 [1] -> 1"},
     {}},
    // Section 57: a trader of two items for ten coins, and the wandering merchant.
    {"Trader57TenCoins", 57, 2, [] { g_party.coins = 10; }, {2}, {"90:16 [2 28] -> 2"},
     {"coins 0", "item 250", "item 257", kReceived, kReceived}},
    {"Trader57NineCoins", 57, 2, [] { g_party.coins = 9; }, {2}, {"90:16 [2 28] -> 2"},
     {"log You don't have the gold."}},
    {"Merchant57First", 57, 14, nullptr, {2}, {"90:10 [2 28] -> 2"},
     {"sdf 257,9=1", "sdf 257,11=1", kMerchant}},
    {"Merchant57Elsewhere", 57, 15, nullptr, {}, {}, {}},
    {"Merchant57Round", 57, 17, [] { store_sdf(257, 9, 3); store_sdf(257, 11, 1); }, {2},
     {"90:13 [2 28] -> 2"}, {"sdf 257,9=0", kMerchant}},
    {"Merchant57Declined", 57, 15, [] { store_sdf(257, 9, 1); }, {1}, {"90:10 [2 28] -> 1"},
     {}},
    // Section 58.
    {"Merchant58Away", 58, 14, [] { kit::srand_classic(0); }, {}, {}, {}},
    {"Merchant58", 58, 15, [] { kit::srand_classic(1); }, {2}, {"90:18 [2 28] -> 2"},
     {"sdf 257,11=1", kMerchant}},
    {"Merchant58Again", 58, 15, [] { kit::srand_classic(1); store_sdf(257, 11, 1); }, {1},
     {"90:20 [2 28] -> 1"}, {}},
    {"Cave58Beast", 58, 2, nullptr, {2}, {"90:10 90:11 90:12 [2 142] -> 2", "85:27 [1] -> 1"},
     {"sdf 258,2=20", "group 5 at 216,312"}},
    {"Cave58Charm", 58, 2, [] { g_party.spec_items[42] = 1; }, {2},
     {"90:10 90:11 90:12 [2 142] -> 2", "85:28 [1] -> 1"}, {"sdf 258,2=20"}},
    {"Cave58Back", 58, 2, nullptr, {1}, {"90:10 90:11 90:12 [2 142] -> 1"}, {"at 230,299"}},
    {"Mark58", 58, 11, nullptr, {}, {}, {"sdf 258,2=20"}},
    // Section 59.
    {"Crevice59Missed", 59, 1, [] { g_chars[0].stats_innate[27] = 2; }, {}, {"90:15 [1] -> 1"},
     {}},
    {"Crevice59", 59, 1, [] { g_chars[0].stats_innate[27] = 3; }, {2}, {"90:13 [11 3] -> 2"},
     {"sdf 259,1=1", "item 532", kReceived}},
    {"Camp59", 59, 2, nullptr, {2}, {"90:17 [2 4] -> 2"}, {"sdf 259,9=1", "group 4 at 264,312"}},
    // Section 60.
    {"Statue60", 60, 8, nullptr, {2}, {"90:41 [11 3] -> 2"}, {"sdf 260,8=1", "item 579", kReceived}},
    {"Trade60", 60, 9, nullptr, {2}, {"90:53 [7 3] -> 2", "86:45 [1] -> 1"},
     {"sdf 260,9=1", "group 5 at 312,312", "item 4", "item 4", "item 4", "item 4", "item 4",
      "item 4", "item 4", "item 4", kReceived, kReceived, kReceived, kReceived, kReceived,
      kReceived, kReceived, kReceived}},
    {"Door60", 60, 11, [] { put_terrain(320, 319, 9); }, {2}, {"90:59 [54 53] -> 2"},
     {"at 320,318", "terrain 320,319=0"}},
    {"Lever60", 60, 12, nullptr, {2}, {"90:47 [2 22] -> 2", "86:44 [1] -> 1"},
     {"at 324,319", "terrain 326,314=328"}},
    {"Passage61", 61, 31, [] { put_terrain(340, 308, 5); }, {}, {},
     {"terrain 340,308=0", "log You find a concealed passage in the cliff face!"}},
    {"Empty62", 62, 1, nullptr, {}, {}, {}},
    {"Wolves63", 63, 1, nullptr, {}, {"86:24 [1] -> 1"}, {"sdf 263,1=1", "group 4 at 24,360"}},
    // Section 64.
    {"Ruins64Missed", 64, 1, [] { g_chars[0].stats_innate[27] = 2; }, {}, {"90:10 90:11 [1] -> 1"},
     {}},
    {"Ruins64", 64, 1, [] { g_chars[0].stats_innate[27] = 3; }, {1, 2},
     {"90:10 [1] -> 1", "90:13 [11 3] -> 2", "86:1 [1] -> 1"},
     {"sdf 264,1=1", "item 463", kReceived}},
    // Section 65: the courier between specials 3 and 4.
    {"Courier65Pickup", 65, 4, nullptr, {2, 2},
     {"90:22 [7 41] -> 2", "90:34 90:35 [54 53] -> 2", "86:23 [1] -> 1"},
     {"sdf 265,8=1", "sdf 265,9=1", "quest 31=2", "log Quest Received: ",
      "log   (To see your quest list, press the Journal button.)"}},
    {"Courier65NotHere", 65, 3, nullptr, {2}, {"90:22 [7 41] -> 2", "86:18 [1] -> 1"}, {}},
    {"Courier65First", 65, 3, [] { courier(1, 1); }, {2}, {"90:22 [7 41] -> 2", "86:19 [1] -> 1"},
     {"sdf 265,8=0", "coins 140", "log You get 40 coins."}},
    {"Courier65Fourth", 65, 4, [] { courier(1, 4); }, {2}, {"90:22 [7 41] -> 2", "86:20 [1] -> 1"},
     {"sdf 265,8=0", "coins 170", "log You get 70 coins."}},
    {"Courier65WrongEnd", 65, 4, [] { courier(1, 1); }, {2}, {"90:22 [7 41] -> 2", "86:18 [1] -> 1"},
     {}},
    {"Courier65Sixth", 65, 4, [] { courier(1, 6); }, {2},
     {"90:22 [7 41] -> 2", "86:21 86:22 [1] -> 1"},
     {"sdf 265,8=0", "sdf 265,9=100", "coins 190", "quest 31=3", "xp 0=400",
      "log You get 90 coins.", "log Quest Completed: ", "log You have earned some experience!"}},
    {"Courier65Over", 65, 4, [] { courier(0, 100); }, {2}, {"90:22 [7 41] -> 2", "86:18 [1] -> 1"},
     {}},
    {"Courier65Declined", 65, 3, [] { courier(0, 1); }, {2, 1},
     {"90:22 [7 41] -> 2", "90:40 [54 53] -> 1"}, {}},
    // Section 66: the toll bridge.
    {"Toll66TooPoor", 66, 3, [] { g_party.coins = 29; }, {2}, {"90:16 90:17 [2 23 4] -> 2"},
     {"at 156,366", "log You don't have the money. You are pushed back."}},
    {"Toll66Paid", 66, 3, [] { g_party.coins = 30; }, {2},
     {"90:16 90:17 [2 23 4] -> 2", "86:10 [1] -> 1"},
     {"coins 0", "at 156,371", "log You lose 30 coins."}},
    {"Toll66Back", 66, 5, nullptr, {1}, {"90:16 90:17 [2 23 4] -> 1"}, {"at 156,371"}},
    {"Toll66Fight", 66, 5, nullptr, {3}, {"90:16 90:17 [2 23 4] -> 3", "86:6 [1] -> 1"},
     {"sdf 266,3=1", "sdf 266,5=1", "group 4 at 168,360", "status 0:1=5", "status 0:3=5"}},
    {"Toll66Open", 66, 3, [] { store_sdf(266, 3, 1); }, {}, {}, {}},
    {"Guards66Back", 66, 2, nullptr, {1}, {"90:22 90:23 [2 12 4] -> 1", "86:8 [1] -> 1"},
     {"at 150,362"}},
    // Sections 67 to 69.
    {"Gift67", 67, 1, nullptr, {2}, {"90:25 [2 3] -> 2", "86:36 [1] -> 1"},
     {"sdf 267,1=20", "coins 400", "item 296", "item 296", kReceived, kReceived,
      "log You get 300 coins."}},
    {"Gold68Guardian", 68, 1, [] { store_sdf(268, 11, 19); }, {2, 2},
     {"90:17 [2 141] -> 2", "90:23 [2 3] -> 2", "86:37 [1] -> 1"},
     {"sdf 268,1=1", "sdf 268,11=20", "coins 200", "group 5 at 264,360",
      "log You found some gold ore.", "log You get 100 coins."}},
    {"Gold68Left", 68, 1, nullptr, {2, 1}, {"90:17 [2 141] -> 2", "90:23 [2 3] -> 1"}, {}},
    {"Mine68Left", 68, 3, nullptr, {1}, {"90:29 [2 4] -> 1"}, {"sdf 268,3=20"}},
    {"Hut69First", 69, 2, nullptr, {2}, {"90:16 90:17 90:18 [2 28] -> 2"},
     {"sdf 269,11=1", "shop Dunstrel's Hut"}},
    {"Hut69Later", 69, 2, [] { store_sdf(269, 11, 1); }, {2}, {"90:22 [2 28] -> 2"},
     {"shop Dunstrel's Hut"}},
    // Section 70: the haunted ford, a cache, the fountain and the bridges.
    {"Ford70First", 70, 2, nullptr, {}, {"87:12 [1] -> 1"},
     {"sdf 270,8=1", "sdf 270,11=1", "at 345,381", "group 5 at 360,360"}},
    {"Ford70Third", 70, 2, [] { ford_crossings(2); store_sdf(270, 8, 1); }, {}, {"87:94 [1] -> 1"},
     {"sdf 270,11=3", "at 345,381", "group 5 at 360,360"}},
    {"Ford70Fifth", 70, 2, [] { ford_crossings(4); }, {}, {"87:94 [1] -> 1"},
     {"sdf 270,8=1", "sdf 270,11=5", "at 345,381", "group 6 at 360,360"}},
    {"Ford70Quiet", 70, 2, [] { ford_crossings(5); }, {}, {"87:13 [1] -> 1"}, {"sdf 270,2=1"}},
    {"Box70", 70, 3, nullptr, {2}, {"91:22 [11 3] -> 2", "87:14 [1] -> 1"},
     {"sdf 270,3=1", "sdf 270,9=1", "group 4 at 364,339", "item 397", kReceived}},
    {"Fountain70", 70, 11, nullptr, {2}, {"91:10 [2 27] -> 2", "87:15 [1] -> 1"},
     {"sdf 300,28=200", "special 62=1", "log You gain an item: ."}},
    {"Fountain70Blessed", 70, 11, [] { g_party.spec_items[62] = 1; }, {2}, {"91:10 [2 27] -> 2"},
     {"sdf 300,28=200", "log Fountain: You already have this blessing for a while."}},
    {"Bridge70Boat", 70, 22, [] { g_party.boat_in_use = 1; }, {}, {},
     {"at 369,356", "log You carefully pilot your boat under the bridge."}},
    {"Bridge70Walking", 70, 22, nullptr, {}, {}, {}},
    // Section 71.
    {"Hoard71", 71, 1, nullptr, {2}, {"92:10 92:11 92:12 [11 3] -> 2", "87:19 [1] -> 1"},
     {"sdf 271,1=1", "sdf 271,11=1", "coins 1100", "group 7 at 408,360", "item 70", "xp 0=100",
      kReceived, "log You get 1000 coins.", "log You have earned some experience!"}},
    {"Herbs71Unknown", 71, 2, [] { lore(5); }, {}, {"92:31 [1] -> 1"}, {}},
    {"Herbs71", 71, 2, [] { lore(6); }, {2}, {"92:34 [11 3] -> 2"},
     {"sdf 300,3=250", "item 290", "item 290", kReceived, kReceived}},
    {"Raiders71", 71, 5, nullptr, {}, {"87:23 [1] -> 1"}, {"sdf 271,5=1", "group 4 at 408,360"}},
};

// The derived class separates the results of sections 54 to 71 from those of the other tables in
// the test report. Setup that should apply to the outdoor spots in general belongs in
// OutdoorSpotCases; put here, it would reach just the rows of this table.
class RowsSixAndSevenSpots : public qtest::OutdoorSpotCases {};

// The answers go to one-button dialogs too. Ruins64 lists 1 and then 2: the 1 closes the opening
// text, the 2 takes the find, and the last dialog gives 1 because nothing is left. Leaving out
// that first 1 would hand the 2 to the wrong dialog. Positions can depend on the spot as well as
// on the answer: at the toll bridge, paying at spot 3 leads to 156,371, the same place to which
// turning back at spot 5 leads.
TEST_P(RowsSixAndSevenSpots, ShowAndChange) { run_case(GetParam()); }

// The prefix Sections54To71 comes first in the full test name and must be unique among the
// instantiations of this suite. If the table is ever split, each part needs its own instantiation,
// with a prefix of its own. Without any instantiation gtest reports the parameterised suite as a
// failure by default, so this line can't be dropped unnoticed.
INSTANTIATE_TEST_SUITE_P(Sections54To71, RowsSixAndSevenSpots, ::testing::ValuesIn(kCases),
                         qtest::OutdoorSpotCases::name_of);

}  // namespace
