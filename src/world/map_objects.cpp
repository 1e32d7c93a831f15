// Map objects: construction and reset, the area rules of boats and vehicles, searches, and the
// changes scripts and players make (destroying, retyping, pushing, animating, messages).
#include "world/map_objects.h"

#include <cstdio>
#include <cstring>

#include "rules/damage.h"
#include "script/script_hosts.h"
#include "world/anim_record.h"
#include "world/blockage.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/feedback_port.h"
#include "world/game_state.h"
#include "world/log_lines.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/scenario_file.h"
#include "world/sight.h"
#include "world/town_setup.h"
#include "world/utilities.h"
#include "world/who.h"

namespace {

// Keeps the lifecycle of the records in g_map_objects: a slot is reset, filled from its type's
// definition, changed in play, and emptied by setting its type to -1. The tests decide whether a
// filled slot counts in the current area, and the searches and changes rely on them. Changes that
// affect movement mark the object's box for the blockage rebuild, usually rebuilding at once, and
// effects are detached when their object is destroyed or erased. Slot numbers come from a record's
// address, so functions that need one must be given an element of g_map_objects and not a copy.
constexpr int16_t kFirstBoatType = 252;
constexpr int16_t kLastBoatType = 255;
constexpr int16_t kFirstWallObject = 120;
constexpr int16_t kLastWallObject = 127;
constexpr int16_t kTerrainVoid = 255;
constexpr int16_t kPushSound = 20;
constexpr int kPushTries = 50;
constexpr int32_t kNearEnough = 192;  // units: a character this near the object always wins

// The type's definition; nullptr for an empty slot or a type past the table (a damaged saved
// game), which then counts as nothing.
const object_def* def_of(const map_object_record& obj) {
  if (obj.object_type < 0 || obj.object_type >= kNumObjectDefs) return nullptr;
  return &g_object_defs[obj.object_type];
}

const object_def* def_of_type(int16_t type) {
  return type >= 0 && type < kNumObjectDefs ? &g_object_defs[type] : nullptr;
}

// Judged by id and not by slot; object_is_boat is the test that looks at the slot.
bool has_vehicle_tag(const map_object_record& obj) {
  return obj.id >= kFirstVehicleTag && obj.id <= kLastVehicleTag;
}

void free_particles(map_object_record& obj) {
  for (auto& particle : obj.particles) {
    // Only the first two bytes of each 32-byte entry are written, so the rest of a freed particle
    // is stale. The copy avoids treating raw bytes as an int16_t.
    const int16_t free_mark = -1;
    std::memcpy(particle, &free_mark, sizeof free_mark);
  }
}

// The idle animation, its next step due at once.
void make_idle(anim_state& anim) {
  reset_anim(anim);
  anim.next = kAlwaysDue;
}

location box_centre(const world_rect& box) {
  return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}

// Marks the object's box for the blockage rebuild and rebuilds it now.
void rebuild_box_now(const map_object_record& obj) {
  const world_rect& b = obj.pos.box;
  mark_blockage_dirty(b.top, b.left, b.bottom, b.right);
  update_dirty_blockage();
}

int16_t slot_of(const map_object_record& obj) {
  return static_cast<int16_t>(&obj - g_map_objects);
}

// Erases the object: the slot empties, its box is rebuilt and its effects lose their owner.
void erase_object(map_object_record& obj) {
  // The type is cleared before the rebuild so that the box is recomputed with the slot already
  // empty. The id and other fields stay behind until the next reset, which is why searches check
  // object_type first.
  obj.object_type = -1;
  rebuild_box_now(obj);
  g_feedback.detach_effects_from(static_cast<int16_t>(kWhoObjectBase + slot_of(obj)));
}

// The target square of a push is free: its central box clear of blockers and creatures, a beam
// crossing it not counted.
bool push_target_clear(int32_t x, int32_t y) {
  const bool in_town = x >= 0 && y >= 0 && x < kTownSize && y < kTownSize;
  uint8_t saved = 0;
  // The beam map has entries only for town squares, so the bounds test guards both accesses. The
  // byte is zeroed just for the test and must be put back before returning.
  if (in_town) {
    saved = g_feedback.energy_beam_map(1)[town_square_index(x, y)];
    g_feedback.energy_beam_map(1)[town_square_index(x, y)] = 0;
  }
  // The box covers the middle 128 units of the square: for x = 10, left is 2624 and right 2752.
  // Things that only reach into the outer 64 units therefore do not stop a push.
  const bool clear =
      box_is_clear(nullptr, 1, {y * 256 + 64, x * 256 + 64, y * 256 + 192, x * 256 + 192});
  if (in_town) g_feedback.energy_beam_map(1)[town_square_index(x, y)] = saved;
  return clear;
}

}  // namespace

