// The settings window.
#include "ui/settings_window.h"

#include <cstdio>
#include <cstring>

#include "shell/frame_loop.h"
#include "shell/game_area.h"
#include "shell/keys.h"
#include "shell/sound.h"
#include "ui/confirm_dialog.h"
#include "ui/hint_callouts.h"
#include "ui/message_log.h"
#include "ui/settings_window_tables.h"
#include "ui/text_draw.h"
#include "ui/window_frames_draw.h"
#include "ui/window_slots.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/party_record.h"
#include "world/session_state.h"

// Edits to the settings fields land in this copy, and g_settings keeps its old values until
// close_settings_window(false) assigns the copy back. open_settings_window refills it each time,
// so edits left over from a cancelled visit do not return.
settings_record g_settings_copy{};
uint8_t g_settings_page = 0;
int16_t g_binding_edited = -1;
int16_t g_settings_old_difficulty = 0;

namespace {

constexpr int16_t kReturnCode = 100;
constexpr int16_t kEscapeCode = 101;
constexpr int16_t kClickSound = 16;
constexpr int16_t kValueShift = 260;  // the value is drawn this far right of its label
constexpr int16_t kDifficulties = 4;
// Rectangles are written top, left, bottom, right: this one is 24 pixels high and 657 wide.
constexpr screen_rect kTitleRect = {6, 21, 30, 678};
constexpr screen_rect kInstructionsRect = {517, 54, 551, 574};

// Binding codes and modifiers that the game keeps for itself: Shift+D opens the typed-command
// entry, Control+O, S and Q load, save and quit.
constexpr int16_t kBindingCodes = 100;
// The order in which bind_pressed_key tries the modifiers for each code. The first match is
// stored, so 0 stands last and a match with a modifier wins over one without.
constexpr int16_t kModifierOrder[] = {1, 2, 3, 4, 0};
constexpr int16_t kCodeD = 4, kCodeO = 15, kCodeQ = 17, kCodeS = 19;
constexpr int16_t kShift = 1, kControl = 2, kCommand = 4;

// Modifier 4 is refused like Control for O, S and Q: code 15 with 2 or 4 is reserved, while 15
// with 1 may be bound. D is refused with modifier 1 alone.
bool reserved(int16_t code, int16_t modifier) {
  if (code == kCodeD && modifier == kShift) return true;
  const bool control = modifier == kControl || modifier == kCommand;
  return control && (code == kCodeO || code == kCodeS || code == kCodeQ);
}

// Gives null for negative rows and for rows 20..25, which the click loop covers but the table does
// not. Its callers test for null before they read the row.
const option_row* row_of(int16_t row) {
  if (row < 0 || row >= kNamedOptionRows) return nullptr;
  return &kOptionRows[row];
}

void click_option_row(int16_t row) {
  const option_row* r = row_of(row);
  if (r == nullptr) return;
  switch (r->kind) {
    case option_kind::kDifficulty:
      // Only a running game has a difficulty to change; it changes at once, the copy with it.
      if (g_game_mode == kModeTitle) return;
      // Four values wrap round: 3 gives (3 + 1) % 4 = 0. The copy and the party's number each step
      // from their own value; settings_option_value shows the party's.
      g_settings_copy.difficulty = static_cast<int16_t>((g_settings_copy.difficulty + 1) % kDifficulties);
      g_party.difficulty = static_cast<int16_t>((g_party.difficulty + 1) % kDifficulties);
      return;
    case option_kind::kToggle: {
      // The member pointer in the table picks the field, so this one case serves every toggle row.
      // A row of this kind must name a field in kOptionRows, since null is not tested here.
      int16_t& v = g_settings_copy.*(r->field);
      v = v == 0 ? 1 : 0;
      return;
    }
    case option_kind::kThreeWay: {
      int16_t& v = g_settings_copy.*(r->field);
      // For 2 this gives 3 % 3 = 0. For -5 the inner remainder is -4 % 3 = -1, as C++ keeps the
      // sign of the dividend; adding 3 and taking the remainder again gives 2.
      v = static_cast<int16_t>(((v + 1) % 3 + 3) % 3);  // a damaged negative value comes back to 0..2
      return;
    }
    case option_kind::kKeyboard:
      g_settings_page = kSettingsKeyboardPage;
      return;
    case option_kind::kNone:
    case option_kind::kHeading:
      return;
  }
}

void close_with_sound(bool cancelled) {
  play_sound(kClickSound, 255);
  close_settings_window(cancelled);
}

// Return and OK are handled by the caller before this runs. Escape depends on the wait: with no
// command waiting it cancels the window, with one waiting it removes that command's shortcut and
// the window stays open. A click on Cancel closes the window in both cases.
void click_keyboard_page(int16_t code, int16_t x, int16_t y) {
  const bool mouse = code == -1;
  if ((mouse && point_in_rect(x, y, kSettingsCancel)) || (code == kEscapeCode && g_binding_edited < 0)) {
    close_with_sound(true);
    return;
  }
  if (code == kEscapeCode) {
    // Code 0 is what draw_keyboard_page shows as "No Shortcut". The index is not negative here,
    // because Escape with nothing waiting has already returned above.
    g_settings_copy.binding_codes[g_binding_edited] = 0;
    g_settings_copy.modifiers[g_binding_edited] = 0;
    g_binding_edited = -1;
    return;
  }
  if (!mouse) return;
  for (int16_t slot = 0; slot < kSettingsBindingSlots; ++slot) {
    // The name is tested because more slots have places than commands. Slots 36 and 37 are
    // unnamed, and their places (tops 374 and 392, second column) are those of Restore Defaults
    // and Edit Game Settings; skipping them lets the click reach the tests below the loop.
    if (settings_binding_name(slot)[0] == '\0' || !point_in_rect(x, y, settings_binding_rect(slot))) continue;
    play_sound(kClickSound, 255);
    if (g_binding_edited < 0) {
      g_binding_edited = slot;
    } else {
      // A second command while one waits clears the waiting one instead of moving the wait.
      g_settings_copy.binding_codes[g_binding_edited] = 0;
      g_settings_copy.modifiers[g_binding_edited] = 0;
      g_binding_edited = -1;
    }
    return;
  }
  if (point_in_rect(x, y, kSettingsRestoreDefaults)) {
    // The defaults give only two bindings a modifier: every other one is cleared first, so a
    // key bound with Shift or Control does not keep its modifier on the default key.
    std::memset(g_settings_copy.modifiers, 0, sizeof g_settings_copy.modifiers);
    set_default_key_bindings(g_settings_copy);
  } else if (point_in_rect(x, y, kSettingsEditGame)) {
    g_settings_page = kSettingsOptionsPage;
  }
}

void draw_options_page(draw_origin at) {
  for (int16_t row = 0; row < kNamedOptionRows; ++row) {
    const option_row& r = kOptionRows[row];
    if (r.label[0] == '\0') continue;
    screen_rect place = settings_option_rect(row);
    if (r.kind == option_kind::kHeading) {
      // Shifts the local rectangle for drawing; settings_option_rect still gives the unshifted
      // place, which is what clicks are tested against.
      place.top = static_cast<int16_t>(place.top - 3);
      place.bottom = static_cast<int16_t>(place.bottom - 3);
      draw_text_in_rect_at(r.label, kTextOneLine, 16, 8, 7, 6, at, place);
    } else {
      draw_text_in_rect_at(r.label, kTextOneLine, 12, 8, 7, 6, at, place);
    }
    const char* value = settings_option_value(row);
    if (value[0] == '\0') continue;
    screen_rect value_place = settings_option_rect(row);
    // The value starts at 70 + 260 = 330, inside the row's click area of 70..550, so a click on
    // the beginning of the value cycles the row as well.
    value_place.left = static_cast<int16_t>(value_place.left + kValueShift);
    value_place.right = static_cast<int16_t>(value_place.right + kValueShift);
    draw_text_in_rect_at(value, kTextOneLine, 12, 3, 2, 1, at, value_place);
  }
}

void draw_keyboard_page(draw_origin at) {
  char text[96];
  for (int16_t slot = 0; slot < kSettingsBindingSlots; ++slot) {
    const char* name = settings_binding_name(slot);
    if (name[0] == '\0') continue;
    const screen_rect place = settings_binding_rect(slot);
    if (slot == g_binding_edited) {
      std::snprintf(text, sizeof text, "%s - Type Shortcut", name);
      draw_text_in_rect_at(text, kTextOneLine, 12, 31, 0, 0, at, place);
      continue;
    }
    // This text stands when the code is 0, since get_binding_name is then not called.
    char key[kBindingNameBytes] = "No Shortcut";
    const int16_t code = g_settings_copy.binding_codes[slot];
    if (code != 0) get_binding_name(code, key, g_settings_copy.modifiers[slot]);
    std::snprintf(text, sizeof text, "%s - %s", name, key);
    draw_text_in_rect_at(text, kTextOneLine, 12, 3, 2, 1, at, place);
  }
  draw_text_in_rect_at("Restore Defaults", kTextOneLine, 12, 3, 2, 1, at, kSettingsRestoreDefaults);
  draw_text_in_rect_at("Edit Game Settings", kTextOneLine, 12, 3, 2, 1, at, kSettingsEditGame);
  const char* help =
      g_binding_edited < 0
          ? "Click on a command to change (or remove) the keyboard shortcut. Some combinations "
            "(Control-O,S,Q and Shift-D) are reserved. Press the OK button when done."
          : "Type the new keyboard shortcut, or press Escape to not have a shortcut. You can use "
            "the Shift, Control, or Option key.";
  draw_text_in_rect_at(help, kTextWrapped, 10, 3, 2, 1, at, kInstructionsRect);
}

}  // namespace

