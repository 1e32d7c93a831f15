// Combat start and end, and the battle maps of outdoor fights. A battle map is an ordinary town
// of the scenario file dressed at entry to look like the outdoor ground the party was standing
// on: its ground and wall styles are copied from the outdoor section, its walls and dark
// terrains follow the day, and half the maps are mirrored so the same map is not recognised.
#include "rules/combat_start.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

#include "rules/ability_engine.h"
#include "rules/char_placement.h"
#include "rules/combat_rounds.h"
#include "rules/move_commands.h"
#include "rules/statuses.h"
#include "script/script_hosts.h"
#include "world/anim_record.h"
#include "world/blockage.h"
#include "world/char_actions.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/feedback_port.h"
#include "world/game_state.h"
#include "world/inventory.h"
#include "world/log_lines.h"
#include "world/map_geometry.h"
#include "world/outdoor_groups.h"
#include "world/party_record.h"
#include "world/placement.h"
#include "world/scenario_file.h"
#include "world/session_state.h"
#include "world/sight.h"
#include "world/town_setup.h"
#include "world/utilities.h"
#include "world/view_state.h"
#include "world/zones.h"

uint8_t g_combat_by_player = 0;
uint8_t g_end_combat_pending = 0;
int16_t g_battle_group = -1;

namespace {

constexpr int16_t kSoundCombat = 3;
constexpr int16_t kSoundBattleA = 34;
constexpr int16_t kSoundBattleB = 35;
constexpr int16_t kSoundCombatEnds = 4;
constexpr int16_t kFullVolume = 255;

constexpr int16_t kHostileAttitude = 10;
constexpr int16_t kFriendlyExtraAttitude = 3;
constexpr int32_t kRegroupDistance = 15;  // squares from the leader
constexpr int16_t kWallLayers[4] = {0, 1, 5, 6};

// The combat button on the action bar (window pixels relative to the bar).
constexpr screen_rect kCombatButton = {102, 443, 166, 507};

// Where the two sides stand on a battle map, and the points they face.
constexpr location kPartyBattleTiles[4] = {{31, 39}, {33, 39}, {31, 41}, {33, 41}};
constexpr location kFoesFacePoint = {8192, 10496};   // the foes look south, at the party
constexpr location kPartyFacePoint = {8192, 5120};   // the party and its friends look north

town_level& battle_level() { return g_town.levels[0]; }
int town_index(int32_t x, int32_t y) { return x * kTownSize + y; }

bool in_range(int16_t v, int16_t lo, int16_t hi) { return v >= lo && v <= hi; }

// Two bursts of sparkles over the combat button, drifting opposite ways.
void sparkle_combat_button(int16_t count, int16_t kind) {
  const screen_rect bar = g_feedback.action_bar_rect();
  const screen_rect button = offset_screen_rect(kCombatButton, bar.top, bar.left);
  g_feedback.add_screen_sparkles(count, kind, 10, 10, 40, 6, 9, button);
  g_feedback.add_screen_sparkles(count, kind, -10, 10, 40, 6, 9, button);
}

// ---- Battle maps ----

// The battle map chosen by the ground under the party's outdoor square; notes the wall layers
// the square has, which the map then takes over.
int16_t battle_map_for_ground(bool walls[4]) {
  const location at = g_party.outdoor_loc;
  const int16_t floor = get_floor_at(at.x, at.y);
  const int16_t terrain = get_terrain_at(at.x, at.y);
  int16_t zone = 180;
  if (terrain == 180 || terrain == 263 || terrain == 264)
    zone = 188;
  else if (floor >= 0 && floor < kNumFloorDefs && g_floor_defs[floor].surface_type >= 0)
    zone = 182;
  else if (floor == 11 || floor == 12 || in_range(floor, 15, 17))
    zone = 183;
  else if (in_range(floor, 50, 59) || in_range(floor, 75, 84))
    zone = 184;
  else if (in_range(floor, 60, 74))
    zone = 185;
  for (int i = 0; i < 4; ++i) walls[i] = g_feedback.get_wall_shape(at.x, kWallLayers[i], at.y) >= 0;
  if (zone == 180) {
    if (get_ran(1, 0, 100) < 25) zone = 186;
    if (get_ran(1, 0, 100) < 30) zone = 187;
    if (has_day_night_cycle() && get_ran(1, 0, 100) < 15) zone = 197;
  }
  return zone;
}

// The ground and wall styles of the outdoor section replace the battle map's own.
void copy_section_styles(const outdoor_section_record* section) {
  town_level& level = battle_level();
  if (section != nullptr) {
    level.ground_style = section->ground_style;
    for (int16_t layer : kWallLayers) level.wall_styles[layer] = section->wall_styles[layer];
  }
  for (int layer = 0; layer < 2; ++layer)
    if (level.wall_styles[layer] == 14) level.wall_styles[layer] = 6;
}

// Every square of the map takes the wall layers the outdoor square had; walls in layers 0 and 1
// turn the plain wall floors 215..230 into their walled forms.
void copy_wall_layers(const bool walls[4]) {
  for (int i = 0; i < 4; ++i) {
    if (!walls[i]) continue;
    const int16_t layer = kWallLayers[i];
    for (int32_t x = 0; x < kTownSize; ++x)
      for (int32_t y = 0; y < kTownSize; ++y) {
        set_floor_layer(x, y, layer, 1);
        const int16_t floor = battle_level().floor[town_index(x, y)];
        if (layer <= 1 && in_range(floor, 215, 230))
          set_floor(x, y, 0, static_cast<int16_t>(floor + 16));
      }
  }
}

// In daylight places the dark terrains and floors take their daytime forms.
void dress_for_daylight() {
  town_level& level = battle_level();
  for (int32_t x = 0; x < kTownSize; ++x)
    for (int32_t y = 0; y < kTownSize; ++y) {
      const int i = town_index(x, y);
      int16_t& terrain = level.terrain[i];
      if (in_range(terrain, 233, 235))
        terrain = static_cast<int16_t>(terrain + 126);
      else if (in_range(terrain, 86, 89))
        terrain = static_cast<int16_t>(terrain + 242);
      uint8_t& floor = level.floor[i];
      if (in_range(floor, 75, 82)) {
        floor = static_cast<uint8_t>(get_ran(1, 83, 84));
        if (get_ran(1, 0, 4) == 0) floor = static_cast<uint8_t>(get_ran(1, 50, 53));
      }
    }
}

// The scenery terrains 320..338 take the look of the ground and walls.
void redress_scenery(int16_t ground, int16_t wall0, int16_t wall1) {
  town_level& level = battle_level();
  for (int16_t& terrain : level.terrain) {
    if (!in_range(terrain, 320, 338)) continue;
    if (ground == 9)
      terrain = get_ran(1, 328, 331);
    else if (ground == 6 || wall0 == 6 || wall1 == 6)
      terrain = get_ran(1, 332, 335);
    else if (ground == 13)
      terrain = get_ran(1, 336, 338);
  }
}

// Mirrors level 0 left to right: walls and terrain swap columns, floors only when neither is a
// wall floor (215 and above); heights and light stay.
void mirror_battle_map() {
  town_level& level = battle_level();
  for (int32_t x = 0; x < kTownSize / 2; ++x)
    for (int32_t y = 0; y < kTownSize; ++y) {
      const int a = town_index(x, y), b = town_index(kTownSize - 1 - x, y);
      std::swap(level.wall_bits[a], level.wall_bits[b]);
      std::swap(level.terrain[a], level.terrain[b]);
      if (level.floor[a] < 215 && level.floor[b] < 215) std::swap(level.floor[a], level.floor[b]);
    }
}

void rebuild_whole_town_blockage() {
  rebuild_town_blockage(kTownArea);
  update_dirty_blockage();
}

// The first empty creature slot 8..129; -1 when none.
int16_t free_creature_slot() {
  for (int16_t slot = kFirstCreatureSlot; slot < kCharSlots; ++slot)
    if (g_chars[slot].creature_type < 0) return slot;
  return -1;
}

// Where one side's creatures are put: a random square of columns 28..36 and of the rows from
// first_row up or down by 0..rows; with their attitude and the point they face.
struct battle_side {
  int32_t first_row;
  int16_t rows;
  bool upward;
  int16_t attitude;
  location face;
};
constexpr battle_side kFoes = {33, 4, true, kHostileAttitude, kFoesFacePoint};
constexpr battle_side kFriends = {38, 3, false, kFriendlyExtraAttitude, kPartyFacePoint};

// Places one creature of the type on its side of the battle map and returns its slot; -1 when
// 20 tries found no room or the creature could not be made, -2 when no slot is free.
int16_t place_battle_creature(int16_t type, const battle_side& side) {
  for (int tries = 0; tries < 20; ++tries) {
    const int32_t x = 28 + get_ran(1, 0, 8);
    const int16_t step = get_ran(1, 0, side.rows);
    const int32_t y = side.upward ? side.first_row - step : side.first_row + step;
    const world_rect box = {y * 256 + 64, x * 256 + 64, y * 256 + 192, x * 256 + 192};
    if (!box_is_clear(nullptr, 1, box)) continue;
    const int16_t slot = free_creature_slot();
    if (slot < 0) return -2;
    if (create_char_at(x, y, type, slot, side.attitude, 0, -1, 0) == -1) return -1;
    return slot;
  }
  return -1;
}

void finish_battle_creature(char_record& ch, const char* script, const battle_side& side) {
  ch.act_at_distance = 1;
  std::snprintf(ch.script_name, sizeof ch.script_name, "%s", script);
  create_char_ai(ch.slot);
  face_char_toward(ch, side.face.x, side.face.y);
}

// The encounter's creatures of one kind (main foes or extra friends), count of each type.
void place_battle_creatures(const int16_t* types, const int16_t* counts, int n, bool foes) {
  for (int t = 0; t < n; ++t) {
    const int16_t type = types[t];
    if (type <= 0 || type >= kNumCreatureDefs) continue;
    const creature_def& def = g_creature_defs[type];
    for (int16_t c = 0; c < counts[t]; ++c) {
      const int16_t slot = place_battle_creature(type, foes ? kFoes : kFriends);
      if (slot == -2) return;  // every slot is taken: nobody more can come
      if (slot < 0) continue;
      char_record& ch = g_chars[slot];
      if (!foes) {
        finish_battle_creature(ch, def.default_script, kFriends);
        continue;
      }
      finish_battle_creature(ch, "mobhunter", kFoes);
      for (int i = 0; i < kCreatureStartItems; ++i)
        if (def.start_items[i] > 0 && def.start_item_chances[i] >= get_ran(1, 1, 100))
          equip_new_item(ch, def.start_items[i]);
    }
  }
}

// ---- Ending ----

// Whether some present party member stands more than one square from the previous one.
bool party_is_spread(int16_t leader) {
  location prev = {g_chars[leader].pos.tile_x, g_chars[leader].pos.tile_y};
  for (int16_t slot = 0; slot < kPartySlots; ++slot) {
    if (!char_slot_present(slot)) continue;
    const location here = {g_chars[slot].pos.tile_x, g_chars[slot].pos.tile_y};
    if (chebyshev_dist(here.x, here.y, prev.x, prev.y) > 1) return true;
    prev = here;
  }
  return false;
}

// Puts a spread party back together around the leader (or a random member); false when there
// was no room, with every position as it was.
bool regroup_party(int16_t leader) {
  int16_t member = random_group_member(0);
  if (member < 0 || member >= kPartySlots || !char_slot_ok(member)) member = leader;
  const int16_t facing = static_cast<int16_t>((g_chars[member].facing + 1) % 8);
  pos_record saved[kPartySlots];
  for (int16_t slot = 0; slot < kPartySlots; ++slot) {
    saved[slot] = g_chars[slot].pos;
    g_chars[slot].pos.tile_x = -1;
  }
  const int16_t level = g_party.cur_level;
  if (place_party(facing, level, saved[leader].tile_x, saved[leader].tile_y) ||
      place_party(facing, level, saved[member].tile_x, saved[member].tile_y))
    return true;
  for (int16_t slot = 0; slot < kPartySlots; ++slot) g_chars[slot].pos = saved[slot];
  return false;
}

}  // namespace