// ---- Construction ----------------------------------------------------------------------------

void init_map_object(map_object_record& obj) {
  // Sets the parts that reset_map_object leaves alone, such as the position and most of the
  // animation state, then hands over to it for the rest.
  obj.pos = pos_record{};
  obj.anim = anim_state{};
  obj.anim.type = kAnimIdle;
  obj.anim.done = 1;
  obj.anim.step = kIdleStepMs;
  obj.anim.next = kAlwaysDue;
  obj.reserved_10 = 0;
  std::memset(obj.reserved_146, 0, sizeof obj.reserved_146);
  obj.reserved_186 = 0;
  std::memset(obj.reserved_844, 0, sizeof obj.reserved_844);
  free_particles(obj);
  reset_map_object(obj);
}

void reset_map_object(map_object_record& obj) {
  obj.id = kNoObjectId;
  obj.object_type = -1;
  obj.destroyed = 0;
  obj.blocks = 1;
  std::memset(obj.script_name, 0, sizeof obj.script_name);
  obj.reserved_84[0] = obj.reserved_84[1] = -1;
  obj.act_at_distance = 0;
  obj.script_state = 0;
  obj.walk_damage = 0;
  obj.icon = 0;
  obj.destroyed_icon = 0;
  obj.has_attached_effects = 0;
  obj.tool_difficulty = 0;
  for (int16_t& cell : obj.memory_cells) cell = 0;
  obj.message = -1;
  obj.anim.next = kAlwaysDue;
  free_particles(obj);
  // light, seen, the glow words, outdoors, ownership, town and the first reserved bytes.
  static_assert(offsetof(map_object_record, reserved_844) + 6 - offsetof(map_object_record, light) == 22);
  // Clears eleven 16-bit words in one go: the eight from light to town, plus six bytes of
  // reserved_844. The record's last two bytes are not touched. Moving or adding a field in this
  // range trips the assertion above or changes what is cleared.
  std::memset(&obj.light, 0, 22);
}