screen_rect settings_option_rect(int16_t row) {
  return make_screen_rect(86 + 18 * row, 70, 104 + 18 * row, 550);
}

screen_rect settings_binding_rect(int16_t slot) {
  // Twenty slots to a column: slot 25 is row 5 of column 1, so its top is 86 + 90 = 176 and its
  // left edge 70 + 262 = 332.
  const int row = slot % 20, col = slot / 20;
  return make_screen_rect(86 + 18 * row, 70 + 262 * col, 104 + 18 * row, 325 + 262 * col);
}

const char* settings_binding_name(int16_t slot) {
  // The draw and click loops run to slot 53, past the end of the name table. The empty string
  // returned here is their sign to skip a slot.
  if (slot < 0 || slot >= kBindings) return "";
  return kBindingNames[slot];
}

const char* settings_option_label(int16_t row) {
  const option_row* r = row_of(row);
  return r == nullptr ? "" : r->label;
}

const char* settings_option_value(int16_t row) {
  const option_row* r = row_of(row);
  if (r == nullptr) return "";
  // Tested before the field, because the difficulty row has a null field and would otherwise show
  // nothing.
  if (r->kind == option_kind::kDifficulty) {
    if (g_game_mode == kModeTitle) return "Load a saved game to change this.";
    const int16_t d = g_party.difficulty;
    return d >= 0 && d < kDifficulties ? kDifficultyNames[d] : "";
  }
  if (r->field == nullptr) return "";
  const int16_t v = g_settings_copy.*(r->field);
  // Toggle rows give two texts, so values[2] is null for them and a stored 2 shows an empty value.
  // The range test must come first, as it guards the index.
  if (v < 0 || v > 2 || r->values[v] == nullptr) return "";
  return r->values[v];
}

