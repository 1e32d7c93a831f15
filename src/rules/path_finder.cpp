// The path finder. Fixed arrays, linear scans and hard bounds (640 nodes a list, 10,000 accepted
// neighbours, 61 squares of cost, 48 squares between the ends) keep every search short and
// allocation-free; it runs inside the order, AI step or tick that needs it.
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

// Where each grid square sits in the open and the closed list (-1 none). A square is at most
// once in each list, so these replace the scans for a square; they are -1 again after a search.
int16_t g_open_at[kWalkMapSize * kWalkMapSize];
int16_t g_closed_at[kWalkMapSize * kWalkMapSize];
bool g_list_maps_ready = false;

inline int32_t sq(int32_t x, int32_t y) {
  return x * kWalkMapSize + y;
}

void append_node(path_node* list, int16_t* at, int16_t& count, const path_node& node) {
  at[sq(node.x, node.y)] = count;
  list[count++] = node;
}
// Removes entry i by moving the last entry into its place.
void remove_node(path_node* list, int16_t* at, int16_t& count, int i) {
  at[sq(list[i].x, list[i].y)] = -1;
  if (i != --count) {
    list[i] = list[count];
    at[sq(list[i].x, list[i].y)] = static_cast<int16_t>(i);
  }
}
void forget_lists() {
  for (int i = 0; i < g_open_count; ++i) g_open_at[sq(g_open_nodes[i].x, g_open_nodes[i].y)] = -1;
  for (int i = 0; i < g_closed_count; ++i)
    g_closed_at[sq(g_closed_nodes[i].x, g_closed_nodes[i].y)] = -1;
}

int16_t heuristic(int32_t x, int32_t y, int32_t goal_x, int32_t goal_y) {
  int32_t dx = x - goal_x;
  int32_t dy = y - goal_y;
  return static_cast<int16_t>(16 * static_cast<int32_t>(std::sqrt(double(dx * dx + dy * dy))));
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
    const path_node* node = nullptr;
    if (px < 0 || py < 0 || px >= kWalkMapSize || py >= kWalkMapSize) return false;
    if (g_closed_at[sq(px, py)] >= 0) {
      node = &g_closed_nodes[g_closed_at[sq(px, py)]];
    } else if (g_open_at[sq(px, py)] >= 0) {
      node = &g_open_nodes[g_open_at[sq(px, py)]];
    } else {
      return false;
    }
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
  append_node(g_open_nodes, g_open_at, g_open_count, first);

  int accepted = 0;
  while (accepted < kPathMaxAccepted) {
    if (g_open_count == 0) return false;
    int best = 0;
    for (int i = 1; i < g_open_count; ++i)
      if (g_open_nodes[i].f < g_open_nodes[best].f) best = i;
    path_node node = g_open_nodes[best];
    remove_node(g_open_nodes, g_open_at, g_open_count, best);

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
      int open_i = g_open_at[sq(nx, ny)];
      if (open_i >= 0 && g_open_nodes[open_i].g < g) continue;
      int closed_i = g_closed_at[sq(nx, ny)];
      if (closed_i >= 0 && g_closed_nodes[closed_i].g < g) continue;

      ++accepted;
      int16_t h = heuristic(nx, ny, gx, gy);
      path_node next = {nx, ny, node.x, node.y, h, g, static_cast<int16_t>(g + h)};
      if (closed_i >= 0) remove_node(g_closed_nodes, g_closed_at, g_closed_count, closed_i);
      if (g_open_count >= kPathListNodes) return false;
      if (open_i >= 0) {
        g_open_nodes[open_i] = next;
      } else {
        append_node(g_open_nodes, g_open_at, g_open_count, next);
      }
    }

    if (g_closed_count >= kPathListNodes) {
      if (g_open_count < kPathListNodes) append_node(g_open_nodes, g_open_at, g_open_count, node);
      return false;
    }
    append_node(g_closed_nodes, g_closed_at, g_closed_count, node);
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
  if (!g_list_maps_ready) {
    for (int16_t& i : g_open_at) i = -1;
    for (int16_t& i : g_closed_at) i = -1;
    g_list_maps_ready = true;
  }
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
