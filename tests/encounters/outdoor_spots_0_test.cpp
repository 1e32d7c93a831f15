// The outdoor spots of sections 0-17, run through run_outdoor_special.
#include <gtest/gtest.h>

#include "outdoor_spot_cases.h"
#include "world/definition_records.h"

namespace {

using namespace qtest;

// The toll cases spell this number out in their expected "item 300 taken" lines, so changing it
// means changing those strings as well.
constexpr int16_t kRation = 300;

// Gives Ann a pack with the stated number of rations for the toll cases. The toll wants five: with
// 5 all are taken and the party passes, while with 3 those three are still taken and the
// encounter's group appears as well. It is meant for a case's setup, which runs after Ann has been
// created and before the snapshot, so the packed rations are not themselves reported as new items.
void rations(int count) {
  // pack_items fills pack slots and leaves the definition alone, so the type's ability and charges
  // have to be written here.
  g_item_defs[kRation].ability = 15;
  g_item_defs[kRation].charges = 1;
  // Each ration takes a free slot of its own from slot 21 on, with an amount of 1. That is why a
  // toll of five shows up as five separate "taken" lines. If the free slots run out, fewer are
  // packed and no error is raised.
  pack_items(kRation, count);
}

// The window of a spell learnt by the party.
constexpr const char* kLesson =
    "'You can gain basic knowledge o' 'With work, you gain more profi' "
    "'Ann gains basic knowledge of t' [1] -> 1";

// Both lists are compared whole and in order. Changes come in the order changes() collects them:
// stuff-done bytes by row and column, coins, position, groups, terrain, items by type, and so on
// to the log. An empty list therefore asserts that nothing happened. Answers cover only windows
// with a choice; a "[1] -> 1" window uses none. Groups form around the section's centre: section
// 14 is column 5, row 1, so 5 * 48 + 24 = 264 and 1 * 48 + 24 = 72. Several pairs sit on either
// side of a limit, such as 4999 and 5000 coins.
const spot_case kCases[] = {
    // Section 0: the herb patch, then its guardian once.
    {"Herbs0Taken", 0, 1, nullptr, {2},
     {"90:10 [11 3] -> 2", "80:23 [1] -> 1"},
     {"sdf 200,9=1", "sdf 300,17=250", "group 4 at 24,24", "item 293", "item 293",
      "log You receive: Unused", "log You receive: Unused"}},
    {"Herbs0Picked", 0, 1, [] { store_sdf(300, 17, 250); store_sdf(200, 9, 1); }, {},
     {"80:22 [1] -> 1"}, {}},
    // Section 1: the vale's way reads by the stone circle's count.
    {"Vale1Before", 1, 1, nullptr, {}, {"80:35 [1] -> 1"}, {"sdf 201,1=20"}},
    {"Vale1AfterKneeling", 1, 1, [] { store_sdf(274, 9, 4); }, {}, {"80:34 [1] -> 1"},
     {"sdf 201,1=20"}},
    {"Vale3Closed", 1, 3, [] { store_sdf(201, 9, 1); }, {}, {}, {"sdf 201,3=20"}},
    {"Vale3AfterKneeling", 1, 3, [] { store_sdf(274, 9, 4); }, {}, {"80:38 [1] -> 1"},
     {"at 73,32"}},
    {"Vale3Before", 1, 3, nullptr, {}, {}, {}},
    // Section 2.
    {"Ridge2Back", 2, 2, nullptr, {1}, {"90:16 [95 4] -> 1"}, {"at 101,20"}},
    {"Ridge2Fight", 2, 2, nullptr, {2}, {"90:16 [95 4] -> 2", "80:41 [1] -> 1"},
     {"sdf 202,2=1", "group 4 at 120,24"}},
    {"Cache2Refused", 2, 5, nullptr, {1}, {"90:22 [11 3] -> 1"}, {}},
    {"Cache2Taken", 2, 5, nullptr, {2}, {"90:22 [11 3] -> 2", "80:43 [1] -> 1"},
     {"sdf 202,5=1", "coins 500", "group 5 at 120,24", "item 173", "log You receive: Unused",
      "log You get 400 coins."}},
    {"Ridge2Off", 2, 12, nullptr, {}, {}, {"sdf 202,2=1"}},
    // Section 3: the herbs need Nature Lore 10.
    {"Herbs3Unknown", 3, 1, [] { lore(9); }, {}, {"90:12 [1] -> 1"}, {}},
    {"Herbs3Known", 3, 1, [] { lore(10); }, {2}, {"90:10 [11 3] -> 2"},
     {"sdf 300,14=250", "item 289", "item 290", "item 291", "log You receive: Unused",
      "log You receive: Unused", "log You receive: Unused"}},
    // Section 4.
    {"Camp4Attack", 4, 1, nullptr, {3}, {"90:10 90:11 [2 46 4] -> 3", "80:12 [1] -> 1"},
     {"sdf 204,1=1", "group 4 at 216,24"}},
    {"Camp4Talk", 4, 1, nullptr, {2},
     {"90:10 90:11 [2 46 4] -> 2", "90:16 90:17 90:18 90:19 [1] -> 1"}, {"sdf 204,1=2"}},
    {"Camp4Leave", 4, 1, nullptr, {1}, {"90:10 90:11 [2 46 4] -> 1"}, {}},
    {"Guard4AfterCamp", 4, 5, [] { store_sdf(204, 1, 2); }, {}, {"90:24 [1] -> 1"},
     {"at 210,28"}},
    {"Guard4BeforeCamp", 4, 2, nullptr, {}, {"90:26 90:27 [1] -> 1"}, {"at 197,27"}},
    {"Passage4", 4, 30, [] { put_terrain(225, 41, 7); }, {}, {},
     {"terrain 225,41=0", "log You find a concealed passage in the cliff face!"}},
    {"Passage4Open", 4, 30, nullptr, {}, {}, {}},
    // Section 5: the hermit's cave; the party is led in before anything is asked.
    {"Hermit5Leave", 5, 1, nullptr, {1}, {"90:10 [2 12 4] -> 1"},
     {"sdf 205,16=1", "at 255,36"}},
    {"Hermit5Lessons", 5, 1, [] { g_party.coins = 5000; }, {2, 2},
     {"90:10 [2 12 4] -> 2", "90:16 90:17 90:18 [40 23] -> 2", "90:66 90:67 90:68 [1] -> 1",
      kLesson, kLesson, kLesson},
     {"sdf 205,13=1", "sdf 205,16=1", "coins 0", "at 255,36", "special 61=1",
      "reputation -1", "learnt 0:86=1", "learnt 0:87=1", "learnt 0:88=1",
      "log You lose 5000 coins.",
      "log You gain an item: .", "log You have a worse reputation now!"}},
    {"Hermit5TooPoor", 5, 1, [] { g_party.coins = 4999; }, {2, 2},
     {"90:10 [2 12 4] -> 2", "90:16 90:17 90:18 [40 23] -> 2", "90:12 [1] -> 1"},
     {"sdf 205,16=1", "at 255,36"}},
    {"Hermit5Healing", 5, 1, [] { store_sdf(205, 13, 1); }, {2},
     {"90:10 [2 12 4] -> 2", "80:7 [1] -> 1"},
     {"sdf 205,16=1", "at 255,36", "status 0:12=8"}},
    {"Hoard5Declined", 5, 1, [] { store_sdf(205, 14, 1); }, {1}, {"90:61 [11 3] -> 1"},
     {"sdf 205,16=1"}},
    // Section 6: the shrine's keepers.
    {"Shrine6Trusted", 6, 2, [] { g_party.reputation = 25; pack_items(570, 1); }, {2, 2, 2},
     {"90:35 [2 81] -> 2", "90:37 90:38 [2 60] -> 2", "90:40 90:41 [2 190] -> 2",
      "90:46 [1] -> 1", "90:50 [1] -> 1"},
     {"at 323,25", "group 4 at 312,24"}},
    {"Shrine6Distrusted", 6, 2, [] { g_party.reputation = 24; }, {2, 2, 2},
     {"90:35 [2 81] -> 2", "90:37 90:38 [2 60] -> 2", "90:40 90:41 [2 190] -> 2",
      "90:43 90:44 [1] -> 1"},
     {"at 323,25"}},
    // The lesson needs an Arcane Lore total of 14, which Ann lacks.
    {"Shrine6TooUnlearned", 6, 2, [] { store_sdf(206, 9, 2); }, {2, 2},
     {"90:35 [2 81] -> 2", "90:37 90:38 [2 60] -> 2", "90:54 [1] -> 1",
      "'You can improve your knowledge' 'Your group's total Arcane Lore' [1] -> 1"},
     {}},
    // Sections 7 and 8.
    {"Ruins7", 7, 1, nullptr, {}, {"80:46 80:47 [1] -> 1"}, {"sdf 207,1=1"}},
    {"Spring8Drink", 8, 2, [] { g_chars[0].health = 2; }, {2},
     {"92:10 [2 27] -> 2", "80:49 80:50 [1] -> 1"}, {"sdf 208,2=20", "health 0=6"}},
    {"Spring8Declined", 8, 2, [] { g_chars[0].health = 5; }, {1}, {"92:10 [2 27] -> 1"}, {}},
    {"Spring8Used", 8, 2, [] { store_sdf(208, 2, 20); }, {}, {}, {}},
    {"Lookout8UsedByScript", 8, 3, [] { store_sdf(208, 3, 1); }, {}, {}, {}},
    // Section 9: the ration toll.
    {"Toll9FullRations", 9, 2, [] { rations(5); }, {2},
     {"90:10 90:11 [40 192] -> 2", "80:29 [1] -> 1"},
     {"item 300 taken", "item 300 taken", "item 300 taken", "item 300 taken",
      "item 300 taken"}},
    {"Toll9ShortRations", 9, 3, [] { rations(3); }, {2},
     {"90:10 90:11 [40 192] -> 2", "80:31 [1] -> 1"},
     {"sdf 209,3=20", "group 5 at 24,72", "item 300 taken", "item 300 taken",
      "item 300 taken"}},
    {"Toll9Refused", 9, 4, nullptr, {1}, {"90:10 90:11 90:12 [40 192] -> 1", "80:30 [1] -> 1"},
     {"sdf 209,4=20", "group 6 at 24,72"}},
    {"Gate9", 9, 1, nullptr, {}, {"80:25 [1] -> 1"}, {"sdf 209,1=20", "terrain 24,62=320"}},
    // Sections 10 to 13.
    {"Warband10", 10, 1, nullptr, {}, {"81:31 81:32 [1] -> 1"},
     {"sdf 210,1=1", "group 4 at 72,72", "group 5 at 72,71", "group 6 at 71,71"}},
    {"Camp11Leave", 11, 2, nullptr, {1}, {"90:16 90:17 90:18 [2 46] -> 1", "81:28 [1] -> 1"},
     {"sdf 211,2=20"}},
    {"Pass12Closed", 12, 2, nullptr, {}, {"90:16 90:17 90:18 90:19 90:20 [1] -> 1"},
     {"at 153,52"}},
    {"Pass12FirstOpen", 12, 2, [] { store_sdf(220, 9, 1); }, {}, {"90:22 90:23 90:24 [1] -> 1"},
     {"sdf 212,10=1"}},
    {"Pass12Open", 12, 2, [] { store_sdf(220, 9, 1); store_sdf(212, 10, 1); }, {},
     {"90:26 [1] -> 1"}, {}},
    {"Token13", 13, 3, nullptr, {2}, {"90:10 [11 3] -> 2"},
     {"sdf 213,3=1", "special 38=1", "log You gain an item: ."}},
    // Section 14: the gorge.
    {"Gorge14Unknown", 14, 2, [] { lore(11); }, {2}, {"90:10 [2 178 4] -> 2", "81:41 [1] -> 1"},
     {"sdf 214,2=1", "sdf 214,3=1", "group 4 at 264,72"}},
    {"Gorge14Known", 14, 3, [] { lore(12); }, {2}, {"90:10 [2 178 4] -> 2", "81:21 [1] -> 1"},
     {"sdf 214,2=20", "sdf 214,3=20", "xp 0=200", "log You have earned some experience!"}},
    {"Gorge14Back", 14, 3, nullptr, {1}, {"90:10 [2 178 4] -> 1"}, {"at 280,65"}},
    // Section 15.
    {"Herbs15", 15, 4, nullptr, {2}, {"90:16 [11 3] -> 2"},
     {"sdf 300,10=1", "sdf 301,10=250", "item 290", "item 290", "log You receive: Unused",
      "log You receive: Unused"}},
    {"Herbs15Gone", 15, 4, [] { store_sdf(301, 1, 1); }, {}, {"81:16 [1] -> 1"}, {}},
    {"Ford15Back", 15, 10, nullptr, {1}, {"90:10 90:11 90:12 90:13 [2 4] -> 1"},
     {"at 299,82"}},
    {"Ford15Fought", 15, 11, [] { store_sdf(215, 1, 1); }, {}, {}, {}},
    // Sections 16 and 17.
    {"Cache16", 16, 1, nullptr, {2}, {"91:10 [11 3] -> 2"},
     {"sdf 216,1=1", "item 228", "item 229", "item 252", "item 252", "log You receive: Unused",
      "log You receive: Unused", "log You receive: Unused", "log You receive: Unused"}},
    {"Bridge17Fought", 17, 3, [] { store_sdf(217, 1, 1); }, {}, {}, {}},
    {"Bridge17Back", 17, 2, nullptr, {1}, {"81:36 [1] -> 1", "92:10 92:11 [2 4] -> 1"},
     {"at 419,85"}},
    {"Bridge17Cleared", 17, 2, [] { store_sdf(217, 1, 1); }, {}, {"81:36 [1] -> 1",
      "92:18 [1] -> 1"}, {"sdf 217,2=20"}},
};

// Adds nothing to the fixture but a name of its own. GoogleTest ties parameter sets to test bodies
// by fixture class, so this table runs through the one body below and stays apart from other
// suites built on the same base.
class NorthernSpots : public qtest::OutdoorSpotCases {};

// run_case rebuilds the outdoor window, Ann, the coins, the reputation and the log before the
// case's setup, so the table's rows may be reordered or run singly. Windows and changes are
// checked with separate EXPECTs, so a failing case reports both differences in one run.
TEST_P(NorthernSpots, ShowAndChange) { run_case(GetParam()); }

// name_of turns the case's name into the last part of the test's name, as in
// Sections0To17/NorthernSpots.ShowAndChange/Herbs0Taken, which lets a filter pick out a single
// spot. Names must therefore be unique within the table, since GoogleTest rejects duplicate
// parameter names.
INSTANTIATE_TEST_SUITE_P(Sections0To17, NorthernSpots, ::testing::ValuesIn(kCases),
                         qtest::OutdoorSpotCases::name_of);

}  // namespace
