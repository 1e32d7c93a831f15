// State shared by the platform's own files (never included outside src/platform/). The one
// window, its renderer and the frame target live here so pictures and events can reach them.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/sprite_blit.h"

namespace kit::detail {

struct WindowState {
  SDL_Window* window = nullptr;
  // What draws the frame. With OpenGL, the window's renderer drawing into the target texture
  // `frame`. In software, the frame is the surface `frame_surface` that the platform's own
  // blitter writes and that present copies to the window; `renderer` is then a software
  // renderer over that surface for what the blitter leaves to SDL (shapes, turned, mirrored
  // and scaled copies), its queued drawing flushed before the blitter writes.
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* frame = nullptr;  // the persistent frame target, width x height
  SDL_Surface* frame_surface = nullptr;
  bool own_frame = false;        // software: the frame is frame_surface
  bool renderer_pending = false;  // the renderer has queued drawing not yet in frame_surface
  uint32_t renderer_generation = 0;  // changes whenever a renderer (and its textures) goes
  int width = 0, height = 0;
  bool fullscreen = false;
  bool focused = true;      // a new window has the focus until the desktop says otherwise
  bool minimized = false;
  bool quit_requested = false;
  bool exposed = false;     // the desktop lost what the window showed; show the frame again
  float view_x = 0, view_y = 0;  // translation added to every destination
  int max_texture_w = 0, max_texture_h = 0;  // 0: the renderer states no limit
  bool keep_software_opengl = false;  // measuring: no fallback from a software OpenGL
  // The drawing since the last reset_draw_stats (kit::draw_stats).
  uint32_t draw_calls = 0, texture_switches = 0;
  uint64_t pixels_drawn = 0;
  const void* last_source = nullptr;  // the picture of the last copy
};
WindowState& window_state();

// The software frame's pixels for the platform's own blitter, with the renderer's queued
// drawing done first. Empty when the frame is not the platform's own.
FrameView frame_pixels();
// The software renderer is about to queue drawing into the frame (a no-op with OpenGL).
void note_renderer_drawing();
// A number no renderer has had yet, for the next renderer made.
uint32_t new_renderer_generation();

// True while the manual clock is on (kit::use_manual_clock); advance_manual_clock moves it.
bool manual_clock();
void advance_manual_clock(uint32_t ms);
// Changes whenever the clock starts again (init, or the manual clock turned on or off): a reading
// taken in another run says nothing about time in this one.
uint32_t clock_run();
// Forgets the earlier button presses a new press could pair with as a double click: for when the
// clock presses are timed on starts again.
void forget_presses();
// What the input layer holds of a window being closed: events not yet delivered, keys and
// buttons held, the last presses. Kept: the handler and the observers the program installed.
void forget_input();

// True when SDL's video part is running.
bool video_ready();
// True when the audio device is open (sound.cpp).
bool audio_ready();
// Opens the device through the drivers listed (comma-separated, SDL's names); false without one.
bool open_audio(const std::string& drivers);
void close_audio();

// Under X11: a message SDL sends to a window already destroyed no longer ends the program
// (x_errors.cpp); every other X error keeps Xlib's handling. Does nothing on other drivers.
void outlive_sends_to_gone_windows();

// Keeps why an operation failed, for kit::last_error(): what, then SDL's own words.
void set_last_error(const char* what);

// Where the frame lies inside the window's output (letterboxed in full screen).
SDL_Rect frame_placement();
// Window coordinates to frame coordinates.
void window_to_frame(int wx, int wy, int& fx, int& fy);

// Textures waiting for a renderer are made on first use; the renderer's limit is checked.
bool texture_size_allowed(int w, int h);

}  // namespace kit::detail
