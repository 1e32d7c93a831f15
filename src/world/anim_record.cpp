#include "world/anim_record.h"

#include "world/game_state.h"
#include "world/utilities.h"

void start_anim(anim_state& anim, int16_t type, int16_t count, int16_t pose, int16_t direction,
                int32_t step_ms) {
  // A walk cut off between its two footfalls keeps its frame, so it can resume in step.
  if (anim.type == kAnimWalk && anim.frame != 0 && anim.frame != anim.count / 2) {
    anim.hold = 1;
    anim.held_frame = anim.frame;
    anim.held_count = anim.count;
  }
  anim.done = 0;
  anim.frame = 0;
  anim.direction = direction;
  anim.pose = pose;
  anim.type = type;
  anim.step = step_ms;
  anim.start = g_now_ms;
  anim.count = count;
  anim.next = g_now_ms + static_cast<uint32_t>(step_ms);
}

void reset_anim(anim_state& anim) {
  start_anim(anim, kAnimIdle, kIdleFrames, 0, kAnimForward, kIdleStepMs);
}

bool step_anim(anim_state& anim) {
  const uint32_t now = g_now_ms;
  if (anim.hold > 0) return false;
  // Frames in one cycle: forward-then-back runs the counter to twice the count.
  const int32_t cycle = anim.direction == kAnimForwardBack ? 2 * anim.count : anim.count;
  switch (anim.type) {
    case kAnimAction:
    case kAnimScripted:
      if (anim.frame == cycle - 1) {
        anim.done = 1;
        return true;
      }
      break;
    case kAnimAppear:
      if (anim.frame >= 15) return true;
      break;
    case kAnimVanish:
      if (anim.frame >= 45) return true;
      break;
    case kAnimOneStep:
      if (anim.frame > 0 || timer_reached(now, anim.next)) {
        anim.done = 1;
        return true;
      }
      break;
    default:
      break;
  }
  if (!timer_reached(now, anim.next)) return false;
  ++anim.frame;
  if ((anim.type == kAnimDeath && anim.frame == anim.count) ||
      (anim.type == kAnimHit && anim.frame == 2 * anim.count))
    return true;
  if (anim.count == 0) {
    reset_anim(anim);
  } else {
    anim.frame = static_cast<int16_t>(anim.frame % cycle);
  }
  // From now, not from when it was due: a late frame pushes every later one back.
  anim.next = now + static_cast<uint32_t>(anim.step);
  return false;
}
