/*
 * Builds and runs the encounter windows: place texts, fixed library texts, canned questions and
 * pickup offers. They share one dialog, so it is cleared first, then filled with picture, lines
 * and buttons, and run last; the result is the number of the button pressed, counted from 1.
 * Numbered place texts go through show_special_dialog, which asks place_text_library where the
 * party's texts are. A once pointer refers to a flag byte that is nonzero when the encounter is
 * done; null means that no flag is kept.
 */
#include "encounters/encounter_helpers.h"

#include "script/text_libraries.h"
#include "shell/sound.h"
#include "ui/encounter_window.h"
#include "ui/message_log.h"
#include "world/game_state.h"
#include "world/inventory.h"
#include "world/party_record.h"
#include "world/utilities.h"

namespace {

constexpr int16_t kTownOwnLibrary = 99;
// The nine loaded sections take libraries 90 to 98, three to a row, just below the town's own 99.
constexpr int16_t kFirstSectionLibrary = 90;
constexpr int16_t kBriefingLibrary = 22;
constexpr int16_t kPlotLibrary = 19;
constexpr int16_t kBriefingPicture = 268;
constexpr int16_t kOkLabel = 1;
constexpr int16_t kSectionSquares = 48;

void set_text_line(int16_t line, int16_t library, int16_t string) {
  set_encounter_dialog_line(line, library, string);
}

int16_t run_with_ok() {
  set_encounter_dialog_button_text(0, kOkLabel);
  return run_encounter_dialog(true);
}

// A canned question: in combat (unless it asks there too) the combat text alone and false;
// otherwise the question with its two buttons, true when the second was pressed.
bool ask_canned(const char* text, const char* combat_text, int16_t button1, int16_t button2) {
  if (combat_text != nullptr && is_combat()) {
    show_message_box(combat_text);
    return false;
  }
  clear_encounter_dialog();
  set_encounter_dialog_text(text, 0);
  set_encounter_dialog_button_text(0, button1);
  set_encounter_dialog_button_text(1, button2);
  // Buttons are set from index 0 but reported from 1, so 2 is the second button; any other result
  // counts as no.
  return run_encounter_dialog(true) == 2;
}

}  // namespace

// The pointer leads straight into the party record, so writing through it sets the flag. Passed on
// as a once argument, the null of a bad row or column behaves as no flag, and the encounter is
// shown each time.
uint8_t* sdf_flag(int16_t row, int16_t column) {
  if (!is_sdf_in_range(row, column)) {
    add_log_message("Error: Accessed out of range Stuff Done Flag.", kLogRefusal);
    return nullptr;
  }
  return &g_party.sdf[row][column];
}

int16_t place_text_library() {
  // A battle zone entered from outdoors counts as outdoors here, even though the mode is then town
  // or combat.
  const bool outdoor_texts =
      g_game_mode == kModeOutdoors ||
      ((g_game_mode == kModeTown || is_combat()) && in_battle_zone());
  if (!outdoor_texts) return kTownOwnLibrary;
  // The position in squares becomes a section, then an offset from the first loaded one: x 100 is
  // section 2, and with origin 1 that is column 1. In row 2 the library is 90 + 1 + 6 = 97.
  const int32_t column = g_party.outdoor_loc.x / kSectionSquares - g_party.outdoor_origin.x;
  const int32_t row = g_party.outdoor_loc.y / kSectionSquares - g_party.outdoor_origin.y;
  if (column < 0 || column > 2 || row < 0 || row > 2) {
    add_log_message("Error: The party is outside the loaded outdoor sections.", kLogRefusal);
    return -1;
  }
  return static_cast<int16_t>(kFirstSectionLibrary + column + 3 * row);
}

void get_place_text(int16_t n, char* out) {
  // Emptied first, so the caller has a valid string even when no library is found.
  out[0] = '\0';
  const int16_t library = place_text_library();
  if (library >= 0) get_text_string(library, n, out);
}

int16_t show_special_dialog(uint8_t* once, int16_t first, int16_t count, int16_t button1,
                            int16_t button2, int16_t button3, int16_t picture) {
  // The value -1 tells callers that no window was shown, which no button number can be mistaken
  // for.
  if (once != nullptr && *once != 0) return -1;
  clear_encounter_dialog();
  if (picture > 0) set_encounter_dialog_picture(picture);
  set_encounter_dialog_button_text(0, button1);
  if (button2 > 0) set_encounter_dialog_button_text(1, button2);
  if (button3 > 0) set_encounter_dialog_button_text(2, button3);
  for (int16_t i = 0; i < count; ++i) {
    const int16_t library = place_text_library();
    if (library < 0) continue;
    const int16_t string = static_cast<int16_t>(first + i);
    if (i < kDialogLines) {
      set_encounter_dialog_line(i, library, string);
    } else {
      char text[kDialogTextBytes];  // lines past the eighth are fetched and dropped
      get_text_string(library, string, text);
    }
  }
  // With only an OK button, result 1 marks the flag; with a second button, result 1 is a refusal
  // and leaves it clear.
  const int16_t result = run_encounter_dialog(true);
  // Declining a choice (button 1) leaves the encounter to be offered again.
  if (once != nullptr && !(result == 1 && button2 > 0)) *once = 1;
  clear_encounter_dialog();
  return result;
}

