/*
 * Runs an altar whose gifts advance with each kneeling, and two rituals that act on the squares
 * around the party. visit_stone_circle asks twice, uses the kneeling counter to decide whether a
 * refusal is accepted, then lets kneel raise the counter and hand out the gift. break_formations
 * and perform_sanctification both scan the 64 by 64 map for squares that are near and visible. The
 * first rewrites their terrain; the second looks each one up in the altar table and runs the
 * matching action.
 */
#include "encounters/stone_circle.h"

#include <cstdint>

#include "encounters/encounter_helpers.h"
#include "encounters/spell_study.h"
#include "shell/missiles.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "ui/encounter_window.h"
#include "ui/message_log.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/placement.h"
#include "world/sight.h"
#include "world/town_setup.h"
#include "world/utilities.h"

namespace {

// ---- The stone circle ----

constexpr int16_t kCircleTexts = 87;
// The fourth and fifth gifts take their texts from this second library.
constexpr int16_t kLaterCircleTexts = 83;
constexpr int16_t kCounterRow = 274;
constexpr int16_t kCounterColumn = 9;
constexpr int16_t kGoBack = 54;
constexpr int16_t kEnter = 53;
constexpr int16_t kDexterity = 1;

// A dialog of two lines written here, answered with "go back" (1) or "go on" (2).
int16_t ask_circle(const char* line1, const char* line2) {
  clear_encounter_dialog();
  set_encounter_dialog_text(line1, 0);
  set_encounter_dialog_text(line2, 1);
  set_encounter_dialog_button_text(0, kGoBack);
  set_encounter_dialog_button_text(1, kEnter);
  return run_encounter_dialog(true);
}

// Picks the gift by the counter's value from before this kneeling, so the first five kneelings
// give cases 0 to 4. Values of 5 and more reach the default case and add nothing to the opening
// text. The raised counter is stored before the gift is shown.
void kneel() {
  show_special_text(kCircleTexts, 55);
  const uint8_t before = get_sdf(kCounterRow, kCounterColumn);
  store_sdf(kCounterRow, kCounterColumn, static_cast<uint8_t>(before + 1));
  switch (before) {
    case 0:
      show_special_text(kCircleTexts, 56);
      // Requirement 0 and level 3 make the gift advanced knowledge, and school 1 is not touched by
      // the membership test in study_spell.
      study_spell(0, 1, 1, 3);
      break;
    case 1:
      show_special_text(kCircleTexts, 57);
      study_spell(0, 1, 2, 3);
      break;
    case 2:
      show_special_text(kCircleTexts, 58);
      study_spell(0, 1, 10, 3);
      // The point goes to the innate part of the statistic in slots 0 to 3; slots 4 to 7 get none.
      for (int16_t slot = 0; slot < 4; ++slot) g_chars[slot].stats_innate[kDexterity] += 1;
      break;
    case 3:
      show_special_text(kLaterCircleTexts, 13);
      study_spell(0, 1, 15, 3);
      award_party_xp(200, 25, 1);
      break;
    case 4:
      award_medal(19);
      show_special_text_pair(kLaterCircleTexts, 14, kLaterCircleTexts, 15);
      study_spell(0, 1, 21, 3);
      break;
    default:
      break;
  }
}

// ---- Breaking formations ----

constexpr int32_t kSquareUnits = 256;
constexpr int16_t kBreakReach = 1024;  // four squares
constexpr int16_t kMapSquares = 64;
constexpr int16_t kOpenGround = 0;
constexpr int16_t kRubbleFloor = 15;

// Square 3 covers units 768 to 1023, so its centre is 3 * 256 + 128 = 896.
int32_t centre(int32_t square) { return square * kSquareUnits + kSquareUnits / 2; }

// The power a formation needs: 0 any, -1 not a formation.
int16_t power_needed(int16_t terrain) {
  // Power 0 or 1 breaks the first four terrains, 2 adds terrain 265 and 3 adds 266.
  switch (terrain) {
    case 18:
    case 19:
    case 53:
    case 54:
      return 0;
    case 265:
      return 2;
    case 266:
      return 3;
    default:
      return -1;
  }
}

// Goes through all eight slots and aims at each present member's own square, so a scattered party
// gets a shower at every member.
void rain_on_party(int16_t count, int16_t missile) {
  for (int16_t slot = 0; slot < 8; ++slot) {
    if (!char_slot_present(slot)) continue;
    const char_record& ch = g_chars[slot];
    create_projectile_rain(centre(ch.pos.tile_x), centre(ch.pos.tile_y), count, missile, -1, 2);
  }
}

// ---- The Ritual of Sanctification ----

constexpr int16_t kRitualRow = 309;
constexpr int16_t kRitualColumn = 25;

// Place texts first .. first + count - 1 with an OK button.
void place_texts(int16_t first, int16_t count) { show_special_texts(count, -1, first); }

// One row per altar: the town and square that must match, and the action to run there. The actions
// are lambdas without captures, which is what lets them be stored as plain function pointers in a
// constexpr table.
struct dark_altar {
  int16_t town;
  int16_t x;
  int16_t y;
  bool (*cleanse)();  // false when its condition does not hold
};

// True while the flag is still 0. The actions below use it to give their reward once.
bool unless_set(int16_t row, int16_t column) { return get_sdf(row, column) == 0; }

constexpr dark_altar kAltars[] = {
    {28, 14, 38,
     [] {
       // Once the flag is set the action returns false and changes nothing, and
       // perform_sanctification searches on as if no altar stood here.
       if (!unless_set(28, 21)) return false;
       show_special_text(57, 63);
       award_party_xp(100, 20, 1);
       store_sdf(28, 21, 1);
       store_sdf(28, 1, 1);
       return true;
     }},
    {29, 7, 56,
     [] {
       if (!unless_set(29, 13)) return false;
       show_special_text(57, 91);
       award_party_xp(100, 15, 1);
       store_sdf(29, 13, 1);
       return true;
     }},
    {44, 56, 2,
     [] {
       if (!unless_set(44, 12)) return false;
       show_special_text(60, 27);
       award_party_xp(100, 4, 1);
       store_sdf(44, 12, 1);
       return true;
     }},
    {46, 21, 24,
     [] {
       // This flag is a stage, not a plain yes or no: values 0 and 1 still allow the cleansing,
       // which moves it to 2.
       if (get_sdf(46, 3) >= 2) return false;
       show_special_text(60, 103);
       store_sdf(46, 3, 2);
       award_party_xp(100, 10, 1);
       return true;
     }},
    {48, 18, 23,
     [] {
       if (!unless_set(48, 12)) return false;
       show_special_text(60, 85);
       store_sdf(48, 12, 1);
       award_party_xp(100, 12, 1);
       activate_hidden_group(1);
       return true;
     }},
    {51, 56, 10,
     [] {
       // The text comes before the flag test and the result is true either way, so a repeated
       // ritual here shows the text again and counts, but pays no second reward.
       show_special_text(61, 13);
       if (unless_set(51, 13)) {
         store_sdf(51, 13, 1);
         award_party_xp(100, 15, 1);
       }
       return true;
     }},
    {55, 28, 24,
     [] {
       if (!unless_set(55, 15)) return false;
       place_texts(22, 1);
       award_party_xp(100, 20, 1);
       store_sdf(55, 15, 1);
       return true;
     }},
    {77, 38, 48,
     [] {
       if (!unless_set(77, 15)) return false;
       store_sdf(77, 15, 1);
       award_party_xp(50, 28, 1);
       place_texts(20, 1);
       return true;
     }},
    {78, 32, 11,
     [] {
       if (!unless_set(78, 12)) return false;
       store_sdf(78, 12, 1);
       award_party_xp(50, 28, 1);
       place_texts(22, 2);
       activate_hidden_group(7);
       return true;
     }},
    {101, 41, 28,
     [] {
       // Town 101 has two altars, told apart by their squares and by separate flags, 9 here and 12
       // in the next row.
       if (!unless_set(101, 9)) return false;
       show_special_text_pair(66, 6, 66, 7);
       award_party_xp(100, 15, 1);
       // Event 142 in story_events.cpp waits for this flag.
       store_sdf(101, 9, 1);
       store_sdf(101, 5, 20);
       activate_hidden_group(1);
       // The groups add up: difficulty 1 or 2 activates groups 1 and 8, and difficulty 3 activates
       // 9 as well.
       if (g_party.difficulty > 0) activate_hidden_group(8);
       if (g_party.difficulty > 2) activate_hidden_group(9);
       return true;
     }},
    {101, 46, 42,
     [] {
       if (!unless_set(101, 12)) return false;
       show_special_text(66, 8);
       award_party_xp(100, 15, 1);
       store_sdf(101, 12, 1);
       activate_hidden_group(2);
       return true;
     }},
    {144, 48, 40,
     [] {
       if (!unless_set(144, 17)) return false;
       place_texts(20, 1);
       award_party_xp(50, 12, 1);
       store_sdf(144, 17, 1);
       return true;
     }},
    {166, 31, 35,
     [] {
       if (!unless_set(166, 11)) return false;
       place_texts(20, 1);
       award_party_xp(100, 25, 1);
       store_sdf(166, 11, 1);
       return true;
     }},
};

}  // namespace

