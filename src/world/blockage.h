// Obstacle index and walk maps.
#pragma once

#include <cstdint>

#include "world/geometry.h"

// True when nothing blocks movement in the world box; creatures count when count_creatures is
// set. blocker (may be null) receives the who-number of a blocking map object, else -1.
bool box_is_clear(int16_t* blocker, int16_t count_creatures, const world_rect& box);
