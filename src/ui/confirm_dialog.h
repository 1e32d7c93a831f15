// The confirmation dialog: a question from the dialog texts with OK and, for the ordinary
// types, Cancel; each type has its own action for either answer. It lies over free play or over
// another screen and gives the UI state back when it closes, before it acts.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // screen_rect

// Confirmation types (the question is text 4:type).
inline constexpr int16_t kConfirmBackToTitle = 1;
inline constexpr int16_t kConfirmOverwriteSave = 2;
inline constexpr int16_t kConfirmQuitOrSave = 3;
inline constexpr int16_t kConfirmQuitInCombat = 4;
inline constexpr int16_t kConfirmRemoveMember = 5;
inline constexpr int16_t kConfirmDiscardItem = 7;
inline constexpr int16_t kConfirmAvoidGroup = 8;
inline constexpr int16_t kConfirmAvoidGroupToo = 9;
// From this type up the dialog is a notice: no Cancel button.
inline constexpr int16_t kFirstNoticeType = 100;
inline constexpr int16_t kNoticeQuestItem = 104;

// The small dialogs' buttons, relative to the dialog, and their faces in picture 132.
inline constexpr screen_rect kSmallDialogOk = {120, 308, 166, 354};
inline constexpr screen_rect kSmallDialogCancel = {120, 262, 166, 308};
inline constexpr screen_rect kOkButtonFace = {142, 48, 188, 94};
inline constexpr screen_rect kCancelButtonFace = {142, 1, 188, 47};

extern int16_t g_confirm_type;
// The wandering group for the avoid types, else 0.
extern int16_t g_confirm_value;
// The party slot that the remove confirmation empties.
extern int16_t g_delete_char;
// Set by the quit-or-save confirmation: the save screen ends the program when it closes.
extern uint8_t g_quit_after_save;

void open_confirm_dialog(int16_t return_state, int16_t type, int16_t value);
void close_confirm_dialog();
// code -1 with a point relative to the dialog, 100 Return, 101 Escape.
void click_confirm_dialog(int16_t code, int16_t x, int16_t y);
void draw_confirm_dialog(screen_rect origin);

// Ends the program: the frame loop returns and start-up finds the quit flag.
void end_program();
// Draws an OK or Cancel button face of picture 132 at rect relative to the window origin.
void draw_button_face(screen_rect face, screen_rect origin, screen_rect rect);

// ---- What the two small dialogs share ----

enum small_dialog_answer : int16_t { kNoAnswer = 0, kAnswerOk = 1, kAnswerCancel = 2 };
// The button a click (code -1, point relative to the dialog) or a key (100 Return, 101 Escape)
// presses; without cancel only OK answers. A pressed button plays sound 16.
int16_t answer_small_dialog(int16_t code, int16_t x, int16_t y, bool cancel);
// Gives back the UI state the dialog came from (while state is still current), re-bases the
// timers and frees the dialog's window.
void close_small_dialog(int16_t state, int16_t kind);
