/*
 * Puts a question in a modal window and hands the number of the chosen button back to the code
 * that asked. Callers fill the shared line and label buffers; run_encounter_dialog then saves the
 * UI state, switches to kUiSpecial and blocks in a nested frame loop. Drawing lays out the text
 * and stores where each button landed, and the click handler tests points against those areas. An
 * answer is stored, the window is shut and the saved state restored before the loop is told to
 * end, so the state found after the loop tells an answer from a quit.
 */
#include "ui/encounter_window.h"

#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "rules/ability_engine.h"
#include "rules/combat_rounds.h"
#include "script/text_libraries.h"
#include "shell/ambient_effects.h"
#include "shell/anim_state.h"
#include "shell/drawing.h"
#include "shell/frame_draw.h"
#include "shell/frame_loop.h"
#include "shell/map_clicks.h"
#include "shell/sound.h"
#include "ui/hint_callouts.h"
#include "ui/message_log.h"
#include "ui/press_feedback.h"
#include "ui/text_draw.h"
#include "ui/window_frames_draw.h"
#include "ui/window_slots.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/journal.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/pictures.h"
#include "world/scenario_file.h"
#include "world/session_state.h"
#include "world/utilities.h"

char g_dialog_lines[kDialogLines][kDialogTextBytes];
char g_dialog_buttons[kDialogLines][kDialogTextBytes];
screen_rect g_dialog_button_rects[kDialogLines];
int16_t g_dialog_picture = -1;
int16_t g_dialog_fade = 100;
int16_t g_encounter_choice = 0;
dialog_text_source g_dialog_line_sources[kDialogLines];
int16_t g_dialog_button_labels[kDialogLines];

namespace {
encounter_dialog_listener g_dialog_listener = nullptr;
}  // namespace

namespace {

constexpr int16_t kWidth = 697;
constexpr int16_t kHeight = 608;
constexpr int16_t kButtonLabelLibrary = 6;

// Window-relative rectangles (top, left, bottom, right).
constexpr screen_rect kTitleRect = {6, 21, 30, 678};
constexpr int16_t kTextLeft = 184;
constexpr int16_t kTextRight = 664;
constexpr screen_rect kRecordRect = {500, 186, 532, 226};
constexpr screen_rect kRecordCaptionRect = {532, 176, 564, 216};
constexpr screen_rect kRecordFace = {1, 1, 33, 41};  // in interface picture 133
constexpr int16_t kRecordFacePicture = 133;

constexpr int16_t kPictureLeft = 186;
constexpr int16_t kPictureTop = 58;
// The portrait that stands left of the text column, over the side picture, in a frame.
constexpr int16_t kSidePortrait = 268;
constexpr int16_t kSidePortraitLeft = 41;
constexpr int16_t kTextTop = 62;

// Keys as the key commands deliver them.
constexpr int16_t kKeyReturn = 100;
constexpr int16_t kKeyFirstDigit = 200;

// The UI state the window returns to.
int16_t g_saved_ui_state = kUiNone;
// The loaded picture and its number; a number whose load failed is not tried again while the
// window stays open (each failed load counts toward the game's fatal limit).
kit::KGraphic* g_picture = nullptr;
int16_t g_picture_number = -1;
int16_t g_failed_picture = -1;

// Copies a text only if it fits with its zero: 511 characters fill the buffer exactly, 512 are
// refused. A null, empty or overlong text leaves the old content standing, so an empty string
// cannot be used to clear a line.
void copy_text(char* to, const char* text) {
  if (text == nullptr) return;
  const size_t length = strnlen(text, kDialogTextBytes);
  if (length == 0 || length >= static_cast<size_t>(kDialogTextBytes)) return;
  std::memcpy(to, text, length + 1);
}

}  // namespace

void free_dialog_picture() {
  delete g_picture;
  g_picture = nullptr;
  g_picture_number = -1;
  // Forgetting the failed number as well lets the next window try that picture again.
  g_failed_picture = -1;
}

kit::KGraphic* load_dialog_picture() {
  if (g_dialog_picture < 0) return nullptr;
  // A changed number drops the old picture first; otherwise the window would go on showing it.
  if (g_picture != nullptr && g_picture_number != g_dialog_picture) free_dialog_picture();
  if (g_picture == nullptr && g_failed_picture != g_dialog_picture) {
    if (load_pict(g_picture, g_dialog_picture)) {
      g_picture_number = g_dialog_picture;
    } else {
      // Leaves the pointer null after a failure, so that the next draw cannot take a leftover for
      // a loaded picture. A different number is still tried.
      delete g_picture;
      g_picture = nullptr;
      g_failed_picture = g_dialog_picture;
    }
  }
  return g_picture;
}