void start_combat(bool by_player) {
  if (is_combat()) return;
  if (by_player && g_feedback.effect_sfx_active()) return;
  g_abil_in_use = 0;
  reset_abil_engine();
  add_log_message("Combat has begun! (To end combat, press the Peace button below.)", kLogNotice);
  for (char_record& ch : g_chars) {
    if (!char_record_ok(ch)) continue;
    ch.path_index = -1;
    ch.action_state = 0;
    reset_anim(ch.anim);
    ch.action_points = 0;
  }
  g_feedback.clear_effects();
  g_terrain_redraw = 1;
  g_feedback.clear_terrain_string();
  std::memset(g_visibility, 0, sizeof g_visibility);
  g_visibility_center.x = 10000;
  update_visibility();

  g_game_mode = kModeCombat;
  g_ui_state = kUiNone;
  g_ai_idle_turns = 0;
  g_rounds_without_turn = 0;
  g_cur_actor = -1;
  g_combat_by_player = by_player ? 1 : 0;
  start_combat_round();
  next_combat_turn();

  int16_t music = kSoundCombat;
  if (in_battle_zone()) music = get_ran(1, 0, 1) == 0 ? kSoundBattleA : kSoundBattleB;
  g_feedback.play_sound(music, kFullVolume);
  g_end_combat_pending = 0;

  g_feedback.spark_combat_button(0);
  sparkle_combat_button(10, 1003);
}

