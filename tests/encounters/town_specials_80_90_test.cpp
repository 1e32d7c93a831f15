// The specials of towns 80-90, run through run_special as the game calls them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encounters/specials.h"
#include "encounters/town_cases.h"
#include "encounters/town_checks.h"
#include "rules/char_placement.h"
#include "support/encounter_cases.h"
#include "ui/message_log.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/party_record.h"

namespace {

using namespace qtest;

// Compares the two coordinates separately, so a failure shows which one is wrong. The test body
// starts the party at (0, 0), so any other place expected here must have been written by the
// special.
void expect_outdoors_at(int32_t x, int32_t y) {
  EXPECT_EQ(g_party.outdoor_loc.x, x);
  EXPECT_EQ(g_party.outdoor_loc.y, y);
}
// Works only for rows whose setup put the party in town 85. Without that the zone is 30, as
// Way18Locked shows, and the first check would fail even though nobody moved.
void expect_stayed() {
  EXPECT_EQ(g_party.cur_zone, 85);
  expect_outdoors_at(0, 0);
}
// The rows for quest 43 follow its status: 0 after putting the offer off, 2 once it is taken and 3
// after the return.
int quest(int q) { return g_party.quest_status[q]; }
// A party of one at the given level, standing in town 85 with a charged pad room.
void charged_at_level(int16_t level) {
  // The row calls the special directly without walking into the town, so the zone has to be set by
  // hand for expect_stayed to mean anything.
  g_party.cur_zone = 85;
  // Needs the member in slot 0 to exist already; the test body creates it before the case runs.
  g_chars[0].level = level;
  // This is the charge. A pad that works uses it up, leaving 0, while a party below the pad's
  // level keeps it at 1.
  sdf_at(85, 8) = 1;
}

// The pads ask this first, whether or not there is a charge, so Pad14Uncharged expects it too.
// Pad14Declined writes the dialog out, because its answer is 1.
constexpr const char* kPad = "99:26 [2 148] -> 2";

// The pad rows pin the level limits: pad 17 works at 15 and refuses at 14, pad 16 refuses at 9,
// and pads 14 and 15 already work at 1. Some rows stand for steps of one chain: special 5 in town
// 89 gives item 12, which special 8 takes as the sign of success, and sdf_at(89, 11) decides
// whether the return ends with 100 or 300 coins.
const town_case kCases[] = {
    // Town 80.
    {"Stairs14", 80, 14, nullptr, {}, {}, [] { expect_outdoors_at(428, 423); expect_entered(45, 14, 21); }},
    {"Stairs15", 80, 15, nullptr, {}, {}, [] { expect_outdoors_at(428, 443); expect_entered(44, 5, 31); }},
    {"Stairs17", 80, 17, nullptr, {}, {}, [] { expect_entered(45, 24, 20); }},
    // Town 81.
    {"Talk1", 81, 1, nullptr, {2}, {"99:20 99:21 [2 191] -> 2", "64:21 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(81, 1), 1); }},
    {"Talk1Declined", 81, 1, nullptr, {1}, {"99:20 99:21 [2 191] -> 1"}, [] { EXPECT_EQ(sdf_at(81, 1), 0); }},
    // Town 82.
    {"Once3", 82, 3, nullptr, {}, {"64:50 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(82, 3), 1); }},
    {"Once6", 82, 6, nullptr, {}, {"64:48 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(82, 6), 1); }},
    {"Once6Seen", 82, 6, [] { sdf_at(82, 6) = 1; }, {}, {}, nullptr},
    // Town 85.
    {"Find1", 85, 1, [] { sdf_at(85, 9) = 1; }, {2}, {"99:20 [11 3] -> 2"},
     [] { EXPECT_EQ(g_party.spec_items[58], 1); EXPECT_EQ(sdf_at(85, 1), 1); }},
    {"Find1Hidden", 85, 1, nullptr, {}, {"99:29 [1] -> 1"}, [] { EXPECT_EQ(g_party.spec_items[58], 0); }},
    {"Note2Charged", 85, 2, [] { sdf_at(85, 8) = 1; }, {}, {"64:19 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(85, 2), 1); }},
    {"Note2Empty", 85, 2, nullptr, {}, {"64:20 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(85, 2), 1); }},
    {"Sign11", 85, 11, nullptr, {}, {"99:29 [1] -> 1"}, nullptr},
    {"Pad17AtLevel15", 85, 17, [] { charged_at_level(15); }, {2}, {kPad, "64:18 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(85, 8), 0); expect_outdoors_at(174, 221); expect_entered(12, 60, 34); }},
    {"Pad17AtLevel14", 85, 17, [] { charged_at_level(14); }, {2}, {kPad, "99:31 99:32 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(85, 8), 1); expect_stayed(); }},
    {"Pad16AtLevel9", 85, 16, [] { charged_at_level(9); }, {2}, {kPad, "99:31 99:32 [1] -> 1"}, expect_stayed},
    {"Pad18AtLevel20", 85, 18, [] { charged_at_level(20); }, {2}, {kPad, "64:18 [1] -> 1"},
     [] { expect_outdoors_at(312, 152); expect_entered(16, 61, 31); }},
    {"Pad14AtLevel1", 85, 14, [] { charged_at_level(1); }, {2}, {kPad, "64:18 [1] -> 1"},
     [] { expect_outdoors_at(115, 466); expect_entered(0, 32, 2); }},
    {"Pad15", 85, 15, [] { charged_at_level(1); }, {2}, {kPad, "64:18 [1] -> 1"},
     [] { expect_outdoors_at(11, 315); expect_entered(4, 57, 32); }},
    {"Pad19UsesTheChargeGoingNowhere", 85, 19, [] { charged_at_level(30); sdf_at(85, 7) = 1; }, {2},
     {kPad, "64:18 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(85, 8), 0); expect_stayed(); }},
    {"Pad14Uncharged", 85, 14, [] { g_party.cur_zone = 85; }, {2}, {kPad, "64:22 [1] -> 1"}, expect_stayed},
    {"Pad14Declined", 85, 14, [] { charged_at_level(20); }, {1}, {"99:26 [2 148] -> 1"},
     [] { EXPECT_EQ(sdf_at(85, 8), 1); expect_stayed(); }},
    {"FirstPadAfterTheFind", 85, 20, [] { g_party.cur_zone = 85; sdf_at(85, 1) = 1; }, {2},
     {kPad, "64:23 [1] -> 1"},
     [] {
       // The setup gives no charge, just the mark that Find1 leaves, so this trip is separate from
       // the ordinary pads.
       EXPECT_EQ(sdf_at(85, 12), 1);
       // Pad19UsesTheChargeGoingNowhere starts with this flag already set, the state this first
       // trip leaves behind.
       EXPECT_EQ(sdf_at(85, 7), 1);
       // An exit to another town moves two things, the place outdoors and the town entered, so
       // both are checked here and in the other pad rows that travel.
       expect_outdoors_at(234, 375);
       expect_entered(98, 15, 29);
     }},
    // Town 86.
    {"Guards1", 86, 1, nullptr, {}, {"64:3 64:4 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(86, 1), 20); }},
    {"Guards6", 86, 6, nullptr, {}, {"64:8 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(86, 6), 20); }},
    {"Note3", 86, 3, nullptr, {}, {"99:32 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(86, 3), 1); }},
    {"Gift7", 86, 7, nullptr, {}, {"99:26 99:27 99:28 99:29 99:30 [1] -> 1"},
     [] {
       // The item comes without a question; the row's single dialog has one button.
       EXPECT_EQ(g_party.spec_items[11], 1);
       // This special finishes with 20, while Once8 in the same town finishes with 1.
       EXPECT_EQ(sdf_at(86, 7), 20);
       EXPECT_EQ(last_log(), "Something was added to your Diary.");
     }},
    {"Once8", 86, 8, nullptr, {}, {"99:20 99:21 99:22 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(86, 8), 1); }},
    // Town 87.
    {"Inscription2", 87, 2, nullptr, {}, {"99:26 99:27 99:28 99:29 [1] -> 1"},
     [] { EXPECT_EQ(g_party.last_special_rect, 2); }},
    {"Inscription3", 87, 3, nullptr, {}, {"99:32 99:33 99:34 99:35 [1] -> 1"}, nullptr},
    // Town 88.
    {"Once1", 88, 1, nullptr, {}, {"64:34 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(88, 1), 1); }},
    {"Once2", 88, 2, nullptr, {}, {"99:22 99:23 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(88, 2), 1); }},
    {"Reward5", 88, 5, [] { sdf_at(88, 8) = 1; }, {}, {"99:29 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(88, 19), 1); EXPECT_EQ(sdf_at(88, 12), 1); EXPECT_GT(g_chars[0].xp, 0); }},
    {"Reward5Given", 88, 5, [] { sdf_at(88, 8) = 1; sdf_at(88, 12) = 1; }, {}, {},
     [] { EXPECT_EQ(sdf_at(88, 19), 1); EXPECT_EQ(g_chars[0].xp, 0); }},
    {"Reward5Early", 88, 5, nullptr, {}, {}, [] { EXPECT_EQ(sdf_at(88, 19), 0); }},
    {"Book20", 88, 20, nullptr, {2}, {answered(kBook, 2), kStudyRefused}, nullptr},
    // Town 89.
    {"Offer1Refused", 89, 1, nullptr, {1}, {"99:20 [2 4 46] -> 1", "64:37 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(89, 1), 0); EXPECT_EQ(g_party.last_special_rect, 1); }},
    {"Offer1Later", 89, 1, nullptr, {2}, {"99:20 [2 4 46] -> 2", "64:38 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(89, 1), 20); EXPECT_EQ(quest(43), 0); }},
    {"Offer1Taken", 89, 1, nullptr, {3}, {"99:20 [2 4 46] -> 3", "64:39 64:40 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(89, 13), 1); EXPECT_EQ(sdf_at(89, 1), 20); EXPECT_EQ(quest(43), 2); }},
    {"Offer1Done", 89, 1, [] { sdf_at(89, 13) = 1; }, {}, {}, nullptr},
    {"Once2", 89, 2, nullptr, {}, {"64:45 64:46 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(89, 2), 1); }},
    {"Gift5", 89, 5, nullptr, {}, {"99:44 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(89, 5), 20); EXPECT_EQ(g_party.spec_items[12], 1); }},
    {"Once6", 89, 6, nullptr, {}, {"64:55 64:56 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(89, 6), 1); }},
    {"Once6Blocked", 89, 6, [] { sdf_at(89, 11) = 1; }, {}, {}, [] { EXPECT_EQ(sdf_at(89, 6), 0); }},
    {"Return8Without", 89, 8, nullptr, {}, {"64:41 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(89, 17), 0); }},
    {"Return8", 89, 8, [] { g_party.spec_items[12] = 1; g_party.quest_status[43] = 2; }, {},
     {"64:42 [1] -> 1", "99:26 99:27 99:28 [1] -> 1"},
     [] {
       // The visit sets three marks with different jobs, here and on the next two lines, so a
       // single check would not do.
       EXPECT_EQ(sdf_at(89, 8), 1);
       // Marks the reward as given: Return8Rewarded starts with it at 1 and expects no second
       // dialog.
       EXPECT_EQ(sdf_at(89, 12), 1);
       // Closes the special. Return8Closed starts with it at 1 and shows nothing even with item 12
       // in hand, while Return8Without leaves it at 0 for lack of the item.
       EXPECT_EQ(sdf_at(89, 17), 1);
       // The return also finishes specials 1 and 2 of the town, although this row never ran them.
       EXPECT_EQ(sdf_at(89, 1), 20);
       EXPECT_EQ(sdf_at(89, 2), 20);
       // Return8Larger ends with 300 instead, because its setup sets sdf_at(89, 11).
       EXPECT_EQ(g_party.coins, 100);
       // The setup put the quest at 2, the value Offer1Taken leaves, so this checks the step from
       // 2 to 3.
       EXPECT_EQ(quest(43), 3);
       // The amount is left open; it is enough that xp rises above 0, the value Reward5Given
       // expects when nothing is awarded.
       EXPECT_GT(g_chars[0].xp, 0);
     }},
    {"Return8Larger", 89, 8,
     [] { g_party.spec_items[12] = 1; g_party.quest_status[43] = 2; sdf_at(89, 11) = 1; }, {},
     {"64:42 [1] -> 1", "99:50 99:51 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(89, 17), 1); EXPECT_EQ(g_party.coins, 300); EXPECT_EQ(quest(43), 3); }},
    {"Return8Rewarded", 89, 8, [] { g_party.spec_items[12] = 1; sdf_at(89, 12) = 1; }, {}, {"64:42 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(89, 17), 0); EXPECT_EQ(g_party.coins, 100); }},
    {"Return8Closed", 89, 8, [] { g_party.spec_items[12] = 1; sdf_at(89, 17) = 1; }, {}, {}, nullptr},
    {"Way12", 89, 12, nullptr, {2}, {"99:53 [54 53] -> 2"}, [] { expect_teleport(26, 31, false); }},
    {"Way12Declined", 89, 12, nullptr, {1}, {"99:53 [54 53] -> 1"}, [] { expect_no_teleport(); }},
    {"Find18", 89, 18, nullptr, {2}, {"99:55 [11 3] -> 2"},
     [] { EXPECT_EQ(g_party.spec_items[56], 1); EXPECT_EQ(sdf_at(89, 18), 1); }},
    // Town 90.
    {"Gift1", 90, 1, nullptr, {}, {"65:1 [1] -> 1"}, [] { EXPECT_EQ(g_party.coins, 200); EXPECT_EQ(sdf_at(90, 1), 20); }},
    {"Once3", 90, 3, nullptr, {}, {"65:5 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(90, 3), 1); }},
    {"Lever12Locks", 90, 12, nullptr, {}, {"65:8 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(90, 9), 1); }},
    {"Lever12Unlocks", 90, 12, [] { sdf_at(90, 9) = 1; }, {}, {"65:8 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(90, 9), 0); }},
    {"Stairs15", 90, 15, nullptr, {}, {}, [] { expect_entered(46, 33, 30); }},
    {"Stairs17", 90, 17, nullptr, {}, {}, [] { expect_entered(46, 52, 29); }},
    {"Way18", 90, 18, nullptr, {}, {"65:3 [1] -> 1"}, [] { expect_entered(46, 28, 22); }},
    {"Way18Locked", 90, 18, [] { sdf_at(90, 9) = 1; }, {}, {}, [] { EXPECT_EQ(g_party.cur_zone, 30); }},
};

// Needs nothing beyond the common fixture; what these rows share is set in the test body.
class TownSpecials80To90 : public TownCases {};

TEST_P(TownSpecials80To90, ShowsAndChanges) {
  g_game_mode = kModeTown;
  // One member is enough, since the level, xp and item checks look at slot 0 or at the party as a
  // whole.
  member(0, "Ann").health = 20;
  g_teleport_dest = {-1, -1};
  // A known starting place, which expect_stayed compares against. A place left over from an
  // earlier row would make that check fail or hide a missing move.
  g_party.outdoor_loc = {0, 0};
  // The starting place and the member must be set before this, as the special may change both.
  run_case();
}

INSTANTIATE_TEST_SUITE_P(Rows, TownSpecials80To90, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           // The town keeps repeated row names apart: Stairs15 and Stairs17 are
                           // used for towns 80 and 90, giving 80Stairs15 and 90Stairs15.
                           return std::to_string(info.param.town) + info.param.name;
                         });

}  // namespace
