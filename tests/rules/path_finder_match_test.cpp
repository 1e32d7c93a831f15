// The path finder against the straightforward search it replaced: the same paths (the same
// choice among equal costs), the same failures and the same writes to the walk maps and the
// path buffer, on many random maps. The old search is kept here as the reference: two lists
// scanned from the front for the smallest f, each removal moving the last node into the hole.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <utility>

#include "rules/path_finder.h"
#include "support/test_world.h"
#include "world/blockage.h"
#include "world/game_state.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/scenario_records.h"

namespace {

// ---- The reference search ----

// How a reference search ended, so the test can show every way out was taken.
enum class ending {
  refused,       // a square out of bounds or the ends too far apart
  same_square,   // start is goal
  found,         // the goal was reached and the path built
  broken_chain,  // the goal was reached but the parents did not lead back
  open_empty,    // nothing left to expand
  open_full,     // 640 open nodes and one more accepted
  closed_full,   // 640 closed nodes and one more expanded
  accepted_cap,  // 10,000 neighbours accepted
  kCount
};
const char* const kEndingNames[] = {"refused",    "same_square", "found",       "broken_chain",
                                    "open_empty", "open_full",   "closed_full", "accepted_cap"};

namespace ref {

struct node {
  int32_t x, y;
  int32_t parent_x, parent_y;
  int16_t h, g, f;
};

constexpr int8_t kDirX[8] = {0, -1, -1, -1, 0, 1, 1, 1};
constexpr int8_t kDirY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

node open_nodes[kPathListNodes];
node closed_nodes[kPathListNodes];
int open_count = 0;
int closed_count = 0;
location scratch[101];

int16_t heuristic(int32_t x, int32_t y, int32_t goal_x, int32_t goal_y) {
  int32_t dx = x - goal_x;
  int32_t dy = y - goal_y;
  return static_cast<int16_t>(16 * static_cast<int32_t>(std::sqrt(double(dx * dx + dy * dy))));
}

// The first node of the list at the square, or -1.
int find(const node* list, int count, int32_t x, int32_t y) {
  for (int i = 0; i < count; ++i)
    if (list[i].x == x && list[i].y == y) return i;
  return -1;
}
void remove_at(node* list, int& count, int i) {
  list[i] = list[--count];
}

bool build_path(const node& goal, int32_t sx, int32_t sy, int32_t shift_x, int32_t shift_y) {
  int n = 0;
  scratch[n++] = {goal.x, goal.y};
  int32_t px = goal.parent_x;
  int32_t py = goal.parent_y;
  for (int steps = 0;; ++steps) {
    if (steps > 100 || n >= 101) return false;
    if (px == sx && py == sy) {
      scratch[n++] = {px, py};
      break;
    }
    const node* parent = nullptr;
    int i = find(closed_nodes, closed_count, px, py);
    if (i >= 0) {
      parent = &closed_nodes[i];
    } else if ((i = find(open_nodes, open_count, px, py)) >= 0) {
      parent = &open_nodes[i];
    } else {
      return false;
    }
    scratch[n++] = {px, py};
    px = parent->parent_x;
    py = parent->parent_y;
  }
  if (n > kPathPoints) return false;
  for (int i = 0; i < n; ++i)
    g_path[i] = {scratch[n - 1 - i].x + shift_x, scratch[n - 1 - i].y + shift_y};
  g_path_len = static_cast<int16_t>(n);
  return true;
}

ending search(int grid, int32_t sx, int32_t sy, int32_t gx, int32_t gy, int32_t shift_x,
              int32_t shift_y) {
  node first = {sx, sy, sx, sy, heuristic(sx, sy, gx, gy), 0, 0};
  first.f = first.h;
  open_nodes[open_count++] = first;
  int accepted = 0;
  while (accepted < kPathMaxAccepted) {
    if (open_count == 0) return ending::open_empty;
    int best = 0;
    for (int i = 1; i < open_count; ++i)
      if (open_nodes[i].f < open_nodes[best].f) best = i;
    node current = open_nodes[best];
    remove_at(open_nodes, open_count, best);
    if (current.x == gx && current.y == gy)
      return build_path(current, sx, sy, shift_x, shift_y) ? ending::found : ending::broken_chain;

    uint8_t edges = g_edge_block_map[current.x * kWalkMapSize + current.y];
    for (int d = 0; d < 8; ++d) {
      int32_t nx = current.x + kDirX[d];
      int32_t ny = current.y + kDirY[d];
      int16_t g = static_cast<int16_t>(current.g + ((d & 1) ? 23 : 16));
      if (g / 16 >= kPathMaxSteps) continue;
      if (nx < 0 || ny < 0 || nx >= grid || ny >= grid) continue;
      if (g_blocked_map[nx * kWalkMapSize + ny]) continue;
      if (edges & (1 << d)) continue;
      int open_i = find(open_nodes, open_count, nx, ny);
      if (open_i >= 0 && open_nodes[open_i].g < g) continue;
      int closed_i = find(closed_nodes, closed_count, nx, ny);
      if (closed_i >= 0 && closed_nodes[closed_i].g < g) continue;
      ++accepted;
      int16_t h = heuristic(nx, ny, gx, gy);
      node next = {nx, ny, current.x, current.y, h, g, static_cast<int16_t>(g + h)};
      if (closed_i >= 0) remove_at(closed_nodes, closed_count, closed_i);
      if (open_count >= kPathListNodes) return ending::open_full;
      if (open_i >= 0) {
        open_nodes[open_i] = next;
      } else {
        open_nodes[open_count++] = next;
      }
    }
    if (closed_count >= kPathListNodes) {
      if (open_count < kPathListNodes) open_nodes[open_count++] = current;
      return ending::closed_full;
    }
    closed_nodes[closed_count++] = current;
  }
  return ending::accepted_cap;
}

// The old find_path: the same contract, plus how it ended.
ending find_path(int32_t start_x, int32_t start_y, int32_t goal_x, int32_t goal_y) {
  bool outdoors = g_game_mode == kModeOutdoors;
  int grid = outdoors ? kWalkMapSize : kTownSize;
  open_count = 0;
  closed_count = 0;
  g_path_len = 0;
  int32_t max_x = outdoors ? kOutdoorWidth : kTownSize;
  int32_t max_y = outdoors ? kOutdoorHeight : kTownSize;
  if (start_x < 0 || start_y < 0 || start_x >= max_x || start_y >= max_y) return ending::refused;
  if (goal_x < 0 || goal_y < 0 || goal_x >= max_x || goal_y >= max_y) return ending::refused;
  int32_t shift_x = outdoors ? g_party.outdoor_origin.x * kSectionSize : 0;
  int32_t shift_y = outdoors ? g_party.outdoor_origin.y * kSectionSize : 0;
  int32_t sx = start_x - shift_x, sy = start_y - shift_y;
  int32_t gx = goal_x - shift_x, gy = goal_y - shift_y;
  if (sx < 0 || sy < 0 || sx >= grid || sy >= grid) return ending::refused;
  if (gx < 0 || gy < 0 || gx >= grid || gy >= grid) return ending::refused;
  int32_t dx = std::abs(sx - gx), dy = std::abs(sy - gy);
  if (std::max(dx, dy) >= kPathMaxReach) return ending::refused;
  if (sx == gx && sy == gy) {
    g_path[0] = {goal_x, goal_y};
    g_path_len = 1;
    return ending::same_square;
  }
  int32_t goal_i = gx * kWalkMapSize + gy;
  uint8_t goal_blocked = g_blocked_map[goal_i];
  uint8_t goal_occupancy = g_occupancy_map[goal_i];
  clear_tile_occupancy(gx, gy);
  ending end = search(grid, sx, sy, gx, gy, shift_x, shift_y);
  g_blocked_map[goal_i] = goal_blocked;
  g_occupancy_map[goal_i] = goal_occupancy;
  if (end != ending::found) g_path_len = 0;
  return end;
}

}  // namespace ref

// ---- Random maps ----

constexpr int kCells = kWalkMapSize * kWalkMapSize;

// Everything a search reads or writes.
struct world_state {
  std::array<uint8_t, kCells> blocked, occupancy, edges;
  std::array<std::pair<int32_t, int32_t>, kPathPoints> path;
  int16_t path_len;
  bool operator==(const world_state&) const = default;

