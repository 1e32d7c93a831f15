// The encounters' test world: the modal window over a blank town (town 30, whose own text library
// is "testtxt.txt"), the button labels the encounters name, a party the tests fill, and a record
// of every special-encounter window shown, with its lines and labels as the player saw them.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/modal_window.h"
#include "ui/encounter_window.h"
#include "world/char_record.h"
#include "world/folders.h"
#include "world/party_record.h"
#include "world/scenario_file.h"

namespace qtest {

// The lines, labels and picture of one window as drawn.
struct shown_window {
  std::string lines[kDialogLines];
  std::string buttons[kDialogLines];
  int16_t picture = -1;
  bool operator==(const shown_window& other) const {
    for (int i = 0; i < kDialogLines; ++i)
      if (lines[i] != other.lines[i] || buttons[i] != other.buttons[i]) return false;
    return picture == other.picture;
  }
};

class EncounterWorld : public ModalWindow {
 protected:
  void SetUp() override {
    ModalWindow::SetUp();
    init_folders();
    write_data_file("Scripts/textdlogstrs.txt",
                    "begintextlibrary;\n"
                    "1 = \"OK\"; 2 = \"Leave\"; 3 = \"Take\"; 4 = \"Yes\"; 5 = \"Fifth\";\n"
                    "11 = \"Leave it\"; 13 = \"No\"; 16 = \"Push\"; 17 = \"Leave\";\n"
                    "31 = \"Turn\"; 37 = \"Read\"; 38 = \"Leave\"; 49 = \"Rest\";\n"
                    "53 = \"Enter\"; 54 = \"Go Back\"; 166 = \"Join\";\n");
    std::strcpy(g_town.script_name, "test");
    std::strcpy(g_town.name, "Testholm");
    shown().clear();
  }

  // A party member in slot 0..7 on the current level.
  static char_record& put_member(int16_t slot, const char* name, int16_t health = 10) {
    char_record& ch = put_person(slot, 0, name);
    ch.health = health;
    ch.max_health = 20;
    return ch;
  }

  // Every window shown since the last answer_keys, in order.
  static std::vector<shown_window>& shown() {
    static std::vector<shown_window> windows;
    return windows;
  }
  // The keys (scancodes) that answer the windows to come, pressed once the first of them has
  // been drawn; each window takes the keys it needs and leaves the rest to the next.
  static void answer_keys(std::vector<int> keys) {
    shown().clear();
    arm_watchdog();
    on_draw() = [keys, done = false]() mutable {
      note_window();
      if (done) return;
      done = true;
      for (int key : keys) press_key(key);
    };
  }

 private:
  static void note_window() {
    shown_window now;
    for (int i = 0; i < kDialogLines; ++i) {
      now.lines[i] = g_dialog_lines[i];
      now.buttons[i] = g_dialog_buttons[i];
    }
    now.picture = g_dialog_picture;
    if (shown().empty() || !(shown().back() == now)) shown().push_back(now);
  }
};

}  // namespace qtest