bool ask_special_yes_no(int16_t first, int16_t count) {
  // Button 1 carries label 13 and button 2 label 4; only the second is a yes. No flag is passed,
  // so the question is asked on every call.
  return show_special_dialog(nullptr, first, count, 13, 4, 0, -1) == 2;
}

int16_t show_special_once(uint8_t* once, int16_t count, int16_t picture, int16_t first) {
  return show_special_dialog(once, first, count, kOkLabel, 0, 0, picture);
}

int16_t show_special_texts(int16_t count, int16_t picture, int16_t first) {
  return show_special_dialog(nullptr, first, count, kOkLabel, 0, 0, picture);
}

int16_t show_special_text(int16_t library, int16_t string) {
  clear_encounter_dialog();
  set_text_line(0, library, string);
  return run_with_ok();
}

int16_t show_special_text_pair(int16_t library1, int16_t string1, int16_t library2,
                               int16_t string2) {
  clear_encounter_dialog();
  set_text_line(0, library1, string1);
  // A second string of 0 or below means one line only. In show_briefing, string 0 is a real text
  // and only a negative number leaves the line out.
  if (string2 > 0) set_text_line(1, library2, string2);
  return run_with_ok();
}

void show_special_text_once(uint8_t* once, int16_t library, int16_t string, int16_t second) {
  if (once != nullptr) {
    if (*once != 0) return;
    *once = 1;  // before the window opens: a refused window does not offer it again
  }
  if (second > 0) {
    show_special_text_pair(library, string, library, second);
  } else {
    show_special_text(library, string);
  }
}

int16_t show_briefing(int16_t a, int16_t b) {
  clear_encounter_dialog();
  set_encounter_dialog_picture(kBriefingPicture);
  set_text_line(0, kBriefingLibrary, a);
  if (b >= 0) set_text_line(1, kBriefingLibrary, b);
  return run_with_ok();
}

int16_t show_message_box(const char* text) {
  clear_encounter_dialog();
  set_encounter_dialog_text(text, 0);
  return run_with_ok();
}

bool ask_push_stone_button() {
  return ask_canned(
      "There is a large button here. It's a carefully carved disk of stone, which will sink into "
      "the stone when pressed. Do you?",
      "There is a large button here. It's a carefully carved disk of stone, which will sink into "
      "the stone when pressed. Since you're busy in combat, though, you don't have time to push "
      "it.",
      16, 17);
}

bool ask_read_scroll_shelves() {
  return ask_canned(
      "There are several parchment scrolls on these shelves. You examine them briefly. They're "
      "covered with strange writing.",
      "There are several parchment scrolls on these shelves. You examine them briefly. They're "
      "covered with strange writing. Since you're busy in combat, you don't have time to read "
      "them.",
      37, 38);
}

bool ask_read_thick_book() {
  return ask_canned(
      "There is a thick book on this pedestal. The thick papyrus pages are covered with dense, "
      "strange writing.",
      "There is a thick book on this pedestal. The thick papyrus pages are covered with dense, "
      "strange writing. Since you're busy in combat, though, you don't have time to read them.",
      37, 38);
}

bool ask_turn_cavewood_wheel() {
  const bool turned = ask_canned(
      "There is a large, cavewood wheel here, with a long length of iron chain wrapped around it "
      "several times. The chain then goes from the wheel into a hole in the ground.",
      "There is a large, cavewood wheel here, with a long length of iron chain wrapped around it "
      "several times. The chain then goes from the wheel into a hole in the ground. Since you're "
      "busy in combat, though, you don't have time to turn it.",
      2, 31);
  // Played only after the player agrees; in combat ask_canned answers false, so there is no sound.
  if (turned) play_sound(21, 255);
  return turned;
}

bool ask_enter_portal() {
  // The null combat text makes this question available in combat too. Label 53 is on the second
  // button, so that is the one that enters.
  return ask_canned("There is a shimmering portal here. Do you want to enter it?", nullptr, 54,
                    53);
}

int16_t show_vision() {
  clear_encounter_dialog();
  set_encounter_dialog_text(
      "You suddenly feel slightly dizzy. A vision floats before your eyes ...", 0);
  set_text_line(1, kPlotLibrary, static_cast<int16_t>(250 + get_ran(1, 0, 6)));
  return run_with_ok();
}

// True means the offer needs nothing more from the caller now: it was taken, had been taken
// before, or there was no room. False means it was declined or the special item number is out of
// range.
bool offer_pickup(int16_t special_item, int16_t item_type, uint8_t* once, int16_t first,
                  int16_t count, int16_t coins) {
  if (special_item >= 100) {
    add_log_message("Special item out of range.", kLogRefusal);
    return false;
  }
  if (once != nullptr && *once != 0) return true;
  // The flag is withheld from the dialog, which would mark it on acceptance, before it is known
  // whether the item fits.
  if (show_special_dialog(nullptr, first, count, 11, 3, 0, -1) == 1) return false;
  // The item is tried before anything else is given. If it does not fit, no coins or special item
  // are handed out and the flag stays clear, so a later attempt yields the whole reward once.
  if (item_type > 0 && !reward_give(item_type)) {
    add_log_message("Not enough room to carry this item.", kLogRefusal);
    return true;
  }
  change_coins(coins, 1);
  // A negative number means no special item; numbers from 100 up were turned away at the start.
  if (special_item >= 0) change_spec_item(special_item, 1);
  if (once != nullptr) *once = 1;
  return true;
}
