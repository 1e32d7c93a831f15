// The path finder. Fixed arrays and hard bounds (640 nodes a list, 10,000 accepted neighbours,
// 61 squares of cost, 48 squares between the ends) keep every search short and allocation-free;
// it runs inside the order, AI step or tick that needs it.
//
// The open list is scanned front to back for the smallest f: that order (removal moves the last
// node into the hole, an update stays in place) breaks ties between equal costs. The scan runs
// over the f values alone, kept beside the list in whole blocks and compared eight at a time;
// per-square entries and a distance table spare the other scans and the square roots.
#include "rules/path_finder.h"

#include <bit>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "world/blockage.h"
#include "world/game_state.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/scenario_records.h"
#include "world/session_state.h"

location g_path[kPathPoints];
int16_t g_path_len = 0;

namespace {

struct path_node {
  int32_t x, y;
  int32_t parent_x, parent_y;
  int16_t h, g, f;
};

constexpr int kScratchPoints = 101;
constexpr int16_t kStraightCost = 16;
constexpr int16_t kDiagonalCost = 23;

// Square directions 0..7: north, north-west, west, south-west, south, south-east, east,
// north-east.
constexpr int8_t kDirX[8] = {0, -1, -1, -1, 0, 1, 1, 1};
constexpr int8_t kDirY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
constexpr int16_t kDirSquare[8] = {-1, -kWalkMapSize - 1, -kWalkMapSize, -kWalkMapSize + 1,
                                   1,  kWalkMapSize + 1,  kWalkMapSize,  kWalkMapSize - 1};
constexpr int16_t kStepCost[8] = {kStraightCost, kDiagonalCost, kStraightCost, kDiagonalCost,
                                  kStraightCost, kDiagonalCost, kStraightCost, kDiagonalCost};
// Direction bits of the steps that leave the grid on each side, and of the straight steps.
constexpr unsigned kWestSteps = 1u << 1 | 1u << 2 | 1u << 3;
constexpr unsigned kEastSteps = 1u << 5 | 1u << 6 | 1u << 7;
constexpr unsigned kNorthSteps = 1u << 0 | 1u << 1 | 1u << 7;
constexpr unsigned kSouthSteps = 1u << 3 | 1u << 4 | 1u << 5;
constexpr unsigned kStraightSteps = 0x55;
// A path's g stays below this (61 straight steps).
constexpr int kCostBound = kPathMaxSteps * 16;

path_node g_open_nodes[kPathListNodes];
path_node g_closed_nodes[kPathListNodes];
int16_t g_open_count = 0;
int16_t g_closed_count = 0;
location g_path_scratch[kScratchPoints];

// Where each grid square sits in the lists, with the g of its node there. A square is in at most
// one of the two lists at a time (a closed square accepted again leaves the closed list before it
// is opened, and a node is closed only once taken off the open list), so one entry replaces the
// scans of both lists for a square. Every entry is back to kInNoList after a search.
struct square_entry {
  int16_t at;  // kInNoList, an open position, or kClosedBase + a closed index
  int16_t g;
};
constexpr int16_t kInNoList = -1;
constexpr int16_t kClosedBase = 1024;
square_entry g_squares[kWalkMapSize * kWalkMapSize];
bool g_tables_ready = false;

// The open nodes' f beside the list, kNoCost past its end, so that the scan for the smallest f
// runs over whole blocks of plain numbers.
constexpr int kScanBlock = 8;
constexpr int16_t kNoCost = INT16_MAX;
int16_t g_open_f[kPathListNodes + kScanBlock];

// 16 x the truncated straight-line distance for every |dx|, |dy| of the grid.
int16_t g_distance16[kWalkMapSize * kWalkMapSize];

inline int32_t sq(int32_t x, int32_t y) {
  return x * kWalkMapSize + y;
}

void open_append(const path_node& node) {
  int position = g_open_count++;
  g_open_nodes[position] = node;
  g_open_f[position] = node.f;
  g_squares[sq(node.x, node.y)] = {static_cast<int16_t>(position), node.g};
}
// Overwrites the open node at the position with one of the same square.
void open_update(int position, const path_node& node) {
  g_open_nodes[position] = node;
  g_open_f[position] = node.f;
  g_squares[sq(node.x, node.y)].g = node.g;
}
// The position of the smallest f in the open list, on equal f the one nearest the front.
int open_best_position() {
  const int blocks_end = (g_open_count + kScanBlock - 1) / kScanBlock * kScanBlock;
#if defined(__SSE2__)
  __m128i least8 = _mm_set1_epi16(kNoCost);
  for (int i = 0; i < blocks_end; i += kScanBlock)
    least8 = _mm_min_epi16(least8, _mm_loadu_si128(reinterpret_cast<const __m128i*>(g_open_f + i)));
  least8 = _mm_min_epi16(least8, _mm_shuffle_epi32(least8, _MM_SHUFFLE(1, 0, 3, 2)));
  least8 = _mm_min_epi16(least8, _mm_shuffle_epi32(least8, _MM_SHUFFLE(2, 3, 0, 1)));
  least8 = _mm_min_epi16(least8, _mm_shufflelo_epi16(_mm_shufflehi_epi16(least8, 0xB1), 0xB1));
  for (int i = 0;; i += kScanBlock) {
    const __m128i f8 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(g_open_f + i));
    const unsigned equal = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(f8, least8)));
    if (equal != 0) return i + std::countr_zero(equal) / 2;
  }
