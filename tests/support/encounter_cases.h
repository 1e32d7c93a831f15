// The fixture of the hard-coded encounter tests: the special-encounter window over a blank town,
// the button labels, answers given by pressing the buttons' digit keys, and a record of every
// window the player answered, written the way the encounter tables write them:
//
//   "87:53"          a numbered text (library 87, string 53); outdoors and in battle zones the
//                    place texts read the section's library (90..98), in a town library 99
//   "'Send Ann.'"    a line the program wrote itself (first 30 characters, quoted)
//   "[54 53]"        the buttons by label number ('-' for a label given as text)
//   "-> 2"           the answer
//
// e.g. {"87:53 [1] -> 1", "99:28 99:29 [2 46 4] -> 3"}. A test sets up the world, calls
// answer({2, 1}) for the buttons to press in the windows to come, runs the case and compares
// seen() with the windows it expects. Each test starts in town 30 (level 0) with a new party
// record, no characters and an empty log.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/modal_window.h"

namespace qtest {

class EncounterCases : public ModalWindow {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The buttons (1..8) to press, one per window to come, in order. Windows beyond the list are
  // answered with button 1, so a case that shows more than expected still ends (and seen()
  // shows what it showed).
  static void answer(std::vector<int> buttons);
  // Every window answered since the last answer(), in order, in the form above.
  static const std::vector<std::string>& seen();
  // Puts a party member (creature type 0) in slot 0..7 on square (x, y) of the current level.
  static char_record& member(int16_t slot, const char* name, int32_t x = 10, int32_t y = 10);
  // Outdoors (mode 10) with the party on outdoor square (x, y) inside a blank loaded window.
  static void outdoors_at(int32_t x, int32_t y);
};

}  // namespace qtest
