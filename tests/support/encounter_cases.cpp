/*
 * Answers special-encounter windows from a prepared list and records what each one showed.
 * answer() stores the buttons and installs a draw hook, which presses one digit key when a window
 * starts drawing; the encounter listener then logs the answered window and lets the hook act
 * again. Both sides meet in a single static state, which is replaced at set-up, at tear-down and
 * by every answer() call.
 */
#include "support/encounter_cases.h"

#include <cstring>
#include <string>

#include "script/text_libraries.h"
#include "support/scenario_builder.h"
#include "ui/encounter_window.h"
#include "ui/message_log.h"
#include "world/char_record.h"
#include "world/party_record.h"
#include "world/folders.h"
#include "world/scenario_file.h"

namespace qtest {

namespace {

struct answer_state {
  std::vector<int> buttons;
  // Counts the windows answered, so it can run past the end of buttons.
  size_t next = 0;
  bool waiting = true;  // the window now drawn has not been answered yet
  std::vector<std::string> seen;
};

answer_state& state() {
  static answer_state s;
  return s;
}

std::string describe_window(int16_t answer) {
  std::string out;
  for (int i = 0; i < kDialogLines; ++i) {
    const dialog_text_source& source = g_dialog_line_sources[i];
    if (source.library >= 0) {
      out += std::to_string(source.library) + ":" + std::to_string(source.string) + " ";
    } else if (g_dialog_lines[i][0] != '\0') {
      out += "'" + std::string(g_dialog_lines[i]).substr(0, 30) + "' ";
    }
  }
  out += "[";
  bool first = true;
  for (int i = 0; i < kDialogLines; ++i) {
    // Empty buttons are skipped, so a label's place in the brackets need not be its button number.
    if (g_dialog_buttons[i][0] == '\0') continue;
    if (!first) out += " ";
    first = false;
    out += g_dialog_button_labels[i] >= 0 ? std::to_string(g_dialog_button_labels[i]) : "-";
  }
  out += "] -> " + std::to_string(answer);
  return out;
}

// Reads the g_dialog_ globals, so it must run while they still hold the answered window.
void note_answer(int16_t answer) {
  state().seen.push_back(describe_window(answer));
  state().waiting = true;
}

}  // namespace

void EncounterCases::SetUp() {
  ModalWindow::SetUp();
  init_folders();
  std::string labels = "begintextlibrary;";
  // Each label names its own number: 54 becomes "L54".
  for (int n = 1; n <= 300; ++n) labels += " " + std::to_string(n) + " = \"L" + std::to_string(n) + "\";";
  write_data_file("Scripts/textdlogstrs.txt", labels);
  free_text_libraries();  // read again from the files written here
  std::strcpy(g_town.script_name, "test");
  std::strcpy(g_town.name, "Testholm");
  init_message_log();
  init_party_record();
  reset_party_record();
  for (char_record& ch : g_chars) init_char_record(ch);
  g_party.cur_zone = 30;
  g_party.cur_level = 0;
  state() = answer_state{};
  set_encounter_dialog_listener(note_answer);
  // Installs the hook with an empty list, so a test that never calls answer() gets button 1
  // everywhere.
  answer({});
}

void EncounterCases::TearDown() {
  set_encounter_dialog_listener(nullptr);
  state() = answer_state{};
  free_text_libraries();  // the labels written here are not the next test's
  ModalWindow::TearDown();
}

void EncounterCases::answer(std::vector<int> buttons) {
  state() = answer_state{};
  state().buttons = std::move(buttons);
  arm_watchdog();
  on_draw() = [] {
    answer_state& s = state();
    if (!s.waiting) return;
    // The hook runs for every glyph; clearing this first limits it to one press per window.
    s.waiting = false;
    const int button = s.next < s.buttons.size() ? s.buttons[s.next] : 1;
    ++s.next;
    // Every window gets the full watchdog time, not a share of it.
    arm_watchdog();
    press_digit(button);
  };
}

const std::vector<std::string>& EncounterCases::seen() { return state().seen; }

char_record& EncounterCases::member(int16_t slot, const char* name, int32_t x, int32_t y) {
  char_record& ch = put_person(slot, 0, name);
  ch.max_health = 20;
  ch.pos.tile_x = x;
  ch.pos.tile_y = y;
  // Positions count 256 to a square, and 128 is its middle: square 10 gives 2688.
  ch.pos.x = x * 256 + 128;
  ch.pos.y = y * 256 + 128;
  return ch;
}

void EncounterCases::outdoors_at(int32_t x, int32_t y) {
  // The window starts one 48-square section before the party's, but not below 0: square 100 gives
  // 1, square 50 gives 0.
  const auto origin = [](int32_t square) { return square / 48 > 0 ? square / 48 - 1 : 0; };
  use_blank_outdoors(origin(x), origin(y));
  g_party.outdoor_loc = {x, y};
}

}  // namespace qtest
