// The obstacle indexes and walk maps: walls, water, floor and terrain rectangles, creatures,
// full cells, dirty-rectangle rebuilds, and boxes reaching outside the indexed area.
#include <gtest/gtest.h>

#include "support/scenario_builder.h"
#include "support/test_world.h"
#include "world/blockage.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/scenario_file.h"

namespace {

constexpr uint8_t kWater = 8;  // wall bit 3

// The middle half of a square in each direction, at 256 units to a square, as top, left, bottom,
// right. For (10, 10) all four start from 2560, giving 2624 to 2752.
world_rect central(int x, int y) { return {y * 256 + 64, x * 256 + 64, y * 256 + 192, x * 256 + 192}; }

// A negative right ends a cell's list. A full cell has no such end mark, so the count is tested
// first to keep the read inside the array. The cell is addressed x first.
int count_entries(world_rect (&index)[kBlockCells][kBlockCells][kCellRects], int cx, int cy) {
  int n = 0;
  while (n < kCellRects && index[cx][cy][n].right >= 0) ++n;
  return n;
}

// Tests change the level or the creatures first and then rebuild, since the indexes and walk maps
// take in such edits only when rebuilt. The creature records are reset so that nobody left from
// another test stands in the way.
class TownBlockage : public qtest::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    qtest::use_blank_town();
    for (auto& ch : g_chars) reset_char_record(ch);
  }
  town_level& level() { return g_town.levels[0]; }
  // 16384 is 64 squares of 256 units, so everything is recomputed.
  void rebuild_all() { rebuild_town_blockage({0, 0, 16384, 16384}); }
  // A creature standing on the square (its box the square's central box).
  char_record& place_creature(int slot, int x, int y, int16_t attitude) {
    // The tile, the fine position and the box have to describe the same square. The walk maps show
    // the creature only after the next rebuild.
    char_record& ch = g_chars[slot];
    ch.creature_type = 2;
    ch.health = 10;
    ch.attitude = attitude;
    ch.pos.tile_x = x;
    ch.pos.tile_y = y;
    ch.pos.x = x * 256 + 64;
    ch.pos.y = y * 256 + 64;
    ch.pos.level = 0;
    ch.pos.box = central(x, y);
    return ch;
  }
  // The map is stored by columns: x selects the run of kWalkMapSize entries and y the entry within
  // it.
  uint8_t occupancy(int x, int y) { return g_occupancy_map[x * kWalkMapSize + y]; }
};

TEST_F(TownBlockage, WaterBlocksWalkingButNotSightUnlessABridgeCrossesIt) {
  level().wall_bits[town_square_index(10, 10)] = kWater;
  level().wall_bits[town_square_index(12, 10)] = kWater;
  level().terrain[town_square_index(12, 10)] = 50;
  // Trait 20 makes terrain 50 a bridge, so the water under it at (12, 10) stops blocking.
  g_terrain_defs[50].terrain_trait = 20;
  rebuild_all();
  EXPECT_FALSE(box_is_clear(nullptr, 0, central(10, 10)));
  EXPECT_TRUE(tile_is_blocked(0, 10, 10));
  EXPECT_EQ(g_blocked_map[10 * kWalkMapSize + 10], 1);
  // Square (10, 10) falls in cell (1, 1). The water is kept out of the sight index there although
  // it blocks the move.
  EXPECT_EQ(count_entries(g_sight_index, 1, 1), 0);
  EXPECT_TRUE(box_is_clear(nullptr, 0, central(12, 10)));
  EXPECT_EQ(g_blocked_map[12 * kWalkMapSize + 10], 0);
  EXPECT_TRUE(box_is_clear(nullptr, 0, central(11, 10)));
}