#else
  int16_t least = kNoCost;
  for (int i = 0; i < blocks_end; ++i) least = g_open_f[i] < least ? g_open_f[i] : least;
  int best = 0;
  while (g_open_f[best] != least) ++best;
  return best;
#endif
}

// Takes out the open node with the smallest f, on equal f the one nearest the front; the last
// node moves into its place.
path_node open_take_best() {
  const int best = open_best_position();
  path_node node = g_open_nodes[best];
  g_squares[sq(node.x, node.y)].at = kInNoList;
  int last = --g_open_count;
  if (best != last) {
    g_open_nodes[best] = g_open_nodes[last];
    g_open_f[best] = g_open_f[last];
    g_squares[sq(g_open_nodes[best].x, g_open_nodes[best].y)].at = static_cast<int16_t>(best);
  }
  g_open_f[last] = kNoCost;
  return node;
}

void closed_append(const path_node& node) {
  g_squares[sq(node.x, node.y)] = {static_cast<int16_t>(kClosedBase + g_closed_count), node.g};
  g_closed_nodes[g_closed_count++] = node;
}
// Removes closed entry i by moving the last entry into its place.
void closed_remove(int i) {
  g_squares[sq(g_closed_nodes[i].x, g_closed_nodes[i].y)].at = kInNoList;
  if (i != --g_closed_count) {
    g_closed_nodes[i] = g_closed_nodes[g_closed_count];
    g_squares[sq(g_closed_nodes[i].x, g_closed_nodes[i].y)].at =
        static_cast<int16_t>(kClosedBase + i);
  }
}

void forget_lists() {
  for (int i = 0; i < g_open_count; ++i) {
    g_squares[sq(g_open_nodes[i].x, g_open_nodes[i].y)].at = kInNoList;
    g_open_f[i] = kNoCost;
  }
  for (int i = 0; i < g_closed_count; ++i)
    g_squares[sq(g_closed_nodes[i].x, g_closed_nodes[i].y)].at = kInNoList;
}

void prepare_tables() {
  for (square_entry& e : g_squares) e = {kInNoList, 0};
  for (int16_t& f : g_open_f) f = kNoCost;
  for (int32_t dx = 0; dx < kWalkMapSize; ++dx)
    for (int32_t dy = 0; dy < kWalkMapSize; ++dy)
      g_distance16[dx * kWalkMapSize + dy] =
          static_cast<int16_t>(16 * static_cast<int32_t>(std::sqrt(double(dx * dx + dy * dy))));
  g_tables_ready = true;
}

