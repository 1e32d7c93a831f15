// The specials of towns 28-36, run through run_special as the game calls them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encounters/specials.h"
#include "encounters/town_cases.h"
#include "encounters/town_party_cases.h"
#include "rules/char_placement.h"
#include "support/encounter_cases.h"
#include "ui/message_log.h"
#include "ui/notebook.h"
#include "ui/notebook_pages.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/map_fields.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/scenario_file.h"
#include "world/town_setup.h"

namespace {

using namespace qtest;

// Only the text and the buttons; answered() completes the record with the answer given, so one
// constant serves both the row that presses the button and the row that leaves it.
constexpr const char* kButton = "'There is a large button here. ' [16 17]";
// Four rows share this window: it opens with or without item 21 and before or after the wheel is
// turned. What differs is the window that follows.
constexpr const char* kWheel = "'There is a large, cavewood whe' [2 31]";
// With a single button the answer is fixed, so it is part of the constant. Special 30 of town 32
// and special 25 of town 33 both show this window.
constexpr const char* kPlaque = "'You find a metal plaque on the' [1] -> 1";

// A friendly creature in slot 8, to see the town turn hostile.
char_record& guard() { return g_chars[8]; }
// An attitude of 10 or more counts as hostile. The guard starts each row at 2, so
// expect_hostile(true) proves that this very special turned the town, and false proves that it
// left the guard below 10.
void expect_hostile(bool hostile) {
  // Both sides are bool, so a failure would print just true and false; the attitude is added to
  // show how far off it was.
  EXPECT_EQ(guard().attitude >= 10, hostile) << guard().attitude;
}
// A copy for the checks. A row that needs a quest under way sets g_party.quest_status itself.
int quest(int q) { return g_party.quest_status[q]; }
// Hidden groups 1 and 2 of the town: one creature each, world ids 101 and 102.
void hidden_groups() {
  // Group numbers start at 1 and the spawn slots at 0, so group 1 fills slot 0 and group 2 slot 1.
  // Whatever the town had in these two slots is overwritten.
  for (int16_t g = 1; g <= 2; ++g) {
    creature_spawn_record& s = g_town.spawns[g - 1];
    s.creature_type = 1;
    // The ids 101 and 102 are how expect_came_out finds the creatures later, so the two functions
    // must agree on them. The cast is needed because 100 + g is an int.
    s.world_id = static_cast<int16_t>(100 + g);
    // Group 1 gets (20 + 10) * 256 + 128 = 7808 and group 2 gets 10368, so the two creatures have
    // the same y but don't share a place.
    s.x = (20 + 10 * g) * 256 + 128;
    s.y = 20 * 256 + 128;
    s.level = 0;
    // While this is set the creature waits as a spawn record. Without it, expect_came_out could
    // not tell a creature brought out by the special from one that was there all along.
    s.hidden_group = g;
  }
}
// The wave of town 31 brings out group 1 at difficulty 1 and both groups at difficulty 2, so both
// arguments are needed: the first case must also prove that group 2 stayed hidden.
void expect_came_out(bool first, bool second) {
  // A creature that isn't on the map gives a negative index. 0 is a valid slot, so the test is >=
  // 0.
  EXPECT_EQ(find_char_by_id(101) >= 0, first);
  EXPECT_EQ(find_char_by_id(102) >= 0, second);
}
// Used in setups to put terrain 5 on squares that a special is to turn into 0. Without this step a
// check for 0 could pass on a square that was 0 from the start.
void set_terrains(std::initializer_list<location> squares, int16_t terrain) {
  for (const location& s : squares) set_terrain(0, s.x, s.y, terrain);
}
void expect_terrains(std::initializer_list<location> squares, int16_t terrain) {
  // The square is added to the message because the loop checks several and the values alone would
  // not show which one failed.
  for (const location& s : squares) EXPECT_EQ(get_terrain_at(s.x, s.y), terrain) << s.x << "," << s.y;
}

// The rows of town 28 follow SDF 28,8. The first passage of the gate takes it from 0 to 1, special
// 25 gives its item at 5 but not at 4, special 18 of town 29 takes it from 6 to 7, and at 7 the
// gate lets the party be. SDF 28,13, set in T28GateHostile, also keeps the gate quiet, while SDF
// 28,14 records that the alarm was raised, so that it is raised once. SDF 307,8 silences several
// specials of towns 28 to 31.
const town_case kCases[] = {
    // Town 28: the gate counted by SDF 28,8.
    {"T28Drain1", 28, 1, [] { bo().energy = 5; }, {2}, {"99:44 [2 90] -> 2", "57:62 [1] -> 1"},
     [] {
       // Flag 1 is set only when the party agrees; T28Drain1Left finds it still 0 and the energy
       // still 5.
       EXPECT_EQ(sdf_at(28, 1), 1);
       EXPECT_EQ(g_chars[0].energy, 0);
       // The setup gave Bo 5 energy but no place in the party, so this is the line that shows the
       // drain to reach members who aren't there. The blessing of town 29 does not.
       EXPECT_EQ(bo().energy, 0) << "present or not";
       expect_marked(1);
     }},
    {"T28Drain1Left", 28, 1, [] { g_chars[0].energy = 5; }, {1}, {"99:44 [2 90] -> 1"},
     [] { EXPECT_EQ(g_chars[0].energy, 5); EXPECT_EQ(sdf_at(28, 1), 0); }},
    {"T28GateWithoutItemLeft", 28, 2, nullptr, {1}, {"99:26 99:27 [2 171] -> 1", "57:114 [1] -> 1"},
     [] { expect_teleport(37, 56); expect_marked(2); }},
    {"T28GateWithoutItem", 28, 2, nullptr, {2}, {"99:26 99:27 [2 171] -> 2", "57:115 [1] -> 1"},
     [] { expect_teleport(37, 56); }},
    {"T28GateTurnedBack", 28, 2, [] { g_party.spec_items[42] = 1; }, {1},
     {"99:32 99:33 [54 53] -> 1", "57:114 [1] -> 1"}, [] { expect_teleport(37, 56); }},
    {"T28GateSecondThoughts", 28, 2, [] { g_party.spec_items[42] = 1; }, {2, 1},
     {"99:32 99:33 [54 53] -> 2", "99:38 99:39 [54 53] -> 1", "57:117 [1] -> 1"},
     [] { expect_teleport(37, 56); EXPECT_EQ(sdf_at(28, 8), 0); }},
    {"T28GateFirstPassage", 28, 2, [] { g_party.spec_items[42] = 1; }, {2, 2},
     {"99:32 99:33 [54 53] -> 2", "99:38 99:39 [54 53] -> 2", "57:118 57:119 [1] -> 1"},
     [] {
       // Going through leads to 53,50. Each way of turning back, with or without the item, leads
       // to 37,56 instead.
       expect_teleport(53, 50);
       // Only the first passage is a special event: it sets flag 7 to 8 and moves the counter from
       // 0 to 1.
       EXPECT_EQ(sdf_at(28, 7), 8);
       EXPECT_EQ(sdf_at(28, 8), 1);
       // Flag 20 belongs to later passages. T28GateAgain expects 1 here, so the two rows together
       // show that each passage takes one of the two branches.
       EXPECT_EQ(sdf_at(28, 20), 0);
     }},
    {"T28GateAgain", 28, 2, [] { g_party.spec_items[42] = 1; sdf_at(28, 8) = 3; }, {2, 2},
     {"99:32 99:33 [54 53] -> 2", "99:38 99:39 [54 53] -> 2", "57:116 [1] -> 1"},
     [] {
       expect_teleport(53, 50);
       // A repeated passage must not move the counter, or walking through the gate would by itself
       // bring the party to the 5 that special 25 asks for.
       EXPECT_EQ(sdf_at(28, 8), 3);
       EXPECT_EQ(sdf_at(28, 20), 1);
     }},
    {"T28GatePassed", 28, 2, [] { g_party.spec_items[42] = 1; sdf_at(28, 8) = 7; }, {}, {},
     [] { expect_no_teleport(); expect_marked(2); }},
    {"T28GateAfterStory", 28, 2, [] { sdf_at(307, 8) = 1; }, {}, {}, [] { expect_no_teleport(); }},
    {"T28GateHostile", 28, 2, [] { sdf_at(28, 13) = 1; }, {}, {}, [] { expect_no_teleport(); }},
    {"T28Alarm3", 28, 3, nullptr, {2}, {"99:75 [2 4] -> 2"},
     [] { EXPECT_EQ(sdf_at(28, 14), 1); expect_hostile(true); }},
    {"T28Alarm3Left", 28, 3, nullptr, {1}, {"99:75 [2 4] -> 1"},
     [] { EXPECT_EQ(sdf_at(28, 14), 0); expect_hostile(false); }},
    {"T28Alarm3Raised", 28, 3, [] { sdf_at(28, 14) = 1; }, {}, {}, [] { expect_hostile(false); }},
    {"T28Once4", 28, 4, nullptr, {}, {"57:65 57:66 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(28, 4), 1); }},
    {"T28Hall5Hostile", 28, 5, [] { sdf_at(28, 14) = 1; sdf_at(28, 12) = 2; }, {}, {},
     [] { EXPECT_EQ(sdf_at(28, 5), 1); expect_no_teleport(); expect_marked(5); }},
    {"T28Hall5", 28, 5, [] { sdf_at(28, 12) = 2; }, {1}, {"99:60 99:61 [2 4] -> 1"},
     [] { expect_teleport(53, 50); EXPECT_EQ(sdf_at(28, 14), 0); expect_hostile(false); }},
    {"T28Hall5Alarm", 28, 5, [] { sdf_at(28, 12) = 2; }, {2}, {"99:60 99:61 [2 4] -> 2"},
     [] { expect_teleport(53, 50); EXPECT_EQ(sdf_at(28, 14), 1); expect_hostile(true); }},
    {"T28Hall5Quiet", 28, 5, nullptr, {}, {}, [] { expect_teleport(53, 50); }},
    {"T28Hall5AtSeven", 28, 5, [] { sdf_at(28, 12) = 2; sdf_at(28, 8) = 7; }, {}, {},
     [] { expect_teleport(53, 50); }},
    {"T28Hall5Beyond", 28, 5, [] { sdf_at(28, 8) = 8; }, {}, {},
     [] { expect_no_teleport(); EXPECT_EQ(sdf_at(28, 5), 0); }},
    {"T28Note6", 28, 6, nullptr, {}, {"57:69 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(28, 6), 1); }},
    {"T28Once9", 28, 9, nullptr, {}, {"99:57 99:58 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(28, 9), 1); }},
    {"T28Door11", 28, 11, nullptr, {}, {}, [] { expect_entered(29, 28, 56); }},
    {"T28Door12", 28, 12, nullptr, {}, {}, [] { expect_entered(29, 48, 49); }},
    {"T28Door14", 28, 14, nullptr, {}, {}, [] { expect_entered(29, 61, 14); }},
    {"T28Mark20", 28, 20, nullptr, {}, {}, [] { EXPECT_EQ(sdf_at(28, 12), 2); }},
    {"T28Note21", 28, 21, nullptr, {}, {"99:55 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(28, 15), 1); }},
    {"T28Note21Seen", 28, 21, [] { sdf_at(28, 15) = 1; }, {}, {}, nullptr},
    {"T28Alarm22", 28, 22, nullptr, {}, {"99:77 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(28, 14), 1); expect_hostile(true); }},
    {"T28Alarm22Raised", 28, 22, [] { sdf_at(28, 14) = 1; }, {}, {}, [] { expect_hostile(false); }},
    {"T28Gift25", 28, 25, [] { sdf_at(28, 8) = 5; }, {}, {"99:70 99:71 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(28, 12), 1); EXPECT_EQ(count_party_items(544), 1); }},
    {"T28Gift25Early", 28, 25, [] { sdf_at(28, 8) = 4; }, {}, {},
     [] { EXPECT_EQ(sdf_at(28, 12), 0); }},
    {"T28Sign26", 28, 26, nullptr, {}, {"99:73 [1] -> 1"}, nullptr},

    // Town 29.
    {"T29Wave1", 29, 1, nullptr, {}, {"57:73 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(29, 1), 20); }},
    {"T29Blessing2", 29, 2, nullptr, {}, {"99:50 [1] -> 1"},
     [] {
       EXPECT_EQ(sdf_at(29, 2), 20);
       // A blessing is made of three statuses, 36 at 5 and then 3 and 5 at 8. They are checked on
       // Ann, who is in the party.
       EXPECT_EQ(g_chars[0].statuses[36], 5);
       EXPECT_EQ(g_chars[0].statuses[3], 8);
       EXPECT_EQ(g_chars[0].statuses[5], 8);
       // The opposite of the drain in town 28, which also reaches members who are absent.
       EXPECT_EQ(bo().statuses[3], 0) << "not present";
     }},
    {"T29Note5", 29, 5, nullptr, {}, {"99:32 99:33 99:34 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(29, 5), 1); }},
    {"T29Note5AfterStory", 29, 5, [] { sdf_at(307, 8) = 1; }, {}, {},
     [] { EXPECT_EQ(sdf_at(29, 5), 0); }},
    {"T29Wave6", 29, 6, nullptr, {}, {"57:82 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(29, 6), 20); }},
    {"T29Once9", 29, 9, nullptr, {}, {"99:27 99:28 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(29, 9), 1); }},
    {"T29Study11", 29, 11, nullptr, {2}, {"99:56 [2 60] -> 2", kImproveRefused}, nullptr},
    {"T29Panel14", 29, 14, nullptr, {}, {},
     [] {
       // The two literals are joined into one string by the compiler. The space before the first
       // closing quote keeps the words apart, so it must stay when the text is wrapped
       // differently.
       expect_panel("The control panel has a row of five blank buttons. When you touch them, "
                    "your finegrs vibrate.");
     }},
    // With another modal screen open the panel stays shut.
    {"T29Panel14Busy", 29, 14, [] { g_ui_state = kUiSpecial; g_notebook_message[0] = '\0'; }, {}, {},
     [] {
       // The modal screen that the setup opened must still be the current one; a panel opened over
       // it would have changed this state.
       EXPECT_EQ(g_ui_state, kUiSpecial);
       // The setup cut the message to nothing, so it can be told whether the panel wrote its text
       // although it stayed shut.
       EXPECT_STREQ(g_notebook_message, "");
       // The row itself put the game into this state, so it also takes it out again before the
       // fixture carries on.
       g_ui_state = kUiNone;
     }},
    {"T29Gift15", 29, 15, nullptr, {2}, {"99:44 [2 60] -> 2", "99:58 99:59 99:60 [1] -> 1"},
     [] { EXPECT_EQ(g_party.spec_items[64], 1); EXPECT_EQ(sdf_at(29, 11), 1); }},
    {"T29Gift15Given", 29, 15, [] { sdf_at(29, 11) = 1; }, {2}, {"99:44 [2 60] -> 2", "99:52 [1] -> 1"},
     [] { EXPECT_EQ(g_party.spec_items[64], 0); }},
    {"T29Way17Shut", 29, 17, nullptr, {}, {"57:84 [1] -> 1"}, [] { expect_stayed(); expect_marked(17); }},
    {"T29Way17", 29, 17, [] { sdf_at(28, 13) = 1; }, {}, {}, [] { expect_entered(28, 20, 41); }},
    {"T29Gate18", 29, 18,
     [] {
       // 6 is the one step at which this gate does more than let the party through. At 5
       // (T29Gate18Early) the party just enters town 28, and so it does at 6 when SDF 28,14 is set
       // (T29Gate18Hostile).
       sdf_at(28, 8) = 6;
       g_party.spec_items[42] = 1;
       g_party.quest_status[66] = 2;  // the letter's quest, under way
     },
     {},
     {"99:20 99:21 99:22 [1] -> 1", "99:23 99:24 99:25 [1] -> 1"},
     [] {
       // From here on, special 2 of town 28 no longer stops the party, as T28GatePassed shows.
       EXPECT_EQ(sdf_at(28, 8), 7);
       EXPECT_EQ(sdf_at(28, 11), 1);
       // The items are exchanged: 42, which the gate of town 28 asks for, is taken, and 44 is
       // given in its place.
       EXPECT_EQ(g_party.spec_items[42], 0);
       EXPECT_EQ(g_party.spec_items[44], 1);
       // One meeting moves two quests: 66 goes from 2 to 3, and quest 9, which the setup doesn't
       // touch, ends at 2.
       EXPECT_EQ(quest(66), 3);
       EXPECT_EQ(quest(9), 2);
       // The row asks only that some experience was given, so a change in the amount doesn't break
       // it.
       EXPECT_GT(g_chars[0].xp, 0);
       // The move to town 28 comes in the quiet rows too, so it doesn't depend on the exchange
       // having taken place.
       expect_entered(28, 54, 54);
     }},
    {"T29Gate18Early", 29, 18, [] { sdf_at(28, 8) = 5; }, {}, {},
     [] { EXPECT_EQ(sdf_at(28, 8), 5); expect_entered(28, 54, 54); }},
    {"T29Gate18Hostile", 29, 18, [] { sdf_at(28, 8) = 6; sdf_at(28, 14) = 1; }, {}, {},
     [] { EXPECT_EQ(sdf_at(28, 8), 6); expect_entered(28, 54, 54); }},
    {"T29Way19", 29, 19, [] { sdf_at(307, 8) = 1; }, {}, {}, [] { expect_entered(28, 59, 27); }},
    {"T29Door20", 29, 20, nullptr, {}, {}, [] { expect_entered(103, 20, 43); }},
    {"T29Blessing21", 29, 21, nullptr, {2}, {"99:44 [2 60] -> 2", "57:79 [1] -> 1"},
     [] { EXPECT_EQ(g_chars[0].statuses[8], 5); }},
    {"T29Mark30", 29, 30, nullptr, {}, {}, [] { EXPECT_EQ(sdf_at(29, 20), 1); }},

    // Town 30.
    {"T30Find1", 30, 1,
     [] {
       // All three squares start at 5, so the 0 expected afterwards is the work of the special.
       // T30Find1Left sets one of them and expects the 5 to remain.
       set_terrains({{13, 14}, {19, 14}, {13, 21}}, 5);
       // This is what the button of special 20 leaves behind. The find must clear it again, so it
       // has to be 1 at the start.
       sdf_at(30, 24) = 1;
     },
     {2}, {"99:26 99:27 [11 3] -> 2", "58:3 [1] -> 1"},
     [] {
       EXPECT_EQ(sdf_at(30, 1), 1);
       // The purse starts at 100, which T30Find1Left finds unchanged, so the find is worth 500.
       EXPECT_EQ(g_party.coins, 600);
       expect_terrains({{13, 14}, {19, 14}, {13, 21}}, 0);
       // On these squares the new terrain and the field come together: the special has to do both,
       // and a test of the terrain alone would miss a field that was never placed.
       EXPECT_EQ(get_field_type(0, 13, 14), kSpreadingField);
       EXPECT_EQ(get_field_type(0, 19, 14), kSpreadingField);
       // Taking the find undoes the button: the flag goes back from 1 to 0 as the fields return.
       EXPECT_EQ(sdf_at(30, 24), 0);
       expect_marked(1);
     }},
    {"T30Find1Left", 30, 1, [] { set_terrains({{13, 14}}, 5); }, {1}, {"99:26 99:27 [11 3] -> 1"},
     [] { expect_terrains({{13, 14}}, 5); EXPECT_EQ(g_party.coins, 100); }},
    {"T30Once3", 30, 3, nullptr, {}, {"58:4 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(30, 3), 1); }},
    // Its once flag is town 31's SDF 31,8.
    {"T30Once4", 30, 4, nullptr, {}, {"58:7 58:8 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(31, 8), 1); EXPECT_EQ(sdf_at(30, 4), 0); }},
    {"T30Door14", 30, 14, nullptr, {}, {}, [] { expect_entered(31, 3, 2); }},
    {"T30Door15", 30, 15, nullptr, {}, {}, [] { expect_entered(31, 3, 60); }},
    {"T30Door16", 30, 16, nullptr, {}, {}, [] { expect_entered(31, 35, 4); }},
    {"T30Door17", 30, 17, nullptr, {}, {}, [] { expect_entered(31, 60, 5); }},
    {"T30Button20", 30, 20,
     [] {
       // Two fields of the spreading kind far apart, so a special that cleared only one area would
       // leave one of them.
       place_field(0, 5, 5, kSpreadingField, 1);
       place_field(0, 40, 40, kSpreadingField, 1);
       // A field of kind 1 among them, to prove that the button looks at the kind and doesn't
       // sweep the map bare.
       place_field(0, 6, 7, 1, 5);
     },
     {2}, {answered(kButton, 2), "58:2 [1] -> 1"},
     [] {
       // The flag and the fields change together here; with the button left alone neither does.
       EXPECT_EQ(sdf_at(30, 24), 1);
       EXPECT_EQ(get_field_type(0, 5, 5), 0);
       EXPECT_EQ(get_field_type(0, 40, 40), 0);
       EXPECT_EQ(get_field_type(0, 6, 7), 1) << "another kind stays";
     }},
    {"T30Button20Left", 30, 20, [] { place_field(0, 5, 5, kSpreadingField, 1); }, {1},
     {answered(kButton, 1)},
     [] { EXPECT_EQ(get_field_type(0, 5, 5), kSpreadingField); EXPECT_EQ(sdf_at(30, 24), 0); }},
    {"T30Note21", 30, 21, nullptr, {}, {"58:6 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(30, 0), 1); }},
    {"T30Note21Seen", 30, 21, [] { sdf_at(30, 0) = 1; }, {}, {}, nullptr},
    {"T30Gift23", 30, 23, nullptr, {2}, {"99:20 [2 3] -> 2"},
     [] { EXPECT_EQ(sdf_at(31, 20), 1); EXPECT_EQ(g_party.spec_items[46], 1); }},
    {"T30Gift26", 30, 26, nullptr, {2}, {"99:20 [2 3] -> 2"},
     [] { EXPECT_EQ(sdf_at(31, 23), 1); EXPECT_EQ(g_party.spec_items[49], 1); }},
    {"T30Gift24Left", 30, 24, nullptr, {1}, {"99:20 [2 3] -> 1"},
     [] { EXPECT_EQ(sdf_at(31, 21), 0); EXPECT_EQ(g_party.spec_items[47], 0); }},
    {"T30Mark30", 30, 30, nullptr, {}, {}, [] { EXPECT_EQ(sdf_at(30, 20), 1); }},

    // Town 31.
    {"T31Find1", 31, 1, nullptr, {2}, {"99:20 [11 3] -> 2"},
     [] { EXPECT_EQ(g_party.spec_items[18], 1); EXPECT_EQ(sdf_at(31, 1), 1); }},
    {"T31Wave2", 31, 2, [] { hidden_groups(); g_party.difficulty = 1; }, {},
     {"58:12 58:13 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(31, 2), 20); expect_came_out(true, false); }},
    {"T31Wave2Hard", 31, 2, [] { hidden_groups(); g_party.difficulty = 2; }, {},
     {"58:12 58:13 [1] -> 1"}, [] { expect_came_out(true, true); }},
    {"T31Note3", 31, 3, nullptr, {}, {"99:32 99:33 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(31, 11), 1); }},
    {"T31Note3AfterStory", 31, 3, [] { sdf_at(307, 8) = 1; }, {}, {},
     [] { EXPECT_EQ(sdf_at(31, 11), 0); }},
    {"T31Once4", 31, 4, nullptr, {}, {"58:14 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(31, 4), 1); }},
    {"T31Exit11", 31, 11, nullptr, {}, {"58:11 [1] -> 1"}, [] { expect_entered(55, 54, 54); }},
    {"T31Door14", 31, 14, nullptr, {}, {}, [] { expect_entered(30, 2, 51); }},
    {"T31Door15", 31, 15, nullptr, {}, {}, [] { expect_entered(30, 2, 8); }},
    {"T31Door16", 31, 16, nullptr, {}, {}, [] { expect_entered(30, 44, 8); }},
    {"T31Door17", 31, 17, nullptr, {}, {}, [] { expect_entered(30, 57, 2); }},
    {"T31Door19", 31, 19, nullptr, {}, {}, [] { expect_entered(103, 19, 19); }},
    {"T31Rune22", 31, 22, nullptr, {}, {"58:16 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(31, 26), 0); expect_marked(22); }},
    {"T31Rune22Held", 31, 22, [] { g_party.spec_items[18] = 1; }, {}, {"58:17 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(31, 26), 1); }},
    {"T31Rune22Done", 31, 22, [] { g_party.spec_items[18] = 1; sdf_at(31, 26) = 1; }, {}, {}, nullptr},
    {"T31Panel23", 31, 23, nullptr, {}, {},
     [] { expect_panel("The control panel has seven glowing buttons."); }},
    {"T31Scroll30", 31, 30, nullptr, {2}, {"99:35 [37 38] -> 2", "99:37 [1] -> 1", kImproveRefused},
     nullptr},
    {"T31Scroll30Left", 31, 30, nullptr, {1}, {"99:35 [37 38] -> 1"}, nullptr},
    {"T31Papers31", 31, 31, nullptr, {},
     {"'On this podium, you find a col' 'One of them indicates a tunnel' [1] -> 1"},
     [] { EXPECT_EQ(g_party.town_visible[54], 1); }},

    // Town 32: seven spots with a flag each.
    {"T32Once1", 32, 1, nullptr, {}, {"99:20 99:21 99:22 99:23 99:24 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(32, 1), 1); }},
    {"T32Spot11First", 32, 11, nullptr, {2}, {"99:39 99:40 [2 189] -> 2", "99:42 99:43 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(32, 11), 1); EXPECT_EQ(g_chars[0].xp, 0); }},
    {"T32Spot14Set", 32, 14, [] { sdf_at(32, 20) = 1; sdf_at(32, 25) = 1; }, {2},
     {"99:39 99:40 [2 189] -> 2", "99:46 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(32, 14), 3); EXPECT_GT(g_chars[0].xp, 0); }},
    {"T32Spot17", 32, 17, [] { sdf_at(32, 20) = 1; }, {2},
     {"99:39 99:40 [2 189] -> 2", "99:52 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(32, 17), 2); EXPECT_GT(g_chars[0].xp, 0); }},
    {"T32Spot12Left", 32, 12, nullptr, {1}, {"99:39 99:40 [2 189] -> 1"},
     [] { EXPECT_EQ(sdf_at(32, 12), 0); }},
    {"T32Spot13Used", 32, 13, [] { sdf_at(32, 13) = 1; }, {}, {}, nullptr},
    {"T32Idol20", 32, 20, nullptr, {}, {"99:48 [1] -> 1"}, [] { expect_marked(20); }},
    {"T32Idol20Held", 32, 20, [] { g_party.spec_items[52] = 1; }, {}, {"99:50 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(32, 19), 1); }},
    {"T32Idol20Done", 32, 20, [] { sdf_at(32, 19) = 1; }, {}, {}, nullptr},
    {"T32Pool21Drunk", 32, 21, nullptr, {3}, {"99:30 [2 187 188] -> 3", "99:35 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(32, 21), 1); EXPECT_EQ(g_chars[0].statuses[43], 2); }},
    {"T32Pool21Looked", 32, 21, nullptr, {2}, {"99:30 [2 187 188] -> 2", "99:32 99:33 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(32, 21), 0); EXPECT_EQ(g_chars[0].statuses[43], 0); }},
    {"T32Pool21Used", 32, 21, [] { sdf_at(32, 21) = 1; }, {}, {"99:37 [1] -> 1"}, nullptr},
    {"T32Door22", 32, 22, nullptr, {}, {}, [] { expect_entered(33, 8, 10); }},
    {"T32Door23", 32, 23, nullptr, {}, {}, [] { expect_entered(60, 33, 52); }},
    {"T32Plaque30", 32, 30, nullptr, {}, {kPlaque}, [] { expect_marked(30); }},
    {"T32Sign31", 32, 31, nullptr, {}, {"99:54 [1] -> 1"}, nullptr},

    // Town 33: eight spots, and four steps in order.
    {"T33Spot12First", 33, 12, nullptr, {2}, {"99:20 99:21 [2 189] -> 2", "99:23 99:24 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(33, 12), 1); }},
    {"T33Spot19Set", 33, 19, [] { sdf_at(33, 21) = 1; sdf_at(32, 25) = 1; }, {2},
     {"99:20 99:21 [2 189] -> 2", "99:25 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(33, 19), 3); EXPECT_EQ(g_chars[0].xp, 0); }},
    {"T33Spot15", 33, 15, [] { sdf_at(33, 21) = 1; }, {2},
     {"99:20 99:21 [2 189] -> 2", "99:27 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(33, 15), 2); }},
    {"T33Spot16Used", 33, 16, [] { sdf_at(33, 16) = 2; }, {}, {}, nullptr},
    {"T33Step21", 33, 21, nullptr, {}, {"99:31 99:32 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(33, 23), 1); }},
    {"T33Step21Again", 33, 21, [] { sdf_at(33, 23) = 1; }, {}, {"99:29 [1] -> 1"}, nullptr},
    {"T33Step22TooSoon", 33, 22, nullptr, {}, {"99:34 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(33, 25), 0); }},
    {"T33Step22", 33, 22, [] { sdf_at(33, 23) = 1; }, {}, {"99:31 99:32 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(33, 25), 1); }},
    {"T33Step22Again", 33, 22, [] { sdf_at(33, 25) = 1; }, {}, {"99:29 [1] -> 1"}, nullptr},
    {"T33Step23TooSoon", 33, 23, [] { sdf_at(33, 23) = 1; }, {}, {"99:34 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(33, 26), 0); }},
    {"T33Step23", 33, 23, [] { sdf_at(33, 25) = 1; }, {}, {"99:31 99:32 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(33, 26), 1); }},
    {"T33Step24TooSoon", 33, 24, [] { sdf_at(33, 23) = 1; sdf_at(33, 25) = 1; }, {},
     {"99:34 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(33, 27), 0); }},
    {"T33Step24", 33, 24, [] { sdf_at(33, 26) = 1; }, {}, {"99:31 99:32 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(33, 27), 1); }},
    {"T33Step24Again", 33, 24, [] { sdf_at(33, 27) = 1; }, {}, {"99:29 [1] -> 1"}, nullptr},
    {"T33Plaque25", 33, 25, nullptr, {}, {kPlaque}, [] { expect_marked(25); }},
    {"T33Door30", 33, 30, nullptr, {}, {}, [] { expect_entered(32, 15, 17); }},
    {"T33Door41", 33, 41, nullptr, {}, {}, [] { expect_entered(69, 32, 17); }},
    {"T33Setting35", 33, 35, nullptr, {}, {"99:36 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(33, 11), 1); }},
    {"T33Setting38", 33, 38, nullptr, {}, {"99:36 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(33, 11), 4); }},
    {"T33Panel40", 33, 40, nullptr, {}, {},
     [] {
       // Opening the panel also resets its status line. EXPECT_STREQ compares the characters,
       // where EXPECT_EQ could compare addresses.
       EXPECT_STREQ(g_control_panel_status, "Awaiting command.");
       // The space that ends the first literal belongs to the text, because the two literals are
       // joined without one.
       expect_panel("The control panel has ten glowing buttons. Their prettiness practically "
                    "invites you to mess around with them.");
     }},
    {"T33Sign45", 33, 45, nullptr, {}, {"99:54 [1] -> 1"}, nullptr},

    // Town 34.
    {"T34Once1", 34, 1, nullptr, {}, {"58:35 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(34, 1), 1); }},
    {"T34Once2", 34, 2, nullptr, {}, {"58:36 58:37 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(34, 2), 1); expect_marked(2); }},
    {"T34Wave3", 34, 3, nullptr, {}, {"58:40 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(34, 3), 20); }},
    {"T34Note11", 34, 11, nullptr, {}, {"99:20 99:21 99:22 99:23 99:24 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(34, 9), 1); }},
    {"T34Note11Seen", 34, 11, [] { sdf_at(34, 9) = 1; }, {}, {}, nullptr},
    {"T34Sign12", 34, 12, nullptr, {}, {"58:34 [1] -> 1"}, [] { expect_marked(12); }},
    {"T34Door14", 34, 14, nullptr, {}, {}, [] { expect_entered(61, 12, 12); }},
    {"T34Book15", 34, 15, nullptr, {2}, {answered(kBookWindow, 2), kImproveRefused}, nullptr},
    {"T34Door17", 34, 17, nullptr, {}, {"99:45 [1] -> 1"}, [] { expect_marked(17); }},
    {"T34Door17Held", 34, 17, [] { g_party.spec_items[10] = 1; }, {}, {}, [] { expect_marked(17); }},
    {"T34Sign18", 34, 18, nullptr, {}, {"99:29 [1] -> 1"}, [] { expect_marked(18); }},
    {"T34Sign18Quiet", 34, 18, [] { sdf_at(34, 16) = 1; }, {}, {}, nullptr},

    // Town 35.
    {"T35Spot4", 35, 4, nullptr, {2}, {"99:32 99:33 [54 53] -> 2", "99:28 99:29 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(35, 4), 20); EXPECT_GT(g_chars[0].xp, 0); }},
    {"T35Spot7Left", 35, 7, nullptr, {1}, {"99:32 99:33 [54 53] -> 1"},
     [] { EXPECT_EQ(sdf_at(35, 7), 0); EXPECT_EQ(g_chars[0].xp, 0); }},
    {"T35Note8", 35, 8, nullptr, {}, {"99:20 99:21 99:22 99:23 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(35, 8), 20); }},
    {"T35Once9", 35, 9, nullptr, {}, {"99:34 99:35 99:36 99:37 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(35, 9), 1); }},
    {"T35Door11", 35, 11, nullptr, {}, {}, [] { expect_entered(36, 12, 27); }},
    {"T35Door12", 35, 12, nullptr, {}, {}, [] { expect_entered(36, 18, 27); }},
    {"T35Door14", 35, 14, nullptr, {}, {}, [] { expect_entered(36, 59, 62); }},
    {"T35Lever15", 35, 15, nullptr, {}, {},
     [] { EXPECT_EQ(last_log(), "Error: Lever code stayed in."); }},
    {"T35Rest17", 35, 17, [] { g_chars[0].health = 5; }, {2}, {"99:26 [2 49] -> 2", "59:11 [1] -> 1"},
     [] {
       // Compared with Ann's own maximum and not with a number, so the row holds whatever maximum
       // the fixture gives her. The setup lowered her to 5, far enough to make the healing show.
       EXPECT_EQ(g_chars[0].health, g_chars[0].max_health);
       expect_teleport(48, 11);
       // The clock starts at 0, as T35Rest17Left shows, so the rest costs 800. Declining costs no
       // time.
       EXPECT_EQ(g_party.game_time, 800u);
       expect_marked(17);
     }},
    {"T35Rest17Left", 35, 17, [] { g_chars[0].health = 5; }, {1}, {"99:26 [2 49] -> 1"},
     [] { EXPECT_EQ(g_chars[0].health, 5); expect_no_teleport(); EXPECT_EQ(g_party.game_time, 0u); }},
    {"T35Rest17InBattle", 35, 17, [] { g_game_mode = kModeCombat; }, {}, {},
     [] {
       // In combat the rest isn't offered at all: the list of windows is empty and the refusal is
       // a line in the log.
       EXPECT_EQ(last_log(), "You can't concentrate on what's in this room when you're in battle.");
       // The special is noted even though it was refused, which also proves that it was reached.
       expect_marked(17);
       // The setup switched the global mode to combat, so the row puts it back to town mode when
       // its checks are done.
       g_game_mode = kModeTown;
     }},
    {"T35Sign18", 35, 18, nullptr, {}, {"99:39 [1] -> 1"}, nullptr},
    {"T35Wave19", 35, 19, nullptr, {}, {}, [] { EXPECT_EQ(sdf_at(35, 11), 1); }},
    {"T35Wheel25", 35, 25, [] { g_party.spec_items[21] = 1; }, {2},
     {answered(kWheel, 2), "99:43 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(35, 12), 1); EXPECT_EQ(sdf_at(35, 29), 1); }},
    {"T35Wheel25Turned", 35, 25, [] { g_party.spec_items[21] = 1; sdf_at(35, 12) = 1; }, {2},
     {answered(kWheel, 2), "99:45 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(35, 29), 0); }},
    {"T35Wheel25WithoutItem", 35, 25, nullptr, {2}, {answered(kWheel, 2), "99:41 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(35, 12), 0); }},
    {"T35Wheel25Left", 35, 25, [] { g_party.spec_items[21] = 1; }, {1}, {answered(kWheel, 1)},
     [] { EXPECT_EQ(sdf_at(35, 12), 0); }},
    {"T35Sign30", 35, 30, nullptr, {}, {"99:47 [1] -> 1"}, nullptr},

    // Town 36.
    {"T36Wave1", 36, 1, [] { set_terrains({{21, 4}, {24, 4}}, 5); }, {}, {"59:18 [1] -> 1"},
     [] { expect_terrains({{21, 4}, {24, 4}}, 0); EXPECT_EQ(sdf_at(36, 1), 20); }},
    {"T36Find2", 36, 2, nullptr, {2}, {"99:50 99:51 [11 3] -> 2"},
     [] { EXPECT_EQ(g_party.spec_items[21], 1); EXPECT_EQ(sdf_at(36, 2), 1); }},
    {"T36Scout3Back", 36, 3, [] { sdf_at(36, 12) = 1; }, {}, {"99:88 [1] -> 1"}, nullptr},
    // A lone member of creature group 0 goes through himself.
    {"T36Scout3Alone", 36, 3,
     [] {
       // Ann's world id must equal the entry in groups[0][3] below; that match is what makes her a
       // member of the group.
       g_chars[0].world_id = 7;
       g_party.groups[0][3] = 7;
       // The id 8 is in the group's list but has no character in the party. Ann therefore counts
       // as alone, and the row expects no window asking whom to send and no second answer.
       g_party.groups[0][4] = 8;  // not in the party
     },
     {2}, {"99:44 [14 15] -> 2", "99:46 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(36, 12), 1); expect_teleport(25, 42); }},
    {"T36Scout3", 36, 3, [] { bo().health = 20; }, {2, 2},
     {"99:44 [14 15] -> 2", answered(kSendWindow, 2), "59:24 [1] -> 1"},
     [] {
       // With Bo in the party too, one member goes ahead and the other is set aside: -2000 marks
       // him as away. When the choice is declined in T36Scout3Kept, his type stays 0.
       EXPECT_EQ(bo().creature_type, -2000);
       // Ann's own position is checked here because only she moves. In T36Scout3Alone the whole
       // party moves to the same square and expect_teleport can be used.
       EXPECT_EQ(g_chars[0].pos.tile_x, 25);
       EXPECT_EQ(g_chars[0].pos.tile_y, 42);
       // SDF 36,12 says that the scouting is over, so it stays 0 while Bo is away. A lone member
       // has nobody to rejoin, and there it becomes 1 at once.
       EXPECT_EQ(sdf_at(36, 12), 0);
     }},
    {"T36Scout3Kept", 36, 3, [] { bo().health = 20; }, {2, 1}, {"99:44 [14 15] -> 2", answered(kSendWindow, 1)},
     [] { EXPECT_EQ(bo().creature_type, 0); }},
    {"T36Vision7", 36, 7, [] { g_party.spec_items[30] = 1; }, {},
     {"99:26 99:27 99:28 99:29 [1] -> 1", "99:30 99:31 [1] -> 1", "59:14 [1] -> 1"},
     [] {
       // The first vision uses up item 30. Since SDF 308,7 is set in the same step, a later visit
       // takes the other branch and keeps the item.
       EXPECT_EQ(g_party.spec_items[30], 0);
       EXPECT_EQ(sdf_at(308, 7), 1);
       // Town 87 appears on the map, and only in the first vision: the second row starts with SDF
       // 308,7 set and finds it still hidden.
       EXPECT_EQ(g_party.town_visible[87], 1);
       EXPECT_EQ(sdf_at(41, 7), 1);
       EXPECT_EQ(sdf_at(36, 6), 20);
       expect_teleport(40, 61);
       expect_marked(7);
     }},
    {"T36Vision7Again", 36, 7, [] { sdf_at(308, 7) = 1; g_party.spec_items[30] = 1; }, {},
     {"99:32 99:33 99:34 99:35 [1] -> 1", "99:36 99:37 [1] -> 1", "59:14 [1] -> 1"},
     [] {
       // The item was given in the setup and is still there, so the second vision costs nothing.
       EXPECT_EQ(g_party.spec_items[30], 1);
       EXPECT_EQ(g_party.town_visible[87], 0);
       // Flag 6 and the move to 40,61 are the part that both visions share.
       EXPECT_EQ(sdf_at(36, 6), 20);
       expect_teleport(40, 61);
     }},
    {"T36Cell8One", 36, 8, [] { g_party.spec_items[34] = 1; }, {},
     {"99:56 99:57 99:58 99:59 99:60 [1] -> 1", "99:61 99:62 [1] -> 1"},
     [] {
       EXPECT_EQ(sdf_at(36, 7), 1);
       // With one of item 34 both flags are set. With two, in T36Cell8Two, flag 7 is set but this
       // one stays 0, so the number held picks the branch and more is not a superset of less.
       EXPECT_EQ(sdf_at(36, 11), 1);
       expect_marked(8);
     }},
    {"T36Cell8Two", 36, 8, [] { g_party.spec_items[34] = 2; }, {},
     {"99:65 99:66 99:67 99:68 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(36, 7), 1); EXPECT_EQ(sdf_at(36, 11), 0); }},
    {"T36Cell8Done", 36, 8, [] { sdf_at(36, 7) = 1; }, {}, {}, nullptr},
    {"T36Gift11", 36, 11, nullptr, {2}, {"99:20 [2 182] -> 2", "99:22 99:23 [1] -> 1"},
     [] { EXPECT_EQ(g_party.spec_items[64], 1); EXPECT_EQ(sdf_at(36, 0), 1); }},
    {"T36Gift11Given", 36, 11, [] { sdf_at(36, 0) = 1; }, {2}, {"99:20 [2 182] -> 2", "99:40 [1] -> 1"},
     [] { EXPECT_EQ(g_party.spec_items[64], 0); EXPECT_EQ(sdf_at(36, 0), 1); }},
    {"T36Gem12", 36, 12, nullptr, {}, {"59:16 [1] -> 1"}, [] { expect_marked(12); }},
    {"T36Gem12Held", 36, 12, [] { g_party.spec_items[21] = 1; }, {}, {"59:17 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(36, 26), 1); }},
    {"T36Door14", 36, 14, nullptr, {}, {}, [] { expect_entered(35, 4, 33); }},
    {"T36Door15", 36, 15, nullptr, {}, {}, [] { expect_entered(35, 18, 23); }},
    {"T36Door20", 36, 20, nullptr, {}, {}, [] { expect_entered(35, 45, 48); }},
    {"T36Lock17", 36, 17, nullptr, {}, {"99:81 99:82 [1] -> 1"}, [] { expect_marked(17); }},
    {"T36Lock17Held", 36, 17, [] { g_party.spec_items[11] = 1; }, {}, {"59:20 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(36, 24), 1); }},
    {"T36Lock17Done", 36, 17, [] { sdf_at(36, 24) = 1; }, {}, {}, nullptr},
    {"T36Panel18", 36, 18, [] { g_party.spec_items[64] = 2; }, {}, {},
     [] { expect_panel("The control panel has many glowing buttons. You can't decipher the labels."); }},
    {"T36Panel18Read", 36, 18, [] { g_party.spec_items[64] = 3; }, {}, {},
     [] {
       // This text needs three of item 64. With two, in T36Panel18, the panel still opens but the
       // labels can't be read.
       expect_panel("The control panel has many glowing buttons. Your knowledge of the Olvani "
                    "lets you know that 'Ona' means open and 'Tel' means closed.");
     }},
    {"T36Panel18Done", 36, 18, [] { sdf_at(36, 18) = 1; }, {}, {"59:29 [1] -> 1"},
     [] { EXPECT_EQ(g_ui_state, kUiNone); }},
    {"T36Crystal19", 36, 19, [] { set_terrains({{38, 59}}, 5); }, {2},
     {"99:38 [10 183 184] -> 2", "59:22 [1] -> 1"}, [] { expect_terrains({{38, 59}}, 0); }},
    {"T36Crystal19Open", 36, 19, nullptr, {2}, {"99:38 [10 183 184] -> 2"},
     [] { EXPECT_EQ(last_log(), "You push the crystal. Nothing happens."); }},
    {"T36Crystal19Rejoin", 36, 19,
     [] {
       // Two of item 64 change the crystal's question from 99:38 to 99:42; the buttons and their
       // effects stay the same.
       g_party.spec_items[64] = 2;
       // Answer 3 works on this square, while answer 2 works on 38,59. The start at 5 matters:
       // T36Crystal19Open leaves the terrain alone and gets the line that nothing happens.
       set_terrains({{38, 62}}, 5);
       bo().health = 20;
       // The state in which T36Scout3 leaves Bo: alive but away. It is what makes the crystal
       // bring the party together as well as open the way.
       bo().creature_type = -2000;
     },
     {3}, {"99:42 [10 183 184] -> 3", "59:22 [1] -> 1", "59:23 [1] -> 1"},
     [] {
       expect_terrains({{38, 62}}, 0);
       // Back from -2000 to the type he had before the scouting, which makes him a member who is
       // present again.
       EXPECT_EQ(bo().creature_type, 0);
       // Now the scouting counts as done. With this flag already at 1, T36Crystal19ScoutBack gets
       // the opening but not the second window, 59:23.
       EXPECT_EQ(sdf_at(36, 12), 1);
       expect_gathered(42, 61);
     }},
    {"T36Crystal19ScoutBack", 36, 19, [] { sdf_at(36, 12) = 1; set_terrains({{38, 62}}, 5); }, {3},
     {"99:38 [10 183 184] -> 3", "59:22 [1] -> 1"}, [] { expect_terrains({{38, 62}}, 0); }},
    {"T36Sign30", 36, 30, nullptr, {}, {"99:34 [1] -> 1"}, nullptr},
};

// Gives the table its own suite name and takes the party helpers from TownPartyCases. The names in
// TEST_P and in the instantiation must match this one.
class TownSpecials28To36 : public TownPartyCases {};

TEST_P(TownSpecials28To36, ShowsAndChanges) {
  // The guard has to be there before the special runs, so that it can turn him. Slot 8 is the slot
  // guard() reads, and 2 lies below the 10 that expect_hostile takes as hostile.
  put_person(8, 1, "Guard").attitude = 2;
  run_with_party();
}

// Each row becomes a test of its own. The names begin with the town, T28 to T36, so specials with
// the same number in different towns don't clash, and a filter can run one town.
INSTANTIATE_TEST_SUITE_P(Rows, TownSpecials28To36, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