TEST_F(TownBlockage, BlockageKindsChooseTheIndexes) {
  struct Case {
    int16_t kind;
    bool sight, move;
  };
  // Kind 1 blocks sight, 2 movement and 3 both, but 4 blocks neither.
  for (Case c : {Case{1, true, false}, Case{2, false, true}, Case{3, true, true}, Case{4, false, false}}) {
    SCOPED_TRACE(c.kind);
    // Each round starts from a blank town, so no rectangle of the previous kind is counted again.
    qtest::use_blank_town();
    // The rectangle is relative to its square and covers the left half: on square 20 it spans x
    // from 5120 to 5248. The box tested at 5130 is hit and the one at 5250 is not.
    g_floor_defs[7].block_rect1 = {0, 0, 256, 128};
    g_floor_defs[7].blockage_type1 = c.kind;
    level().floor[town_square_index(20, 20)] = 7;
    rebuild_all();
    EXPECT_EQ(count_entries(g_sight_index, 2, 2), c.sight ? 1 : 0);
    EXPECT_EQ(count_entries(g_move_index, 2, 2), c.move ? 1 : 0);
    EXPECT_EQ(box_is_clear(nullptr, 0, {20 * 256 + 10, 20 * 256 + 10, 20 * 256 + 50, 20 * 256 + 50}), !c.move);
    // The right half of the square is free.
    EXPECT_TRUE(box_is_clear(nullptr, 0, {20 * 256 + 10, 20 * 256 + 130, 20 * 256 + 50, 20 * 256 + 200}));
  }
}

TEST_F(TownBlockage, TerrainCanSuppressTheFloorsRectangles) {
  g_floor_defs[7].block_rect1 = {0, 0, 256, 256};
  // Kind 2 over the whole square would block the box tested below if the terrain did not suppress
  // it.
  g_floor_defs[7].blockage_type1 = 2;
  g_terrain_defs[60].suppress_floor = 1;
  level().floor[town_square_index(3, 3)] = 7;
  level().terrain[town_square_index(3, 3)] = 60;
  rebuild_all();
  EXPECT_TRUE(box_is_clear(nullptr, 0, central(3, 3)));
}

TEST_F(TownBlockage, AFullCellDropsTheHundredAndFirstRectangle) {
  // Each rectangle is shifted down by one, so all are different, and all stay within cell (0, 0).
  for (int i = 0; i < kCellRects; ++i) add_blockage_rect(true, true, {100 + i, 100, 120 + i, 120});
  // This one lies apart from the others, so a clear box inside it proves that it was dropped
  // rather than stored over an earlier entry.
  add_blockage_rect(true, true, {600, 600, 700, 700});
  EXPECT_EQ(count_entries(g_move_index, 0, 0), kCellRects);
  EXPECT_TRUE(box_is_clear(nullptr, 0, {650, 650, 660, 660}));
  // Cells outside the grid take nothing.
  add_blockage_rect(true, true, {-3000, -3000, -2900, -2900});
}

TEST_F(TownBlockage, DirtyRectanglesGrowToTheirUnion) {
  mark_blockage_dirty(0, 0, 256, 256);
  // The arguments are top, left, bottom, right. The union also takes in ground that neither
  // rectangle covers.
  mark_blockage_dirty(1024, 512, 1280, 768);
  EXPECT_EQ(g_blockage_dirty, 1);
  const world_rect& d = g_blockage_dirty_rect;
  EXPECT_EQ(d.top, 0);
  EXPECT_EQ(d.left, 0);
  EXPECT_EQ(d.bottom, 1280);
  EXPECT_EQ(d.right, 768);
  update_dirty_blockage();
  EXPECT_EQ(g_blockage_dirty, 0);
  // After an update the next mark starts a new rectangle; growing the old one would leave the top
  // at 0.
  mark_blockage_dirty(5000, 5000, 5100, 5100);
  EXPECT_EQ(g_blockage_dirty_rect.top, 5000);
}

