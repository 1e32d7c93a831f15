// Zone transitions. The order of the steps matters: what belongs to the old place is torn down
// before the new place is read, and blockage, light and sight are rebuilt only once the party
// stands in the new place.
#include "world/zones.h"

#include <cstring>

#include "rules/ability_engine.h"
#include "rules/walking.h"
#include "script/dialogue.h"
#include "script/interpreter.h"
#include "script/script_hosts.h"
#include "script/script_object.h"
#include "script/text_libraries.h"
#include "world/anim_record.h"
#include "world/blockage.h"
#include "world/calendar.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/feedback_port.h"
#include "world/game_state.h"
#include "world/items.h"
#include "world/log_lines.h"
#include "world/map_fields.h"
#include "world/map_geometry.h"
#include "world/map_memory.h"
#include "world/map_objects.h"
#include "world/outdoor_groups.h"
#include "world/party_record.h"
#include "world/placement.h"
#include "world/saved_games.h"
#include "world/scenario_file.h"
#include "world/session_state.h"
#include "world/sight.h"
#include "world/town_setup.h"
#include "world/utilities.h"
#include "world/who.h"

pending_text_record g_pending_text = {-1, 0, -1};

namespace {

// The camera works in world units; zones arrive on squares.
void center_view_on_square(int32_t x, int32_t y) {
  g_feedback.center_view_on(x * 256 + 128, y * 256 + 128);
}

constexpr int kWindowSquares = 3 * kSectionSize;  // the loaded window is 144 x 144 squares
constexpr int kShiftMargin = 36;                   // squares from the window's edge
constexpr int16_t kBoatObjectFirst = 1;
constexpr int16_t kBoatObjectLast = 19;

// Day thresholds of the towns whose map changes with the days, and the story event whose
// forestalled day holds them back.
struct day_variant_rule {
  int16_t town;
  int16_t event;
  int16_t days[3];
};
constexpr day_variant_rule kDayVariants[] = {
    {0, 0, {10, 25, 55}},
    {4, 1, {50, 70, 105}},
    {8, 2, {95, 130, 170}},
    {12, 2, {120, 165, 210}},
    {16, 3, {140, 200, 250}},
};

bool is_battle_zone_number(int16_t town) { return town >= kFirstBattleZone; }

world_rect town_area() { return kTownArea; }

// The loaded outdoor window in absolute world units.
world_rect outdoor_window_area() {
  const int32_t left = g_party.outdoor_origin.x * kSectionSize * 256;
  const int32_t top = g_party.outdoor_origin.y * kSectionSize * 256;
  return {top, left, top + kWindowSquares * 256, left + kWindowSquares * 256};
}

void rebuild_town_area_blockage() {
  rebuild_town_blockage(town_area());
  update_dirty_blockage();
}

void rebuild_outdoor_window_blockage() {
  rebuild_outdoor_blockage(outdoor_window_area());
  update_dirty_blockage();
}

void full_visibility_update() {
  g_visibility_center.x = 10000;
  update_visibility();
}

// Moves a character's position record to world point (0, 0), box and all.
void move_to_origin(char_record& ch) { shift_pos_record(ch.pos, -ch.pos.x, -ch.pos.y); }

// The party slots 0..7 that count: in use and not unconscious or dead (whatever their level).
template <typename F>
void for_each_party_member(F&& f) {
  for (int16_t slot = 0; slot < kPartySlots; ++slot)
    if (char_slot_ok(slot)) f(slot, g_chars[slot]);
}

int16_t boat_in_use() {
  const int16_t boat = g_party.boat_in_use;
  return boat >= kBoatObjectFirst && boat <= kBoatObjectLast ? boat : 0;
}

void clear_row_target() {
  g_party.row_target_x = 0;
  g_party.row_target_y = 0;
}

// Puts a boat's position record over a whole square.
void put_boat_on_square(map_object_record& boat, int32_t x, int32_t y) {
  init_pos_record(boat.pos, x * 256, y * 256, 256, 256, 55, 54);
}

// Whether the section holding outdoor square (x, y) is in a loaded window slot.
bool outdoor_square_loaded(int32_t x, int32_t y) { return section_of_loc(x, y) != nullptr; }

// Steps 1..10 of entering a town and everything after, once; false when the party could not be
// placed (the caller then falls back to the fallback town).
bool enter_town_once(int16_t town, int16_t entrance, int16_t level, const location* at);

}  // namespace

// ---- Towns ----------------------------------------------------------------------------------

