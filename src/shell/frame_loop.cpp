#include "shell/frame_loop.h"

#include "platform/platform.h"
#include "rules/ability_engine.h"
#include "rules/char_placement.h"
#include "rules/combat_rounds.h"
#include "shell/ambient_effects.h"
#include "shell/frame_draw.h"
#include "shell/game_ticks.h"
#include "shell/keys.h"
#include "shell/particles.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "ui/action_bar.h"
#include "ui/confirm_dialog.h"
#include "ui/inventory_screen.h"
#include "ui/encounter_window.h"
#include "ui/screen_layout.h"
#include "ui/picture_pages.h"
#include "ui/title_screen.h"
#include "ui/window_slots.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/session_state.h"
#include "world/utilities.h"
#include "world/visual_records.h"

uint32_t g_anim_tick_ms = 0;
uint32_t g_frame_second_ms = 0;
uint32_t g_next_draw_ms = 0;
uint32_t g_tick32_ms = 0;
uint32_t g_tick16_ms = 0;
uint32_t g_scroll_tick_ms = 0;
uint32_t g_sight_tick_ms = 0;
uint32_t g_second_tick_ms = 0;

uint8_t g_window_inactive = 0;
uint8_t g_swallow_click = 0;
press_point g_press_pos = {0, 0};

int16_t g_anim_phase = 0;
int16_t g_pulse = 0;
int16_t g_slow_phase = 0;

int16_t g_fps = 0;
int16_t g_fps_frames = 0;
uint32_t g_fps_second_start = 0;

namespace {

// A frame clock reading this far after the last one means the program stalled.
constexpr uint32_t kStallMs = 1000;
// How far apart, vertically, a press and its release may be and still click.
constexpr int kClickSlop = 30;

// The longest the pump may sleep: the shortest block interval, so nothing is ever late by more
// than one step even when a stamp was not looked at.
constexpr uint32_t kMaxIdleWaitMs = 16;

enum class fate { none, dead, won };

// The party died or the game was won (checked with no modal screen open during play).
fate death_or_ending() {
  if (!in_game_mode() || is_modal_screen_open()) return fate::none;
  if (get_sdf(38, 27) == 0 && !no_active_pc()) return fate::none;
  stop_background_sounds();
  wait_ms(2000);  // the last frame stays on the screen
  if (get_sdf(38, 27) != 0) {
    open_picture_pages(kPageEnding);
    return fate::won;
  }
  open_picture_pages(kPageFallen);
  add_stat(kStatPartyDeaths, 1);
  g_settings_dirty = 0;
  save_settings(g_settings);
  return fate::dead;
}

void poll_keyboard_if_free() {
  if (g_game_mode == kModeOutdoors)
    reset_abil_engine();
  else if (g_abil_running)
    return;
  if (g_teleport_countdown > 0) return;
  if (is_combat() && game_is_busy()) return;
  poll_keyboard();
}

void draw_due_frame() {
  const uint32_t t = kit::get_milliseconds();
  if (t < g_fps_second_start || t - g_fps_second_start >= 1000) {
    g_fps = g_fps_frames;
    g_fps_frames = 0;
    g_fps_second_start = t;
  } else {
    ++g_fps_frames;
  }
  draw_frame();
  if (kit::get_milliseconds() - g_now_ms > kStallMs) g_swallow_click = 1;
  g_drawn_since_step = 0;
  if (in_game_mode() && g_ui_state < kUiFirstModal) update_action_bar_icons();
  g_now_ms = kit::get_milliseconds();
  g_next_draw_ms = g_now_ms + (g_game_mode < kModeOutdoors ? 30 : 15);
}

}  // namespace

uint32_t frame_idle_wait(uint32_t now) {
  // An inactive window runs nothing but the pump: it only needs to notice its return.
  if (g_window_inactive) return kMaxIdleWaitMs;
  uint32_t wait = kMaxIdleWaitMs;
  auto until = [&](uint32_t stamp) {
    if (timer_reached(now, stamp)) {
      wait = 0;
    } else if (stamp - now < wait) {
      wait = stamp - now;
    }
  };
  until(g_next_draw_ms);
  until(g_anim_tick_ms);
  until(g_frame_second_ms);
  if (in_game_mode() && g_ui_state < kUiFirstModal) {
    for (uint32_t stamp : {g_tick16_ms, g_tick32_ms, g_scroll_tick_ms, g_sight_tick_ms,
                           g_second_tick_ms})
      until(stamp);
  }
  return wait;
}

void run_anim_tick() {
  g_anim_phase = static_cast<int16_t>((g_anim_phase + 4) % 256);
  g_pulse = static_cast<int16_t>(g_anim_phase < 128 ? 2 * g_anim_phase : 511 - 2 * g_anim_phase);
  g_slow_phase = static_cast<int16_t>((g_slow_phase + 2) % 16384);
  if (g_dialog_fade < 100) g_dialog_fade = static_cast<int16_t>(g_dialog_fade + 10);
  for (int16_t& flash : g_action_bar_flash)
    if (flash > 0) --flash;
  for (int16_t& flash : g_menu_button_flash)
    if (flash > 0) --flash;
  if (g_ui_state == kUiInventory) animate_inventory_items();
  update_screen_sparkles();
  update_background_sound();
  g_anim_tick_ms = g_now_ms + 32;
}

