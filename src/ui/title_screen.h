// The title screen of game mode 0: a one-time intro of fading and spinning pictures, then the
// painted background, the title picture and seven buttons. It is not a window slot: the frame
// draws it in place of the world, and a click no window takes reaches it while no screen is
// open over it.
#pragma once

#include <cstdint>
#include <span>

#include "world/geometry.h"  // screen_rect

// Everything of the title proper is placed on a 1280 x 960 design area centred in the window.
inline constexpr int16_t kTitleDesignWidth = 1280;
inline constexpr int16_t kTitleDesignHeight = 960;
inline constexpr int kTitleButtons = 7;
// The intro clock: the title proper shows from kTitleShownStep, fully faded in at
// kTitleFadedInStep; the clock stops at kTitleIntroOver.
inline constexpr int16_t kTitleShownStep = 256;
inline constexpr int16_t kTitleFadedInStep = 288;
inline constexpr int16_t kTitleIntroOver = 512;

enum title_button : int16_t {
  kTitleNewParty = 0,
  kTitleLoadGame = 1,
  kTitleEditor = 2,
  kTitleInstructions = 3,
  kTitleSettings = 4,
  kTitleMedals = 5,
  kTitleQuit = 6,
};

// Counts up once per intro step from the program's start and is never reset, so the intro
// plays once per run.
extern int16_t g_title_intro_step;
// Where the design area's top-left corner lies in the window (negative when the window is
// smaller than the design area).
extern int16_t g_title_origin_x;
extern int16_t g_title_origin_y;
// The buttons in design coordinates.
extern screen_rect g_title_button_rects[kTitleButtons];
// The button under the pointer at the last drawing, -1 none.
extern int16_t g_title_hover;
// The pointer position of the last pointer sparkle.
extern int16_t g_title_last_pointer_x;
extern int16_t g_title_last_pointer_y;

// The seven buttons' rectangles (design coordinates) for a window of that size.
void layout_title_buttons(int16_t window_width, int16_t window_height,
                          screen_rect rects[kTitleButtons]);
// Moves the buttons (design coordinates, the design area's left edge at origin_x in the window)
// left as far as needed to keep them clear of the screen border inside area_right: the layout
// above lets them run past the right edge of windows from about 1005 to 1220 pixels wide.
void keep_title_buttons_inside(screen_rect rects[kTitleButtons], int16_t origin_x,
                               int16_t area_right);
// The button hit by a click at design point (x, y): each rectangle reaches 3 pixels further
// down for clicks; -1 when none.
int16_t title_button_at(int16_t x, int16_t y);

// The pictures enter_title_screen loads, in its order.
std::span<const int16_t> title_pict_numbers();
// Sets the title screen up: pictures, button layout, a fresh zone state and timers, game
// mode 0, no background sound.
void enter_title_screen();
// Ends the game in progress and shows the title: everything one game owns goes back to how the
// program started (reset_session), so the next party or loaded game finds nothing left over;
// what was read from the data and home folders stays. The title music starts at once.
void return_to_title();
// Frees the title pictures, reads the scenario definitions and header, and builds the world of
// a new game (loaded 0) or leaves it to the saved-game loader (loaded 1).
void leave_title_screen(int16_t loaded);
// One intro step (the frame loop's 32 ms block, while no screen is open).
void animate_title_screen();
// Draws the title screen for one frame.
void draw_title_screen();
// code -1: a click at window point (x, y); 200: a key press. A click or key during the intro
// only ends it.
void click_title_screen(int16_t code, int16_t x, int16_t y);
