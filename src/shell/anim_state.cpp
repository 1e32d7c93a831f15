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