// Both squares lie on the grid.
int16_t heuristic(int32_t x, int32_t y, int32_t goal_x, int32_t goal_y) {
  int32_t dx = x > goal_x ? x - goal_x : goal_x - x;
  int32_t dy = y > goal_y ? y - goal_y : goal_y - y;
  return g_distance16[dx * kWalkMapSize + dy];
}

// Follows the parents back from the goal node into the scratch list, then copies it into
// g_path start first. False when a parent is missing or the chain is too long.
bool build_path(const path_node& goal, int32_t start_x, int32_t start_y, int32_t shift_x,
                int32_t shift_y) {
  int n = 0;
  g_path_scratch[n++] = {goal.x, goal.y};
  int32_t px = goal.parent_x;
  int32_t py = goal.parent_y;
  for (int steps = 0;; ++steps) {
    if (steps > 100 || n >= kScratchPoints) return false;
    if (px == start_x && py == start_y) {
      g_path_scratch[n++] = {px, py};
      break;
    }
    if (px < 0 || py < 0 || px >= kWalkMapSize || py >= kWalkMapSize) return false;
    int16_t at = g_squares[sq(px, py)].at;
    if (at == kInNoList) return false;
    const path_node* node =
        at >= kClosedBase ? &g_closed_nodes[at - kClosedBase] : &g_open_nodes[at];
    g_path_scratch[n++] = {px, py};
    px = node->parent_x;
    py = node->parent_y;
  }
  if (n > kPathPoints) return false;  // cannot happen within the cost bound
  for (int i = 0; i < n; ++i) {
    const location& p = g_path_scratch[n - 1 - i];
    g_path[i] = {p.x + shift_x, p.y + shift_y};
  }
  g_path_len = static_cast<int16_t>(n);
  return true;
}

// The search proper, on grid squares; the caller restores the goal's walk-map bytes.
bool search(int grid, int32_t sx, int32_t sy, int32_t gx, int32_t gy, int32_t shift_x,
            int32_t shift_y) {
  path_node first = {sx, sy, sx, sy, heuristic(sx, sy, gx, gy), 0, 0};
  first.f = first.h;
  open_append(first);

  int accepted = 0;
  while (accepted < kPathMaxAccepted) {
    if (g_open_count == 0) return false;
    path_node node = open_take_best();

    if (node.x == gx && node.y == gy) return build_path(node, sx, sy, shift_x, shift_y);

    // The steps this square allows: not barred by the heights, not off the grid, within the
    // cost bound; taken in direction order.
    const int32_t here = sq(node.x, node.y);
    unsigned steps = ~unsigned{g_edge_block_map[here]} & 0xFFu;
    if (node.x == 0) steps &= ~kWestSteps;
    if (node.x == grid - 1) steps &= ~kEastSteps;
    if (node.y == 0) steps &= ~kNorthSteps;
    if (node.y == grid - 1) steps &= ~kSouthSteps;
    if (node.g + kStraightCost >= kCostBound) {
      steps = 0;
    } else if (node.g + kDiagonalCost >= kCostBound) {
      steps &= kStraightSteps;
    }
    // Then the steps onto open squares that no listed node reaches more cheaply. Working this
    // out for all eight at once spares a guess per step; taking one step cannot change the answer
    // for another square (it moves nodes between lists only at its own square, and a closed
    // node moved to fill a hole keeps its g).
    unsigned welcome = 0;
    for (int d = 0; d < 8; ++d) {
      const int32_t n = (steps >> d & 1u) ? here + kDirSquare[d] : here;
      const square_entry listed = g_squares[n];
      const int g = node.g + kStepCost[d];
      const unsigned unwanted =
          static_cast<unsigned>(g_blocked_map[n] != 0) |
          (static_cast<unsigned>(listed.at != kInNoList) & static_cast<unsigned>(listed.g < g));
      welcome |= (unwanted ^ 1u) << d;
    }
    steps &= welcome;
    for (; steps != 0; steps &= steps - 1) {
      const int d = std::countr_zero(steps);
      const int32_t next_sq = here + kDirSquare[d];
      const int16_t g = static_cast<int16_t>(node.g + kStepCost[d]);
      const square_entry listed = g_squares[next_sq];
      const int32_t nx = node.x + kDirX[d];
      const int32_t ny = node.y + kDirY[d];

      ++accepted;
      int16_t h = heuristic(nx, ny, gx, gy);
      path_node next = {nx, ny, node.x, node.y, h, g, static_cast<int16_t>(g + h)};
      if (listed.at >= kClosedBase) closed_remove(listed.at - kClosedBase);
      if (g_open_count >= kPathListNodes) return false;
      if (listed.at != kInNoList && listed.at < kClosedBase) {
        open_update(listed.at, next);
      } else {
        open_append(next);
      }
    }

    if (g_closed_count >= kPathListNodes) {
      if (g_open_count < kPathListNodes) open_append(node);
      return false;
    }
    closed_append(node);
  }
  return false;
}

}  // namespace