bool create_object(map_object_record& obj, int16_t starts_destroyed, const char* script_name,
                   int16_t level, int16_t object_type, uint16_t id, const int16_t* memory_cells,
                   int32_t x, int32_t y) {
  if (object_ok(obj)) return false;
  const object_def* def = def_of_type(object_type);
  if (def == nullptr) {
    add_log_message_num_kind("Error: Object type out of range: ", "", "", "", object_type, ".",
                             kLogRefusal);
    return false;
  }
  // The reset comes after the refusals, so a failed call leaves the record as it was, and before
  // the assignments, which it would otherwise wipe.
  reset_map_object(obj);
  obj.object_type = object_type;
  obj.light = def->light_level;
  obj.destroyed = starts_destroyed;
  obj.id = id;
  obj.blocks = def->blockage_type != 0 ? 1 : 0;
  for (int i = 0; i < 10; ++i) obj.memory_cells[i] = memory_cells != nullptr ? memory_cells[i] : 0;
  const int16_t t = def->graphic.template_num;
  // A type without a valid template still gets a position and box, only with an icon size of zero.
  const template_def* tmp = t >= 0 && t < kNumTemplateDefs ? &g_template_defs[t] : nullptr;
  // Rounded down to a multiple of 64 (toward minus infinity, also for negative positions).
  const int32_t snapped_x = x & ~63, snapped_y = y & ~63;
  init_pos_record(obj.pos, snapped_x, snapped_y, def->width, def->height,
                  tmp != nullptr ? tmp->icon_width : 0, tmp != nullptr ? tmp->icon_height : 0);
  obj.pos.level = level;
  const char* name = script_name != nullptr && script_name[0] != '\0' ? script_name
                                                                      : def->default_script;
  // The field holds 19 characters and the terminator; a longer name is cut.
  std::snprintf(obj.script_name, sizeof obj.script_name, "%s", name);
  obj.icon = def->base_icon_num;
  obj.destroyed_icon = def->which_icon_destroyed;
  // A destroyed start can only remove the blocking chosen above, never add it.
  if (starts_destroyed && def->block_move_when_destroyed == 0) obj.blocks = 0;
  make_idle(obj.anim);
  // The call passes just the slot number, so the record is completed first.
  create_object_ai(slot_of(obj));
  // These types also overwrite the terrain of the square they stand on, using the tile position
  // built above.
  if (object_type >= 239 && object_type <= 251)
    set_terrain(level, obj.pos.tile_x, obj.pos.tile_y, kTerrainVoid);
  return true;
}

// ---- Tests -----------------------------------------------------------------------------------

bool object_ok(const map_object_record& obj) {
  // There is no upper bound test here, so a type past the definition table still passes. Code that
  // needs the definition must also check def_of for nullptr.
  if (obj.object_type < 0) return false;
  // Other objects carry no area of their own: being in use is enough, even in outdoor mode.
  // object_present is the stricter test for things that act on the town map.
  if (!has_vehicle_tag(obj)) return true;
  if (obj.outdoors > 0) return g_game_mode == kModeOutdoors;
  if (g_game_mode == kModeOutdoors) return false;
  return obj.town == g_party.cur_zone;
}

bool object_present(const map_object_record& obj) {
  if (obj.object_type < 0 || g_game_mode == kModeOutdoors) return false;
  if (obj.pos.level != g_party.cur_level) return false;
  return !has_vehicle_tag(obj) || (obj.outdoors <= 0 && obj.town == g_party.cur_zone);
}

bool object_index_ok(int16_t slot) {
  return slot >= 0 && slot < kMapObjects && object_ok(g_map_objects[slot]);
}

bool object_is_boat(const map_object_record& obj) {
  const int16_t slot = slot_of(obj);
  return slot >= 0 && slot < kVehicleSlots && obj.object_type >= kFirstBoatType &&
         obj.object_type <= kLastBoatType;
}

bool wall_object_group_a(const map_object_record& obj) {
  const int16_t t = obj.object_type;
  return t == 120 || t == 121 || t == 124 || t == 125;
}

bool wall_object_group_b(const map_object_record& obj) {
  const int16_t t = obj.object_type;
  return t == 122 || t == 123 || t == 126 || t == 127;
}

bool object_is_opaque(const map_object_record& obj) {
  const object_def* def = def_of(obj);
  // Bit 0 of blockage_type stands for sight, so types 1 and 3 can be opaque and type 2 cannot.
  // Setting blocks to 0 makes the object transparent whatever its type.
  return def != nullptr && object_ok(obj) && obj.blocks != 0 && (def->blockage_type & 1) != 0;
}

bool object_is_usable(const map_object_record& obj) {
  const object_def* def = def_of(obj);
  if (def == nullptr || !object_ok(obj)) return false;
  // The definition's own object_type is a category, unlike the record's object_type, which is the
  // index into the definition table.
  if (def->object_type < 10 || def->object_type > 19) return false;
  if (obj.object_type >= kFirstWallObject && obj.object_type <= kLastWallObject)
    return obj.blocks != 0 && def->blockage_type >= 2;
  return true;
}

