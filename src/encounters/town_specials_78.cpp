// The specials of towns 78 and 79: the test of town 79 sends one character ahead, and its gate
// lets the party through only when SDF 78,13 records that the test was passed; hidden switches
// click. Their numbered texts are in text library 63.
#include "encounters/case_tables.h"
#include "encounters/encounter_helpers.h"
#include "encounters/encounter_terms.h"
#include "encounters/party_actions.h"
#include "encounters/spell_study.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "world/char_record.h"
#include "world/map_geometry.h"

using namespace terms;

namespace {

// Runs two linked towns, each with its own entry function that tries its tables before its switch
// and returns true even for a special it has no case for. The towns share state through the flags:
// SDF 78,13 governs both the gate of town 79 and its hidden switch at special 17. The sending and
// the gate are a pair, the first moving a character ahead and the second calling for those sent to
// rejoin.
constexpr door_row kDoors78[] = {
    {14, 79, 30, 12, 1},
    {15, 79, 35, 12, 3},
};
constexpr door_row kDoors79[] = {
    {14, 78, 17, 13, 0},
    {15, 78, 48, 13, 0},
};

constexpr find_row kFinds78[] = {
    {3, 20, 1, 52},
};

// Text 63:N alone.
struct sign_row {
  int16_t special;
  int16_t string;
};
constexpr sign_row kSigns78[] = {
    {30, 5},
    {31, 6},
    {32, 7},
};

constexpr int16_t kDefense = 13;  // the base skill the scrolls raise

void click() {
  log_text("Click.", 2);
  play_sound(16, 255);
}

// The scrolls raise a base skill of slots 0-3, present or not.
void scroll_shelves() {
  if (!ask_read_scroll_shelves()) return;
  // The total is the whole party's, and exactly 15 is enough. Below that nothing is raised and SDF
  // 78,1 stays as it was.
  if (party_arcane_lore_total() >= 15) {
    for (int16_t slot = 0; slot < 4; ++slot) ++g_chars[slot].stats_innate[kDefense];
    text(63, 9);
    set_sdf(78, 1, 20);
  } else {
    text(63, 10);
  }
}

// The offer takes 100 experience, written directly, from each of slots 0-3 above 1000.
void draining_offer() {
  mark_area();
  if (sdf(78, 12) != 0) return;
  if (dialog(26, 1, 2, 102) != 2) return;
  text(63, 14);
  for (int16_t slot = 0; slot < 4; ++slot)
    if (g_chars[slot].xp > 1000) g_chars[slot].xp = static_cast<uint16_t>(g_chars[slot].xp - 100);
}

bool sign78(int16_t special) {
  for (const sign_row& row : kSigns78) {
    if (row.special != special) continue;
    text(63, row.string);
    return true;
  }
  return false;
}

void sending_ahead() {
  mark_area();
  if (sdf(79, 11) != 0) return;
  // Answer 1 declines and leaves the flag clear, so the offer is made again next time.
  if (dialog(20, 1, 54, 53) == 1) return;
  text(63, 25);
  // The flag that closes the offer is set only if the call reports success; otherwise the player
  // can try again.
  if (send_char_ahead(16, 17)) set_sdf(79, 11, 1);
}

void test_gate() {
  mark_area();
  if (sdf(78, 13) == 0) {
    log_text("The gate refuses to open for you. The test has not been passed.", 2);
    return;
  }
  set_sdf(79, 1, 20);
  set_sdf(79, 2, 20);
  set_sdf(79, 22, 1);
  text(63, 20);
  rejoin_sent_chars(12, 17);
}

}  // namespace

bool town_specials_78(int16_t special) {
  // The first table that matches ends the call, so the switch sees only specials that none of the
  // three handled.
  if (run_row(kDoors78) || run_row(kFinds78) || sign78(special)) return true;
  switch (special) {
    case 1:
      scroll_shelves();
      return true;
    case 2:
      texts(63, 11, 12);
      set_sdf(78, 2, 20);
      hidden_group(6);
      return true;
    case 4:
    case 5:
    case 6:
      set_sdf(78, special, 20);
      text(63, 17);
      // Specials 4, 5 and 6 bring out groups 1, 2 and 3.
      hidden_group(static_cast<int16_t>(special - 3));
      return true;
    case 11:
      mark_area();
      if (dialog(32, 1, 54, 53) == 2) text(63, 2);
      return true;
    case 16:
      draining_offer();
      return true;
    case 20:
      // The terrain itself records whether the switch was used: once it is 264 this test fails, so
      // there is no second click. Specials 21 and 22 work the other way, clearing a square that is
      // not yet 0.
      if (get_terrain_at(32, 28) == 0) {
        click();
        terrain(32, 28, 264);
        terrain(32, 29, 264);
      }
      return true;
    case 21:
      if (get_terrain_at(40, 9) != 0) {
        terrain(40, 9, 0);
        click();
      }
      return true;
    case 22:
      if (get_terrain_at(15, 14) != 0) {
        click();
        terrain(15, 14, 0);
      }
      return true;
  }
  return true;
}

bool town_specials_79(int16_t special) {
  if (run_row(kDoors79)) return true;
  switch (special) {
    case 1:
      sending_ahead();
      return true;
    case 2:
      test_gate();
      return true;
    case 3:
      text(63, 23);
      hidden_group(1);
      set_sdf(79, 3, 20);
      return true;
    case 11:
      if (ask_read_thick_book()) {
        award_medal(13);
        find(25, 2, {.item = 593}, flag(79, 9));
      }
      return true;
    case 17:
      // The switch answers only after the test is passed, and SDF 79,21 keeps it from clicking
      // again.
      if (sdf(78, 13) != 0 && sdf(79, 21) == 0) {
        click();
        set_sdf(79, 21, 1);
      }
      return true;
    case 20:
      play_sound(28, 255);
      set_sdf(79, 20, 1);
      return true;
    case 21:
      if (ask_read_thick_book()) study(1, 8, 3, 15);
      return true;
    case 23:
      message(31, 1);
      return true;
    case 24:
      message(33, 1);
      return true;
  }
  return true;
}
