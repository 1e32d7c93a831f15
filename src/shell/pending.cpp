// Stand-ins for shell pieces not written yet. Each does the least harmless thing.
#include <cstring>

#include "platform/platform.h"
#include "shell/effects.h"
#include "shell/frame_draw.h"
#include "shell/frame_loop.h"
#include "shell/game_area.h"
#include "shell/game_ticks.h"
#include "shell/keys.h"
#include "shell/map_clicks.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "shell/startup.h"

// ---- Start-up ----

// Missing: the screen-size dialog (needs the bitmap font); the stored settings are kept as if
// OK had been pressed.
void choose_display_mode() {}

// ---- Game-area layout ----

screen_rect g_game_area_rect = {0, 0, 0, 0};
// Missing: the design sizes of the interface-size setting; the game area is the whole window.
void layout_game_area() { g_game_area_rect = g_window_rect; }

// ---- Settings file ----

// Missing: reading "Quellan3Settings.dat"; reports no file, so the defaults are used.
bool read_settings_file(settings_record&) { return false; }
// Missing: writing "Quellan3Settings.dat"; nothing is written.
bool save_settings(settings_record& settings) {
  settings.version = 1;
  return true;
}
// Missing: deleting the settings file.
void delete_settings_file() {}
// Missing: the statistics bookkeeping beyond the running total.
void add_stat(int16_t n, int32_t amount) {
  if (n < 0 || n >= kStatistics) return;
  g_settings.statistics[n] += amount;
  if (amount >= 0) g_settings_dirty = 1;
}

// ---- Keys ----

// Missing: the held-key flags and the key commands.
void handle_key_event(kit::KEvent*) {}
// Missing: polling the held keys (scrolling, walking, Tab names).
void poll_keyboard() {}
// Missing: the default key-binding table; the bindings stay as they are.
void set_default_key_bindings(settings_record&) {}

// ---- Game ticks ----

uint8_t g_drawn_since_step = 0;
// Missing: the fixed-step game ticks and the outdoor and town turns.
void run_game_ticks() {}

// ---- Map clicks ----

// Missing: picking the creature or object under a point; nothing is found.
int16_t find_target_at_point(int16_t, int16_t) { return -1; }
// Missing: the map-click actions (move, talk, attack, use).
void act_at_map_spot(int16_t, int16_t, int16_t, int32_t, int32_t) {}

// ---- Frame drawing ----

uint8_t g_cutscene_mode = 0;
uint8_t g_cutscene_skip = 0;
// Missing: composing the frame (title screen, world, windows, cursor); shows a black frame.
void draw_frame() {
  kit::KWindow* window = kit::window();
  window->set_view(0, 0, true);
  window->present();
}
// Missing: the interface pictures.
void load_interface_picts() {}
// Missing: the sprite-sheet cache.
void clear_graphic_sheet_cache() {}
// Missing: the sprite-sheet cache; there is nothing to drop.
void flush_graphic_sheets() {}
// Missing: recolouring on load; the picture is loaded as it is.
bool load_recoloured_picture(kit::KGraphic& picture, const char* path, bool, bool, int16_t) {
  return picture.load_file(path);
}

// ---- Sound ----

int16_t g_bg_sound_countdown = 0;
// Missing: the sound table and sounds 0 and 1.
void init_sounds() {}
// Missing: stopping and freeing the sounds (and the 500 ms wait for them to fade).
void shutdown_sounds() {}
// Missing: choosing the ambient background sound.
void update_background_sound() {}
// Missing: stopping the ambient background sounds.
void stop_background_sounds() {}

// ---- Effects ----

// Missing: the screen sparkles.
void update_screen_sparkles() {}
// Missing: the status particles attached to characters.
void update_status_particles(int16_t) {}
// Missing: the character, map-object, effect, missile and ability-step stamps (their tables
// are not built yet).
void reset_world_timers(uint32_t) {}