bool find_path(int32_t start_x, int32_t start_y, int32_t goal_x, int32_t goal_y) {
  bool outdoors = g_game_mode == kModeOutdoors;
  int grid = outdoors ? kWalkMapSize : kTownSize;
  g_open_count = 0;
  g_closed_count = 0;
  g_path_len = 0;

  int32_t max_x = outdoors ? kOutdoorWidth : kTownSize;
  int32_t max_y = outdoors ? kOutdoorHeight : kTownSize;
  if (start_x < 0 || start_y < 0 || start_x >= max_x || start_y >= max_y) return false;
  if (goal_x < 0 || goal_y < 0 || goal_x >= max_x || goal_y >= max_y) return false;
  int32_t shift_x = outdoors ? g_party.outdoor_origin.x * kSectionSize : 0;
  int32_t shift_y = outdoors ? g_party.outdoor_origin.y * kSectionSize : 0;
  int32_t sx = start_x - shift_x, sy = start_y - shift_y;
  int32_t gx = goal_x - shift_x, gy = goal_y - shift_y;
  if (sx < 0 || sy < 0 || sx >= grid || sy >= grid) return false;
  if (gx < 0 || gy < 0 || gx >= grid || gy >= grid) return false;

  int32_t dx = sx > gx ? sx - gx : gx - sx;
  int32_t dy = sy > gy ? sy - gy : gy - sy;
  if ((dx > dy ? dx : dy) >= kPathMaxReach) return false;

  if (sx == gx && sy == gy) {
    g_path[0] = {goal_x, goal_y};
    g_path_len = 1;
    return true;
  }

  // An occupied goal (a creature to attack, a door) must be reachable: its bytes are cleared
  // for the search and put back afterwards.
  int32_t goal_i = gx * kWalkMapSize + gy;
  uint8_t goal_blocked = g_blocked_map[goal_i];
  uint8_t goal_occupancy = g_occupancy_map[goal_i];
  clear_tile_occupancy(gx, gy);
  if (!g_tables_ready) prepare_tables();
  bool found = search(grid, sx, sy, gx, gy, shift_x, shift_y);
  forget_lists();
  g_blocked_map[goal_i] = goal_blocked;
  g_occupancy_map[goal_i] = goal_occupancy;
  if (!found) g_path_len = 0;
  return found;
}

location offset_loc_by_dir(int16_t direction, int16_t distance, int32_t x, int32_t y) {
  if (direction < 0 || direction > 7) return {x, y};
  return {x + kDirX[direction] * distance, y + kDirY[direction] * distance};
}

KEEP_SESSION_STATE(g_path, g_path_len);
