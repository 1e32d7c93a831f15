// Terrain drawing on a small town: the order of ground and floor, wall shapes, and the pick
// buffer that maps a screen point back to its square.
#include "shell/terrain_draw.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "draw_fixture.h"
#include "shell/frame_draw.h"
#include "shell/game_ticks.h"
#include "shell/settings.h"
#include "shell/sprite_cache.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/scenario_file.h"

namespace {

using qtest::kFloorGreen;
using qtest::kGroundRed;

class TerrainTest : public qtest::TownWindow {};

// The rects are given as top, left, bottom, right, so the widths tried here are 1000 and 1920.
TEST_F(TerrainTest, DrawingSquareFollowsTheGameAreaWidth) {
  g_game_area_rect = {0, 0, 600, 1000};
  EXPECT_EQ(terrain_draw_radius(), 15);
  g_game_area_rect = {0, 0, 1080, 1920};
  EXPECT_EQ(terrain_draw_radius(), 28);
}

TEST_F(TerrainTest, FloorIsDrawnOverTheGround) {
  look_at(32, 32);
  draw_terrain();
  const screen_rect box = terrain_tile_box(32, 32);
  const auto frame = shown();
  // The middle row is where a diamond is widest: 10 pixels from the left edge lies in the floor's
  // opaque half, 50 in the half that lets the ground through.
  const int cy = (box.top + box.bottom) / 2;
  EXPECT_EQ(at(frame, box.left + 10, cy), kFloorGreen);
  EXPECT_EQ(at(frame, box.left + 50, cy), kGroundRed);  // the floor's transparent half
}

TEST_F(TerrainTest, WallLayerLiesBetweenGroundAndFloor) {
  const uint32_t blue = qtest::rgb(0, 0, 190);
  town_level& level = g_town.levels[0];
  level.wall_styles[0] = 3;  // template 127, one all-in-one sheet
  g_template_defs[127].icon_width = 64;
  g_template_defs[127].icon_height = 44;
  g_template_defs[127].all_in_one_sheet = 1;
  write_sheet(2270, [blue](int x, int y) { return qtest::in_diamond(x, y) ? blue : qtest::kWhite; });
  // The block gives (32, 32) and its eight neighbours the wall bit, so the probed square counts as
  // surrounded, not as an edge or corner.
  for (int x = 30; x <= 34; ++x)
    for (int y = 30; y <= 34; ++y) level.wall_bits[town_square_index(x, y)] = 1;
  look_at(32, 32);
  draw_terrain();
  const screen_rect box = terrain_tile_box(32, 32);
  const auto frame = shown();
  const int cy = (box.top + box.bottom) / 2;
  EXPECT_EQ(at(frame, box.left + 10, cy), kFloorGreen);  // the floor over the wall
  EXPECT_EQ(at(frame, box.left + 50, cy), blue);         // the wall hides the ground
}

// Floor 255 makes the square void. A point that no square claimed reads as (0, 0), which is also a
// real position, so the probe sits at (32, 32) to keep the two apart.
TEST_F(TerrainTest, VoidSquareLeavesTheBackgroundAndNoPickEntry) {
  g_town.levels[0].floor[town_square_index(32, 32)] = 255;
  look_at(32, 32);
  draw_terrain();
  const screen_rect box = terrain_tile_box(32, 32);
  const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
  EXPECT_EQ(at(shown(), cx, cy), 0u);
  const location square = read_pick_buffer(cx, cy);
  EXPECT_EQ(square.x, 0);
  EXPECT_EQ(square.y, 0);
}

TEST_F(TerrainTest, PickBufferMapsScreenPointsBackToTheirSquare) {
  g_town.levels[0].height[town_square_index(33, 31)] = 1;  // one square raised by a level
  look_at(32, 32);
  draw_terrain();
  // Neighbours that differ in x alone or in y alone would expose swapped coordinates.
  for (const location tile : {location{32, 32}, location{33, 32}, location{32, 33},
                              location{31, 32}, location{33, 31}}) {
    screen_rect box = terrain_tile_box(tile.x, tile.y);
    // The tile box leaves the height out, so the probe moves up 31 pixels a level: base height 1
    // is probed 31 pixels above the box centre, height 0 at the centre itself.
    const int raise = get_base_height_at(tile.x, tile.y) * 31;
    const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2 - raise;
    const location square = read_pick_buffer(cx, cy);
    EXPECT_EQ(square.x, tile.x) << tile.x << "," << tile.y;
    EXPECT_EQ(square.y, tile.y) << tile.x << "," << tile.y;
  }
}

TEST_F(TerrainTest, PickBufferIsOnlyRebuiltWhenTheViewChanged) {
  look_at(32, 32);
  draw_terrain();
  const screen_rect box = terrain_tile_box(32, 32);
  const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
  // With the buffer wiped, a second draw that wrote picks would bring back 32 at this point.
  std::memset(g_pick_buffer, 0, pick_.size());
  draw_terrain();  // same camera: no pick writes
  EXPECT_EQ(read_pick_buffer(cx, cy).x, 0);
  // The flag forces a rebuild under an unmoved camera, and the draw that serves it sets it back to
  // 0, so each rebuild needs a new request.
  g_terrain_redraw = 1;
  draw_terrain();
  EXPECT_EQ(read_pick_buffer(cx, cy).x, 32);
  EXPECT_EQ(g_terrain_redraw, 0);
}

struct ShapeCase {
  const char* name;
  std::vector<location> walls;  // squares with wall bit 0
  location probe;
  int16_t graphics_level;
  // The expected result, -1 where the square gets no wall shape.
  int16_t shape;
};

TEST_F(TerrainTest, WallShapesFromTheNeighbours) {
  std::vector<location> block;
  for (int x = 9; x <= 11; ++x)
    for (int y = 9; y <= 11; ++y) block.push_back({x, y});
  // An isolated wall's shape depends on its position: (10, 10) gives 13 and (10, 11) gives 14.
  // Square (0, 0) has no walled neighbour inside the map, yet it gets 4 instead of an isolated
  // shape.
  const ShapeCase cases[] = {
      {"surrounded", block, {10, 10}, 0, 0},
      {"isolated, even", {{10, 10}}, {10, 10}, 0, 13},
      {"isolated, odd", {{10, 11}}, {10, 11}, 0, 14},
      {"isolated at reduced graphics", {{10, 10}}, {10, 10}, 1, -1},
      {"no wall bit", {}, {10, 10}, 0, -1},
      {"map corner: the outside counts as wall", {{0, 0}}, {0, 0}, 0, 4},
      {"top-left of a block", block, {9, 9}, 0, 8},
      {"left edge of a block", block, {9, 10}, 0, 1},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one town, so bits left from the previous case would act as neighbours in
    // this one.
    std::memset(g_town.levels[0].wall_bits, 0, sizeof g_town.levels[0].wall_bits);
    for (const location& w : c.walls) g_town.levels[0].wall_bits[town_square_index(w.x, w.y)] = 1;
    g_settings.graphics_level = c.graphics_level;
    EXPECT_EQ(get_wall_shape(c.probe.x, 0, c.probe.y), c.shape);
  }
}

// Coordinates -1 and 64 lie just past the edges of the map's 0..63. Bit number 8 reads as clear
// even there.
TEST_F(TerrainTest, WallBitOutsideTheMapCountsAsSet) {
  EXPECT_TRUE(tile_has_wall_bit(-1, 5, 3));
  EXPECT_TRUE(tile_has_wall_bit(5, 64, 0));
  EXPECT_FALSE(tile_has_wall_bit(-1, 5, 8));
  EXPECT_FALSE(tile_has_wall_bit(5, 5, 0));
}

}  // namespace
