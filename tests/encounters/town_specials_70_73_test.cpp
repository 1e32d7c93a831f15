// The specials of towns 70-73, run through run_special as the game calls them.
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
#include "world/map_fields.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/scenario_file.h"

namespace {

using namespace qtest;

// The seven tiles (35..41, 48): 229 everywhere but on the squares named 230.
void tiles_up_but(std::initializer_list<int32_t> down) {
  // The whole row is written first, so the squares in the list overwrite it afterwards. An empty
  // list leaves all seven at 229, which is how Lever21 and Lever22 start.
  for (int32_t x = 35; x <= 41; ++x) set_tile(x, 48, 229);
  // The values are map columns, not offsets into the row: {39} lowers tile (39, 48).
  for (int32_t x : down) set_tile(x, 48, 230);
}
// The list runs from x = 35 upwards, so it must hold seven entries: want[2] is the tile at x = 37.
// A shorter list would be read past its end.
void expect_tiles(const std::vector<int16_t>& want) {
  for (int32_t x = 35; x <= 41; ++x) EXPECT_EQ(get_terrain_at(x, 48), want[x - 35]) << "x " << x;
}
// Checks the dark squares as well as the lit one, so a marker left behind by an earlier state also
// fails the row. lit is an index from 0 to 3; any other value would demand that all four squares
// are 0.
void expect_markers(int lit) {
  // The order matters, because the index matches the state the portal rows expect in sdf_at(71,
  // 8): state 0 lights (56, 49) and state 2 lights (53, 52).
  const int32_t squares[4][2] = {{56, 49}, {59, 52}, {53, 52}, {56, 55}};
  for (int s = 0; s < 4; ++s)
    EXPECT_EQ(get_floor_at(squares[s][0], squares[s][1]), s == lit ? 4 : 0) << "marker " << s;
}
// Overwrites the type, place and id of one slot and leaves the rest of the record as the fixture's
// reset left it. The slot must be a valid index of g_map_objects. Two slots may share a square:
// BlockOnMark9 puts two objects of type 312 on (22, 9).
void block_at(int slot, int16_t type, int32_t x, int32_t y) {
  map_object_record& obj = g_map_objects[slot];
  obj.object_type = type;
  obj.pos.tile_x = x;
  obj.pos.tile_y = y;
  obj.pos.level = 0;
  obj.id = kNoObjectId;
}

// Shared by the portal rows of town 71. The next test file has a constant of the same name with
// another text; the unnamed namespaces keep them apart.
constexpr const char* kThrownBack = "The portal throws you back. You feel disoriented.";

// A row holds a name, the town, the special, an optional setup, the scripted answers, the dialogs
// expected in order and an optional check. The number after an arrow is the answer that dialog
// got. Answers may run out before the dialogs do: Switch25On scripts only {2}, and its second
// dialog is still expected to end in 1. Setups and checks meet in sdf_at(town, n). Pedestal 26,
// for example, steps sdf_at(70, 11) from 0 to 1, 1 to 2 and 3 to 4, with a different result at
// each stage.
const town_case kCases[] = {
    // Town 70.
    {"Once1", 70, 1, nullptr, {}, {"63:34 63:35 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(70, 1), 1); }},
    {"Stairs11", 70, 11, nullptr, {}, {}, [] { expect_entered(71, 21, 4); }},
    {"Portal14", 70, 14, nullptr, {2}, {answered(kPortal, 2)}, [] { expect_teleport(7, 9); }},
    {"Portal14Declined", 70, 14, nullptr, {1}, {answered(kPortal, 1)}, expect_no_teleport},
    {"Switch25On", 70, 25, nullptr, {2}, {"99:21 [54 53] -> 2", "63:38 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(70, 17), 1); EXPECT_EQ(g_party.last_special_rect, 25); }},
    {"Switch25Off", 70, 25, [] { sdf_at(70, 17) = 1; }, {2}, {"99:21 [54 53] -> 2", "63:38 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(70, 17), 0); }},
    {"Switch25Left", 70, 25, nullptr, {1}, {"99:21 [54 53] -> 1"}, [] { EXPECT_EQ(sdf_at(70, 17), 0); }},
    {"Pedestal26First", 70, 26, [] { g_chars[0].xp = 1000; }, {2},
     {"99:23 99:24 [37 38] -> 2", "99:26 [1] -> 1"},
     [] { EXPECT_EQ(g_chars[0].xp, 750); EXPECT_EQ(sdf_at(70, 11), 1); }},
    {"Pedestal26Second", 70, 26, [] { sdf_at(70, 11) = 1; }, {2},
     {"99:23 99:24 [37 38] -> 2", "99:28 [1] -> 1"},
     [] { EXPECT_EQ(g_party.spec_items[66], 1); EXPECT_EQ(sdf_at(70, 11), 2); }},
    {"Pedestal26Fourth", 70, 26, [] { sdf_at(70, 11) = 3; }, {2},
     {"99:23 99:24 [37 38] -> 2", "99:30 [1] -> 1", kStudyRefused},
     [] { EXPECT_EQ(sdf_at(70, 11), 4); }},
    {"Pedestal26Declined", 70, 26, nullptr, {1}, {"99:23 99:24 [37 38] -> 1"},
     [] { EXPECT_EQ(sdf_at(70, 11), 0); }},
    // Town 71.
    {"Stairs14", 71, 14, nullptr, {}, {}, [] { expect_entered(70, 5, 20); }},
    {"Portal22ThrowsBack", 71, 22, nullptr, {2}, {answered(kPortal, 2), "63:40 [1] -> 1"},
     [] {
       // The state is 0 after this throw, the same value other rows see when nothing has touched
       // it, so the flag, the log and the marker below are what show that the portal acted.
       EXPECT_EQ(sdf_at(71, 8), 0);
       // This flag goes with the one-time dialog: the rows that start with it at 1 are thrown back
       // without 63:40.
       EXPECT_EQ(sdf_at(71, 7), 1);
       EXPECT_EQ(last_log(), kThrownBack);
       // Portal20Declined expects (56, 49) to stay 0, so the marker comes from being thrown back
       // and not from stepping up to the portal.
       expect_markers(0);
       // Being thrown back asks for no teleport. Portal21Goal, which starts in state 3, is the row
       // that expects one, to (47, 54).
       expect_no_teleport();
     }},
    {"Portal21ToState2", 71, 21, [] { sdf_at(71, 7) = 1; sdf_at(71, 8) = 1; }, {2}, {answered(kPortal, 2)},
     [] { EXPECT_EQ(sdf_at(71, 8), 2); EXPECT_EQ(last_log(), kThrownBack); expect_markers(2); }},
    {"Portal23FromState2", 71, 23, [] { sdf_at(71, 7) = 1; sdf_at(71, 8) = 2; }, {2}, {answered(kPortal, 2)},
     [] { EXPECT_EQ(sdf_at(71, 8), 0); expect_markers(0); }},
    {"Portal21Goal", 71, 21, [] { sdf_at(71, 8) = 3; }, {2}, {answered(kPortal, 2)},
     [] { expect_teleport(47, 54); EXPECT_EQ(sdf_at(71, 8), 3); EXPECT_EQ(sdf_at(71, 7), 0); }},
    {"Portal20Declined", 71, 20, nullptr, {1}, {answered(kPortal, 1)},
     [] { EXPECT_EQ(sdf_at(71, 7), 0); EXPECT_EQ(get_floor_at(56, 49), 0); }},
    {"CrystalSouth24", 71, 24, [] { sdf_at(71, 26) = 1; }, {}, {},
     [] {
       EXPECT_EQ(last_log(), "Suddenly, the crystals to the south blaze with magical fire!");
       // This flag stops a repeat: CrystalSouth24Lit starts with it at 1 and expects (71, 26) and
       // the terrain to stay as they were.
       EXPECT_EQ(sdf_at(71, 25), 1);
       // The setup put a 1 here so that the clearing can be seen; from 0 this check would prove
       // nothing.
       EXPECT_EQ(sdf_at(71, 26), 0);
       // Both ends count, so six squares must have changed, x = 44 to 49.
       for (int x = 44; x <= 49; ++x) EXPECT_EQ(get_terrain_at(x, 43), 309);
     }},
    {"CrystalSouth24Lit", 71, 24, [] { sdf_at(71, 25) = 1; sdf_at(71, 26) = 1; }, {}, {},
     [] { EXPECT_EQ(sdf_at(71, 26), 1); EXPECT_EQ(get_terrain_at(44, 43), 0); }},
    {"CrystalNorth25", 71, 25, nullptr, {}, {},
     [] {
       EXPECT_EQ(last_log(), "Suddenly, the crystals to the north blaze with magical fire!");
       EXPECT_EQ(sdf_at(71, 27), 1);
       // Two squares stand for the whole change here; tiles other than these are not checked.
       EXPECT_EQ(get_terrain_at(51, 7), 309);
       EXPECT_EQ(get_terrain_at(57, 10), 309);
     }},
    {"Crystal30", 71, 30, [] { sdf_at(71, 24) = 1; }, {}, {"99:28 [1] -> 1"},
     [] {
       EXPECT_EQ(sdf_at(71, 23), 1);
       // As with special 24, one flag is set while its partner, raised by the setup, is cleared.
       EXPECT_EQ(sdf_at(71, 24), 0);
       EXPECT_EQ(get_terrain_at(41, 54), 309);
       EXPECT_EQ(get_terrain_at(42, 54), 309);
     }},
    {"Medal31", 71, 31, [] { g_settings.medals[12] = 0; }, {}, {}, [] { EXPECT_EQ(g_settings.medals[12], 1); }},
    // Town 72.
    {"Guards2", 72, 2, nullptr, {}, {"63:56 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(72, 2), 20); }},
    {"Once4", 72, 4, nullptr, {}, {"99:20 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(72, 4), 1); }},
    {"BlockOnMark9", 72, 9, [] { block_at(20, 312, 22, 9); block_at(21, 312, 22, 9); }, {}, {},
     [] { EXPECT_EQ(sdf_at(72, 22), 1); EXPECT_EQ(g_party.last_special_rect, 9); }},
    {"OtherObjectOnMark9", 72, 9, [] { block_at(20, 311, 22, 9); block_at(21, 312, 22, 10); }, {}, {},
     [] { EXPECT_EQ(sdf_at(72, 22), 0); }},
    {"Stairs12", 72, 12, nullptr, {}, {}, [] { expect_entered(73, 31, 11); }},
    {"Floor17Starts", 72, 17, nullptr, {}, {}, [] { EXPECT_EQ(sdf_at(72, 8), 1); }},
    {"Floor16OutOfTurn", 72, 16, nullptr, {}, {}, [] { EXPECT_EQ(sdf_at(72, 8), 0); }},
    {"Floor16", 72, 16, [] { sdf_at(72, 8) = 1; }, {}, {}, [] { EXPECT_EQ(sdf_at(72, 8), 2); }},
    {"Floor15Opens", 72, 15, [] { sdf_at(72, 8) = 2; }, {}, {}, [] { expect_teleport(28, 48); }},
    {"Floor15Early", 72, 15, [] { sdf_at(72, 8) = 1; }, {}, {}, expect_no_teleport},
    {"Floor14Resets", 72, 14, [] { sdf_at(72, 8) = 2; }, {}, {}, [] { EXPECT_EQ(sdf_at(72, 8), 0); }},
    {"Fields18", 72, 18, nullptr, {}, {},
     [] {
       // The table is flat, with 64 entries to a line: 10 * 64 + 33 is entry 673 and 26 * 64 + 47
       // is entry 1711. Both lie inside the filled area.
       EXPECT_EQ(g_fields.type[10 * 64 + 33], 4);
       EXPECT_EQ(g_fields.type[26 * 64 + 47], 4);
       EXPECT_EQ(g_fields.type[27 * 64 + 47], 0);
       EXPECT_EQ(g_fields.type[10 * 64 + 48], 0);
     }},
    {"Teleport19", 72, 19, nullptr, {}, {}, [] { expect_teleport(16, 28); }},
    {"Wall28", 72, 28, nullptr, {}, {}, [] { EXPECT_EQ(get_terrain_at(36, 22), 74); }},
    {"Wall29", 72, 29, [] { set_tile(36, 22, 74); }, {}, {}, [] { EXPECT_EQ(get_terrain_at(36, 22), 0); }},
    {"Teleport30", 72, 30, [] { sdf_at(72, 7) = 1; }, {}, {}, [] { expect_teleport(50, 50); }},
    {"Teleport30Switched", 72, 30, [] { sdf_at(72, 7) = 2; }, {}, {}, expect_no_teleport},
    {"Switch32", 72, 32, nullptr, {}, {}, [] { EXPECT_EQ(sdf_at(72, 7), 1); }},
    {"Switch32Set", 72, 32, [] { sdf_at(72, 7) = 2; }, {}, {}, [] { EXPECT_EQ(sdf_at(72, 7), 2); }},
    {"Switch33", 72, 33, nullptr, {}, {},
     [] { EXPECT_EQ(sdf_at(72, 7), 2); EXPECT_EQ(last_log(), "Click."); EXPECT_EQ(g_party.last_special_rect, 33); }},
    {"Switch34", 72, 34, [] { sdf_at(72, 7) = 2; }, {}, {}, [] { EXPECT_EQ(sdf_at(72, 7), 1); }},
    // Lever 26 copies the flipped square 39 onto 38, then flips 37 and 39: six up, the door opens.
    {"Lever26", 72, 26, [] { tiles_up_but({39}); set_tile(46, 54, 233); }, {}, {},
     [] {
       expect_tiles({229, 229, 230, 229, 229, 229, 229});
       // The setup placed 233 on the door square, so a 0 here shows that the lever really opened
       // it. Lever23 ends with four tiles up and gets 233.
       EXPECT_EQ(get_terrain_at(46, 54), 0);
       EXPECT_EQ(last_log(), "Click.");
       // The special's own number is recorded here, as the rows for specials 9, 25 and 33 also
       // expect.
       EXPECT_EQ(g_party.last_special_rect, 26);
     }},
    // All seven up is not six: the door shuts.
    {"Lever25AllUp", 72, 25, [] { tiles_up_but({38}); }, {}, {},
     [] { expect_tiles({229, 229, 229, 229, 229, 229, 229}); EXPECT_EQ(get_terrain_at(46, 54), 233); }},
    {"Lever23", 72, 23, [] { tiles_up_but({35, 39}); }, {}, {},
     [] { expect_tiles({230, 229, 229, 229, 229, 230, 230}); EXPECT_EQ(get_terrain_at(46, 54), 233); }},
    {"Lever20", 72, 20, [] { tiles_up_but({35}); }, {}, {},
     [] { expect_tiles({229, 229, 230, 229, 229, 229, 229}); EXPECT_EQ(get_terrain_at(46, 54), 0); }},
    {"Lever21", 72, 21, [] { tiles_up_but({}); }, {}, {},
     [] { expect_tiles({229, 230, 229, 229, 229, 229, 230}); }},
    {"Lever22", 72, 22, [] { tiles_up_but({}); }, {}, {},
     [] { expect_tiles({229, 230, 230, 229, 229, 229, 229}); }},
    {"Lever24", 72, 24, [] { tiles_up_but({36}); }, {}, {},
     [] { expect_tiles({229, 229, 230, 229, 229, 229, 229}); EXPECT_EQ(get_terrain_at(46, 54), 0); }},
    // Town 73.
    {"Once5", 73, 5, nullptr, {}, {"63:60 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(73, 5), 1); }},
    {"Sign11", 73, 11, nullptr, {}, {"99:24 [1] -> 1"}, nullptr},
    {"Mark15", 73, 15, nullptr, {}, {}, [] { EXPECT_EQ(sdf_at(73, 28), 1); }},
    {"Mark18", 73, 18, nullptr, {}, {}, [] { EXPECT_EQ(sdf_at(73, 29), 1); }},
    {"Shelves16First", 73, 16, nullptr, {2}, {answered(kShelves, 2), "99:22 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(73, 11), 1); }},
    {"Shelves16Again", 73, 16, [] { sdf_at(73, 11) = 1; }, {2}, {answered(kShelves, 2), "99:20 [1] -> 1"},
     nullptr},
    {"Shelves16Declined", 73, 16, nullptr, {1}, {answered(kShelves, 1)}, [] { EXPECT_EQ(sdf_at(73, 11), 0); }},
    {"Shelves17", 73, 17, nullptr, {2}, {answered(kShelves, 2), kStudyRefused}, nullptr},
    {"Medal20", 73, 20, [] { g_settings.medals[11] = 0; }, {}, {}, [] { EXPECT_EQ(g_settings.medals[11], 1); }},
};

// Adds a reset of the object and field tables to the common fixture, because rows here write to
// both: special 9 reads the objects and special 18 fills the fields.
class TownSpecials70To73 : public TownCases {
 protected:
  void SetUp() override {
    // The common set-up goes first, so the two resets have the last word on these tables before
    // the row runs.
    TownCases::SetUp();
    // The whole table is reset, not just slots 20 and 21, since a stray object of type 312 on (22,
    // 9) could upset OtherObjectOnMark9.
    for (map_object_record& obj : g_map_objects) reset_map_object(obj);
    clear_all_fields(true);
  }
  // Clears the same tables again, so that later tests in this process whose fixtures do not reset
  // them find no leftovers. The base class goes last, the reverse of SetUp.
  void TearDown() override {
    for (map_object_record& obj : g_map_objects) reset_map_object(obj);
    clear_all_fields(true);
    TownCases::TearDown();
  }
};

TEST_P(TownSpecials70To73, ShowsAndChanges) {
  g_game_mode = kModeTown;
  member(0, "Ann").health = 20;
  // The destination is a global that outlives a test. A value off the map keeps one row's teleport
  // from passing as the next row's.
  g_teleport_dest = {-1, -1};
  // Comes last because the special needs the mode, the member and the cleared destination in
  // place.
  run_case();
}

INSTANTIATE_TEST_SUITE_P(Rows, TownSpecials70To73, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           // The town goes in front of the row name, as in 70Once1. GoogleTest
                           // accepts letters, digits and underscores here and needs each name to
                           // be unique, so row names must keep to that.
                           return std::to_string(info.param.town) + info.param.name;
                         });

}  // namespace
