// Fixed-step game ticks and the outdoor and town turns. Each fixed block runs at most four times
// a frame and then drops its backlog, so a slow frame slows the game down instead of snowballing;
// the draw list and the blockage are rebuilt at most once a frame, and only when something ran.
#include "shell/game_ticks.h"

#include <algorithm>
#include <cstdio>

#include "encounters/energy_beams.h"
#include "encounters/specials.h"
#include "encounters/world_events.h"
#include "platform/platform.h"
#include "rules/ability_engine.h"
#include "rules/ability_nodes.h"
#include "rules/char_placement.h"
#include "rules/combat_rounds.h"
#include "rules/combat_start.h"
#include "rules/damage.h"
#include "rules/monster_ai.h"
#include "rules/move_commands.h"
#include "rules/movement_tick.h"
#include "rules/player_orders.h"
#include "rules/statuses.h"
#include "script/interpreter.h"
#include "script/script_hosts.h"
#include "shell/ambient_effects.h"
#include "shell/anim_state.h"
#include "shell/frame_draw.h"
#include "shell/frame_loop.h"
#include "shell/instance_list.h"
#include "shell/keys.h"
#include "shell/map_clicks.h"
#include "shell/missiles.h"
#include "shell/particles.h"
#include "shell/save_thumbnail.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "shell/sprite_cache.h"
#include "shell/startup.h"
#include "ui/confirm_dialog.h"
#include "ui/message_log.h"
#include "ui/screen_overlays.h"
#include "ui/screens.h"
#include "ui/scroll_bar.h"
#include "world/blockage.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/game_state.h"
#include "world/items.h"
#include "world/journal.h"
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
#include "world/utilities.h"
#include "world/zones.h"

// Raised by run_tick32 after a snap step and lowered by draw_due_frame; while it is up, no further
// snap step is taken.
uint8_t g_drawn_since_step = 0;
int16_t g_autosave_counter = 0;
int16_t g_snap_step_counter = 0;
uint8_t g_sight_request = 0;