// ---- Searches --------------------------------------------------------------------------------

int16_t find_object_by_id(uint16_t id) {
  for (int16_t i = 0; i < kMapObjects; ++i) {
    const map_object_record& obj = g_map_objects[i];
    // No area test is made, so a boat or vehicle lying in another town can be returned; callers
    // that act on the map must still test object_ok or object_present. Several objects may share
    // kNoObjectId, and then the lowest slot wins.
    if (obj.object_type >= 0 && obj.id == id) return i;
  }
  return -1;
}

int16_t find_object_in_rect(int32_t top, int32_t left, int32_t bottom, int32_t right) {
  if (g_game_mode == kModeOutdoors) return -1;
  for (int16_t i = 0; i < kMapObjects; ++i) {
    const map_object_record& obj = g_map_objects[i];
    if (!object_present(obj)) continue;
    const world_rect& b = obj.pos.box;
    // The comparisons are strict: a box ending at 256 does not overlap a rectangle starting at
    // 256.
    if (b.left < right && b.right > left && b.top < bottom && b.bottom > top) return i;
  }
  return -1;
}

bool char_in_object_box(int16_t party_slot, int16_t object_slot) {
  if (party_slot < 0 || party_slot >= kPartySlots || !char_slot_present(party_slot)) return false;
  if (object_slot < 0 || object_slot >= kMapObjects) return false;
  const map_object_record& obj = g_map_objects[object_slot];
  if (!object_present(obj)) return false;
  const location c = box_centre(g_chars[party_slot].pos.box);
  const world_rect& b = obj.pos.box;
  // With the right and bottom edges left out, a centre on the border between two adjoining boxes
  // counts for only one of them.
  return c.x >= b.left && c.x < b.right && c.y >= b.top && c.y < b.bottom;
}

int16_t nearest_char_to_object(const map_object_record& obj, int16_t range, int16_t filter) {
  const location centre = box_centre(obj.pos.box);
  int16_t best = -1;
  int32_t best_dist = 0;
  for (int16_t slot = 0; slot < kCharSlots; ++slot) {
    if (!char_slot_present(slot)) continue;
    const char_record& ch = g_chars[slot];
    // Range is measured as the larger of the two axis distances, so it covers a square area: range
    // 3 admits up to 768 units on each axis.
    if (range >= 0 && chebyshev_dist(ch.pos.x, ch.pos.y, centre.x, centre.y) > range * 256)
      continue;
    // Filter 1 keeps attitudes up to 3 and filter 2 those from 10, so attitudes 4 to 9 pass
    // neither.
    if (filter > 4 || (filter == 1 && ch.attitude > 3) || (filter == 2 && ch.attitude < 10))
      continue;
    if (char_tile_sight(slot, obj.pos.tile_x, obj.pos.tile_y) <= 0) continue;
    const int32_t d = fast_dist(centre.x, centre.y, ch.pos.x, ch.pos.y);
    // Distances compare in whole tiles: 500 replaces 700 (1 against 2), but 280 does not replace
    // 300, so the earlier slot keeps a tie. A distance of 192 or less replaces the best
    // regardless, so among several that close the last slot wins.
    if (best < 0 || d / 256 < best_dist / 256 || d <= kNearEnough) {
      best = slot;
      best_dist = d;
    }
  }
  return best;
}

// ---- Changes ---------------------------------------------------------------------------------

