// The specials of towns 60-69, run through run_special as the game calls them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encounters/specials.h"
#include "encounters/town_cases.h"
#include "encounters/town_checks.h"
#include "rules/combat_rounds.h"
#include "support/encounter_cases.h"
#include "ui/message_log.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/items.h"
#include "world/map_geometry.h"
#include "world/party_record.h"

namespace {

using namespace qtest;


// The quote is the first 30 characters of the dialog's text. Plaque rows of towns 60 and 69 share
// it, so both towns have to show text with the same beginning.
constexpr const char* kPlaque = "'You find a metal plaque on the' [1] -> 1";

// Rows rely on the party and the guard that the test body sets up before run_case(). The trap of
// town 61 shows why: in town mode Ann and Bo both end with creature_type -1, while in combat only
// the acting character, index 1, drops below 0 health and Ann remains. With flag 11 of town 61
// set, the same trap does nothing.
const town_case kCases[] = {
    // Town 60.
    {"Once1", 60, 1, nullptr, {}, {"99:20 99:21 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(60, 1), 1); }},
    {"Find2Taken", 60, 2, nullptr, {2}, {"99:33 [11 3] -> 2"},
     [] { EXPECT_EQ(g_party.spec_items[52], 1); EXPECT_EQ(sdf_at(60, 2), 1); }},
    {"Ambush4", 60, 4, nullptr, {}, {"99:44 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(60, 4), 1); }},
    // The dialog is offered again once its flag is set.
    {"Dialog15Chosen", 60, 15, [] { sdf_at(60, 15) = 1; }, {2},
     {"99:35 99:36 [2 189] -> 2", "99:38 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(60, 15), 1); }},
    {"Dialog12Declined", 60, 12, nullptr, {1}, {"99:35 99:36 [2 189] -> 1"},
     [] { EXPECT_EQ(sdf_at(60, 12), 0); }},
    {"Stairs20", 60, 20, nullptr, {}, {}, [] { expect_entered(32, 40, 21); }},
    {"Sign23One", 60, 23, [] { g_party.spec_items[64] = 1; }, {}, {"99:29 99:30 [1] -> 1"}, nullptr},
    {"Sign23Two", 60, 23, [] { g_party.spec_items[64] = 2; }, {}, {"99:29 99:30 99:31 [1] -> 1"},
     nullptr},
    {"Plaque24", 60, 24, nullptr, {}, {kPlaque}, [] { EXPECT_EQ(g_party.last_special_rect, 24); }},
    // Town 61.
    {"TrapRemovesParty", 61, 1, nullptr, {}, {"62:6 [1] -> 1"},
     [] { EXPECT_EQ(g_chars[0].creature_type, -1); EXPECT_EQ(g_chars[1].creature_type, -1); }},
    {"TrapKillsTheActorInCombat", 61, 1, [] { g_game_mode = kModeCombat; g_cur_actor = 1; }, {},
     {"62:6 [1] -> 1"},
     [] { EXPECT_EQ(g_chars[0].creature_type, 0); EXPECT_LT(g_chars[1].health, 0); }},
    {"TrapOffInSecondState", 61, 1, [] { sdf_at(61, 11) = 1; }, {}, {},
     [] { EXPECT_EQ(g_chars[0].creature_type, 0); }},
    {"TurnsHostile", 61, 2, [] { g_floor_items[5].item_type = 3; g_floor_items[5].flags = 0xFE03; }, {},
     {"62:10 [1] -> 1"},
     [] {
       // Starting from 0xFE03, bit 0 and the high bits 9 to 15 must be cleared while bit 1 stays,
       // which gives 0x0002. Clearing bit 0 alone would leave 0xFE02.
       EXPECT_EQ(g_floor_items[5].flags, 0x0002);
       // Flag 14 silences the dialog and nothing more. The next row plants it and still expects
       // the item's flag to be cleared and the guard to turn.
       EXPECT_EQ(sdf_at(61, 14), 1);
       // The guard starts at 3, so 10 or more can only come from the special.
       EXPECT_GE(g_chars[8].attitude, 10);
     }},
    {"TurnsHostileAgainSilently", 61, 2, [] { sdf_at(61, 14) = 1; g_floor_items[5].flags = 1; }, {},
     {}, [] { EXPECT_EQ(g_floor_items[5].flags, 0); EXPECT_GE(g_chars[8].attitude, 10); }},
    {"WelcomedWithStanding", 61, 2, [] { sdf_at(13, 1) = 1; g_floor_items[5].flags = 1; }, {},
     {"62:11 [1] -> 1"},
     [] {
       EXPECT_EQ(sdf_at(61, 2), 20);
       // Flag 1 under 13 takes the friendly branch: the planted item keeps its flag bit and the
       // guard stays below 10, the reverse of the two rows above.
       EXPECT_EQ(g_floor_items[5].flags, 1);
       EXPECT_LT(g_chars[8].attitude, 10);
     }},
    {"Once3", 61, 3, nullptr, {}, {"62:12 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(61, 3), 1); }},
    {"Guards9", 61, 9, nullptr, {}, {"62:9 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(61, 12), 1); }},
    {"Guards9Done", 61, 9, [] { sdf_at(61, 12) = 1; }, {}, {}, nullptr},
    {"Stairs11", 61, 11, nullptr, {}, {}, [] { expect_entered(34, 60, 9); }},
    {"Sign14", 61, 14, nullptr, {}, {"99:38 [1] -> 1"}, nullptr},
    {"Sign15FirstState", 61, 15, nullptr, {}, {"62:8 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(61, 16), 1); }},
    {"Sign15FirstStateSeen", 61, 15, [] { sdf_at(61, 16) = 1; }, {}, {}, nullptr},
    {"Sign15SecondState", 61, 15, [] { sdf_at(61, 11) = 1; sdf_at(61, 16) = 1; }, {},
     {"62:7 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(61, 13), 1); }},
    {"Sign18", 61, 18, nullptr, {}, {"99:28 99:29 [1] -> 1"}, nullptr},
    {"State20Before", 61, 20, nullptr, {}, {}, [] { EXPECT_EQ(sdf_at(61, 11), 0); }},
    {"State20", 61, 20, [] { sdf_at(308, 3) = 1; }, {}, {}, [] { EXPECT_EQ(sdf_at(61, 11), 1); }},
    // Town 62.
    {"MeetingDeclined", 62, 1, [] { g_party.town_visible[62] = 0; }, {1}, {"99:20 99:21 99:22 99:23 [2 36] -> 1"},
     [] {
       EXPECT_EQ(sdf_at(62, 1), 0);
       // The set-up puts 0 here first, so the check shows that declining does not make the town
       // visible. The gift row expects 20.
       EXPECT_EQ(g_party.town_visible[62], 0);
       EXPECT_EQ(g_party.last_special_rect, 1);
     }},
    {"MeetingGift", 62, 1, nullptr, {2, 1, 2},
     {"99:20 99:21 99:22 99:23 [2 36] -> 2", "99:26 99:27 [1] -> 1",
      "99:28 99:29 99:30 99:31 [40 185] -> 2", "62:15 [1] -> 1", "99:33 99:34 [1] -> 1"},
     [] {
       // The answers 2, 1, 2 go to the first three dialogs, and the one in the middle uses up its
       // 1 although it has a single button. The last two dialogs find the list empty and get 1.
       EXPECT_EQ(sdf_at(201, 9), 1);
       EXPECT_EQ(sdf_at(62, 1), 1);
       EXPECT_EQ(g_party.town_visible[62], 20);
       EXPECT_EQ(g_party.spec_items[67], 1);
     }},
    {"MeetingDeclinedAfterCircle", 62, 1, [] { sdf_at(274, 9) = 3; }, {1, 1, 1},
     {"99:20 99:21 99:22 99:23 [2 36] -> 1", "62:17 [1] -> 1", "99:26 99:27 [1] -> 1",
      "99:28 99:29 99:30 99:31 [40 185] -> 1", "62:16 [1] -> 1"},
     [] {
       // With flag 9 under 274 at 3 the first refusal is not final: 62:17 follows and the meeting
       // goes on. The second refusal concerns the gift, so flag 1 becomes 2 instead of 1 and no
       // item is given.
       EXPECT_EQ(sdf_at(62, 1), 2);
       EXPECT_EQ(g_party.spec_items[67], 0);
       // The town still becomes visible, since this depends on the meeting having taken place and
       // not on the gift.
       EXPECT_EQ(g_party.town_visible[62], 20);
     }},
    // Town 63.
    {"Find1", 63, 1, nullptr, {2}, {"99:38 [11 3] -> 2"}, [] { EXPECT_EQ(g_party.spec_items[53], 1); }},
    {"Ward12Without", 63, 12, nullptr, {}, {"99:20 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(63, 28), 0); }},
    {"Ward11With", 63, 11, [] { g_party.spec_items[53] = 1; }, {}, {"99:22 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(63, 28), 1); }},
    {"Ward11Passed", 63, 11, [] { sdf_at(63, 28) = 1; }, {}, {}, nullptr},
    {"Gate13", 63, 13, nullptr, {2}, {"99:24 [2 209] -> 2", "99:26 99:27 [1] -> 1"},
     [] {
       // One answer opens squares in two distant places, and flag 22 records it. Declining leaves
       // the first of these squares at 0.
       EXPECT_EQ(get_terrain_at(56, 23), 313);
       EXPECT_EQ(get_terrain_at(14, 56), 313);
       EXPECT_EQ(sdf_at(63, 22), 1);
     }},
    {"Gate13Declined", 63, 13, nullptr, {1}, {"99:24 [2 209] -> 1"},
     [] { EXPECT_EQ(get_terrain_at(56, 23), 0); EXPECT_EQ(sdf_at(63, 20), 0); }},
    {"Sign14", 63, 14, nullptr, {}, {"99:34 [1] -> 1"}, nullptr},
    {"Gate15TooFew", 63, 15, [] { g_party.spec_items[64] = 3; }, {2}, {"99:24 [2 209] -> 2", "99:29 [1] -> 1"},
     [] { EXPECT_EQ(get_terrain_at(56, 28), 0); EXPECT_EQ(sdf_at(63, 21), 0); }},
    {"Gate15Enough", 63, 15, [] { g_party.spec_items[64] = 4; }, {2},
     {"99:24 [2 209] -> 2", "99:31 99:32 [1] -> 1"},
     [] {
       // Six squares in a column, rows 23 to 28, must all be open. The gate needs entry 64 at 4;
       // the row before has 3 and expects square (56, 28) to stay 0 and flag 21 to stay clear.
       for (int y = 23; y <= 28; ++y) EXPECT_EQ(get_terrain_at(56, y), 313);
       EXPECT_EQ(get_terrain_at(33, 41), 313);
       EXPECT_EQ(sdf_at(63, 20), 1);
       EXPECT_EQ(sdf_at(63, 21), 1);
       // Special 15 also sets flag 22 and opens (56, 23), both of which belong to special 13 as
       // well, so its work includes part of the smaller gate's.
       EXPECT_EQ(sdf_at(63, 22), 1);
     }},
    // Town 64.
    {"Stairs15", 64, 15, nullptr, {}, {}, [] { expect_entered(38, 32, 56); }},
    // Town 65.
    {"Find1", 65, 1, nullptr, {1}, {"99:20 [11 3] -> 1"}, [] { EXPECT_EQ(sdf_at(65, 1), 0); }},
    {"Guards3", 65, 3, nullptr, {}, {"62:36 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(65, 3), 1); }},
    {"Lever5", 65, 5, nullptr, {}, {}, [] { EXPECT_EQ(last_log(), "Error: Lever code stayed in."); }},
    {"Stairs6", 65, 6, nullptr, {}, {}, [] { expect_entered(38, 16, 56); }},
    // Town 69.
    {"Once1", 69, 1, nullptr, {}, {"99:32 99:33 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(69, 1), 1); }},
    {"Once2", 69, 2, nullptr, {}, {"99:42 99:43 99:44 [1] -> 1", "99:46 99:47 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(69, 2), 1); }},
    {"Once2Later", 69, 2, [] { sdf_at(308, 0) = 1; }, {}, {}, [] { EXPECT_EQ(sdf_at(69, 2), 0); }},
    {"Marker4TownFlagSet", 69, 4, [] { sdf_at(168, 11) = 1; }, {},
     {"99:20 99:21 99:22 [1] -> 1", "99:51 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(69, 12), 2); EXPECT_EQ(sdf_at(69, 15), 1); }},
    {"Marker4Recorded", 69, 4, [] { sdf_at(168, 11) = 1; sdf_at(69, 15) = 1; sdf_at(69, 12) = 2; }, {},
     {}, nullptr},
    {"Marker6TownFlagClear", 69, 6, [] { sdf_at(69, 15) = 1; }, {}, {"99:52 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(69, 14), 1); EXPECT_EQ(g_party.last_special_rect, 6); }},
    {"Marker3Later", 69, 3, [] { sdf_at(167, 1) = 4; }, {}, {"99:27 99:28 99:29 99:30 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(69, 16), 1); EXPECT_EQ(sdf_at(69, 11), 0); }},
    {"Blast21", 69, 21, nullptr, {}, {"99:49 [1] -> 1"}, [] { EXPECT_LT(g_chars[0].health, 20); }},
    {"Blast21Later", 69, 21, [] { sdf_at(167, 1) = 4; }, {}, {}, [] { EXPECT_EQ(g_chars[0].health, 20); }},
    {"Plaque24", 69, 24, nullptr, {}, {kPlaque}, nullptr},
    {"Sign25", 69, 25, nullptr, {}, {"99:59 99:60 [1] -> 1"}, [] { EXPECT_EQ(g_party.last_special_rect, 25); }},
    {"Sign25Later", 69, 25, [] { sdf_at(167, 1) = 5; }, {}, {}, nullptr},
    {"Gift26Before", 69, 26, nullptr, {}, {}, [] { EXPECT_EQ(g_party.spec_items[30], 0); }},
    {"Gift26", 69, 26, [] { sdf_at(308, 0) = 1; }, {}, {"99:40 [1] -> 1"},
     [] { EXPECT_EQ(g_party.spec_items[30], 1); EXPECT_EQ(sdf_at(69, 24), 1); }},
    {"Gift26Given", 69, 26, [] { sdf_at(308, 0) = 1; sdf_at(69, 24) = 1; }, {}, {},
     [] { EXPECT_EQ(g_party.spec_items[30], 0); }},
    {"Stairs41", 69, 41, nullptr, {}, {}, [] { expect_entered(33, 8, 18); }},
};

// Builds on TownCases, unlike the suites that use TownWorldCases, and adds no members; what these
// rows need beyond the base is prepared in the test body.
class TownSpecials60To69 : public TownCases {};

TEST_P(TownSpecials60To69, ShowsAndChanges) {
  // The preparation comes before run_case(), so a row's own set-up can still override it.
  // TrapKillsTheActorInCombat depends on this when it switches to kModeCombat.
  g_game_mode = kModeTown;
  // Both start at 20 because the blast rows compare with that number: less than 20 after a hit,
  // exactly 20 when nothing happens.
  member(0, "Ann").health = 20;
  member(1, "Bo").health = 20;
  // Slot 8 lies outside the two party members, so the rows of special 2 in town 61 have a creature
  // whose attitude can change.
  char_record& guard = g_chars[8];
  guard.creature_type = 0;
  guard.health = 10;
  // This is 3, well below the 10 that the hostile rows require, so a guard left alone also passes
  // the check for a friendly welcome.
  guard.attitude = 4 - 1;
  run_case();
}

INSTANTIATE_TEST_SUITE_P(Rows, TownSpecials60To69, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           // The town number goes in front because names repeat between towns:
                           // Find1 exists in 63 and 65 and becomes 63Find1 and 65Find1. With the
                           // bare name the two would clash, and test names within a suite must be
                           // unique.
                           return std::to_string(info.param.town) + info.param.name;
                         });

}  // namespace
