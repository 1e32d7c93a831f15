// The specials of towns 128 and 150-177, run through run_special as the game calls them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encounters/town_case_world.h"
#include "encounters/town_cases.h"
#include "support/test_world.h"
#include "ui/message_log.h"
#include "world/char_record.h"
#include "world/map_fields.h"
#include "world/party_record.h"

namespace {

using namespace qtest;
using groups = std::vector<int16_t>;

// The record of the beds window without its answer: a row adds " -> 1" or " -> 2". The quoted text
// stops after 30 characters and the brackets hold the buttons. This is a plain pointer, so a row
// must join it to a std::string; two char pointers can't be added with +.
constexpr const char* kBeds = "'There are several comfortable,' [2 49]";
// Special 14 of town 163, special 15 of town 171 and special 2 of town 164 all open with this
// window, so the windows after it and the stats tell those rows apart.
constexpr const char* kScrolls = "'There are several parchment sc' [37 38]";
// The window after a lesson that raises an entry of stats_innate. It has one button, so the answer
// can be part of the constant. The text names the learner, so these rows need slot 0 to be called
// Ann.
constexpr const char* kStudied =
    "'You can improve your knowledge' 'With work, you gain more profi' "
    "'Ann gains advanced knowledge o' [1] -> 1";
// One such window opens for each mark gained in stats_acquired, so a row repeats this constant:
// four times for marks 40, 43, 44 and 45, three times for 70, 74 and 81.
constexpr const char* kLearnt =
    "'You can gain basic knowledge o' 'With work, those who don't kno' "
    "'Ann gains basic knowledge of t' [1] -> 1";

// The log is a ring and g_log_next is the slot written next, so the newest line lies one slot
// back. Adding kLogLines - 1 instead of subtracting 1 keeps the index from going negative: with
// g_log_next at 0 it gives kLogLines - 1, the last slot.
int16_t last_log_kind() { return g_log_kinds[(g_log_next + kLogLines - 1) % kLogLines]; }
// Sets the total that the lessons test, for slot 0 alone. The rows show 4 to be enough for the
// basic lessons of specials 14 and 15, 12 for Scrolls2 and 13 for Lesson17.
void lore(int16_t total) { g_chars[0].stats_innate[21] = total; }
// The spreading field lies on exactly these of the trap squares.
void fields_on(std::vector<location> squares) {
  // The first three squares belong to trap 3 and the last four to trap 4. Both sets are looked at
  // each time, so a trap that strikes on the other one's squares fails too. A square passed in but
  // absent from this list is not checked at all; add a new trap's squares here.
  for (const location& at : {location{32, 14}, {49, 32}, {34, 48}, {31, 24}, {33, 24}, {32, 23},
                             {32, 25}}) {
    // Starts false, so an empty argument demands that all seven squares are bare, which is how the
    // arming rows use it.
    bool expected = false;
    for (const location& s : squares) expected = expected || (s.x == at.x && s.y == at.y);
    EXPECT_EQ(get_field_type(0, at.x, at.y), expected ? kSpreadingField : 0) << at.x << "," << at.y;
  }
}

using Fixture = TownWorldCases;

// A row holds its name, the town, the special's number, a setup or nullptr, the answers, the
// windows expected and a check or nullptr. Answers are used up in order by windows with a choice;
// a window whose one button is [1] needs no entry. Names become test names, so they must be unique
// and made of letters, digits and underscores.
const town_case kCases[] = {
    // Town 155.
    {"Shrine155Revives", 155, 1, Fixture::fallen_member, {2},
     {"99:20 [2 49] -> 2", "99:26 99:27 99:28 99:29 [1] -> 1"},
     [] {
       // The health regained isn't pinned to one number, so the row accepts 1 to 8. Passage3Rest
       // differs: there the fallen member must end at exactly 1.
       EXPECT_GE(g_chars[1].health, 1);
       EXPECT_LE(g_chars[1].health, 8);
       // This value opens special 2 (Find155) and makes a second visit to the shrine show 99:34
       // instead of the four texts (Shrine155Again).
       EXPECT_EQ(sdf_at(155, 11), 20);
       // Braces make a list with the one element 1. groups(1) would be a list holding a single 0.
       EXPECT_EQ(woken(), groups{1});
       expect_teleport(24, 28);
       EXPECT_EQ(g_party.last_special_rect, 1);
     }},
    {"Shrine155Again", 155, 1, [] { sdf_at(155, 11) = 20; }, {2},
     {"99:20 [2 49] -> 2", "99:34 [1] -> 1"},
     [] {
       expect_teleport(24, 28);
       // The group came out on the first visit. With the flag at 20 the party is still moved, but
       // nobody wakes again.
       EXPECT_EQ(woken(), groups{});
     }},
    {"Shrine155Left", 155, 1, Fixture::fallen_member, {1}, {"99:20 [2 49] -> 1"},
     [] {
       // Declining leaves the fallen member at -1 and the flag at 0, so the shrine can still be
       // used later.
       EXPECT_EQ(g_chars[1].health, -1);
       EXPECT_EQ(sdf_at(155, 11), 0);
       stayed();
     }},
    {"Find155Closed", 155, 2, nullptr, {}, {}, [] { EXPECT_EQ(g_party.last_special_rect, 2); }},
    {"Find155", 155, 2, [] { sdf_at(155, 11) = 20; }, {2}, {"99:32 [11 3] -> 2"},
     [] {
       EXPECT_EQ(count_party_items(449), 1);
       EXPECT_EQ(sdf_at(155, 2), 1);
     }},
    {"Special5In155", 155, 5, nullptr, {}, {}, nullptr},
    {"Special5In150", 150, 5, nullptr, {}, {}, nullptr},
    // Towns 150-154: town 150's flag ends the meeting in town 150 only.
    {"Meeting1", 151, 1, nullptr, {2}, {"99:20 [2 30] -> 2", "71:2 [1] -> 1"},
     [] {
       // The flag is kept under town 150 although the special runs in town 151.
       EXPECT_EQ(sdf_at(150, 1), 20);
       // Guards against the flag being stored under the town the party is in, as special 7 does in
       // town 153.
       EXPECT_EQ(sdf_at(151, 1), 0);
       EXPECT_EQ(woken(), groups{1});
     }},
    {"Meeting1Left", 150, 1, nullptr, {1}, {"99:20 [2 30] -> 1"},
     [] {
       EXPECT_EQ(sdf_at(150, 1), 0);
       EXPECT_EQ(woken(), groups{});
     }},
    {"Find2", 152, 2, nullptr, {2}, {"99:26 [11 3] -> 2", "71:3 [1] -> 1"},
     [] { EXPECT_EQ(count_party_items(485), 1); }},
    {"Find2Left", 152, 2, nullptr, {1}, {"99:26 [11 3] -> 1"},
     [] { EXPECT_EQ(sdf_at(152, 2), 0); }},
    {"Find7", 153, 7, nullptr, {2}, {"99:20 99:21 [11 3] -> 2"},
     [] {
       EXPECT_EQ(count_party_items(27), 1);
       EXPECT_EQ(sdf_at(153, 7), 1);
     }},
    {"Sign8", 154, 8, nullptr, {}, {"99:23 [1] -> 1"}, nullptr},
    {"Sign9", 150, 9, nullptr, {}, {"99:24 99:25 [1] -> 1"}, nullptr},
    // Towns 128 and 156-158.
    {"Find1", 156, 1, nullptr, {2}, {"99:20 [11 3] -> 2"},
     [] {
       EXPECT_EQ(count_party_items(228), 1);
       // Here the flag does belong to the current town, unlike the shared flag of Meeting1.
       EXPECT_EQ(sdf_at(156, 1), 1);
       EXPECT_EQ(g_party.last_special_rect, 1);
     }},
    {"Wave4", 157, 4, nullptr, {}, {"71:20 71:21 [1] -> 1"},
     [] {
       // Each town counts its own wave: Wave4In128 starts with this same flag at 20 and the wave
       // still comes in town 128, with texts from 68 instead of 71.
       EXPECT_EQ(sdf_at(157, 4), 20);
       EXPECT_EQ(woken(), groups{1});
     }},
    {"Wave4In128", 128, 4, [] { sdf_at(157, 4) = 20; }, {}, {"68:20 68:21 [1] -> 1"},
     [] { EXPECT_EQ(woken(), groups{1}); }},
    {"Find5Left", 158, 5, nullptr, {1}, {"99:20 [11 3] -> 1"},
     [] {
       EXPECT_EQ(sdf_at(158, 5), 0);
       EXPECT_EQ(g_party.last_special_rect, 5);
     }},
    {"Once6", 128, 6, nullptr, {}, {"68:28 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(128, 6), 1); }},
    {"Once7", 156, 7, nullptr, {}, {"99:22 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(156, 7), 1); }},
    {"Find8Closed", 158, 8, nullptr, {}, {}, nullptr},
    {"Find8", 158, 8, [] { sdf_at(158, 13) = 1; }, {2}, {"99:39 99:40 [11 3] -> 2"},
     [] {
       EXPECT_EQ(count_party_items(450), 1);
       EXPECT_EQ(sdf_at(158, 8), 1);
     }},
    {"Tale11", 128, 11, nullptr, {}, {"99:26 99:27 99:28 [1] -> 1", "99:29 99:30 99:31 [1] -> 1"},
     nullptr},
    {"Tale12", 157, 12, nullptr, {}, {"99:32 99:33 99:34 [1] -> 1", "99:35 99:36 99:37 [1] -> 1"},
     nullptr},
    // The boat with exactly the fare: taken without a message, and the party rides to town 4.
    {"BoatPaid", 128, 15, [] { g_party.coins = 10; landing_towns(4); }, {2},
     {"99:20 [2 163] -> 2", "68:29 [1] -> 1"},
     [] {
       // The fare is 10, so a purse of exactly 10 is enough and ends at 0. The town in the first
       // argument is the one that landing_towns made ready in the setup.
       EXPECT_EQ(g_party.coins, 0);
       EXPECT_FALSE(logged("You lose 10 coins."));
       expect_landed(4, 11, 47, 11, 315, 800);
     }},
    {"BoatTooPoor", 156, 15, [] { g_party.coins = 9; }, {2}, {"99:20 [2 163] -> 2"},
     [] {
       // One coin short of the fare of 10. The refusal comes after the party has chosen to board,
       // and as a log line, not a window, so the expected windows end with the question.
       EXPECT_EQ(last_log(), "Board Boat: You don't have enough money.");
       EXPECT_EQ(last_log_kind(), 0);
       EXPECT_EQ(g_party.coins, 9);
       stayed();
     }},
    {"BoatDeclined", 128, 15, nullptr, {1}, {"99:20 [2 163] -> 1"},
     [] {
       // The setup is nullptr, so 100 is what the fixture puts in the purse. Find4 relies on the
       // same start.
       EXPECT_EQ(g_party.coins, 100);
       stayed();
     }},
    {"BoatGone", 157, 15, [] { sdf_at(128, 12) = 1; }, {}, {}, stayed},
    {"Sign21", 158, 21, nullptr, {}, {"99:24 [1] -> 1"}, nullptr},
    {"Sign22", 128, 22, nullptr, {}, {"99:26 [1] -> 1"}, nullptr},
    // Towns 159-162.
    {"Once1", 160, 1, nullptr, {}, {"72:1 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(160, 1), 1); }},
    {"Attack2", 161, 2, [] { on_day(209); }, {}, {"72:4 72:5 [1] -> 1"},
     [] {
       EXPECT_EQ(sdf_at(161, 2), 20);
       // The extra parentheses are needed: the preprocessor doesn't see braces as grouping, and
       // the comma would split the list into two macro arguments.
       EXPECT_EQ(woken(), (groups{1, 2}));
     }},
    {"Attack2Day210", 161, 2, [] { on_day(210); }, {}, {},
     [] {
       // Day 209 is the last day of the attack and day 210 the first without it. The flag stays at
       // 0, so a visit that comes too late isn't recorded as an attack that took place.
       EXPECT_EQ(sdf_at(161, 2), 0);
       EXPECT_EQ(woken(), groups{});
     }},
    {"Attack2In159After161", 159, 2, [] { sdf_at(161, 2) = 20; }, {}, {"71:4 71:5 [1] -> 1"},
     [] { EXPECT_EQ(woken(), (groups{1, 2})); }},
    {"Find4Closed", 162, 4, nullptr, {}, {}, [] { EXPECT_EQ(g_party.last_special_rect, 4); }},
    {"Find4", 162, 4, [] { sdf_at(158, 11) = 1; }, {2}, {"99:20 99:21 [11 3] -> 2"},
     [] {
       EXPECT_EQ(count_party_items(473), 1);
       // The purse starts at 100, so the find is worth 200 coins.
       EXPECT_EQ(g_party.coins, 300);
       EXPECT_EQ(sdf_at(162, 4), 1);
     }},
    {"Lever20", 159, 20, nullptr, {}, {},
     [] {
       EXPECT_EQ(last_log(), "Error: Lever code stayed in.");
       // Kind 3 sets this error line apart from an ordinary refusal, which BoatTooPoor finds to be
       // of kind 0.
       EXPECT_EQ(last_log_kind(), 3);
     }},
    {"Sign21In160", 160, 21, nullptr, {}, {"99:27 99:28 [1] -> 1"}, nullptr},
    // Towns 163 and 171.
    {"Find3", 171, 3, nullptr, {2}, {"99:20 [11 3] -> 2"},
     [] { EXPECT_EQ(count_party_items(101), 1); }},
    {"Warning4", 163, 4, nullptr, {}, {"72:1 [1] -> 1"},
     [] { EXPECT_EQ(g_party.last_special_rect, 4); }},
    {"Warning4Later", 171, 4, [] { sdf_at(171, 9) = 1; }, {}, {}, nullptr},
    {"Once5", 171, 5, nullptr, {}, {"73:16 73:17 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(171, 5), 1); }},
    {"Beds6", 163, 6, [] { g_chars[0].health = 3; }, {2},
     {kBeds + std::string(" -> 2"), "72:18 [1] -> 1"},
     [] {
       expect_teleport(40, 44, 2);
       EXPECT_EQ(g_chars[0].health, g_chars[0].max_health);
     }},
    {"Beds6Declined", 163, 6, nullptr, {1}, {kBeds + std::string(" -> 1")}, stayed},
    {"MageScrolls14", 163, 14, [] { lore(4); }, {2},
     {kScrolls + std::string(" -> 2"), "99:36 [1] -> 1", kLearnt, kLearnt, kLearnt, kLearnt},
     [] {
       for (int mark : {40, 43, 44, 45}) EXPECT_EQ(g_chars[0].stats_acquired[mark], 1) << mark;
       // Mark 41 lies between the marks taught, so a lesson that filled the whole range from 40 to
       // 45 would be caught.
       EXPECT_EQ(g_chars[0].stats_acquired[41], 0);
     }},
    {"MageScrollsLeft", 163, 14, [] { lore(4); }, {1}, {kScrolls + std::string(" -> 1")},
     [] { EXPECT_EQ(g_chars[0].stats_acquired[40], 0); }},
    {"PriestScrolls15", 171, 15, [] { lore(4); }, {2},
     {kScrolls + std::string(" -> 2"), "99:38 99:39 [1] -> 1", kLearnt, kLearnt, kLearnt},
     [] {
       for (int mark : {70, 74, 81}) EXPECT_EQ(g_chars[0].stats_acquired[mark], 1) << mark;
     }},
    {"Lesson17Early", 171, 17, [] { sdf_at(171, 11) = 1; g_party.spec_items[64] = 2; }, {2},
     {"99:44 [2 24] -> 2", "99:28 [1] -> 1"}, nullptr},
    {"Lesson17", 171, 17,
     [] {
       // The flag must have reached 2. Lesson17Early has the same two items but the flag at 1, and
       // gets no further than 99:28.
       sdf_at(171, 11) = 2;
       g_party.spec_items[64] = 2;
       lore(13);
     },
     {2}, {"99:44 [2 24] -> 2", "99:30 [1] -> 1", "99:33 99:34 [1] -> 1", kStudied},
     [] { EXPECT_EQ(g_chars[0].stats_innate[88], 1); }},
    {"Lesson17OneItem", 171, 17,
     [] {
       sdf_at(171, 11) = 2;
       g_party.spec_items[64] = 1;
       // The total is higher than the 13 that succeeds in Lesson17, so the refusal can come only
       // from holding one item instead of two.
       lore(14);
     },
     {2}, {"99:44 [2 24] -> 2", "99:30 99:31 [1] -> 1"},
     [] { EXPECT_EQ(g_chars[0].stats_innate[88], 0); }},
    {"Lesson17Left", 163, 17, [] { sdf_at(171, 11) = 2; }, {1}, {"99:44 [2 24] -> 1"}, nullptr},
    {"Sign20", 163, 20, nullptr, {}, {"99:38 [1] -> 1"}, nullptr},
    {"Sign21In171", 171, 21, nullptr, {}, {"99:40 [1] -> 1"}, nullptr},
    // Towns 164-166.
    {"Wave1", 165, 1, nullptr, {}, {"72:12 [1] -> 1"},
     [] {
       // The wave was met in town 165, yet its flag is kept under town 166.
       EXPECT_EQ(sdf_at(166, 1), 20);
       EXPECT_EQ(woken(), groups{1});
     }},
    {"Scrolls2", 164, 2, [] { lore(12); }, {2},
     {kScrolls + std::string(" -> 2"), "72:13 [1] -> 1", kStudied},
     [] { EXPECT_EQ(g_chars[0].stats_innate[84], 1); }},
    {"Find3Closed", 166, 3, nullptr, {}, {}, [] { EXPECT_EQ(g_party.last_special_rect, 3); }},
    {"Find3In166", 166, 3, [] { sdf_at(218, 11) = 1; }, {2}, {"99:20 99:21 [11 3] -> 2"},
     [] { EXPECT_EQ(count_party_items(331), 1); }},
    {"WayBack11", 164, 11, [] { g_party.outdoor_loc = {120, 40}; landing_towns(16); }, {2},
     {"99:20 [54 53] -> 2", "72:8 [1] -> 1"},
     [] { expect_landed(16, 38, 57, 120, 40, 800); }},
    {"WayBack11Declined", 166, 11, nullptr, {1}, {"99:20 [54 53] -> 1"}, stayed},
    // Town 173.
    {"Find1In173", 173, 1, nullptr, {2}, {"99:26 [11 3] -> 2"},
     [] {
       EXPECT_EQ(count_party_items(247), 1);
       EXPECT_EQ(sdf_at(173, 1), 1);
     }},
    // The party's members 0-3 that are there are afflicted, not the ally in slot 4.
    {"Gift2", 173, 2, Fixture::three_members, {2},
     {"99:20 99:21 [54 53] -> 2", "73:21 [1] -> 1"},
     [] {
       EXPECT_EQ(count_party_items(435), 2);
       EXPECT_EQ(count_party_items(439), 2);
       EXPECT_EQ(sdf_at(173, 2), 20);
       // Flags 9 and 4 and the waking of group 1 are the same outcome as special 4 gives by itself
       // (Guards4). The gift brings the guards out early.
       EXPECT_EQ(sdf_at(173, 9), 1);
       EXPECT_EQ(sdf_at(173, 4), 20);
       EXPECT_EQ(woken(), groups{1});
       for (int slot : {0, 1}) {
         EXPECT_EQ(status_of(slot, 3), 8) << slot;
         EXPECT_EQ(status_of(slot, 37), 8) << slot;
       }
       // Slot 4 is filled by three_members, so a 0 here means he was passed over, not that nobody
       // stood there.
       EXPECT_EQ(status_of(4, 3), 0);
     }},
    {"Gift2AfterTheGuards", 173, 2, [] { sdf_at(173, 4) = 20; }, {2},
     {"99:20 99:21 [54 53] -> 2"},
     [] {
       EXPECT_EQ(count_party_items(435), 2);
       EXPECT_EQ(sdf_at(173, 2), 20);
       // With flag 4 already at 20 the gift is still handed over, but the guards' part is skipped
       // as a whole: no flag 9, no group and no affliction.
       EXPECT_EQ(sdf_at(173, 9), 0);
       EXPECT_EQ(woken(), groups{});
       EXPECT_EQ(status_of(0, 3), 0);
     }},
    {"Gift2Left", 173, 2, nullptr, {1}, {"99:20 99:21 [54 53] -> 1"},
     [] {
       EXPECT_EQ(count_party_items(435), 0);
       EXPECT_EQ(sdf_at(173, 2), 0);
     }},
    {"Passage3Rest", 173, 3, [] { sdf_at(173, 9) = 1; Fixture::fallen_member(); }, {2},
     {"99:32 [2 49] -> 2", "73:23 [1] -> 1"},
     [] {
       expect_teleport(16, 31);
       // fallen_member leaves slot 1 at -1 and the rest brings him to exactly 1. Flag 9, set
       // beforehand, is what makes this passage a rest instead of a test of slot 0's stat 27.
       EXPECT_EQ(g_chars[1].health, 1);
       EXPECT_EQ(g_party.game_time, 800u);
       EXPECT_EQ(g_party.last_special_rect, 3);
     }},
    {"Passage3EndsTheGame", 173, 3, [] { g_chars[0].stats_innate[27] = 2; }, {2},
     {"99:32 [2 49] -> 2", "99:34 99:35 [1] -> 1"},
     [] {
       // Stat 27 at 2 is too little and at 3 is enough, as Passage3Guards shows. The failure is
       // seen in slot 0's creature_type, which goes from 0 to -1.
       EXPECT_EQ(g_chars[0].creature_type, -1);
       EXPECT_EQ(sdf_at(173, 9), 0);
     }},
    {"Passage3Guards", 173, 3, [] { g_chars[0].stats_innate[27] = 3; }, {2},
     {"99:32 [2 49] -> 2", "99:37 99:38 99:39 [1] -> 1"},
     [] {
       EXPECT_EQ(g_chars[0].creature_type, 0);
       EXPECT_EQ(sdf_at(173, 9), 1);
       EXPECT_EQ(sdf_at(173, 4), 20);
       EXPECT_EQ(woken(), groups{1});
       // Passing the test brings out the guards and also moves the party to the square where the
       // rest ends.
       expect_teleport(16, 31);
     }},
    {"Passage3Left", 173, 3, nullptr, {1}, {"99:32 [2 49] -> 1"}, stayed},
    {"Guards4", 173, 4, nullptr, {}, {"73:25 [1] -> 1"},
     [] {
       EXPECT_EQ(sdf_at(173, 9), 1);
       EXPECT_EQ(sdf_at(173, 4), 20);
       EXPECT_EQ(woken(), groups{1});
     }},
    {"Door6Before", 173, 6, nullptr, {}, {"73:26 [1] -> 1"},
     [] { EXPECT_EQ(g_party.last_special_rect, 6); }},
    {"Door6After", 173, 6, [] { sdf_at(173, 9) = 1; }, {}, {"73:27 [1] -> 1"}, nullptr},
    {"Sign11Before", 173, 11, nullptr, {}, {"99:28 [1] -> 1"},
     [] { EXPECT_EQ(g_party.last_special_rect, 11); }},
    {"Sign11After", 173, 11, [] { sdf_at(173, 9) = 1; }, {}, {"99:29 [1] -> 1"}, nullptr},
    // Towns 174-177: the traps arm on the first step and strike on the next.
    {"Wave2", 175, 2, nullptr, {}, {"73:16 [1] -> 1"},
     [] {
       EXPECT_EQ(sdf_at(175, 2), 20);
       EXPECT_EQ(woken(), groups{1});
     }},
    {"Trap3Arms", 176, 3, nullptr, {}, {},
     [] {
       // The first step only sets flag 11. Trap 3's own flag and the squares must be untouched, or
       // the trap would have struck a step too soon.
       EXPECT_EQ(sdf_at(176, 11), 1);
       EXPECT_EQ(sdf_at(176, 3), 0);
       fields_on({});
       EXPECT_EQ(g_party.last_special_rect, 3);
     }},
    {"Trap3Strikes", 174, 3, [] { sdf_at(176, 11) = 1; }, {}, {"73:17 73:18 [1] -> 1"},
     [] {
       // Town 174 reads the arming flag of town 176 and stores the strike there too, so trap 3 has
       // one state in both towns.
       EXPECT_EQ(sdf_at(176, 3), 20);
       fields_on({{32, 14}, {49, 32}, {34, 48}});
     }},
    {"Trap4Arms", 177, 4, nullptr, {}, {},
     [] {
       EXPECT_EQ(sdf_at(177, 11), 1);
       fields_on({});
     }},
    {"Trap4Strikes", 177, 4, [] { sdf_at(177, 11) = 1; }, {}, {"73:17 73:18 [1] -> 1"},
     [] {
       // Trap 4 keeps its two flags under town 177, apart from those of trap 3.
       EXPECT_EQ(sdf_at(177, 4), 20);
       fields_on({{31, 24}, {33, 24}, {32, 23}, {32, 25}});
     }},
};

// Adds nothing to the fixture but a name. GoogleTest groups tests by this name, so it must differ
// from the suites in other files of the same test program.
class TownSpecials128And150To177 : public TownWorldCases {};

TEST_P(TownSpecials128And150To177, ShowsAndChanges) { run_world_case(); }

INSTANTIATE_TEST_SUITE_P(Rows, TownSpecials128And150To177, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