int16_t town_day_variant(int16_t town) {
  for (const day_variant_rule& rule : kDayVariants) {
    if (rule.town != town) continue;
    int16_t variant = town;
    for (int16_t day : rule.days)
      if (day_reached(rule.event, day)) ++variant;
    return variant;
  }
  return town;
}

void enter_town(int16_t town, int16_t entrance, int16_t level, const location* at) {
  if (town < 0 || town > kLastTown) {
    add_log_message("Tried to load town out of range.", kLogRefusal);
    return;
  }
  if (enter_town_once(town, entrance, level, at)) return;
  add_log_message("Error! Couldn't place party when entering zone.", kLogRefusal);
  load_outdoor_sections(kFallbackOutdoorX, kFallbackOutdoorY);
  // Once only: a party that cannot stand even in the fallback town would loop for ever.
  if (!enter_town_once(kFallbackTown, 0, 0, nullptr))
    add_log_message("Error! Couldn't place party when entering zone.", kLogRefusal);
}

namespace {

bool enter_town_once(int16_t town, int16_t entrance, int16_t level, const location* at) {
  // What the old place keeps.
  g_feedback.stop_background_sounds();
  if (g_game_mode == kModeOutdoors)
    store_outdoor_map(0);
  else
    save_town_state();

  g_game_mode = kModeTown;
  g_ui_state = kUiNone;
  g_feedback.reset_slot_counts();

  // Clear the zone.
  for (item_record& item : g_floor_items) item.item_type = -1;
  for (int16_t slot = kFirstCreatureSlot; slot < kCharSlots; ++slot)
    reset_char_record(g_chars[slot]);
  for (int16_t i = kVehicleSlots; i < kMapObjects; ++i) reset_map_object(g_map_objects[i]);
  reset_town_record(g_town);
  g_feedback.select_active_char(first_active_pc(), 0);
  clear_blockage();
  free_all_scripts();
  g_feedback.flush_graphic_sheets();
  reset_zone_transients();
  clear_all_fields(true);
  clear_all_groups();

  g_party.cur_zone = town;

  // Read the town, with the map of the variant the days have brought.
  const int16_t variant = town < kPartyTowns ? town_day_variant(town) : town;
  read_scen_town(0, town);
  if (variant != town) read_scen_town(1, variant);

  // Town 200 has no place in the per-town tables of the party record.
  const bool has_memory = town < kPartyTowns;
  if (has_memory && g_town.change_day >= 0 &&
      day_reached(g_town.change_day_override, g_town.change_day))
    g_party.town_changed[town] = 1;
  const bool changed = has_memory && g_party.town_changed[town] != 0;
  if (changed) wreck_block(0, 0, 63, 63, 0);

  g_town.town_number = g_party.cur_zone;
  if (has_memory && g_party.town_visited[town] == 0) {
    const int16_t* intro = changed && g_town.changed_intro_text[0] > 0 ? g_town.changed_intro_text
                           : g_town.intro_text[0] > 0                   ? g_town.intro_text
                                                                        : nullptr;
    if (intro != nullptr) g_pending_text = {intro[0], intro[1], -1};
  }

  populate_town(town);

  if (!outdoor_square_loaded(g_party.outdoor_loc.x, g_party.outdoor_loc.y))
    load_outdoor_sections(g_party.outdoor_loc.x, g_party.outdoor_loc.y);

  g_feedback.clear_spot_effects();
  g_feedback.clear_missiles();
  g_feedback.clear_effects();

  g_party.cur_level = level;
  for_each_party_member([level](int16_t, char_record& ch) {
    move_to_origin(ch);
    ch.pos.level = level;
  });

  rebuild_town_area_blockage();
  g_feedback.update_energy_beams(true, false);

  // The arrival square.
  if (entrance < 0 || entrance > 3) entrance = 0;
  location square = g_town.entrances[entrance];
  if (town == kFallbackTown && get_sdf(21, 29) == 0) {
    square = {22, 36};
    entrance = 2;
  } else if (in_battle_zone()) {
    square = {32, 39};
  }
  if (at != nullptr) square = *at;

  // Placing.
  if (const int16_t boat = boat_in_use()) {
    map_object_record& obj = g_map_objects[boat];
    obj.outdoors = 0;
    obj.town = g_party.cur_zone;
    put_boat_on_square(obj, square.x, square.y);
    clear_row_target();
    for_each_party_member([&square](int16_t slot, char_record&) {
      place_char_at_loc(slot, 0, square.x, square.y, square.x, square.y);
    });
  } else if (!place_party(static_cast<int16_t>(((entrance + 2) % 4) * 2), level, square.x,
                          square.y)) {
    square = g_town.entrances[0];
    if (!place_party(4, level, square.x, square.y)) return false;
  }

  center_view_on_square(square.x, square.y);
  rebuild_town_area_blockage();

  load_zone_dialogue();
  if (!is_battle_zone_number(town)) load_town_script(town);

  g_feedback.flush_graphic_sheets();
  g_feedback.unload_idle_sounds();
  g_feedback.free_loading_pictures();

  update_town_light(0, 0, 64, 64);
  clear_sight_maps();
  full_visibility_update();
  restore_town_map(level);

  g_feedback.select_active_char(first_active_pc(), 1);

  g_feedback.forget_announced_areas();
  if (!is_battle_zone_number(town)) g_feedback.announce_area_entered();

  g_feedback.build_instance_list();
  g_feedback.restart_background_sound();
  return true;
}

}  // namespace

