// The special-encounter window: the one screen through which encounters, story events, world
// events and some script procedures put text in front of the player and wait for the answer.
// Its opener runs a nested frame loop and returns the chosen button, so the caller simply goes
// on with the answer. Up to eight text lines, up to eight numbered buttons, an optional picture
// and a Record button that copies the lines into the journal.
//
// The text and button buffers are shared with the conversation window, which draws from them.
//
// Calling order: clear_encounter_dialog; set the lines, the labels (label 0 at least) and
// perhaps the picture; run_encounter_dialog; act on the result; usually clear again.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // screen_rect

namespace kit {
class KGraphic;
}

inline constexpr int kDialogLines = 8;
inline constexpr int kDialogTextBytes = 512;  // a text of 1..511 characters and its zero

// The shared dialog buffers. A button exists while its label is not empty.
extern char g_dialog_lines[kDialogLines][kDialogTextBytes];
extern char g_dialog_buttons[kDialogLines][kDialogTextBytes];
// The click area of each button as last drawn, relative to the window; right -1 = not drawn.
extern screen_rect g_dialog_button_rects[kDialogLines];
// Picture shown in the window, -1 none.
extern int16_t g_dialog_picture;
// 0..100: the fade-in of the lines and buttons; the frame loop's 32 ms block raises it by 10.
extern int16_t g_dialog_fade;
// The number 1..8 of the button chosen last (written only when one is chosen).
extern int16_t g_encounter_choice;

// Empties the 8 lines and the 8 labels; no picture.
void clear_encounter_dialog();
// Line n 0..7 := text when it is 1..511 characters long; otherwise nothing changes.
void set_encounter_dialog_text(const char* text, int16_t n);
// The same for button label n.
void set_encounter_dialog_button(const char* text, int16_t n);
// Label n 0..7 := string (number mod 1000) of the button-label library.
void set_encounter_dialog_button_text(int16_t n, int16_t number);
void set_encounter_dialog_picture(int16_t number);
// Line n 0..7 := string of a text library (empty when there is none).
void set_encounter_dialog_line(int16_t n, int16_t library, int16_t string);

// Where each line and label of the window came from, kept for whoever watches the encounters
// (the tests compare the texts a case showed): a library line keeps its library and string, a
// label its label number; a text given directly is {-1, -1} and label -1, an empty one {-1, -1}
// and label 0. Cleared with the lines.
struct dialog_text_source {
  int16_t library = -1;
  int16_t string = -1;
};
extern dialog_text_source g_dialog_line_sources[kDialogLines];
extern int16_t g_dialog_button_labels[kDialogLines];
// Told the answer of each window the player answered, while its lines are still filled;
// nullptr: nobody listens (the game itself never does).
using encounter_dialog_listener = void (*)(int16_t answer);
void set_encounter_dialog_listener(encounter_dialog_listener listener);

// Opens the window, runs the nested frame loop until a button is chosen and returns its number
// (button i returns i + 1). With cancel_ability any ability in progress is abandoned first.
// Refused, with its log line and the result 1, while the window is already open or when label 0
// is empty. When the game quits while the window is open the window is shut and 1 is returned.
int16_t run_encounter_dialog(bool cancel_ability);
// Closes the window and ends the nested loop (the window's own button handling calls it).
void close_encounter_dialog();
// Drawing and clicks (window kind 28 in UI state 34): rect is the window's slot rectangle; the
// click gets a key (-1 a mouse click, 100 Return, 200 + i the digit key i + 1) and a point
// relative to the window.
void draw_encounter_dialog(screen_rect rect);
void click_encounter_dialog(int16_t key, int16_t x, int16_t y);

// ---- What the special-encounter window shares with the conversation window ----

// The loaded picture of g_dialog_picture (loaded on first need; a number that failed to load is
// not tried again until freed); nullptr when there is none.
kit::KGraphic* load_dialog_picture();
void free_dialog_picture();
// Draws the non-empty lines, then the numbered non-empty labels, from y down in the text column
// of a window at rect, at opacity percent / 100 (clamped to 0..1; full opacity again after);
// each drawn label's click area goes to g_dialog_button_rects, the others get right -1.
void draw_dialog_text(const char (*lines)[kDialogTextBytes], const char (*labels)[kDialogTextBytes],
                      int16_t y, int16_t percent, screen_rect rect);
// The Record button's face and its caption line.
void draw_dialog_record_button(const char* caption, screen_rect rect);
// The window-relative point lies on the Record button.
bool in_dialog_record_button(int16_t x, int16_t y);
// Copies the title, the subtitle and the eight lines into the journal (a repeat adds nothing) and
// sparkles over the Record button of the window of that kind.
void record_dialog_lines(const char* title, const char* subtitle, int16_t window_kind);
// After a dialog closed: a usable active character when the current one is not (in combat the
// character whose turn it is).
void reselect_after_dialog();
