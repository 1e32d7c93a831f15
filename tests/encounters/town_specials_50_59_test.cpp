// The specials of towns 50-59, run through run_special as the game calls them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encounters/energy_beams.h"
#include "encounters/specials.h"
#include "encounters/town_cases.h"
#include "encounters/town_world_cases.h"
#include "rules/char_placement.h"
#include "support/encounter_cases.h"
#include "world/char_record.h"
#include "world/map_fields.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/town_setup.h"

namespace {

using namespace qtest;

// These dialogs are matched by quoted text instead of by number, and the quote holds just the
// first 30 characters, which is why it breaks off inside a word.
constexpr const char* kPortal = "'There is a shimmering portal h' [54 53] -> 2";
// The space before the closing quote is the thirtieth character of the text. Trimming it would
// break the match.
constexpr const char* kButton = "'There is a large button here. ' [16 17] -> 2";
// Logged when a switch changes its square, in either direction. Switch20 lowers 191 to 0 and
// Switch21 raises 0 to 191, both with this line. A square already in the wanted state, as in
// Switch23Raised, or holding something else, such as the 5 in Switch20Neither, stays as it is and
// the log stays empty.
constexpr const char* kRumble = "You hear a soft rumble. The ground vibrates under your feet.";

// A map object with that id standing on square (5, 5).
void object(int16_t slot, uint16_t id) {
  // Edits the slot in place: fields that are not assigned below keep what they held, and an object
  // already in that slot is replaced.
  map_object_record& obj = g_map_objects[slot];
  obj.object_type = 1;
  obj.id = id;
  // Positions count 256 units to a square, so 5 * 256 + 128 = 1408 is the middle of square 5.
  obj.pos.x = 5 * 256 + 128;
  obj.pos.y = 5 * 256 + 128;
  // The square is stored beside the fine position and has to agree with it: 1408 / 256 gives 5.
  obj.pos.tile_x = 5;
  obj.pos.tile_y = 5;
  // The box covers the whole square, from 1280 to 1536 on both axes. Column and row are both 5, so
  // left and top are equal here.
  obj.pos.box = {5 * 256, 5 * 256, 6 * 256, 6 * 256};
}
void expect_object_at(int16_t slot, int x, int y) {
  const pos_record& pos = g_map_objects[slot].pos;
  EXPECT_EQ(pos.tile_x, x);
  EXPECT_EQ(pos.tile_y, y);
  // The box is stored apart from the tile and must move with it. For square (29, 12) its corner
  // has to be at 7424, 3072; an object whose tile alone was changed would fail here.
  EXPECT_EQ(pos.box.left, x * 256);
  EXPECT_EQ(pos.box.top, y * 256);
}

// A row gives name, town, special, set-up, answers, expected dialogs and last check, with nullptr
// where there is no set-up or check. Neighbouring rows often differ in one condition: Note1 shows
// its text and sets its flag, while Note1Later first plants flag 9 and expects neither. The first
// index of sdf_at() need not be the row's town: Story20 of town 50 records itself under 307.
const town_case kCases[] = {
    // Town 50.
    {"Note1", 50, 1, nullptr, {}, {"99:27 99:28 99:29 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(50, 1), 20); }},
    {"Note1Later", 50, 1, [] { sdf_at(50, 9) = 1; }, {}, {}, [] { EXPECT_EQ(sdf_at(50, 1), 0); }},
    {"Note2", 50, 2, nullptr, {}, {"61:3 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(50, 2), 1); }},
    {"Story20", 50, 20, nullptr, {}, {"99:22 99:23 99:24 99:25 [1] -> 1", "99:32 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(307, 12), 1); }},
    {"Story20Told", 50, 20, [] { sdf_at(307, 12) = 1; }, {}, {}, nullptr},
    {"Mark25", 50, 25, nullptr, {}, {}, [] { EXPECT_EQ(sdf_at(50, 1), 1); }},
    {"Note26", 50, 26, nullptr, {}, {"99:30 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(50, 15), 1); }},
    {"Note26Seen", 50, 26, [] { sdf_at(50, 15) = 1; }, {}, {}, nullptr},
    // Town 51.
    {"Note1Of51", 51, 1, nullptr, {}, {"99:26 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(51, 1), 1); }},
    {"Wall2", 51, 2, nullptr, {}, {"61:9 [1] -> 1"},
     [] {
       // The change covers three squares in a line, x from 11 to 13 on row 55, and each of them
       // has to become 266.
       for (int x = 11; x <= 13; ++x) EXPECT_EQ(get_terrain_at(x, 55), 266);
       EXPECT_EQ(sdf_at(51, 2), 20);
       // Special 2 also writes the flag of special 3, and with 20 instead of the 1 that Note3
       // leaves when it runs by itself. The two specials are therefore linked through this flag.
       EXPECT_EQ(sdf_at(51, 3), 20);
     }},
    {"Note3", 51, 3, nullptr, {}, {"61:8 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(51, 3), 1); }},
    {"Note4", 51, 4, nullptr, {}, {"61:10 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(51, 4), 1); }},
    {"Guards5", 51, 5, nullptr, {}, {"61:12 [1] -> 1"},
     [] {
       EXPECT_EQ(sdf_at(51, 5), 20);
       EXPECT_EQ(hidden_groups_out(), (std::vector<int>{1}));
     }},
    {"Note6", 51, 6, nullptr, {}, {"99:20 99:21 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(51, 6), 1); }},
    {"Note7", 51, 7, nullptr, {}, {"99:33 [1] -> 1"},
     [] {
       EXPECT_EQ(sdf_at(51, 7), 1);
       // A note can bring out a group as well. Its flag gets 1 here, not the 20 of Guards5, so the
       // flag's value does not tell whether a group came out.
       EXPECT_EQ(hidden_groups_out(), (std::vector<int>{11}));
     }},
    {"Book11", 51, 11, [] { lore(9); }, {2}, {thick_book(2), kAnnStudied},
     [] { EXPECT_EQ(g_chars[0].stats_innate[42], 1); }},
    // Town 52.
    {"Lesson1", 52, 1, nullptr, {2}, {"99:32 99:33 99:34 [2 170] -> 2", "61:14 61:15 [1] -> 1"},
     [] {
       // Accepting the lesson writes two flags with different values, 2 in flag 9 and 20 in the
       // special's own, and pays experience. Lesson1Left shows that after a refusal the special's
       // own flag and the experience both stay at 0.
       EXPECT_EQ(sdf_at(52, 9), 2);
       EXPECT_EQ(sdf_at(52, 1), 20);
       EXPECT_GT(g_chars[0].xp, 0);
     }},
    {"Lesson1Left", 52, 1, nullptr, {1}, {"99:32 99:33 99:34 [2 170] -> 1"},
     [] { EXPECT_EQ(sdf_at(52, 1), 0); EXPECT_EQ(g_chars[0].xp, 0); }},
    {"Note2Of52", 52, 2, nullptr, {}, {"61:16 [1] -> 1"}, nullptr},
    {"Note4Of52", 52, 4, nullptr, {}, {"61:22 61:23 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(52, 4), 1); }},
    {"Study18Unlearned", 52, 18, [] { lore(9); }, {2}, {"99:26 [2 60] -> 2", "61:19 [1] -> 1"},
     [] { EXPECT_EQ(g_chars[0].stats_innate[68], 0); }},
    {"Study18", 52, 18, [] { lore(10); }, {2}, {"99:26 [2 60] -> 2", "61:20 [1] -> 1", kAnnStudied},
     [] { EXPECT_EQ(g_chars[0].stats_innate[68], 1); }},
    {"Gift19", 52, 19, [] { lore(10); g_party.spec_items[65] = 1; }, {2},
     {"99:26 [2 60] -> 2", "61:21 [1] -> 1"}, [] { EXPECT_EQ(g_party.spec_items[65], 2); }},
    {"Gift19Unlearned", 52, 19, [] { lore(9); }, {2}, {"99:26 [2 60] -> 2", "61:19 [1] -> 1"},
     [] { EXPECT_EQ(g_party.spec_items[65], 0); }},
    {"Gift19Left", 52, 19, [] { lore(10); }, {1}, {"99:26 [2 60] -> 1"},
     [] { EXPECT_EQ(g_party.spec_items[65], 0); }},
    {"Sign20", 52, 20, nullptr, {}, {"99:36 [1] -> 1"}, nullptr},
    // Town 53.
    {"Note1Of53", 53, 1, nullptr, {}, {"61:27 61:28 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(53, 1), 1); }},
    {"Guards3", 53, 3, nullptr, {}, {"99:28 [1] -> 1"},
     [] {
       EXPECT_EQ(sdf_at(53, 3), 20);
       EXPECT_EQ(hidden_groups_out(), (std::vector<int>{1}));
     }},
    {"Find4", 53, 4, nullptr, {2}, {"99:20 [11 3] -> 2"},
     [] { EXPECT_EQ(sdf_at(53, 4), 1); EXPECT_EQ(g_party.last_special_rect, 4); }},
    {"Note5", 53, 5, nullptr, {}, {"61:29 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(53, 5), 1); }},
    {"Door11", 53, 11, nullptr, {}, {}, [] { expect_in_town(101, 20, 24); }},
    {"Door12", 53, 12, nullptr, {}, {}, [] { expect_in_town(101, 20, 31); }},
    {"Book32", 53, 32, [] { lore(12); }, {2}, {thick_book(2), kAnnStudied},
     [] { EXPECT_EQ(g_chars[0].stats_innate[59], 1); }},
    // Town 54.
    {"Note1Of54", 54, 1, nullptr, {}, {"99:20 99:21 99:22 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(54, 1), 1); }},
    {"Note2Of54", 54, 2, nullptr, {}, {"99:24 [1] -> 1"}, nullptr},
    {"Note3Of54", 54, 3, nullptr, {}, {"99:43 [1] -> 1"}, nullptr},
    {"Note4WayShut", 54, 4, nullptr, {}, {"99:26 99:27 99:28 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(54, 4), 1); }},
    {"Note4WayOpen", 54, 4, [] { set_terrain(0, 15, 44, 309); }, {}, {},
     [] { EXPECT_EQ(sdf_at(54, 4), 0); }},
    {"Way12Open", 54, 12, [] { set_terrain(0, 15, 44, 309); }, {2},
     {"99:30 [14 15] -> 2", "99:34 [1] -> 1", "99:35 [1] -> 1"}, [] { expect_teleport(31, 8); }},
    {"Way12Shut", 54, 12, nullptr, {2}, {"99:30 [14 15] -> 2", "99:32 [1] -> 1"},
     [] { expect_teleport(-1, -1); }},
    {"Way12Left", 54, 12, [] { set_terrain(0, 15, 44, 309); }, {1}, {"99:30 [14 15] -> 1"},
     [] { expect_teleport(-1, -1); }},
    {"Door15", 54, 15, nullptr, {}, {}, [] { expect_in_town(103, 44, 33); }},
    {"Portal16", 54, 16, nullptr, {2}, {kPortal}, [] { expect_teleport(15, 46); }},
    {"Button17", 54, 17, [] { object(20, 40); object(21, 41); g_beams_valid = 0; }, {2}, {kButton},
     [] {
       // Both objects start on square (5, 5) and have separate targets, so a mix-up of ids 40 and
       // 41 would show as swapped rows 12 and 13.
       expect_object_at(20, 29, 12);
       expect_object_at(21, 29, 13);
       // The set-up clears this to 0, so finding 1 proves that the button set it again.
       // Button17OneMissing expects the same with only object 41 on the map: the missing object 40
       // must not stop the rest of the work.
       EXPECT_EQ(g_beams_valid, 1);
     }},
    {"Button17OneMissing", 54, 17, [] { object(21, 41); g_beams_valid = 0; }, {2}, {kButton},
     [] { expect_object_at(21, 29, 13); EXPECT_EQ(g_beams_valid, 1); }},
    {"Mark20", 54, 20, nullptr, {}, {}, [] { EXPECT_EQ(sdf_at(54, 22), 1); }},
    // Town 55.
    {"Mark14", 55, 14, nullptr, {}, {}, [] { EXPECT_EQ(sdf_at(249, 20), 1); }},
    {"Way15", 55, 15, nullptr, {}, {"58:11 [1] -> 1", "58:7 58:8 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(31, 8), 1); expect_in_town(31, 3, 44); }},
    {"Way15Again", 55, 15, [] { sdf_at(31, 8) = 1; }, {}, {"58:11 [1] -> 1"},
     [] { expect_in_town(31, 3, 44); }},
    // Town 56.
    {"Guards2Hard", 56, 2, [] { g_party.difficulty = 2; }, {}, {"99:26 99:27 99:28 [1] -> 1"},
     [] {
       EXPECT_EQ(sdf_at(56, 2), 20);
       // The difficulty decides how many groups come out: at 2 both 1 and 4 appear, while the next
       // row sets 1 and expects group 1 alone.
       EXPECT_EQ(hidden_groups_out(), (std::vector<int>{1, 4}));
     }},
    {"Guards2Normal", 56, 2, [] { g_party.difficulty = 1; }, {}, {"99:26 99:27 99:28 [1] -> 1"},
     [] { EXPECT_EQ(hidden_groups_out(), (std::vector<int>{1})); }},
    {"Guards2Later", 56, 2, [] { sdf_at(56, 12) = 1; }, {}, {},
     [] {
       // Flag 12 cancels the encounter without using it up: no dialog, no group, and the special's
       // own flag stays at 0.
       EXPECT_EQ(sdf_at(56, 2), 0);
       EXPECT_TRUE(hidden_groups_out().empty());
     }},
    {"Note6Of56", 56, 6, nullptr, {}, {"99:30 99:31 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(56, 6), 1); }},
    {"Wall11", 56, 11, [] { set_terrain(0, 23, 39, 7); }, {}, {"61:64 [1] -> 1"},
     [] {
       // The square itself is the condition here, not a flag. Planted with 7 it is opened to 0,
       // the dialog shows and a field of type 6 appears two squares further down, at (23, 41).
       // Wall11Gone plants nothing and expects neither dialog nor field.
       EXPECT_EQ(get_terrain_at(23, 39), 0);
       EXPECT_EQ(get_field_type(0, 23, 41), 6);
     }},
    {"Wall11Gone", 56, 11, nullptr, {}, {}, [] { EXPECT_EQ(get_field_type(0, 23, 41), 0); }},
    // Town 57.
    {"Meeting1", 57, 1, nullptr, {2}, {"99:20 [2 108] -> 2", "61:74 [1] -> 1"},
     [] {
       EXPECT_EQ(sdf_at(57, 1), 20);
       EXPECT_EQ(hidden_groups_out(), (std::vector<int>{1}));
     }},
    {"Meeting1Left", 57, 1, nullptr, {1}, {"99:20 [2 108] -> 1"},
     [] {
       // Turning the meeting down must leave its flag at 0 and its group hidden; only answer 2
       // sets 20 and brings out group 1.
       EXPECT_EQ(sdf_at(57, 1), 0);
       EXPECT_TRUE(hidden_groups_out().empty());
     }},
    {"Hall2Early", 57, 2, nullptr, {}, {"61:76 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(57, 15), 0); EXPECT_EQ(g_party.last_special_rect, 2); }},
    {"Hall2", 57, 2, [] { sdf_at(307, 5) = 1; }, {}, {"61:77 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(57, 15), 1); }},
    {"Hall2Done", 57, 2, [] { sdf_at(307, 3) = 1; sdf_at(57, 15) = 1; }, {}, {}, nullptr},
    {"Note3Of57", 57, 3, nullptr, {}, {"61:78 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(57, 3), 1); }},
    {"Note3Later", 57, 3, [] { sdf_at(105, 8) = 1; }, {}, {}, [] { EXPECT_EQ(sdf_at(57, 3), 0); }},
    {"Door11Of57", 57, 11, nullptr, {}, {}, [] { expect_in_town(104, 17, 22); }},
    {"Door12Of57", 57, 12, nullptr, {}, {}, [] { expect_in_town(105, 44, 16); }},
    {"Sign13", 57, 13, nullptr, {}, {"61:75 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(57, 12), 1); EXPECT_EQ(g_party.last_special_rect, 13); }},
    {"Sign14", 57, 14, nullptr, {}, {"61:79 [1] -> 1"}, nullptr},
    // Town 58.
    {"Note1Of58", 58, 1, nullptr, {}, {"61:43 [1] -> 1"}, nullptr},
    {"Guards3Of58", 58, 3, nullptr, {}, {"61:46 [1] -> 1"},
     [] {
       EXPECT_EQ(sdf_at(58, 3), 20);
       EXPECT_EQ(hidden_groups_out(), (std::vector<int>{1}));
     }},
    {"Note4Of58", 58, 4, nullptr, {}, {"61:47 61:48 [1] -> 1"}, nullptr},
    {"Sleepers11", 58, 11, nullptr, {2}, {"99:22 [37 38] -> 2", "99:24 [1] -> 1"},
     [] {
       // Flag 13 remembers that these sleepers were woken. In the next row it is already 1: the
       // choice is still offered, but answer 2 then shows 99:26 instead of 99:24 and no group
       // comes out.
       EXPECT_EQ(sdf_at(58, 13), 1);
       EXPECT_EQ(hidden_groups_out(), (std::vector<int>{5}));
     }},
    {"Sleepers11Woken", 58, 11, [] { sdf_at(58, 13) = 1; },
     {2}, {"99:22 [37 38] -> 2", "99:26 [1] -> 1"},
     [] { EXPECT_TRUE(hidden_groups_out().empty()); }},
    {"Sleepers12", 58, 12, nullptr, {2}, {"99:22 [37 38] -> 2", "99:24 [1] -> 1"},
     [] {
       EXPECT_EQ(sdf_at(58, 14), 1);
       // Special 12 has its own flag and group, 14 and 6 beside the 13 and 5 of special 11.
       // Touching flag 13 here would make the other sleepers count as woken.
       EXPECT_EQ(sdf_at(58, 13), 0);
       EXPECT_EQ(hidden_groups_out(), (std::vector<int>{6}));
     }},
    {"Sleepers12Left", 58, 12, nullptr, {1}, {"99:22 [37 38] -> 1"},
     [] { EXPECT_EQ(sdf_at(58, 14), 0); }},
    {"Book13", 58, 13, [] { lore(14); }, {2}, {"99:22 [37 38] -> 2", "99:28 [1] -> 1", kAnnStudied},
     [] { EXPECT_EQ(g_chars[0].stats_innate[79], 1); }},
    // Town 59.
    {"Find1Of59", 59, 1, nullptr, {2}, {"99:20 [11 3] -> 2"},
     [] { EXPECT_EQ(g_party.spec_items[19], 1); EXPECT_EQ(sdf_at(59, 1), 1); }},
    {"Guards3Of59", 59, 3, nullptr, {}, {"61:58 [1] -> 1"},
     [] {
       EXPECT_EQ(sdf_at(59, 3), 20);
       EXPECT_EQ(hidden_groups_out(), (std::vector<int>{2}));
     }},
    {"Note5Of59", 59, 5, nullptr, {}, {"61:61 61:62 [1] -> 1"},
     [] {
       EXPECT_EQ(sdf_at(59, 5), 1);
       // The flag ends at 1, unlike the 20 of Guards3Of59, although this special brings out a
       // group too.
       EXPECT_EQ(hidden_groups_out(), (std::vector<int>{8}));
     }},
    {"Pool6", 59, 6, nullptr, {2}, {"99:22 [2 182] -> 2", "99:29 99:30 [1] -> 1"},
     [] {
       EXPECT_EQ(sdf_at(59, 6), 1);
       // The two pools feed different counters: this one raises entry 65, Pool7 raises entry 64.
       // Lore28 needs entry 64 to reach 3, and its neighbour shows that 2 is too few.
       EXPECT_EQ(g_party.spec_items[65], 1);
       // The status must be exactly 3, so both a missing effect and one applied twice would be
       // noticed. Pool6Left expects it to stay at 0.
       EXPECT_EQ(g_chars[0].statuses[43], 3);
     }},
    {"Pool6Left", 59, 6, nullptr, {1}, {"99:22 [2 182] -> 1"},
     [] { EXPECT_EQ(sdf_at(59, 6), 0); EXPECT_EQ(g_chars[0].statuses[43], 0); }},
    {"Pool7", 59, 7, nullptr, {2}, {"99:22 [2 182] -> 2", "99:24 99:25 99:26 99:27 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(59, 7), 1); EXPECT_EQ(g_party.spec_items[64], 1); }},
    {"Switch20Lowers", 59, 20, [] { set_terrain(0, 30, 52, 191); }, {}, {},
     [] { EXPECT_EQ(get_terrain_at(30, 52), 0); EXPECT_EQ(last_log(), kRumble); }},
    {"Switch20Neither", 59, 20, [] { set_terrain(0, 30, 52, 5); }, {}, {},
     [] { EXPECT_EQ(get_terrain_at(30, 52), 5); EXPECT_EQ(last_log(), ""); }},
    {"Switch21Raises", 59, 21, nullptr, {}, {},
     [] { EXPECT_EQ(get_terrain_at(30, 52), 191); EXPECT_EQ(last_log(), kRumble); }},
    {"Switch22Lowers", 59, 22, [] { set_terrain(0, 31, 52, 191); }, {}, {},
     [] { EXPECT_EQ(get_terrain_at(31, 52), 0); }},
    {"Switch23Raised", 59, 23, [] { set_terrain(0, 31, 52, 191); }, {}, {},
     [] { EXPECT_EQ(get_terrain_at(31, 52), 191); EXPECT_EQ(last_log(), ""); }},
    {"Switch24", 59, 24, [] { set_terrain(0, 50, 56, 7); }, {}, {},
     [] { EXPECT_EQ(get_terrain_at(50, 56), 0); }},
    {"Switch24Flat", 59, 24, nullptr, {}, {}, [] { EXPECT_EQ(last_log(), ""); }},
    {"Goo25", 59, 25, [] { set_terrain(0, 6, 30, 5); }, {}, {},
     [] {
       EXPECT_EQ(last_log(), "Suddenly, green goo oozes out of the ground!");
       // These two squares lie far apart, so the pair shows that the goo spreads over a wide area
       // and not just around the spot that set it off.
       EXPECT_EQ(get_field_type(0, 5, 28), 4);
       EXPECT_EQ(get_field_type(0, 27, 58), 4);
       // The next two checks probe the limits of the goo. Column 27 gets it but column 28 does
       // not, and row 28 gets it but row 27 does not, so an area one square too wide at either
       // edge would fail.
       EXPECT_EQ(get_field_type(0, 28, 40), 0);
       EXPECT_EQ(get_field_type(0, 10, 27), 0);
       EXPECT_EQ(g_party.last_special_rect, 25);
     }},
    {"Cold26", 59, 26, nullptr, {}, {},
     [] {
       EXPECT_EQ(last_log(), "The passage gets incredibly cold!");
       // One square stands for the whole passage. The field type is 3 here against 4 for the goo,
       // so mixing up the two effects would fail the row.
       EXPECT_EQ(get_field_type(0, 16, 40), 3);
     }},
    {"Lore28", 59, 28, [] { g_party.spec_items[64] = 3; lore(14); }, {},
     {"99:32 [1] -> 1", "99:35 [1] -> 1", kAnnStudied}, [] { EXPECT_EQ(g_chars[0].stats_innate[62], 1); }},
    {"Lore28TooFew", 59, 28, [] { g_party.spec_items[64] = 2; lore(14); }, {}, {"99:32 99:33 [1] -> 1"},
     [] { EXPECT_EQ(g_chars[0].stats_innate[62], 0); }},
    {"Sign30", 59, 30, nullptr, {}, {"99:37 [1] -> 1"}, nullptr},
    {"Mark35", 59, 35, nullptr, {}, {}, [] { EXPECT_EQ(sdf_at(59, 13), 1); }},
};

// Empty on purpose: run_case() comes from the base, and the type of its own keeps these rows in a
// suite apart from the other tables.
class TownSpecials50To59 : public TownWorldCases {};

// Several rows sit on the two sides of a limit: lore(9) is too little for Study18 and lore(10) is
// enough. Changing such a number in a set-up turns the row into a test of something else, even if
// it still passes.
TEST_P(TownSpecials50To59, ShowsAndChanges) { run_case(); }

// Names must not repeat within the table, hence endings such as Note1Of51 where several towns have
// a note with the same number.
INSTANTIATE_TEST_SUITE_P(Rows, TownSpecials50To59, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
