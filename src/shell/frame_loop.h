// The frame loop: one polling loop on one thread that pumps the window, steps the game, runs
// the 32 ms and once-a-second blocks, draws and polls the keyboard; also the mouse half of the
// event handler, the quit request and the re-basing of every timer.
#pragma once

#include <cstdint>

namespace kit {
struct KEvent;
}

// Millisecond stamps on the kit clock, tested only through timer_reached (the frame clock
// g_now_ms is in world/game_state.h).
extern uint32_t g_anim_tick_ms;      // next 32 ms interface block
extern uint32_t g_frame_second_ms;   // next once-a-second block
extern uint32_t g_next_draw_ms;      // next frame draw
extern uint32_t g_tick32_ms;         // the game-step blocks
extern uint32_t g_tick16_ms;
extern uint32_t g_scroll_tick_ms;
extern uint32_t g_sight_tick_ms;
extern uint32_t g_second_tick_ms;

extern uint8_t g_window_inactive;   // the window is not in the foreground this frame
extern uint8_t g_swallow_click;     // while set a button press is not recorded
struct press_point {
  int16_t x;
  int16_t y;
};
extern press_point g_press_pos;     // the last recorded press, window pixels

// Interface animation clocks.
extern int16_t g_anim_phase;  // 0..255, +4 every 32 ms
extern int16_t g_pulse;       // triangle wave of the phase, 0..255..0
extern int16_t g_slow_phase;  // 0..16383, +2 every 32 ms

extern int16_t g_fps;               // frames drawn in the last whole second
extern int16_t g_fps_frames;        // count in progress
extern uint32_t g_fps_second_start;

// Runs frames until g_loop_running is cleared or g_end_nested_loop is set, or until the ending
// pages open. Re-entered by the special-encounter dialog as a nested modal loop.
void run_frame_loop();
// The event handler given to the kit window. False for key events, true for the rest.
bool handle_window_event(kit::KEvent* event);
// The reaction to a quit request (the window's close, the quit key).
void request_quit();
// Re-bases every timer of the game to now.
void reset_all_timers();
// The once-a-second status visuals of every active character.
void refresh_status_particles();

// How long the pump may sleep at time now: until the earliest stamp of the blocks this frame
// would run falls due (0 when one is due), at most 16 ms; 16 ms while the window is inactive.
uint32_t frame_idle_wait(uint32_t now);

// One pass of the 32 ms interface block (run by the frame loop at most once a frame).
void run_anim_tick();

// Re-bases the stamps kept in the game's tables (character animations and particles, map-object
// animations, effects, missiles, the ability engine's step) to now.
void reset_world_timers(uint32_t now);