bool visit_stone_circle() {
  // Read before the questions, so both refusals are judged by the kneelings of earlier visits.
  const uint8_t knelt = get_sdf(kCounterRow, kCounterColumn);
  if (ask_circle("In this isolated vale, you find a stone circle. Huge, carved stones covered with "
                 "abstract designs loom over you. This place is ancient and almost completely "
                 "overgrown.",
                 "The sky over the circle is clearer and sunnier than anywhere around, and the air "
                 "seems fresher. It's a very inviting place. Enter?") == 1) {
    if (knelt < 4) {
      show_special_text(kCircleTexts, 53);
      return false;
    }
    show_special_text(kCircleTexts, 59);  // a party that has knelt four times cannot turn away
  }
  if (ask_circle("You intended to look at the designs and search the place a bit, but once you're "
                 "inside, your attention is completely grabbed by the altar.",
                 "The mossy, rough, featureless stone in the center completely, inexplicably "
                 "seizes your attention. You suddenly feel a powerful urge to kneel at the stone. "
                 "Do you?") == 1) {
    // The limit is lower than at the first question: a party that has knelt two or three times can
    // still stay outside, but once inside it kneels whatever it answers.
    if (knelt < 2) {
      show_special_text(kCircleTexts, 54);
      return false;
    }
    show_special_text(kCircleTexts, 60);
  }
  kneel();
  show_special_text(kCircleTexts, 61);
  return true;
}