TEST_F(TownBlockage, ARebuildTouchesOnlyTheCellsOfTheDirtyRectangle) {
  rebuild_all();
  // Water appears in two far-apart cells; only one of them is marked dirty.
  level().wall_bits[town_square_index(2, 2)] = kWater;
  level().wall_bits[town_square_index(50, 50)] = kWater;
  // Exactly square (2, 2), from 512 to 768 both ways. The rebuild works on whole cells, so the
  // other water has to lie in a different cell to stay unnoticed.
  mark_blockage_dirty(2 * 256, 2 * 256, 2 * 256 + 256, 2 * 256 + 256);
  update_dirty_blockage();
  EXPECT_TRUE(tile_is_blocked(0, 2, 2));
  EXPECT_FALSE(tile_is_blocked(0, 50, 50)) << "a cell outside the dirty rectangle was rebuilt";
  EXPECT_EQ(g_blocked_map[50 * kWalkMapSize + 50], 0);
  rebuild_all();
  EXPECT_TRUE(tile_is_blocked(0, 50, 50));
}

TEST_F(TownBlockage, SingleSquareWalkMapRebuild) {
  level().wall_bits[town_square_index(5, 5)] = kWater;
  rebuild_all();
  // Wrong marks everywhere around; only square (5, 5) is recomputed.
  for (int x = 4; x <= 6; ++x)
    for (int y = 4; y <= 6; ++y) g_blocked_map[x * kWalkMapSize + y] = (x == 5 && y == 5) ? 0 : 1;
  rebuild_town_walk_maps(5, 5, 5, 5);
  for (int x = 4; x <= 6; ++x)
    for (int y = 4; y <= 6; ++y) EXPECT_EQ(g_blocked_map[x * kWalkMapSize + y], 1) << x << "," << y;
  level().wall_bits[town_square_index(5, 5)] = 0;
  rebuild_all();
  EXPECT_EQ(g_blocked_map[5 * kWalkMapSize + 5], 0);
  EXPECT_EQ(g_blocked_map[4 * kWalkMapSize + 4], 0);
}

TEST_F(TownBlockage, CreaturesMarkTheirSquareAndTheirNeighbours) {
  place_creature(10, 20, 20, 4);    // neutral
  place_creature(11, 30, 30, 10);   // hostile
  char_record& charmed = place_creature(12, 40, 40, 10);
  // Status 35 turns the hostile creature into a friend on the map, although its attitude is still
  // 10.
  charmed.statuses[35] = 3;
  level().height[town_square_index(31, 31)] = 7;  // too high to step to
  rebuild_all();
  EXPECT_EQ(occupancy(20, 20), kOccBlocked | kOccNeutral);
  // A neutral creature marks its own square and leaves its neighbours unmarked.
  EXPECT_EQ(occupancy(21, 20), 0);
  EXPECT_EQ(occupancy(30, 30), kOccBlocked | kOccHostile);
  EXPECT_EQ(occupancy(29, 30), kOccNearFoe);
  // The square touches the hostile creature's diagonally, but it gets no mark because the step up
  // is too high.
  EXPECT_EQ(occupancy(31, 31), 0);
  EXPECT_EQ(occupancy(40, 40), kOccBlocked | kOccFriend);
  EXPECT_EQ(occupancy(41, 39), kOccNearFriend);
  EXPECT_TRUE(get_tile_occupancy(30, 30, true));
  // With true, a square that is merely next to a foe does not count as occupied. Coordinates
  // beyond the map, such as 200, also give false.
  EXPECT_FALSE(get_tile_occupancy(29, 30, true));
  EXPECT_FALSE(get_tile_occupancy(200, 30, true));
  clear_tile_occupancy(30, 30);
  EXPECT_FALSE(get_tile_occupancy(30, 30, false));
}