void run_frame_loop() {
  kit::KWindow* window = kit::window();
  reset_all_timers();
  while (true) {
    if (window->is_foreground()) {
      g_window_inactive = 0;
    } else {
      g_window_inactive = 1;
      g_swallow_click = 1;
    }
    if (window->quit_requested()) request_quit();
    // With nothing due the pump sleeps until the next stamp falls due or input arrives.
    window->process_events(frame_idle_wait(kit::get_milliseconds()));
    if (g_end_nested_loop) break;

    if (!g_window_inactive) {
      const uint32_t now = kit::get_milliseconds();
      if (now - g_now_ms > kStallMs) g_swallow_click = 1;
      g_now_ms = now;

      if (g_game_mode == kModeTitle) {
        if (timer_reached(g_now_ms, g_anim_tick_ms) && g_ui_state == kUiNone) animate_title_screen();
      } else if (in_game_mode()) {
        if (g_ui_state < kUiFirstModal) run_game_ticks();
      }

      // At most once a frame: late frames slow the interface animation rather than burst it.
      if (timer_reached(g_now_ms, g_anim_tick_ms)) run_anim_tick();

      // Catches up: one run for every second missed.
      while (timer_reached(g_now_ms, g_frame_second_ms)) {
        if (g_bg_sound_countdown > 0) --g_bg_sound_countdown;
        refresh_status_particles();
        g_frame_second_ms += 1000;
      }

      if (timer_reached(g_now_ms, g_next_draw_ms)) draw_due_frame();

      const fate end = death_or_ending();
      if (end == fate::won) return;  // the ending pages are open; the caller re-enters
      if (end == fate::none) poll_keyboard_if_free();
      if (window->quit_requested()) request_quit();
    }
    if (!g_loop_running || g_end_nested_loop) break;
  }
  g_end_nested_loop = 0;
}

bool handle_window_event(kit::KEvent* event) {
  switch (event->type) {
    case kit::EV_BUTTON_DOWN:
      if (!g_swallow_click) {
        int x = 0, y = 0;
        kit::get_pointer(x, y);
        g_press_pos = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
      }
      return true;
    case kit::EV_BUTTON_UP: {
      if (kit::window()->is_foreground()) g_swallow_click = 0;
      int x = 0, y = 0;
      kit::get_cursor_client(x, y);
      const int dy = y - g_press_pos.y;
      // Only the vertical distance counts: a sideways drag still clicks at the press.
      if (dy <= kClickSlop && dy >= -kClickSlop) {
        if (event->button == 1)
          handle_left_click(g_press_pos.x, g_press_pos.y);
        else
          handle_right_click(g_press_pos.x, g_press_pos.y);
      }
      return true;
    }
    case kit::EV_KEY_DOWN:
    case kit::EV_KEY_UP:
      handle_key_event(event);
      return false;
    default:
      return true;
  }
}

void request_quit() {
  kit::window()->clear_quit_request();
  if (g_teleport_countdown > 0 || g_cutscene_mode) return;
  if (g_game_mode == kModeOutdoors)
    reset_abil_engine();
  else if (g_abil_running)
    return;
  if (world_view_has_focus()) {
    open_confirm_dialog(g_ui_state, is_combat() ? 4 : 3, 0);
  } else if (g_game_mode < kModeOutdoors) {
    g_loop_running = 0;
    g_quit_flag = 1;
  }
}

void reset_all_timers() {
  uint32_t now = kit::get_milliseconds();
  if (now > 0xFFFFFFFFu - 32) now = 0;
  g_now_ms = now;
  g_anim_tick_ms = now + 32;
  g_frame_second_ms = now + 1000;
  g_next_draw_ms = now;
  g_tick32_ms = now + 32;
  g_tick16_ms = now + 16;
  g_scroll_tick_ms = now + 32;
  g_sight_tick_ms = now + 250;
  g_second_tick_ms = now + 1000;
  reset_world_timers(now);
}

void reset_world_timers(uint32_t now) {
  for (char_record& ch : g_chars) {
    if (!char_record_ok(ch)) continue;
    ch.anim.next = now;
    for (particle_slot& p : ch.particles)
      if (p.kind >= 0) p.next = now;  // kind -1: a free slot
  }
  for (map_object_record& obj : g_map_objects)
    if (object_present(obj)) obj.anim.next = now;
  for (effect_record& e : g_effects)
    if (e.kind >= 0) e.next_ms = now;
  // A missile's only clock is its launch time, which bounds its flight: a pause must not end it.
  for (missile_record& m : g_missiles)
    if (m.type >= 0) m.launch_ms = now;
  g_abil_node_start_ms = now;
}

void refresh_status_particles() {
  for (int16_t slot = 0; slot < kCharSlots; ++slot)
    if (char_record_ok(g_chars[slot])) update_status_particles(slot);
}

KEEP_SESSION_STATE(g_press_pos, g_swallow_click, g_window_inactive);

KEEP_SESSION_STATE(g_anim_tick_ms, g_frame_second_ms, g_next_draw_ms, g_tick32_ms, g_tick16_ms,
                   g_scroll_tick_ms, g_sight_tick_ms, g_second_tick_ms, g_anim_phase, g_pulse,
                   g_slow_phase, g_fps, g_fps_frames, g_fps_second_start);
