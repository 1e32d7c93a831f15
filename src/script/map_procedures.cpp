// The procedures that change the map: terrain, floors, heights and wall bits of squares and
// rectangles, ground fields, the map objects (type, icons, messages, blockage, animations,
// containers, traps, light) and the helpers that shift a rectangle or clear a square.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "script/procedures.h"
#include "script/script_object.h"
#include "shell/map_clicks.h"
#include "shell/sound.h"
#include "ui/choice_panel.h"
#include "ui/inventory_screen.h"
#include "ui/screens.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/map_fields.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/placement.h"
#include "world/sight.h"
#include "world/town_setup.h"

namespace {

// ---- Squares and rectangles ----

bool set_terrain_at(proc_call& call) {
  set_terrain(call.a[0], call.a[1], call.a[2], call.a[3]);
  return false;
}

bool set_floor_at(proc_call& call) {
  set_floor(call.a[1], call.a[2], call.a[0], call.a[3]);
  return false;
}

bool set_height_at(proc_call& call) {
  set_height(call.a[1], call.a[2], call.a[0], call.a[3]);
  return false;
}

// The level argument is not used: the bit changes on the party's level.
bool set_floor_layer_at(proc_call& call) {
  set_floor_layer(call.a[1], call.a[2], call.a[3], call.a[4]);
  return false;
}

// Every square of the rectangle (top, left, bottom, right inclusive), row by row, on the
// party's level. Squares off the largest map are passed over here (the setters would ignore
// them), so a huge rectangle from a script costs no more than the map itself.
void for_rect(const proc_call& call, void (*set)(int16_t level, int32_t x, int32_t y, int16_t v)) {
  const int16_t level = g_party.cur_level;
  const int32_t top = std::max<int32_t>(call.a[0], 0);
  const int32_t left = std::max<int32_t>(call.a[1], 0);
  const int32_t bottom = std::min<int32_t>(call.a[2], kOutdoorHeight - 1);
  const int32_t right = std::min<int32_t>(call.a[3], kOutdoorWidth - 1);
  for (int32_t y = top; y <= bottom; ++y)
    for (int32_t x = left; x <= right; ++x) set(level, x, y, call.a[4]);
}

bool set_rect_terrain(proc_call& call) {
  for_rect(call, set_terrain);
  return false;
}

bool set_rect_floor(proc_call& call) {
  for_rect(call, [](int16_t level, int32_t x, int32_t y, int16_t v) { set_floor(x, y, level, v); });
  return false;
}

bool set_rect_height(proc_call& call) {
  for_rect(call,
           [](int16_t level, int32_t x, int32_t y, int16_t v) { set_height(x, y, level, v); });
  return false;
}

bool wreck(proc_call& call) {
  wreck_block(call.a[0], call.a[1], call.a[2], call.a[3], 1);
  return false;
}

bool make_field(proc_call& call) {
  constexpr int16_t kScriptFieldStrength = 4;
  place_field(g_party.cur_level, call.a[0], call.a[1], call.a[2], kScriptFieldStrength);
  return false;
}

bool clear_fields_at(proc_call& call) {
  clear_fields(call.a[0], call.a[1]);
  return false;
}

bool radiate_ground_effect(proc_call& call) {
  place_field_in_radius(call.a[0], call.a[1], call.a[4], call.a[2], call.a[3]);
  return false;
}

bool shift_rect(proc_call& call) {
  shift_game_rect(call.a[0], call.a[1], call.a[2], call.a[3], call.a[4]);
  return false;
}

bool move_chars_off(proc_call& call) {
  move_chars_off_space(call.a[0], call.a[1]);
  return false;
}

// ---- Map objects named by the first argument ----

// Runs change on object O; one that names no object does nothing, or is refused (required).
bool on_named_object(proc_call& call, bool required, void (*change)(map_object_record&, int16_t)) {
  const int16_t object = named_object(call);
  if (object < 0) return required ? procedure_call_error(call) : false;
  change(g_map_objects[object], call.a[1]);
  return false;
}

bool kill_named_object(proc_call& call) { return on_named_object(call, false, kill_object); }
bool change_named_object_type(proc_call& call) {
  return on_named_object(call, false, change_object_type);
}
bool set_named_object_blockage(proc_call& call) {
  return on_named_object(call, false, set_object_blockage);
}
bool give_object_message(proc_call& call) {
  return on_named_object(call, false, [](map_object_record& obj, int16_t n) { obj.message = n; });
}
bool set_object_icon(proc_call& call) {
  return on_named_object(call, false, [](map_object_record& obj, int16_t n) { obj.icon = n; });
}
bool set_object_destroyed_icon(proc_call& call) {
  return on_named_object(call, false,
                         [](map_object_record& obj, int16_t n) { obj.destroyed_icon = n; });
}
bool set_obj_act_at_dist(proc_call& call) {
  return on_named_object(call, true,
                         [](map_object_record& obj, int16_t n) { obj.act_at_distance = n; });
}
bool set_obj_tool_difficulty(proc_call& call) {
  return on_named_object(call, true,
                         [](map_object_record& obj, int16_t n) { obj.tool_difficulty = n; });
}

bool show_object_disarm_window(proc_call& call) {
  constexpr int16_t kDisarmPage = 2;
  const int16_t object = named_object(call);
  if (object < 0) return procedure_call_error(call);
  std::snprintf(g_disarm_text, sizeof g_disarm_text, "%s", procedure_text(call, 1));
  open_choice_panel(kDisarmPage, object);
  return true;
}

// ---- Procedures of map-object scripts (on the calling object) ----

// The calling object, or null when the script is not an object's (refused) or its owner number
// names no object.
map_object_record* calling_object(proc_call& call, bool& refused) {
  refused = call.script.kind != kScriptObject;
  const int16_t owner = call.script.owner;
  if (refused || owner < 0 || owner >= kMapObjects) return nullptr;
  return &g_map_objects[owner];
}

// Runs change on the calling object; true (refused) outside object scripts.
template <typename Change>
bool on_calling_object(proc_call& call, Change change) {
  bool refused = false;
  map_object_record* obj = calling_object(call, refused);
  if (refused) return procedure_call_error(call);
  if (obj != nullptr) return change(*obj);
  return false;
}

bool object_animation(proc_call& call) {
  return on_calling_object(call, [&](map_object_record& obj) {
    run_object_animation(call.a[0], obj, call.a[1], call.a[2]);
    return false;
  });
}

bool reverse_object_animation(proc_call& call) {
  return on_calling_object(call, [&](map_object_record& obj) {
    run_reverse_object_animation(call.a[0], obj, call.a[1]);
    return false;
  });
}

bool shift_graphic(proc_call& call) {
  return on_calling_object(call, [&](map_object_record& obj) {
    obj.icon = static_cast<int16_t>(obj.icon + call.a[0]);
    return false;
  });
}

bool shift_destroyed_graphic(proc_call& call) {
  return on_calling_object(call, [&](map_object_record& obj) {
    obj.destroyed_icon = static_cast<int16_t>(obj.destroyed_icon + call.a[0]);
    return false;
  });
}

bool set_walk_damage(proc_call& call) {
  return on_calling_object(call, [&](map_object_record& obj) {
    obj.walk_damage = call.a[0];
    return false;
  });
}

bool set_light_level(proc_call& call) {
  return on_calling_object(call, [&](map_object_record& obj) {
    constexpr int32_t kReach = 8;
    obj.light = call.a[0];
    const int32_t x = obj.pos.tile_x;
    const int32_t y = obj.pos.tile_y;
    update_town_light(y - kReach, x - kReach, y + kReach, x + kReach);
    return false;
  });
}

// The container opens for the active character in a town (when it may act), else for the
// party's lead; the object shows its open look.
bool open_container(proc_call& call) {
  return on_calling_object(call, [&](map_object_record& obj) {
    const int16_t opener =
        g_game_mode == kModeTown && char_slot_ok(g_active_char) ? g_active_char : call.lead;
    open_inventory_screen(0, opener, kInventoryContainerMode, obj.pos.x, obj.pos.y);
    obj.icon = static_cast<int16_t>(obj.icon + 1);
    play_sound(6, 255);
    return true;
  });
}

bool close_container(proc_call& call) {
  return on_calling_object(call, [&](map_object_record& obj) {
    obj.icon = static_cast<int16_t>(obj.icon - 1);
    play_sound(7, 255);
    return false;
  });
}

constexpr proc_binding kBindings[] = {
    {"set_terrain", set_terrain_at},
    {"set_floor", set_floor_at},
    {"set_height", set_height_at},
    {"set_floor_layer", set_floor_layer_at},
    {"set_rect_terrain", set_rect_terrain},
    {"set_rect_floor", set_rect_floor},
    {"set_rect_height", set_rect_height},
    {"wreck_block", wreck},
    {"make_field", make_field},
    {"clear_fields", clear_fields_at},
    {"radiate_ground_effect", radiate_ground_effect},
    {"shift_game_rect", shift_rect},
    {"move_chars_off_space", move_chars_off},
    {"kill_object", kill_named_object},
    {"change_object_type", change_named_object_type},
    {"give_object_message", give_object_message},
    {"set_object_icon", set_object_icon},
    {"set_object_destroyed_icon", set_object_destroyed_icon},
    {"set_object_blockage", set_named_object_blockage},
    {"set_obj_act_at_dist", set_obj_act_at_dist},
    {"set_obj_tool_difficulty", set_obj_tool_difficulty},
    {"show_object_disarm_window", show_object_disarm_window},
    {"run_object_animation", object_animation},
    {"run_reverse_object_animation", reverse_object_animation},
    {"shift_graphic", shift_graphic},
    {"shift_destroyed_graphic", shift_destroyed_graphic},
    {"set_walk_damage", set_walk_damage},
    {"set_light_level", set_light_level},
    {"open_container", open_container},
    {"close_container", close_container},
};

constexpr proc_handlers kHandlers = bind_procedures('M', kBindings);

}  // namespace

bool run_map_procedure(proc_call& call) { return run_bound_procedure(kHandlers, call); }
