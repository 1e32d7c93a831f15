// Square lookups at the edges and outside the map, the climbing rules, ground heights, and the
// projection to the screen and back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "shell/camera.h"
#include "shell/startup.h"
#include "support/scenario_builder.h"
#include "support/test_world.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/scenario_file.h"

namespace {

// Checks how positions become squares, heights, directions and screen points, first in a town and
// then outdoors. The town tests write floor, terrain and height into level 0 and adjust the shared
// floor and terrain definitions, since the height functions combine the two. Lookups depend on the
// party's current level in town and on the loaded window of sections outdoors. Positions count 256
// units to a square, and one height level is 31 units.
class TownGeometry : public qtest::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    qtest::use_blank_town();
  }
  town_level& level() { return g_town.levels[0]; }
  void set_square(int x, int y, uint8_t floor, int16_t terrain, uint8_t height) {
    const int i = town_square_index(x, y);
    level().floor[i] = floor;
    level().terrain[i] = terrain;
    level().height[i] = height;
  }
};

TEST_F(TownGeometry, LookupsAtTheEdgesAndOutside) {
  set_square(0, 0, 11, 21, 2);
  set_square(63, 63, 12, 22, 3);
  // This corner differs from (0, 63), so a lookup that swaps x and y is noticed.
  set_square(63, 0, 13, 23, 4);
  struct Case {
    int x, y, floor, terrain, height;
  };
  for (Case c : {Case{0, 0, 11, 21, 2}, Case{63, 63, 12, 22, 3}, Case{63, 0, 13, 23, 4},
                 Case{-1, 0, 0, 0, 0}, Case{0, -1, 0, 0, 0}, Case{64, 0, 0, 0, 0},
                 Case{0, 64, 0, 0, 0}, Case{100000, 5, 0, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(get_floor_at(c.x, c.y), c.floor);
    EXPECT_EQ(get_terrain_at(c.x, c.y), c.terrain);
    EXPECT_EQ(get_base_height_at(c.x, c.y), c.height);
    // The squares inside the map were given a floor other than 0, so in this table a floor of 0
    // stands for outside.
    EXPECT_EQ(loc_in_bounds(c.x, c.y), c.floor != 0);
  }
  // The other level is not read, and a damaged level word reads nothing at all.
  g_party.cur_level = 1;
  EXPECT_EQ(get_floor_at(0, 0), 0);
  // The height of 5 comes from the blank town, which shows that level 1 is really read and not
  // refused. With level 7 the same square gives 0.
  EXPECT_EQ(get_base_height_at(1, 1), 5);
  g_party.cur_level = 7;
  EXPECT_EQ(get_base_height_at(1, 1), 0);
}

// Neither 30000 nor -5 may be used as an index into the terrain definitions; the height stays at
// the base value of 1.
TEST_F(TownGeometry, TerrainPastTheTableRaisesNothing) {
  set_square(2, 2, 0, 30000, 1);
  set_square(3, 3, 0, -5, 1);
  EXPECT_EQ(get_height_at(2, 2), 1);
  EXPECT_EQ(get_height_at(3, 3), 1);
}

// An offset of 30 raises nothing and 31 raises one level. Blocking terrain adds nothing: an offset
// of 61 gives two levels when passable and none when it blocks.
TEST_F(TownGeometry, TallTerrainRaisesOnlyWhenItDoesNotBlock) {
  struct Case {
    int16_t offset, blockage, raise;
  };
  for (Case c : {Case{30, 0, 0}, Case{31, 0, 1}, Case{61, 0, 2}, Case{93, 0, 3}, Case{61, 1, 0}}) {
    g_terrain_defs[40].vertical_offset = c.offset;
    g_terrain_defs[40].blockage_type1 = c.blockage;
    set_square(5, 5, 0, 40, 2);
    EXPECT_EQ(get_height_at(5, 5), 2 + c.raise) << c.offset << " " << c.blockage;
  }
}

TEST_F(TownGeometry, ClimbingFollowsTheRampCorners) {
  // A step up by one needs both corners of the crossed edge raised. North has both, west has only
  // its north-west corner, and the two levels to the east are too many for any ramp.
  g_floor_defs[20].surface_type = 6;  // north-west and north-east raised
  set_square(10, 10, 20, 0, 1);
  set_square(10, 9, 0, 0, 2);   // north, one up
  set_square(9, 10, 0, 0, 2);   // west, one up
  set_square(11, 10, 0, 0, 3);  // east, two up
  EXPECT_TRUE(height_step_ok(10, 10, 10, 9));
  EXPECT_TRUE(height_step_ok(10, 9, 10, 10)) << "the way down is judged from the lower square";
  EXPECT_FALSE(height_step_ok(10, 10, 9, 10));
  EXPECT_FALSE(height_step_ok(10, 10, 11, 10));
  // Squares of equal height need no ramp, so flat floors are enough here.
  set_square(12, 12, 0, 0, 4);
  set_square(13, 12, 0, 0, 4);
  EXPECT_TRUE(height_step_ok(12, 12, 13, 12));
  // A floor whose surface type is past the twelve shapes is flat.
  g_floor_defs[20].surface_type = 12;
  EXPECT_FALSE(height_step_ok(10, 10, 10, 9));
}

TEST_F(TownGeometry, GroundHeightFollowsRamps) {
  set_square(4, 4, 0, 0, 2);
  EXPECT_EQ(ground_height_at_pos(4 * 256, 4 * 256), 62);
  g_floor_defs[21].surface_type = 0;  // west side raised
  set_square(6, 6, 21, 0, 1);
  // The west edge is a full level of 31 above the base of 31. Halfway across, 31 * 128 / 256 = 15
  // of it is lost, leaving 47; the offset of 40 in y changes nothing.
  EXPECT_EQ(ground_height_at_pos(6 * 256 + 128, 6 * 256 + 40), 31 + 31 - 15);
  EXPECT_EQ(ground_height_at_pos(6 * 256, 6 * 256), 62);
}

TEST_F(TownGeometry, DirectionsAndSteps) {
  // Both answers for the same square are also real directions, so a caller must compare the
  // squares itself to tell the cases apart.
  EXPECT_EQ(direction_to(5, 5, 5, 5), 4);
  EXPECT_EQ(direction_to_alt(5, 5, 5, 5), 2);
  for (int16_t d = 0; d < 8; ++d) {
    const location n = step_in_direction(d, 5, 5);
    // Stepping and measuring have to use the same numbering: a step in direction d must be
    // measured as d again.
    EXPECT_EQ(direction_to(5, 5, n.x, n.y), d);
  }
  // Directions outside 0 to 7 do not move.
  EXPECT_EQ(step_in_direction(8, 5, 5).x, 5);
  EXPECT_EQ(step_in_direction(-1, 5, 5).y, 5);
}

TEST_F(TownGeometry, UsableRectangleIncludesItsEdges) {
  EXPECT_TRUE(loc_in_zone_rect(40, 40));
  EXPECT_TRUE(loc_in_zone_rect(4, 4));
  EXPECT_FALSE(loc_in_zone_rect(41, 40));
  EXPECT_FALSE(loc_in_zone_rect(3, 10));
  // The usable rectangle belongs to the level: (60, 60) is outside the one of level 0 but inside
  // that of level 1.
  g_party.cur_level = 1;
  EXPECT_TRUE(loc_in_zone_rect(60, 60));
}

TEST_F(TownGeometry, ProjectionToTheScreenAndBack) {
  g_window_rect = {0, 0, 600, 1000};
  g_view_center = {500, 300};
  g_camera_pos = {32 * 256, 32 * 256};
  // The scroll matches the camera, 16384 * 11 / 128 = 1408, so the camera's position is drawn at
  // the view centre (500, 300).
  g_view_scroll = {0, (g_camera_pos.x + g_camera_pos.y) * 11 / 128};
  g_view_ref_height = 0;
  // The pick buffer holds 8 bytes, two 32-bit square coordinates, for each block of 2 by 2 pixels.
  std::vector<uint8_t> pick((600 / 2 + 1) * (1000 / 2 + 1) * 8 + 10, 0);
  g_pick_buffer = pick.data();
  // The blank town has a height of 5, which would shift the drawn points and spoil the plain
  // formulas below.
  for (int x = 0; x < 64; ++x)
    for (int y = 0; y < 64; ++y) set_square(x, y, 0, 0, 0);

  struct Case {
    int32_t wx, wy;
  };
  for (Case c : {Case{32 * 256, 32 * 256}, Case{30 * 256 + 100, 33 * 256 + 7},
                 Case{35 * 256 + 200, 29 * 256 + 50}, Case{28 * 256, 36 * 256 + 255}}) {
    SCOPED_TRACE(std::to_string(c.wx) + "," + std::to_string(c.wy));
    const location s = world_to_screen(c.wx, c.wy, c.wx >> 8, c.wy >> 8);
    // For the second case the world point is (7780, 8455): -675 * 33 / 256 is -87, so x is 413,
    // and y is 1395 - 1408 + 300 = 287.
    EXPECT_EQ(s.x, (c.wx - c.wy) * 33 / 256 + 500);
    EXPECT_EQ(s.y, (c.wx + c.wy) * 11 / 128 - g_view_scroll.y + 300);
    const int32_t square[2] = {c.wx >> 8, c.wy >> 8};
    // The test stands in for the drawing here: screen_to_world learns the square from the pick
    // buffer, so it must be written before the way back is tried.
    std::memcpy(pick.data() + ((1000 / 2) * (s.y / 2) + s.x / 2) * 8, square, 8);
    const location back = screen_to_world(static_cast<int16_t>(s.x), static_cast<int16_t>(s.y));
    // A pixel covers several world units, about 12 of x + y vertically and 8 of x - y
    // horizontally, so the exact point cannot be recovered.
    EXPECT_LE(std::abs(back.x - c.wx), 12);
    EXPECT_LE(std::abs(back.y - c.wy), 12);
  }
  // A taller square is drawn higher by 31 pixels a level.
  set_square(40, 40, 0, 0, 2);
  EXPECT_EQ(world_to_screen(40 * 256, 40 * 256, 40, 40).y,
            world_to_screen(40 * 256, 40 * 256, 41, 41).y - 62);
  EXPECT_EQ(screen_to_world(-1, 5).x, -1);
  EXPECT_EQ(screen_to_world(1000, 5).y, -1);
  // The buffer is a local vector, and the global pointer must not outlive it.
  g_pick_buffer = nullptr;
}

TEST_F(TownGeometry, PartyDistanceCountsOnlyTheFirstFourSlots) {
  for (auto& ch : g_chars) reset_char_record(ch);
  g_chars[5].creature_type = 1;
  g_chars[5].pos.x = 1000;
  g_chars[5].pos.y = 1000;
  // Slot 5 stands exactly on the spot and still does not count; 30000 is the answer when no party
  // member is there.
  EXPECT_EQ(party_dist(1000, 1000), 30000);
  EXPECT_EQ(party_tile_dist(3, 3), 30000);
  g_chars[2].creature_type = 1;
  g_chars[2].pos.x = 1300;
  g_chars[2].pos.y = 900;
  // The offsets are 300 and 100, and the result is the larger one, not the straight-line distance
  // of 316.
  EXPECT_EQ(party_dist(1000, 1000), 300);
}

// Loads a window of 3 by 3 sections whose first section is (1, 1), so squares 48 to 191 can be
// read on both axes.
class OutdoorGeometry : public qtest::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    qtest::use_blank_outdoors(1, 1);
  }
};

