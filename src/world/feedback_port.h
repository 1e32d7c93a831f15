// The feedback port: everything the simulation (world/ and rules/) tells or asks the
// presentation goes through this one table of functions: sounds, floating texts and effect
// animations on characters, particles and spot effects, missiles, the camera, the area
// announcements and terrain captions, the message log's view, the windows and the story's
// handlers that ask the player, and the frame itself. The simulation never includes a
// header of the shell or the windows; the shell installs its own table at start-up
// (install_shell_feedback), and until then, or in a test of the rules alone, every entry is a
// harmless default that shows nothing, plays nothing and answers "nothing is running".
#pragma once

#include <cstdint>

#include "world/geometry.h"  // pos_record, location, screen_rect
#include "world/scenario_records.h"  // encounter_record

namespace kit {
class KGraphic;
}

// The longest terrain caption, with its terminating zero.
inline constexpr int kTerrainStringBytes = 256;

struct feedback_port {
  // ---- The message log ----
  // A line was added to the log (its view shows the newest lines again).
  void (*log_line_added)();

  // ---- Sounds ----
  // A sound now at a game volume 0..255.
  void (*play_sound)(int16_t sound, int16_t volume);
  // A sound as heard from square (x, y) by the nearest party member.
  void (*pc_heard_sound)(int16_t sound, int32_t x, int32_t y);
  // Whether the sound is playing now (the default: never).
  bool (*sound_is_playing)(int16_t sound);
  // Stops the title music and the ambient background sounds.
  void (*stop_background_sounds)();
  // Frees the loaded sounds that are not playing (a change of zone).
  void (*unload_idle_sounds)();
  // Chooses the new place's background sound at once.
  void (*restart_background_sound)();
  // Forgets the delayed sounds and the offered idle sounds (a new zone).
  void (*forget_queued_sounds)();

  // ---- Effect records: animations and floating texts ----
  void (*add_floating_text)(int16_t slot, const char* text, int16_t colour);
  void (*add_floating_text_fmt)(int16_t slot, const char* text1, int16_t number, const char* text2,
                                int16_t colour);
  void (*run_sfx_on_who)(int16_t who, int16_t sfx, int16_t count, int16_t variant, int16_t nodelay);
  // The first free effect record, -1 when none (the default: none).
  int16_t (*first_free_effect)();
  void (*create_sfx)(int16_t e, int16_t kind, int16_t owner, int32_t x, int32_t y,
                     int16_t start_frame, const char* text, int16_t lift, int16_t variant);
  // Whether an animation with an area action runs (the default: none).
  bool (*effect_sfx_active)();
  void (*clear_effects)();
  void (*clear_effects_attached_to)(int16_t who);
  void (*detach_effects_from)(int16_t who);

  // ---- Particles and spot effects ----
  // One particle attached to character ch; its slot, or -1 (the default).
  int16_t (*add_char_particle)(int16_t ch, int16_t vertical_velocity, int16_t height, int16_t kind,
                               int16_t age);
  void (*spawn_char_particles)(int16_t count, int16_t ch, int16_t kind, int16_t pattern,
                               int16_t replace, int16_t look_flags);
  void (*set_char_particle_look)(int16_t ch, int16_t particle, int16_t flags);
  void (*set_char_spot_effect)(int16_t ch, int16_t kind, int16_t counter, int32_t x, int32_t y);
  void (*free_char_spot_effects)(int16_t ch);
  void (*clear_spot_effects)();
  void (*add_screen_sparkles)(int16_t count, int16_t kind, int16_t speed, int16_t turn,
                              int16_t lifetime, int16_t delay, int16_t look,
                              const screen_rect& rect);

  // ---- Missiles ----
  void (*launch_missile)(int16_t record, int16_t type, int32_t target_x, int32_t target_y,
                         const pos_record* from, int16_t source, int16_t extra_height,
                         int16_t delay);
  void (*spray_missiles)(int16_t who, int16_t type, int16_t count, int16_t radius,
                         const location* aim);
  void (*create_missile_spiral)(int32_t x, int32_t y, int16_t type, int16_t source, int16_t radius,
                                int16_t direction);
  void (*create_projectile_rain)(int32_t x, int32_t y, int16_t count, int16_t type, int16_t source,
                                 int16_t radius);
  void (*clear_missiles)();

  // ---- Camera and captions ----
  // Centres the view on world point (x, y).
  void (*center_view_on)(int32_t x, int32_t y);
  // The area the party stands in is announced (once per visit).
  void (*announce_area_entered)();
  // A new zone: every area may be announced again.
  void (*forget_announced_areas)();
  // A caption over square (x, y), shown while the party is within radius squares.
  void (*set_terrain_string)(int16_t radius, const char* text, int32_t x, int32_t y);
  // The caption is taken down.
  void (*clear_terrain_string)();