void save_town_state() {
  if (in_battle_zone()) return;
  save_town_items();
  store_town_map(g_party.cur_level);
}

void save_town_items() {
  if (in_battle_zone()) return;
  const int16_t zone = g_party.cur_zone;
  if (zone < 0 || zone >= kFirstBattleZone) {
    add_log_message("ERROR: Saving items for underfined town. Save game and report!!!",
                    kLogRefusal);
    return;
  }
  item_record* store = g_town_item_store[zone];
  for (int i = 0; i < kFloorItems; ++i) reset_item(store[i]);
  // Uncommon items first, so that a full store loses the common ones.
  int stored = 0;
  for (int pass = 0; pass < 2; ++pass) {
    const bool common = pass == 1;
    for (item_record& item : g_floor_items) {
      if (stored >= kFloorItems) return;
      if (item.item_type < 0 || item_is_common(item) != common) continue;
      store[stored++] = item;
      item.item_type = -1;
    }
  }
}

void leave_town(int16_t exit) {
  save_town_state();
  // The town script hears of the party leaving through its state 1.
  run_town_script_state(1);
  g_game_mode = kModeOutdoors;
  g_ui_state = kUiNone;
  if (boat_in_use() && g_party.row_target_x > 0) clear_row_target();
  if (exit < 0 || exit > 3) exit = 0;
  move_party_outdoors(g_town.exits[exit].x, g_town.exits[exit].y, 0);
}

void move_party_outdoors(int32_t x, int32_t y, int16_t facing) {
  const bool outdoors = g_game_mode == kModeOutdoors;
  if (outdoors) {
    g_feedback.stop_background_sounds();
    clear_blockage();
    g_feedback.reset_slot_counts();
  }
  for_each_party_member([](int16_t, char_record& ch) {
    move_to_origin(ch);
    ch.path_index = -1;
    ch.statuses[6] = 0;
    ch.statuses[7] = 0;
    ch.statuses[8] = 0;
    ch.action_state = 0;
    reset_anim(ch.anim);
  });
  place_party_outdoors(x, y, static_cast<int16_t>(facing * 16));
  if (!outdoors) return;

  reset_abil_engine();
  g_feedback.clear_missiles();
  g_feedback.clear_effects();
  for (int16_t i = kVehicleSlots; i < kMapObjects; ++i) {
    map_object_record& obj = g_map_objects[i];
    if (!object_ok(obj)) continue;
    obj.object_type = -1;
    mark_blockage_dirty(obj.pos.box.top, obj.pos.box.left, obj.pos.box.bottom, obj.pos.box.right);
    g_feedback.clear_effects_attached_to(static_cast<int16_t>(kWhoObjectBase + i));
  }
  center_view_on_square(x, y);
  rebuild_outdoor_window_blockage();
  full_visibility_update();
  reset_zone_transients();
  restore_outdoor_map(0);
  g_feedback.build_instance_list();
  g_feedback.forget_announced_areas();
  g_feedback.announce_area_entered();
}

