// The specials of towns 74-79, run through run_special as the game calls them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encounters/specials.h"
#include "encounters/town_cases.h"
#include "encounters/town_checks.h"
#include "rules/char_placement.h"
#include "shell/settings.h"
#include "support/encounter_cases.h"
#include "ui/message_log.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/scenario_file.h"

namespace {

using namespace qtest;

// Barrier21 expects this text along with a teleport. Once special 5 has set sdf_at(74, 11),
// Barrier22Ended expects neither.
constexpr const char* kThrownBack = "A burst of magical energy throws you back!";
// Logged while sdf_at(78, 13) is unset. That flag belongs to town 78, so the gate in town 79
// depends on state from another town.
constexpr const char* kGateShut = "The gate refuses to open for you. The test has not been passed.";

// An empty dialog list with no check, as in Guards14Done, still tests something: the special must
// show nothing. Some specials record that they are finished with 20 and others with 1, so the
// exact value matters. Limits are tested from both sides: Offer16 leaves 1000 xp alone but turns
// 1001 into 901, a cost of 100, and the scrolls of special 1 are learned with stats_innate[21] at
// 15 but not at 14.
const town_case kCases[] = {
    // Town 74.
    {"Guards2", 74, 2, nullptr, {}, {"63:28 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(74, 2), 20); }},
    {"Guards3", 74, 3, nullptr, {}, {"63:29 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(74, 3), 20); }},
    {"Barrier21", 74, 21, nullptr, {}, {},
     [] { EXPECT_EQ(last_log(), kThrownBack); expect_teleport(13, 38); }},
    {"Barrier26", 74, 26, nullptr, {}, {}, [] { expect_teleport(38, 13); }},
    {"Text5EndsBarriers", 74, 5, nullptr, {}, {"99:20 99:21 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(74, 5), 1); EXPECT_EQ(sdf_at(74, 11), 1); }},
    {"Barrier22Ended", 74, 22, [] { sdf_at(74, 11) = 1; }, {}, {},
     [] { EXPECT_NE(last_log(), kThrownBack); expect_no_teleport(); }},
    {"Portal9", 74, 9, nullptr, {2}, {answered(kPortal, 2)}, [] { expect_teleport(50, 20); }},
    {"Stairs12", 74, 12, nullptr, {}, {}, [] { expect_entered(75, 51, 6); }},
    {"Teleport30", 74, 30, nullptr, {}, {}, [] { expect_teleport(22, 39); }},
    {"Book40", 74, 40, nullptr, {2}, {answered(kBook, 2), kStudyRefused}, nullptr},
    {"Book40Declined", 74, 40, nullptr, {1}, {answered(kBook, 1)}, nullptr},
    // Town 75.
    {"Dialog1", 75, 1, nullptr, {}, {"99:20 99:21 99:22 99:23 [76] -> 1"},
     [] { expect_teleport(25, 18); EXPECT_EQ(sdf_at(75, 1), 1); }},
    {"Once3", 75, 3, nullptr, {}, {"63:33 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(75, 3), 1); }},
    {"Guards5", 75, 5, nullptr, {}, {"99:28 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(75, 5), 1); }},
    {"Stairs11", 75, 11, nullptr, {}, {}, [] { expect_entered(74, 35, 34); }},
    // Town 76.
    {"Once2", 76, 2, nullptr, {}, {"63:44 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(76, 2), 1); }},
    {"Once4", 76, 4, nullptr, {}, {"63:46 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(76, 4), 1); }},
    {"Guards5", 76, 5, nullptr, {}, {"63:47 63:48 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(76, 5), 20); EXPECT_EQ(sdf_at(76, 11), 20); }},
    {"Stairs11", 76, 11, nullptr, {}, {}, [] { expect_entered(77, 11, 54); }},
    {"Book12", 76, 12, nullptr, {2},
     {answered(kBook, 2), "99:26 99:27 99:28 99:29 99:30 [1] -> 1", "99:32 99:33 99:34 [1] -> 1"},
     nullptr},
    {"Portal14", 76, 14, nullptr, {2}, {answered(kPortal, 2)},
     [] { EXPECT_EQ(sdf_at(76, 3), 1); expect_teleport(8, 57); }},
    {"Portal14Declined", 76, 14, nullptr, {1}, {answered(kPortal, 1)},
     [] { EXPECT_EQ(sdf_at(76, 3), 0); expect_no_teleport(); }},
    {"Shelves15", 76, 15, nullptr, {2}, {answered(kShelves, 2), kStudyRefused}, nullptr},
    // Town 77.
    {"Alarm8", 77, 8, nullptr, {}, {}, [] { EXPECT_EQ(sdf_at(77, 8), 1); }},
    {"Stairs11", 77, 11, nullptr, {}, {}, [] { expect_entered(76, 24, 53); }},
    {"Guards14", 77, 14, nullptr, {}, {"63:49 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(77, 9), 1); }},
    {"Guards14Done", 77, 14, [] { sdf_at(77, 9) = 1; }, {}, {}, nullptr},
    {"Lever15", 77, 15, nullptr, {}, {}, [] { EXPECT_EQ(last_log(), "Error: Lever code stayed in."); }},
    {"Guards16", 77, 16, nullptr, {}, {"63:52 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(77, 16), 1); }},
    {"Guards16Done", 77, 16, [] { sdf_at(77, 16) = 1; }, {}, {}, nullptr},
    // Town 78. Slot 2 is unconscious and still learns from the scrolls.
    {"Scrolls1Learned", 78, 1, [] { g_chars[0].stats_innate[21] = 15; }, {2},
     {answered(kShelves, 2), "63:9 [1] -> 1"},
     [] {
       // The setup gave the 15 in stats_innate[21] to slot 0 alone, yet the gain in
       // stats_innate[13] is expected in all four slots.
       EXPECT_EQ(g_chars[0].stats_innate[13], 1);
       EXPECT_EQ(g_chars[1].stats_innate[13], 1);
       EXPECT_EQ(g_chars[2].stats_innate[13], 1);
       // Slot 3 has no member in this test and is still raised, so the special does not skip empty
       // slots.
       EXPECT_EQ(g_chars[3].stats_innate[13], 1);
       // Set on success; the row that falls short at 14 expects 0 here and no gain for slot 0.
       EXPECT_EQ(sdf_at(78, 1), 20);
     }},
    {"Scrolls1Unlearned", 78, 1, [] { g_chars[0].stats_innate[21] = 14; }, {2},
     {answered(kShelves, 2), "63:10 [1] -> 1"},
     [] { EXPECT_EQ(g_chars[0].stats_innate[13], 0); EXPECT_EQ(sdf_at(78, 1), 0); }},
    {"Guards2", 78, 2, nullptr, {}, {"63:11 63:12 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(78, 2), 20); }},
    {"Find3", 78, 3, nullptr, {1}, {"99:20 [11 3] -> 1"}, [] { EXPECT_EQ(sdf_at(78, 3), 0); }},
    {"Guards6", 78, 6, nullptr, {}, {"63:17 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(78, 6), 20); }},
    {"Talk11", 78, 11, nullptr, {2}, {"99:32 [54 53] -> 2", "63:2 [1] -> 1"},
     [] { EXPECT_EQ(g_party.last_special_rect, 11); }},
    {"Stairs15", 78, 15, nullptr, {}, {}, [] { expect_entered(79, 35, 12); }},
    {"Offer16", 78, 16, [] { g_chars[0].xp = 1000; g_chars[1].xp = 1001; }, {2},
     {"99:26 [2 102] -> 2", "63:14 [1] -> 1"},
     [] { EXPECT_EQ(g_chars[0].xp, 1000); EXPECT_EQ(g_chars[1].xp, 901); }},
    {"Offer16Declined", 78, 16, [] { g_chars[1].xp = 1001; }, {1}, {"99:26 [2 102] -> 1"},
     [] { EXPECT_EQ(g_chars[1].xp, 1001); }},
    {"Offer16Gone", 78, 16, [] { sdf_at(78, 12) = 1; }, {}, {}, nullptr},
    {"Switch20", 78, 20, nullptr, {}, {},
     [] {
       EXPECT_EQ(last_log(), "Click.");
       // This tile doubles as the switch's memory: Switch20Again starts with 264 on it and expects
       // no click and no change at (32, 29). Switches 21 and 22 work the other way round and turn
       // an 80 into 0.
       EXPECT_EQ(get_terrain_at(32, 28), 264);
       EXPECT_EQ(get_terrain_at(32, 29), 264);
     }},
    {"Switch20Again", 78, 20, [] { set_tile(32, 28, 264); }, {}, {},
     [] { EXPECT_NE(last_log(), "Click."); EXPECT_EQ(get_terrain_at(32, 29), 0); }},
    {"Switch21", 78, 21, [] { set_tile(40, 9, 80); }, {}, {},
     [] { EXPECT_EQ(last_log(), "Click."); EXPECT_EQ(get_terrain_at(40, 9), 0); }},
    {"Switch22Open", 78, 22, nullptr, {}, {}, [] { EXPECT_NE(last_log(), "Click."); }},
    {"Switch22", 78, 22, [] { set_tile(15, 14, 80); }, {}, {}, [] { EXPECT_EQ(get_terrain_at(15, 14), 0); }},
    {"Sign31", 78, 31, nullptr, {}, {"63:6 [1] -> 1"}, nullptr},
    // Town 79.
    {"SendAhead1", 79, 1, nullptr, {2, 1, 3},
     {"99:20 [54 53] -> 2", "63:25 [1] -> 1", "'Select a character to send on ' [- - -] -> 3"},
     [] {
       // Set once somebody has been sent. After that SendAhead1Sent expects no dialog, while
       // choosing no one leaves it at 0.
       EXPECT_EQ(sdf_at(79, 11), 1);
       // The answer 3 stands for slot 1. Answer 1 means no one, as SendAhead1NoOne shows, so the
       // slot is the answer minus 2. There are three buttons because just two members are fit to
       // go; the unconscious one and the empty slot are not offered.
       EXPECT_EQ(g_chars[1].pos.tile_x, 16);
       EXPECT_EQ(g_chars[1].pos.tile_y, 17);
       // The member who was not chosen is marked with a creature_type of -2000 or lower. The check
       // allows a range because the exact value is not what matters here.
       EXPECT_LE(g_chars[0].creature_type, -2000);
     }},
    {"SendAhead1NoOne", 79, 1, nullptr, {2, 1, 1},
     {"99:20 [54 53] -> 2", "63:25 [1] -> 1", "'Select a character to send on ' [- - -] -> 1"},
     [] { EXPECT_EQ(sdf_at(79, 11), 0); EXPECT_EQ(g_chars[0].creature_type, 0); }},
    {"SendAhead1Declined", 79, 1, nullptr, {1}, {"99:20 [54 53] -> 1"},
     [] { EXPECT_EQ(sdf_at(79, 11), 0); EXPECT_EQ(g_party.last_special_rect, 1); }},
    {"SendAhead1Sent", 79, 1, [] { sdf_at(79, 11) = 1; }, {}, {}, nullptr},
    {"Gate2Shut", 79, 2, nullptr, {}, {}, [] { EXPECT_EQ(last_log(), kGateShut); EXPECT_EQ(sdf_at(79, 22), 0); }},
    {"Gate2Passed", 79, 2, [] { sdf_at(78, 13) = 1; g_chars[0].creature_type = -2000; }, {}, {"63:20 [1] -> 1"},
     [] {
       // Passing the gate marks special 1 as finished along with the gate itself, although this
       // row never ran special 1.
       EXPECT_EQ(sdf_at(79, 1), 20);
       EXPECT_EQ(sdf_at(79, 2), 20);
       // Gate2Shut expects 0 here, so this flag tells a passed gate from a mere visit.
       EXPECT_EQ(sdf_at(79, 22), 1);
       // Undoes the mark that sending somebody ahead leaves on the others; the setup put slot 0 at
       // -2000 to stand for that.
       EXPECT_EQ(g_chars[0].creature_type, 0);
       // Slot 1 carried no such mark in the setup and must still be moved, so the gate places more
       // than the members it brings back.
       EXPECT_EQ(g_chars[1].pos.tile_x, 12);
       EXPECT_EQ(g_chars[1].pos.tile_y, 17);
     }},
    {"Guards3", 79, 3, nullptr, {}, {"63:23 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(79, 3), 20); }},
    {"Book11", 79, 11, [] { g_settings.medals[13] = 0; }, {2, 2}, {answered(kBook, 2), "99:25 99:26 [11 3] -> 2"},
     [] { EXPECT_EQ(g_settings.medals[13], 1); EXPECT_EQ(sdf_at(79, 9), 1); }},
    {"Book11Declined", 79, 11, [] { g_settings.medals[13] = 0; }, {1}, {answered(kBook, 1)},
     [] { EXPECT_EQ(g_settings.medals[13], 0); }},
    {"Stairs14", 79, 14, nullptr, {}, {}, [] { expect_entered(78, 17, 13); }},
    {"Switch17", 79, 17, [] { sdf_at(78, 13) = 1; }, {}, {},
     [] { EXPECT_EQ(last_log(), "Click."); EXPECT_EQ(sdf_at(79, 21), 1); }},
    {"Switch17BeforeTest", 79, 17, nullptr, {}, {}, [] { EXPECT_EQ(sdf_at(79, 21), 0); }},
    {"Sound20", 79, 20, nullptr, {}, {}, [] { EXPECT_EQ(sdf_at(79, 20), 1); }},
    {"Book21", 79, 21, nullptr, {2}, {answered(kBook, 2), kStudyRefused}, nullptr},
    {"Sign24", 79, 24, nullptr, {}, {"99:33 [1] -> 1"}, nullptr},
};

// The common set-up is enough here, since no row places map objects or fields. The class exists to
// give these rows a suite of their own.
class TownSpecials74To79 : public TownCases {};

// Needs a fuller party than the other town files: two conscious members, one unconscious and an
// empty slot, so that the sending ahead and the scrolls can treat them differently.
TEST_P(TownSpecials74To79, ShowsAndChanges) {
  g_game_mode = kModeTown;
  member(0, "Ann").health = 20;
  // Slot 1 is the one sent ahead by answer 3 and the one who pays in Offer16, so both rows depend
  // on this member.
  member(1, "Bo").health = 20;
  // Slot 2 is unconscious, slot 3 empty.
  member(2, "Cy").health = -1;
  // Clears any destination left by an earlier row, which would otherwise be mistaken for a
  // teleport by this one.
  g_teleport_dest = {-1, -1};
  // The rows change xp, stats and creature_type of these members, so the party has to exist before
  // the case runs.
  run_case();
}

INSTANTIATE_TEST_SUITE_P(Rows, TownSpecials74To79, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           // The town number is needed to keep names apart: Stairs11 occurs in
                           // towns 75, 76 and 77, and GoogleTest refuses duplicate names in one
                           // suite.
                           return std::to_string(info.param.town) + info.param.name;
                         });

}  // namespace
