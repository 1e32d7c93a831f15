// The specials of towns 92, 95, 120-127, 129-132 and 135 (the landings of the boat network), run
// through run_special as the game calls them. The boats of the route table are run one by one in
// boat_network_test.cpp; here the boats that go their own way, and the refusal in combat.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encounters/town_case_world.h"
#include "encounters/town_cases.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/party_record.h"
#include "world/map_geometry.h"
#include "world/town_setup.h"

namespace {

using namespace qtest;
using groups = std::vector<int16_t>;

// Three rows, for specials 2, 6 and 9, compare the last log line with this text. A boat refused in
// combat opens no dialog, so the log is where the refusal can be seen.
constexpr const char* kInCombat = "You can't take a boat ride when in combat mode.";
// Stops short of the answer, so that the rows can add -> 2 or -> 1 to the same dialog. The quoted
// text is cut at 30 characters, which here ends it at the comma.
constexpr const char* kBeds = "'There are several comfortable,' [2 49]";
// The space before the closing quote is the thirtieth character of the text and has to stay, or
// the comparison fails.
constexpr const char* kBook = "'There is a thick book on this ' [37 38]";

int16_t terrain_at(int32_t x, int32_t y) { return get_terrain_at(x, y); }
// Puts terrain 5 on the three squares before special 1 runs, so that a row can tell squares
// changed to 0 from squares left alone. Without a known start, a 0 read back would prove nothing.
void package_squares() {
  // The first element names std::pair and the list takes its type from it; as bare braces alone
  // the list would not compile.
  for (const auto& [x, y] : {std::pair{22, 12}, {22, 13}, {23, 12}}) set_terrain(0, x, y, 5);
}

// A row holds the test name, the town, the special, a setup or nullptr, the scripted answers, the
// expected dialogs and a last check or nullptr. In "99:20 [11 3] -> 2" the brackets list the
// buttons and 2 is the position of the one chosen, here button 3. Dialogs with the single button
// [1] take no scripted answer: PackageBeforeDay60 expects two dialogs but scripts one answer.
// Several texts before one bracket belong to one dialog.
const town_case kCases[] = {
    // Towns 120 and 121: the package.
    {"PackageBeforeDay60", 121, 1, [] { on_day(59); package_squares(); }, {2},
     {"99:20 [11 3] -> 2", "68:5 [1] -> 1"},
     [] {
       // Day 59 is the last day with the longer outcome: taking the package shows a second dialog,
       // turns the three squares from 5 to 0 and wakes group 1.
       EXPECT_EQ(g_party.spec_items[22], 1);
       EXPECT_EQ(sdf_at(121, 1), 1);
       EXPECT_EQ(terrain_at(22, 12), 0);
       EXPECT_EQ(terrain_at(22, 13), 0);
       EXPECT_EQ(terrain_at(23, 12), 0);
       EXPECT_EQ(woken(), groups{1});
     }},
    {"PackageFromDay60", 120, 1, [] { on_day(60); package_squares(); }, {2},
     {"99:20 [11 3] -> 2"},
     [] {
       EXPECT_EQ(g_party.spec_items[22], 1);
       // From day 60 there is no second dialog, so the log line is what tells the player about the
       // package.
       EXPECT_EQ(last_log(), "You get the package.");
       // The square keeps the 5 from the setup, which shows that the late branch skips the terrain
       // change as well as the waking.
       EXPECT_EQ(terrain_at(22, 12), 5);
       EXPECT_EQ(woken(), groups{});
     }},
    {"PackageLeft", 120, 1, [] { on_day(59); package_squares(); }, {1}, {"99:20 [11 3] -> 1"},
     [] {
       // Uses day 59 on purpose: the early branch would change terrain and wake group 1, so
       // finding neither shows that both depend on taking the package.
       EXPECT_EQ(g_party.spec_items[22], 0);
       EXPECT_EQ(sdf_at(120, 1), 0);
       EXPECT_EQ(terrain_at(23, 12), 5);
       EXPECT_EQ(woken(), groups{});
     }},
    // Town 121's alarm sets town 120's flag, so it stays repeatable in town 121.
    {"Alarm2", 121, 2, nullptr, {}, {"68:1 [1] -> 1"},
     [] {
       EXPECT_EQ(sdf_at(120, 2), 1);
       EXPECT_EQ(sdf_at(121, 2), 0);
       EXPECT_EQ(woken(), groups{1});
     }},
    // Towns 122 to 125.
    {"Once122", 122, 6, nullptr, {}, {"68:6 68:7 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(122, 6), 1); }},
    {"Sign123", 123, 2, [] { sdf_at(123, 9) = 1; }, {}, {"99:20 [1] -> 1"}, nullptr},
    {"Sign123Later", 123, 2, [] { sdf_at(123, 9) = 2; }, {}, {}, nullptr},
    {"Study123", 123, 4, nullptr, {},
     {"'You can improve your knowledge' 'With work, you gain more profi' "
      "'Ann gains advanced knowledge o' [1] -> 1"},
     [] { EXPECT_EQ(g_chars[0].stats_innate[46], 1); }},
    {"Once124", 124, 1, nullptr, {}, {"68:10 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(124, 1), 1); }},
    {"Warning124", 124, 11, [] { on_day(69); }, {}, {"68:12 [1] -> 1"},
     [] { EXPECT_EQ(g_party.last_special_rect, 11); }},
    {"Warning124Day70", 124, 11, [] { on_day(70); }, {}, {}, nullptr},
    {"Warning124Flag", 124, 11, [] { sdf_at(124, 12) = 1; }, {}, {}, nullptr},
    {"Find125Closed", 125, 1, [] { g_chars[0].stats_innate[0] = 10; }, {}, {},
     [] { EXPECT_EQ(g_party.last_special_rect, 1); }},
    {"Find125Weak", 125, 1, [] { sdf_at(125, 8) = 1; g_chars[0].stats_innate[0] = 9; }, {},
     {"99:22 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(125, 1), 0); }},
    {"Find125Strong", 125, 1, [] { sdf_at(125, 8) = 1; g_chars[0].stats_innate[0] = 10; }, {2},
     {"99:20 [11 3] -> 2"},
     [] {
       // Special 1 needs SDF 125,8 and a value of 10 in stats_innate[0]. With 10 but no flag
       // nothing is shown; with the flag and 9 the party gets 99:22 and SDF 125,1 stays 0, so it
       // can come back stronger.
       EXPECT_EQ(sdf_at(125, 1), 1);
       EXPECT_EQ(count_party_items(334), 1);
     }},
    {"Find125Guards", 125, 2, [] { sdf_at(125, 8) = 1; }, {2},
     {"99:26 [11 3] -> 2", "99:28 [1] -> 1"},
     [] {
       EXPECT_EQ(sdf_at(125, 2), 1);
       EXPECT_EQ(count_party_items(175), 1);
       // The group wakes on taking the item, not on seeing the offer: Find125Left answers 1 and
       // wakes nobody.
       EXPECT_EQ(woken(), groups{1});
     }},
    {"Find125Left", 125, 2, [] { sdf_at(125, 8) = 1; }, {1}, {"99:26 [11 3] -> 1"},
     [] { EXPECT_EQ(woken(), groups{}); }},
    // Town 126 and its two boats.
    {"Talk126", 126, 1, nullptr, {2},
     {"99:20 [2 93] -> 2", "99:26 99:27 99:28 99:29 99:30 [1] -> 1"}, nullptr},
    {"Boat126Away", 126, 2, nullptr, {}, {"68:18 [1] -> 1"}, stayed},
    {"Boat126To127", 126, 2, [] { sdf_at(126, 8) = 1; landing_towns(127); }, {2},
     {"99:32 [2 163] -> 2", "68:25 [1] -> 1"},
     [] {
       // The arguments are the town, the square in it, the outdoor position and the time after the
       // ride: town 127 at 30,49, outdoors at 33,325, clock at 1200.
       expect_landed(127, 30, 49, 33, 325, 1200);
       // The ride uses up its flag, so SDF 126,8 has to be set again before this boat sails once
       // more.
       EXPECT_EQ(sdf_at(126, 8), 0);
     }},
    {"Boat126Declined", 126, 2, [] { sdf_at(126, 8) = 1; }, {1}, {"99:32 [2 163] -> 1"},
     [] {
       stayed();
       // The flag is spent on the ride and not on the question, so the party can decline and ask
       // again.
       EXPECT_EQ(sdf_at(126, 8), 1);
     }},
    // The boat to town 8 is used up and the time passes, but before the story has moved on
    // the party stays.
    {"Boat126To8Early", 126, 3, [] { sdf_at(126, 9) = 1; }, {2},
     {"99:38 [2 163] -> 2", "99:40 99:41 [1] -> 1"},
     [] {
       EXPECT_EQ(sdf_at(126, 9), 0);
       // The ride is only half carried out, so its parts are checked one by one: the flag is gone
       // and the clock reads 1200, yet the party is not in town 8. The setup therefore names no
       // landing town.
       EXPECT_EQ(g_party.cur_zone, 30);
       EXPECT_EQ(g_party.game_time, 1200u);
     }},
    {"Boat126To8", 126, 3, [] { sdf_at(126, 9) = 1; sdf_at(307, 5) = 1; landing_towns(8); },
     {2}, {"99:38 [2 163] -> 2", "68:19 [1] -> 1"},
     [] {
       // The setup differs from the early row by SDF 307,5, and that flag is what lets the same
       // ride end in town 8.
       expect_landed(8, 17, 33, 168, 316, 1200);
       EXPECT_EQ(sdf_at(126, 9), 0);
     }},
    {"Boat126To8Away", 126, 3, [] { sdf_at(307, 3) = 1; }, {}, {"68:18 [1] -> 1"}, stayed},
    // Towns 92, 95, 127, 129-132 and 135.
    {"BoatInCombat", 130, 2, [] { sdf_at(131, 8) = 1; g_game_mode = kModeCombat; }, {}, {},
     [] {
       // The refusal comes before the look at the boat's flag: BoatWithoutFlagInCombat has no flag
       // set and still gets this line, not the dialog for an absent boat.
       EXPECT_EQ(last_log(), kInCombat);
       // A refused ride must not cost the party its boat, so the flag still stands when combat
       // ends.
       EXPECT_EQ(sdf_at(131, 8), 1);
       stayed();
     }},
    {"Boat2To135", 130, 2, [] { sdf_at(131, 8) = 1; landing_towns(135); }, {2},
     {"99:26 [2 163] -> 2", "69:1 [1] -> 1"},
     [] {
       expect_landed(135, 34, 14, 111, 321, 800);
       // The flag is kept under town 131 although the special runs in town 130, so the landings
       // share one boat.
       EXPECT_EQ(sdf_at(131, 8), 0);
     }},
    // The other boats of the route table, each with its numbers written out here.
    {"Boat2Away", 131, 2, nullptr, {}, {"69:2 [1] -> 1"}, stayed},
    {"Boat6To131", 127, 6, [] { landing_towns(131); }, {2},
     {"99:20 [54 53] -> 2", "68:7 [1] -> 1"},
     [] { expect_landed(131, 31, 48, 108, 314, 800); }},
    {"Boat20Away", 92, 20, nullptr, {}, {"65:21 [1] -> 1"}, stayed},
    {"Boat20To126", 129, 20, [] { sdf_at(127, 9) = 1; landing_towns(126); }, {2},
     {"99:26 [2 163] -> 2", "68:20 [1] -> 1"},
     [] {
       expect_landed(126, 30, 14, 120, 356, 1200);
       // Another shared flag: the row runs in town 129 and spends SDF 127,9.
       EXPECT_EQ(sdf_at(127, 9), 0);
     }},
    {"BoatWithoutFlagInCombat", 92, 6, [] { g_game_mode = kModeCombat; }, {}, {},
     [] { EXPECT_EQ(last_log(), kInCombat); stayed(); }},
    {"Boat9InCombat", 132, 9, [] { sdf_at(132, 10) = 1; g_game_mode = kModeCombat; }, {}, {},
     [] { EXPECT_EQ(last_log(), kInCombat); stayed(); }},
    // Note 15 set SDF 92,2, so run_special no longer reaches the boat of special 2 in town 92.
    {"Boat2AfterNote15", 92, 2, [] { sdf_at(92, 2) = 1; sdf_at(131, 8) = 1; }, {}, {},
     [] { EXPECT_EQ(sdf_at(131, 8), 1); stayed(); }},
    {"Find3Unskilled", 92, 3, [] { g_chars[0].stats_innate[27] = 2; }, {}, {},
     [] { EXPECT_EQ(g_party.last_special_rect, 3); }},
    {"Find3", 95, 3, [] { g_chars[0].stats_innate[27] = 3; }, {2}, {"99:25 99:26 [11 3] -> 2"},
     [] {
       // The fixture's purse holds 100 coins, as Find2Left in the tests of town 98 shows, so this
       // find adds 150. The offer needs 3 in stats_innate[27]; Find3Unskilled has 2 and sees
       // nothing.
       EXPECT_EQ(g_party.coins, 250);
       EXPECT_EQ(count_party_items(177), 1);
       EXPECT_EQ(sdf_at(95, 3), 1);
     }},
    {"Wave4", 129, 4, nullptr, {}, {"68:24 [1] -> 1"},
     [] {
       // The value 20 marks the wave as done for the neighbouring town too: Wave4Done sets it,
       // runs special 4 in town 130 and wakes nobody.
       EXPECT_EQ(sdf_at(129, 4), 20);
       EXPECT_EQ(woken(), groups{2});
     }},
    {"Wave4Done", 130, 4, [] { sdf_at(129, 4) = 20; }, {}, {},
     [] { EXPECT_EQ(woken(), groups{}); }},
    {"Guard7Paid", 135, 7, nullptr, {2}, {"99:26 [2 77] -> 2", "69:8 [1] -> 1"},
     [] {
       EXPECT_EQ(sdf_at(135, 7), 20);
       // A countdown of 0 means that no teleport is pending, so the party may stay where it is.
       EXPECT_EQ(g_teleport_countdown, 0);
     }},
    {"Guard7SendsBack", 135, 7, nullptr, {1}, {"99:26 [2 77] -> 1"},
     [] {
       expect_teleport(39, 35);
       // The flag stays 0 after a refusal, so the guard asks again next time; at 20, as in
       // Guard7Done, the special shows nothing.
       EXPECT_EQ(sdf_at(135, 7), 0);
     }},
    {"Guard7Done", 135, 7, [] { sdf_at(135, 7) = 20; }, {}, {}, nullptr},
    {"Once8", 132, 8, nullptr, {}, {"99:28 [1] -> 1"},
     [] {
       EXPECT_EQ(sdf_at(132, 8), 1);
       EXPECT_EQ(woken(), groups{1});
     }},
    // Special 9: the free boat goes first and uses up nothing.
    {"Boat9Free", 132, 9,
     [] { sdf_at(132, 10) = 1; sdf_at(132, 11) = 1; landing_towns(133); }, {2},
     {"99:22 [2 163] -> 2", "99:23 [1] -> 1"},
     [] {
       // Both flags are set to make the order visible. If SDF 132,11 were tried first, the dialog
       // would be 99:26 and that flag would drop to 0.
       expect_landed(133, 30, 48, 126, 261, 800);
       EXPECT_EQ(sdf_at(132, 10), 1);
       EXPECT_EQ(sdf_at(132, 11), 1);
     }},
    {"Boat9Last", 131, 9, [] { sdf_at(132, 11) = 1; landing_towns(133); }, {2},
     {"99:26 [2 163] -> 2", "69:11 [1] -> 1"},
     [] {
       expect_landed(133, 30, 48, 126, 261, 800);
       // The landing and the time equal those of the free boat; what differs is that this ride
       // spends its flag.
       EXPECT_EQ(sdf_at(132, 11), 0);
     }},
    {"Boat9LastDeclined", 131, 9, [] { sdf_at(132, 11) = 1; }, {1}, {"99:26 [2 163] -> 1"},
     [] { EXPECT_EQ(sdf_at(132, 11), 1); stayed(); }},
    {"Boat9None", 92, 9, nullptr, {}, {"65:20 [1] -> 1"}, stayed},
    {"RoachMap", 95, 11, nullptr, {}, {"'You find a board protruding fr' [1] -> 1"},
     [] {
       EXPECT_EQ(g_party.town_visible[26], 1);
       // last_special_rect holds the number of the special that ran. Rows that expect no dialog
       // and no flag, such as Find3Unskilled, check it to show that the special was reached.
       EXPECT_EQ(g_party.last_special_rect, 11);
     }},
    {"Note14", 92, 14, nullptr, {}, {"65:45 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(92, 1), 1); }},
    {"Note14Read", 95, 14, [] { sdf_at(92, 1) = 1; }, {}, {}, nullptr},
    {"Note15", 95, 15, nullptr, {}, {"65:46 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(92, 2), 1); }},
    {"Beds16", 127, 16, [] { g_chars[0].health = 3; }, {2}, {kBeds + std::string(" -> 2")},
     [] {
       expect_teleport(18, 20, 2);
       // The setup lowers health to 3 so that the healing shows; at full health this check would
       // pass without any rest.
       EXPECT_EQ(g_chars[0].health, g_chars[0].max_health);
       EXPECT_EQ(g_party.last_special_rect, 16);
     }},
    {"Beds17", 127, 17, nullptr, {2}, {kBeds + std::string(" -> 2")},
     [] { expect_teleport(49, 13, 2); }},
    {"Beds17Declined", 127, 17, [] { g_chars[0].health = 3; }, {1},
     {kBeds + std::string(" -> 1")},
     [] {
       EXPECT_EQ(g_teleport_countdown, 0);
       // Declining the bed gives neither the teleport nor the healing, so health is still the 3
       // from the setup.
       EXPECT_EQ(g_chars[0].health, 3);
     }},
    {"Sign30", 130, 30, nullptr, {}, {"99:23 [1] -> 1"}, nullptr},
    {"Sign31", 130, 31, nullptr, {}, {"99:29 [1] -> 1"}, nullptr},
    {"Book32", 131, 32, [] { g_chars[0].stats_innate[21] = 8; }, {2},
     {kBook + std::string(" -> 2"),
      "'You can improve your knowledge' 'With work, you gain more profi' "
      "'Ann gains advanced knowledge o' [1] -> 1"},
     [] { EXPECT_EQ(g_chars[0].stats_innate[44], 1); }},
    {"Book32Unread", 131, 32, [] { g_chars[0].stats_innate[21] = 8; }, {1},
     {kBook + std::string(" -> 1")}, [] { EXPECT_EQ(g_chars[0].stats_innate[44], 0); }},
};

// Adds nothing to TownWorldCases; a class of its own gives these rows a suite name that does not
// clash with the other town tests.
class TownSpecials92And120To135 : public TownWorldCases {};

// All rows go through this one body, so a new case is a new row in kCases and needs no test code.
TEST_P(TownSpecials92And120To135, ShowsAndChanges) { run_world_case(); }

// The row name becomes the end of the test name, as in
// Rows/TownSpecials92And120To135.ShowsAndChanges/Boat9Free. GoogleTest wants these names unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, TownSpecials92And120To135, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