void relocate_party_in_town(int16_t level, int16_t facing, int32_t x, int32_t y) {
  g_feedback.stop_background_sounds();
  clear_blockage();
  g_feedback.reset_slot_counts();
  g_feedback.clear_missiles();
  g_feedback.clear_effects();
  g_feedback.clear_spot_effects();

  // The party is about to move: leave it out of the occupancy while the town is rebuilt.
  for (int16_t slot = 0; slot < kPartySlots; ++slot) g_chars[slot].unplaced = 1;
  rebuild_town_blockage(town_area());
  for (int16_t slot = 0; slot < kPartySlots; ++slot) g_chars[slot].unplaced = 0;

  for (int16_t slot = kFirstCreatureSlot; slot < kCharSlots; ++slot) {
    g_chars[slot].foe_target = -1;
    g_chars[slot].friend_target = -1;
  }
  for_each_party_member([](int16_t, char_record& ch) { move_to_origin(ch); });

  if (!place_party(facing, level, x, y)) {
    // Creatures crowding the spot go back where they were made, and the party tries again.
    for (int16_t slot = kFirstCreatureSlot; slot < kCharSlots; ++slot) {
      const char_record& ch = g_chars[slot];
      if (!char_slot_ok(slot) || ch.pos.level != level) continue;
      if (chebyshev_dist(ch.pos.tile_x, ch.pos.tile_y, x, y) > 4) continue;
      place_char_at_loc(slot, 0, ch.start_loc.x, ch.start_loc.y, ch.start_loc.x, ch.start_loc.y);
    }
    if (!place_party(0, level, x, y)) {
      add_log_message("Error! Couldn't place party when entering zone.", kLogRefusal);
      load_outdoor_sections(kFallbackOutdoorX, kFallbackOutdoorY);
      enter_town(kFallbackTown, 0, 0, nullptr);
      return;
    }
  }

  center_view_on_square(x, y);
  for_each_party_member([](int16_t, char_record& ch) {
    mark_blockage_dirty(ch.pos.box.top, ch.pos.box.left, ch.pos.box.bottom, ch.pos.box.right);
  });
  update_dirty_blockage();
  update_town_light(0, 0, 64, 64);
  full_visibility_update();
  reset_zone_transients();
  g_feedback.update_energy_beams(true, false);
  restore_town_map(level);
}

void run_group_teleport(int16_t level, int32_t x, int32_t y) {
  if (g_game_mode == kModeOutdoors) {
    add_log_message("Error: Called run_group_teleport outside of town.", kLogRefusal);
    return;
  }
  store_town_map(g_party.cur_level);
  relocate_party_in_town(level, 0, x, y);
}

void change_level(int32_t x, int32_t y, int16_t facing) {
  if (g_game_mode == kModeOutdoors) {
    add_log_message("Error: Called change_level outside of town.", kLogRefusal);
    return;
  }
  store_town_map(g_party.cur_level);
  g_party.cur_level = static_cast<int16_t>(1 - g_party.cur_level);
  for (int16_t slot = 0; slot < kPartySlots; ++slot) {
    char_record& ch = g_chars[slot];
    ch.pos.level = static_cast<int16_t>(1 - ch.pos.level);
    ch.path_index = -1;
    ch.action_state = 0;
    reset_anim(ch.anim);
  }
  clear_all_fields(false);
  relocate_party_in_town(g_party.cur_level, facing, x, y);
}

// ---- The outdoor window ---------------------------------------------------------------------

void load_outdoor_sections(int32_t x, int32_t y) {
  g_feedback.stop_background_sounds();
  for (outdoor_section_record& slot : g_outdoor_sections) reset_outdoor_section(slot);
  free_section_scripts();
  for (int16_t g = 0; g < kOutdoorGroups; ++g) remove_outdoor_group(g);
  // No clamping: a section off the map leaves its slot empty.
  g_party.outdoor_origin = {x / kSectionSize - 1, y / kSectionSize - 1};
  for (int16_t c = 0; c < 3; ++c)
    for (int16_t r = 0; r < 3; ++r)
      load_outdoor_section(g_party.outdoor_origin.x + c, g_party.outdoor_origin.y + r, c, r);
}

void load_outdoor_section(int32_t sx, int32_t sy, int16_t column, int16_t row) {
  read_scen_section(sx, sy, column, row);
  outdoor_section_record* section = window_section(column, row);
  if (section == nullptr) return;
  // Records 8..15 are the section's placed groups (0..3 serve the random encounters).
  for (int i = 8; i < 16; ++i) {
    encounter_record& rec = section->encounters[i];
    if (rec.main_types[0] < 1 && rec.extra_types[0] < 1) continue;
    const int16_t row_guard = rec.sdf_guard[0];
    const int16_t col_guard = rec.sdf_guard[1];
    if (is_sdf_in_range(row_guard, col_guard) && get_sdf(row_guard, col_guard) != 0) continue;
    const int32_t range = rec.meeting_range;  // packed field: copied, never referenced
    rec.meeting_range = static_cast<int32_t>(static_cast<uint32_t>(range) & 0xFFFF0000u);
    const location loc = rec.loc;
    if (!square_in_section(loc)) {
      report_off_map("Section", sx + kScenSectionsX * sy, "wandering group", i);
      continue;
    }
    create_outdoor_group(rec, loc.x + sx * kSectionSize, loc.y + sy * kSectionSize);
  }
  load_section_script(column, row);
}

