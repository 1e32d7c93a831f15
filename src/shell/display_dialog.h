// The screen-size dialog shown at start-up: the resolution and graphics lists, the window and
// always-start check boxes, OK and Quit. The game draws it itself, with its own font, in the one
// window opened early at the dialog's size; choose_display_mode (startup.h) runs it.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // screen_rect

namespace kit {
struct DisplayMode;
struct KEvent;
}  // namespace kit

// The controls, in the order Tab visits them.
enum display_dialog_control : int16_t {
  kDialogResolutionList = 0,  // list 10: the listed display modes
  kDialogGraphicsList = 1,    // list 11: the three graphics levels
  kDialogWindowedBox = 2,     // check box 20 "Play Game in Window"
  kDialogAlwaysStartBox = 3,  // check box 21 "Always Start in this Mode"
  kDialogOk = 4,              // button 1
  kDialogQuit = 5,            // button 2
  kDialogControls = 6,
};

enum display_dialog_result : int16_t { kDialogOpen = 0, kDialogChoseOk = 1, kDialogChoseQuit = 2 };

inline constexpr int16_t kDialogWidth = 560;
inline constexpr int16_t kDialogHeight = 400;
inline constexpr int16_t kResolutionLinesShown = 13;  // list 10 scrolls beyond this
inline constexpr int16_t kGraphicsLevels = 3;

struct display_dialog_state {
  int16_t mode_line;        // selected line of list 10, -1 none
  int16_t first_mode_line;  // the top line list 10 shows
  int16_t level_line;       // selected line of list 11, -1 none
  int16_t windowed;         // check box 20
  int16_t always_start;     // check box 21
  int16_t focus;            // the control the keys work on
  int16_t pressed;          // the check box or button under the held left button, -1 none
  int16_t result;           // display_dialog_result
};

// Fills the dialog from the listed modes and g_settings as it opens.
void open_display_dialog(display_dialog_state& state);
// One key or mouse event. Escape is Quit, Return presses the focused button or else OK, Tab
// and Shift+Tab move the focus, the arrow, Home, End and page keys move a list's selection,
// Space toggles a check box or presses a button.
void display_dialog_proc(display_dialog_state& state, const kit::KEvent& event);
// OK stores the chosen size, window, always-start and graphics settings; Quit sets
// g_quit_flag. Nothing is written to the settings file.
void close_display_dialog(const display_dialog_state& state);
// Draws the whole dialog with the game's primitives and font.
void draw_display_dialog(const display_dialog_state& state);

// Where each control lies in the dialog window.
screen_rect display_dialog_control_rect(int16_t control);
// The rectangle of the visible line (0 = top) of list 10 or list 11.
screen_rect display_dialog_line_rect(int16_t control, int16_t visible_line);
// List 10's scroll arrows (shown when it holds more lines than it shows).
screen_rect display_dialog_scroll_arrow_rect(bool down);
// The text of list 10's line for a mode: "%d x %d"; out holds at least 32 bytes.
void format_display_mode_line(const kit::DisplayMode& mode, char* out);

// The modes list_display_modes reads: the display's own, or for tests a fixed current mode and
// list (current null goes back to the display's).
void use_display_modes_for_tests(const kit::DisplayMode* current, const kit::DisplayMode* modes,
                                 int count);
kit::DisplayMode current_display_mode_for_dialog();
bool enum_display_mode_for_dialog(int index, kit::DisplayMode& out);
