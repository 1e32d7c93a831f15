// The path finder: one A* search over the walk maps of the loaded area, shared by every walk in
// the game (the party's and the creatures').
#pragma once

#include <cstdint>

#include "world/geometry.h"  // location

inline constexpr int kPathPoints = 64;
inline constexpr int kPathListNodes = 640;      // open and closed list, each
inline constexpr int kPathMaxAccepted = 10000;  // accepted neighbours per search
inline constexpr int kPathMaxReach = 48;        // start and goal at least this far apart: refused
inline constexpr int kPathMaxSteps = 61;        // a path costs less than 61 straight steps

// The last path found: start square first, goal square last; 0 points after a failure.
extern location g_path[kPathPoints];
extern int16_t g_path_len;

// Searches a path between two squares of the zone (outdoors 0..431 x 0..479, in a town
// 0..63). Squares are steps in directions 0..7; a straight step costs 16, a diagonal one 23; a
// step may not enter a blocked square (the goal's own blocker is ignored) nor take an edge the
// heights forbid. False (and g_path_len 0) when there is no path within the bounds.
bool find_path(int32_t start_x, int32_t start_y, int32_t goal_x, int32_t goal_y);

// The square `distance` squares from (x, y) in square direction 0..7 (others: the square itself).
location offset_loc_by_dir(int16_t direction, int16_t distance, int32_t x, int32_t y);