void break_formations(int16_t power) {
  rain_on_party(10, 205);
  bool broke = false;
  bool resisted = false;
  for (int16_t x = 0; x < kMapSquares; ++x) {
    for (int16_t y = 0; y < kMapSquares; ++y) {
      // Distances are in units of 256 to the square, and one of exactly 1024 still counts. Near
      // squares that are out of sight are left alone.
      if (party_dist(centre(x), centre(y)) > kBreakReach || get_tile_visibility(x, y) == 0)
        continue;
      const int16_t needed = power_needed(get_terrain_at(x, y));
      if (needed < 0) continue;
      // A formation that is too strong stays as it is but does not stop the scan, so weaker ones
      // nearby still break.
      if (power < needed) {
        resisted = true;
        continue;
      }
      set_terrain(g_party.cur_level, x, y, kOpenGround);
      set_floor(x, y, g_party.cur_level, static_cast<int16_t>(kRubbleFloor + get_ran(1, 0, 2)));
      broke = true;
    }
  }
  // One resisting formation is enough for this message even if others broke, and the crumbling
  // sound is then left out too. With no formation in reach nothing is logged.
  if (resisted) {
    add_log_message("Your power wasn't enough to break a nearby formation.", kLogOrdinary);
  } else if (broke) {
    add_log_message("Some nearby stone crumbles.", kLogOrdinary);
    play_sound(133, 255);
  }
}

void perform_sanctification() {
  rain_on_party(20, 138);
  const uint8_t rituals = get_sdf(kRitualRow, kRitualColumn);
  // Raised before the search, so an altar's action runs with this ritual already counted.
  store_sdf(kRitualRow, kRitualColumn, static_cast<uint8_t>(rituals + 1));
  for (int16_t x = 0; x < kMapSquares; ++x) {
    for (int16_t y = 0; y < kMapSquares; ++y) {
      if (party_tile_dist(x, y) > 2 || get_tile_visibility(x, y) <= 0) continue;
      for (const dark_altar& altar : kAltars) {
        if (altar.town != g_party.cur_zone || altar.x != x || altar.y != y) continue;
        // The first action that succeeds ends the ritual, so one ritual cleanses at most one altar
        // and keeps the raised count.
        if (altar.cleanse()) return;
      }
    }
  }
  store_sdf(kRitualRow, kRitualColumn, rituals);  // a ritual that found no altar does not count
  add_log_message("Ritual of Sanctification: There are no dark altars nearby.", kLogOrdinary);
}
