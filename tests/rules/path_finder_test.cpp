// The path finder on small hand-made walk maps, and the move commands' refusals.
#include "rules/path_finder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "rules/move_commands.h"
#include "support/test_world.h"
#include "ui/message_log.h"
#include "world/blockage.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/sight.h"

namespace {

// Runs find_path, the move and flight orders and the combat move preview against walk maps set up
// by hand, then reads the results from globals. PathFinder clears the blockage, picks town mode
// and empties the log before each test, so a test only adds its own walls. The search leaves its
// route in g_path and g_path_len, which expect_sound_path checks square by square. The order tests
// build on the same fixture and look at the log and the leader's action_state. Outdoors the walk
// map is relative to the loaded window while paths use zone squares, so one set of coordinates has
// to be shifted.
struct square {
  int32_t x, y;
};

class PathFinder : public qtest::TestWorld {
 protected:
  void SetUp() override {
    qtest::TestWorld::SetUp();
    clear_blockage();
    g_game_mode = kModeTown;
    init_message_log();
  }
  // The walk map is indexed with x as the major coordinate, so (12, 8) is byte 12 * kWalkMapSize +
  // 8. There is no range check: both coordinates must lie inside the map, and outdoors they count
  // from the window's corner.
  static void block(int32_t x, int32_t y) { g_blocked_map[x * kWalkMapSize + y] = 1; }
  static bool blocked(int32_t x, int32_t y) { return g_blocked_map[x * kWalkMapSize + y] != 0; }

