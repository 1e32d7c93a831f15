// The specials of towns 44-49 and 97, run through run_special as the game calls them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encounters/specials.h"
#include "encounters/town_cases.h"
#include "encounters/town_world_cases.h"
#include "support/encounter_cases.h"
#include "world/char_record.h"
#include "world/map_fields.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/town_setup.h"

namespace {

using namespace qtest;


// Reads one quest's status by its index. Rows that move a quest on plant 2 beforehand and expect 3
// afterwards, so a status still at 2 means that the special left the quest alone.
int quest(int q) { return g_party.quest_status[q]; }
// Ann at 200 of 200 health, to see what a trap takes.
void sturdy() {
  // The maximum goes up together with the current value, so 200 is full health and not a number
  // above the character's limit. A trap row then only has to find less than 200 or exactly 200,
  // whatever amount the trap takes.
  g_chars[0].max_health = 200;
  g_chars[0].health = 200;
}
// Holds only in rows whose set-up called sturdy(): it compares with the fixed 200 from there, not
// with a health value saved before the special ran.
void expect_unhurt() { EXPECT_EQ(g_chars[0].health, 200); }

// A row gives its name, the town, the special's number, a set-up or nullptr, the scripted answers,
// the dialogs expected in order and a last check or nullptr. In "99:26 [2 98 97] -> 3" the shown
// texts stand before the brackets, the choices inside them and the answer after the arrow. The
// answer is a position counted from 1, not an id, so 3 picks 97. An empty dialog list means that
// the special must stay silent.
const town_case kCases[] = {
    // Town 44.
    {"Find1", 44, 1, nullptr, {2}, {"99:23 [11 3] -> 2"}, [] { EXPECT_EQ(sdf_at(44, 1), 1); }},
    {"Find1Declined", 44, 1, nullptr, {1}, {"99:23 [11 3] -> 1"},
     [] { EXPECT_EQ(sdf_at(44, 1), 0); }},
    {"Note2", 44, 2, nullptr, {}, {"99:41 99:42 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(44, 2), 1); }},
    {"Door11", 44, 11, nullptr, {}, {}, [] { expect_in_town(80, 52, 47); }},
    {"Warning14", 44, 14, nullptr, {2}, {"99:39 [2 90] -> 2", "60:26 [1] -> 1"},
     [] { EXPECT_EQ(g_party.last_special_rect, 14); }},
    {"Warning14Quiet", 44, 14, [] { sdf_at(44, 12) = 1; }, {}, {},
     [] { EXPECT_EQ(g_party.last_special_rect, 14); }},
    // Town 45.
    {"Note1", 45, 1, nullptr, {}, {"99:66 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(45, 1), 1); }},
    {"Find2", 45, 2, nullptr, {2}, {"99:38 99:39 [11 3] -> 2"},
     [] {
       EXPECT_EQ(g_party.spec_items[32], 1);
       // Special 2 of this town records the taking in flag 12, not in the flag of its own number,
       // so flag 2 has to stay 0. The next row plants flag 12 and expects neither a dialog nor the
       // item.
       EXPECT_EQ(sdf_at(45, 12), 1);
       EXPECT_EQ(sdf_at(45, 2), 0);
     }},
    {"Find2Taken", 45, 2, [] { sdf_at(45, 12) = 1; }, {}, {},
     [] { EXPECT_EQ(g_party.spec_items[32], 0); }},
    {"Door14", 45, 14, nullptr, {}, {}, [] { expect_in_town(80, 17, 11); }},
    {"Door15", 45, 15, nullptr, {}, {}, [] { expect_in_town(80, 54, 11); }},
    {"Sign16", 45, 16, nullptr, {}, {"99:26 99:27 99:28 [1] -> 1"}, nullptr},
    {"Sign17", 45, 17, nullptr, {}, {"99:32 99:33 99:34 [1] -> 1"}, nullptr},
    {"Sign18", 45, 18, nullptr, {}, {"99:68 [1] -> 1"}, nullptr},
    // Town 46.
    {"Guards1", 46, 1, nullptr, {}, {"60:63 60:64 [1] -> 1"},
     [] {
       // The value must be exactly 20. Notes such as Note2 leave 1 in their flags, so a special
       // that stored the wrong one of the two would fail here.
       EXPECT_EQ(sdf_at(46, 1), 20);
       // The whole list is compared, so an extra group coming out fails the row just as a missing
       // one does.
       EXPECT_EQ(hidden_groups_out(), (std::vector<int>{1}));
     }},
    {"Altar3First", 46, 3, nullptr, {2}, {"99:20 [54 53] -> 2", "60:101 [1] -> 1"},
     [] {
       // Flag 11 holds the altar's state between visits. From 0, answer 2 makes it 1 and brings
       // out group 2. From 1, the same answer shows 60:102 and leaves the flag at 1. At 2 the
       // special shows 60:108 without offering the choice, and answer 1 from 0 changes nothing.
       EXPECT_EQ(sdf_at(46, 11), 1);
       EXPECT_EQ(g_party.last_special_rect, 3);
       EXPECT_EQ(hidden_groups_out(), (std::vector<int>{2}));
     }},
    {"Altar3Again", 46, 3, [] { sdf_at(46, 11) = 1; },
     {2}, {"99:20 [54 53] -> 2", "60:102 [1] -> 1"},
     [] {
       EXPECT_EQ(sdf_at(46, 11), 1);
       // The second use must not bring group 2 out again, which is why flag 11 has to be read
       // before it is written.
       EXPECT_TRUE(hidden_groups_out().empty());
     }},
    {"Altar3Left", 46, 3, nullptr, {1}, {"99:20 [54 53] -> 1"},
     [] { EXPECT_EQ(sdf_at(46, 11), 0); }},
    {"Altar3Done", 46, 3, [] { sdf_at(46, 11) = 2; }, {}, {"60:108 [1] -> 1"}, nullptr},
    {"Note5", 46, 5, nullptr, {}, {"60:104 60:105 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(46, 5), 1); }},
    {"Note5Later", 46, 5, [] { sdf_at(46, 9) = 1; }, {}, {}, [] { EXPECT_EQ(sdf_at(46, 5), 0); }},
    {"Map11", 46, 11, [] { g_party.quest_status[108] = 2; }, {},
     {"99:32 99:33 99:34 [1] -> 1", "99:35 99:36 99:37 [1] -> 1"},
     [] {
       // The map entry and both dialogs come on each use, while the reward comes once. Here flag
       // 12 starts at 0, so quest 108 goes from 2 to 3, experience is paid and flag 12 becomes 1.
       EXPECT_EQ(g_party.town_visible[22], 1);
       EXPECT_EQ(quest(108), 3);
       // Only a gain is required, which keeps the row independent of the exact amount of the
       // award.
       EXPECT_GT(g_chars[0].xp, 0);
       EXPECT_EQ(sdf_at(46, 12), 1);
     }},
    {"Map11Again", 46, 11, [] { g_party.quest_status[108] = 2; sdf_at(46, 12) = 1; }, {},
     {"99:32 99:33 99:34 [1] -> 1", "99:35 99:36 99:37 [1] -> 1"},
     [] {
       EXPECT_EQ(g_party.town_visible[22], 1);
       // The quest is at 2 exactly as in the row before, and only flag 12 differs. A quest still
       // at 2 and experience still at 0 therefore show that flag 12 is what holds back a second
       // reward.
       EXPECT_EQ(quest(108), 2);
       EXPECT_EQ(g_chars[0].xp, 0);
     }},
    {"Lever12", 46, 12, [] { set_terrain(0, 22, 39, 7); }, {}, {},
     [] {
       // The set-up plants terrain 7 here, so reading 0 proves that the lever changed the square.
       // On an untouched blank square the check could pass without the lever doing anything.
       EXPECT_EQ(get_terrain_at(22, 39), 0);
       EXPECT_EQ(last_log(), "Click.");
       EXPECT_EQ(g_party.last_special_rect, 12);
     }},
    {"Door14Of46", 46, 14, nullptr, {}, {}, [] { expect_in_town(90, 30, 29); }},
    {"Door15Of46", 46, 15, nullptr, {}, {}, [] { expect_in_town(90, 33, 32); }},
    {"Door16Of46", 46, 16, nullptr, {}, {}, [] { expect_in_town(90, 33, 39); }},
    {"Door17Of46", 46, 17, nullptr, {}, {}, [] { expect_in_town(90, 46, 48); }},
    {"Book20", 46, 20, [] { lore(9); }, {2}, {"99:26 [2 118] -> 2", kAnnStudied},
     [] { EXPECT_EQ(g_chars[0].stats_innate[53], 1); }},
    // Town 47.
    {"Key1Taken", 47, 1, [] { set_terrain(0, 9, 27, 7); set_terrain(0, 9, 29, 7); }, {2},
     {"99:38 [11 3] -> 2"},
     [] {
       // Taking the key has several effects in one step: both planted squares drop from 7 to 0,
       // flags 1 and 11 are set and group 3 comes out. Leaving out any of them fails the row.
       EXPECT_EQ(get_terrain_at(9, 27), 0);
       EXPECT_EQ(get_terrain_at(9, 29), 0);
       EXPECT_EQ(sdf_at(47, 1), 1);
       EXPECT_EQ(sdf_at(47, 11), 1);
       EXPECT_EQ(hidden_groups_out(), (std::vector<int>{3}));
     }},
    {"Key1Declined", 47, 1, [] { set_terrain(0, 9, 27, 7); }, {1}, {"99:38 [11 3] -> 1"},
     [] {
       // The planted 7 must survive a refusal, which ties the terrain change to the answer and not
       // to stepping on the square.
       EXPECT_EQ(get_terrain_at(9, 27), 7);
       EXPECT_EQ(sdf_at(47, 1), 0);
       EXPECT_TRUE(hidden_groups_out().empty());
     }},
    {"Gift2", 47, 2, [] { sdf_at(47, 8) = 1; }, {2}, {"99:26 [2 3] -> 2"},
     [] {
       EXPECT_EQ(g_party.spec_items[37], 1);
       EXPECT_EQ(sdf_at(47, 2), 20);
       // Flag 8 is both the condition and the receipt. At 1 the gift is handed over and the flag
       // moves on to 2. At 0, as in Gift2Early, the same choice is offered, but answer 2 leads to
       // 60:110, with no item and flag 2 still at 0.
       EXPECT_EQ(sdf_at(47, 8), 2);
     }},
    {"Gift2Early", 47, 2, nullptr, {2}, {"99:26 [2 3] -> 2", "60:110 [1] -> 1"},
     [] { EXPECT_EQ(g_party.spec_items[37], 0); EXPECT_EQ(sdf_at(47, 2), 0); }},
    {"Trap3", 47, 3, nullptr, {}, {"60:111 [1] -> 1"},
     [] { EXPECT_EQ(get_field_type(0, 15, 48), 6); EXPECT_EQ(g_party.last_special_rect, 3); }},
    {"Guards4", 47, 4, nullptr, {}, {"99:52 [1] -> 1"},
     [] {
       EXPECT_EQ(sdf_at(47, 4), 20);
       EXPECT_EQ(hidden_groups_out(), (std::vector<int>{2}));
     }},
    {"Guards5", 47, 5, [] { set_terrain(0, 46, 23, 7); }, {}, {},
     [] {
       // No dialog goes with this special, so the opened square, the flag and the group are the
       // only evidence that it ran.
       EXPECT_EQ(get_terrain_at(46, 23), 0);
       EXPECT_EQ(sdf_at(47, 5), 20);
       EXPECT_EQ(hidden_groups_out(), (std::vector<int>{1}));
     }},
    {"Note7", 47, 7, nullptr, {}, {"99:23 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(47, 7), 1); }},
    {"Warning9", 47, 9, nullptr, {}, {"60:112 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(47, 10), 1); }},
    {"Warning10After9", 47, 10, [] { sdf_at(47, 10) = 1; }, {}, {}, nullptr},
    {"Rune11", 47, 11, nullptr, {}, {},
     [] {
       EXPECT_EQ(last_log(), "The rune flashes red when you step on it.");
       // Flag 15 makes the rune speak once. Rune11Again plants it at 1 and expects last_log() to
       // be empty, so no line may be written the second time.
       EXPECT_EQ(sdf_at(47, 15), 1);
     }},
    {"Rune11Again", 47, 11, [] { sdf_at(47, 15) = 1; }, {}, {}, [] { EXPECT_EQ(last_log(), ""); }},
    {"Trap18", 47, 18, sturdy, {2}, {"99:28 [2 130] -> 2", "99:30 99:31 [1] -> 1"},
     [] { EXPECT_LT(g_chars[0].health, 200); }},
    {"Trap19", 47, 19, sturdy, {2}, {"99:28 [2 130] -> 2", "99:30 99:31 99:32 [1] -> 1"},
     [] { EXPECT_LT(g_chars[0].health, 200); }},
    {"Trap19Left", 47, 19, sturdy, {1}, {"99:28 [2 130] -> 1"}, [] { expect_unhurt(); }},
    {"Book20Of47", 47, 20, [] { lore(20); }, {2}, {thick_book(2), kAnnStudied},
     [] { EXPECT_EQ(g_chars[0].stats_innate[72], 1); }},
    {"Book20Closed", 47, 20, [] { lore(20); }, {1}, {thick_book(1)},
     [] { EXPECT_EQ(g_chars[0].stats_innate[72], 0); }},
    {"Sign21", 47, 21, nullptr, {}, {"60:72 [1] -> 1", "99:33 [1] -> 1"},
     [] { EXPECT_EQ(g_party.spec_items[64], 1); EXPECT_EQ(sdf_at(47, 14), 1); }},
    {"Sign21Again", 47, 21, [] { sdf_at(47, 14) = 1; }, {}, {"60:72 [1] -> 1"},
     [] { EXPECT_EQ(g_party.spec_items[64], 0); }},
    // Town 48.
    {"Meeting1Fight", 48, 1, nullptr, {2}, {"99:26 [2 98 97] -> 2", "60:76 [1] -> 1"},
     [] {
       // Answers 2 and 3 both finish the meeting with 20 in its flag, but only 2 brings out group
       // 3. Answer 1 leaves the flag at 0, so walking away does not use the meeting up.
       EXPECT_EQ(sdf_at(48, 1), 20);
       EXPECT_EQ(hidden_groups_out(), (std::vector<int>{3}));
     }},
    {"Meeting1Talk", 48, 1, nullptr, {3}, {"99:26 [2 98 97] -> 3", "60:77 [1] -> 1"},
     [] {
       EXPECT_EQ(sdf_at(48, 1), 20);
       EXPECT_TRUE(hidden_groups_out().empty());
     }},
    {"Meeting1Left", 48, 1, nullptr, {1}, {"99:26 [2 98 97] -> 1"},
     [] { EXPECT_EQ(sdf_at(48, 1), 0); EXPECT_EQ(g_party.last_special_rect, 1); }},
    {"Guards2", 48, 2, nullptr, {}, {"60:80 [1] -> 1"},
     [] {
       EXPECT_EQ(sdf_at(48, 2), 20);
       EXPECT_EQ(hidden_groups_out(), (std::vector<int>{2}));
     }},
    {"Hall3", 48, 3, nullptr, {}, {"99:20 99:21 99:22 99:23 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(48, 3), 20); }},
    // Towns 49 and 97: the switches and their traps.
    {"Switch1Armed", 49, 1, nullptr, {3}, {"99:44 [2 27 145] -> 3", "60:118 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(49, 12), 1); EXPECT_EQ(g_party.last_special_rect, 1); }},
    {"Switch3Looked", 49, 3, nullptr, {2}, {"99:44 [2 27 145] -> 2", "60:117 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(49, 14), 0); }},
    {"Switch2In97", 97, 2, nullptr, {3}, {"99:44 [2 27 145] -> 3", "65:118 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(49, 13), 1); EXPECT_EQ(sdf_at(97, 13), 0); }},
    {"Trap15Unarmed", 49, 15, sturdy, {}, {"60:119 [1] -> 1"},
     [] { EXPECT_LT(g_chars[0].health, 200); EXPECT_EQ(g_party.last_special_rect, 15); }},
    {"Trap14Armed", 49, 14, [] { sturdy(); sdf_at(49, 12) = 1; }, {}, {"60:120 [1] -> 1"},
     [] { expect_unhurt(); EXPECT_EQ(sdf_at(49, 17), 1); }},
    {"Trap16ArmedTold", 97, 16, [] { sturdy(); sdf_at(49, 14) = 1; sdf_at(49, 19) = 1; }, {}, {},
     [] { expect_unhurt(); }},
    {"Trap16In97", 97, 16, sturdy, {}, {"65:119 [1] -> 1"},
     [] { EXPECT_LT(g_chars[0].health, 200); }},
    // The finds, notes and books.
    {"Note4", 49, 4, nullptr, {}, {"99:93 99:94 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(49, 4), 1); }},
    {"Note4In97", 97, 4, nullptr, {}, {"99:93 99:94 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(97, 4), 1); EXPECT_EQ(sdf_at(49, 4), 0); }},
    {"Find5Taken", 49, 5, [] { g_party.quest_status[13] = 2; g_party.quest_status[14] = 2; },
     {2}, {"99:32 [11 3] -> 2"},
     [] {
       // Flag 11 records that the find was seen, whether it is taken or refused, and both rows end
       // with it at 1. The portal rows further down need this same flag, so a refusal does not
       // keep the portal shut.
       EXPECT_EQ(sdf_at(49, 11), 1);
       EXPECT_EQ(quest(13), 3);
       EXPECT_EQ(quest(14), 3);
       EXPECT_GT(g_chars[0].xp, 0);
     }},
    {"Find5Refused", 49, 5, [] { g_party.quest_status[13] = 2; }, {1}, {"99:32 [11 3] -> 1"},
     [] {
       EXPECT_EQ(sdf_at(49, 11), 1);
       // Only taking the find moves the quest from 2 to 3 and pays experience; after a refusal
       // both keep their starting values although flag 11 is set.
       EXPECT_EQ(quest(13), 2);
       EXPECT_EQ(g_chars[0].xp, 0);
     }},
    {"Find6", 49, 6, nullptr, {2}, {"99:38 [11 3] -> 2"}, [] { EXPECT_EQ(sdf_at(49, 6), 1); }},
    {"Note8", 49, 8, nullptr, {}, {"60:124 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(49, 8), 1); }},
    {"Note8In97", 97, 8, nullptr, {}, {"65:124 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(97, 8), 1); EXPECT_EQ(sdf_at(49, 8), 0); }},
    {"Gift9", 49, 9, nullptr, {}, {"99:20 [1] -> 1"},
     [] { EXPECT_EQ(g_party.spec_items[13], 1); EXPECT_EQ(sdf_at(49, 9), 20); }},
    {"Book10", 49, 10, nullptr, {2},
     {thick_book(2), "99:68 99:69 99:70 99:71 [1] -> 1", "99:72 99:73 99:74 [1] -> 1"}, nullptr},
    {"Talk11", 49, 11, nullptr, {2},
     {"99:20 [2 60] -> 2", "99:26 99:27 99:28 99:29 [1] -> 1", "99:30 99:31 99:32 [1] -> 1"}, nullptr},
    {"Talk11Left", 49, 11, nullptr, {1}, {"99:20 [2 60] -> 1"}, nullptr},
    {"Gift25", 49, 25, [] { g_party.spec_items[13] = 3; }, {}, {"99:22 [1] -> 1"},
     [] { EXPECT_EQ(g_party.spec_items[13], 1); EXPECT_EQ(sdf_at(49, 16), 20); }},
    {"Gift25Done", 49, 25, [] { g_party.spec_items[13] = 3; sdf_at(49, 16) = 20; }, {}, {},
     [] { EXPECT_EQ(g_party.spec_items[13], 3); }},
    {"Sign30", 49, 30, nullptr, {}, {"99:80 [1] -> 1"}, nullptr},
    {"Sign33", 49, 33, nullptr, {}, {"99:87 [1] -> 1"}, nullptr},
    {"Sign37", 97, 37, nullptr, {}, {"99:91 [1] -> 1"}, nullptr},
    // The portal and its button.
    {"PortalUnfound", 49, 12, nullptr, {2}, {"99:56 [2 15] -> 2", "60:125 [1] -> 1"},
     [] {
       // With flag 11 at 0 the portal still offers its choice, but answer 2 only leads to 60:125
       // and its state in flag 15 stays 0.
       EXPECT_EQ(sdf_at(49, 15), 0);
       EXPECT_TRUE(hidden_groups_out().empty());
     }},
    {"PortalOpens", 49, 12, [] { sdf_at(49, 11) = 1; },
     {2}, {"99:56 [2 15] -> 2", "60:126 60:127 [1] -> 1"},
     [] {
       // Flag 15 is the portal's state. Entering at 0 with flag 11 set makes it 1; at 1 the portal
       // shows 60:129 and offers no choice; the button of special 22 moves 1 to 2; at 2 answer 2
       // carries the party away. The switches and the portal keep their state under town 49 even
       // when they run in town 97: Switch2In97 sets flag 13 of 49 and leaves that of 97 clear.
       // Notes do not share, as Note4In97 shows.
       EXPECT_EQ(sdf_at(49, 15), 1);
       // Opening and travelling are separate steps: the first entry brings out group 1 but must
       // leave the party where it stands.
       expect_stayed();
       EXPECT_EQ(hidden_groups_out(), (std::vector<int>{1}));
     }},
    {"PortalWaiting", 49, 12, [] { sdf_at(49, 11) = 1; sdf_at(49, 15) = 1; }, {}, {"60:129 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(49, 15), 1); }},
    {"PortalUsed", 49, 12, [] { sdf_at(49, 11) = 1; sdf_at(49, 15) = 2; }, {2},
     {"99:56 [2 15] -> 2", "60:128 [1] -> 1"},
     [] {
       EXPECT_EQ(sdf_at(308, 6), 3);
       // The outdoor position is rewritten along with the town, so both are checked. A jump that
       // changed only the town would leave the party's old place on the outdoor map behind.
       EXPECT_EQ(g_party.outdoor_loc.x, 428);
       EXPECT_EQ(g_party.outdoor_loc.y, 422);
       expect_in_town(45, 9, 13);
     }},
    {"PortalUsedFrom97", 97, 12, [] { sdf_at(49, 11) = 1; sdf_at(49, 15) = 2; }, {2},
     {"99:56 [2 15] -> 2", "65:128 [1] -> 1"}, [] { expect_in_town(45, 9, 13); }},
    {"PortalLeft", 49, 12, [] { sdf_at(49, 11) = 1; sdf_at(49, 15) = 2; }, {1}, {"99:56 [2 15] -> 1"},
     [] { expect_stayed(); EXPECT_EQ(sdf_at(308, 6), 0); }},
    {"ButtonTooEarly", 49, 22, nullptr, {2}, {"99:50 [2 17] -> 2"},
     [] { EXPECT_EQ(last_log(), "  charged up."); EXPECT_EQ(sdf_at(49, 15), 0); }},
    {"ButtonCharges", 49, 22, [] { sdf_at(49, 15) = 1; },
     {2}, {"99:50 [2 17] -> 2", "60:123 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(49, 15), 2); }},
    {"ButtonCharged", 49, 22, [] { sdf_at(49, 15) = 2; }, {2}, {"99:50 [2 17] -> 2"},
     [] { EXPECT_EQ(last_log(), "You press the button. Nothing happens."); }},
    {"ButtonLeft", 49, 22, [] { sdf_at(49, 15) = 1; }, {1}, {"99:50 [2 17] -> 1"},
     [] { EXPECT_EQ(sdf_at(49, 15), 1); }},
};

// Adds nothing to its base, which supplies run_case(). The separate type gives this table a suite
// name of its own.
class TownSpecials44To49 : public TownWorldCases {};

// One body serves the whole table. Dialogs use up a row's answers in order and get 1 once the list
// is empty: in Book10 the single 2 goes to the book, and the two dialogs after it are closed with
// 1.
TEST_P(TownSpecials44To49, ShowsAndChanges) { run_case(); }

// The row's name becomes the test's name, so it must be unique within this table and made of
// letters, digits and underscores. That is why town 46 has Door14Of46 beside the Door14 of town
// 45.
INSTANTIATE_TEST_SUITE_P(Rows, TownSpecials44To49, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