  // ---- The frame, pictures and the zone's drawing caches ----
  // Draws and shows one frame now (a pause the player should see).
  void (*draw_frame)();
  // The clock jumped back: every timer of the frame loop starts afresh.
  void (*reset_all_timers)();
  // Loads a picture with a colour adjustment (the default loads it plainly).
  bool (*load_recoloured_picture)(kit::KGraphic& picture, const char* path, bool high_quality,
                                  bool keyed, int16_t recolour);
  // Releases the map's sprite sheets but the fixed ones; purges those not drawn lately.
  bool (*flush_graphic_sheets)();
  void (*purge_graphic_sheets)();
  // Releases the pictures of the loading screen.
  void (*free_loading_pictures)();
  // Rebuilds the list of things drawn on the map (a new zone, combat).
  void (*build_instance_list)();
  // Forgets the counts of the drawing slots (a new zone).
  void (*reset_slot_counts)();
  // The drawn shape of a wall layer on square (x, y), -1 none (the default).
  int16_t (*get_wall_shape)(int32_t x, int16_t layer, int32_t y);

  // The last drawn frame's game area into the thumbnail of the game about to be saved (the
  // default: a black thumbnail).
  void (*capture_save_thumbnail)();

  // ---- Selection and the player's parked input ----
  // Makes a party slot the active character (recentre: the view follows); false when refused.
  bool (*select_active_char)(int16_t slot, int16_t recentre);
  void (*reselect_active_char)(int16_t follow);
  void (*revalidate_active_char)();
  // The kind of a who-number: 1 a character, 2 a map object, 0 otherwise (the default).
  int16_t (*classify_who)(int16_t who);
  // Letters over the possible targets of the kind.
  void (*build_target_letters)(int16_t kind);
  // The click and key parked while the party walked are carried out now (the end of a step).
  void (*replay_parked_input)();
  // The parked click and key are dropped (somebody still moves).
  void (*forget_parked_input)();

  // ---- Windows, hints and the pointer's description ----
  // The window rectangles of the character panel of party slot 0..3 and of the action bar
  // ({0, 0, 0, 0} by default).
  screen_rect (*roster_panel_rect)(int16_t slot);
  screen_rect (*action_bar_rect)();
  void (*assert_hint)(const screen_rect* anchor, int16_t topic, bool forced);
  void (*check_combat_hints)();
  void (*spark_combat_button)(int16_t n);
  // The inventory screen opens on the container at world point (x, y), seen by the party slot.
  void (*open_container)(int16_t viewer, int32_t x, int32_t y);
  void (*reload_party_portraits)();
  // The party slot the training screen shows (0 by default).
  int16_t (*training_char)();
  void (*add_mouseover_line)(const char* text);
  void (*add_mouseover_spacer)(int16_t height);
  void (*set_mouseover_indent)(int16_t pixels);
  void (*set_mouseover_colour)(int16_t code);
  void (*set_mouseover_large)(int16_t flag);

  // ---- The encounter window ----
  void (*clear_encounter_dialog)();
  void (*set_encounter_dialog_text)(const char* text, int16_t n);
  void (*set_encounter_dialog_button)(const char* text, int16_t n);
  // The chosen button, 1 for the first (the default: the first).
  int16_t (*run_encounter_dialog)(bool cancel_ability);

  // ---- The story's handlers ----
  // A town's special code ran (false by default: nothing ran).
  bool (*run_special)(int16_t town, int16_t special);
  void (*run_outdoor_special)(int16_t code, int16_t section);
  // Wandering group `group`'s behaviour in mode 0 (met: true when it becomes a battle), 1 (the
  // battle was won) or 2 (the party fled); battle_zone, when given, may get the encounter's
  // battle zone offset (false by default; battle_zone untouched).
  bool (*run_encounter_special)(int16_t group, int16_t* battle_zone, encounter_record encounter,
                                int16_t mode);
  // Text library:string with an OK button; the button chosen (1 by default).
  int16_t (*show_special_text)(int16_t library, int16_t string);
  int16_t (*show_special_text_pair)(int16_t library1, int16_t string1, int16_t library2,
                                    int16_t string2);
  void (*begin_talk_mode)(const char* title, int16_t talker, int16_t personality, int16_t tag,
                          int16_t no_exit);
  void (*run_world_events)();
  void (*update_jobs_daily)();
  void (*read_book)(int16_t book);
  void (*read_document)(int16_t document);
  void (*read_north_map)();
  void (*read_camps_map)();
  void (*read_crude_map)();
  void (*perform_sanctification)();
  void (*break_formations)(int16_t power);
  // The energy beams of the town: recompute, mark out of date, hurt who stands in one.
  void (*update_energy_beams)(bool force, bool hurt);
  void (*mark_energy_beams_stale)();
  void (*apply_beam_damage)(int16_t ch);
  // Plane 0 (the height level a beam crosses at) or 1 (its direction, 0 none) of the current
  // town's beams, 64 x 64, index x x 64 + y (all 0 by default).
  uint8_t* (*energy_beam_map)(int16_t plane);
};

// The installed port. Every entry is always callable.
extern feedback_port g_feedback;

// The port whose every entry is a harmless default.
feedback_port default_feedback();
// Puts the defaults back (start-up of a test, the end of a recording).
void reset_feedback();
