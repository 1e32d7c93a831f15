#include "shell/anim_state.h"

#include "rules/statuses.h"
#include "script/script_hosts.h"
#include "shell/effect_records.h"
#include "shell/map_clicks.h"
#include "shell/particles.h"
#include "world/char_actions.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/map_objects.h"
#include "world/party_record.h"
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

namespace {

// Boats and vehicles are kept across zones: only those lying in this town animate here.
bool object_animates_here(const map_object_record& obj) {
  if (obj.object_type < 0) return false;
  if (obj.id >= 60000 && obj.id <= 60019)
    return obj.outdoors <= 0 && obj.town == g_party.cur_zone;
  return true;
}

}  // namespace

void update_animations() {
  if (g_game_mode == kModeOutdoors) return;
  for (int16_t ch = 0; ch < g_char_slot_count && ch < kCharSlots; ++ch) {
    char_record& rec = g_chars[ch];
    if (rec.creature_type < 0) continue;
    if (ch < 8 && rec.health < 0) continue;
    update_char_action(rec);
    for (particle_slot& p : rec.particles) step_particle(p);
    show_status_particles(ch);
  }
  for (int16_t i = 0; i < g_object_slot_count && i < kMapObjects; ++i) {
    map_object_record& obj = g_map_objects[i];
    if (!object_animates_here(obj)) continue;
    anim_state& anim = obj.anim;
    if (anim.type < 1) continue;
    if (step_anim(anim)) {
      reset_anim(anim);
      // A script that started the animation waits for it: let it carry on at once.
      run_object_ai(i);
    }
  }
  for (int16_t e = 0; e < g_effect_slot_count; ++e) step_sfx(e, g_now_ms);
}
