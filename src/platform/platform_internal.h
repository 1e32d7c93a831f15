// State shared by the platform's own files (never included outside src/platform/). The one
// window, its renderer and the frame target live here so pictures and events can reach them.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

namespace kit::detail {

struct WindowState {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* frame = nullptr;  // the persistent frame target, width x height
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
  SDL_Texture* last_texture = nullptr;
};
WindowState& window_state();

// True when SDL's video part is running.
bool video_ready();
// True when the audio device is open (sound.cpp).
bool audio_ready();
// Opens the device through the drivers listed (comma-separated, SDL's names); false without one.
bool open_audio(const std::string& drivers);
void close_audio();

// Keeps why an operation failed, for kit::last_error(): what, then SDL's own words.
void set_last_error(const char* what);

// Where the frame lies inside the window's output (letterboxed in full screen).
SDL_Rect frame_placement();
// Window coordinates to frame coordinates.
void window_to_frame(int wx, int wy, int& fx, int& fy);

// Textures waiting for a renderer are made on first use; the renderer's limit is checked.
bool texture_size_allowed(int w, int h);

}  // namespace kit::detail