void kill_object(map_object_record& obj, int16_t mode) {
  const object_def* def = def_of(obj);
  if (def == nullptr || !object_ok(obj) || mode < 0 || mode > 2) return;
  if (mode == 0) {
    // Stops a second destruction from repeating the effect and the flag. Erasing has no such test,
    // so a destroyed object can still be erased.
    if (obj.destroyed) return;
    obj.destroyed = 1;
    obj.blocks = def->block_move_when_destroyed == 1 ? 1 : 0;
    if (def->effect_when_slain >= 0) {
      // Centres a 64-unit effect on the object: a box 256 wide gives a shift of 96. The width is
      // used for both axes.
      const int32_t shift = (obj.pos.box.right - obj.pos.box.left - 64) / 2;
      g_feedback.create_sfx(g_feedback.first_free_effect(), def->effect_when_slain, -1,
                            obj.pos.x + shift, obj.pos.y + shift, 0, "", 0, 0);
    }
    // Ids at or above kTownObjectBits have no memory bit and are skipped.
    if (obj.id < kTownObjectBits) set_town_object_flag(static_cast<int16_t>(obj.id));
    rebuild_box_now(obj);
    g_feedback.detach_effects_from(static_cast<int16_t>(kWhoObjectBase + slot_of(obj)));
    return;
  }
  if (mode == 1 && obj.id < kTownObjectBits) set_town_object_flag(static_cast<int16_t>(obj.id));
  erase_object(obj);
}

void change_object_type(map_object_record& obj, int16_t new_type) {
  const object_def* old_def = def_of(obj);
  if (old_def == nullptr || !object_ok(obj)) return;
  const object_def* def = def_of_type(new_type);
  if (def == nullptr) {
    add_log_message_num_kind("Error: Object type out of range: ", "", "", "", new_type, ".",
                             kLogRefusal);
    return;
  }
  // The position record and its box are kept, so a type of another size would no longer match the
  // area it occupies.
  if (def->width != old_def->width || def->height != old_def->height) {
    add_log_message("Error: Tried to change object to new object type with different size.",
                    kLogRefusal);
    return;
  }
  obj.object_type = new_type;
  const world_rect& b = obj.pos.box;
  // Only marks the box; the rebuild waits for the next update_dirty_blockage, unlike in
  // set_object_blockage. The id, script, memory cells, blocks and destroyed state carry over to
  // the new type.
  mark_blockage_dirty(b.top, b.left, b.bottom, b.right);
  obj.destroyed_icon = def->which_icon_destroyed;
  obj.icon = def->base_icon_num;
  make_idle(obj.anim);
}

void set_object_blockage(map_object_record& obj, int16_t value) {
  obj.blocks = value;
  rebuild_box_now(obj);
  // No town square has this x, so the stored centre cannot match a real position afterwards.
  g_visibility_center.x = 10000;
}

namespace {

// The frame count of animation (sheet) n of the object's template; 0 when it has none, logged.
int16_t object_animation_frames(int16_t n, const map_object_record& obj) {
  const object_def* def = def_of(obj);
  const int16_t t = def != nullptr ? def->graphic.template_num : -1;
  const int16_t frames = t >= 0 && t < kNumTemplateDefs && n >= 0 && n < 10
                             ? g_template_defs[t].num_icons[n]
                             : int16_t{0};
  if (frames <= 0) add_log_message("Error: Non-existant object animation called.", kLogRefusal);
  return frames > 0 ? frames : int16_t{0};
}

}  // namespace

void run_object_animation(int16_t n, map_object_record& obj, int16_t ping_pong, int32_t step_ms) {
  const int16_t frames = object_animation_frames(n, obj);
  if (frames > 0) start_anim(obj.anim, kAnimScripted, frames, n, ping_pong, step_ms);
}

void run_reverse_object_animation(int16_t n, map_object_record& obj, int32_t step_ms) {
  const int16_t frames = object_animation_frames(n, obj);
  if (frames <= 0) return;
  start_anim(obj.anim, kAnimScripted, frames, n, kAnimForwardBack, step_ms);
  // The animation runs forward and back, so starting at the frame count puts it at the turning
  // point and leaves just the return. This has to follow start_anim, or starting could overwrite
  // it.
  obj.anim.frame = frames;
}

