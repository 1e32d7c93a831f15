// The procedures that make things happen around the script's owner or at given squares: sounds,
// messages to the characters and objects nearby, area effects, sparkles and missiles, and the
// moves into combat, to the other level and across the town.
#include <cstdint>

#include "rules/area_effects.h"
#include "rules/char_placement.h"
#include "rules/combat_start.h"
#include "rules/damage.h"
#include "script/procedures.h"
#include "script/script_object.h"
#include "shell/effect_records.h"
#include "shell/map_clicks.h"
#include "shell/missiles.h"
#include "shell/sound.h"
#include "ui/message_log.h"
#include "world/char_record.h"
#include "world/geometry.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/utilities.h"
#include "world/visual_records.h"
#include "world/who.h"
#include "world/zones.h"

namespace {

// ---- Sounds ----

bool play_sound_now(proc_call& call) {
  play_sound(call.a[0], 255);
  return false;
}

// The delay argument is accepted and not used: the sound plays with the next tick.
bool play_sound_soon(proc_call& call) {
  play_sound_delay(call.a[0]);
  return false;
}

bool pc_heard(proc_call& call) {
  if (in_dialogue_or_town_script(call)) return procedure_call_error(call);
  if (const pos_record* pos = owner_pos(call)) pc_heard_sound(call.a[0], pos->tile_x, pos->tile_y);
  return false;
}

bool pc_heard_delayed(proc_call& call) {
  if (in_dialogue_or_town_script(call)) return procedure_call_error(call);
  if (const pos_record* pos = owner_pos(call))
    pc_heard_sound_delay(call.a[0], pos->tile_x, pos->tile_y, call.a[1]);
  return false;
}

// ---- Around the owner (not in dialogue or town scripts) ----

// Runs effect(x, y) at the owner position; true (the call refused) in dialogue and town scripts.
template <typename Effect>
bool around_owner(proc_call& call, Effect effect) {
  if (in_dialogue_or_town_script(call)) return procedure_call_error(call);
  if (const pos_record* pos = owner_pos(call)) effect(pos->x, pos->y);
  return false;
}

// Same side: only characters of the calling creature's attitude are told.
bool broadcast_to_chars(proc_call& call) {
  int16_t key = -1;
  const int16_t owner = call.script.owner;
  if (call.a[2] != 0 && call.script.kind == kScriptCreature && owner >= 0 && owner < kCharSlots)
    key = g_chars[owner].attitude;
  return around_owner(call, [&](int32_t x, int32_t y) {
    broadcast_char_message(x, y, call.a[0], call.a[1], key);
  });
}

bool broadcast_to_objects(proc_call& call) {
  return around_owner(call, [&](int32_t x, int32_t y) {
    broadcast_object_message(call.a[0], x, y, call.a[1]);
  });
}

bool heal_around(proc_call& call) {
  return around_owner(call, [&](int32_t x, int32_t y) {
    heal_nearby(x, y, call.a[1], call.a[0], call.a[2]);
  });
}

bool damage_around(proc_call& call) {
  return around_owner(call, [&](int32_t x, int32_t y) {
    damage_nearby(x, y, call.a[1], call.a[0], call.a[2], call.a[3]);
  });
}

bool status_around(proc_call& call) {
  return around_owner(call, [&](int32_t x, int32_t y) {
    status_nearby(x, y, call.a[1], call.a[0], call.a[2], call.a[3]);
  });
}

bool drain_energy_around(proc_call& call) {
  return around_owner(call, [&](int32_t x, int32_t y) {
    drain_energy_nearby(x, y, call.a[1], call.a[0], call.a[2]);
  });
}

// The second argument is accepted and not used.
bool restore_energy_around(proc_call& call) {
  return around_owner(call, [&](int32_t x, int32_t y) {
    restore_energy_nearby(x, y, call.a[2], call.a[0], call.a[3]);
  });
}

// Any kind of script may ask for particles.
bool particles_around(proc_call& call) {
  const pos_record* pos = owner_pos(call);
  if (pos == nullptr) return false;
  for (int16_t n = 0; n < call.a[4]; ++n)
    particle_nearby(pos->x, pos->y, call.a[0], call.a[1], call.a[2], call.a[3]);
  return false;
}

bool loc_damage_party(proc_call& call) {
  for (int16_t slot = 0; slot < kPartySlots; ++slot) {
    const char_record& pc = g_chars[slot];
    if (!char_record_ok(pc)) continue;
    if (euclid_dist(pc.pos.tile_x, pc.pos.tile_y, call.a[0], call.a[1]) > call.a[2]) continue;
    damage_char(slot, get_ran(call.a[3], 1, 6), call.a[4], 0, 0, 1);
  }
  return false;
}

// ---- Sparkles and missiles ----

bool sparkles_on_char(proc_call& call) {
  int16_t who = call.character;
  if (call.a[0] == -1) {
    // Only a creature can mean itself; elsewhere there is nobody to sparkle on.
    if (call.script.kind != kScriptCreature) return procedure_call_error(call);
    who = call.script.owner;
  }
  if (char_slot_ok(who)) run_sfx_on_who(who, call.a[1], call.a[2], call.a[3], 0);
  return false;
}

bool sparkles_on_object(proc_call& call) {
  int16_t object = named_object(call);
  if (call.a[0] < 0) {
    // Only an object can mean itself.
    if (call.script.kind != kScriptObject) return procedure_call_error(call);
    object = call.script.owner;
  }
  if (object >= 0 && object < kMapObjects)
    run_sfx_on_who(static_cast<int16_t>(kWhoObjectBase + object), call.a[1], call.a[2],
                   call.a[3], 0);
  return false;
}

bool sparkles_on_space(proc_call& call) {
  run_sparkles_on_space(call.a[0], call.a[1], call.a[2], call.a[3], call.a[4]);
  return false;
}

// From the creature or the object whose script it is; other scripts have nothing to spray from.
bool spray(proc_call& call) {
  const int16_t owner = call.script.owner;
  if (call.script.kind == kScriptObject && owner >= 0 && owner < kMapObjects)
    spray_missiles(static_cast<int16_t>(kWhoObjectBase + owner), call.a[0], call.a[1], call.a[2],
                   nullptr);
  else if (call.script.kind == kScriptCreature && owner >= 0 && owner < kCharSlots)
    spray_missiles(owner, call.a[0], call.a[1], call.a[2], nullptr);
  return false;
}

bool missile_spiral(proc_call& call) {
  if (in_dialogue_or_town_script(call)) return procedure_call_error(call);
  const pos_record* pos = owner_pos(call);
  if (pos == nullptr) return false;
  const location centre = tile_centre(pos->tile_x, pos->tile_y);
  for (int16_t n = 0; n < call.a[1]; ++n)
    create_missile_spiral(centre.x, centre.y, call.a[0], -1, call.a[2], call.a[3]);
  return false;
}

bool projectile_rain(proc_call& call) {
  const location centre = tile_centre(call.a[0], call.a[1]);
  create_projectile_rain(centre.x, centre.y, static_cast<int16_t>(call.a[3] * 10), call.a[2], -1,
                         call.a[3]);
  return false;
}

// Where a shot starts: a negative who is the calling object (object scripts) or character C; a
// map object's who-number that object; any other value character C. Null when that is nobody.
const pos_record* shot_source(const proc_call& call) {
  const int16_t who = call.a[0];
  const int16_t owner = call.script.owner;
  if (who < 0 && call.script.kind == kScriptObject)
    return owner >= 0 && owner < kMapObjects ? &g_map_objects[owner].pos : nullptr;
  if (who >= 0 && classify_who(who) == 2) {
    const int16_t object = static_cast<int16_t>(who - kWhoObjectBase);
    return object < kMapObjects && g_map_objects[object].object_type >= 0
               ? &g_map_objects[object].pos
               : nullptr;
  }
  return char_slot_ok(call.character) ? &g_chars[call.character].pos : nullptr;
}

bool shoot_projectile(proc_call& call) {
  const pos_record* from = shot_source(call);
  if (from == nullptr) return false;
  int16_t record = -1;
  for (int16_t m = 0; m < kMissiles && record < 0; ++m)
    if (g_missiles[m].type < 0) record = m;
  if (record < 0) return false;
  const location target = tile_centre(call.a[1], call.a[2]);
  launch_missile(record, call.a[3], target.x, target.y, from, -1, 0, 0);
  return false;
}

// ---- Combat and travel ----

bool begin_combat(proc_call&) {
  if (!is_combat()) start_combat(false);
  return true;
}

bool climb_to_other_level(proc_call& call) {
  if (is_combat()) {
    add_log_message("Climb Stairs: You can't climb stairs when you're in combat mode.",
                    kLogRefusal);
    return false;
  }
  change_level(call.a[0], call.a[1], call.a[2]);
  return true;
}

bool teleport(proc_call& call) {
  teleport_party(call.a[0], call.a[1], g_party.cur_level, call.a[2]);
  return false;
}

constexpr proc_binding kBindings[] = {
    {"play_sound", play_sound_now},
    {"play_sound_delay", play_sound_soon},
    {"pc_heard_sound", pc_heard},
    {"pc_heard_sound_delay", pc_heard_delayed},
    {"broadcast_char_message", broadcast_to_chars},
    {"broadcast_object_message", broadcast_to_objects},
    {"heal_nearby", heal_around},
    {"damage_nearby", damage_around},
    {"status_nearby", status_around},
    {"drain_energy_nearby", drain_energy_around},
    {"restore_energy_nearby", restore_energy_around},
    {"particle_nearby", particles_around},
    {"loc_damage_party", loc_damage_party},
    {"run_sparkles_on_char", sparkles_on_char},
    {"run_sparkles_on_object", sparkles_on_object},
    {"run_sparkles_on_space", sparkles_on_space},
    {"spray_missiles", spray},
    {"create_missile_spiral", missile_spiral},
    {"create_projectile_rain", projectile_rain},
    {"shoot_projectile", shoot_projectile},
    {"start_combat", begin_combat},
    {"change_level", climb_to_other_level},
    {"teleport_party", teleport},
};

constexpr proc_handlers kHandlers = bind_procedures('E', kBindings);

}  // namespace

bool run_effect_procedure(proc_call& call) { return run_bound_procedure(kHandlers, call); }
