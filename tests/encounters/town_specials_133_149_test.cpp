// The specials of towns 98, 133 and 137-149 (the ferry landings), run through run_special as the
// game calls them. The ferries of the route table are run one by one in boat_network_test.cpp;
// here the ferry that goes its own way and the ferry that no longer runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encounters/town_case_world.h"
#include "encounters/town_cases.h"
#include "world/char_record.h"
#include "world/party_record.h"

namespace {

using namespace qtest;
using groups = std::vector<int16_t>;

// Ends before the answer, which BookRead and BookLeft add themselves. The last space inside the
// quotes is part of the 30 characters compared.
constexpr const char* kBook = "'There is a thick book on this ' [37 38]";
// The three literals join into one string, because the three texts stand in a single dialog. The
// answer is included, since there is just one button to press. Ann is the party member in slot 0.
constexpr const char* kStudied =
    "'You can improve your knowledge' 'With work, you gain more profi' "
    "'Ann gains advanced knowledge o' [1] -> 1";


// Many specials here serve several towns, and rows change the town to show where a flag belongs.
// Find140 and Find138Left run the same special 5, each with a flag under its own town, while
// Ambush7Sprung in town 142 is stopped by the flag of town 98.
const town_case kCases[] = {
    // Towns 138-141.
    {"Once139", 139, 1, nullptr, {}, {"69:14 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(139, 1), 1); }},
    {"Find140", 140, 5, nullptr, {2}, {"99:20 [11 3] -> 2"},
     [] {
       EXPECT_EQ(count_party_items(236), 1);
       EXPECT_EQ(sdf_at(140, 5), 1);
     }},
    {"Find138Left", 138, 5, nullptr, {1}, {"99:20 [11 3] -> 1"},
     [] {
       EXPECT_EQ(count_party_items(236), 0);
       EXPECT_EQ(sdf_at(138, 5), 0);
     }},
    // The ferry's text comes from the town's own library.
    {"FerryAwayFrom140", 140, 9, nullptr, {}, {"70:3 [1] -> 1"}, stayed},
    {"FerryOutOfOperation", 141, 9, [] { sdf_at(141, 12) = 1; sdf_at(141, 1) = 1; }, {}, {},
     [] {
       // Both flags are set: SDF 141,1 would make the ferry available, but SDF 141,12 is looked at
       // first and ends the matter with a log line and no dialog.
       EXPECT_EQ(last_log(), "Ride Ferry: It is no longer in operation.");
       // The closed ferry leaves the ride's flag unspent.
       EXPECT_EQ(sdf_at(141, 1), 1);
       stayed();
     }},
    // Towns 98 and 142-145.
    {"Find2", 142, 2, nullptr, {2}, {"99:26 [11 3] -> 2", "70:15 [1] -> 1"},
     [] {
       EXPECT_EQ(count_party_items(160), 1);
       // The find adds 225 coins to the 100 that the party starts with; Find2Left shows the
       // untouched 100.
       EXPECT_EQ(g_party.coins, 325);
       EXPECT_EQ(sdf_at(142, 2), 1);
     }},
    {"Find2Left", 98, 2, nullptr, {1}, {"99:26 [11 3] -> 1"},
     [] {
       EXPECT_EQ(g_party.coins, 100);
       EXPECT_EQ(sdf_at(98, 2), 0);
     }},
    {"Wave3", 143, 3, nullptr, {}, {"70:6 [1] -> 1"},
     [] {
       EXPECT_EQ(sdf_at(143, 3), 20);
       EXPECT_EQ(woken(), groups{1});
     }},
    // Town 143's flag does not end the special in town 144.
    {"Wave3In144", 144, 3, [] { sdf_at(143, 3) = 20; }, {}, {"70:6 [1] -> 1"},
     [] { EXPECT_EQ(woken(), groups{1}); }},
    {"Wave6", 145, 6, nullptr, {}, {"70:12 70:13 [1] -> 1"},
     [] {
       EXPECT_EQ(sdf_at(145, 6), 20);
       EXPECT_EQ(woken(), groups{1});
     }},
    {"Ambush7", 98, 7, nullptr, {}, {},
     [] {
       // The ambush shows no dialog, so this flag and the woken group are the visible signs that
       // it ran.
       EXPECT_EQ(sdf_at(98, 7), 1);
       EXPECT_EQ(woken(), groups{1});
     }},
    {"Ambush7Sprung", 142, 7, [] { sdf_at(98, 7) = 1; }, {}, {},
     [] { EXPECT_EQ(woken(), groups{}); }},
    {"Study11Closed", 143, 11, [] { g_chars[0].stats_innate[21] = 10; }, {}, {},
     [] {
       // stats_innate[21] is 10 as in Study11, but SDF 143,12 is not set. The special is reached,
       // yet it teaches nothing and stats_innate[65] stays 0.
       EXPECT_EQ(g_party.last_special_rect, 11);
       EXPECT_EQ(g_chars[0].stats_innate[65], 0);
     }},
    {"Study11", 144, 11, [] { sdf_at(143, 12) = 1; g_chars[0].stats_innate[21] = 10; }, {},
     {"99:25 99:26 [1] -> 1", kStudied}, [] { EXPECT_EQ(g_chars[0].stats_innate[65], 1); }},
    {"FerryTo145", 143, 4, [] { sdf_at(143, 9) = 1; landing_towns(145); }, {2},
     {"99:20 [2 163] -> 2", "70:7 [1] -> 1"},
     [] {
       expect_landed(145, 30, 15, 302, 437, 400);
       // One set flag pays for one crossing; it is back at 0 after the landing.
       EXPECT_EQ(sdf_at(143, 9), 0);
     }},
    // The other ferries of the route table, each with its numbers written out here.
    {"FerryTo145Away", 144, 4, nullptr, {}, {"70:8 [1] -> 1"}, stayed},
    {"FerryTo142", 139, 9, [] { sdf_at(141, 1) = 1; landing_towns(142); }, {2},
     {"99:20 [2 163] -> 2", "69:2 [1] -> 1"},
     [] {
       expect_landed(142, 33, 15, 272, 436, 400);
       // The flag belongs to town 141 although the party boards in town 139.
       EXPECT_EQ(sdf_at(141, 1), 0);
     }},
    {"FerryTo141", 98, 1, [] { landing_towns(141); }, {2},
     {"99:20 [2 163] -> 2", "65:16 [1] -> 1"},
     [] { expect_landed(141, 32, 48, 269, 427, 400); }},
    {"FerryTo143", 145, 5, [] { landing_towns(143); }, {2},
     {"99:20 [2 163] -> 2", "70:10 [1] -> 1"},
     [] { expect_landed(143, 31, 48, 321, 416, 400); }},
    {"Sign20", 98, 20, nullptr, {}, {"99:22 [1] -> 1"}, nullptr},
    // Towns 133, 137 and 147-149.
    {"Find2In147", 147, 2, nullptr, {2}, {"99:20 [11 3] -> 2"},
     [] {
       EXPECT_EQ(count_party_items(123), 1);
       EXPECT_EQ(sdf_at(147, 2), 1);
     }},
    // The trap afflicts the party slots 0-3 that are there, not the allies.
    {"Trap3", 149, 3, TownWorldCases::three_members, {}, {"70:20 70:21 [1] -> 1"},
     [] {
       // The trap sets the flag that Lesson3 starts from, so the same special 3 afterwards gives
       // the lesson and no longer the trap.
       EXPECT_EQ(sdf_at(149, 10), 1);
       EXPECT_EQ(woken(), groups{1});
       for (int slot : {0, 1}) {
         // The slot is added to the message because a failure inside the loop would not otherwise
         // tell which member it concerns.
         EXPECT_EQ(status_of(slot, 1), 6) << slot;
         EXPECT_EQ(status_of(slot, 3), 6) << slot;
       }
       // Slot 4 lies outside the party slots 0-3, so both of its statuses must stay 0 while the
       // members get 6.
       EXPECT_EQ(status_of(4, 1), 0);
       EXPECT_EQ(status_of(4, 3), 0);
       EXPECT_EQ(g_chars[0].stats_innate[78], 0);
     }},
    {"Lesson3", 137, 3, [] { sdf_at(149, 10) = 1; g_chars[0].stats_innate[21] = 12; }, {},
     {"99:20 99:21 [1] -> 1", kStudied},
     [] {
       // The flag was set under town 149 and the lesson is taken in town 137. stats_innate[78]
       // rises from 0 to 1 without the trap's statuses or its guards.
       EXPECT_EQ(g_chars[0].stats_innate[78], 1);
       EXPECT_EQ(status_of(0, 1), 0);
       EXPECT_EQ(woken(), groups{});
     }},
    {"Once4", 133, 4, nullptr, {}, {"69:22 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(133, 4), 1); }},
    {"FerryUnmanned", 137, 11, [] { sdf_at(133, 10) = 1; sdf_at(133, 9) = 1; }, {}, {},
     [] {
       EXPECT_EQ(last_log(), "There is nobody manning the ferry.");
       // SDF 133,10 stops the ferry before the ride, so SDF 133,9 keeps its 1.
       EXPECT_EQ(sdf_at(133, 9), 1);
       stayed();
     }},
    {"FerryAway", 133, 11, nullptr, {}, {"69:18 [1] -> 1"}, stayed},
    // The ferry to town 132 leaves the party's outdoor position where it was.
    {"FerryTo132", 137, 11,
     [] {
       sdf_at(133, 9) = 1;
       // A position chosen by the row, not left to the fixture: finding the same 126,261 after the
       // landing proves that the ferry did not write its own.
       g_party.outdoor_loc = {126, 261};
       landing_towns(132);
     },
     {2}, {"99:26 [2 163] -> 2", "69:19 [1] -> 1"},
     [] {
       expect_landed(132, 48, 32, 126, 261, 800);
       EXPECT_EQ(sdf_at(133, 9), 0);
     }},
    {"FerryDeclined", 133, 11, [] { sdf_at(133, 9) = 1; }, {1}, {"99:26 [2 163] -> 1"},
     [] {
       // Declining keeps the ferry waiting, since the flag is cleared by the ride alone.
       EXPECT_EQ(sdf_at(133, 9), 1);
       stayed();
     }},
    {"BookRead", 148, 12, [] { g_chars[0].stats_innate[21] = 30; }, {2},
     {kBook + std::string(" -> 2")}, nullptr},
    {"BookLeft", 137, 12, nullptr, {1}, {kBook + std::string(" -> 1")}, nullptr},
    // Town 146.
    {"Notice6", 146, 6, [] { on_day(109); }, {}, {"70:18 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(146, 6), 1); }},
    {"Notice6Day110", 146, 6, [] { on_day(110); }, {}, {}, [] { EXPECT_EQ(sdf_at(146, 6), 0); }},
    {"Gift7Closed", 146, 7, nullptr, {}, {}, nullptr},
    {"Gift7", 146, 7, [] { sdf_at(137, 8) = 1; }, {2}, {"99:20 [2 3] -> 2"},
     [] {
       EXPECT_EQ(count_party_items(548), 1);
       // Taking the gift raises the flag to 20. Gift7Closed shows that without SDF 137,8 there is
       // no offer at all.
       EXPECT_EQ(sdf_at(146, 7), 20);
     }},
    {"Gift7Declined", 146, 7, [] { sdf_at(137, 8) = 1; }, {1}, {"99:20 [2 3] -> 1"},
     [] {
       EXPECT_EQ(count_party_items(548), 0);
       // A declined gift leaves the flag at 0, so the offer is not lost.
       EXPECT_EQ(sdf_at(146, 7), 0);
     }},
};

// Needed for its own suite name only; the fixture's work is inherited from TownWorldCases.
class TownSpecials98And133To149 : public TownWorldCases {};

TEST_P(TownSpecials98And133To149, ShowsAndChanges) { run_world_case(); }

// Turns each row into a test of its own named after the row, for example ShowsAndChanges/Trap3, so
// one failing special can be run alone with a filter.
INSTANTIATE_TEST_SUITE_P(Rows, TownSpecials98And133To149, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