namespace {

// Moves window slot `from` into slot `to`: record, script and script state.
void move_window_slot(int from, int to) {
  std::memcpy(&g_outdoor_sections[to], &g_outdoor_sections[from], sizeof g_outdoor_sections[to]);
  g_section_scripts[to] = g_section_scripts[from];
  g_section_scripts[from] = nullptr;
  g_party.section_script_state[to] = g_party.section_script_state[from];
}

int slot_index(int column, int row) { return column * 3 + row; }

}  // namespace

void shift_outdoor_world(int16_t direction) {
  if (g_game_mode != kModeOutdoors) {
    add_log_message("Error: Called shift_outdoor_world in town.", kLogRefusal);
    return;
  }
  if (direction < 0 || direction > 3) return;
  g_feedback.reset_slot_counts();
  store_outdoor_map(0);
  free_text_libraries();

  // The row or column that falls off the window goes first, then the rest move away from the
  // new edge; `fresh` is the row or column that is read anew.
  const bool rows = direction == 0 || direction == 2;
  const bool toward_low = direction == 0 || direction == 1;
  const int dropped = toward_low ? 2 : 0;
  const int fresh = toward_low ? 0 : 2;
  const int step = toward_low ? -1 : 1;
  for (int k = 0; k < 3; ++k) {
    const int slot = rows ? slot_index(k, dropped) : slot_index(dropped, k);
    free_script(g_section_scripts[slot]);
    g_section_scripts[slot] = nullptr;
  }
  // Toward low: lines 1 -> 2, then 0 -> 1. Toward high: lines 1 -> 0, then 2 -> 1.
  for (int line = dropped; line != fresh; line += step) {
    for (int k = 0; k < 3; ++k) {
      const int to = rows ? slot_index(k, line) : slot_index(line, k);
      const int from = rows ? slot_index(k, line + step) : slot_index(line + step, k);
      move_window_slot(from, to);
    }
  }

  switch (direction) {
    case 0: --g_party.outdoor_origin.y; break;
    case 1: --g_party.outdoor_origin.x; break;
    case 2: ++g_party.outdoor_origin.y; break;
    default: ++g_party.outdoor_origin.x; break;
  }

  // Groups left behind free their squares, which the kept part of the blockage still marks.
  location vacated[kOutdoorGroups];
  size_t vacated_count = 0;
  for (int16_t g = 0; g < kOutdoorGroups; ++g) {
    const outdoor_group_record& group = g_party.outdoor_groups[g];
    if (group.active > 0 && unload_group_outside_window(g))
      vacated[vacated_count++] = {group.pos.tile_x, group.pos.tile_y};
  }

  for (int16_t k = 0; k < 3; ++k) {
    const int16_t column = rows ? k : static_cast<int16_t>(fresh);
    const int16_t row = rows ? static_cast<int16_t>(fresh) : k;
    load_outdoor_section(g_party.outdoor_origin.x + column, g_party.outdoor_origin.y + row, column,
                         row);
  }

  shift_outdoor_blockage(direction, std::span<const location>(vacated, vacated_count));
  update_town_light(0, 0, 64, 64);
  clear_sight_maps();
  full_visibility_update();
  g_feedback.purge_graphic_sheets();
  restore_outdoor_map(0);
}

void shift_outdoor_world_near(int32_t x, int32_t y) {
  const int32_t local_x = x - g_party.outdoor_origin.x * kSectionSize;
  const int32_t local_y = y - g_party.outdoor_origin.y * kSectionSize;
  if (local_y < kShiftMargin) shift_outdoor_world(0);
  if (local_x < kShiftMargin) shift_outdoor_world(1);
  if (local_y > kWindowSquares - kShiftMargin) shift_outdoor_world(2);
  if (local_x > kWindowSquares - kShiftMargin) shift_outdoor_world(3);
}

KEEP_SESSION_STATE(g_pending_text);
