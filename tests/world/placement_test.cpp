// Spawning from the town's placements, the party's column, the creature groups and the
// whole-zone operations of scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "rules/walk_fixture.h"
#include "world/char_queries.h"
#include "world/definition_records.h"
#include "world/map_fields.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/placement.h"
#include "world/scenario_file.h"

namespace {

// SetUp gives this terrain a rectangle over its whole square that blocks movement, so wall() can
// close off any square.
constexpr int16_t kWallTerrain = 50;

// A town whose groups and placements are all emptied first, so each test sees only the creatures
// and members it puts there itself.
class Placement : public qtest::WalkTown {
 protected:
  void SetUp() override {
    WalkTown::SetUp();
    for (auto& group : g_party.groups)
      for (int16_t& entry : group) entry = -1;
    for (creature_spawn_record& s : g_town.spawns) s.creature_type = -1;
    g_terrain_defs[kWallTerrain].block_rect1 = {0, 0, 256, 256};
    g_terrain_defs[kWallTerrain].blockage_type1 = kBlocksMove;
  }
  static creature_spawn_record& spawn(int i, int16_t id, int16_t type, int32_t x, int32_t y) {
    // Fills the placement record directly and returns it, so a test can go on to set a script, a
    // group or a facing before spawning.
    creature_spawn_record& s = g_town.spawns[i];
    s.creature_type = type;
    s.world_id = id;
    // A square is 256 units wide, so square 20 becomes 20 * 256 + 64 = 5184, a quarter of the way
    // in.
    s.x = x * 256 + 64;
    s.y = y * 256 + 64;
    s.level = 0;
    s.attitude_code = 0;
    s.facing_code = 0;
    return s;
  }
  static bool logged(const std::string& text) {
    const auto lines = qtest::log_lines();
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  }
  // Terrain is stored column by column, x * 64 + y. The write goes straight to the map, so tests
  // call rebuild_all after their walls and before placing anyone.
  static void wall(int x, int y) { g_town.levels[0].terrain[x * 64 + y] = kWallTerrain; }
};

TEST_F(Placement, ASpawnTakesItsPlacementsSquareAttitudeFacingScriptAndGroup) {
  creature_spawn_record& s = spawn(0, 501, 7, 20, 22);
  s.attitude_code = 4;
  s.facing_code = 2;
  s.creature_group = 9;
  s.memory_cells[3] = 77;
  s.personality = 12;
  std::strcpy(s.script_name, "guard");
  ASSERT_TRUE(spawn_creature(501, -1));
  const int16_t slot = find_char_by_id(501);
  ASSERT_GE(slot, kFirstCreatureSlot);
  const char_record& ch = g_chars[slot];
  EXPECT_EQ(ch.creature_type, 7);
  EXPECT_EQ(ch.pos.tile_x, 20);
  EXPECT_EQ(ch.pos.tile_y, 22);
  // Placements hold codes, not the values used in play: attitude code 4 becomes attitude 10, and
  // facing code 2 becomes facing 3.
  EXPECT_EQ(ch.attitude, 10);
  EXPECT_EQ(ch.facing, 3);
  EXPECT_STREQ(ch.script_name, "guard");
  EXPECT_EQ(ch.memory_cells[3], 77);
  EXPECT_EQ(ch.personality, 12);
  EXPECT_TRUE(char_in_group(9, 501));

  // Already present: nothing, and nothing logged.
  const size_t lines = qtest::log_lines().size();
  EXPECT_FALSE(spawn_creature(501, -1));
  EXPECT_EQ(qtest::log_lines().size(), lines);
}

TEST_F(Placement, FacingCodesTurnIntoFacings) {
  // The four codes map to the odd facings, as (2 * code + 7) % 8: code 0 gives 7, code 1 gives 1.
  const int16_t expected[4] = {7, 1, 3, 5};
  for (int16_t code = 0; code < 4; ++code) {
    // Placements are two squares apart so that no creature takes the square of another.
    spawn(code, static_cast<int16_t>(600 + code), 7, 10 + 2 * code, 10).facing_code = code;
    ASSERT_TRUE(spawn_creature(static_cast<int16_t>(600 + code), -1));
    EXPECT_EQ(g_chars[find_char_by_id(static_cast<int16_t>(600 + code))].facing, expected[code])
        << "code " << code;
  }
}

TEST_F(Placement, ASpawnWithoutAUsablePlacementFailsAndOutOfRangeIdsAreLogged) {
  spawn(0, 700, 0, 10, 10);  // type 0: never spawned
  EXPECT_FALSE(spawn_creature(700, -1));
  // Only an id outside the range is reported in the log; 18000 is the first one past the killed
  // flags as well.
  EXPECT_FALSE(spawn_creature(18000, -1));
  EXPECT_TRUE(logged("Error: Creature out of range spawned."));
}

TEST_F(Placement, TheSecondPlacementOfAnIdServesWhenTheFirstCannotBePlaced) {
  // The first placement's square and everything around it is walled in.
  for (int x = 0; x < 12; ++x)
    for (int y = 0; y < 12; ++y) wall(x, y);
  rebuild_all();
  spawn(0, 800, 7, 5, 5);
  spawn(1, 800, 7, 30, 31);
  ASSERT_TRUE(spawn_creature(800, -1));
  const char_record& ch = g_chars[find_char_by_id(800)];
  EXPECT_EQ(ch.pos.tile_x, 30);
  EXPECT_EQ(ch.pos.tile_y, 31);
}

TEST_F(Placement, HiddenGroupsComeOnlyWhenActivated) {
  spawn(0, 900, 7, 10, 10).hidden_group = 3;
  spawn(1, 901, 7, 12, 10).hidden_group = 3;
  spawn(2, 902, 7, 14, 10).hidden_group = 4;
  // Group 4 stays hidden when group 3 is called; a negative slot means the creature is not
  // present.
  activate_hidden_group(3);
  EXPECT_GE(find_char_by_id(900), 0);
  EXPECT_GE(find_char_by_id(901), 0);
  EXPECT_LT(find_char_by_id(902), 0);
}

TEST_F(Placement, TheZoneTurnsHostileButNeutralsAndSummonedCompanionsKeepTheirSides) {
  stand(9, 10, 10, 2);
  stand(10, 12, 10, 4);
  // The running summon timer is what makes this one a summoned companion, whose attitude 1 must
  // survive.
  stand(11, 14, 10, 1).summon_timer = 105;
  make_zone_hostile();
  EXPECT_EQ(g_chars[9].attitude, 10);
  EXPECT_EQ(g_chars[10].attitude, 4);
  EXPECT_EQ(g_chars[11].attitude, 1);
}

TEST_F(Placement, ThePartyFormsAStraightColumnInAnOpenRoom) {
  // Slot 3 is left out on purpose, to show that the column closes up over a missing member. All
  // start with facing 1, so the 3 expected of the followers must come from the placement.
  for (int16_t slot : {0, 1, 2, 4}) stand(slot, 50, 50).facing = 1;
  ASSERT_TRUE(place_party(4, 0, 20, 20));
  // Slot 4 first on the square, keeping its facing; then 2, 1, 0 southward (step direction
  // 4), each facing along the column (facing 3 is south).
  EXPECT_EQ(square(4), (location{20, 20}));
  EXPECT_EQ(g_chars[4].facing, 1);
  EXPECT_EQ(square(2), (location{20, 21}));
  EXPECT_EQ(square(1), (location{20, 22}));
  EXPECT_EQ(square(0), (location{20, 23}));
  for (int16_t slot : {0, 1, 2}) EXPECT_EQ(g_chars[slot].facing, 3) << slot;
}

TEST_F(Placement, TheColumnBendsAroundWallsAndAvoidsFieldsWhileItCan) {
  for (int16_t slot : {0, 1, 2, 3}) stand(slot, 50, 50);
  wall(20, 22);
  rebuild_all();
  // The field lies on the only open square south of the leader, so the first pass must avoid it
  // and turn.
  place_field(0, 20, 21, 2, 50);
  ASSERT_TRUE(place_party(4, 0, 20, 20));
  // South is walled after one square and the field lies there: the column turns.
  EXPECT_EQ(square(3), (location{20, 20}));
  EXPECT_NE(square(2), (location{20, 21}));
  for (int16_t slot : {0, 1, 2}) EXPECT_NE(square(slot), (location{20, 22}));

  // Walled in on three sides with the field on the fourth: only the second pass finds room.
  clear_all_fields(true);
  // Everyone is sent back to the starting square, so that the second half does not depend on where
  // the first left them.
  for (int16_t slot : {0, 1, 2, 3}) stand(slot, 50, 50);
  wall(40, 39);
  wall(39, 40);
  wall(41, 40);
  rebuild_all();
  place_field(0, 40, 41, 2, 50);
  ASSERT_TRUE(place_party(0, 0, 40, 40));
  // Slot 3 leads, so slot 2 is the first follower and has to take the square with the field.
  EXPECT_EQ(square(2), (location{40, 41}));
}

TEST_F(Placement, NoColumnFitsAWalledInSquareAndOutdoorsItIsRefused) {
  stand(0, 50, 50);
  // Walls the eight squares around (20, 20) and leaves the middle one open.
  for (int x = 19; x <= 21; ++x)
    for (int y = 19; y <= 21; ++y)
      if (x != 20 || y != 20) wall(x, y);
  rebuild_all();
  EXPECT_FALSE(place_party(0, 0, 20, 20));
  g_game_mode = kModeOutdoors;
  EXPECT_FALSE(place_party(0, 0, 20, 20));
  EXPECT_TRUE(logged("Error: Called place_party in outdoor mode."));
}

TEST_F(Placement, GroupsHoldPresentCharactersAndRefuseAFullGroup) {
  for (int16_t slot = 0; slot < 4; ++slot) stand(slot, 5 + slot, 5).world_id = slot;
  // Clearing empties the creature groups but forms group 0 again from the four party members
  // present, as the count shows.
  clear_all_groups();
  EXPECT_EQ(num_chars_in_group(0), 4);
  for (int i = 0; i < 10; ++i) {
    // The choice is random, so it is drawn ten times and checked only for being a member.
    const int16_t m = random_group_member(0);
    EXPECT_TRUE(m >= 0 && m < 4) << m;
  }
  EXPECT_EQ(random_group_member(5), -1);
  // Group 60 does not exist and gives -1 just as the empty group 5 does.
  EXPECT_EQ(random_group_member(60), -1);

  for (int16_t i = 0; i < 21; ++i) stand(static_cast<int16_t>(10 + i), 10 + i, 30).world_id = 1000 + i;
  // A group holds 20, so of the ids 1000 to 1020 the last is refused and named in the log.
  for (int16_t i = 0; i < 21; ++i) add_char_to_group(static_cast<int16_t>(1000 + i), 7);
  EXPECT_EQ(num_chars_in_group(7), 20);
  EXPECT_FALSE(char_in_group(7, 1020));
  EXPECT_TRUE(logged("Error: Creature 1020 assigned to full group."));
  add_char_to_group(1000, 60);
  EXPECT_TRUE(logged("Creature assigned to group out of range."));
  add_char_to_group(4321, 8);  // nobody has that id
  EXPECT_EQ(what_group_in(4321), -1);

  remove_char_from_group(7, 1003);
  EXPECT_FALSE(char_in_group(7, 1003));
  EXPECT_EQ(what_group_in(1004), 7);
  // 1004 was still in group 7 after 1003 left; this call takes it out without being told the
  // group.
  remove_char_from_all_groups(1004);
  EXPECT_EQ(what_group_in(1004), -1);
}

TEST_F(Placement, CharactersAreMovedOffASquareToAClearOneNearby) {
  stand(9, 20, 20, 10);
  stand(10, 25, 25, 10);
  rebuild_all();
  move_chars_off_space(20, 20);
  const location at = square(9);
  EXPECT_FALSE(at == (location{20, 20}));
  // Distance is the larger of the two offsets, so diagonal squares count, and 5 is the furthest
  // allowed.
  EXPECT_LE(std::max(std::abs(at.x - 20), std::abs(at.y - 20)), 5);
  EXPECT_EQ(square(10), (location{25, 25}));
}

TEST_F(Placement, ShiftingARectangleMovesItsTerrainAndWhoStandsInIt) {
  stand(9, 11, 11, 10);
  stand(10, 30, 30, 10);
  // Square (10, 11), on the rectangle's west edge. After the shift its terrain is at (11, 11) and
  // the old column reads 0, while the creature inside moves from x 11 to 12 and the one at (30,
  // 30) stays.
  g_town.levels[0].terrain[10 * 64 + 11] = 7;
  g_town.levels[0].terrain[12 * 64 + 12] = 8;
  shift_game_rect(10, 10, 12, 12, 3);  // east
  EXPECT_EQ(square(9), (location{12, 11}));
  EXPECT_EQ(square(10), (location{30, 30}));
  EXPECT_EQ(get_terrain_at(11, 11), 7);
  EXPECT_EQ(get_terrain_at(13, 12), 8);
  EXPECT_EQ(get_terrain_at(10, 11), 0);  // the column left behind
}

TEST_F(Placement, TheZoneResetForgetsFieldsAnimationsAndTheLastRectangle) {
  stand(0, 20, 20).action_state = 3;
  place_field(0, 10, 10, 6, 10);
  // Set to something other than -1 first, so that the reset is seen to clear it.
  g_party.last_special_rect = 4;
  reset_zone_transients();
  EXPECT_EQ(g_party.last_special_rect, -1);
  EXPECT_EQ(g_chars[0].action_state, 0);
  EXPECT_EQ(get_field_type(0, 10, 10), 0);
  EXPECT_EQ(g_fields.spreading, 0);
}

TEST_F(Placement, ThePartyGroupIsReformedFromWhoIsPresent) {
  for (int16_t slot = 0; slot < 4; ++slot) stand(slot, 5 + slot, 5).world_id = slot;
  g_chars[0].health = -1;
  rebuild_party_group();
  // Entries are packed from the front: with slot 0 dead the group reads 1, 2, 3 and then -1, not a
  // gap followed by the rest.
  EXPECT_EQ(g_party.groups[0][0], 1);
  EXPECT_EQ(g_party.groups[0][1], 2);
  EXPECT_EQ(g_party.groups[0][2], 3);
  EXPECT_EQ(g_party.groups[0][3], -1);
  EXPECT_EQ(first_party_group_member(), 1);
  // The entries stay until the next rebuild, but nobody they name is present any more.
  for (int16_t slot = 1; slot < 4; ++slot) g_chars[slot].health = -1;
  EXPECT_EQ(first_party_group_member(), -1);
  EXPECT_EQ(random_group_member(0), -1);
}

TEST_F(Placement, OutdoorsThePartyAndItsBoatStandOnTheSquareAndInATownItIsRefused) {
  for (int16_t slot = 0; slot < 3; ++slot) stand(slot, 5 + slot, 5);
  constexpr int16_t kBoat = 3;
  g_map_objects[kBoat].object_type = 252;
  g_party.boat_in_use = kBoat;
  // Nonzero, so that the expected zeros show the placement cancelling a row in progress.
  g_party.row_target_x = 7;
  g_party.row_target_y = 9;
  g_game_mode = kModeOutdoors;
  place_party_outdoors(200, 150, 5);
  for (int16_t slot = 0; slot < 3; ++slot) {
    EXPECT_EQ(square(slot), (location{200, 150})) << slot;
    // Characters stand 64 units inside the square: x is 200 * 256 + 64 = 51264.
    EXPECT_EQ(g_chars[slot].pos.x, 200 * 256 + 64) << slot;
    EXPECT_EQ(g_chars[slot].pos.box.top, 150 * 256 + 64) << slot;
    EXPECT_EQ(g_chars[slot].pos.direction, 5) << slot;
  }
  EXPECT_EQ(g_party.outdoor_loc, (location{200, 150}));
  EXPECT_EQ(g_party.outdoor_facing, 5);
  EXPECT_EQ(g_party.row_target_x, 0);
  EXPECT_EQ(g_party.row_target_y, 0);
  const map_object_record& boat = g_map_objects[kBoat];
  EXPECT_EQ(boat.outdoors, 1);
  // The boat fills its whole square, from 150 * 256 = 38400 to 151 * 256 = 38656, unlike the
  // characters set in by 64.
  EXPECT_EQ(boat.pos.box.top, 150 * 256);
  EXPECT_EQ(boat.pos.box.left, 200 * 256);
  EXPECT_EQ(boat.pos.box.bottom, 151 * 256);
  EXPECT_EQ(boat.pos.box.right, 201 * 256);

  g_game_mode = kModeTown;
  // Refused in a town: the characters and the stored outdoor position must keep the values from
  // the call above.
  place_party_outdoors(10, 10, 0);
  EXPECT_TRUE(logged("Error: Called place_party when not in outdoor mode."));
  EXPECT_EQ(square(0), (location{200, 150}));
  EXPECT_EQ(g_party.outdoor_loc, (location{200, 150}));
}

}  // namespace
