/*
 * Checks the arithmetic that places things in the world and on the screen: position records,
 * directions, distances and rectangles. The fixture fills the trigonometry tables before each test
 * because velocities are looked up in them. Rectangles are written top, left, bottom, right, with
 * the bottom and right edges outside, while points are passed as x, then y. World tiles are 256
 * units wide, and y grows downward.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "world/geometry.h"
#include "world/map_geometry.h"
#include "world/utilities.h"

namespace {

class GeometryTest : public ::testing::Test {
 protected:
  void SetUp() override { init_trig_tables(); }
};

bool same(screen_rect a, screen_rect b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}
bool same(const world_rect& a, const world_rect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

TEST_F(GeometryTest, InitPosRecordSetsTilesBoxAndPictureAroundTheProjectedCorner) {
  pos_record rec{};
  rec.level = 1;
  rec.direction = 7;
  rec.speed = 30;
  rec.vel_x = 4;
  init_pos_record(rec, 512, 768, 256, 256, 55, 54);
  EXPECT_EQ(rec.tile_x, 2);
  EXPECT_EQ(rec.tile_y, 3);
  EXPECT_TRUE(same(rec.box, {768, 512, 1024, 768}));
  EXPECT_EQ(rec.speed, 0);
  EXPECT_EQ(rec.vel_x, 0);
  EXPECT_EQ(rec.level, 1);
  EXPECT_EQ(rec.direction, 7);
  // The picture hangs from the box's corner with the largest x and y, 512 + 256 and 768 + 256. Its
  // bottom edge lies on the projected point, and the odd width of 55 is split 27 to the left and
  // 28 to the right.
  const location p = world_to_screen(768, 1024, 2, 3);
  EXPECT_TRUE(same(rec.screen_box, {static_cast<int16_t>(p.y - 54), static_cast<int16_t>(p.x - 27),
                                    static_cast<int16_t>(p.y), static_cast<int16_t>(p.x + 28)}));
}

// Plain integer division would cut toward zero and put -1 in tile 0 and -257 in tile -1.
TEST_F(GeometryTest, InitPosRecordTilesOfNegativePositionsRoundDown) {
  pos_record rec{};
  init_pos_record(rec, -1, -257, 16, 16, 2, 2);
  EXPECT_EQ(rec.tile_x, -1);
  EXPECT_EQ(rec.tile_y, -2);
}

TEST_F(GeometryTest, ShiftPosRecordKeepsPictureSizeAndCentresWithFlooredHalves) {
  pos_record rec{};
  init_pos_record(rec, 512, 512, 128, 128, 10, 10);
  // An odd, negative width: its half must round toward minus infinity (-5 -> -3).
  rec.screen_box = {10, 20, 40, 15};
  shift_pos_record(rec, 256, -512);
  EXPECT_EQ(rec.x, 768);
  EXPECT_EQ(rec.y, 0);
  EXPECT_EQ(rec.tile_x, 3);
  EXPECT_EQ(rec.tile_y, 0);
  EXPECT_TRUE(same(rec.box, {0, 768, 128, 896}));
  const screen_rect p = world_rect_to_screen_rect(rec.box);
  const int half_projected = static_cast<int>(std::floor((p.right - p.left) / 2.0));
  // Centring subtracts half the picture's width, and subtracting -3 gives the + 3. The width of -5
  // and the height of 30 are kept, and the bottom stays on the projected box.
  const int left = p.left + half_projected + 3;
  EXPECT_TRUE(same(rec.screen_box, {static_cast<int16_t>(p.bottom - 30), static_cast<int16_t>(left),
                                    p.bottom, static_cast<int16_t>(left - 5)}));
}

struct VelocityCase {
  int16_t direction, speed, vx, vy;
};

// A full turn has 64 directions, with 0 pointing to negative y and 16 to negative x. Direction 4
// is 22.5 degrees, so speed 100 gives 38.27 and 92.39, rounded to -38 and -92.
TEST_F(GeometryTest, SpeedAndDirectionGiveRoundedVelocities) {
  const VelocityCase cases[] = {
      {0, 10, 0, -10}, {16, 10, -10, 0}, {32, 10, 0, 10}, {48, 10, 10, 0},
      {8, 10, -7, -7}, {40, 10, 7, 7},   {4, 100, -38, -92},
  };
  for (const VelocityCase& c : cases) {
    pos_record rec{};
    rec.direction = c.direction;
    set_pos_speed(rec, c.speed);
    EXPECT_EQ(rec.speed, c.speed);
    EXPECT_EQ(rec.vel_x, c.vx) << "direction " << c.direction;
    EXPECT_EQ(rec.vel_y, c.vy) << "direction " << c.direction;
  }
  pos_record rec{};
  set_pos_speed(rec, 10);
  // Changing the direction recomputes both velocities from the speed already stored.
  set_pos_direction(rec, 48);
  EXPECT_EQ(rec.vel_x, 10);
  EXPECT_EQ(rec.vel_y, 0);
  // A direction outside 0..63 wraps instead of reading past the tables.
  set_pos_direction(rec, 64 + 16);
  EXPECT_EQ(rec.direction, 16);
  EXPECT_EQ(rec.vel_x, -10);
}

struct DirectionCase {
  int32_t x2, y2;
  int16_t expected;
};

// One sector is 360 / 64 = 5.625 degrees wide. The offset (10, -1) is 5.71 degrees off due east
// and falls in 49, while (1000, -1) is only 0.06 degrees off and stays in 48. Identical points
// give 0.
TEST_F(GeometryTest, DirectionIndexSectors) {
  const DirectionCase cases[] = {
      {10, 0, 48},     {10, -1, 49},     {0, 5, 32},    {0, 0, 0},     {0, -5, 0},
      {-10, 0, 16},    {10, 1, 47},      {10, -10, 56}, {-10, -10, 8}, {-10, 10, 24},
      {1, -1000, 0},   {100, -1000, 63},  // between the starts of sectors 63 and 0
      {1000, -1, 48},  {1000, 1, 48},     // the sector around due east spans the seam
  };
  for (const DirectionCase& c : cases)
    EXPECT_EQ(get_direction_index(0, 0, c.x2, c.y2), c.expected) << c.x2 << ", " << c.y2;
  // Only the difference between the points counts: this is (10, -1) again from another origin.
  EXPECT_EQ(get_direction_index(500, 500, 510, 499), 49);
}

TEST_F(GeometryTest, Distances) {
  EXPECT_EQ(fast_dist(0, 0, 300, 0), 300);
  EXPECT_EQ(fast_dist(0, 0, 0, 300), 300);
  EXPECT_EQ(fast_dist(300, 0, 0, 0), 300);
  EXPECT_EQ(fast_dist(0, 0, 3, 4), 5);
  EXPECT_EQ(fast_dist(0, 0, 200, 150), 250);
  // The true distance is 179.6; the fraction is dropped, not rounded.
  EXPECT_EQ(fast_dist(0, 0, 127, 127), 179);
  EXPECT_EQ(fast_dist(-100, -100, 100, 50), 250);
  EXPECT_EQ(euclid_dist(0, 0, 3, 4), 5);
  EXPECT_EQ(euclid_dist(0, 0, 1, 1), 1);
  EXPECT_EQ(chebyshev_dist(0, 0, 3, -7), 7);
  EXPECT_EQ(chebyshev_dist(5, 5, 5, 5), 0);
  // The second point is the corner shared by both segments, and the result is in radians: a right
  // angle here, a straight line next.
  EXPECT_NEAR(angle_between_segments(10, 0, 0, 0, 0, 10), std::acos(0.0), 1e-9);
  EXPECT_NEAR(angle_between_segments(10, 0, 0, 0, -10, 0), std::acos(-1.0), 1e-9);
  // A segment without length has no direction, so the answer is fixed at 0.
  EXPECT_EQ(angle_between_segments(0, 0, 0, 0, 5, 5), 0.0);
}

TEST_F(GeometryTest, PointsAndTiles) {
  const screen_rect r{10, 20, 30, 40};
  EXPECT_TRUE(point_in_rect(20, 10, r));
  EXPECT_FALSE(point_in_rect(40, 10, r));
  EXPECT_FALSE(point_in_rect(20, 30, r));
  EXPECT_TRUE(point_in_int_rect(-5, -5, -10, -10, 0, 0));
  EXPECT_TRUE(same(tile_rect(600, 300), {256, 512, 512, 768}));
  EXPECT_TRUE(locs_equal(3, 4, 3, 4));
  EXPECT_FALSE(locs_equal(location{3, 4}, location{4, 3}));
  // The ends of a span may come in either order, and spans that only touch do not overlap.
  EXPECT_TRUE(spans_overlap(10, 0, 5, 20));
  EXPECT_FALSE(spans_overlap(0, 10, 10, 20));
}

struct ScaleCase {
  int16_t anchor;
  screen_rect expected;
};

// The anchor names what stays in place: 0 the centre, 1 the top, 2 the left, 3 the bottom and 4
// the right edge. The other axis stays centred, so with anchor 1 the height shrinks from 100 to 50
// below top 10, while left moves to 60.
TEST_F(GeometryTest, ScaleScreenRectByAnchor) {
  const screen_rect r{10, 10, 110, 210};
  const ScaleCase cases[] = {
      {0, {35, 60, 85, 160}},  {1, {10, 60, 60, 160}},  {2, {35, 10, 85, 110}},
      {3, {60, 60, 110, 160}}, {4, {35, 110, 85, 210}},
  };
  for (const ScaleCase& c : cases)
    EXPECT_TRUE(same(scale_screen_rect(0.5, 0.5, c.anchor, r), c.expected)) << c.anchor;
  // Truncated sizes: 200 x 0.333 = 66.6 -> 66.
  const screen_rect t = scale_screen_rect(0.333, 1.0, 0, r);
  EXPECT_EQ(t.right - t.left, 66);
}

// Sides are 0 top, 1 left, 2 bottom and 3 right. The first argument is a percentage that divides
// the amount, so 10 at 200 trims 5 from the left. Top and bottom lose only half as much: 10 at 100
// trims 5, and 5 at 50 also trims 5. A percentage of 0 leaves the rectangle unchanged.
TEST_F(GeometryTest, TrimScreenRectSide) {
  const screen_rect r{0, 0, 50, 100};
  EXPECT_TRUE(same(trim_screen_rect_side(100, 1, 10, r), {0, 10, 50, 100}));
  EXPECT_TRUE(same(trim_screen_rect_side(200, 1, 10, r), {0, 5, 50, 100}));
  EXPECT_TRUE(same(trim_screen_rect_side(50, 2, 5, r), {0, 0, 45, 100}));
  EXPECT_TRUE(same(trim_screen_rect_side(100, 0, 10, r), {5, 0, 50, 100}));
  EXPECT_TRUE(same(trim_screen_rect_side(100, 3, 7, r), {0, 0, 50, 93}));
  EXPECT_TRUE(same(trim_screen_rect_side(0, 3, 7, r), r));
}

TEST_F(GeometryTest, ScreenRectOperations) {
  const screen_rect bounds{0, 0, 100, 200};
  // 50 past the right bound: moved 50 left, size kept.
  EXPECT_TRUE(same(move_screen_rect_inside({10, 170, 40, 250}, bounds), {10, 120, 40, 200}));
  EXPECT_TRUE(same(move_screen_rect_inside({-10, -5, 20, 15}, bounds), {0, 0, 30, 20}));
  EXPECT_TRUE(same(move_screen_rect_inside({10, 10, 20, 20}, bounds), {10, 10, 20, 20}));
  // Larger than the bounds: aligned right and bottom.
  EXPECT_TRUE(same(move_screen_rect_inside({-50, -50, 150, 250}, bounds), {-100, -100, 100, 200}));
  EXPECT_TRUE(same(center_screen_rect_in({0, 0, 20, 40}, bounds), {40, 80, 60, 120}));
  EXPECT_TRUE(same(intersect_screen_rects({0, 0, 50, 50}, {25, 30, 80, 90}), {25, 30, 50, 50}));
  // Rectangles that only touch give all zeros, not a strip without height at the shared edge.
  EXPECT_TRUE(same(intersect_screen_rects({0, 0, 50, 50}, {50, 0, 80, 50}), {0, 0, 0, 0}));
  EXPECT_TRUE(screen_rect_inside({0, 0, 100, 200}, bounds));
  EXPECT_FALSE(screen_rect_inside({0, 0, 101, 200}, bounds));
}

TEST_F(GeometryTest, WorldRectOperations) {
  const world_rect a{0, 0, 256, 256};
  const world_rect far{556, 356, 600, 400};  // 100 apart in x, 300 in y
  // The gap is the larger of the two axis distances, neither their sum nor the diagonal.
  EXPECT_EQ(world_rect_gap(a, far), 300);
  EXPECT_EQ(world_rect_gap(far, a), 300);
  EXPECT_EQ(world_rect_gap(a, {100, 100, 300, 300}), 0);
  // A gap of 0 does not mean overlap: these boxes share an edge, and the next check says they do
  // not overlap.
  EXPECT_EQ(world_rect_gap(a, {0, 256, 256, 512}), 0);
  EXPECT_FALSE(world_rects_overlap(a, {0, 256, 256, 512}));
  EXPECT_TRUE(world_rects_overlap(a, {255, 255, 300, 300}));
  EXPECT_TRUE(same(intersect_world_rects(a, {128, -10, 300, 64}), {128, 0, 256, 64}));
  EXPECT_TRUE(same(intersect_world_rects(a, far), {0, 0, 0, 0}));
  EXPECT_TRUE(world_rect_is_empty({10, 10, 10, 20}));
  EXPECT_FALSE(world_rect_is_empty(a));
  EXPECT_TRUE(world_rect_inside({0, 0, 256, 256}, a));
  EXPECT_FALSE(world_rect_inside({0, -1, 256, 256}, a));
}

// The box with the larger y is in front. The distant one shares the y range of the first but lies
// far off in x, and is not in front of it.
TEST_F(GeometryTest, BoxInFrontFollowsDrawOrder) {
  const world_rect back{0, 0, 256, 256};
  const world_rect south{256, 0, 512, 256};
  EXPECT_TRUE(world_box_in_front(south, back));
  EXPECT_FALSE(world_box_in_front(back, south));
  const world_rect far_away{0, 5000, 256, 5256};
  EXPECT_FALSE(world_box_in_front(far_away, back));
}

// The first two arguments are offsets along and across the line, measured from its end point, so
// 10 along gives 100 + 10. For a line toward positive x, a positive sideways offset goes to
// negative y. A line without length has no direction, and its end point comes back with the
// offsets ignored.
TEST_F(GeometryTest, OffsetPointAlongLine) {
  const location along = offset_point_along_line(10, 0, 0, 0, 100, 0);
  EXPECT_EQ(along.x, 110);
  EXPECT_EQ(along.y, 0);
  const location across = offset_point_along_line(0, 10, 0, 0, 100, 0);
  EXPECT_EQ(across.x, 100);
  EXPECT_EQ(across.y, -10);
  const location same_point = offset_point_along_line(10, 10, 7, 7, 7, 7);
  EXPECT_EQ(same_point.x, 7);
  EXPECT_EQ(same_point.y, 7);
}

}  // namespace