namespace {

// The slot numbers of the character and object tables are written once, at the first game.
bool g_slots_numbered = false;

constexpr uint32_t kTick32 = 32;
constexpr uint32_t kTick16 = 16;
constexpr uint32_t kScrollPeriod = 32;
constexpr uint32_t kSightPeriod = 250;
constexpr uint32_t kObjectTimerPeriod = 1000;
// During a cutscene the object timers and the town script run every 1100 ms instead of every 1000.
constexpr uint32_t kCutsceneObjectTimerPeriod = 1100;
constexpr int16_t kObjectTimerState = 112;   // run_anim_state
constexpr int16_t kObjectTimerReach = 2048;  // world units (8 tiles)
constexpr int16_t kScriptReach = 4096;       // world units (16 tiles)
constexpr int16_t kPurgeTurns = 120;
constexpr int16_t kStatFirstAid = 25;
constexpr int16_t kStatLuck = 26;
constexpr int16_t kTraitHealer = 43;

// Distance as the larger of the two axis differences, so a diagonal neighbour is as near as a
// straight one: (3, 3) to (4, 4) gives 1, (3, 3) to (5, 9) gives 6.
int32_t chebyshev(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  int32_t dx = x1 > x2 ? x1 - x2 : x2 - x1;
  int32_t dy = y1 > y2 ? y1 - y2 : y2 - y1;
  return dx > dy ? dx : dy;
}

// After a block's run: the next stamp, or after the last allowed run now + period.
void advance_stamp(uint32_t& stamp, uint32_t period, int run) {
  // Adding the period to the old stamp, not to the clock, keeps the cadence while catching up.
  // With the clock at 1000, a 16 ms stamp of 800 goes to 816, 832 and 848, and the fourth run sets
  // it to 1016, which drops the rest of the backlog.
  stamp += period;
  if (run == kMaxStepRunsPerFrame - 1) stamp = g_now_ms + period;
}

// One 32 ms game step. run counts the catch-up passes of this frame from 0; the ambient effects
// and cutscene text fades run only on pass 0, so a slow frame does not speed them up.
void run_tick32(int run) {
  bool outdoors = g_game_mode == kModeOutdoors;
  play_due_sounds();
  update_energy_beams(0, 1);
  if (run == 0) {
    run_ambient_effects();
    step_cutscene_text_fades();
  }
  update_animations();
  // Outdoors the ability engine is reset on every step, so the preview waits only for movement to
  // end; in the other modes a running ability holds it back as well.
  if (outdoors) {
    reset_abil_engine();
    if (!anything_is_moving()) update_combat_move_preview();
  } else if (!g_abil_running && !anything_is_moving()) {
    update_combat_move_preview();
  }
  walk_with_keys();
  // Snap movement: a step on every other tick, never twice between two drawn frames.
  if (g_settings.walk_animation > 0 && !g_cutscene_mode) {
    // Odd counter values give the every-other-tick pace. The wrap at 10000 keeps it, because 9999
    // is odd and is followed by the even 0.
    if ((g_snap_step_counter & 1) && !g_drawn_since_step) {
      if (process_party_position() && (g_game_mode == kModeTown || g_game_mode == kModeOutdoors))
        g_turn_passed = 1;
      if (is_combat()) run_combat_frame();
      // Set even when the party did not move, so combat frames on this path are also limited to
      // one for each drawn frame.
      g_drawn_since_step = 1;
    }
    g_snap_step_counter = static_cast<int16_t>((g_snap_step_counter + 1) % 10000);
  }
  resume_party_action();
  run_pending_special();
  if (g_teleport_countdown > 0) update_party_teleport();
  update_hover_target();
  age_spot_effects();
}

// One 16 ms game step: missiles first, then up to three ability nodes when not outdoors, then
// animated walking. Unlike run_tick32, it does the same work on every catch-up pass.
void run_tick16() {
  bool combat = is_combat();
  for (int16_t m = 0; m < kMissiles; ++m) fly_missile(m);
  if (g_game_mode != kModeOutdoors) {
    for (int k = 0; k < 3; ++k) run_abil_node();
  }
  // With snap movement on, run_tick32 does the walking and the combat frames. Cutscenes are left
  // out there, so they go on here whatever the setting; without this test both blocks would move
  // things.
  if (g_settings.walk_animation != 0 && !g_cutscene_mode) return;
  // Pending movement has to pass through resolve_move_conflicts before a walk begins. The flag is
  // tested again below, so a walk that begins here takes its first movement tick in the same step.
  // In a cutscene, movement out of sight is enough to start one.
  if (!g_walk_in_progress) {
    if (party_is_moving()) {
      resolve_move_conflicts();
    } else if ((combat || g_cutscene_mode) && visible_thing_is_moving()) {
      resolve_move_conflicts();
    } else if (g_cutscene_mode && anything_is_moving()) {
      resolve_move_conflicts();
    }
  }
  if (g_walk_in_progress) {
    // Combat gets two movement ticks per step, other modes one.
    for (int k = 0; k < (combat ? 2 : 1); ++k) {
      // A true result closes a turn outside combat. In combat it passes no turn, but conflicts are
      // resolved again while something visible still has to move.
      if (!run_movement_tick()) continue;
      if (!combat) {
        g_turn_passed = 1;
      } else if (visible_thing_is_moving()) {
        resolve_move_conflicts();
      }
    }
  }
  if (combat) run_combat_frame();
}

void run_scroll_block() {
  // The call with -1 names no arrow direction and does not depend on the arrow-key setting; the
  // held arrows 0..3 follow only when that setting is on.
  edge_scroll(-1);
  if (is_modal_screen_open() || g_settings.arrow_keys_scroll <= 0) return;
  for (int16_t d = 0; d < 4; ++d)
    if (g_arrow_held[d]) edge_scroll(d);
}

// Map objects near the party run their timer state; in a cutscene the town script runs too.
void run_object_timers() {
  if (g_game_mode != kModeOutdoors) {
    for (int16_t i = 0; i < kMapObjects; ++i) {
      const map_object_record& obj = g_map_objects[i];
      if (!object_present(obj)) continue;
      if (party_dist(obj.pos.x, obj.pos.y) > kObjectTimerReach) continue;
      run_object_script_state(i, kObjectTimerState);
    }
  }
  // Turns are held back during a cutscene, and they are what normally runs the town script, so
  // this call keeps the script going.
  if (g_cutscene_mode && g_town_script != nullptr)
    run_zone_script_state(g_party.town_script_state, *g_town_script);
}

void autosave_after_turn() {
  // The count stops at INT16_MAX instead of overflowing. Turns in combat still count but do not
  // save, so a due autosave waits for the first turn that ends outside combat; otherwise it comes
  // on turn 101.
  if (g_autosave_counter < INT16_MAX) ++g_autosave_counter;
  if (g_autosave_counter <= kAutosaveTurns || is_combat()) return;
  g_autosave_counter = 0;
  fill_save_header();
  capture_save_thumbnail();
  save_game(kAutosaveSlot, "Autosave");
  add_log_message("Autosave: Done.", kLogNotice);
}

// The meeting range word of an encounter in its low 16 bits (the field is unaligned).
int16_t meeting_range(const encounter_record& encounter) {
  int32_t range = encounter.meeting_range;
  // A low word of 0xFFFF reads as -1, which meet_outdoor_groups treats like 0: the group must be
  // adjacent to meet the party.
  return static_cast<int16_t>(range & 0xFFFF);
}

// The wandering groups that meet the party this turn; false when a meeting ended the turn.
bool meet_outdoor_groups() {
  const location party = g_party.outdoor_loc;
  for (int16_t g = 0; g < kOutdoorGroups; ++g) {
    if (is_combat() || is_modal_screen_open()) return true;
    outdoor_group_record& group = g_party.outdoor_groups[g];
    if (group.active <= 0) continue;
    // Without a positive range, the group must stand on the party's tile or next to it, with a
    // crossable edge between them. With a positive range neither test is made here, and
    // run_encounter_special decides.
    if (meeting_range(group.encounter) <= 0) {
      if (chebyshev(group.pos.tile_x, group.pos.tile_y, party.x, party.y) > 1) continue;
      if (!can_cross_edge(group.pos.tile_x, group.pos.tile_y, party.x, party.y)) continue;
    }
    if (g_party.boat_in_use > 0) continue;
    // A copy, because group refers to the live table entry: the tests and the battle below keep
    // using the encounter as it was, even if that slot changes meanwhile.
    encounter_record encounter = group.encounter;
    int16_t out = -1;
    if (!run_encounter_special(g, &out, encounter, 0)) continue;
    if (encounter.placed_group_mark == 0) {
      // Once an unmarked group meets the party, the other active unmarked groups within 4 tiles of
      // the party are removed, so they cannot start meetings of their own later in this loop.
      for (int16_t o = 0; o < kOutdoorGroups; ++o) {
        const outdoor_group_record& other = g_party.outdoor_groups[o];
        if (o == g || other.active <= 0 || other.encounter.placed_group_mark != 0) continue;
        if (chebyshev(other.pos.tile_x, other.pos.tile_y, party.x, party.y) <= 4)
          remove_outdoor_group(o);
      }
      int32_t roll = get_ran(1, 0, 100);
      // Each point of the party's total is worth 5 on the roll: a total of 3 opens dialog 8 on
      // rolls below 15. No battle starts here in that case.
      if (roll < 5 * static_cast<int32_t>(party_stat_total(kStatLuck))) {
        open_confirm_dialog(g_ui_state, 8, g);
        return false;
      }
      // The halving drops the fraction: at a mean level of 15 the limit is 7, so a group whose
      // strongest creature is level 7 leads to dialog 9 and one of level 8 to battle.
      if (group_max_creature_level(encounter) <= mean_party_level() / 2) {
        open_confirm_dialog(g_ui_state, 9, g);
        return false;
      }
    }
    start_outdoor_battle(encounter, out);
    g_battle_group = g;
    if (is_combat() || is_modal_screen_open()) return false;
  }
  return true;
}

// Whether creature slot runs its script this town turn: near the party every 2nd turn (every
// turn with a foe), anywhere every 8th.
bool char_script_due(int16_t slot, const char_record& ch) {
  // Comparing remainders spreads the scripts over the turns. Near the party, slot 5 is due on odd
  // turns; far away, slot 13 is due when the turn modulo 8 is 5.
  int16_t turn = g_party.step_count;
  bool near = party_dist(ch.pos.x, ch.pos.y) <= kScriptReach;
  if (near && (char_slot_ok(ch.foe_target) || slot % 2 == turn % 2)) return true;
  return slot % 8 == turn % 8;
}

}  // namespace