namespace {

// Every figure on the map stops where it is.
void stop_all_figures() {
  const int16_t last = g_game_mode == kModeOutdoors ? kPartySlots : kCharSlots;
  for (int16_t slot = 0; slot < last; ++slot) {
    char_record& ch = g_chars[slot];
    // Slots with a negative creature type or no health left are passed over, and their animation
    // stays as it is.
    if (ch.creature_type < 0 || ch.health <= 0) continue;
    ch.path_index = -1;
    reset_anim(ch.anim);
    ch.action_state = 0;
  }
}

// Takes the window down and gives the screen underneath its state back.
void shut_window() {
  // The line and label buffers are left filled on purpose: the listener is called after this and
  // may still read them. Emptying them is up to the caller.
  g_ui_state = g_saved_ui_state;
  reset_all_timers();
  close_window(kWinEncounter);
  free_dialog_picture();
  g_dialog_picture = -1;
  reselect_after_dialog();
}

void record_in_journal() {
  char subtitle[80];
  const char* place = nullptr;
  int place_size = 0;  // names read from the scenario file need not end in a zero
  if (g_game_mode == kModeOutdoors) {
    // The section under the party can be null; the subtitle then names no place.
    const outdoor_section_record* section =
        section_of_loc(g_party.outdoor_loc.x, g_party.outdoor_loc.y);
    if (section != nullptr) {
      place = section->name;
      place_size = static_cast<int>(sizeof section->name);
    }
  } else {
    place = g_town.name;
    place_size = static_cast<int>(sizeof g_town.name);
  }
  if (place != nullptr) {
    std::snprintf(subtitle, sizeof subtitle, "Recorded in %.*s:", place_size, place);
  } else {
    std::snprintf(subtitle, sizeof subtitle, "Recorded:");
  }
  record_dialog_lines("Special Encounter", subtitle, kWinEncounter);
}

}  // namespace

void reselect_after_dialog() {
  // With nobody active there is no one to pick, so the selection is left as it is.
  if (char_slot_ok(g_active_char) || no_active_pc()) return;
  int16_t pick = first_active_pc();
  if (is_combat() && char_slot_ok(g_cur_actor)) pick = g_cur_actor;
  select_active_char(pick, 1);
}

bool in_dialog_record_button(int16_t x, int16_t y) { return point_in_rect(x, y, kRecordRect); }

void record_dialog_lines(const char* title, const char* subtitle, int16_t window_kind) {
  const char* texts[kJournalTexts] = {title, subtitle};
  // The title and subtitle take entries 0 and 1 and the lines entries 2 to 9, so kJournalTexts
  // must be at least 10.
  for (int i = 0; i < kDialogLines; ++i) texts[2 + i] = g_dialog_lines[i];
  add_journal_entry(texts);
  // The button's rectangle is relative to the window but the sparkles need screen coordinates. A
  // window at top 50, left 100 turns it into {550, 286, 582, 326}.
  const screen_rect window = get_window_rect(window_kind);
  const screen_rect on_screen = offset_screen_rect(kRecordRect, window.top, window.left);
  add_screen_sparkles(50, 1024, 20, 20, 32, 0, 9, on_screen);
  add_screen_sparkles(50, 1024, 20, -20, 32, 0, 9, on_screen);
}

