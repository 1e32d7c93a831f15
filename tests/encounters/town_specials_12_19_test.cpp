// The specials of towns 12-19, run through run_special as the game calls them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encounters/specials.h"
#include "platform/platform.h"
#include "rules/char_placement.h"
#include "encounters/town_cases.h"
#include "support/encounter_cases.h"
#include "ui/message_log.h"
#include "world/party_record.h"
#include "world/utilities.h"

namespace {

using namespace qtest;


// Checks the destination alone. The test body sets it to -1,-1 beforehand, so a value left by an
// earlier row cannot pass for a teleport.
void expect_teleport(int32_t x, int32_t y) {
  EXPECT_EQ(g_teleport_dest.x, x);
  EXPECT_EQ(g_teleport_dest.y, y);
}
// Seeds the dice so that the next roll of 0..5 does (or does not) give 3.
void next_roll_three(bool three) {
  // Tries seeds upward from 1 and has no upper limit; it ends at the first seed whose opening roll
  // fits.
  for (uint32_t seed = 1;; ++seed) {
    kit::srand_classic(seed);
    // Comparing the two truth values lets one loop serve both wishes: with three false, a roll of
    // 2 gives false == false and is accepted, while a 3 is passed over.
    if ((get_ran(1, 0, 5) == 3) == three) {
      // The trial roll has already moved the generator on. Seeding again rewinds it, so the
      // special draws the tested number, provided that this is its first roll.
      kit::srand_classic(seed);
      return;
    }
  }
}

// Towns 12-15 share their flags under town 12, so a row may run in one town and check another:
// Notice2 runs in town 15 and sets SDF 12,2. Limits are tested from both sides. Day 119 shows no
// notice and day 120 does; 7 of spec_items[64] leave town_visible[74] at 0 and 8 set it to 1.
const town_case kCases[] = {
    // Towns 12-15: the first meeting by the story so far.
    {"Meeting1First", 12, 1, nullptr, {}, {"99:20 99:21 99:22 99:23 99:24 [1] -> 1"},
     [] {
       // This flag records that the first meeting took place. Meeting1Again starts with it set and
       // gets the short dialog 54:18 in place of the five texts.
       EXPECT_EQ(sdf_at(12, 14), 1);
       // SDF 12,1 is the flag that ends the special, as Meeting1UsedUp shows, so it has to stay 0
       // until the later meeting has been held.
       EXPECT_EQ(sdf_at(12, 1), 0);
       EXPECT_EQ(g_party.last_special_rect, 1);
     }},
    {"Meeting1Again", 14, 1, [] { sdf_at(12, 14) = 1; }, {}, {"54:18 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(12, 1), 0); }},
    {"Meeting1AfterStory", 13, 1, [] { sdf_at(12, 14) = 1; sdf_at(307, 5) = 1; }, {},
     {"99:26 99:27 99:28 99:29 99:30 [1] -> 1"},
     [] {
       // With SDF 307,5 set the meeting is the final one: it closes special 1 and sets two more
       // flags, all under town 12 although the row runs in town 13.
       EXPECT_EQ(sdf_at(12, 1), 1);
       EXPECT_EQ(sdf_at(12, 9), 1);
       EXPECT_EQ(sdf_at(12, 23), 1);
     }},
    {"Meeting1UsedUp", 12, 1, [] { sdf_at(12, 1) = 1; sdf_at(307, 3) = 1; }, {}, {}, nullptr},
    {"Notice2Before", 12, 2, [] { on_day(119); }, {}, {}, [] { EXPECT_EQ(sdf_at(12, 2), 0); }},
    {"Notice2", 15, 2, [] { on_day(120); }, {}, {"99:68 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(12, 2), 1); }},
    {"Wave6Before", 12, 6, [] { on_day(119); }, {}, {}, [] { EXPECT_EQ(sdf_at(12, 6), 0); }},
    {"Wave6", 13, 6, [] { on_day(120); }, {}, {"54:13 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(12, 6), 20); }},
    {"Wave7", 13, 7, [] { on_day(210); }, {}, {"54:15 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(12, 7), 20); }},
    {"Door11Locked", 12, 11, nullptr, {}, {"54:1 54:2 [1] -> 1"}, nullptr},
    {"Door11Declined", 12, 11, [] { g_party.spec_items[16] = 1; }, {1}, {"99:32 [2 148] -> 1"},
     nullptr},
    {"Ward12SendsBack", 13, 12, nullptr, {}, {"54:3 [1] -> 1"},
     [] { expect_teleport(20, 44); }},
    {"Ward12Passes", 13, 12, [] { g_party.spec_items[40] = 1; }, {}, {"54:4 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(12, 15), 1); }},
    {"Ward12Passed", 13, 12, [] { g_party.spec_items[40] = 1; sdf_at(12, 15) = 1; }, {}, {},
     nullptr},
    {"Sage15Unready", 14, 15, nullptr, {}, {"99:66 [1] -> 1"}, nullptr},
    {"Sage15OneItem", 14, 15, [] { sdf_at(13, 14) = 1; g_party.spec_items[64] = 1; }, {},
     {"99:60 99:61 [1] -> 1", "99:63 [1] -> 1"}, nullptr},
    {"Sign20", 14, 20, nullptr, {}, {"99:70 [1] -> 1"}, nullptr},
    {"Door21Locked", 15, 21, nullptr, {}, {},
     [] { EXPECT_EQ(last_log(), "The door is locked."); }},
    // Towns 16-19.
    {"Arrival1", 17, 1, nullptr, {}, {"55:1 55:2 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(17, 1), 20); }},
    {"Warning6", 18, 6, nullptr, {}, {"99:50 99:51 99:52 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(16, 6), 1); }},
    {"Warning6Seen", 18, 6, [] { sdf_at(16, 6) = 1; }, {}, {}, nullptr},
    {"Never7", 16, 7, nullptr, {}, {},
     [] { EXPECT_EQ(last_log(), "Debug: Never coded encounter."); }},
    {"Item11Missing", 16, 11, nullptr, {}, {"55:31 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(16, 20), 0); }},
    {"Item11Held", 16, 11, [] { g_party.spec_items[20] = 1; }, {}, {"55:32 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(16, 20), 1); }},
    {"Portal14", 19, 14, nullptr, {2}, {"99:20 [2 104] -> 2", "55:7 [1] -> 1"},
     [] { expect_teleport(7, 55); }},
    {"Portal15", 19, 15, nullptr, {2}, {"99:20 [2 104] -> 2"}, [] { expect_teleport(59, 5); }},
    {"Portal16Shut", 19, 16, nullptr, {}, {"55:29 [1] -> 1"}, nullptr},
    {"Portal16Open", 19, 16, [] { sdf_at(17, 8) = 1; sdf_at(308, 0) = 1; }, {2},
     {"99:20 [2 104] -> 2", "55:27 [1] -> 1"}, [] { expect_teleport(55, 14); }},
    {"Lore23Seven", 18, 23, [] { g_party.spec_items[64] = 7; }, {}, {"55:28 [1] -> 1"},
     [] { EXPECT_EQ(g_party.town_visible[74], 0); }},
    {"Lore23Eight", 18, 23, [] { g_party.spec_items[64] = 8; }, {}, {"55:12 55:13 [1] -> 1"},
     [] { EXPECT_EQ(g_party.town_visible[74], 1); }},
    {"Gate24Shut", 17, 24, nullptr, {}, {"55:16 [1] -> 1"}, nullptr},
    {"Gate24Declined", 17, 24, [] { sdf_at(16, 8) = 1; }, {1}, {"99:56 [2 163] -> 1"}, nullptr},
    {"Sign25", 17, 25, nullptr, {}, {"55:30 [1] -> 1"},
     [] { EXPECT_EQ(g_party.last_special_rect, 25); }},
    {"Sign30", 17, 30, nullptr, {}, {"99:84 99:85 [1] -> 1"}, nullptr},
    {"Note31", 17, 31, nullptr, {}, {"55:9 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(16, 12), 1); }},
    {"Chance33Miss", 16, 33, [] { next_roll_three(false); }, {}, {},
     [] { EXPECT_EQ(sdf_at(19, 9), 0); }},
    {"Chance33Hit", 16, 33, [] { next_roll_three(true); }, {}, {"99:87 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(19, 9), 40); }},
    {"Chance33Done", 16, 33, [] { sdf_at(19, 9) = 40; next_roll_three(true); }, {}, {}, nullptr},
};

// The empty class exists for its name, which keeps these rows apart from the other suites built on
// TownCases.
class TownSpecials12To19 : public TownCases {};

TEST_P(TownSpecials12To19, ShowsAndChanges) {
  // Party slot 0 has to be filled before run_case plays the row.
  member(0, "Ann");
  // No row expects the square -1,-1, so expect_teleport can pass only if the special itself set a
  // destination.
  g_teleport_dest = {-1, -1};
  run_case();
}

// Row names end up in the test names, so two rows with the same name, or a name with a space or
// hyphen, would be rejected by GoogleTest.
INSTANTIATE_TEST_SUITE_P(Rows, TownSpecials12To19, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