// Runs the due blocks in a fixed order: 32 ms steps, 16 ms steps, the turn they may have raised,
// scrolling, sight, object timers, then the rebuilds. g_now_ms stays fixed during the loops, so
// the backlog is measured against one moment.
void run_game_ticks() {
  rebuild_party_group();
  bool ran = false;

  for (int run = 0; run < kMaxStepRunsPerFrame && timer_reached(g_now_ms, g_tick32_ms); ++run) {
    ran = true;
    run_tick32(run);
    advance_stamp(g_tick32_ms, kTick32, run);
  }
  for (int run = 0; run < kMaxStepRunsPerFrame && timer_reached(g_now_ms, g_tick16_ms); ++run) {
    ran = true;
    run_tick16();
    advance_stamp(g_tick16_ms, kTick16, run);
  }

  // Several steps may raise the flag in one frame, yet only one turn runs. While a modal screen or
  // cutscene blocks it the flag stays up and the turn is only delayed; in a mode other than
  // outdoors and town it is cleared without a turn.
  if (g_turn_passed && !is_modal_screen_open() && !g_cutscene_mode) {
    if (g_game_mode == kModeOutdoors) {
      run_outdoor_turn();
    } else if (g_game_mode == kModeTown) {
      check_town_special_rects();
      run_town_turn();
    }
    g_turn_passed = 0;
  }

  if (timer_reached(g_now_ms, g_scroll_tick_ms)) {
    ran = true;
    run_scroll_block();
    // Counted from the current time, so missed scroll steps are not made up.
    g_scroll_tick_ms = g_now_ms + kScrollPeriod;
  }
  // A request brings the sight update forward and also restarts its 250 ms period.
  if (g_sight_request || timer_reached(g_now_ms, g_sight_tick_ms)) {
    ran = true;
    g_sight_request = 0;
    update_slot_counts();
    if (update_visibility()) g_terrain_redraw = 1;
    g_sight_tick_ms = g_now_ms + kSightPeriod;
  }
  if (timer_reached(g_now_ms, g_second_tick_ms)) {
    run_object_timers();
    g_second_tick_ms =
        g_now_ms + (g_cutscene_mode ? kCutsceneObjectTimerPeriod : kObjectTimerPeriod);
  }

  if (ran) {
    build_instance_list();
    // Looked at only after a block has run; otherwise the flag and its rectangle wait for a later
    // frame.
    if (g_blockage_dirty) {
      if (g_game_mode == kModeOutdoors) {
        rebuild_outdoor_blockage(g_blockage_dirty_rect);
      } else {
        rebuild_town_blockage(g_blockage_dirty_rect);
      }
      g_blockage_dirty = 0;
    }
  }
}