void draw_dialog_text(const char (*lines)[kDialogTextBytes], const char (*labels)[kDialogTextBytes],
                      int16_t y, int16_t percent, screen_rect rect) {
  const draw_origin origin = {rect.top, rect.left};
  const float alpha = percent / 100.0f;
  set_draw_alpha(alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha));
  for (int i = 0; i < kDialogLines; ++i) {
    if (lines[i][0] == '\0') continue;
    draw_text_in_rect_at(lines[i], kTextWrapped, 15, 3, 2, 1, origin,
                         make_screen_rect(y, kTextLeft, y + 10, kTextRight));
    // The wrapped height is known only after drawing, so g_text_height must be read before any
    // other text is drawn. A line at y 62 that is 40 high puts the next one at 108.
    y = static_cast<int16_t>(y + g_text_height + 6);
  }
  y = static_cast<int16_t>(y + 10);
  for (int i = 0; i < kDialogLines; ++i) {
    // Marks the button as not drawn before its label is looked at, so an area left from an earlier
    // layout cannot take a click.
    g_dialog_button_rects[i].right = -1;
    if (labels[i][0] == '\0') continue;
    char label[kDialogTextBytes + 8];
    // The number comes from the slot, not from a running count, so it agrees with the digit key
    // and the result: labels 0 and 2 alone show as 1 and 3. The 8 extra bytes hold this prefix.
    std::snprintf(label, sizeof label, "%d. %s", i + 1, labels[i]);
    draw_text_in_rect_at(label, kTextWrapped, 15, 3, 2, 1, origin,
                         make_screen_rect(y, kTextLeft, y + 10, kTextRight));
    // The area spans the whole column and reaches 6 below the text. At y 200 with height 20 it
    // covers 200 to 226, and the next button starts at 235, leaving a gap of 9 that belongs to
    // neither.
    g_dialog_button_rects[i] = make_screen_rect(y, kTextLeft, y + g_text_height + 6, kTextRight);
    y = static_cast<int16_t>(y + g_text_height + 15);
  }
  // Opacity is shared drawing state; left alone, the Record button and whatever follows would be
  // drawn faded too.
  set_draw_alpha(1.0f);
}

void draw_dialog_record_button(const char* caption, screen_rect rect) {
  const draw_origin origin = {rect.top, rect.left};
  draw_graphic(g_picture_slots[kRecordFacePicture], kRecordFace,
               offset_screen_rect(kRecordRect, rect.top, rect.left), kBlitPlain, 0, 0);
  draw_text_in_rect_at(caption, kTextOneLine, 15, 3, 2, 1, origin, kRecordCaptionRect);
}

void clear_encounter_dialog() {
  for (int i = 0; i < kDialogLines; ++i) {
    // A zero in the first byte is enough, since a line or button counts as absent when its text is
    // empty. The click areas may stay, because empty labels are skipped before their area is
    // tested.
    g_dialog_lines[i][0] = '\0';
    g_dialog_buttons[i][0] = '\0';
    g_dialog_line_sources[i] = dialog_text_source{};
    g_dialog_button_labels[i] = 0;
  }
  g_dialog_picture = -1;
}

void set_encounter_dialog_text(const char* text, int16_t n) {
  if (n < 0 || n >= kDialogLines) return;
  copy_text(g_dialog_lines[n], text);
  g_dialog_line_sources[n] = dialog_text_source{};
}

void set_encounter_dialog_line(int16_t n, int16_t library, int16_t string) {
  if (n < 0 || n >= kDialogLines) return;
  char text[kDialogTextBytes];
  get_text_string(library, string, text);
  set_encounter_dialog_text(text, n);
  // Has to follow the call above, which resets the source of the line to {-1, -1}.
  g_dialog_line_sources[n] = dialog_text_source{library, string};
}

void set_encounter_dialog_button(const char* text, int16_t n) {
  if (n < 0 || n >= kDialogLines) return;
  copy_text(g_dialog_buttons[n], text);
  g_dialog_button_labels[n] = -1;
}

void set_encounter_dialog_button_text(int16_t n, int16_t number) {
  if (n < 0 || n >= kDialogLines) return;
  char label[kDialogTextBytes];
  // Only the last three digits choose the string: 3012 gives string 12.
  get_text_string(kButtonLabelLibrary, static_cast<int16_t>(number % 1000), label);
  set_encounter_dialog_button(label, n);
  // Written after set_encounter_dialog_button, which marks the label as given directly with -1.
  g_dialog_button_labels[n] = static_cast<int16_t>(number % 1000);
}

void set_encounter_dialog_listener(encounter_dialog_listener listener) {
  g_dialog_listener = listener;
}

void set_encounter_dialog_picture(int16_t number) { g_dialog_picture = number; }

