// The specials of towns 101-111, run through run_special as the game calls them.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "encounters/specials.h"
#include "encounters/town_case_checks.h"
#include "encounters/town_cases.h"
#include "platform/platform.h"
#include "shell/settings.h"
#include "support/encounter_cases.h"
#include "world/char_record.h"
#include "world/items.h"
#include "world/map_fields.h"
#include "world/map_geometry.h"
#include "world/town_setup.h"
#include "world/party_record.h"
#include "world/utilities.h"

namespace {

using namespace qtest;

// Checks the specials of towns 101-111 with a table of rows that run_case plays one by one. Ann is
// placed in slot 0 before a row's set-up runs, so set-ups can change her directly, add others,
// seed the dice or fill the junk bag. The special then runs on the queued answers, and the windows
// it showed are compared before the row's check looks at flags, characters and positions. The
// fixture saves the global settings and the borrowed item definition and puts them back, because
// both outlive a single row. Canned windows are written as recorded, with each quoted text cut to
// 30 characters.
constexpr const char* kShelves = "'There are several parchment sc' [37 38]";
// Differs from kBasic in the middle text alone. Shelves21 shows this one and Shelves24 the other,
// so swapping them fails the window comparison even though the knowledge gained is right.
constexpr const char* kLearnsBasic =
    "'You can gain basic knowledge o' 'With work, those who don't kno' "
    "'Ann gains basic knowledge of t' [1] -> 1";
constexpr const char* kBasic =
    "'You can gain basic knowledge o' 'With work, you gain more profi' "
    "'Ann gains basic knowledge of t' [1] -> 1";
// Begins with the same text as kTooLittleLore; the second text is what tells a successful study
// from a refused one.
constexpr const char* kAdvanced =
    "'You can improve your knowledge' 'With work, you gain more profi' "
    "'Ann gains advanced knowledge o' [1] -> 1";
// Shown by the studies of towns 102 and 111. The shelves of town 105 refuse with window 66:40
// instead.
constexpr const char* kTooLittleLore =
    "'You can improve your knowledge' 'Your group's total Arcane Lore' [1] -> 1";
// The button pressed is left off, since the rows add it through answered: 1 turns back, 2 pays the
// toll and 3 fights.
constexpr const char* kGate = "99:20 99:21 [2 179 4]";
constexpr int16_t kFood = 150;  // an item type made food for the toll's cases

// Builds the text the fixture records for a window and its button: answered(kGate, 3) gives "99:20
// 99:21 [2 179 4] -> 3".
std::string answered(const char* window, int button) {
  return window + std::string(" -> ") + std::to_string(button);
}
// Reads Ann's basic knowledge, kept in the acquired statistics with 25 places for each school:
// basic(1, 22) is statistic 40 + 25 + 22 = 87.
int16_t basic(int school, int spell) {
  return g_chars[0].stats_acquired[40 + 25 * school + spell];
}
// Advanced knowledge has the same index but lies in the innate statistics, so a study that taught
// the wrong level would leave 0 here.
int16_t advanced(int school, int spell) {
  return g_chars[0].stats_innate[40 + 25 * school + spell];
}
// Sets Ann's own lore, which is the group's total while she is alone. The study rows use it in
// pairs, the lowest lore that is enough and one less, such as 10 and 9 for Study20.
void arcane_lore(int16_t total) {
  g_chars[0].stats_innate[21] = total;
}
// Makes the fixture's member function public, so that the set-ups, which are plain functions and
// lambdas without a fixture object, can place characters. It is used through Cast::member and
// never instantiated.
struct Cast : EncounterCases {
  using EncounterCases::member;
};
// Bob in slot 1, unconscious.
void bob_down() {
  // Negative health is what makes Bob unconscious, so the resting rows can tell a revived Bob from
  // one left at -1.
  Cast::member(1, "Bob").health = -1;
}
// Seeds the dice so that the next roll of 0..7 gives r.
void next_roll(int16_t r) {
  // Tries seeds from 1 upward until one gives the wanted roll. r must be within 0..7, or no seed
  // ever matches. Set-ups call this last, because any draw between it and the special would use up
  // the prepared roll.
  for (uint32_t seed = 1;; ++seed) {
    kit::srand_classic(seed);
    // Has to ask for the same range as the special's own roll, as the same seed could give another
    // result for a different range.
    if (get_ran(1, 0, 7) == r) {
      // The trial draw has already moved the generator on, so the seed is set again to make the
      // special's first draw repeat it.
      kit::srand_classic(seed);
      return;
    }
  }
}
// A keeper of the gate on the party's side, in creature slot 9.
void keeper() { Cast::member(9, "Keeper", 30, 30).attitude = 2; }
// The party carries n units of food (in the junk bag).
void food(int16_t n) {
  // Changes the shared item definitions, not a copy; TearDown restores the entry.
  g_item_defs[kFood].ability = 15;
  // SetUp has emptied the junk bag, so this one stack is all the food in it and the toll can count
  // no more than n.
  g_junk_bag[0].item_type = kFood;
  g_junk_bag[0].amount = n;
}
// The ways out of town 103 enter another town and also set the party's outdoor position. A wrong
// outdoor position would not show in the town square, so it is checked apart.
void expect_outdoors_at(int32_t x, int32_t y) {
  EXPECT_EQ(g_party.outdoor_loc.x, x);
  EXPECT_EQ(g_party.outdoor_loc.y, y);
}

// clang-format off
const town_case kCases[] = {
    // Town 101.
    {"Note1", 101, 1, nullptr, {}, {"66:1 66:2 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(101, 1), 1); }},
    {"Blessing5", 101, 5, nullptr, {2}, {"99:26 [2 102] -> 2", "99:28 99:29 [1] -> 1"},
     [] {
       // Marks the blessing as given. Blessing5Given starts with this flag set and gets another
       // window, no status and no item.
       EXPECT_EQ(sdf_at(101, 11), 1);
       EXPECT_EQ(g_chars[0].statuses[24], 10);
       EXPECT_EQ(g_party.spec_items[66], 1);
       EXPECT_EQ(g_party.last_special_rect, 5);
     }},
    {"Blessing5Given", 101, 5, [] { sdf_at(101, 11) = 1; }, {2},
     {"99:26 [2 102] -> 2", "99:22 [1] -> 1"},
     [] { EXPECT_EQ(g_chars[0].statuses[24], 0); EXPECT_EQ(g_party.spec_items[66], 0); }},
    {"Blessing5Declined", 101, 5, nullptr, {1}, {"99:26 [2 102] -> 1"},
     [] { EXPECT_EQ(sdf_at(101, 11), 0); }},
    {"Leap6", 101, 6, nullptr, {2}, {"99:32 [2 102] -> 2", "66:4 [1] -> 1"},
     [] { EXPECT_EQ(g_chars[0].creature_type, -1); }},
    {"Leap6Declined", 101, 6, nullptr, {1}, {"99:32 [2 102] -> 1"},
     [] { EXPECT_EQ(g_chars[0].creature_type, 0); }},
    {"Leap6Barred", 101, 6, [] { sdf_at(101, 12) = 1; }, {}, {},
     [] { EXPECT_EQ(g_party.last_special_rect, 6); }},
    {"Door11", 101, 11, [] { towns_on_file({53}); }, {}, {}, [] { expect_in_town(53, 53, 29); }},
    {"Door12", 101, 12, [] { towns_on_file({53}); }, {}, {}, [] { expect_in_town(53, 53, 39); }},
    {"Prayer14", 101, 14, nullptr, {2}, {"99:38 [2 60] -> 2", "66:3 [1] -> 1"},
     [] { EXPECT_EQ(g_chars[0].statuses[8], 5); }},
    {"Prayer14Declined", 101, 14, nullptr, {1}, {"99:38 [2 60] -> 1"},
     [] { EXPECT_EQ(g_chars[0].statuses[8], 0); }},
    // Town 102: the first visit tells of the sleepers; the next rolls once, for good.
    {"Sleepers1First", 102, 1, [] { next_roll(2); }, {}, {"66:19 66:20 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(102, 11), 1); EXPECT_EQ(sdf_at(102, 13), 0); }},
    {"Sleepers1Wake", 102, 1, [] { sdf_at(102, 11) = 1; hidden_groups({1, 2, 3, 4}); next_roll(2); },
     {}, {"66:14 [1] -> 1"},
     [] {
       // The roll picks both the flag and the group: a roll of 2 sets column 6 + 2 = 8 and wakes
       // group 2 + 1 = 3.
       EXPECT_EQ(sdf_at(102, 8), 1);
       // Marks the one chance as used. Sleepers1Spent starts with it set, and even a roll of 0
       // then changes nothing.
       EXPECT_EQ(sdf_at(102, 13), 1);
       EXPECT_TRUE(woke(3));
       // The other three groups are placed too, so waking a neighbouring group by an index off by
       // one would be caught here.
       for (int16_t g : {1, 2, 4}) EXPECT_FALSE(woke(g)) << g;
     }},
    {"Sleepers1WokeBefore", 102, 1,
     [] { sdf_at(102, 11) = 1; sdf_at(102, 9) = 1; hidden_groups({4}); next_roll(3); }, {}, {},
     [] { EXPECT_EQ(sdf_at(102, 13), 1); EXPECT_FALSE(woke(4)); }},
    // A roll of 5 wakes nothing, and the chance is gone for good.
    {"Sleepers1Roll5", 102, 1, [] { sdf_at(102, 11) = 1; next_roll(5); }, {}, {},
     [] {
       EXPECT_EQ(sdf_at(102, 13), 1);
       // Columns 6-9 are the flags of groups 1-4, and a roll of 5 belongs to none of them.
       for (int c = 6; c <= 9; ++c) EXPECT_EQ(sdf_at(102, c), 0) << c;
     }},
    {"Sleepers1Spent", 102, 1, [] { sdf_at(102, 11) = 1; sdf_at(102, 13) = 1; next_roll(0); }, {},
     {}, [] { EXPECT_EQ(sdf_at(102, 6), 0); }},
    {"Find2Hidden", 102, 2, nullptr, {}, {}, [] { EXPECT_EQ(g_party.last_special_rect, 2); }},
    {"Find2", 102, 2, [] { sdf_at(102, 12) = 1; }, {2}, {"99:26 99:27 [11 3] -> 2"},
     [] { EXPECT_EQ(sdf_at(102, 2), 1); }},
    {"Rest11", 102, 11, bob_down, {2}, {"99:32 [2 132] -> 2", "66:11 [1] -> 1"},
     [] {
       // Bob starts at -1 and comes round with exactly 1, whereas the rest in town 109 gives a
       // range.
       EXPECT_EQ(g_chars[1].health, 1);
       expect_teleport(20, 38);
       // The clock starts at 0, so the rest took 800; Rest11Declined leaves it at 0.
       EXPECT_EQ(g_party.game_time, 800u);
     }},
    {"Rest11Declined", 102, 11, bob_down, {1}, {"99:32 [2 132] -> 1"},
     [] { EXPECT_EQ(g_chars[1].health, -1); EXPECT_EQ(g_party.game_time, 0u); }},
    {"Door12", 102, 12, [] { towns_on_file({12}); }, {}, {}, [] { expect_in_town(12, 18, 11); }},
    {"Study20", 102, 20, [] { arcane_lore(10); }, {}, {kAdvanced},
     [] { EXPECT_EQ(advanced(0, 16), 1); }},
    {"Study20TooLittleLore", 102, 20, [] { arcane_lore(9); }, {}, {kTooLittleLore},
     [] { EXPECT_EQ(advanced(0, 16), 0); }},
    // Town 103: the deed, once.
    {"Deed1", 103, 1, [] { on_day(40); g_party.quest_status[9] = 2; g_settings.medals[5] = 0; },
     {2}, {"99:38 99:39 99:40 99:41 [2 73] -> 2", "99:44 99:45 [1] -> 1"},
     [] {
       // Takes the day of the deed, here the 40 from the set-up. It stays -1 when the deed is
       // declined.
       EXPECT_EQ(g_party.event_day_override[2], 40);
       EXPECT_EQ(g_party.quest_status[9], 3);
       // Searches the whole diary, so the row does not depend on which place the entry lands in.
       EXPECT_NE(std::ranges::find(g_party.diary_entries, 11), std::end(g_party.diary_entries));
       EXPECT_GT(g_chars[0].xp, 0);
       EXPECT_EQ(g_party.reputation, 3);
       // Medals belong to the settings and not to the party, so the set-up clears this one first;
       // otherwise a medal already held could pass for a new one.
       EXPECT_EQ(g_settings.medals[5], 1);
       // Each entry is SDF row, column and expected value. Naming std::tuple on the first entry
       // gives the list its type, so the others can be bare braces. SDF 307,8 is the flag that
       // makes Deed1Done show 99:56 and skip the deed.
       for (auto [r, c, v] : {std::tuple{103, 11, 1}, {307, 8, 1}, {103, 12, 1}, {31, 3, 20},
                              {28, 5, 20}, {28, 3, 20}, {28, 2, 20}, {29, 5, 20}, {28, 14, 1}})
         EXPECT_EQ(sdf_at(r, c), v) << r << "," << c;
     }},
    {"Deed1Declined", 103, 1, nullptr, {1}, {"99:38 99:39 99:40 99:41 [2 73] -> 1"},
     [] { EXPECT_EQ(sdf_at(307, 8), 0); EXPECT_EQ(g_party.event_day_override[2], -1); }},
    {"Deed1Done", 103, 1, [] { sdf_at(307, 8) = 1; }, {}, {"99:56 [1] -> 1"},
     [] { EXPECT_EQ(g_party.last_special_rect, 1); EXPECT_EQ(sdf_at(103, 11), 0); }},
    {"Note2", 103, 2, nullptr, {}, {"99:26 99:27 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(103, 2), 20); }},
    {"WayOut11", 103, 11, [] { towns_on_file({31}); }, {}, {},
     [] { expect_in_town(31, 22, 59); expect_outdoors_at(223, 274); }},
    {"WayOut12", 103, 12, [] { towns_on_file({29}); }, {}, {},
     [] { expect_in_town(29, 32, 4); expect_outdoors_at(230, 291); }},
    {"WayOut14", 103, 14, [] { towns_on_file({54}); }, {}, {},
     [] { expect_in_town(54, 6, 16); expect_outdoors_at(263, 304); }},
    // Town 104.
    {"Note1", 104, 1, nullptr, {}, {"66:23 66:24 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(104, 1), 1); }},
    {"News2Before", 104, 2, nullptr, {}, {"66:25 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(104, 15), 0); EXPECT_EQ(g_party.last_special_rect, 2); }},
    {"News2", 104, 2, [] { sdf_at(57, 7) = 1; }, {}, {"66:26 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(104, 15), 1); }},
    {"News2Told", 104, 2, [] { sdf_at(57, 7) = 1; sdf_at(104, 15) = 1; }, {}, {}, nullptr},
    {"Find3", 104, 3, nullptr, {2}, {"99:38 [11 3] -> 2"},
     [] { EXPECT_EQ(g_party.spec_items[38], 1); EXPECT_EQ(sdf_at(104, 3), 1); }},
    {"Door11", 104, 11, [] { towns_on_file({57}); }, {}, {}, [] { expect_in_town(57, 8, 53); }},
    // Town 105.
    {"Ward1", 105, 1, nullptr, {}, {"66:30 [1] -> 1"},
     [] { expect_teleport(25, 24); EXPECT_EQ(g_party.last_special_rect, 1); }},
    {"Ward1Open", 105, 1, [] { sdf_at(105, 8) = 1; }, {}, {},
     [] { expect_teleport(-1, -1); EXPECT_EQ(g_party.last_special_rect, 1); }},
    {"News2Before", 105, 2, nullptr, {}, {"66:38 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(105, 15), 0); }},
    {"News2", 105, 2, [] { sdf_at(57, 7) = 1; }, {}, {"66:39 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(105, 15), 1); }},
    {"Door11", 105, 11, [] { towns_on_file({57}); }, {}, {}, [] { expect_in_town(57, 54, 54); }},
    {"Shelves20", 105, 20, nullptr, {2}, {answered(kShelves, 2), "66:28 [1] -> 1"},
     [] { expect_teleport(36, 30); }},
    {"Shelves20Unread", 105, 20, nullptr, {1}, {answered(kShelves, 1)},
     [] { expect_teleport(-1, -1); }},
    {"Shelves21", 105, 21, [] { arcane_lore(10); }, {2},
     {answered(kShelves, 2), "66:29 [1] -> 1", kLearnsBasic}, [] { EXPECT_EQ(basic(1, 22), 1); }},
    {"Shelves21TooUnlearned", 105, 21, [] { arcane_lore(9); }, {2},
     {answered(kShelves, 2), "66:40 [1] -> 1"}, [] { EXPECT_EQ(basic(1, 22), 0); }},
    // The skill goes to the first member of slots 0-3 alone, here the one in slot 1.
    {"Shelves22Skill", 105, 22,
     [] { g_chars[0].creature_type = -1; Cast::member(1, "Bob"); Cast::member(2, "Cat"); },
     {2}, {answered(kShelves, 2), "66:31 [1] -> 1"},
     [] {
       // Slot 0 is emptied in the set-up, so Bob is the first member present and gains the point.
       EXPECT_EQ(g_chars[1].stats_acquired[21], 1);
       EXPECT_EQ(g_chars[2].stats_acquired[21], 0);
       // The shelves teach once: Shelves22Read starts with this flag and gets window 66:57 and no
       // skill.
       EXPECT_EQ(sdf_at(105, 9), 1);
     }},
    {"Shelves22Read", 105, 22, [] { sdf_at(105, 9) = 1; }, {2},
     {answered(kShelves, 2), "66:57 [1] -> 1"}, [] { EXPECT_EQ(g_chars[0].stats_acquired[21], 0); }},
    {"Shelves23", 105, 23, nullptr, {2}, {answered(kShelves, 2), "66:32 [1] -> 1"},
     [] { EXPECT_EQ(g_party.spec_items[65], 1); EXPECT_EQ(sdf_at(105, 12), 1); }},
    {"Shelves23Taken", 105, 23, [] { sdf_at(105, 12) = 1; }, {}, {"66:65 [1] -> 1"},
     [] { EXPECT_EQ(g_party.spec_items[65], 0); }},
    {"Shelves24", 105, 24, [] { arcane_lore(8); }, {2},
     {answered(kShelves, 2), "66:33 [1] -> 1", kBasic}, [] { EXPECT_EQ(basic(1, 17), 1); }},
    {"Shelves24TooUnlearned", 105, 24, [] { arcane_lore(7); }, {2},
     {answered(kShelves, 2), "66:40 [1] -> 1"}, [] { EXPECT_EQ(basic(1, 17), 0); }},
    {"Shelves25", 105, 25, [] { g_party.cloak_kind = 2; g_party.ward_kind = 3; }, {2},
     {answered(kShelves, 2), "66:35 [1] -> 1"},
     [] { EXPECT_EQ(g_party.cloak_kind, 0); EXPECT_EQ(g_party.ward_kind, 0); }},
    {"Shelves25Unread", 105, 25, [] { g_party.cloak_kind = 2; }, {1}, {answered(kShelves, 1)},
     [] { EXPECT_EQ(g_party.cloak_kind, 2); }},
    {"Shelves26", 105, 26, [] { arcane_lore(12); }, {2},
     {answered(kShelves, 2), "66:36 [1] -> 1", kAdvanced}, [] { EXPECT_EQ(advanced(0, 17), 1); }},
    {"Shelves26TooUnlearned", 105, 26, [] { arcane_lore(11); }, {2},
     {answered(kShelves, 2), "66:40 [1] -> 1"}, [] { EXPECT_EQ(advanced(0, 17), 0); }},
    {"Shelves27", 105, 27, nullptr, {2}, {answered(kShelves, 2), "66:37 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(105, 6), 1); }},
    // Towns 106 and 107: the gifts' flags are in row 106 in both towns.
    {"Gift1", 106, 1, nullptr, {}, {"66:42 [1] -> 1"},
     [] { EXPECT_EQ(g_party.spec_items[66], 1); EXPECT_EQ(sdf_at(106, 1), 20); }},
    {"Gift2", 107, 2, nullptr, {}, {"66:42 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(106, 2), 20); EXPECT_EQ(sdf_at(107, 2), 0); }},
    {"Gate3Fight", 107, 3, keeper, {3}, {answered(kGate, 3), "99:43 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(107, 3), 20); EXPECT_EQ(g_chars[9].attitude, 10); expect_teleport(-1, -1); }},
    {"Gate3Back", 106, 3, keeper, {1}, {answered(kGate, 1), "99:45 [1] -> 1"},
     [] { expect_teleport(34, 28); EXPECT_EQ(sdf_at(107, 3), 0); EXPECT_EQ(g_chars[9].attitude, 2); }},
    {"Gate3NoFood", 107, 3, [] { sdf_at(107, 11) = 4; }, {2}, {answered(kGate, 2), "99:29 [1] -> 1"},
     [] { expect_teleport(34, 28); EXPECT_EQ(sdf_at(107, 11), 4); }},
    {"Gate3PaidInFull", 107, 3, [] { sdf_at(107, 11) = 3; food(5); }, {2},
     {answered(kGate, 2), "99:26 99:27 [1] -> 1"},
     [] {
       // The units paid add up over visits: 3 before and 5 now make 8, which is enough.
       // Gate3PaidInPart stops at 7 and is not let through.
       EXPECT_EQ(sdf_at(107, 11), 8);
       // Paying leaves 1 here while fighting leaves 20. The flag and the count stay in row 107
       // even when the gate is met in town 106.
       EXPECT_EQ(sdf_at(107, 3), 1);
       // Type -1 marks an empty place: the whole stack of 5 was taken.
       EXPECT_EQ(g_junk_bag[0].item_type, -1);
       expect_teleport(-1, -1);
     }},
    {"Gate3PaidInPart", 107, 3, [] { sdf_at(107, 11) = 4; food(3); }, {2},
     {answered(kGate, 2), "99:34 99:35 [1] -> 1"},
     [] {
       // 4 + 3 = 7, one short of the 8 that passes. The count is kept, so a later visit needs a
       // single unit more.
       EXPECT_EQ(sdf_at(107, 11), 7);
       EXPECT_EQ(sdf_at(107, 3), 0);
       // The food is gone although it did not open the gate.
       EXPECT_EQ(g_junk_bag[0].item_type, -1);
       // The same square as for turning back or having no food.
       expect_teleport(34, 28);
     }},
    // The count stops at 255 rather than wrapping round to a small number.
    {"Gate3CountStopsAt255", 106, 3, [] { sdf_at(107, 11) = 254; food(5); }, {2},
     {answered(kGate, 2), "99:26 99:27 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(107, 11), 255); EXPECT_EQ(sdf_at(107, 3), 1); }},
    // Town 109.
    {"Greeting1Early", 109, 1, [] { sdf_at(36, 9) = 1; sdf_at(109, 16) = 5; }, {}, {"66:46 [1] -> 1"},
     [] {
       EXPECT_EQ(sdf_at(109, 13), 1);
       // With SDF 36,9 at 1 this flag stays clear, and the 5 in column 16 is left alone.
       EXPECT_EQ(sdf_at(109, 11), 0);
       EXPECT_EQ(sdf_at(109, 16), 5);
     }},
    {"Greeting1Later", 109, 1, [] { sdf_at(36, 9) = 2; sdf_at(109, 16) = 5; }, {},
     {"66:62 66:63 [1] -> 1"},
     [] {
       EXPECT_EQ(sdf_at(109, 13), 1);
       EXPECT_EQ(sdf_at(109, 11), 1);
       // The set-up put 5 here so that a cleared value differs from an untouched one.
       // Greeting1Known shows that SDF 109,11 alone is enough to clear it, without any window.
       EXPECT_EQ(sdf_at(109, 16), 0);
     }},
    {"Greeting1Given", 109, 1, [] { sdf_at(109, 13) = 1; sdf_at(36, 9) = 2; sdf_at(109, 16) = 5; },
     {}, {}, [] { EXPECT_EQ(sdf_at(109, 16), 5); }},
    {"Greeting1Known", 109, 1, [] { sdf_at(109, 11) = 1; sdf_at(109, 16) = 5; }, {}, {},
     [] { EXPECT_EQ(sdf_at(109, 16), 0); }},
    {"Wake2", 109, 2, [] { sdf_at(109, 8) = 1; hidden_groups({1}); }, {}, {"66:48 66:49 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(109, 8), 2); EXPECT_EQ(sdf_at(109, 9), 1); EXPECT_TRUE(woke(1)); }},
    {"Wake2Unarmed", 109, 2, [] { hidden_groups({1}); }, {}, {},
     [] { EXPECT_EQ(sdf_at(109, 9), 0); EXPECT_FALSE(woke(1)); }},
    {"Rest3", 109, 3, bob_down, {2}, {"99:27 [2 132] -> 2", "99:33 [1] -> 1"},
     [] {
       expect_teleport(35, 21);
       EXPECT_GE(g_chars[1].health, 1);
       // The dice are not seeded in this row, so the health is checked as a range of 1 to 8.
       EXPECT_LE(g_chars[1].health, 8);
       // Arms special 2. With 1 here it wakes group 1, raises this flag to 2 and sets SDF 109,9 to
       // 1; the next try to rest then shows 66:53 and moves that to 2, after which the resting
       // place stays silent.
       EXPECT_EQ(sdf_at(109, 8), 1);
     }},
    {"Rest3Declined", 109, 3, nullptr, {1}, {"99:27 [2 132] -> 1"},
     [] { EXPECT_EQ(sdf_at(109, 8), 0); }},
    {"Rest3AfterWaking", 109, 3, [] { sdf_at(109, 9) = 1; }, {}, {"66:53 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(109, 9), 2); }},
    {"Rest3UsedUp", 109, 3, [] { sdf_at(109, 9) = 2; }, {}, {},
     [] { EXPECT_EQ(g_party.last_special_rect, 3); EXPECT_EQ(sdf_at(109, 9), 2); }},
    {"Sign10", 109, 10, nullptr, {}, {"99:35 [1] -> 1"}, nullptr},
    {"Sign11", 109, 11, nullptr, {}, {"99:37 [1] -> 1"}, nullptr},
    // Town 110: the wall falls once.
    {"Wall1", 110, 1, [] { set_terrain(0, 38, 38, 5); set_terrain(0, 37, 39, 5); }, {},
     {"67:1 [1] -> 1"},
     [] {
       // Both squares were set to terrain 5 beforehand, so 0 proves that the special cleared them.
       // Wall1Fallen sets up just the second one and nothing happens.
       EXPECT_EQ(get_terrain_at(38, 38), 0);
       EXPECT_EQ(get_terrain_at(37, 39), 0);
       EXPECT_EQ(sdf_at(110, 1), 1);
       // The fall also leaves a field of type 6 on the square next to both cleared ones.
       EXPECT_EQ(get_field_type(0, 38, 39), 6);
     }},
    {"Wall1Fallen", 110, 1, [] { set_terrain(0, 37, 39, 5); }, {}, {},
     [] { EXPECT_EQ(get_terrain_at(37, 39), 5); EXPECT_EQ(sdf_at(110, 1), 0); }},
    // Town 111.
    {"Study1", 111, 1, [] { arcane_lore(10); }, {2}, {"99:22 [2 118] -> 2", kAdvanced},
     [] { EXPECT_EQ(advanced(0, 5), 1); }},
    {"Study1TooLittleLore", 111, 1, [] { arcane_lore(9); }, {2},
     {"99:22 [2 118] -> 2", kTooLittleLore},
     [] { EXPECT_EQ(advanced(0, 5), 0); }},
    {"Study1Declined", 111, 1, [] { arcane_lore(10); }, {1}, {"99:22 [2 118] -> 1"},
     [] { EXPECT_EQ(advanced(0, 5), 0); }},
    {"Note2", 111, 2, nullptr, {}, {"67:10 67:11 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(111, 2), 1); }},
    {"Rest3", 111, 3, bob_down, {2}, {"99:20 [2 49] -> 2", "67:8 [1] -> 1"},
     [] {
       expect_teleport(43, 33);
       // Just a lower bound, well above the -1 Bob started with.
       EXPECT_GE(g_chars[1].health, 3);
       EXPECT_EQ(g_party.game_time, 800u);
     }},
    {"Rest3Declined", 111, 3, bob_down, {1}, {"99:20 [2 49] -> 1"},
     [] { EXPECT_EQ(g_chars[1].health, -1); EXPECT_EQ(g_party.game_time, 0u); }},
};
// clang-format on

class TownSpecials101To111 : public TownCases {
 protected:
  // The base set-up runs first, then the state that it may not cover is saved. The settings and
  // item definitions are globals, so without this a medal or the made-up food would carry over
  // into later tests.
  void SetUp() override {
    TownCases::SetUp();
    saved_settings_ = g_settings;
    saved_food_ = g_item_defs[kFood];
    // An emptied bag lets food() use place 0 and makes the toll's sums depend on that stack alone.
    for (item_record& item : g_junk_bag) reset_item(item);
  }
  // Undoes SetUp in reverse, with the base class last. Googletest calls it after failed
  // expectations too, so a failing row does not spoil the next.
  void TearDown() override {
    for (item_record& item : g_junk_bag) reset_item(item);
    g_item_defs[kFood] = saved_food_;
    g_settings = saved_settings_;
    TownCases::TearDown();
  }

 private:
  // Googletest builds a new fixture object for each row, so these copies belong to one row and are
  // filled in SetUp before anything is changed.
  settings_record saved_settings_{};
  item_def saved_food_{};
};

TEST_P(TownSpecials101To111, ShowsAndChanges) {
  // Must come before run_case, whose set-ups write to Ann's statistics or, in Shelves22Skill,
  // remove her.
  member(0, "Ann");
  // Stands for no teleport: rows that expect to stay put compare with (-1, -1), which would fail
  // on a destination left by an earlier row.
  g_teleport_dest = {-1, -1};
  run_case();
}

INSTANTIATE_TEST_SUITE_P(Rows, TownSpecials101To111, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           // The town goes in front because names repeat between towns: Door11
                           // appears in 101, 104 and 105 and becomes 101Door11, 104Door11 and
                           // 105Door11. Within one town the names must differ, as googletest
                           // rejects duplicates.
                           return std::to_string(info.param.town) + info.param.name;
                         });

}  // namespace
