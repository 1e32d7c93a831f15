/*
 * Shows a small question or notice and carries out the answer. Opening stores the type, the value
 * and the UI state to return to in globals. A click or key is first reduced to OK, Cancel or no
 * answer; then the dialog closes, and after that the action for its type runs. The button, closing
 * and answer helpers take their rectangles, states and flags as arguments, so other windows can
 * share them.
 */
#include "ui/confirm_dialog.h"

#include <cstring>

#include "rules/combat_start.h"
#include "rules/damage.h"
#include "script/script_hosts.h"
#include "script/text_libraries.h"
#include "shell/drawing.h"
#include "shell/frame_draw.h"
#include "shell/frame_loop.h"
#include "shell/save_thumbnail.h"
#include "shell/sound.h"
#include "ui/save_load_screen.h"
#include "ui/screens.h"
#include "ui/text_draw.h"
#include "ui/title_screen.h"
#include "ui/window_frames_draw.h"
#include "ui/window_slots.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/items.h"
#include "world/outdoor_groups.h"
#include "world/party_record.h"
#include "world/saved_games.h"
#include "world/session_state.h"

int16_t g_confirm_type = 0;
// For the outdoor group questions this is an index into g_party.outdoor_groups.
int16_t g_confirm_value = 0;
// The slot that kConfirmRemoveMember acts on; -1 means none, and remove_member ignores it.
int16_t g_delete_char = -1;
uint8_t g_quit_after_save = 0;

namespace {

constexpr screen_rect kQuestionRect = {39, 39, 115, 332};
constexpr int kShortQuestion = 100;  // characters; a longer question is drawn smaller

// Kills the character while the record still has its creature type, and clears the type
// afterwards.
void remove_member(int16_t slot) {
  if (slot < 0 || slot >= kPartySlots) return;
  kill_char(slot, 1);
  g_chars[slot].creature_type = -1;
}

// The group in question, or null when the stored index is out of range; both answers then do
// nothing.
outdoor_group_record* confirmed_group() {
  if (g_confirm_value < 0 || g_confirm_value >= kOutdoorGroups) return nullptr;
  return &g_party.outdoor_groups[g_confirm_value];
}

void act_on_ok(int16_t type) {
  switch (type) {
    case kConfirmBackToTitle:
      return_to_title();
      break;
    case kConfirmOverwriteSave:
      save_game(g_save_slot, g_save_name);
      break;
    case kConfirmQuitOrSave:
      // The dialog is already closed at this point, so g_ui_state is the state it was opened from
      // and the save screen gets that one to return to.
      open_save_load_screen(0, g_ui_state);
      g_quit_after_save = 1;
      break;
    case kConfirmQuitInCombat:
      end_program();
      break;
    case kConfirmRemoveMember:
      remove_member(g_delete_char);
      break;
    case kConfirmDiscardItem:
      g_carried_item.item_type = -1;
      break;
    case kConfirmAvoidGroup:
    case kConfirmAvoidGroupToo:
      if (confirmed_group() != nullptr) remove_outdoor_group(g_confirm_value);
      break;
    default:
      break;
  }
}

// Cancel is a real choice for some types: it quits without saving, or it starts the battle with
// the group that OK would have removed.
void act_on_cancel(int16_t type) {
  switch (type) {
    case kConfirmQuitOrSave:
      end_program();
      break;
    case kConfirmAvoidGroup:
    case kConfirmAvoidGroupToo:
      if (outdoor_group_record* group = confirmed_group()) {
        start_outdoor_battle(group->encounter, -1);
        g_battle_group = g_confirm_value;
      }
      break;
    default:
      break;
  }
}

}  // namespace

// Code 100 stands for OK and 101 for Cancel. With cancel false, neither code 101 nor a click on
// the Cancel place gives an answer. The sound plays just for a real answer.
int16_t answer_small_dialog(int16_t code, int16_t x, int16_t y, bool cancel) {
  const bool mouse = code == -1;
  int16_t answer = kNoAnswer;
  if (code == 100 || (mouse && point_in_rect(x, y, kSmallDialogOk)))
    answer = kAnswerOk;
  else if (cancel && (code == 101 || (mouse && point_in_rect(x, y, kSmallDialogCancel))))
    answer = kAnswerCancel;
  if (answer != kNoAnswer) play_sound(16, 255);
  return answer;
}

void close_small_dialog(int16_t state, int16_t kind) {
  // Restores the earlier state if this dialog is still the current one; a state set by something
  // else in the meantime is kept.
  if (g_ui_state == state) g_ui_state = g_return_ui_state;
  reset_all_timers();
  close_window(kind);
}

void end_program() {
  g_loop_running = 0;
  g_quit_flag = 1;
}

void draw_button_face(screen_rect face, screen_rect origin, screen_rect rect) {
  draw_graphic_at(g_picture_slots[132], kBlitTinted, 0, {origin.top, origin.left}, face, rect);
}

void open_confirm_dialog(int16_t return_state, int16_t type, int16_t value) {
  g_return_ui_state = return_state;
  g_confirm_type = type;
  if (type == kConfirmQuitOrSave) {
    // The save screen that may follow shows the map as it is now, before the dialog covers it.
    fill_save_header();
    capture_save_thumbnail();
  }
  g_ui_state = kUiConfirm;
  open_window(kWinConfirm, kSmallDialogSize.right, kSmallDialogSize.bottom);
  g_confirm_value = value;
}

void close_confirm_dialog() { close_small_dialog(kUiConfirm, kWinConfirm); }

void click_confirm_dialog(int16_t code, int16_t x, int16_t y) {
  const int16_t type = g_confirm_type;
  // Types below kFirstNoticeType are questions with two buttons, the rest are notices with OK
  // alone. draw_confirm_dialog uses the same test, so the drawn buttons and the accepted answers
  // agree.
  const int16_t answer = answer_small_dialog(code, x, y, type < kFirstNoticeType);
  if (answer == kNoAnswer) return;
  close_confirm_dialog();  // the action starts from the state the dialog came from
  if (answer == kAnswerOk)
    act_on_ok(type);
  else
    act_on_cancel(type);
}

void draw_confirm_dialog(screen_rect origin) {
  draw_window_background(0, origin);
  draw_button_face(kOkButtonFace, origin, kSmallDialogOk);
  if (g_confirm_type < kFirstNoticeType) draw_button_face(kCancelButtonFace, origin, kSmallDialogCancel);
  char question[kTextBufferBytes];
  get_text_string(4, g_confirm_type, question);
  const bool short_text = std::strlen(question) <= kShortQuestion;
  screen_rect rect = kQuestionRect;
  // A question of up to 100 characters is drawn at size 20 with its box moved up 16, from 39..115
  // to 23..99. A longer one gets size 14 and moves up 2, to 37..113.
  const int16_t up = short_text ? 16 : 2;
  rect.top = static_cast<int16_t>(rect.top - up);
  rect.bottom = static_cast<int16_t>(rect.bottom - up);
  draw_text_in_rect_at(question, kTextWrapped, short_text ? 20 : 14, 3, 2, 1,
                       {origin.top, origin.left}, rect);
}

KEEP_SESSION_STATE(g_confirm_type, g_confirm_value, g_delete_char, g_quit_after_save);