int16_t run_encounter_dialog(bool cancel_ability) {
  // A second window would save kUiSpecial as the state to return to, and the state from before the
  // first would be lost.
  if (g_ui_state == kUiSpecial) {
    add_log_message("Debug error: Tried to make too many dailog boxes", kLogRefusal);
    return 1;
  }
  stop_all_figures();
  if (cancel_ability) {
    g_abil_in_use = 0;
    reset_abil_engine();
  }
  // With no labels at all, no click or key could answer the window. By this point the figures have
  // been stopped and, if asked for, the ability cancelled, even when the window is refused here.
  if (g_dialog_buttons[0][0] == '\0') {
    add_log_message("Error: Tried to create choice dialog without choices.", kLogRefusal);
    return 1;
  }
  g_saved_ui_state = g_ui_state;
  g_ui_state = kUiSpecial;
  open_window(kWinEncounter, kWidth, kHeight);
  for (uint8_t& shown : g_hint_callout_shown) shown = 0;
  // The text starts invisible; ten steps of 10, one each 32 ms, make it fully visible after about
  // a third of a second.
  g_dialog_fade = 0;
  run_frame_loop();
  // shut_window puts the saved state back, and the guard at the top ensures that this was not
  // kUiSpecial. Finding kUiSpecial here thus means that the window is still open.
  if (g_ui_state == kUiSpecial) {
    // The loop ended because the game is quitting: no button was chosen, so the caller gets the
    // first one, the answer that declines wherever there is a choice.
    shut_window();
    return 1;
  }
  if (g_dialog_listener != nullptr) g_dialog_listener(g_encounter_choice);
  return g_encounter_choice;
}

void close_encounter_dialog() {
  // Without this test, a call while no window is open would restore an outdated state and end some
  // other nested loop.
  if (g_ui_state != kUiSpecial) return;
  shut_window();
  g_end_nested_loop = 1;
}

void click_encounter_dialog(int16_t key, int16_t x, int16_t y) {
  if (g_ui_state != kUiSpecial) return;
  // Recording is not an answer: the window stays open unless the same point also lies in a drawn
  // button.
  if (in_dialog_record_button(x, y)) {
    press_feedback(16);
    record_in_journal();
  }
  int16_t chosen = -1;
  for (int16_t i = 0; i < kDialogLines && chosen < 0; ++i) {
    // Skipping empty labels makes the digit of a missing button do nothing. For a present one, key
    // 202 matches index 2 and gives the answer 3.
    if (g_dialog_buttons[i][0] == '\0') continue;
    if (key == kKeyFirstDigit + i || point_in_rect(x, y, g_dialog_button_rects[i])) chosen = i;
  }
  // Return stands for the first button only while label 1 is empty, so with labels filled in order
  // it never settles a real choice.
  if (chosen < 0 && key == kKeyReturn && g_dialog_buttons[1][0] == '\0') chosen = 0;
  if (chosen < 0) return;
  play_sound(12, 255);
  g_encounter_choice = static_cast<int16_t>(chosen + 1);
  close_encounter_dialog();
}

void draw_encounter_dialog(screen_rect rect) {
  const draw_origin origin = {rect.top, rect.left};
  reset_draw_state();
  draw_window_background(kBackgroundLargeScreen, rect);
  draw_outlined_text_at(kTextCentred, 24, "Special Encounter", 0, origin, kTitleRect);
  draw_side_panel_picture(rect);

  // Stays at the top of the column when there is no picture, when loading failed, or when the
  // picture is the side portrait.
  int16_t y = kTextTop;
  if (kit::KGraphic* picture = load_dialog_picture()) {
    int16_t w = 0, h = 0;
    get_pict_size(picture, w, h);
    const bool side = g_dialog_picture == kSidePortrait;
    const int16_t left = side ? kSidePortraitLeft : kPictureLeft;
    const screen_rect at = make_screen_rect(kPictureTop, left, kPictureTop + h, left + w);
    draw_graphic(picture, make_screen_rect(0, 0, h, w), offset_screen_rect(at, rect.top, rect.left),
                 kBlitPlain, 0, 0);
    if (side) {
      draw_frame_box(kFrameNoBackdrop, 1.0f, rect,
                     make_screen_rect(at.top - 5, at.left - 5, at.bottom + 5, at.right + 5));
    } else {
      // An ordinary picture shares the text column and pushes the text down. One 100 high covers
      // 58 to 158 and the text starts at 162.
      y = static_cast<int16_t>(y + h);
    }
  }

  // Also renews the click areas in every frame, so they follow the layout that the player sees.
  draw_dialog_text(g_dialog_lines, g_dialog_buttons, y, g_dialog_fade, rect);
  draw_dialog_record_button("Record", rect);
}

KEEP_SESSION_STATE(g_saved_ui_state, g_dialog_button_labels, g_dialog_button_rects,
                   g_dialog_buttons, g_dialog_fade, g_dialog_line_sources, g_dialog_lines,
                   g_dialog_picture, g_encounter_choice);
KEEP_LOADED_OWNED(g_picture);
KEEP_LOADED_STATE(g_picture_number, g_failed_picture);