void push_object(map_object_record& obj, int32_t pusher_x, int32_t pusher_y) {
  const int32_t x = obj.pos.tile_x, y = obj.pos.tile_y;
  location target = step_in_direction(direction_to_alt(pusher_x, pusher_y, x, y), x, y);
  // The pit is tested before the target's clearness, so even an occupied pit square takes the
  // object. Only the square straight ahead is tested; the random squares tried below are not.
  if (get_floor_at(target.x, target.y) == kPitFloor) {
    add_log_message("It falls into the pit.", kLogNotice);
    if (object_ok(obj)) erase_object(obj);
    return;
  }
  if (!push_target_clear(target.x, target.y)) {
    bool found = false;
    // Directions are drawn at random and may repeat. The first clear one becomes the target, so an
    // object whose way is blocked can slip sideways or back toward the pusher.
    for (int i = 0; i < kPushTries && !found; ++i) {
      target = step_in_direction(get_ran(1, 0, 7), x, y);
      found = push_target_clear(target.x, target.y);
    }
    if (!found) {
      add_log_message("Push: You can't. There is no free spot nearby.", kLogRefusal);
      return;
    }
  }
  const world_rect& b = obj.pos.box;
  // b refers to the live box, which shift_pos_record moves, so the old area must be marked first.
  // rebuild_box_now then marks the new area and updates both together.
  mark_blockage_dirty(b.top, b.left, b.bottom, b.right);
  g_feedback.play_sound(kPushSound, 255);
  shift_pos_record(obj.pos, (target.x - x) * 256, (target.y - y) * 256);
  rebuild_box_now(obj);
  // Comes after the move because beams depend on where objects stand.
  g_feedback.update_energy_beams(true, true);
}

void broadcast_object_message(int16_t radius, int32_t x, int32_t y, int16_t value) {
  if (g_game_mode == kModeOutdoors) return;
  for (map_object_record& obj : g_map_objects) {
    if (!object_present(obj)) continue;
    // Radius 5 reaches 1280 units. Destroyed objects receive the message too, since object_present
    // does not look at that state.
    if (fast_dist(obj.pos.x, obj.pos.y, x, y) <= radius * 256) obj.message = value;
  }
}

void apply_walk_damage() {
  if (g_game_mode == kModeOutdoors) return;
  for (int16_t i = 0; i < kMapObjects; ++i) {
    const map_object_record& obj = g_map_objects[i];
    if (!object_present(obj) || obj.walk_damage <= 0) continue;
    for (int16_t slot = 0; slot < kPartySlots; ++slot) {
      if (!char_in_object_box(slot, i)) continue;
      damage_char(slot, get_ran(obj.walk_damage, 1, 6), 1, 0, 0, 1);
      // At most one character is hurt per call: the lowest object slot with someone on it decides,
      // then the lowest party slot.
      return;
    }
  }
}

void set_object_draw_rect(map_object_record& obj) {
  const object_def* def = def_of(obj);
  if (def == nullptr || !object_ok(obj)) return;
  // A shift of zero recomputes the screen box from the world position. Without it the offsets
  // below would add up with each call.
  shift_pos_record(obj.pos, 0, 0);
  screen_rect& r = obj.pos.screen_box;
  // One tile of 256 units is 44 pixels deep on screen. A box one tile deep with a graphic 30 high
  // is raised by (44 - 30) / 2 = 7, so low graphics sit mid-tile and not at its front edge.
  const int32_t depth = (obj.pos.box.bottom - obj.pos.box.top) * 44 / 256;
  const int32_t height = r.bottom - r.top;
  if (height < depth) {
    const int32_t up = (depth - height) / 2;
    r.top = clamp_to_short(r.top - up);
    r.bottom = clamp_to_short(r.bottom - up);
  }
  r.left = clamp_to_short(r.left + def->in_space_offset_x);
  r.right = clamp_to_short(r.right + def->in_space_offset_x);
  r.top = clamp_to_short(r.top + def->in_space_offset_y);
  r.bottom = clamp_to_short(r.bottom + def->in_space_offset_y);
}