  static world_state take() {
    world_state s;
    std::memcpy(s.blocked.data(), g_blocked_map, kCells);
    std::memcpy(s.occupancy.data(), g_occupancy_map, kCells);
    std::memcpy(s.edges.data(), g_edge_block_map, kCells);
    for (int i = 0; i < kPathPoints; ++i) s.path[i] = {g_path[i].x, g_path[i].y};
    s.path_len = g_path_len;
    return s;
  }
  void put() const {
    std::memcpy(g_blocked_map, blocked.data(), kCells);
    std::memcpy(g_occupancy_map, occupancy.data(), kCells);
    std::memcpy(g_edge_block_map, edges.data(), kCells);
    for (int i = 0; i < kPathPoints; ++i) g_path[i] = {path[i].first, path[i].second};
    g_path_len = path_len;
  }
};

struct rng {
  std::mt19937 gen;
  explicit rng(uint32_t seed) : gen(seed) {}
  int below(int n) { return static_cast<int>(gen() % static_cast<uint32_t>(n)); }
  int range(int lo, int hi) { return lo + below(hi - lo + 1); }
  bool chance(int percent) { return below(100) < percent; }
};

void set_cell(uint8_t* map, int32_t x, int32_t y, uint8_t value) {
  if (x >= 0 && y >= 0 && x < kWalkMapSize && y < kWalkMapSize) map[x * kWalkMapSize + y] = value;
}

// One random walk map over the grid: scattered blockers, long walls with gaps, creatures
// (blocked squares with occupancy bytes) and height edges, each in a random measure.
void make_map(rng& r, int grid) {
  std::memset(g_blocked_map, 0, kCells);
  std::memset(g_occupancy_map, 0, kCells);
  std::memset(g_edge_block_map, 0, kCells);
  static const int kScatter[] = {0, 0, 3, 10, 25, 40};
  const int scatter = kScatter[r.below(6)];
  for (int32_t x = 0; x < grid; ++x)
    for (int32_t y = 0; y < grid; ++y)
      if (r.chance(scatter)) set_cell(g_blocked_map, x, y, 1);
  const int walls = r.below(8);
  for (int w = 0; w < walls; ++w) {
    const bool across = r.chance(50);
    const int32_t at = r.below(grid), from = r.below(grid), length = r.range(5, grid);
    const int gap_every = r.range(4, 40);
    for (int32_t i = from; i < from + length && i < grid; ++i)
      if ((i - from) % gap_every != gap_every - 1)
        set_cell(g_blocked_map, across ? i : at, across ? at : i, 1);
  }
  const int creatures = r.below(3) == 0 ? 0 : r.range(1, 120);
  for (int c = 0; c < creatures; ++c) {
    const int32_t x = r.below(grid), y = r.below(grid);
    set_cell(g_blocked_map, x, y, static_cast<uint8_t>(r.range(1, 3)));
    set_cell(g_occupancy_map, x, y, static_cast<uint8_t>(r.range(1, 255)));
  }
  static const int kEdges[] = {0, 0, 2, 10, 30};
  const int edges = kEdges[r.below(5)];
  for (int32_t x = 0; x < grid; ++x)
    for (int32_t y = 0; y < grid; ++y)
      if (r.chance(edges))
        set_cell(g_edge_block_map, x, y,
                 static_cast<uint8_t>(1 << r.below(8) | (r.chance(30) ? r.below(256) : 0)));
}

// A square of the grid (window-local), chosen to reach the cases that matter: anywhere, on the
// border, near the other end, far from it, just outside the grid.
location pick_square(rng& r, int grid, const location& other) {
  switch (r.below(8)) {
    case 0: {  // the border
      int32_t along = r.below(grid), edge = r.chance(50) ? 0 : grid - 1;
      return r.chance(50) ? location{along, edge} : location{edge, along};
    }
    case 1:  // next to the other end, or on it
      return {other.x + r.range(-2, 2), other.y + r.range(-2, 2)};
    case 2: {  // far off, on the grid: up to the reach limit away where the grid allows
      const int32_t x = other.x + (r.chance(50) ? 1 : -1) * r.range(30, 48);
      const int32_t y = other.y + r.range(-48, 48);
      return {std::clamp(x, 0, grid - 1), std::clamp(y, 0, grid - 1)};
    }
    case 3:  // now and then just off the grid
      return {r.range(-2, grid + 1), r.range(-2, grid + 1)};
    default:
      return {r.below(grid), r.below(grid)};
  }
}

struct tally {
  int counts[static_cast<int>(ending::kCount)] = {};
  int paths_over_30 = 0;
  std::string text() const {
    std::ostringstream out;
    for (int i = 0; i < static_cast<int>(ending::kCount); ++i)
      out << kEndingNames[i] << " " << counts[i] << ", ";
    out << "paths over 30 points " << paths_over_30;
    return out.str();
  }
};

// The path's points (all 64 after a failure: the buffer's leftovers count too).
std::string points(const world_state& s) {
  std::ostringstream out;
  const int n = s.path_len > 0 ? s.path_len : kPathPoints;
  for (int i = 0; i < n; ++i) out << "(" << s.path[i].first << "," << s.path[i].second << ")";
  return out.str();
}

class PathFinderMatch : public qtest::TestWorld {
 protected:
  void SetUp() override {
    qtest::TestWorld::SetUp();
    clear_blockage();
  }