void start_outdoor_battle(encounter_record encounter, int16_t zone_choice) {
  const outdoor_section_record* section =
      section_of_loc(g_party.outdoor_loc.x, g_party.outdoor_loc.y);
  bool walls[4] = {false, false, false, false};
  int16_t zone = static_cast<int16_t>(kFirstBattleMap + zone_choice);
  if (zone_choice < 0) zone = battle_map_for_ground(walls);
  if (zone > kLastBattleMap) {
    add_log_message("Error: Battle map out of range.", kLogRefusal);
    return;
  }

  enter_town(zone, 2, 0);
  if (g_party.cur_zone != zone) return;  // the map could not be entered
  for (int16_t slot = 0; slot < 4; ++slot)
    if (char_slot_present(slot))
      relocate_char(slot, kPartyBattleTiles[slot].x, kPartyBattleTiles[slot].y, 0);

  copy_section_styles(section);
  copy_wall_layers(walls);
  town_level& level = battle_level();
  if (zone_choice == 9)
    level.ground_style = 0;
  else if (has_day_night_cycle())
    dress_for_daylight();
  redress_scenery(level.ground_style, level.wall_styles[0], level.wall_styles[1]);
  if (zone < 189 && get_ran(1, 0, 100) < 50) mirror_battle_map();
  rebuild_whole_town_blockage();

  place_battle_creatures(encounter.main_types, encounter.main_counts, 4, true);
  place_battle_creatures(encounter.extra_types, encounter.extra_counts, 3, false);
  for (int16_t slot = 0; slot < kPartySlots; ++slot)
    if (char_slot_present(slot))
      face_char_toward(g_chars[slot], kPartyFacePoint.x, kPartyFacePoint.y);
  rebuild_whole_town_blockage();

  const bool no_flee = encounter.word_28 != 0;
  if (!no_flee) g_town.usable_rect.top = 20;

  g_feedback.build_instance_list();
  g_feedback.draw_frame();
  start_combat(false);
  add_log_message(no_flee ? "  You can't flee this battle."
                          : "  To flee your foes, move whole group off the battlefield at the "
                            "north edge.",
                  kLogNotice);
}

