// Map-click actions.
#pragma once

#include <cstdint>

// The who-number of the creature or object drawn under the window point, -1 none.
int16_t find_target_at_point(int16_t x, int16_t y);
// Acts at a map spot: who (-1 to look under the point), the window point, the world position.
void act_at_map_spot(int16_t who, int16_t sx, int16_t sy, int32_t wx, int32_t wy);