TEST_F(OutdoorGeometry, OnlyTheLoadedWindowCanBeRead) {
  outdoor_section_record& first = g_outdoor_sections[0];  // section (1, 1)
  first.floor[section_square_index(48, 48)] = 31;
  // Slots run in rows of three, so this is section (3, 3), whose last square is 3 * 48 + 47 = 191.
  g_outdoor_sections[2 * 3 + 2].floor[section_square_index(191, 191)] = 32;
  EXPECT_EQ(get_floor_at(48, 48), 31);
  EXPECT_EQ(get_floor_at(191, 191), 32);
  EXPECT_EQ(get_floor_at(47, 48), 0);    // section (0, 1): outside the window
  EXPECT_EQ(get_floor_at(192, 100), 0);  // section (4, 2)
  EXPECT_EQ(get_floor_at(-1, 50), 0);
  EXPECT_EQ(get_floor_at(432, 50), 0);   // off the map
  EXPECT_EQ(get_base_height_at(100, 100), 5);
  // An empty slot reads as outside.
  g_outdoor_sections[1 * 3 + 1].section_x = -1;
  EXPECT_EQ(get_base_height_at(100, 100), 0);
  EXPECT_EQ(section_of_loc(100, 100), nullptr);
  // The bounds are those of the whole map, 9 by 10 sections of 48 squares, so a square need not be
  // loaded to be inside.
  EXPECT_TRUE(loc_in_bounds(431, 479));
  EXPECT_FALSE(loc_in_bounds(431, 480));
}

TEST_F(OutdoorGeometry, SectionTables) {
  EXPECT_EQ(section_region_of_loc(7 * 48, 0), 2);
  EXPECT_EQ(section_region_of_loc(7 * 48 + 5, 6 * 48), 1);
  EXPECT_EQ(section_region_of_loc(8 * 48, 6 * 48), 0);
  // Region 0 is a valid answer, so a square off the map is reported as -1.
  EXPECT_EQ(section_region_of_loc(-1, 0), -1);
  EXPECT_EQ(section_map_page_of_loc(0, 5 * 48), 1);
  EXPECT_EQ(section_map_page_of_loc(8 * 48, 9 * 48), 2);
  EXPECT_EQ(section_map_page_of_loc(7 * 48, 6 * 48), 3);
  EXPECT_EQ(section_map_page_of_loc(0, 480), -1);
}

}  // namespace