TEST_F(TownBlockage, CountedCreaturesBlockBoxes) {
  place_creature(15, 8, 9, 10);
  rebuild_all();
  // 99 is never a result here, so reading -1 afterwards shows that the function resets the blocker
  // even when the box is clear.
  int16_t blocker = 99;
  EXPECT_TRUE(box_is_clear(&blocker, 0, central(8, 9)));
  EXPECT_EQ(blocker, -1);
  // The second argument decides whether creatures count: with 0 the box above was clear, with 1
  // the creature's slot is reported.
  EXPECT_FALSE(box_is_clear(&blocker, 1, central(8, 9)));
  EXPECT_EQ(blocker, 15);
  // No rebuild follows, so the creature check reads the record itself and skips one that is
  // unplaced.
  g_chars[15].unplaced = 1;
  EXPECT_TRUE(box_is_clear(&blocker, 1, central(8, 9)));
}

TEST_F(TownBlockage, EdgeBitsFollowHeights) {
  // North is the smaller y. Only the edge towards the raised square closes; the step east and a
  // step onto the same square stay possible.
  level().height[town_square_index(9, 8)] = 7;  // north of (9, 9), two levels up
  rebuild_all();
  EXPECT_FALSE(can_cross_edge(9, 9, 9, 8));
  EXPECT_TRUE(can_cross_edge(9, 9, 10, 9));
  EXPECT_TRUE(can_cross_edge(9, 9, 9, 9));
}

class OutdoorBlockage : public qtest::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // The loaded window starts at section (2, 3). Sections are 48 squares wide, so it begins at
    // square (96, 144).
    qtest::use_blank_outdoors(2, 3);
    for (auto& ch : g_chars) reset_char_record(ch);
    for (auto& g : g_party.outdoor_groups) g.active = 0;
    rebuild_outdoor_blockage(kOutdoorArea);
  }
};

TEST_F(OutdoorBlockage, BoxesBeyondTheWindowAreNeverClear) {
  const int x0 = 2 * 48, y0 = 3 * 48;
  EXPECT_TRUE(box_is_clear(nullptr, 0, central(x0, y0)));
  // The window is 144 squares each way, so an offset of 143 is the last one inside and 144 the
  // first one outside.
  EXPECT_TRUE(box_is_clear(nullptr, 0, central(x0 + 143, y0 + 143)));
  EXPECT_FALSE(box_is_clear(nullptr, 0, central(x0 + 144, y0)));
  EXPECT_FALSE(box_is_clear(nullptr, 0, central(x0 - 1, y0 + 5)));
  // Clipped to the outdoor area first: a box entirely off the map is empty and so clear.
  EXPECT_TRUE(box_is_clear(nullptr, 0, {-900, -900, -800, -800}));
}

TEST_F(OutdoorBlockage, GroupsAndThePartyBlockWhenCounted) {
  const int x = 2 * 48 + 10, y = 3 * 48 + 10;
  outdoor_group_record& group = g_party.outdoor_groups[4];
  group.active = 1;
  group.pos.tile_x = x;
  group.pos.tile_y = y;
  group.pos.box = central(x, y);
  rebuild_outdoor_blockage(kOutdoorArea);
  // The walk map counts from the window's corner, so world square (106, 154) is entry (10, 10).
  EXPECT_EQ(g_blocked_map[10 * kWalkMapSize + 10], 1);
  int16_t blocker = -1;
  EXPECT_TRUE(box_is_clear(&blocker, 0, central(x, y)));
  EXPECT_FALSE(box_is_clear(&blocker, 1, central(x, y)));
  // For a group the blocker is its index in outdoor_groups; for a party member, as below, it is
  // the index in g_chars. The number alone does not tell the two apart.
  EXPECT_EQ(blocker, 4);
  g_chars[1].creature_type = 0;
  g_chars[1].health = 5;
  // The box is set without a rebuild and still blocks, so the party is checked from its records
  // and not from the index.
  g_chars[1].pos.box = central(x + 3, y);
  EXPECT_FALSE(box_is_clear(&blocker, 1, central(x + 3, y)));
  EXPECT_EQ(blocker, 1);
}

}  // namespace