void run_outdoor_turn() {
  if (g_game_mode != kModeOutdoors || is_modal_screen_open()) return;
  advance_time(10);
  if (g_party.step_count % kPurgeTurns == 0) purge_graphic_sheets();
  roll_wandering_encounters();
  run_world_events();
  first_aid();
  for (int16_t slot = 0; slot <= 7; ++slot)
    if (char_record_ok(g_chars[slot])) tick_statuses(slot);
  // Runs the scripts of all nine sections of the 3 by 3 grid.
  for (int16_t column = 0; column < 3; ++column)
    for (int16_t row = 0; row < 3; ++row) run_section_script(column, row);
  // Saving before the meetings means the autosave holds the state before any battle this turn
  // starts.
  autosave_after_turn();
  if (!meet_outdoor_groups()) return;
  for (int16_t g = 0; g < kOutdoorGroups; ++g)
    if (g_party.outdoor_groups[g].active > 0) update_outdoor_group(g);
  bool animated_walk = g_settings.walk_animation == 0 && g_walk_in_progress;
  // Groups are moved here only when all pending movement is out of sight and no animated walk is
  // under way; visible movement is left to the movement steps.
  if (!animated_walk && anything_is_moving() && !visible_thing_is_moving()) move_outdoor_groups();
}

// Also usable in modes other than town: the creature and map-object passes are then skipped, while
// time, events, first aid, the town script and the autosave still run.
void run_town_turn() {
  if (g_game_mode == kModeOutdoors) return;
  if (is_modal_screen_open()) return;
  advance_time(1);
  if (g_party.step_count % kPurgeTurns == 0 && in_game_mode()) purge_graphic_sheets();
  bool town = g_game_mode == kModeTown;
  if (town) {
    for (int16_t slot = 0; slot < kCharSlots; ++slot) {
      char_record& ch = g_chars[slot];
      if (!char_record_ok(ch)) continue;
      // Comes before the presence test, so a valid record that is not present still gets its turn
      // effects every fourth step.
      if (g_party.step_count % 4 == 0) start_char_turn_effects(slot);
      if (!char_record_present(ch)) continue;
      bool party = slot <= 7;
      // Slots 0..7 are the party. Members under the player's control run no script; the others
      // follow the same schedule as the rest of the creatures.
      if (!(party && is_player_controlled(slot)) && char_script_due(slot, ch)) {
        // An earlier creature in this pass may have opened a conversation. The turn then stops at
        // once, without the remaining creatures, events or autosave.
        if (g_ui_state == kUiTalk) return;
        run_char_ai(slot);
      }
      if (party && ch.statuses[kStatusCharmed] > 0) run_monster_ai(slot);
    }
    if (g_settings.walk_animation > 0 && !g_cutscene_mode) {
      move_town_chars();
    } else if (!g_walk_in_progress && anything_is_moving() && !visible_thing_is_moving()) {
      move_town_chars();
    }
  }
  roll_wandering_encounters();
  apply_walk_damage();
  run_world_events();
  first_aid();
  if (g_town_script != nullptr) run_zone_script_state(g_party.town_script_state, *g_town_script);
  if (g_ui_state == kUiTalk) return;
  if (town) {
    for (int16_t i = 0; i < kMapObjects; ++i) {
      const map_object_record& obj = g_map_objects[i];
      // The type indexes g_object_defs below, so numbers past the table's end are skipped first.
      if (!object_present(obj) || obj.object_type >= kNumObjectDefs) continue;
      // The last decimal digit of the definition's type decides: 12 runs the object's behaviour,
      // 10 and 20 do not.
      if (g_object_defs[obj.object_type].object_type % 10 > 0) run_object_ai(i);
    }
  }
  autosave_after_turn();
}