void request_end_combat(bool fled) {
  if (in_battle_zone()) {
    if (!fled) {
      for (int16_t slot = kFirstCreatureSlot; slot < kCharSlots; ++slot) {
        if (g_chars[slot].creature_type >= 0 && g_chars[slot].attitude >= kHostileAttitude) {
          add_log_message("End Combat: Outdoor combats don't end until all foes are dead.",
                          kLogOrdinary);
          return;
        }
      }
    }
  } else if (hostile_in_sight()) {
    if (g_end_combat_pending) {
      g_end_combat_pending = 0;
      add_log_message("End Combat: Canceled. Combat will continue.", kLogRefusal);
    } else {
      add_log_message("End Combat: An enemy is visible. Combat will end at the end of this round.",
                      kLogOrdinary);
      g_end_combat_pending = 1;
    }
    return;
  }
  g_end_combat_pending = 0;
  end_combat(fled);
  if (is_combat()) return;
  g_feedback.spark_combat_button(1);
  sparkle_combat_button(6, 1000);
}

void end_combat(bool fled) {
  const int16_t leader = first_active_pc();
  if (leader < 0) {
    g_end_combat_pending = 0;
    return;
  }
  const bool battle = in_battle_zone();
  if (battle && g_battle_group >= 0 && g_battle_group < kOutdoorGroups) {
    const int16_t group = g_battle_group;
    g_feedback.run_encounter_special(group, nullptr, g_party.outdoor_groups[group].encounter,
                                     fled ? 2 : 1);
    remove_outdoor_group(group);
  }
  g_abil_in_use = 0;
  reset_abil_engine();
  g_move_preview_len = -1;
  g_move_preview_target = -1;
  g_move_preview_tile.x = -1;

  if (!battle) {
    const char_record& lead = g_chars[leader];
    for (int16_t slot = static_cast<int16_t>(leader + 1); slot < kPartySlots; ++slot) {
      if (!char_slot_present(slot)) continue;
      const char_record& ch = g_chars[slot];
      if (euclid_dist(ch.pos.tile_x, ch.pos.tile_y, lead.pos.tile_x, lead.pos.tile_y) >
          kRegroupDistance) {
        add_log_message(
            "To end combat, all characters must be within 15 spaces of the first character.",
            kLogRefusal);
        g_end_combat_pending = 0;
        return;
      }
    }
  }

  add_log_message("Ending Combat Mode.", kLogNotice);
  g_ui_state = kUiNone;
  g_game_mode = battle ? kModeOutdoors : kModeTown;
  if (battle)
    move_party_outdoors(g_party.outdoor_loc.x, g_party.outdoor_loc.y,
                        static_cast<int16_t>(g_party.outdoor_facing / 16));

  if (g_game_mode != kModeOutdoors) {
    for (int16_t slot = 0; slot < kPartySlots; ++slot) {
      if (!char_slot_present(slot)) continue;
      const world_rect& b = g_chars[slot].pos.box;
      mark_blockage_dirty(b.top - 256, b.left - 256, b.bottom + 256, b.right + 256);
    }
    if (party_is_spread(leader) && !regroup_party(leader)) {
      add_log_message("End Combat: No room to place party.", kLogRefusal);
      g_end_combat_pending = 0;
      return;
    }
    rebuild_whole_town_blockage();
  }

  for (int16_t slot = 0; slot < kPartySlots; ++slot) {
    if (!char_slot_present(slot) || g_chars[slot].fatigue_marker <= 0) continue;
    add_log_message("(A Battle Discipline wasn't used. Fatigue removed.)", kLogNotice);
    give_char_status(slot, kStatusFatigued, -20, 0, 0);
  }
  g_end_combat_pending = 0;
  if (!no_active_pc()) {
    const int16_t first = first_active_pc();
    g_feedback.select_active_char(first, 0);
    center_view_on_pc(first);
  }
  g_feedback.play_sound(kSoundCombatEnds, kFullVolume);
}

KEEP_SESSION_STATE(g_battle_group, g_combat_by_player, g_end_combat_pending);
