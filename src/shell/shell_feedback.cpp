/*
 * Connects the simulation's feedback port to the functions of the shell, the windows and the
 * encounters that carry out its requests. Most of the code fills one table, with small lambdas
 * where a request needs a fixed argument or touches a global directly. The rest handles input
 * parked during a walk: one click and one key wait in globals, and the port offers one entry that
 * replays them and one that drops them.
 */
#include "shell/shell_feedback.h"

#include "encounters/documents.h"
#include "encounters/encounter_helpers.h"
#include "encounters/energy_beams.h"
#include "encounters/jobs.h"
#include "encounters/specials.h"
#include "encounters/stone_circle.h"
#include "encounters/world_events.h"
#include "shell/ambient_effects.h"
#include "shell/camera.h"
#include "shell/effect_records.h"
#include "shell/frame_draw.h"
#include "shell/frame_loop.h"
#include "shell/instance_list.h"
#include "shell/key_commands.h"
#include "shell/map_clicks.h"
#include "shell/missiles.h"
#include "shell/particles.h"
#include "shell/save_thumbnail.h"
#include "shell/sound.h"
#include "shell/sprite_cache.h"
#include "shell/terrain_draw.h"
#include "ui/encounter_window.h"
#include "ui/hint_callouts.h"
#include "ui/inventory_screen.h"
#include "ui/loading_screen.h"
#include "ui/message_log.h"
#include "ui/mouseover.h"
#include "ui/roster_panels.h"
#include "ui/screen_overlays.h"
#include "ui/talk_window.h"
#include "ui/training_screen.h"
#include "ui/window_slots.h"
#include "world/feedback_port.h"

namespace {

// The value of g_queued_key while no key waits. A real command must not use this number, since the
// replay would take it for an empty queue.
constexpr int16_t kNoQueuedKey = 100;

// The click or key that arrived during the party's animated walk, carried out at the end of the
// step (the click first).
void replay_parked_input() {
  // Both are copied and the globals reset before a handler runs. Input that a handler parks anew
  // is therefore kept, and the old input cannot be replayed twice.
  const deferred_click click = g_deferred_click;
  const int16_t key = g_queued_key;
  const uint32_t key_data = g_queued_key_data;
  g_deferred_click = {-1, -1};
  g_queued_key = kNoQueuedKey;
  // Only one of the two is carried out: with a click parked, a waiting key is dropped, as it was
  // already cleared above.
  if (click.x > 0) {
    handle_left_click_at(static_cast<int16_t>(click.x), static_cast<int16_t>(click.y));
  } else if (key != kNoQueuedKey) {
    handle_key_command(key, key_data);
  }
}

// Leaves g_queued_key_data as it is, because the replay passes it on only together with a queued
// key.
void forget_parked_input() {
  g_deferred_click = {-1, -1};
  g_queued_key = kNoQueuedKey;
}

}  // namespace

