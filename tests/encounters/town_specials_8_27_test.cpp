// The specials of towns 8-11 and 24-27, run through run_special as the game calls them.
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
#include "world/char_record.h"
#include "world/map_fields.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/town_setup.h"

namespace {

using namespace qtest;

// A window is written as its texts, its buttons in brackets and, after the arrow, the button
// pressed. A text is either a pair of numbers such as 99:26 or its own words in quotes, which stop
// after 30 characters, as this one does at the comma. The pressed button counts by place from 1,
// not by the number in the brackets: in [2 49], answer 2 is the button 49. The answer is left off
// here because the rows add it through answered().
constexpr const char* kBeds = "'There are several comfortable,' [2 49]";
// True when slot 0 has creature_type -1, the state in which the losing ends of town 25's specials
// 2 and 12 leave Ann. This is not the -2000 of a member split off from the party. It looks at slot
// 0 alone, so it tells nothing about Bo.
bool gone() { return g_chars[0].creature_type == -1; }

// A row gives the test name, town, special, set-up, buttons to press, windows expected in order,
// and a check made afterwards; nullptr stands for no set-up or no check. Presses are matched to
// windows from the first one on, and a window beyond the list is answered with 1. T8Study17 lists
// {2}, so its 53:17 window gets 1, while T24Beds16 must list {1, 2} to reach the beds question in
// its second window. An empty window list means that no window may appear, though the special may
// still change state or write to the log.
const town_case kCases[] = {
    // Towns 8-11: one handler, fixed flags but for special 8.
    {"T9Story2Told", 9, 2, [] { sdf_at(307, 5) = 1; }, {},
     {"99:26 99:27 99:28 99:29 99:30 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(8, 13), 1); expect_marked(2); }},
    {"T8Story2ToldBefore", 8, 2, [] { sdf_at(307, 3) = 1; sdf_at(8, 13) = 1; }, {}, {},
     [] { expect_marked(2); }},
    {"T10Story2Early", 10, 2, nullptr, {}, {"99:20 99:21 99:22 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(8, 13), 0); }},
    {"T11Wave3", 11, 3, nullptr, {}, {"99:62 99:63 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(8, 3), 20); }},
    {"T9Wave3Done", 9, 3, [] { sdf_at(8, 3) = 20; }, {}, {}, nullptr},
    {"T8Sign6", 8, 6, nullptr, {2}, {"99:50 [2 51] -> 2"}, nullptr},
    // Special 8 keeps one flag per variant town.
    {"T10Find8", 10, 8, [] { sdf_at(8, 8) = 1; }, {2}, {"99:32 [11 3] -> 2"},
     [] { EXPECT_EQ(sdf_at(10, 8), 1); }},
    {"T11Find8Left", 11, 8, nullptr, {1}, {"99:32 [11 3] -> 1"}, [] { EXPECT_EQ(sdf_at(11, 8), 0); }},
    {"T8Passage11Shut", 8, 11, nullptr, {}, {"53:4 [1] -> 1"}, [] { expect_stayed(); }},
    {"T8Passage11Declined", 8, 11, [] { sdf_at(8, 9) = 1; }, {1}, {"99:56 [2 163] -> 1"},
     [] { EXPECT_EQ(sdf_at(8, 9), 1); EXPECT_EQ(g_party.game_time, 0u); expect_stayed(); }},
    {"T9Passage11", 9, 11, [] { sdf_at(8, 9) = 1; }, {2}, {"99:56 [2 163] -> 2", "53:3 [1] -> 1"},
     [] {
       // Going through puts (8, 9) back to 0, whereas T8Passage11Declined expects it to stay 1.
       // The flag is filed under town 8 although this row runs in town 9, because the towns of
       // this group share it.
       EXPECT_EQ(sdf_at(8, 9), 0);
       // The declined row expects 0u, so time starts at 0 and 800 is the whole cost of the
       // passage.
       EXPECT_EQ(g_party.game_time, 800u);
       // The outdoor position moves as well as the town, so it is checked apart from the entry
       // into town 126 below.
       EXPECT_EQ(g_party.outdoor_loc.x, 120);
       EXPECT_EQ(g_party.outdoor_loc.y, 356);
       expect_entered(126, 30, 14);
     }},
    {"T8Note14", 8, 14, nullptr, {}, {"53:7 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(8, 20), 1); expect_marked(14); }},
    {"T8Note14Quiet", 8, 14, [] { sdf_at(8, 15) = 1; }, {}, {}, [] { EXPECT_EQ(sdf_at(8, 20), 0); }},
    {"T10Sign16", 10, 16, nullptr, {}, {"53:12 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(8, 22), 0); }},
    {"T10Sign16Story", 10, 16, [] { sdf_at(10, 0) = 3; }, {}, {"53:13 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(8, 22), 1); }},
    {"T10Sign16Silent", 10, 16, [] { sdf_at(10, 0) = 3; sdf_at(89, 22) = 1; }, {}, {},
     [] { EXPECT_EQ(sdf_at(8, 22), 0); expect_marked(16); }},
    {"T8Study17", 8, 17, nullptr, {2}, {"99:38 [2 60] -> 2", "53:17 [1] -> 1", kStudyRefused},
     nullptr},
    {"T8Study17Declined", 8, 17, nullptr, {1}, {"99:38 [2 60] -> 1"}, nullptr},
    {"T11Pool18", 11, 18, nullptr, {}, {"53:18 [1] -> 1"},
     [] {
       // The four statuses share one line, so the streamed s is what tells which of them failed.
       for (int s : {6, 7, 8, 39}) EXPECT_EQ(g_chars[0].statuses[s], 10) << s;
       // Bo takes no part here, so an effect applied to slots without asking who is present would
       // pass the loop above and fail on this line. Town 26's cure works the other way and clears
       // an empty slot too.
       EXPECT_EQ(bo().statuses[6], 0) << "not present";
     }},
    {"T9Note20", 9, 20, nullptr, {}, {"99:44 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(9, 1), 1); }},
    {"T10Note20Seen", 10, 20, [] { sdf_at(9, 1) = 1; }, {}, {}, nullptr},
    {"T9Gift25Empty", 9, 25, nullptr, {}, {"99:66 [1] -> 1"}, nullptr},
    {"T9Gift25Taken", 9, 25, [] { sdf_at(9, 0) = 1; }, {2}, {"99:68 [2 3] -> 2"},
     [] {
       EXPECT_EQ(g_party.spec_items[43], 1);
       EXPECT_EQ(sdf_at(9, 11), 1);
       // (9, 0) decides what special 25 shows: 99:66 at 0 and the offer 99:68 at 1. Taking the
       // gift uses the flag up, while leaving it keeps the 1, so the offer stands.
       EXPECT_EQ(sdf_at(9, 0), 0);
     }},
    {"T9Gift25Left", 9, 25, [] { sdf_at(9, 0) = 1; }, {1}, {"99:68 [2 3] -> 1"},
     [] { EXPECT_EQ(g_party.spec_items[43], 0); EXPECT_EQ(sdf_at(9, 0), 1); }},
    {"T8Study30Early", 8, 30, [] { sdf_at(8, 18) = 1; }, {}, {"99:36 [1] -> 1"}, nullptr},
    {"T8Study30", 8, 30, [] { sdf_at(8, 18) = 2; g_party.spec_items[64] = 12; }, {},
     {"99:34 [1] -> 1",
      "'You can improve your knowledge' 'With work, you gain more profi' "
      "'Ann gains advanced knowledge o' [1] -> 1"},
     [] { EXPECT_EQ(g_chars[0].stats_innate[40 + 9], 1); }},
    {"T8Marks31", 8, 31, nullptr, {}, {}, [] { EXPECT_EQ(sdf_at(8, 2), 1); EXPECT_EQ(sdf_at(8, 13), 1); }},

    // Town 24.
    {"T24Note1", 24, 1, nullptr, {}, {"56:72 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(24, 1), 1); }},
    {"T24Find2Closed", 24, 2, nullptr, {}, {"99:43 [1] -> 1"}, nullptr},
    {"T24Find2", 24, 2, [] { sdf_at(40, 8) = 1; }, {2}, {"99:43 99:44 [11 3] -> 2"},
     [] { EXPECT_EQ(g_party.spec_items[31], 1); EXPECT_EQ(sdf_at(24, 2), 1); }},
    {"T24Find3Left", 24, 3, nullptr, {1}, {"99:50 [11 3] -> 1"}, [] { EXPECT_EQ(sdf_at(24, 3), 0); }},
    {"T24Coins4Paid", 24, 4, nullptr, {2}, {"99:20 [2 67 68] -> 2", "56:93 [1] -> 1"},
     [] { EXPECT_EQ(g_party.coins, 95); EXPECT_EQ(sdf_at(24, 8), 1); }},
    {"T24Coins4TooPoor", 24, 4, [] { g_party.coins = 4; }, {2}, {"99:20 [2 67 68] -> 2"},
     [] {
       // 4 is one coin short of the price of 5, the nearest amount that must fail. The press is
       // accepted but no second window follows: the refusal goes to the log, the coins stay as
       // they were, and (24, 8) stays 0, so special 17 will not treat the party as having paid.
       EXPECT_EQ(g_party.coins, 4);
       EXPECT_EQ(sdf_at(24, 8), 0);
       EXPECT_EQ(last_log(), "You don't have 5 gold.");
     }},
    {"T24Coins4Taken", 24, 4, nullptr, {3}, {"99:20 [2 67 68] -> 3", "56:94 [1] -> 1"},
     [] {
       // The party starts with 100 coins, so taking these adds 12, while T24Coins4Paid ends at 100
       // - 5 = 95.
       EXPECT_EQ(g_party.coins, 112);
       // This records that the coins are gone; T24Coins4Gone starts from it.
       EXPECT_EQ(sdf_at(24, 12), 1);
       // (24, 8) carries the outcome from special 4 to special 17: 1 after paying, 2 after taking,
       // 3 once settled. Special 17 turns 1 or 2 into 3 and leaves 0 alone; at 2 it gives xp, at 1
       // it lowers 1000 xp to 600. Taking the coins after settling must keep the 3, or the matter
       // could be settled a second time.
       EXPECT_EQ(sdf_at(24, 8), 2);
     }},
    {"T24Coins4TakenAfterSettling", 24, 4, [] { sdf_at(24, 8) = 3; }, {3},
     {"99:20 [2 67 68] -> 3", "56:94 [1] -> 1"},
     [] { EXPECT_EQ(g_party.coins, 112); EXPECT_EQ(sdf_at(24, 8), 3); }},
    {"T24Coins4Gone", 24, 4, [] { sdf_at(24, 12) = 1; }, {3}, {"99:20 [2 67 68] -> 3"},
     [] {
       // The window still offers the third button when (24, 12) is set, so the refusal comes after
       // the press: no coins, no 56:94 window, just the log line.
       EXPECT_EQ(g_party.coins, 100);
       EXPECT_EQ(last_log(), "There aren't any coins left.");
     }},
    {"T24Once5", 24, 5, nullptr, {}, {"99:27 99:28 99:29 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(24, 5), 1); }},
    {"T24Find6Closed", 24, 6, [] { sdf_at(24, 15) = 1; }, {}, {"99:47 [1] -> 1"}, nullptr},
    {"T24Find6", 24, 6, [] { sdf_at(24, 15) = 2; }, {2}, {"99:46 [11 3] -> 2"},
     [] { EXPECT_EQ(sdf_at(24, 6), 1); }},
    {"T24Portal11", 24, 11, nullptr, {2}, {answered(kPortalWindow, 2), "56:69 [1] -> 1"},
     [] { expect_entered(40, 16, 50); }},
    {"T24Portal11Declined", 24, 11, nullptr, {1}, {answered(kPortalWindow, 1)}, [] { expect_stayed(); }},
    {"T24Sign12", 24, 12, nullptr, {}, {"56:71 [1] -> 1"}, [] { expect_marked(12); }},
    {"T24Sign14", 24, 14, nullptr, {}, {"56:75 [1] -> 1"}, [] { expect_marked(14); }},
    {"T24Spell15Unlearned", 24, 15, [] { g_party.spec_items[64] = 11; }, {2},
     {"99:56 [2 60] -> 2", "56:82 [1] -> 1"},
     [] { EXPECT_EQ(g_party.spec_items[65], 0); EXPECT_EQ(sdf_at(24, 19), 0); }},
    {"T24Spell15", 24, 15, [] { g_party.spec_items[64] = 12; }, {2},
     {"99:56 [2 60] -> 2", "56:81 [1] -> 1",
      "'You can gain basic knowledge o' 'With work, you gain more profi' "
      "'Ann gains basic knowledge of t' [1] -> 1"},
     [] {
       // Spells start at index 40, so this is index 62, spell 22 of the first block. Basic
       // knowledge is kept in stats_acquired; the advanced lesson of T8Study30 goes to
       // stats_innate instead.
       EXPECT_EQ(g_chars[0].stats_acquired[40 + 22], 1);
       // Item 64 is the requirement, refused at 11 in the row above and sufficient at 12. Item 65
       // is an extra that comes with the first lesson.
       EXPECT_EQ(g_party.spec_items[65], 1);
       // This flag stops item 65 from being given twice. Town 25's special 15 shares it, so
       // T25Spell15AfterTown24 starts with the flag at 1 and expects the spell window but a count
       // of 0 for item 65.
       EXPECT_EQ(sdf_at(24, 19), 1);
     }},
    {"T24Beds16Declined", 24, 16, nullptr, {1, 1}, {"99:26 [1] -> 1", answered(kBeds, 1)},
     [] { EXPECT_EQ(g_party.game_time, 0u); expect_no_teleport(); }},
    {"T24Beds16", 24, 16, nullptr, {1, 2}, {"99:26 [1] -> 1", answered(kBeds, 2), "56:83 [1] -> 1"},
     [] { EXPECT_EQ(g_party.game_time, 800u); expect_teleport(3, 32); }},
    {"T24Settle17Took", 24, 17, [] { sdf_at(24, 8) = 2; }, {2}, {"99:32 [2 61] -> 2", "56:96 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(24, 8), 3); EXPECT_GT(g_chars[0].xp, 0); expect_marked(17); }},
    {"T24Settle17Paid", 24, 17, [] { sdf_at(24, 8) = 1; g_chars[0].xp = 1000; }, {2},
     {"99:32 [2 61] -> 2", "56:90 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(24, 8), 3); EXPECT_EQ(g_chars[0].xp, 600); }},
    {"T24Settle17Neither", 24, 17, nullptr, {2}, {"99:32 [2 61] -> 2", "56:95 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(24, 8), 0); EXPECT_EQ(g_chars[0].xp, 0); }},
    {"T24Spot20", 24, 20, nullptr, {}, {"56:73 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(24, 13), 1); expect_marked(20); }},
    {"T24Sign21", 24, 21, nullptr, {}, {"99:22 [1] -> 1"}, nullptr},
    {"T24Sign22", 24, 22, nullptr, {}, {"99:22 99:23 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(24, 14), 1); }},
    {"T24Sign23", 24, 23, nullptr, {}, {"99:34 99:35 [1] -> 1"}, nullptr},
    {"T24Sign26", 24, 26, nullptr, {}, {"99:65 [1] -> 1"}, nullptr},
    {"T24Book30", 24, 30, nullptr, {2}, {answered(kBookWindow, 2), "99:58 99:59 99:60 99:61 [1] -> 1"},
     nullptr},

    // Town 25.
    {"T25Once1", 25, 1, nullptr, {}, {"99:20 99:21 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(25, 1), 1); }},
    {"T25Passage2Left", 25, 2, nullptr, {1}, {"99:26 99:27 99:28 [2 155 15] -> 1"},
     [] { EXPECT_FALSE(gone()); }},
    {"T25Passage2Refused", 25, 2, nullptr, {3}, {"99:26 99:27 99:28 [2 155 15] -> 3", "57:24 [1] -> 1"},
     [] { EXPECT_TRUE(gone()); }},
    {"T25Passage2WithoutItem", 25, 2, nullptr, {2},
     {"99:26 99:27 99:28 [2 155 15] -> 2", "57:23 [1] -> 1"}, [] { EXPECT_FALSE(gone()); }},
    {"T25Passage2TurnedBack", 25, 2, [] { g_party.spec_items[36] = 1; }, {2, 1},
     {"99:26 99:27 99:28 [2 155 15] -> 2", "99:31 [15 155] -> 1", "57:24 [1] -> 1"},
     [] { EXPECT_TRUE(gone()); }},
    {"T25Passage2Through", 25, 2, [] { g_party.spec_items[36] = 1; on_day(7); }, {2, 2},
     {"99:26 99:27 99:28 [2 155 15] -> 2", "99:31 [15 155] -> 2", "99:32 99:33 99:34 [1] -> 1",
      "99:35 [1] -> 1"},
     [] {
       // Getting through takes item 36 and button 2 in both windows. The button numbered 15 turns
       // the party back; it is third in [2 155 15] and first in [15 155], so answer 3 in the first
       // window and answer 1 in the second both lead to 57:24 and make gone() true.
       EXPECT_FALSE(gone());
       // The 7 comes from on_day(7) in the set-up, so the special must store the current day and
       // not a fixed number.
       EXPECT_EQ(g_party.event_day_override[4], 7);
       EXPECT_EQ(sdf_at(308, 5), 3);
       // The size of the award is left open; the row asks just that slot 0 gained some.
       EXPECT_GT(g_chars[0].xp, 0);
       expect_entered(40, 17, 50);
     }},
    {"T25Altar3Find", 25, 3, nullptr, {2}, {"99:38 99:39 99:40 [11 3] -> 2", "57:22 [1] -> 1"},
     [] {
       // This is the item that special 2 wants before it lets the party through, so a change to
       // its number has to be made in both specials.
       EXPECT_EQ(g_party.spec_items[36], 1);
       // (25, 11) switches the altar from the find to the question 99:44. From then on (25, 4)
       // decides: at 0, button 2 raises Bo's health to at least 0 and sets the flag; at 1 the
       // altar is spent and Bo stays at -1.
       EXPECT_EQ(sdf_at(25, 11), 1);
       expect_marked(3);
     }},
    {"T25Altar3FindLeft", 25, 3, nullptr, {1}, {"99:38 99:39 99:40 [11 3] -> 1"},
     [] { EXPECT_EQ(sdf_at(25, 11), 0); }},
    {"T25Altar3Revives", 25, 3, [] { sdf_at(25, 11) = 1; }, {2},
     {"99:44 [2 61] -> 2", "57:17 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(25, 4), 1); EXPECT_GE(bo().health, 0); }},
    {"T25Altar3Spent", 25, 3, [] { sdf_at(25, 11) = 1; sdf_at(25, 4) = 1; }, {2},
     {"99:44 [2 61] -> 2", "57:18 [1] -> 1"}, [] { EXPECT_EQ(bo().health, -1); }},
    {"T25Cabinet6Junk", 25, 6, nullptr, {}, {},
     [] { EXPECT_EQ(last_log(), "the cabinet is full of junk. You find nothing of value."); }},
    {"T25Cabinet6", 25, 6, [] { sdf_at(40, 8) = 1; }, {2}, {"99:62 [11 3] -> 2"},
     [] { EXPECT_EQ(g_party.spec_items[31], 1); EXPECT_EQ(sdf_at(24, 2), 1); }},
    // The same item as town 24's special 2, under the same flag.
    {"T25Cabinet6TakenInTown24", 25, 6, [] { sdf_at(40, 8) = 1; sdf_at(24, 2) = 1; }, {}, {},
     [] { EXPECT_EQ(g_party.spec_items[31], 0); }},
    {"T25Once7", 25, 7, nullptr, {}, {"99:79 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(25, 7), 1); }},
    {"T25Trap12", 25, 12, nullptr, {2}, {"99:50 [2 49] -> 2", "57:14 [1] -> 1"},
     [] { EXPECT_TRUE(gone()); expect_marked(12); }},
    {"T25Trap12Left", 25, 12, nullptr, {1}, {"99:50 [2 49] -> 1"}, [] { EXPECT_FALSE(gone()); }},
    // Town 24's spell spot: its texts, and its flag already set there.
    {"T25Spell15AfterTown24", 25, 15, [] { g_party.spec_items[64] = 12; sdf_at(24, 19) = 1; }, {2},
     {"99:56 [2 60] -> 2", "56:81 [1] -> 1",
      "'You can gain basic knowledge o' 'With work, you gain more profi' "
      "'Ann gains basic knowledge of t' [1] -> 1"},
     [] { EXPECT_EQ(g_party.spec_items[65], 0); }},
    {"T25Teleport16", 25, 16, nullptr, {}, {"99:48 [1] -> 1"},
     [] { expect_teleport(26, 34); EXPECT_EQ(sdf_at(25, 19), 1); }},
    {"T25Sign17", 25, 17, nullptr, {}, {"99:23 [1] -> 1"}, nullptr},
    {"T25Teleport18Shut", 25, 18, nullptr, {}, {"99:81 [1] -> 1"}, [] { expect_no_teleport(); }},
    {"T25Teleport18", 25, 18, [] { sdf_at(25, 19) = 1; }, {}, {}, [] { expect_teleport(21, 30); }},
    {"T25Statue19First", 25, 19, nullptr, {2}, {"99:68 99:69 [2 93] -> 2", "99:71 99:72 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(25, 13), 1); EXPECT_EQ(sdf_at(25, 12), 0); }},
    {"T25Statue19Again", 25, 19, [] { sdf_at(25, 13) = 1; }, {2},
     {"99:68 99:69 [2 93] -> 2", "99:74 99:75 99:76 99:77 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(25, 12), 1); }},
    {"T25Wall20", 25, 20, [] { sdf_at(25, 12) = 1; set_terrain(0, 20, 33, 5); }, {}, {"99:66 [1] -> 1"},
     [] { EXPECT_EQ(get_terrain_at(20, 33), 0); }},
    {"T25Wall20Holds", 25, 20, [] { set_terrain(0, 20, 33, 5); }, {}, {},
     [] { EXPECT_EQ(get_terrain_at(20, 33), 5); }},

    // Town 26.
    {"T26Cure1", 26, 1,
     [] {
       // The two statuses start at different values and both must end at 0, so a cure that merely
       // subtracts less than 5 would be caught.
       g_chars[0].statuses[6] = 5;
       g_chars[0].statuses[7] = 3;
       g_chars[2].statuses[6] = 4;  // an empty slot is cleared too
     },
     {2}, {"99:32 [2 167] -> 2", "57:25 [1] -> 1"},
     [] {
       EXPECT_EQ(g_chars[0].statuses[6], 0);
       EXPECT_EQ(g_chars[0].statuses[7], 0);
       EXPECT_EQ(g_chars[2].statuses[6], 0);
       // A used special is marked with 20 here, where other rows expect 1. T9Wave3Done starts from
       // such a 20 and expects no window.
       EXPECT_EQ(sdf_at(26, 1), 20);
     }},
    {"T26Blessing2", 26, 2, nullptr, {}, {"57:26 [1] -> 1"},
     [] { EXPECT_EQ(g_chars[0].statuses[6], 15); EXPECT_EQ(sdf_at(26, 2), 20); }},
    {"T26Note3", 26, 3, nullptr, {}, {"57:27 57:28 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(26, 3), 1); }},
    {"T26Note3AfterStory", 26, 3, [] { sdf_at(307, 5) = 1; }, {}, {},
     [] { EXPECT_EQ(sdf_at(26, 3), 0); }},
    {"T26Sign4", 26, 4, nullptr, {}, {"99:20 99:21 99:22 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(26, 4), 20); }},
    {"T26Once5", 26, 5, nullptr, {}, {"57:39 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(26, 5), 1); }},
    {"T26Once6", 26, 6, nullptr, {}, {"57:40 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(26, 6), 1); }},
    {"T26Note7", 26, 7, nullptr, {}, {"99:51 99:52 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(26, 7), 1); EXPECT_EQ(sdf_at(307, 11), 1); }},
    {"T26Sign11", 26, 11, nullptr, {}, {"99:26 [1] -> 1"}, [] { expect_marked(11); }},
    {"T26Panel14", 26, 14, nullptr, {}, {},
     [] { expect_panel("The control panel features four buttons with ambiguous labels."); }},
    {"T26Note15", 26, 15, nullptr, {}, {"57:38 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(26, 11), 1); expect_marked(15); }},
    {"T26Note15Seen", 26, 15, [] { sdf_at(26, 11) = 1; }, {}, {}, nullptr},
    {"T26Note15ConduitOff", 26, 15, [] { sdf_at(26, 9) = 100; sdf_at(26, 11) = 1; }, {},
     {"57:37 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(26, 13), 1); }},
    {"T26Sign16", 26, 16, nullptr, {}, {"57:41 [1] -> 1"}, nullptr},
    {"T26Scout17", 26, 17, [] { bo().health = 20; }, {2, 3},
     {"99:38 [54 53] -> 2", "'Select a character to send on ' [- - -] -> 3"},
     [] {
       // Answer 2 accepts, and answer 3 in the list of names picks Bo, who was given health 20 in
       // the set-up. The member who goes keeps creature_type 0 and the one left behind gets -2000.
       EXPECT_EQ(g_chars[0].creature_type, -2000);
       EXPECT_EQ(bo().creature_type, 0);
       EXPECT_EQ(bo().pos.tile_x, 50);
       EXPECT_EQ(bo().pos.tile_y, 19);
     }},
    {"T26Scout17Declined", 26, 17, [] { bo().health = 20; }, {1}, {"99:38 [54 53] -> 1"},
     [] { EXPECT_EQ(g_chars[0].creature_type, 0); }},
    {"T26Rejoin18", 26, 18, [] { bo().health = 20; bo().creature_type = -2000; }, {2}, {answered(kPortalWindow, 2)},
     [] {
       // Turning -2000 back into 0 is the reverse of special 17. The set-up writes that state
       // directly, so this row does not depend on the scouting row having run first.
       EXPECT_EQ(bo().creature_type, 0);
       expect_gathered(50, 13);
     }},
    {"T26Wall19", 26, 19, [] { for (int x : {53, 54, 55}) set_terrain(0, x, 20, 5); }, {},
     {"57:44 [1] -> 1"},
     [] { for (int x : {53, 54, 55}) EXPECT_EQ(get_terrain_at(x, 20), 0) << x; }},
    {"T26Wall19Open", 26, 19, [] { set_terrain(0, 53, 20, 5); }, {}, {},
     [] { EXPECT_EQ(get_terrain_at(53, 20), 5); }},
    {"T26Exit20", 26, 20, nullptr, {}, {}, [] { expect_entered(27, 7, 39); }},
    {"T26Exit20Closed", 26, 20, [] { sdf_at(307, 5) = 1; }, {}, {"99:28 [1] -> 1"},
     [] { expect_stayed(); }},
    {"T26Exit21", 26, 21, nullptr, {}, {}, [] { expect_entered(27, 54, 13); }},
    {"T26Exit21Closed", 26, 21, [] { sdf_at(307, 5) = 1; }, {}, {"99:30 [1] -> 1"}, nullptr},
    {"T26Note25", 26, 25, nullptr, {}, {"99:57 99:58 99:59 99:60 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(26, 16), 1); }},
    {"T26Note25WithItem", 26, 25, [] { g_party.spec_items[39] = 1; }, {},
     {"99:57 99:58 99:59 [1] -> 1"}, nullptr},
    {"T26Note25AfterStory", 26, 25, [] { sdf_at(307, 5) = 1; }, {}, {},
     [] { EXPECT_EQ(sdf_at(26, 16), 0); }},
    {"T26Book28", 26, 28, nullptr, {2},
     {answered(kBookWindow, 2), "99:44 99:45 99:46 99:47 [1] -> 1", "99:48 99:49 99:50 [1] -> 1"},
     nullptr},
    {"T26Sign29", 26, 29, nullptr, {}, {"99:40 [1] -> 1"}, nullptr},
    {"T26Book30", 26, 30, nullptr, {2}, {answered(kBookWindow, 2), kImproveRefused}, nullptr},
    {"T26Book30Closed", 26, 30, nullptr, {1}, {answered(kBookWindow, 1)}, nullptr},

    // Town 27.
    {"T27Arrival1", 27, 1, nullptr, {}, {"99:32 99:33 99:34 99:35 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(27, 1), 20); }},
    {"T27Arrival1WithItem", 27, 1, [] { g_party.spec_items[39] = 1; }, {},
     {"99:32 99:33 99:34 [1] -> 1", "99:36 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(27, 1), 20); }},
    {"T27Altar2Empty", 27, 2, nullptr, {}, {"99:38 99:39 99:40 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(307, 5), 0); expect_marked(2); }},
    {"T27Altar2Declined", 27, 2, [] { g_party.spec_items[39] = 1; }, {1}, {"99:44 99:45 [10 168] -> 1"},
     [] { EXPECT_EQ(g_party.spec_items[39], 1); EXPECT_EQ(sdf_at(307, 5), 0); }},
    {"T27Altar2", 27, 2, [] { g_party.spec_items[39] = 1; on_day(3); }, {2},
     {"99:44 99:45 [10 168] -> 2", "99:50 99:51 99:52 [1] -> 1"},
     [] {
       EXPECT_EQ(sdf_at(27, 2), 20);
       // (307, 5) is a story flag from which several other rows start. With it at 1, town 26
       // closes exits 20 and 21 and drops notes 3 and 25, town 9's special 2 tells its story, and
       // special 30 of this town can start its fire. A change to when it is set reaches all of
       // those.
       EXPECT_EQ(sdf_at(307, 5), 1);
       // The item is used up together with setting the story flag. The declined row must keep both
       // as they were, so that the altar can ask again.
       EXPECT_EQ(g_party.spec_items[39], 0);
       // The current day, set to 3 by on_day(3), goes into entry 1, while town 25's passage writes
       // entry 4.
       EXPECT_EQ(g_party.event_day_override[1], 3);
       EXPECT_EQ(get_field_type(0, 30, 28), kSpreadingField);
       EXPECT_GT(g_chars[0].xp, 0);
     }},
    {"T27Find5", 27, 5, nullptr, {2}, {"99:25 99:26 [11 3] -> 2"},
     [] { EXPECT_EQ(g_party.spec_items[28], 1); EXPECT_EQ(sdf_at(27, 5), 1); }},
    {"T27Sign11", 27, 11, nullptr, {}, {"99:20 [1] -> 1"}, [] { expect_marked(11); }},
    {"T27Door12", 27, 12, nullptr, {}, {}, [] { expect_entered(26, 47, 39); }},
    {"T27Door19", 27, 19, nullptr, {}, {}, [] { expect_entered(26, 12, 40); }},
    {"T27Portal14", 27, 14, nullptr, {2}, {answered(kPortalWindow, 2)}, [] { expect_teleport(5, 59); }},
    {"T27Portal15", 27, 15, nullptr, {2}, {answered(kPortalWindow, 2)}, [] { expect_teleport(59, 59); }},
    {"T27Portal16", 27, 16, nullptr, {2}, {answered(kPortalWindow, 2)}, [] { expect_teleport(59, 3); }},
    {"T27Portal17", 27, 17, nullptr, {2}, {answered(kPortalWindow, 2)}, [] { expect_teleport(4, 4); }},
    {"T27Portal18", 27, 18, nullptr, {2}, {answered(kPortalWindow, 2)}, [] { expect_teleport(57, 4); }},
    {"T27Portal18Declined", 27, 18, nullptr, {1}, {answered(kPortalWindow, 1)}, [] { expect_no_teleport(); }},
    {"T27Sign20", 27, 20, nullptr, {}, {"57:54 [1] -> 1"}, [] { expect_marked(20); }},
    {"T27Lever22", 27, 22, nullptr, {}, {"57:104 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(27, 7), 1); }},
    {"T27Lever22Back", 27, 22, [] { sdf_at(27, 7) = 1; }, {}, {"57:103 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(27, 7), 0); }},
    {"T27Lever22Broken", 27, 22, [] { sdf_at(27, 20) = 1; }, {}, {},
     [] {
       // (27, 20) at 1 means that the vents are broken. Levers 22 and 24 then leave their flags at
       // 0 and show no window, while lever 23 still works in the same state, as T27Lever23
       // expects. Otherwise lever 22 switches (27, 7) between 0 and 1, with a different window
       // each way.
       EXPECT_EQ(sdf_at(27, 7), 0);
       EXPECT_EQ(last_log(), "The lever doesn't do anything. The vents are broken.");
     }},
    {"T27Lever23", 27, 23, [] { sdf_at(27, 20) = 1; }, {}, {"57:105 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(27, 9), 1); }},
    {"T27Lever24", 27, 24, nullptr, {}, {"57:112 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(27, 8), 10); }},
    {"T27Lever24Back", 27, 24, [] { sdf_at(27, 8) = 10; }, {}, {"57:107 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(27, 8), 0); }},
    {"T27Lever24Broken", 27, 24, [] { sdf_at(27, 20) = 1; }, {}, {},
     [] {
       // Lever 24 switches (27, 8) between 0 and 10, not 0 and 1, so a reader that compared the
       // flag with 1 would miss it.
       EXPECT_EQ(sdf_at(27, 8), 0);
       // The same broken flag stops lever 22, but with another line in the log, so the two levers
       // cannot share one message.
       EXPECT_EQ(last_log(), "You pull the lever. Nothing happens.");
     }},
    {"T27Lever25", 27, 25, nullptr, {}, {"57:106 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(27, 19), 1); }},
    {"T27Vent27Open", 27, 27, [] { sdf_at(27, 9) = 1; g_chars[0].health = 100; }, {},
     {"57:59 [1] -> 1"},
     [] {
       // The roll is random, so the row checks a bound: ten dice do at least 10, and 100 - 10 =
       // 90. The vent hurts because (27, 9) is 1, the value that lever 23 sets; at 0,
       // T27Vent27Shut expects the full 100 and another window.
       EXPECT_LE(g_chars[0].health, 90) << "ten dice of 1-10";
       expect_marked(27);
     }},
    {"T27Vent27Shut", 27, 27, [] { g_chars[0].health = 100; }, {}, {"57:58 [1] -> 1"},
     [] { EXPECT_EQ(g_chars[0].health, 100); }},
    {"T27Fire30Early", 27, 30, [] { set_terrain(0, 20, 26, 5); }, {}, {},
     [] { EXPECT_EQ(sdf_at(27, 21), 0); EXPECT_EQ(get_terrain_at(20, 26), 5); }},
    {"T27Fire30", 27, 30,
     [] {
       // The flag set at the altar lets the fire start. T27Fire30Early leaves it at 0 and expects
       // the terrain and (27, 21) to stay as they are.
       sdf_at(307, 5) = 1;
       // Terrain 5 is put on both cells first, so that the 0 expected later is a change made by
       // the special and not what the map held before.
       set_terrain(0, 20, 26, 5);
       set_terrain(0, 23, 35, 5);
     },
     {}, {"99:47 [1] -> 1"},
     [] {
       // This keeps the fire from starting twice: T27Fire30Done begins with both flags at 1 and
       // expects no field at (21, 26).
       EXPECT_EQ(sdf_at(27, 21), 1);
       EXPECT_EQ(get_terrain_at(20, 26), 0);
       EXPECT_EQ(get_terrain_at(23, 35), 0);
       // The fire covers the three cells that follow each cleared one: clearing x 20 in row 26
       // gives 21-23, and clearing x 23 in row 35 gives 24-26.
       for (int x : {21, 22, 23}) EXPECT_EQ(get_field_type(0, x, 26), kSpreadingField) << x;
       for (int x : {24, 25, 26}) EXPECT_EQ(get_field_type(0, x, 35), kSpreadingField) << x;
     }},
    {"T27Fire30Done", 27, 30, [] { sdf_at(307, 5) = 1; sdf_at(27, 21) = 1; }, {}, {},
     [] { EXPECT_EQ(get_field_type(0, 21, 26), 0); }},
    {"T27Ambush31", 27, 31, nullptr, {}, {"99:62 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(27, 12), 1); }},
    {"T27Ambush33", 27, 33, nullptr, {}, {"99:64 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(27, 14), 1); }},
    {"T27Ambush32Done", 27, 32, [] { sdf_at(27, 13) = 1; }, {}, {}, nullptr},
};

// The class adds nothing to its base but is needed for its name: googletest ties TEST_P and
// INSTANTIATE_TEST_SUITE_P together by the fixture class, which keeps this table apart from others
// built on TownPartyCases.
class TownSpecials8To27 : public TownPartyCases {};

// One body serves the whole table, and the row reaches it as the test parameter. Whatever is
// peculiar to one special therefore has to go into its row's set-up or check.
TEST_P(TownSpecials8To27, ShowsAndChanges) { run_with_party(); }

// The name column becomes the last part of the test name, as in
// Rows/TownSpecials8To27.ShowsAndChanges/T26Cure1, which can be used as a filter. Googletest wants
// these names unique and made of letters, digits or underscores and aborts otherwise, so a copied
// row needs a new name.
INSTANTIATE_TEST_SUITE_P(Rows, TownSpecials8To27, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
