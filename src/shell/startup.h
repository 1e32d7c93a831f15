// Start-up and shut-down: the order in which the subsystems come up, the one game window, the
// game state that must exist before the first frame, and the short shutdown.
#pragma once

#include <cstdint>

#include "world/game_state.h"  // deliverable
#include "world/geometry.h"    // screen_rect
#include "world/view_state.h"  // g_window_rect, g_pick_buffer

namespace kit {
class KGraphic;
struct DisplayMode;
}  // namespace kit

inline constexpr const char* kWindowTitle = "Quellan 3: Sunken Reach";
inline constexpr int kMaxDisplayModes = 50;
// The smallest display mode the screen-size dialog offers.
inline constexpr int kSmallestModeWidth = 1024;
inline constexpr int kSmallestModeHeight = 600;

extern screen_rect g_window_inner_rect;  // the window inset by 5 pixels on every side
extern kit::KGraphic* g_shape_graphic;   // draws points, lines and filled rectangles
extern kit::DisplayMode g_display_modes[kMaxDisplayModes];
extern int16_t g_display_mode_count;
extern int16_t g_kit_refresh_rate;

// Runs the whole program (start-up, frame loop, shutdown); returns the process status: 0 after
// the player quits, 1 after a fatal condition (written on standard error, see fatal_error.h).
int run_game(deliverable which, int argc, char** argv);
// Runs body and answers its status; memory that runs out anywhere in it (a std::bad_alloc
// thrown, caught nowhere or reaching std::terminate) ends the process with the one line
// "not enough memory; the game cannot go on" on standard error and status 1, never an abort.
int run_ending_cleanly_without_memory(int (*body)());

// Display set-up and the window; sets g_quit_flag on failure.
void open_game_window();
// The screen-size dialog: sets the stored size, windowed, always-start and graphics settings,
// or g_quit_flag on Quit.
void choose_display_mode();
// Fills g_display_modes with the modes of that depth of at least 1024 x 600, the current mode
// first, one per size; true when at least one was listed.
bool list_display_modes(int bits);
// Game-side initialisation after the window exists.
void init_game();
// The kit window's open operation: a w x h client area, centred; false when it failed.
bool open_kit_window(int width, int height, int bits, bool windowed, const char* title);
// Always sets the caption "Quellan 3: Sunken Reach", whatever it is given.
void set_window_title(const char* title);

struct window_size {
  int width;
  int height;
};
// The size of the window to open: windowed, the stored size within the desktop less (100, 80)
// but at least 1000 x 590; in full screen the stored size. The DirectX program always opens
// a window of the desktop less (100, 80), at least 1000 x 590.
window_size game_window_size(deliverable which, int stored_width, int stored_height,
                             bool windowed, int desktop_width, int desktop_height);
