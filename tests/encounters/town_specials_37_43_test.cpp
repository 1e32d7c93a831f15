// The specials of towns 37-43, run through run_special as the game calls them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encounters/specials.h"
#include "encounters/town_cases.h"
#include "encounters/town_world_cases.h"
#include "rules/char_placement.h"
#include "support/encounter_cases.h"
#include "ui/notebook.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/items.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/town_setup.h"

namespace {

using namespace qtest;

// Special item 37 held and the story between its two marks: the sealed ways open.
void gate_holds() {
  // Two things must hold together. Passage2WithoutItem sets only the story flag and the way stays
  // sealed, so the item has to be given here too.
  g_party.spec_items[37] = 1;
  // 3 lies inside the accepted stretch while (47, 9) is still 0. Passage2StoryTooFar calls this
  // helper and then sets (47, 9) to 1, which shuts the passage again, so rows that need an open
  // gate must leave that flag alone.
  sdf_at(47, 8) = 3;
}
// Reads the party's outdoor position, which a special can change along with a town change:
// StationEastRoad checks both (381, 291) here and the arrival in town 134.
void expect_outdoors_from(int x, int y) {
  EXPECT_EQ(g_party.outdoor_loc.x, x);
  EXPECT_EQ(g_party.outdoor_loc.y, y);
}
// Dialogs without a group:index pair are listed by their first 30 characters in quotes, so the
// text breaks off mid-word. The bracket holds the button labels, and the arrow that a row appends
// gives the position of the chosen button, not its label: "[2 31] -> 2" is the second button, 31.
constexpr const char* kWheel = "'There is a large, cavewood whe' [2 31]";
// The answer is left off because rows differ in it: Shelves19Left appends " -> 1", the other two "
// -> 2". The suffix has to be a std::string, since two C strings cannot be joined with +.
constexpr const char* kShelves = "'There are several parchment sc' [37 38]";
// The labels 54 and 53 also appear on the altars and lecterns; there, as here, answer 1 leaves and
// answer 2 goes ahead.
constexpr const char* kPortal = "'There is a shimmering portal h' [54 53]";

// A second party member for the cases that need a choice of whom to send.
struct Party : EncounterCases {
  using EncounterCases::member;
};
// Sets up one visit to a shrine, specials 20 to 25 of town 38. The count of shrines already used
// decides which text comes up and whether experience is lost, so the rows step through it from 0
// to 6.
void shrine_state(uint8_t used, int16_t items) {
  // The count is shared by all the shrines, while each one checked also has its own used flag.
  // ShrineUsed sets that flag as well and expects the count to stay at 1.
  sdf_at(38, 7) = used;
  // Four of item 64 are enough and three are not: ShrineTooFewItems passes 3, gets 99:54 and finds
  // both the count and the shrine's flag still 0.
  g_party.spec_items[64] = items;
}

// Each row gives a name, town, special, setup, scripted answers, expected dialogs and a final
// check. Answers are listed only for dialogs with a choice; one-button dialogs show "-> 1" without
// an entry. In Altar14Costs the setup gives 1000 experience, answer 2 accepts, a second dialog
// follows, and the check finds 1000 - 250 = 750 with flag (37, 11) set. A null setup adds nothing
// to the starting state, and an empty dialog list stands for a special that shows nothing.
const town_case kCases[] = {
    // Town 37: the sealed passage.
    {"Sign1GateShut", 37, 1, nullptr, {}, {"59:33 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(37, 1), 1); }},
    {"Sign1GateOpen", 37, 1, gate_holds, {}, {"59:32 [1] -> 1"}, nullptr},
    {"Passage2WithoutItem", 37, 2, [] { sdf_at(47, 8) = 3; }, {}, {},
     [] { EXPECT_EQ(sdf_at(37, 2), 0); }},
    {"Passage2StoryTooFar", 37, 2, [] { gate_holds(); sdf_at(47, 9) = 1; }, {}, {},
     [] { EXPECT_EQ(sdf_at(37, 2), 0); }},
    {"Passage2Opens", 37, 2, [] { gate_holds(); set_terrain(0, 24, 32, 7); set_terrain(0, 30, 31, 7); },
     {}, {"59:68 59:69 [1] -> 1"},
     [] {
       // 20 is the finished value for this passage: Passage2Opened starts from it and expects no
       // dialog even though the gate conditions hold.
       EXPECT_EQ(sdf_at(37, 2), 20);
       // Opening the passage also closes off special 4, whose own row leaves this flag at 1
       // instead of 20.
       EXPECT_EQ(sdf_at(37, 4), 20);
       // The setup put terrain 7 at (24, 32) and (30, 31), one square within each column's
       // opening, so finding 0 there shows that the special really rewrote the map.
       for (int column : {24, 30}) {
         // Rows 30 and 34 are the ends of the opening and become 18; the three rows between them,
         // 31 to 33, become 0.
         EXPECT_EQ(get_terrain_at(column, 30), 18);
         EXPECT_EQ(get_terrain_at(column, 34), 18);
         for (int row = 31; row <= 33; ++row) EXPECT_EQ(get_terrain_at(column, row), 0);
       }
       // Unlike Wall4, which brings out group 10, opening the passage from this side must release
       // no hidden group.
       EXPECT_TRUE(hidden_groups_out().empty());
     }},
    {"Passage2Opened", 37, 2, [] { gate_holds(); sdf_at(37, 2) = 20; }, {}, {}, nullptr},
    {"Wall4", 37, 4, nullptr, {}, {"59:35 [1] -> 1"},
     [] {
       // Reached on its own, the special leaves 1 here; only the opened passage writes 20.
       EXPECT_EQ(sdf_at(37, 4), 1);
       // The whole list is compared, so an extra group would fail the row as surely as a missing
       // one.
       EXPECT_EQ(hidden_groups_out(), (std::vector<int>{10}));
     }},
    {"Exit11", 37, 11, nullptr, {}, {"59:30 59:31 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(37, 0), 1); expect_outdoors_from(150, 9); }},
    {"Exit11Again", 37, 11, [] { sdf_at(37, 0) = 1; }, {}, {},
     [] { expect_outdoors_from(150, 9); }},
    {"Exit12", 37, 12, nullptr, {}, {}, [] { expect_outdoors_from(348, 3); }},
    {"Altar14Left", 37, 14, [] { g_chars[0].xp = 1000; }, {1}, {"99:20 [54 53] -> 1"},
     [] { EXPECT_EQ(g_chars[0].xp, 1000); EXPECT_EQ(sdf_at(37, 11), 0); }},
    {"Altar14Costs", 37, 14, [] { g_chars[0].xp = 1000; },
     {2}, {"99:20 [54 53] -> 2", "59:38 [1] -> 1"},
     [] { EXPECT_EQ(g_chars[0].xp, 750); EXPECT_EQ(sdf_at(37, 11), 1); }},
    {"Altar14Used", 37, 14, [] { g_chars[0].xp = 1000; sdf_at(37, 11) = 1; }, {2},
     {"99:20 [54 53] -> 2", "59:90 [1] -> 1"}, [] { EXPECT_EQ(g_chars[0].xp, 1000); }},
    {"Altar15TooFew", 37, 15, [] { g_party.spec_items[64] = 4; }, {2},
     {"99:20 [54 53] -> 2", "59:91 [1] -> 1"}, [] { EXPECT_EQ(g_chars[0].stats_innate[20], 0); }},
    {"Altar15Teaches", 37, 15, [] { g_party.spec_items[64] = 5; }, {2},
     {"99:20 [54 53] -> 2", "59:39 [1] -> 1"},
     [] { EXPECT_EQ(g_chars[0].stats_innate[20], 1); EXPECT_EQ(sdf_at(37, 12), 1); }},
    {"Altar15Used", 37, 15, [] { g_party.spec_items[64] = 5; sdf_at(37, 12) = 1; }, {2},
     {"99:20 [54 53] -> 2", "59:92 [1] -> 1"}, [] { EXPECT_EQ(g_chars[0].stats_innate[20], 0); }},
    {"Wheel16", 37, 16, nullptr, {2}, {kWheel + std::string(" -> 2"), "59:40 [1] -> 1"}, nullptr},
    {"Sign20Of37", 37, 20, nullptr, {}, {"99:22 [1] -> 1"}, nullptr},
    // Town 38: the hall, the shrines and the control panel.
    {"Hall1Of38", 38, 1, nullptr, {}, {"99:20 99:21 99:22 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(38, 1), 20); }},
    {"Note2Of38", 38, 2, nullptr, {}, {"59:42 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(38, 2), 1); }},
    {"Hall3Of38", 38, 3, nullptr, {}, {"99:26 99:27 [1] -> 1", "99:28 99:29 99:30 99:31 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(38, 3), 20); }},
    {"Hall4Shut", 38, 4, nullptr, {}, {"99:34 99:35 [1] -> 1"},
     [] {
       // The first half of the hall is used up even though the gate is shut.
       EXPECT_EQ(sdf_at(38, 4), 20);
       // The second half keeps its own flag. It stays 0 here because its dialog was not shown.
       EXPECT_EQ(sdf_at(38, 18), 0);
       EXPECT_EQ(hidden_groups_out(), (std::vector<int>{2}));
     }},
    {"Hall4Open", 38, 4, gate_holds, {},
     {"99:34 99:35 [1] -> 1", "99:40 99:41 99:42 99:43 99:44 [1] -> 1"},
     [] {
       // With the gate open both halves run in a single visit, so this flag and the next are set
       // together.
       EXPECT_EQ(sdf_at(38, 4), 20);
       EXPECT_EQ(sdf_at(38, 18), 1);
       // Group 2 comes out whatever the gate's state, and group 5 only with the second dialog. The
       // vectors are compared in order, so 2 has to be listed before 5.
       EXPECT_EQ(hidden_groups_out(), (std::vector<int>{2, 5}));
     }},
    {"Find6", 38, 6, nullptr, {2}, {"99:48 99:49 [11 3] -> 2"},
     [] { EXPECT_EQ(sdf_at(38, 6), 1); }},
    {"Gate11Beside", 38, 11,
     [] {
       // The near miss: a single item, lying at (18, 56), one row away from the square used by
       // Gate11Loaded. The party must stay in town, though the special is still recorded as the
       // last one entered.
       g_floor_items[0].item_type = 350;
       g_floor_items[0].pos.tile_x = 18;
       g_floor_items[0].pos.tile_y = 56;
     },
     {}, {}, [] { expect_stayed(); EXPECT_EQ(g_party.last_special_rect, 11); }},
    {"Gate11Loaded", 38, 11,
     [] {
       // Puts item 350 in slot 0 and item 351 in slot 1, both on (18, 57). That is the setup for
       // which the gate carries the party to town 65.
       for (int i : {0, 1}) {
         g_floor_items[i].item_type = static_cast<int16_t>(350 + i);
         g_floor_items[i].pos.tile_x = 18;
         g_floor_items[i].pos.tile_y = 57;
       }
     },
     {}, {}, [] { expect_in_town(65, 13, 51); }},
    {"Door14", 38, 14, nullptr, {}, {}, [] { expect_in_town(64, 16, 54); }},
    {"Door15", 38, 15, nullptr, {}, {}, [] { expect_in_town(64, 13, 8); }},
    {"Door16", 38, 16, nullptr, {}, {}, [] { expect_in_town(64, 53, 8); }},
    {"Door17", 38, 17, nullptr, {}, {}, [] { expect_in_town(64, 51, 54); }},
    {"ShrineFirst", 38, 25, [] { shrine_state(0, 4); g_chars[0].xp = 1000; }, {2},
     {"99:52 [2 24] -> 2", "59:46 [1] -> 1"},
     [] {
       // A use costs 100 here, 1000 - 100. The second and third uses cost the same, while the
       // fifth leaves the 1000 untouched.
       EXPECT_EQ(g_chars[0].xp, 900);
       // A shrine's own flag sits nine below its special number in the rows that check it: special
       // 25 uses 16, special 20 uses 11.
       EXPECT_EQ(sdf_at(38, 16), 1);
       // The shared count goes up by one for an accepted use, here from 0 to 1.
       EXPECT_EQ(sdf_at(38, 7), 1);
     }},
    {"ShrineSecond", 38, 20, [] { shrine_state(1, 4); g_chars[0].xp = 1000; }, {2},
     {"99:52 [2 24] -> 2", "59:46 [1] -> 1"},
     [] { EXPECT_EQ(g_chars[0].xp, 900); EXPECT_EQ(sdf_at(38, 11), 1); }},
    {"ShrineThird", 38, 23, [] { shrine_state(2, 4); g_chars[0].xp = 1000; }, {2},
     {"99:52 [2 24] -> 2", "59:47 [1] -> 1"},
     [] {
       // The loss is still 100 on the third use, although the text has moved on from 59:46 to
       // 59:47.
       EXPECT_EQ(g_chars[0].xp, 900);
       EXPECT_EQ(sdf_at(38, 14), 1);
       // The count started at 2, so this is 2 + 1. The order in which shrines are visited does not
       // matter, only how many were used.
       EXPECT_EQ(sdf_at(38, 7), 3);
     }},
    {"ShrineFifth", 38, 21, [] { shrine_state(4, 4); g_chars[0].xp = 1000; }, {2},
     {"99:52 [2 24] -> 2", "59:48 [1] -> 1"},
     [] { EXPECT_EQ(g_chars[0].xp, 1000); EXPECT_EQ(sdf_at(38, 12), 1); }},
    {"ShrineSixth", 38, 22, [] { shrine_state(5, 4); },
     {2}, {"99:52 [2 24] -> 2", "59:64 59:65 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(38, 7), 6); }},
    {"ShrineSeventh", 38, 24, [] { shrine_state(6, 4); }, {2}, {"99:52 [2 24] -> 2"},
     [] { EXPECT_EQ(sdf_at(38, 7), 7); EXPECT_EQ(sdf_at(38, 15), 1); }},
    {"ShrineTooFewItems", 38, 24, [] { shrine_state(0, 3); },
     {2}, {"99:52 [2 24] -> 2", "99:54 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(38, 7), 0); EXPECT_EQ(sdf_at(38, 15), 0); }},
    {"ShrineLeft", 38, 24, [] { shrine_state(0, 4); }, {1}, {"99:52 [2 24] -> 1"},
     [] { EXPECT_EQ(sdf_at(38, 15), 0); }},
    {"ShrineUsed", 38, 20, [] { shrine_state(1, 4); sdf_at(38, 11) = 1; }, {}, {"99:69 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(38, 7), 1); }},
    {"Panel26First", 38, 26, nullptr, {}, {"59:54 [1] -> 1"},
     [] {
       // The panel's stage runs 0, 1, 2 and then 4; each of the next rows starts from the value
       // the one before it ended with, so 3 is never expected.
       EXPECT_EQ(sdf_at(38, 9), 1);
       // The first two tries throw the party back to the same square, (18, 33).
       expect_teleport(18, 33);
       // The panel must not open yet; the interface state only becomes 26 from the third try on.
       EXPECT_EQ(g_ui_state, kUiNone);
       // The first try brings out group 11 and the second group 12, so the two rows together catch
       // a mix-up of stages.
       EXPECT_EQ(hidden_groups_out(), (std::vector<int>{11}));
     }},
    {"Panel26Second", 38, 26, [] { sdf_at(38, 9) = 1; }, {}, {"59:55 [1] -> 1"},
     [] {
       // The stage advances before the panel is ever opened, which is what lets the third try show
       // 59:56.
       EXPECT_EQ(sdf_at(38, 9), 2);
       expect_teleport(18, 33);
       EXPECT_EQ(hidden_groups_out(), (std::vector<int>{12}));
     }},
    {"Panel26Third", 38, 26, [] { sdf_at(38, 9) = 2; }, {}, {"59:56 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(38, 9), 4); EXPECT_EQ(g_ui_state, 26); }},
    {"Panel26Opens", 38, 26, [] { sdf_at(38, 9) = 4; }, {}, {},
     [] {
       // At stage 4 the panel opens at once with no dialog. The interface state has the same
       // number as the special.
       EXPECT_EQ(g_ui_state, 26);
       // The page depends on the town, so the helper is asked for town 38's page rather than a
       // number being repeated here.
       EXPECT_EQ(g_notebook_page, control_panel_page(38));
       EXPECT_STREQ(g_notebook_message, "You inspect Melith-Oran's control panel.");
       // (-1, -1) stands for no teleport, in contrast to the first two stages.
       expect_teleport(-1, -1);
     }},
    {"Talk27", 38, 27, nullptr, {2}, {"99:52 [2 24] -> 2", "59:52 [1] -> 1"}, nullptr},
    {"Sign28", 38, 28, nullptr, {}, {"99:24 [1] -> 1"}, nullptr},
    {"Sign29", 38, 29, nullptr, {}, {"99:37 99:38 [1] -> 1"}, nullptr},
    // Town 40: the end of the game and the travel station.
    {"EndButtonPressed", 40, 1, nullptr, {1}, {"99:20 [17 16] -> 1", "60:4 60:5 [1] -> 1"},
     [] { EXPECT_FALSE(char_slot_ok(0)); }},
    {"EndButtonLeft", 40, 1, nullptr, {2}, {"99:20 [17 16] -> 2", "60:3 [1] -> 1"},
     [] { EXPECT_TRUE(char_slot_ok(0)); }},
    {"StationStay", 40, 2, nullptr, {1}, {"99:51 [2 160] -> 1"}, expect_stayed},
    {"StationNowhere", 40, 2, nullptr, {2}, {"99:51 [2 160] -> 2", "60:8 60:9 [1] -> 1"}, expect_stayed},
    {"StationToTown24", 40, 2, [] { sdf_at(307, 8) = 1; }, {2},
     {"99:51 [2 160] -> 2", "60:10 60:11 [1] -> 1"}, [] { expect_in_town(24, 31, 38); }},
    {"StationEastRoad", 40, 2, [] { sdf_at(308, 6) = 1; sdf_at(307, 8) = 1; },
     {2}, {"99:53 [2 160] -> 2"},
     [] { expect_in_town(134, 31, 29); expect_outdoors_from(381, 291); }},
    {"StationToTown25", 40, 2, [] { sdf_at(308, 5) = 2; sdf_at(308, 6) = 1; }, {2},
     {"99:57 [2 160] -> 2", "60:10 60:11 [1] -> 1"}, [] { expect_in_town(25, 3, 32); }},
    {"StationEastLater", 40, 2, [] { sdf_at(308, 5) = 4; sdf_at(308, 6) = 1; }, {2},
     {"99:57 [2 160] -> 2"}, [] { expect_in_town(134, 31, 29); }},
    {"StationEastShut", 40, 2, [] { sdf_at(308, 5) = 3; sdf_at(308, 6) = 1; sdf_at(49, 11) = 1; }, {2},
     {"99:57 [2 160] -> 2", "60:6 60:7 [1] -> 1"}, expect_stayed},
    {"StationBeyond", 40, 2, [] { sdf_at(308, 5) = 6; sdf_at(308, 6) = 1; },
     {2}, {"99:57 [2 160] -> 2"},
     expect_stayed},
    {"Note6", 40, 6, nullptr, {}, {"99:82 99:83 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(40, 6), 1); }},
    {"Note7", 40, 7, nullptr, {}, {"99:67 99:68 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(40, 7), 1); }},
    {"Note9", 40, 9, nullptr, {}, {"99:22 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(40, 9), 1); }},
    {"Lore14", 40, 14, nullptr, {2}, {"99:26 [2 118] -> 2", "99:32 99:33 99:34 99:35 99:36 [1] -> 1"},
     nullptr},
    {"Lore15", 40, 15, nullptr, {2}, {"99:26 [2 118] -> 2", "99:38 99:39 99:40 99:41 99:42 [1] -> 1"},
     nullptr},
    {"Lore16", 40, 16, nullptr, {2},
     {"99:26 [2 118] -> 2", "99:44 99:45 99:46 99:47 [1] -> 1", "99:48 99:49 99:50 [1] -> 1"}, nullptr},
    {"Lore16Left", 40, 16, nullptr, {1}, {"99:26 [2 118] -> 1"}, nullptr},
    {"Note17Of40", 40, 17, nullptr, {2}, {"99:59 [2 87] -> 2", "99:61 [1] -> 1"}, nullptr},
    {"Beds18", 40, 18, nullptr, {1}, {"'There are several comfortable,' [2 49] -> 1"},
     [] { EXPECT_EQ(g_party.last_special_rect, 18); }},
    {"Shelves19First", 40, 19, nullptr, {2}, {kShelves + std::string(" -> 2"), "99:63 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(40, 11), 1); }},
    {"Shelves19Studied", 40, 19, [] { sdf_at(40, 11) = 2; g_chars[0].stats_innate[21] = 5; }, {2},
     {kShelves + std::string(" -> 2"), "99:65 [1] -> 1", kAnnStudied},
     [] { EXPECT_EQ(sdf_at(40, 11), 2); EXPECT_EQ(g_chars[0].stats_innate[41], 1); }},
    {"Shelves19Left", 40, 19, nullptr, {1}, {kShelves + std::string(" -> 1")},
     [] { EXPECT_EQ(sdf_at(40, 11), 0); }},
    {"Sign21", 40, 21, nullptr, {}, {"99:24 [1] -> 1"}, nullptr},
    // Town 41: its second state, the lecterns and the scout.
    {"Greeting1", 41, 1, nullptr, {}, {"60:43 60:44 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(41, 27), 1); EXPECT_EQ(sdf_at(41, 26), 0); }},
    {"Greeting1Later", 41, 1, [] { sdf_at(41, 7) = 1; }, {}, {"99:43 99:44 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(41, 26), 1); EXPECT_EQ(sdf_at(41, 27), 0); }},
    {"Greeting1LaterSeen", 41, 1, [] { sdf_at(41, 7) = 1; sdf_at(41, 26) = 1; }, {}, {}, nullptr},
    {"Guards2", 41, 2, nullptr, {}, {"99:20 99:21 99:22 99:23 [1] -> 1"},
     [] {
       // 20 marks the guards as dealt with, while the plain notes of this town are marked with 1.
       EXPECT_EQ(sdf_at(41, 2), 20);
       EXPECT_EQ(hidden_groups_out(), (std::vector<int>{2}));
     }},
    {"Hall3", 41, 3, nullptr, {}, {"60:46 [1] -> 1"},
     [] { EXPECT_EQ(g_party.last_special_rect, 3); }},
    {"Hall3Later", 41, 3, [] { sdf_at(41, 7) = 1; }, {}, {},
     [] { EXPECT_EQ(g_party.last_special_rect, 3); }},
    {"Guards4", 41, 4, nullptr, {}, {"60:47 [1] -> 1"},
     [] {
       // This special uses the same finished value as special 2 but releases group 1 instead of 2.
       EXPECT_EQ(sdf_at(41, 4), 20);
       EXPECT_EQ(hidden_groups_out(), (std::vector<int>{1}));
     }},
    {"Note5Before", 41, 5, nullptr, {}, {}, [] { EXPECT_EQ(sdf_at(41, 5), 0); }},
    {"Note5", 41, 5, [] { sdf_at(41, 7) = 1; }, {}, {"99:28 99:29 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(41, 5), 1); }},
    {"Note8", 41, 8, nullptr, {}, {"99:28 99:29 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(41, 8), 1); }},
    {"Hall9", 41, 9, nullptr, {}, {"60:39 [1] -> 1"},
     [] { EXPECT_EQ(g_party.last_special_rect, 9); }},
    {"Lectern11TooFew", 41, 11, nullptr, {2}, {"99:26 [54 53] -> 2", "99:38 99:39 [1] -> 1"},
     nullptr},
    {"Lectern11", 41, 11, [] { g_party.spec_items[64] = 1; g_chars[0].stats_innate[21] = 12; }, {2},
     {"99:26 [54 53] -> 2", "60:36 [1] -> 1", kAnnStudied},
     [] { EXPECT_EQ(g_chars[0].stats_innate[54], 1); }},
    {"Lectern18TooFew", 41, 18, [] { g_party.spec_items[64] = 2; }, {2},
     {"99:26 [54 53] -> 2", "99:38 99:39 [1] -> 1"}, nullptr},
    {"Lectern18", 41, 18, [] { g_party.spec_items[64] = 3; g_chars[0].stats_innate[21] = 12; }, {2},
     {"99:26 [54 53] -> 2", "60:36 [1] -> 1", kAnnStudied},
     [] { EXPECT_EQ(g_chars[0].stats_innate[55], 1); }},
    {"Trap12", 41, 12, [] { g_chars[0].health = 100; g_chars[0].max_health = 100; }, {}, {"60:40 [1] -> 1"},
     [] {
       // The damage is checked as a range: from 100 health, between 5 and 25 points may be lost,
       // which leaves 75 to 95.
       EXPECT_LE(g_chars[0].health, 95);
       EXPECT_GE(g_chars[0].health, 75);
     }},
    {"Scout14Sent", 41, 14, [] { Party::member(1, "Bob"); }, {2, 3},
     {"99:32 [54 53] -> 2", "'Select a character to send on ' [- - -] -> 3"},
     [] {
       // The setup adds a second member so that there is a choice to make. Answer 2 agrees and
       // answer 3 takes the third button of the picker; afterwards slot 0 carries the marker -2000
       // and slot 1 has been moved to (48, 49).
       EXPECT_EQ(g_chars[0].creature_type, -2000);
       EXPECT_EQ(g_chars[1].pos.tile_x, 48);
       EXPECT_EQ(g_chars[1].pos.tile_y, 49);
     }},
    {"Scout14Kept", 41, 14, nullptr, {1}, {"99:32 [54 53] -> 1"},
     [] { EXPECT_EQ(g_chars[0].creature_type, 0); }},
    {"Portal16", 41, 16, [] { g_chars[0].creature_type = -2000; },
     {2}, {kPortal + std::string(" -> 2")},
     [] {
       // Undoes what the scout special did: the setup gives slot 0 the marker -2000, and stepping
       // through the portal must clear it to 0.
       EXPECT_EQ(g_chars[0].creature_type, 0);
       // Clearing the marker is not enough; the returning character must also be given a place on
       // the map, (35, 42).
       EXPECT_EQ(g_chars[0].pos.tile_x, 35);
       EXPECT_EQ(g_chars[0].pos.tile_y, 42);
     }},
    {"Note17", 41, 17, nullptr, {}, {"60:37 60:38 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(41, 17), 1); }},
    {"Note17Later", 41, 17, [] { sdf_at(41, 7) = 1; }, {}, {},
     [] { EXPECT_EQ(sdf_at(41, 17), 0); }},
    {"Sign19", 41, 19, nullptr, {}, {"99:41 [1] -> 1"}, nullptr},
    // Town 42: the reward.
    {"RewardNone", 42, 4, nullptr, {}, {"60:51 [1] -> 1"}, nullptr},
    {"RewardNotYet", 42, 4, [] { sdf_at(42, 3) = 1; }, {}, {}, [] { EXPECT_EQ(sdf_at(42, 4), 0); }},
    {"RewardItem33", 42, 4, [] { sdf_at(42, 3) = 1; sdf_at(42, 16) = 1; }, {}, {"60:52 [1] -> 1"},
     [] { EXPECT_EQ(g_party.spec_items[33], 1); EXPECT_EQ(sdf_at(42, 4), 20); }},
    {"RewardItem34", 42, 4, [] { sdf_at(42, 3) = 2; sdf_at(42, 16) = 1; }, {}, {"60:53 [1] -> 1"},
     [] { EXPECT_EQ(g_party.spec_items[34], 1); EXPECT_EQ(sdf_at(42, 4), 20); }},
    {"RewardGift", 42, 4, [] { sdf_at(42, 3) = 3; sdf_at(42, 16) = 1; }, {}, {"60:54 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(42, 4), 20); }},
    {"RewardUnknown", 42, 4, [] { sdf_at(42, 3) = 4; sdf_at(42, 16) = 1; }, {}, {},
     [] { EXPECT_EQ(sdf_at(42, 4), 0); }},
    {"RewardTaken", 42, 4, [] { sdf_at(42, 3) = 1; sdf_at(42, 16) = 1; sdf_at(42, 4) = 20; }, {},
     {}, [] { EXPECT_EQ(g_party.spec_items[33], 0); }},
    {"Wall5", 42, 5, [] { sdf_at(42, 0) = 1; set_terrain(0, 22, 21, 7); }, {}, {"60:55 [1] -> 1"},
     [] { EXPECT_EQ(get_terrain_at(22, 21), 0); EXPECT_EQ(sdf_at(42, 9), 1); }},
    {"Wall5Before", 42, 5, [] { set_terrain(0, 22, 21, 7); }, {}, {},
     [] { EXPECT_EQ(get_terrain_at(22, 21), 7); EXPECT_EQ(sdf_at(42, 9), 0); }},
    {"Wall5Gone", 42, 5, [] { sdf_at(42, 0) = 1; }, {}, {}, [] { EXPECT_EQ(sdf_at(42, 9), 0); }},
    {"Find7", 42, 7, [] { sdf_at(42, 17) = 2; }, {2}, {"99:25 [11 3] -> 2"},
     [] { EXPECT_EQ(sdf_at(42, 7), 1); }},
    {"Find7Before", 42, 7, [] { sdf_at(42, 17) = 1; }, {}, {"99:23 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(42, 7), 0); }},
    {"Note19", 42, 19, nullptr, {}, {"99:28 99:29 99:30 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(42, 19), 1); }},
    {"Note19Seen", 42, 19, [] { sdf_at(42, 19) = 1; }, {}, {}, nullptr},
    {"Quiet3", 42, 3, nullptr, {}, {}, nullptr},
    // Town 43.
    {"Guards1", 43, 1, nullptr, {}, {"60:57 [1] -> 1"},
     [] {
       // Set to 20 as for the guards of town 41, in the same step that releases the hidden group.
       EXPECT_EQ(sdf_at(43, 1), 20);
       EXPECT_EQ(hidden_groups_out(), (std::vector<int>{1}));
     }},
    {"Beds2Declined", 43, 2, nullptr, {1}, {"'There are several comfortable,' [2 49] -> 1"},
     [] { EXPECT_EQ(g_party.last_special_rect, 2); }},
    {"Beds2Rested", 43, 2, nullptr, {2},
     {"'There are several comfortable,' [2 49] -> 2", "60:61 60:62 [1] -> 1"},
     [] { expect_teleport(54, 18); }},
    {"Note3", 43, 3, nullptr, {}, {"60:58 60:59 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(43, 3), 1); }},
};

// Adds nothing to the shared fixture; a separate class gives these towns their own suite name in
// the test report.
class TownSpecials37To43 : public TownWorldCases {};

// One body serves the whole table, so a new case needs only a new row in kCases.
TEST_P(TownSpecials37To43, ShowsAndChanges) { run_case(); }

// The row's name becomes the last part of the test name, for example
// Rows/TownSpecials37To43.ShowsAndChanges/Wall4, so one case can be picked with a filter.
// GoogleTest requires these names to be unique and made of letters, digits and underscores, which
// is why rows for the same special in different towns carry endings such as Of37 and Of38.
INSTANTIATE_TEST_SUITE_P(Rows, TownSpecials37To43, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