void open_settings_window(int16_t page) {
  g_binding_edited = -1;
  g_settings_copy = g_settings;
  clear_hint_callouts();
  // A page number other than the keyboard's opens the options.
  g_settings_page = page == kSettingsKeyboardPage ? kSettingsKeyboardPage : kSettingsOptionsPage;
  g_ui_state = kUiSettings;
  open_window(kWinSettings, kLargeScreenSize.right, kLargeScreenSize.bottom);
  // close_settings_window compares against this, because a click on the difficulty row changes
  // g_party at once.
  g_settings_old_difficulty = g_party.difficulty;
}

void close_settings_window(bool cancelled) {
  close_window(kWinSettings);
  g_ui_state = kUiNone;
  reset_all_timers();
  g_binding_edited = -1;
  if (cancelled) return;
  // The assignment comes before the layout, the save and the sound test, so that they work from
  // the new settings.
  g_settings = g_settings_copy;
  layout_game_area();
  // A file that cannot be written is said in the log, and play goes on.
  save_settings(g_settings);
  if (g_settings.background_sounds_off == 0)
    update_background_sound();
  else
    stop_background_sounds();
  // Compares the end result, not the clicks: four clicks bring the difficulty back to where it
  // began, and the creatures are then left alone.
  if (g_party.difficulty != g_settings_old_difficulty) {
    // The creatures' difficulty scaling follows the new difficulty.
    for (int16_t slot = kFirstCreatureSlot; slot < kCharSlots; ++slot)
      if (char_slot_used(slot)) change_char_level(g_chars[slot], 0);
  }
}

