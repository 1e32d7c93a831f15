// Starting, resetting and stepping the animation timers (the record is world/anim_record.h),
// and the per-tick pass over every animated thing of the zone.
#pragma once

#include <cstdint>

#include "world/anim_record.h"

// Starts an animation now. Interrupting a walk mid-step holds the walk's frame.
void start_anim(anim_state& anim, int16_t type, int16_t count, int16_t pose, int16_t direction,
                int32_t step_ms);
// Idle: 1000 frames of 120 ms.
void reset_anim(anim_state& anim);
// Advances the animation when its next frame is due; true when the animation has ended (for
// the one-cycle and one-step types done is set too). A held animation never advances.
bool step_anim(anim_state& anim);
// The per-tick pass over the zone's characters, map objects and effects (towns and combat only).
void update_animations();
