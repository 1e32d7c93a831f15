// Line of sight against the obstacle indexes, the visibility and seen maps, clear spots and the
// town light, on small towns built in memory.
#include "world/sight.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "shell/camera.h"
#include "shell/frame_draw.h"
#include "support/scenario_builder.h"
#include "support/test_world.h"
#include "world/blockage.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/scenario_file.h"
#include "world/utilities.h"

namespace {

// These numbers get their blocking behaviour from Sight::SetUp, which writes their entries in the
// terrain and object tables. A test outside that fixture cannot rely on it.
constexpr int16_t kWallTerrain = 40;  // blocks sight and movement over its whole square
constexpr int16_t kGlassTerrain = 41;  // blocks movement only
constexpr int16_t kDoorType = 7;       // map-object type that blocks both while closed

// A square is 256 world units wide, so square 10 covers 2560 to 2815 and its centre is 2688.
int32_t centre(int32_t t) { return t * 256 + 128; }

// ---- The segment test ----

struct segment_case {
  // Also used as the suffix of the generated test name, so it must be unique in its table and hold
  // only letters, digits and underscores.
  const char* name;
  int32_t x1, y1, x2, y2;
  bool crosses;
};

// Without this overload GoogleTest would print a failing parameter as raw bytes.
void PrintTo(const segment_case& c, std::ostream* os) { *os << c.name; }

class SegmentCrossing : public ::testing::TestWithParam<segment_case> {};

// The rectangle of every case: x 1000..1999, y 500..799.
constexpr world_rect kRect = {500, 1000, 800, 2000};

TEST_P(SegmentCrossing, AgainstOneRectangle) {
  const segment_case& c = GetParam();
  EXPECT_EQ(segment_crosses_world_rect(c.x1, c.y1, c.x2, c.y2, kRect), c.crosses);
  EXPECT_EQ(segment_crosses_world_rect(c.x2, c.y2, c.x1, c.y1, kRect), c.crosses)
      << "the direction of the segment does not matter";
}

// Left and top belong to the rectangle, right and bottom do not, hence the pairs at 1999 and 2000
// and at 799 and 800. The two corner cases have slope 1: from (1900, 300) the line is at x 2100
// when it reaches y 500 and misses, while from (1800, 300) it is at exactly x 2000, and that touch
// of the corner counts as a crossing.
const segment_case kSegmentCases[] = {
    {"BothLeft", 0, 0, 999, 900, false},
    {"EndInside", 1500, 600, 5000, 5000, true},
    {"VerticalAtRightIsOutside", 2000, 0, 2000, 1000, false},
    {"VerticalAtRightMinusOneCrosses", 1999, 0, 1999, 1000, true},
    {"VerticalAtLeftCrosses", 1000, 0, 1000, 1000, true},
    {"VerticalBesideSpan", 1500, 0, 1500, 400, false},
    {"HorizontalAtBottomIsOutside", 0, 800, 3000, 800, false},
    {"HorizontalThrough", 0, 799, 3000, 799, true},
    {"DiagonalThrough", 900, 400, 2100, 900, true},
    {"DiagonalMissesTheCorner", 1900, 300, 2300, 700, false},
    {"DiagonalClipsTheCorner", 1800, 300, 2200, 700, true},
};
INSTANTIATE_TEST_SUITE_P(Table, SegmentCrossing, ::testing::ValuesIn(kSegmentCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SegmentCrossingEmpty, AnEmptyRectangleIsNeverCrossed) {
  // The first rectangle has no height and the second no width, yet the diagonal runs through (50,
  // 50), which lies on both. Emptiness alone must decide the result.
  EXPECT_FALSE(segment_crosses_world_rect(0, 0, 100, 100, {50, 50, 50, 80}));
  EXPECT_FALSE(segment_crosses_world_rect(0, 0, 100, 100, {10, 50, 80, 50}));
}

// ---- A small town ----

class Sight : public qtest::TestWorld {
 protected:
  // Characters and map objects are reset by hand so that each test sees only the viewers, doors
  // and lamps it places. The terrain and object definitions must be in place before a test calls
  // rebuild().
  void SetUp() override {
    TestWorld::SetUp();
    init_trig_tables();  // the distance table
    qtest::use_blank_town();
    for (char_record& ch : g_chars) init_char_record(ch);
    for (map_object_record& obj : g_map_objects) obj.object_type = -1;
    // A blocking rectangle is given in units inside the square, as top, left, bottom, right; 0 to
    // 256 covers the whole square.
    g_terrain_defs[kWallTerrain].block_rect1 = {0, 0, 256, 256};
    g_terrain_defs[kWallTerrain].blockage_type1 = kBlocksSight | kBlocksMove;
    g_terrain_defs[kGlassTerrain].block_rect1 = {0, 0, 256, 256};
    g_terrain_defs[kGlassTerrain].blockage_type1 = kBlocksMove;
    g_object_defs[kDoorType].blockage_type = kBlocksSight | kBlocksMove;
    g_cutscene_mode = 0;
    // No member stands at (2500, 2500), so the first update_visibility() of a test finds that the
    // viewer has moved and builds the maps.
    g_visibility_center = {2500, 2500};
    clear_sight_maps();
  }
  town_level& level() { return g_town.levels[0]; }
  void set_terrain(int x, int y, int16_t t) { level().terrain[town_square_index(x, y)] = t; }
  // A wall along x = wx from y0 to y1 (inclusive).
  void wall_column(int wx, int y0, int y1, int16_t t = kWallTerrain) {
    for (int y = y0; y <= y1; ++y) set_terrain(wx, y, t);
  }
  // Line tests read the blockage indexes and not the terrain itself, so call this after changing
  // terrain or a door. The rectangle is the whole level: 64 * 256 = 16384.
  void rebuild() { rebuild_town_blockage({0, 0, 16384, 16384}); }
  // A party member standing on the square (its box the square's central box).
  char_record& place_member(int slot, int x, int y) {
    // Tile, point and box have to agree, since different checks may use different ones. For x = 10
    // the point and the box's left edge are at 2624 and its right edge at 2752, the middle half of
    // the square.
    char_record& ch = g_chars[slot];
    ch.creature_type = 0;
    ch.health = 10;
    ch.pos.level = 0;
    ch.pos.tile_x = x;
    ch.pos.tile_y = y;
    ch.pos.x = x * 256 + 64;
    ch.pos.y = y * 256 + 64;
    ch.pos.box = {y * 256 + 64, x * 256 + 64, y * 256 + 192, x * 256 + 192};
    return ch;
  }
  // Fills the light and destroyed fields too, so an open door can serve as a lamp once light is
  // set. A closed door blocks only after rebuild().
  map_object_record& place_door(int slot, int x, int y, bool closed) {
    map_object_record& obj = g_map_objects[slot];
    obj.object_type = kDoorType;
    obj.blocks = closed ? 1 : 0;
    obj.destroyed = 0;
    obj.light = 0;
    obj.pos.level = 0;
    obj.pos.tile_x = x;
    obj.pos.tile_y = y;
    obj.pos.box = {y * 256, x * 256, y * 256 + 256, x * 256 + 256};
    return obj;
  }
  // Turns the blocked answer round into a clear one and works in squares, from centre to centre,
  // without offsets. Kind 0 tests sight and kind 1 movement.
  static bool clear_line(int ax, int ay, int bx, int by, int16_t kind = 0) {
    return !line_is_blocked(kind, 0, 0, centre(ax), centre(ay), centre(bx), centre(by));
  }
};

TEST_F(Sight, CoincidingEndsAreNeverBlockedEvenInsideAWall) {
  set_terrain(10, 10, kWallTerrain);
  rebuild();
  EXPECT_FALSE(line_is_blocked(0, 0, 0, centre(10), centre(10), centre(10), centre(10)));
  // One unit of length is enough for the wall to count, so only exactly equal ends escape the
  // test.
  EXPECT_TRUE(line_is_blocked(0, 0, 0, centre(10), centre(10), centre(10) + 1, centre(10)));
}

TEST_F(Sight, LengthAloneBlocksFrom4096Units) {
  // 4096 units are 16 squares. The town is blank here, so nothing but the length can block the
  // line.
  EXPECT_TRUE(line_is_blocked(0, 0, 0, 0, 0, 4096, 0));
  EXPECT_FALSE(line_is_blocked(0, 0, 0, 0, 0, 4095, 0));
  EXPECT_TRUE(line_is_blocked(2, 0, 0, 0, 0, 4096, 0)) << "the length test holds for any kind";
}

TEST_F(Sight, LinesReachingPastTheIndexedCellsAreBlocked) {
  // Square 144 lies in cell 18, past the 18 x 18 cells.
  EXPECT_TRUE(line_is_blocked(0, 0, 0, centre(140), centre(10), centre(144), centre(10)));
  // A cell is 8 squares wide, so square 143 lies in cell 17, the last one. Both lines are at most
  // 5 squares long, far below the length limit, so only the index's edge separates them.
  EXPECT_FALSE(line_is_blocked(0, 0, 0, centre(138), centre(10), centre(143), centre(10)));
}

TEST_F(Sight, EachKindTestsItsOwnIndex) {
  wall_column(12, 0, 20, kGlassTerrain);
  rebuild();
  EXPECT_TRUE(clear_line(10, 10, 14, 10, 0)) << "glass does not block sight";
  EXPECT_FALSE(clear_line(10, 10, 14, 10, 1)) << "but it blocks movement";
  EXPECT_TRUE(clear_line(10, 10, 14, 10, 2)) << "another kind tests nothing";
}

TEST_F(Sight, OffsetsTestALineBesideTheRealOne) {
  set_terrain(12, 11, kWallTerrain);
  rebuild();
  EXPECT_TRUE(clear_line(10, 10, 14, 10));
  // The y offset of 200 moves the line from 2688 to 2888, which is in row 11 (2816 to 3071), where
  // the wall stands. Without the offset the line stays in row 10 and is clear.
  EXPECT_TRUE(line_is_blocked(0, 0, 200, centre(10), centre(10), centre(14), centre(10)));
}

TEST_F(Sight, AWallHidesWhatLiesBehindItAndShowsItsFacePartly) {
  wall_column(12, 5, 15);
  rebuild();
  // The same central box that place_member gives a character, without needing a character.
  auto box_on = [](int x, int y) {
    return world_rect{y * 256 + 64, x * 256 + 64, y * 256 + 192, x * 256 + 192};
  };
  // The result has three steps: 2 for a square in full view, 1 for one partly seen, 0 for a hidden
  // one.
  EXPECT_EQ(tile_sight_from_box(box_on(10, 10), 11, 10), 2);
  EXPECT_EQ(tile_sight_from_box(box_on(10, 10), 12, 10), 1) << "the wall's near corners show";
  EXPECT_EQ(tile_sight_from_box(box_on(10, 10), 14, 10), 0);
  // Beside the wall's end: one square is seen past it, the next only by a corner.
  EXPECT_EQ(tile_sight_from_box(box_on(10, 14), 13, 18), 2);
  EXPECT_EQ(tile_sight_from_box(box_on(10, 14), 13, 16), 1);
  EXPECT_EQ(tile_sight_from_box(box_on(10, 14), 13, 14), 0);
  // Floor 255 marks the void. The same square gave 2 above, so the floor overrides a clear line.
  level().floor[town_square_index(11, 10)] = 255;
  EXPECT_EQ(tile_sight_from_box(box_on(10, 10), 11, 10), 0) << "the void is never seen";
}

TEST_F(Sight, AClosedDoorBlocksSightUntilItOpens) {
  wall_column(12, 5, 9);
  wall_column(12, 11, 15);
  map_object_record& door = place_door(25, 12, 10, true);
  rebuild();
  EXPECT_FALSE(clear_line(10, 10, 14, 10));
  // Changing the field does not touch the index; the line opens only because rebuild() follows.
  door.blocks = 0;
  rebuild();
  EXPECT_TRUE(clear_line(10, 10, 14, 10));
}

TEST_F(Sight, CharacterSightNeedsPresenceAndAModestHeightGap) {
  place_member(0, 10, 10);
  EXPECT_EQ(char_tile_sight(0, 13, 10), 2);
  // The blank town's ground is at height 5, so these values make gaps of 9 and 10 from the viewer.
  // Heights are compared at the time of the call, so no rebuild is needed.
  level().height[town_square_index(13, 10)] = 5 + 9;
  EXPECT_EQ(char_tile_sight(0, 13, 10), 2) << "nine levels up is still seen";
  level().height[town_square_index(13, 10)] = 5 + 10;
  EXPECT_EQ(char_tile_sight(0, 13, 10), 0);
  g_chars[0].pos.level = 1;
  EXPECT_EQ(char_tile_sight(0, 11, 10), 0) << "on another level";
  g_chars[0].pos.level = 0;
  g_chars[0].health = -1;
  EXPECT_EQ(char_tile_sight(0, 11, 10), 0) << "an unconscious member sees nothing";
}

TEST_F(Sight, VisibilityIsRebuiltWhenTheViewerMoves) {
  wall_column(12, 5, 15);
  rebuild();
  place_member(0, 10, 10);
  EXPECT_TRUE(update_visibility());
  EXPECT_EQ(g_visibility_center.x, 10);
  EXPECT_EQ(get_tile_visibility(11, 10), 2);
  EXPECT_EQ(get_tile_visibility(12, 10), 1);
  EXPECT_EQ(get_tile_visibility(14, 10), 0);
  EXPECT_EQ(get_tile_seen(12, 10), 1);
  EXPECT_EQ(get_tile_seen(14, 10), 0);
  EXPECT_EQ(get_tile_visibility(10, 21), 2) << "eleven squares away";
  EXPECT_EQ(get_tile_visibility(10, 22), 0) << "twelve squares away is out of range";

  // Standing still changes nothing, even when the map does.
  set_terrain(11, 10, kWallTerrain);
  rebuild();
  // The rebuild is triggered by the viewer's square, not by the map. Square (11, 10) is now a
  // wall, yet it keeps the 2 worked out before.
  EXPECT_FALSE(update_visibility());
  EXPECT_EQ(get_tile_visibility(11, 10), 2);

  // The viewer walks round the wall's end: the squares behind come into view and stay seen.
  place_member(0, 13, 17);
  // Visibility is worked out afresh while the seen map only gains squares, which is why (9, 10)
  // ends with 0 in one and 1 in the other.
  EXPECT_TRUE(update_visibility());
  EXPECT_EQ(get_tile_visibility(14, 10), 2);
  EXPECT_EQ(get_tile_visibility(9, 10), 0) << "now behind the wall";
  EXPECT_EQ(get_tile_seen(9, 10), 1) << "but it was seen before";

  // A forced rebuild from the same square reads the changed map.
  set_terrain(13, 16, kWallTerrain);
  rebuild();
  // Moving the stored centre away from the viewer's square makes the next update treat it as a
  // move. Code that changes the map under a standing party needs the same step.
  g_visibility_center.x = 10000;
  EXPECT_TRUE(update_visibility());
  EXPECT_EQ(get_tile_visibility(13, 14), 0);
}

TEST_F(Sight, EveryMemberAddsWhatItSees) {
  // The wall keeps each member from seeing the other's side, so a 2 on both sides can only come
  // from adding the two views together.
  wall_column(12, 0, 30);
  rebuild();
  place_member(0, 10, 10);
  place_member(1, 14, 10);
  EXPECT_TRUE(update_visibility());
  EXPECT_EQ(get_tile_visibility(9, 10), 2);
  EXPECT_EQ(get_tile_visibility(15, 10), 2);
  g_chars[1].pos.level = 1;  // a member on the other level sees nothing here
  // Member 0 has not moved, so the update has to be forced for member 1's change of level to show.
  g_visibility_center.x = 10000;
  EXPECT_TRUE(update_visibility());
  EXPECT_EQ(get_tile_visibility(15, 10), 0);
}

TEST_F(Sight, AViewerThatIsGoneLeavesTheMapsAlone) {
  place_member(0, 10, 10);
  g_chars[0].health = -1;
  EXPECT_FALSE(update_visibility());
  EXPECT_EQ(g_visibility_center.x, 2500);
  g_cutscene_mode = 1;
  // Health is restored so that the cut-scene alone accounts for the second refusal.
  g_chars[0].health = 10;
  EXPECT_FALSE(update_visibility()) << "nothing during a cut-scene";
}

TEST_F(Sight, DarknessLimitsSightToTwoSquaresAroundTheParty) {
  place_member(0, 10, 10);
  store_sdf(190, 4, 1);
  EXPECT_TRUE(update_visibility());
  EXPECT_EQ(get_tile_visibility(12, 10), 2);
  EXPECT_EQ(get_tile_visibility(13, 10), 0);
  EXPECT_EQ(get_tile_seen(13, 10), 0);
  // Turning the flag off does not bring the square back, because seen marks are made during an
  // update and none was made for it in the dark.
  store_sdf(190, 4, 0);
  EXPECT_EQ(get_tile_seen(13, 10), 0) << "never marked while it was dark";
}

TEST_F(Sight, BattleZonesShowEverythingButTheVoid) {
  // No member is placed and no update is run, so the 2s come from the zone number and not from the
  // maps, which SetUp cleared.
  g_party.cur_zone = 185;
  level().floor[town_square_index(30, 30)] = 255;
  EXPECT_EQ(get_tile_visibility(40, 40), 2);
  EXPECT_EQ(get_tile_seen(40, 40), 2);
  EXPECT_EQ(get_tile_visibility(30, 30), 0);
  EXPECT_EQ(get_tile_seen(30, 30), 0);
}

TEST_F(Sight, ACutSceneShowsTheSquaresAroundTheCamera) {
  g_cutscene_mode = 1;
  // With no member placed, the view depends on the camera alone. Six squares away is visible and
  // eight is not; the flag brings in eight but not nine.
  g_camera_tile = {20, 20};
  EXPECT_EQ(get_tile_visibility(26, 20), 2);
  EXPECT_EQ(get_tile_seen(26, 26), 1);
  EXPECT_EQ(get_tile_visibility(28, 20), 0);
  store_sdf(38, 26, 1);
  EXPECT_EQ(get_tile_visibility(28, 20), 2) << "the flag widens the view";
  EXPECT_EQ(get_tile_visibility(29, 20), 0);
}

TEST_F(Sight, OutdoorsTheWindowsLastRowNeverCountsAsVisible) {
  qtest::use_blank_outdoors(0, 0);
  g_party.outdoor_loc = {70, 70};
  // The whole map is set to fully visible, so the zeros at 143 come from the query. The window is
  // 3 * 48 = 144 squares wide, which makes 143 its last row and column.
  std::memset(g_visibility, 2, sizeof g_visibility);
  EXPECT_EQ(get_tile_visibility(142, 10), 2);
  EXPECT_EQ(get_tile_visibility(143, 10), 0);
  EXPECT_EQ(get_tile_visibility(10, 143), 0);
}

TEST_F(Sight, OutdoorSightMarksTheWindowsSeenMap) {
  qtest::use_blank_outdoors(1, 1);
  g_party.outdoor_loc = {100, 100};
  place_member(0, 100, 100);
  EXPECT_TRUE(update_visibility());
  EXPECT_EQ(get_tile_visibility(105, 100), 2);
  EXPECT_EQ(get_tile_seen(105, 100), 1);
  // The maps are indexed from the window's corner, which is at 48 because the window starts at
  // section (1, 1). Square (105, 100) is therefore stored at (57, 52), x first, and x = 30 lies
  // before the window.
  EXPECT_EQ(g_outdoor_seen[(105 - 48) * kWalkMapSize + (100 - 48)], 1);
  EXPECT_EQ(get_tile_seen(30, 100), 0) << "outside the window";
}

TEST_F(Sight, BoxesAreVisibleByCentreOrByACornerSquareInView) {
  // The box runs from 2760 to 2916 on both axes, so its corners fall in squares 10 and 11. Its
  // centre, 2838, is in square 11.
  const world_rect box = {10 * 256 + 200, 10 * 256 + 200, 11 * 256 + 100, 11 * 256 + 100};
  EXPECT_FALSE(box_is_visible(0, box));
  g_visibility[11 * kWalkMapSize + 10] = 2;  // the top-right corner's square
  EXPECT_TRUE(box_is_visible(0, box));
  // A corner square must be fully visible to count; partly seen is not enough.
  g_visibility[11 * kWalkMapSize + 10] = 1;
  EXPECT_FALSE(box_is_visible(0, box));
  // Partly seen centre: a clear line from a member settles it.
  place_member(0, 5, 10);
  g_visibility[11 * kWalkMapSize + 11] = 1;  // the centre's square
  EXPECT_TRUE(box_is_visible(0, box));
  wall_column(8, 0, 20);
  rebuild();
  EXPECT_FALSE(box_is_visible(0, box));
}

TEST_F(Sight, ClearSpotsLieInTheZoneOnClearSquaresInSight) {
  place_member(0, 30, 30);
  // The start value is far outside the accepted range, so the checks fail if the search reports
  // success without storing a spot.
  location spot = {-1, -1};
  ASSERT_TRUE(random_clear_spot_near(10, 2, 128, spot, 20, 20, 0, 0));
  EXPECT_LE(std::abs(spot.x - 20), 3);
  EXPECT_LE(std::abs(spot.y - 20), 3);
  EXPECT_FALSE(spot.x == 20 && spot.y == 20) << "pushed out two squares";
  EXPECT_FALSE(tile_is_blocked(1, spot.x, spot.y));

  // A closed ring of walls around the centre leaves nothing within reach.
  for (int x = 17; x <= 23; ++x) {
    set_terrain(x, 17, kWallTerrain);
    set_terrain(x, 23, kWallTerrain);
    set_terrain(17, x, kWallTerrain);
    set_terrain(23, x, kWallTerrain);
  }
  rebuild();
  spot = {-1, -1};
  EXPECT_TRUE(random_clear_spot_near(20, 1, 128, spot, 20, 20, 0, 0));
  EXPECT_TRUE(spot.x > 17 && spot.x < 23 && spot.y > 17 && spot.y < 23) << "inside the ring";
  EXPECT_FALSE(random_clear_spot_near(20, 4, 128, spot, 20, 20, 0, 0)) << "pushed into the walls";
  // Columns run from 0 to 63, so 64 is the first one off the map.
  EXPECT_FALSE(random_clear_spot_near(20, 1, 128, spot, 64, 20, 0, 0)) << "centre off the map";
}

TEST_F(Sight, APreferredPointPicksTheNearestSpot) {
  location east = {-1, -1}, west = {-1, -1};
  // The same seed gives both searches the same random sequence, so the preferred point is the only
  // difference between them.
  seed(7);
  ASSERT_TRUE(random_clear_spot_near(30, 2, 128, east, 30, 30, 60, 30));
  seed(7);
  ASSERT_TRUE(random_clear_spot_near(30, 2, 128, west, 30, 30, 1, 30));
  EXPECT_GT(east.x, 30);
  EXPECT_LT(west.x, 30);
}

// ---- Light ----

class TownLight : public Sight {
 protected:
  // Starts from a dark level, where get_tile_light gives -6, so any brighter value comes from what
  // the test adds.
  void SetUp() override {
    Sight::SetUp();
    g_town.light_mode = 0;
    level().light_value = 0;
  }
};

struct torch_case {
  const char* name;
  int x, y;
  uint8_t light;
};

void PrintTo(const torch_case& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter. TestWithParam derives from Test itself, and Sight
// already does, so using it here would bring in a second Test base.
class TorchLight : public TownLight, public ::testing::WithParamInterface<torch_case> {};

TEST_P(TorchLight, LightsSquaresBySevenLessTheDistance) {
  const torch_case& c = GetParam();
  set_terrain(20, 20, 100);
  rebuild();
  update_town_light(0, 0, 64, 64);
  // Light is 7 less the distance, held between 0 and 4: three squares away gives 4, five gives 2.
  // The diagonal case is about 5.66 squares away, which counts as 5 and gives 2.
  EXPECT_EQ(g_town_light[town_square_index(c.x, c.y)], c.light);
  EXPECT_EQ(get_tile_light(c.x, c.y), -6 + c.light);
}

// The reach is not the same on both sides: x = 26 gets 7 - 6 = 1, while x = 14, just as far away,
// gets 0.
const torch_case kTorchCases[] = {
    {"OnTheTorch", 20, 20, 4},       {"ThreeAwayIsFull", 23, 20, 4},
    {"FourAway", 24, 20, 3},         {"FiveAway", 25, 20, 2},
    {"SixAwayEast", 26, 20, 1},      {"SixAwayWestIsOutsideTheReach", 14, 20, 0},
    {"SevenAway", 27, 20, 0},        {"DiagonalFourFour", 24, 24, 2},
};
INSTANTIATE_TEST_SUITE_P(Table, TorchLight, ::testing::ValuesIn(kTorchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TownLight, TorchLightStopsAtWallsAndAddsUpToFull) {
  set_terrain(20, 20, 131);
  wall_column(22, 15, 25);
  level().light[town_square_index(18, 20)] = 1;
  rebuild();
  update_town_light(0, 0, 64, 64);
  // In the open this square, four away, would have 3, so the 0 is the wall's doing.
  EXPECT_EQ(g_town_light[town_square_index(24, 20)], 0) << "behind the wall";
  EXPECT_EQ(g_town_light[town_square_index(17, 20)], 4);
  EXPECT_EQ(g_town_light[town_square_index(16, 20)], 3);
  EXPECT_EQ(g_town_light[town_square_index(18, 20)], 4) << "its own light 1 plus 5, at most 4";
}

TEST_F(TownLight, AnUpdateOfPartOfTheLevelSeesOnlyTheTorchesInside) {
  set_terrain(20, 20, 100);
  rebuild();
  update_town_light(0, 0, 64, 64);
  EXPECT_EQ(g_town_light[town_square_index(22, 20)], 4);
  // The arguments are top, left, bottom, right, with the last two exclusive. Squares inside are
  // worked out again from torches inside only, so a partial update must also cover nearby torches
  // or their light is lost.
  update_town_light(0, 22, 64, 30);  // x 22..29: the torch lies outside
  EXPECT_EQ(g_town_light[town_square_index(22, 20)], 0);
  EXPECT_EQ(g_town_light[town_square_index(21, 20)], 4) << "outside the update: kept";
}

TEST_F(TownLight, GlowingObjectsLightByTheirRadius) {
  map_object_record& lamp = place_door(30, 40, 40, false);
  lamp.light = 3;
  // No rebuild() comes before this: lamps are found through the map objects, not through the
  // blockage indexes.
  update_town_light(0, 0, 64, 64);
  EXPECT_EQ(g_town_light[town_square_index(40, 40)], 4);
  EXPECT_EQ(g_town_light[town_square_index(42, 40)], 2);
  EXPECT_EQ(g_town_light[town_square_index(44, 40)], 0);
  lamp.destroyed = 1;
  update_town_light(0, 0, 64, 64);
  EXPECT_EQ(g_town_light[town_square_index(40, 40)], 0) << "a destroyed lamp gives no light";
}

TEST_F(TownLight, ALitLevelIsFullyLitAndALightSpellBrightensAroundTheParty) {
  level().light_value = 2;
  EXPECT_EQ(get_tile_light(5, 5), 0);
  level().light_value = 0;
  EXPECT_EQ(get_tile_light(5, 5), -6);
  place_member(0, 10, 10);
  // The spell is added when a square is asked for, so no light update is needed. At (10, 11) the
  // sum -6 + 9 - 1 = 2 is held to 0, and 20 squares away it does not push the light below -6.
  g_chars[0].statuses[23] = 3;
  EXPECT_EQ(get_tile_light(10, 14), -1) << "-6 + 9 - 4";
  EXPECT_EQ(get_tile_light(10, 11), 0);
  EXPECT_EQ(get_tile_light(10, 30), -6);
}

TEST_F(TownLight, DayAndNightTownsIgnoreTheLevelsLightValue) {
  g_town.light_mode = 2;
  level().light_value = 4;
  g_party.game_time = 1400;  // the middle of the day
  EXPECT_EQ(get_tile_light(5, 5), 0) << "full day, from the daylight";
  // The query itself writes: it replaced the level's 4 with the value taken from the daylight. Do
  // not count on light_value surviving a call to get_tile_light in such a town.
  EXPECT_EQ(level().light_value, 0);
}

}  // namespace