  // Runs both searches from the same state and compares everything they leave behind.
  // Returns false (after reporting) on the first difference.
  static bool same_result(int32_t sx, int32_t sy, int32_t gx, int32_t gy, tally& t,
                          const std::string& where) {
    // The path buffer keeps its old points after a failure: fill it with marks to compare.
    for (int i = 0; i < kPathPoints; ++i) g_path[i] = {-7000 - i, 7000 + i};
    g_path_len = 33;
    const world_state before = world_state::take();
    const ending end = ref::find_path(sx, sy, gx, gy);
    const world_state expected = world_state::take();
    before.put();
    const bool found = find_path(sx, sy, gx, gy);
    const world_state actual = world_state::take();

    ++t.counts[static_cast<int>(end)];
    if (end == ending::found && g_path_len > 30) ++t.paths_over_30;
    const bool ref_found = end == ending::found || end == ending::same_square;
    EXPECT_EQ(found, ref_found) << where;
    EXPECT_EQ(actual.path_len, expected.path_len) << where;
    EXPECT_TRUE(actual.path == expected.path)
        << where << ": the paths differ\n  expected " << points(expected) << "\n  actual   "
        << points(actual);
    EXPECT_TRUE(actual.blocked == before.blocked && actual.occupancy == before.occupancy &&
                actual.edges == before.edges)
        << where << ": the walk maps were not put back";
    return found == ref_found && actual == expected;
  }
};

TEST_F(PathFinderMatch, SameAsTheLinearSearchOnRandomMaps) {
  rng r(20261217);
  tally t;
  constexpr int kMaps = 300, kSearches = 30;
  for (int m = 0; m < kMaps; ++m) {
    const bool outdoors = m % 5 == 4;
    g_game_mode = outdoors ? kModeOutdoors : kModeTown;
    const int grid = outdoors ? kWalkMapSize : kTownSize;
    g_party.outdoor_origin = {r.range(0, 6), r.range(0, 7)};
    const int32_t shift_x = outdoors ? g_party.outdoor_origin.x * kSectionSize : 0;
    const int32_t shift_y = outdoors ? g_party.outdoor_origin.y * kSectionSize : 0;
    make_map(r, grid);
    for (int s = 0; s < kSearches; ++s) {
      const location start = pick_square(r, grid, {r.below(grid), r.below(grid)});
      const location goal = pick_square(r, grid, start);
      std::ostringstream where;
      where << "map " << m << " search " << s << ": (" << start.x + shift_x << ", "
            << start.y + shift_y << ") to (" << goal.x + shift_x << ", " << goal.y + shift_y << ")";
      if (!same_result(start.x + shift_x, start.y + shift_y, goal.x + shift_x, goal.y + shift_y, t,
                       where.str()))
        return;
    }
  }
  std::cout << "endings: " << t.text() << "\n";
  // The maps lead the search out of every way they can reach (with 640 closed nodes the open
  // list has never been seen to fill first, nor 10,000 neighbours to be accepted), and to long
  // paths.
  for (ending e : {ending::refused, ending::same_square, ending::found, ending::open_empty,
                   ending::closed_full})
    EXPECT_GT(t.counts[static_cast<int>(e)], 0) << kEndingNames[static_cast<int>(e)];
  EXPECT_GT(t.paths_over_30, 0);
}

}  // namespace