  // The found path runs from start to goal in single steps over open squares.
  static void expect_sound_path(square start, square goal, square shift = {0, 0}) {
    // An empty path must end the helper here, because the goal check below reads g_path[g_path_len
    // - 1].
    ASSERT_GT(g_path_len, 0);
    // 61 squares are 60 steps, since the start square is counted too.
    ASSERT_LE(g_path_len, 61);
    EXPECT_EQ(g_path[0].x, start.x);
    EXPECT_EQ(g_path[0].y, start.y);
    EXPECT_EQ(g_path[g_path_len - 1].x, goal.x);
    EXPECT_EQ(g_path[g_path_len - 1].y, goal.y);
    for (int i = 1; i < g_path_len; ++i) {
      int32_t dx = std::abs(g_path[i].x - g_path[i - 1].x);
      int32_t dy = std::abs(g_path[i].y - g_path[i - 1].y);
      // The larger of the two differences is 1 for straight and diagonal steps alike; 0 would be a
      // repeated square and 2 a jump.
      EXPECT_EQ(std::max(dx, dy), 1) << "step " << i;
      // The goal is exempt because the search may end on an occupied square; the start is never
      // tested, as the loop begins at 1.
      if (i < g_path_len - 1) {
        EXPECT_FALSE(blocked(g_path[i].x - shift.x, g_path[i].y - shift.y)) << "step " << i;
      }
    }
  }
};

struct path_case {
  const char* name;
  std::vector<square> walls;
  square start, goal;
  int16_t points;  // expected length; 0 = no path
};

// GoogleTest picks this overload up by argument type, so a failing case is reported by its name.
void PrintTo(const path_case& c, std::ostream* os) {
  *os << c.name;
}

class PathCases : public PathFinder, public ::testing::WithParamInterface<path_case> {};

TEST_P(PathCases, FindsTheCheapestPathOrNone) {
  const path_case& c = GetParam();
  for (const square& w : c.walls) block(w.x, w.y);
  bool found = find_path(c.start.x, c.start.y, c.goal.x, c.goal.y);
  EXPECT_EQ(found, c.points > 0);
  // The length is checked on failure as well: a refused search must leave 0, not the length of an
  // earlier path.
  EXPECT_EQ(g_path_len, c.points);
  if (found) expect_sound_path(c.start, c.goal);
}

// Both ends are included: column(10, 0, 12) gives 13 squares.
std::vector<square> column(int32_t x, int32_t y0, int32_t y1) {
  std::vector<square> out;
  for (int32_t y = y0; y <= y1; ++y) out.push_back({x, y});
  return out;
}
// The eight neighbours without the centre, which stays open. The centre must be at least one
// square from the map's edge, or block would write outside its row or the map.
std::vector<square> ring(int32_t cx, int32_t cy) {
  std::vector<square> out;
  for (int32_t dx = -1; dx <= 1; ++dx)
    for (int32_t dy = -1; dy <= 1; ++dy)
      if (dx || dy) out.push_back({cx + dx, cy + dy});
  return out;
}

// The lengths count squares, so (5, 5) to (10, 5) is 5 steps and 6 points. AroundAWall passes
// below the wall at (10, 13): 5 steps there and 5 back give 11 points. Diagonal steps cost more
// than straight ones, which is why 47 straight steps fit and 47 diagonal ones do not. In
// DetourOverTheCostBound the goal is two squares away, but the only gap is at y = 63, so the way
// takes 33 + 33 = 66 steps.
const path_case kPathCases[] = {
    {"SameSquare", {}, {5, 5}, {5, 5}, 1},
    {"Straight", {}, {5, 5}, {10, 5}, 6},
    {"Diagonal", {}, {5, 5}, {10, 10}, 6},
    {"AroundAWall", column(10, 0, 12), {5, 10}, {15, 10}, 11},
    {"WalledInGoal", ring(20, 20), {5, 20}, {20, 20}, 0},
    {"WalledInStart", ring(20, 20), {20, 20}, {30, 20}, 0},
    {"StraightAt47", {}, {0, 10}, {47, 10}, 48},
    {"StraightAt48IsTooFar", {}, {0, 10}, {48, 10}, 0},
    {"DiagonalAt47CostsTooMuch", {}, {0, 0}, {47, 47}, 0},
    {"DiagonalAt42Fits", {}, {0, 0}, {42, 42}, 43},
    {"DetourOverTheCostBound", column(11, 0, 62), {10, 30}, {12, 30}, 0},
    {"SqueezesBetweenDiagonalCorners", {{6, 5}, {5, 6}}, {5, 5}, {6, 6}, 2},
    {"OutsideTheTown", {}, {5, 5}, {64, 5}, 0},
    {"NegativeSquare", {}, {-1, 5}, {5, 5}, 0},
};
INSTANTIATE_TEST_SUITE_P(Table, PathCases, ::testing::ValuesIn(kPathCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PathFinder, OccupiedGoalIsReachedAndKeepsItsBytes) {
  // A creature on the goal: reachable, and its walk-map bytes are put back.
  block(12, 8);
  g_occupancy_map[12 * kWalkMapSize + 8] = kOccBlocked | kOccHostile;
  ASSERT_TRUE(find_path(8, 8, 12, 8));
  EXPECT_EQ(g_path_len, 5);
  EXPECT_TRUE(blocked(12, 8));
  EXPECT_EQ(g_occupancy_map[12 * kWalkMapSize + 8], kOccBlocked | kOccHostile);

  // The same creature standing in a one-square corridor blocks the way through it.
  for (int32_t x = 5; x <= 15; ++x) {
    block(x, 7);
    block(x, 9);
  }
  // Capping both ends leaves a closed corridor along y = 8, so the occupied square (12, 8) lies on
  // the only way from x = 8 to x = 14.
  block(5, 8);
  block(15, 8);
  EXPECT_FALSE(find_path(8, 8, 14, 8));
  EXPECT_EQ(g_path_len, 0);
}

TEST_F(PathFinder, HeightEdgesBarSteps) {
  // The diagonal step from (5, 5) toward (6, 6) is direction 5; barring it forces a detour.
  g_edge_block_map[5 * kWalkMapSize + 5] = 1 << 5;
  ASSERT_TRUE(find_path(5, 5, 6, 6));
  // Three squares are two straight steps, by way of (6, 5) or (5, 6), in place of the single
  // diagonal one.
  EXPECT_EQ(g_path_len, 3);
  expect_sound_path({5, 5}, {6, 6});
  // All eight steps barred: no way out.
  g_edge_block_map[5 * kWalkMapSize + 5] = 0xFF;
  EXPECT_FALSE(find_path(5, 5, 6, 6));
}

TEST_F(PathFinder, OutdoorsSearchesTheLoadedWindow) {
  g_game_mode = kModeOutdoors;
  g_party.outdoor_origin = {2, 3};  // the window starts at square (96, 144)
  // The walk map counts from the window's corner, so zone square (110, 150) is blocked as (14, 6).
  block(110 - 96, 150 - 144);
  ASSERT_TRUE(find_path(100, 150, 120, 150));
  // Still 20 steps: the single blocked square is passed by diagonal steps that also move east, so
  // the detour adds no squares.
  EXPECT_EQ(g_path_len, 21);
  expect_sound_path({100, 150}, {120, 150}, {96, 144});
  for (int i = 0; i < g_path_len; ++i)
    EXPECT_FALSE(g_path[i].x == 110 && g_path[i].y == 150) << "walked through the wall";
  // A square of the zone outside the window is refused.
  EXPECT_FALSE(find_path(100, 150, 100, 143));
  EXPECT_FALSE(find_path(100, 150, 432, 150));
}

TEST_F(PathFinder, SerpentineBeyondTheCostBoundFails) {
  // Walls on every even column with the gap alternating top and bottom: the only way is far
  // longer than 60 steps, and the search ends cleanly.
  for (int32_t x = 2; x < 62; x += 2)
    for (int32_t y = 0; y < 64; ++y)
      if (!((x % 4 == 2 && y == 63) || (x % 4 == 0 && y == 0))) block(x, y);
  // The way down to the gap at (2, 63), up to the one at (4, 0) and on to the goal would take 62 +
  // 63 + 1 = 126 steps.
  EXPECT_FALSE(find_path(1, 1, 5, 1));
  EXPECT_EQ(g_path_len, 0);
  // A search straight down column 1 works right after the failed one, so the failure leaves
  // nothing behind that spoils the next.
  EXPECT_TRUE(find_path(1, 1, 1, 40));
}

TEST(OffsetLoc, Directions) {
  // Indexed by direction: 0 is toward smaller y, and the numbers go on through smaller x, larger y
  // and larger x. Odd directions are diagonals and move the full distance on both axes, so
  // direction 5 at distance 3 leads from (10, 10) to (13, 13).
  const square expected[8] = {{10, 7},  {7, 7},   {7, 10},  {7, 13},
                              {10, 13}, {13, 13}, {13, 10}, {13, 7}};
  for (int16_t d = 0; d < 8; ++d) {
    location l = offset_loc_by_dir(d, 3, 10, 10);
    EXPECT_EQ(l.x, expected[d].x) << d;
    EXPECT_EQ(l.y, expected[d].y) << d;
  }
  // 8 is past the last direction and gives the starting square back unchanged.
  location same = offset_loc_by_dir(8, 3, 10, 10);
  EXPECT_EQ(same.x, 10);
  EXPECT_EQ(same.y, 10);
}

// ---- The move commands ----

using qtest::log_lines;

class MoveCommands : public PathFinder {};

TEST_F(MoveCommands, OrderToAnUnseenSquareDoesNothing) {
  init_char_record(g_chars[0]);
  g_chars[0].creature_type = 0;
  order_move_to(1, 40, 40);
  // The refusal is silent: no square was marked as seen, and the player gets no message about it.
  EXPECT_TRUE(log_lines().empty());
  EXPECT_EQ(g_chars[0].action_state, 0);
}

struct move_order_case {
  const char* name;
  square target;
  const char* message;  // nullptr: nothing is logged
};

void PrintTo(const move_order_case& c, std::ostream* os) { *os << c.name; }

class MoveOrders : public MoveCommands, public ::testing::WithParamInterface<move_order_case> {};

// The leader stands on (10, 10) of a town whose squares have all been seen; a crate fills
// (20, 10) and a ring of blocked squares closes (15, 10) off.
TEST_P(MoveOrders, SeenSquaresAreCheckedBeforeAnyWalk) {
  const move_order_case& c = GetParam();
  init_char_record(g_chars[0]);
  char_record& leader = g_chars[0];
  leader.creature_type = 0;
  leader.health = 10;
  leader.pos.level = 0;
  leader.pos.tile_x = 10;
  leader.pos.tile_y = 10;
  // Positions use 256 units to a square. The box runs from 2624 to 2752, a 128-unit body centred
  // in square 10, and must agree with tile_x and tile_y.
  leader.pos.x = 10 * 256 + 64;
  leader.pos.y = 10 * 256 + 64;
  leader.pos.box = {10 * 256 + 64, 10 * 256 + 64, 10 * 256 + 192, 10 * 256 + 192};
  g_party.cur_level = 0;
  for (int32_t x = 0; x < 64; ++x)
    for (int32_t y = 0; y < 64; ++y) mark_tile_seen(x, y);
  // Rectangles give y before x: top, left, bottom, right. This one covers exactly square (20, 10).
  add_blockage_rect(false, true, {10 * 256, 20 * 256, 11 * 256, 21 * 256});
  // Only the neighbours of (15, 10) are blocked. The square itself stays open, so the refusal has
  // to come from the lack of a way in.
  for (int16_t d = 0; d < 8; ++d) {
    const location n = step_in_direction(d, 15, 10);
    block(n.x, n.y);
  }
  order_move_to(1, c.target.x, c.target.y);
  std::vector<std::string> expected;
  if (c.message) expected.emplace_back(c.message);
  EXPECT_EQ(log_lines(), expected);
  EXPECT_EQ(leader.action_state, 0) << "no walk started";
}

const move_order_case kMoveOrderCases[] = {
    {"BlockedSpace", {20, 10}, "Move: That space is currently blocked."},
    {"TooFar", {50, 10}, "Move: You can't try to move that far away."},
    {"OwnSquare", {10, 10}, nullptr},
    {"NoWayThere", {15, 10}, "Move: Can't get there. Something is blocking your way, or it's too far."},
};
INSTANTIATE_TEST_SUITE_P(Table, MoveOrders, ::testing::ValuesIn(kMoveOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct flight_case {
  const char* name;
  square target;
  bool obstructed;
  const char* message;
  int16_t kind;
};

void PrintTo(const flight_case& c, std::ostream* os) {
  *os << c.name;
}

class FlightCases : public MoveCommands, public ::testing::WithParamInterface<flight_case> {};

TEST_P(FlightCases, ChecksDistanceAndObstruction) {
  const flight_case& c = GetParam();
  g_game_mode = kModeOutdoors;
  g_party.outdoor_loc = {100, 100};
  for (int slot = 0; slot < 8; ++slot) g_chars[slot].statuses[19] = 5;
  if (c.obstructed) {
    // Covers the whole target square, again with y first.
    add_blockage_rect(
        false, true,
        {c.target.y * 256, c.target.x * 256, c.target.y * 256 + 256, c.target.x * 256 + 256});
  }
  fly_party_to(c.target.x, c.target.y);
  ASSERT_EQ(log_lines(), std::vector<std::string>{c.message});
  // g_log_next is the slot to be written next, so the newest line is one before it; adding
  // kLogLines - 1 before the modulo avoids a negative index when g_log_next is 0.
  EXPECT_EQ(g_log_kinds[(g_log_next + kLogLines - 1) % kLogLines], c.kind);
  bool flew = c.kind == kLogNotice;
  // A flight clears status 19, looked up here on slot 3; a refusal must leave the 5 set above.
  EXPECT_EQ(g_chars[3].statuses[19], flew ? 0 : 5);
}

// The limit follows straight-line distance: (4, 4) is about 5.7 squares and passes, (5, 5) is
// about 7.1 and fails although neither axis exceeds 5. The obstructed target is only 3 away, so
// distance cannot be what refuses it.
const flight_case kFlightCases[] = {
    {"SixSquaresAway", {106, 100}, false, "The Orb of Brask gives you the gift of flight!", 2},
    {"SixDiagonally", {104, 104}, false, "The Orb of Brask gives you the gift of flight!", 2},
    {"SevenIsTooFar", {107, 100}, false, "Flying: That destination is too far away.", 1},
    {"FiveDiagonallyIsTooFar", {105, 105}, false, "Flying: That destination is too far away.", 1},
    {"Obstructed", {103, 100}, true, "Flying: That destination is obstructed.", 1},
};
INSTANTIATE_TEST_SUITE_P(Table, FlightCases, ::testing::ValuesIn(kFlightCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoveCommands, PreviewMarksOnlyInCombat) {
  g_move_preview[0] = {3, 3};
  g_move_preview[1] = {4, 3};
  g_move_preview[2] = {5, 4};
  g_move_preview_len = 3;
  g_game_mode = kModeCombat;
  EXPECT_EQ(tile_on_move_preview(3, 3), 1);
  // The last square of the preview gives 2, an earlier one 1, and a square off the route 0.
  EXPECT_EQ(tile_on_move_preview(5, 4), 2);
  EXPECT_EQ(tile_on_move_preview(6, 4), 0);
  g_game_mode = kModeTown;
  EXPECT_EQ(tile_on_move_preview(5, 4), 0);
}

TEST_F(MoveCommands, PreviewIsClearedOutsideCombat) {
  g_move_preview_len = 3;
  g_move_preview_target = 12;
  g_move_preview_tile = {4, 4};
  g_game_mode = kModeOutdoors;
  update_combat_move_preview();
  // Cleared means -1 here, not 0, for the length as well as for the target and tile.
  EXPECT_EQ(g_move_preview_len, -1);
  EXPECT_EQ(g_move_preview_target, -1);
  EXPECT_EQ(g_move_preview_tile.x, -1);
}

}  // namespace
