// The per-tick pass over every animated thing of the zone (starting, resetting and stepping one
// animation timer are the world's: world/anim_record.h).
#pragma once

#include <cstdint>

#include "world/anim_record.h"

// The per-tick pass over the zone's characters, map objects and effects (towns and combat only).
void update_animations();