void click_settings_window(int16_t code, int16_t x, int16_t y) {
  const bool mouse = code == -1;
  // Tested before the page is looked at, so Return and OK accept the window from either page, even
  // while a command waits for its key; the close then drops the wait.
  if (code == kReturnCode || (mouse && point_in_rect(x, y, kSettingsOk))) {
    close_with_sound(false);
    return;
  }
  if (g_settings_page == kSettingsKeyboardPage) {
    click_keyboard_page(code, x, y);
    return;
  }
  if (code == kEscapeCode || (mouse && point_in_rect(x, y, kSettingsCancel))) {
    close_with_sound(true);
    return;
  }
  if (!mouse) return;
  // Rows are 18 pixels high from 86 down, so a click at y 150 falls in row 3 (140..158). Empty
  // rows and headings are found too, but click_option_row does nothing for them.
  for (int16_t row = 0; row < kSettingsOptionRows; ++row)
    if (point_in_rect(x, y, settings_option_rect(row))) {
      click_option_row(row);
      return;
    }
}

void bind_pressed_key(int16_t kit_key) {
  // Without a waiting command the key is ignored; the test also keeps the index within the binding
  // arrays for the writes below.
  if (g_binding_edited < 0 || g_binding_edited >= kBindings) return;
  for (int16_t code = 0; code < kBindingCodes; ++code) {
    for (int16_t modifier : kModifierOrder) {
      if (!key_matches_binding(kit_key, code, modifier)) continue;
      // Returning here ends the whole search, so a reserved combination is not stored under a
      // later modifier such as 0.
      if (reserved(code, modifier)) return;  // refused: the binding keeps waiting
      g_settings_copy.binding_codes[g_binding_edited] = code;
      g_settings_copy.modifiers[g_binding_edited] = modifier;
      g_binding_edited = -1;
      return;
    }
  }
}

void draw_settings_window(screen_rect origin) {
  const draw_origin at = origin_of(origin);
  draw_window_background(kBackgroundLargeScreen, origin);
  const char* title = g_settings_page == kSettingsKeyboardPage ? "Customize the Keyboard" : "Quellan 3 Settings";
  draw_text_in_rect_at(title, kTextCentred, 24, 31, 27, 27, at, kTitleRect);
  draw_button_face(kOkButtonFace, origin, kSettingsOk);
  draw_button_face(kCancelButtonFace, origin, kSettingsCancel);
  if (g_settings_page == kSettingsKeyboardPage)
    draw_keyboard_page(at);
  else
    draw_options_page(at);
  reset_draw_state();
}

KEEP_SESSION_STATE(g_binding_edited, g_settings_copy, g_settings_old_difficulty, g_settings_page);
