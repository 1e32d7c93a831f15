// The path finder. Fixed arrays and hard bounds (640 nodes a list, 10,000 accepted neighbours,
// 61 squares of cost, 48 squares between the ends) keep every search short and allocation-free;
// it runs inside the order, AI step or tick that needs it.
//
// The open list keeps the order a front-to-back scan would see (removal moves the last node into
// the hole, an update stays in place), because that order breaks ties between equal costs. A heap
// over the list's positions, keyed by (f, position), names the node that scan would pick without
// scanning.
#include "rules/path_finder.h"

#include <cmath>

#include "world/blockage.h"
#include "world/game_state.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/scenario_records.h"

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

// The heap of open positions: each entry is f << 16 | position, so the smallest entry is the
// smallest f nearest the front of the list. g_heap_slot[position] is the entry's slot.
uint32_t g_heap[kPathListNodes];
int16_t g_heap_slot[kPathListNodes];
int g_heap_count = 0;

// 16 x the truncated straight-line distance for every |dx|, |dy| of the grid.
int16_t g_distance16[kWalkMapSize * kWalkMapSize];

inline int32_t sq(int32_t x, int32_t y) {
  return x * kWalkMapSize + y;
}

uint32_t heap_key(int position) {
  return static_cast<uint32_t>(g_open_nodes[position].f) << 16 | static_cast<uint32_t>(position);
}
void heap_place(int slot, uint32_t key) {
  g_heap[slot] = key;
  g_heap_slot[key & 0xFFFF] = static_cast<int16_t>(slot);
}
void heap_up(int slot, uint32_t key) {
  while (slot > 0) {
    int parent = (slot - 1) / 2;
    if (g_heap[parent] <= key) break;
    heap_place(slot, g_heap[parent]);
    slot = parent;
  }
  heap_place(slot, key);
}
void heap_down(int slot, uint32_t key) {
  for (;;) {
    int child = 2 * slot + 1;
    if (child >= g_heap_count) break;
    if (child + 1 < g_heap_count && g_heap[child + 1] < g_heap[child]) ++child;
    if (key <= g_heap[child]) break;
    heap_place(slot, g_heap[child]);
    slot = child;
  }
  heap_place(slot, key);
}

void open_append(const path_node& node) {
  int position = g_open_count++;
  g_open_nodes[position] = node;
  g_squares[sq(node.x, node.y)] = {static_cast<int16_t>(position), node.g};
  heap_up(g_heap_count++, heap_key(position));
}
// Overwrites the open node at the position with one of the same square and no greater f.
void open_update(int position, const path_node& node) {
  g_open_nodes[position] = node;
  g_squares[sq(node.x, node.y)].g = node.g;
  heap_up(g_heap_slot[position], heap_key(position));
}
// Takes out the open node a front-to-back scan for the smallest f would pick: the last node
// moves into its place, which only lowers that node's key.
path_node open_take_best() {
  int best = static_cast<int>(g_heap[0] & 0xFFFF);
  path_node node = g_open_nodes[best];
  uint32_t last_key = g_heap[--g_heap_count];
  if (g_heap_count > 0) heap_down(0, last_key);
  g_squares[sq(node.x, node.y)].at = kInNoList;
  int last = --g_open_count;
  if (best != last) {
    g_open_nodes[best] = g_open_nodes[last];
    g_squares[sq(g_open_nodes[best].x, g_open_nodes[best].y)].at = static_cast<int16_t>(best);
    heap_up(g_heap_slot[last], heap_key(best));
  }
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
  for (int i = 0; i < g_open_count; ++i)
    g_squares[sq(g_open_nodes[i].x, g_open_nodes[i].y)].at = kInNoList;
  for (int i = 0; i < g_closed_count; ++i)
    g_squares[sq(g_closed_nodes[i].x, g_closed_nodes[i].y)].at = kInNoList;
}

void prepare_tables() {
  for (square_entry& e : g_squares) e = {kInNoList, 0};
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
  g_heap_count = 0;
  open_append(first);

  int accepted = 0;
  while (accepted < kPathMaxAccepted) {
    if (g_open_count == 0) return false;
    path_node node = open_take_best();

    if (node.x == gx && node.y == gy) return build_path(node, sx, sy, shift_x, shift_y);

    uint8_t edges = g_edge_block_map[node.x * kWalkMapSize + node.y];
    for (int d = 0; d < 8; ++d) {
      int32_t nx = node.x + kDirX[d];
      int32_t ny = node.y + kDirY[d];
      int16_t g = static_cast<int16_t>(node.g + ((d & 1) ? kDiagonalCost : kStraightCost));
      if (g / 16 >= kPathMaxSteps) continue;
      if (nx < 0 || ny < 0 || nx >= grid || ny >= grid) continue;
      if (g_blocked_map[nx * kWalkMapSize + ny]) continue;
      if (edges & (1 << d)) continue;
      square_entry listed = g_squares[sq(nx, ny)];
      if (listed.at != kInNoList && listed.g < g) continue;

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
