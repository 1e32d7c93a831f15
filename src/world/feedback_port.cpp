/*
 * Fills a table of function pointers with lambdas that do nothing or return a fixed neutral
 * answer, so the simulation can call through it with no presentation installed. One constexpr
 * builder supplies both the table's initial value and the copy that a reset assigns over whatever
 * was installed. Three entries do more: the picture loader really loads, the thumbnail entry
 * blanks the save header's picture, and the beam map hands out a shared static buffer that lives
 * outside the table.
 */
#include "world/feedback_port.h"

#include <cstring>

#include "platform/platform.h"
#include "world/saved_games.h"

namespace {

// No town has beams until the encounters say so; a caller may write a square and put it back.
uint8_t g_no_energy_beams[2][64 * 64];

// Constant: the port is whole before any start-up code runs, whatever the order of start-up.
constexpr feedback_port defaults() {
  // Value-initialisation sets each pointer to null, so an entry added to the struct needs its own
  // default here; calling it would otherwise go through a null pointer.
  feedback_port port{};
  port.log_line_added = [] {};

  port.play_sound = [](int16_t, int16_t) {};
  port.pc_heard_sound = [](int16_t, int32_t, int32_t) {};
  port.sound_is_playing = [](int16_t) { return false; };
  port.stop_background_sounds = [] {};
  port.unload_idle_sounds = [] {};
  port.restart_background_sound = [] {};
  port.forget_queued_sounds = [] {};

  port.add_floating_text = [](int16_t, const char*, int16_t) {};
  port.add_floating_text_fmt = [](int16_t, const char*, int16_t, const char*, int16_t) {};
  port.run_sfx_on_who = [](int16_t, int16_t, int16_t, int16_t, int16_t) {};
  port.first_free_effect = []() -> int16_t { return -1; };
  port.create_sfx = [](int16_t, int16_t, int16_t, int32_t, int32_t, int16_t, const char*, int16_t,
                       int16_t) {};
  port.effect_sfx_active = [] { return false; };
  port.clear_effects = [] {};
  port.clear_effects_attached_to = [](int16_t) {};
  port.detach_effects_from = [](int16_t) {};

  // The return type is spelled out because a bare -1 would make the lambda return int, which does
  // not convert to this pointer type.
  port.add_char_particle = [](int16_t, int16_t, int16_t, int16_t, int16_t) -> int16_t {
    return -1;
  };
  port.spawn_char_particles = [](int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {};
  port.set_char_particle_look = [](int16_t, int16_t, int16_t) {};
  port.set_char_spot_effect = [](int16_t, int16_t, int16_t, int32_t, int32_t) {};
  port.free_char_spot_effects = [](int16_t) {};
  port.clear_spot_effects = [] {};
  port.add_screen_sparkles = [](int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t,
                                const screen_rect&) {};

  port.launch_missile = [](int16_t, int16_t, int32_t, int32_t, const pos_record*, int16_t, int16_t,
                           int16_t) {};
  port.spray_missiles = [](int16_t, int16_t, int16_t, int16_t, const location*) {};
  port.create_missile_spiral = [](int32_t, int32_t, int16_t, int16_t, int16_t, int16_t) {};
  port.create_projectile_rain = [](int32_t, int32_t, int16_t, int16_t, int16_t, int16_t) {};
  port.clear_missiles = [] {};

  port.center_view_on = [](int32_t, int32_t) {};
  port.announce_area_entered = [] {};
  port.forget_announced_areas = [] {};
  port.set_terrain_string = [](int16_t, const char*, int32_t, int32_t) {};
  port.clear_terrain_string = [] {};

  port.draw_frame = [] {};
  port.reset_all_timers = [] {};
  // Both flags and the recolour number are ignored, but the result of the load is passed on, so a
  // caller still learns of a failed file.
  port.load_recoloured_picture = [](kit::KGraphic& picture, const char* path, bool, bool, int16_t) {
    return picture.load_file(path);
  };
  port.flush_graphic_sheets = [] { return true; };
  port.purge_graphic_sheets = [] {};
  port.free_loading_pictures = [] {};
  port.build_instance_list = [] {};
  port.reset_slot_counts = [] {};
  port.get_wall_shape = [](int32_t, int16_t, int32_t) -> int16_t { return -1; };
  // The global is touched when the entry is called, not when the table is built, so the table can
  // still be a compile-time constant.
  port.capture_save_thumbnail = [] {
    std::memset(g_save_header.thumbnail, 0, sizeof g_save_header.thumbnail);
  };

  port.select_active_char = [](int16_t, int16_t) { return false; };
  port.reselect_active_char = [](int16_t) {};
  port.revalidate_active_char = [] {};
  port.classify_who = [](int16_t) -> int16_t { return 0; };
  port.build_target_letters = [](int16_t) {};
  port.replay_parked_input = [] {};
  port.forget_parked_input = [] {};

  // Zero width and height: under the half-open test of point_in_rect no point lies inside, not
  // even (0, 0).
  port.roster_panel_rect = [](int16_t) { return screen_rect{0, 0, 0, 0}; };
  port.action_bar_rect = [] { return screen_rect{0, 0, 0, 0}; };
  port.assert_hint = [](const screen_rect*, int16_t, bool) {};
  port.check_combat_hints = [] {};
  port.spark_combat_button = [](int16_t) {};
  port.open_container = [](int16_t, int32_t, int32_t) {};
  port.reload_party_portraits = [] {};
  port.training_char = []() -> int16_t { return 0; };
  port.add_mouseover_line = [](const char*) {};
  port.add_mouseover_spacer = [](int16_t) {};
  port.set_mouseover_indent = [](int16_t) {};
  port.set_mouseover_colour = [](int16_t) {};
  port.set_mouseover_large = [](int16_t) {};

  port.clear_encounter_dialog = [] {};
  port.set_encounter_dialog_text = [](const char*, int16_t) {};
  port.set_encounter_dialog_button = [](const char*, int16_t) {};
  // Answers at once without waiting for input, so an encounter run without windows goes on as if
  // the first button had been pressed.
  port.run_encounter_dialog = [](bool) -> int16_t { return 1; };

  port.run_special = [](int16_t, int16_t) { return false; };
  port.run_outdoor_special = [](int16_t, int16_t) {};
  // The encounter record arrives by value, so a handler changes only its own copy; battle_zone is
  // the one way to hand a value back.
  port.run_encounter_special = [](int16_t, int16_t*, encounter_record, int16_t) { return false; };
  port.show_special_text = [](int16_t, int16_t) -> int16_t { return 1; };
  port.show_special_text_pair = [](int16_t, int16_t, int16_t, int16_t) -> int16_t { return 1; };
  port.begin_talk_mode = [](const char*, int16_t, int16_t, int16_t, int16_t) {};
  port.run_world_events = [] {};
  port.update_jobs_daily = [] {};
  port.read_book = [](int16_t) {};
  port.read_document = [](int16_t) {};
  port.read_north_map = [] {};
  port.read_camps_map = [] {};
  port.read_crude_map = [] {};
  port.perform_sanctification = [] {};
  port.break_formations = [](int16_t) {};
  port.update_energy_beams = [](bool, bool) {};
  port.mark_energy_beams_stale = [] {};
  port.apply_beam_damage = [](int16_t) {};
  // Any plane other than 0 selects the second map. The pointer is writable and the same on each
  // call, so a changed square stays changed until the caller restores it; square (2, 5) is at
  // index 2 * 64 + 5 = 133.
  port.energy_beam_map = [](int16_t plane) { return g_no_energy_beams[plane == 0 ? 0 : 1]; };
  return port;
}

}  // namespace

// constinit makes the build fail if the initial value ever needs start-up code, which would bring
// back a dependence on initialisation order.
constinit feedback_port g_feedback = defaults();

feedback_port default_feedback() {
  return defaults();
}

// Replaces the whole table, so no installed entry survives. The beam maps are not part of it and
// keep whatever was written to them.
void reset_feedback() {
  g_feedback = default_feedback();
}