// Called on every turn, but it does its work once for each filled pool: each path past the first
// test empties the pool, and an empty pool returns at once.
void first_aid() {
  if (g_party.first_aid_pool <= 0 || is_combat()) return;
  int32_t total = party_stat_total(kStatFirstAid);
  if (total <= 0) {
    g_party.first_aid_pool = 0;
    return;
  }
  // A total of 4 gives 30 percent. The sum is kept in 32 bits and capped at 32767 before it is
  // narrowed, so a huge total cannot turn negative.
  int32_t chance = 5 * total + 10;
  int16_t amount = count_percent_successes(g_party.first_aid_pool,
                                           static_cast<int16_t>(chance > 32767 ? 32767 : chance));
  char line[kLogLineBytes * 2];
  std::snprintf(line, sizeof line,
                "Now that battle is over, you apply first aid. (Restores %d health, %d energy.)",
                amount, amount / 5 + 1);
  add_log_message(line, kLogNotice);
  for (int16_t slot = 0; slot <= 7; ++slot) {
    char_record& ch = g_chars[slot];
    // Each point of the trait adds 5 to the percentage, so 3 points give 15.
    int32_t bonus = 5 * static_cast<int32_t>(ch.traits[kTraitHealer]);
    int16_t share = scale_by_percent(static_cast<int16_t>(bonus > 32767 ? 32767 : bonus), amount);
    if (char_record_ok(ch) && share > 0 && ch.health < ch.max_health) {
      // Added in 32 bits and capped at the maximum: 95 of 100 with a share of 12 ends at 100.
      int32_t health = ch.health + share;
      ch.health = static_cast<int16_t>(health < ch.max_health ? health : ch.max_health);
    }
    // Outside the health test, so a member at full health still regains energy: a share of 12
    // gives 12 / 5 + 1 = 3, and a share of 0 gives 1.
    restore_energy_char(slot, static_cast<int16_t>(share / 5 + 1), 0);
  }
  g_party.first_aid_pool = 0;
}