// Starts from the default table, so an entry that is not set here keeps its default behaviour. The
// table is built in a local and copied to g_feedback at the very end, so no half-filled mixture is
// ever installed.
void install_shell_feedback() {
  feedback_port port = default_feedback();
  port.log_line_added = snap_log_to_newest;

  port.play_sound = play_sound;
  port.pc_heard_sound = pc_heard_sound;
  port.sound_is_playing = sound_is_playing;
  port.stop_background_sounds = stop_background_sounds;
  port.unload_idle_sounds = unload_idle_sounds;
  // A countdown of 0 lets the update choose a new main sound at once instead of waiting out the
  // last one. The choice still depends on chance, so the call may start nothing.
  port.restart_background_sound = [] {
    g_bg_sound_countdown = 0;
    update_background_sound();
  };
  // A negative id marks an entry as free in both tables. The start times, delays and places can
  // stay, since they are read only for an entry with a valid id.
  port.forget_queued_sounds = [] {
    for (int16_t& id : g_delayed_sound_ids) id = -1;
    for (int16_t& id : g_nearby_sounds) id = -1;
  };

  port.add_floating_text = add_floating_text;
  port.add_floating_text_fmt = add_floating_text_fmt;
  port.run_sfx_on_who = run_sfx_on_who;
  port.first_free_effect = first_free_effect;
  port.create_sfx = create_sfx;
  port.effect_sfx_active = effect_sfx_active;
  port.clear_effects = clear_effects;
  port.clear_effects_attached_to = clear_effects_attached_to;
  port.detach_effects_from = detach_effects_from;

  port.add_char_particle = add_char_particle;
  port.spawn_char_particles = spawn_char_particles;
  port.set_char_particle_look = set_char_particle_look;
  port.set_char_spot_effect = set_char_spot_effect;
  port.free_char_spot_effects = free_char_spot_effects;
  port.clear_spot_effects = clear_spot_effects;
  port.add_screen_sparkles = add_screen_sparkles;

  port.launch_missile = launch_missile;
  port.spray_missiles = spray_missiles;
  port.create_missile_spiral = create_missile_spiral;
  port.create_projectile_rain = create_projectile_rain;
  port.clear_missiles = clear_missiles;

  port.center_view_on = center_view_on;
  port.announce_area_entered = announce_area_entered;
  port.forget_announced_areas = forget_announced_areas;
  port.set_terrain_string = set_terrain_string;
  port.clear_terrain_string = [] { g_terrain_string[0] = '\0'; };

  port.draw_frame = draw_frame;
  port.reset_all_timers = reset_all_timers;
  port.load_recoloured_picture = load_recoloured_picture;
  port.flush_graphic_sheets = flush_graphic_sheets;
  port.purge_graphic_sheets = purge_graphic_sheets;
  port.free_loading_pictures = free_loading_pictures;
  port.build_instance_list = build_instance_list;
  port.reset_slot_counts = reset_slot_counts;
  port.get_wall_shape = get_wall_shape;
  port.capture_save_thumbnail = capture_save_thumbnail;

  port.select_active_char = select_active_char;
  port.reselect_active_char = reselect_active_char;
  port.revalidate_active_char = revalidate_active_char;
  port.classify_who = classify_who;
  port.build_target_letters = build_target_letters;
  port.replay_parked_input = replay_parked_input;
  port.forget_parked_input = forget_parked_input;

  // Panel windows are numbered directly after the roster title, so slot 0 is kWinRosterTitle + 1
  // and slot 2 is kWinRosterTitle + 3. The slot is not checked here.
  port.roster_panel_rect = [](int16_t slot) {
    return get_window_rect(static_cast<int16_t>(kWinRosterTitle + 1 + slot));
  };
  port.action_bar_rect = [] { return get_window_rect(kWinActionBar); };
  port.assert_hint = assert_hint;
  port.check_combat_hints = check_combat_hints;
  port.spark_combat_button = spark_combat_button;
  port.open_container = [](int16_t viewer, int32_t x, int32_t y) {
    open_inventory_screen(0, viewer, kInventoryContainerMode, x, y);
  };
  port.reload_party_portraits = reload_party_portraits;
  // A lambda, so that the value is read at each call and not once at installation.
  port.training_char = [] { return g_training_char; };
  port.add_mouseover_line = add_mouseover_line;
  port.add_mouseover_spacer = add_mouseover_spacer;
  port.set_mouseover_indent = set_mouseover_indent;
  port.set_mouseover_colour = set_mouseover_colour;
  port.set_mouseover_large = set_mouseover_large;

  port.clear_encounter_dialog = clear_encounter_dialog;
  port.set_encounter_dialog_text = set_encounter_dialog_text;
  port.set_encounter_dialog_button = set_encounter_dialog_button;
  port.run_encounter_dialog = run_encounter_dialog;

  port.run_special = run_special;
  port.run_outdoor_special = run_outdoor_special;
  port.run_encounter_special = run_encounter_special;
  port.show_special_text = show_special_text;
  port.show_special_text_pair = show_special_text_pair;
  port.begin_talk_mode = begin_talk_mode;
  port.run_world_events = run_world_events;
  port.update_jobs_daily = update_jobs_daily;
  port.read_book = read_book;
  port.read_document = read_document;
  port.read_north_map = read_north_map;
  port.read_camps_map = read_camps_map;
  port.read_crude_map = read_crude_map;
  port.perform_sanctification = perform_sanctification;
  port.break_formations = break_formations;
  port.update_energy_beams = update_energy_beams;
  port.mark_energy_beams_stale = mark_energy_beams_stale;
  port.apply_beam_damage = apply_beam_damage;
  // Plane 0 takes the first map and every other value the second, which keeps the index within
  // 0..1.
  port.energy_beam_map = [](int16_t plane) { return g_energy_beam_maps[plane == 0 ? 0 : 1]; };
  g_feedback = port;
}