void init_new_game_world(int16_t loaded) {
  const uint32_t now = kit::get_milliseconds();
  g_fps_second_start = now;
  g_now_ms = now;
  g_next_draw_ms = now;
  g_scroll_tick_ms = now;
  g_loop_running = 1;

  if (!g_slots_numbered) {
    g_slots_numbered = true;
    g_view_center = {(g_window_rect.left + g_window_rect.right) / 2,
                     (g_window_rect.top + g_window_rect.bottom) / 2};
    for (int16_t i = 0; i < kCharSlots; ++i) g_chars[i].slot = i;
    for (int16_t i = 0; i < kMapObjects; ++i) g_map_objects[i].slot = i;
  }

  if (loaded == 0) {
    // An item type of -1 marks an empty place, so no town store carries anything over into a new
    // game.
    for (auto& town : g_town_item_store)
      for (item_record& item : town) item.item_type = -1;
    clear_map_memory();
    clear_journal();
    for (int16_t slot = 0; slot <= 3; ++slot) {
      char_record& ch = g_chars[slot];
      // The maxima must be current first, because they cap the top-up of 500 below. Energy can
      // still be negative after it, for example -600 + 500 = -100, and is then raised to 0.
      recalc_max_health_energy(ch);
      if (char_record_ok(ch)) {
        ch.health = static_cast<int16_t>(std::min<int32_t>(ch.health + 500, ch.max_health));
        ch.energy = static_cast<int16_t>(std::min<int32_t>(ch.energy + 500, ch.max_energy));
        if (ch.energy < 0) ch.energy = 0;
      }
      init_known_spells(ch);
    }
    for (map_object_record& obj : g_map_objects) reset_map_object(obj);
    g_game_mode = kModeTown;
    g_ui_state = kUiNone;
    clear_sight_maps();
    g_party.outdoor_loc = {420, 471};
    g_party.cur_level = 1;
    enter_town(21, 3, 1);
    // The game opens with the start town's cutscene.
    g_cutscene_mode = 1;
    store_sdf(21, 9, 1);
    // A tile is 256 units wide and 128 is its middle, so this centres the view on tile (8, 51) at
    // 2176, 13184. The reference height is read from the same tile.
    center_view_on(8 * 256 + 128, 51 * 256 + 128);
    g_view_ref_height = get_height_at(8, 51);
    build_instance_list();
  }
  build_instance_list();
  select_active_char(first_active_pc(), 0);
  g_log_scroll_bar.total = kLogLines;
  g_log_scroll_bar.visible = 6;
  // With 6 lines visible, this position puts the bar at the end of the log.
  set_scroll_position(g_log_scroll_bar, kLogLines - 6);
}

KEEP_SESSION_STATE(g_slots_numbered, g_autosave_counter, g_drawn_since_step, g_sight_request,
                   g_snap_step_counter);
