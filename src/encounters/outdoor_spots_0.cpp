// The outdoor spots of sections 0-17, the two northern rows of the map (text libraries 80 and 81).
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"
#include "encounters/outdoor_spot_rows.h"
#include "rules/damage.h"
#include "world/char_record.h"
#include "world/inventory.h"

using namespace terms;

namespace {

constexpr passage_spot kPassages[] = {
    {4, 30, 225, 41},
    {8, 30, 406, 39},
};

// Read {8, 1, 80, 48, 0, 4} as section 8, code 1: text 48 of library 80, no second text, then
// group 4. A last value of -1 ends the spot with its text.
constexpr ambush_spot kAmbushes[] = {
    {3, 2, 80, 18, 19, -1}, {3, 3, 80, 20, 21, -1}, {7, 1, 80, 46, 47, -1},
    {8, 1, 80, 48, 0, 4},   {8, 3, 80, 51, 0, -1},  {9, 5, 80, 27, 0, 7},
    {16, 2, 81, 48, 0, 4},
};

constexpr find_spot kFinds[] = {
    {5, 4, 70, 2, {.item = 28}},
    {12, 1, 10, 1, {.item = 99}},
    {13, 2, 16, 1, {.item = 385, .coins = 350}},
    {13, 3, 10, 1, {.special_item = 38}},
};

constexpr challenge_spot kChallenges[] = {
    {13, 1, {22, 1, 2, 81}, 81, 25, 4},
};

constexpr spot_tables kRows{
    .passages = kPassages, .ambushes = kAmbushes, .finds = kFinds, .challenges = kChallenges};

// Section 1: the way past the stone circle reads differently once the party has knelt there
// four times (SDF 274,9 counts the kneelings).
bool knelt_four_times() { return sdf(274, 9) > 3; }

// Section 5, special 1 when the hermit's cave is not yet cleared: the party is led in first.
void hermit_of_the_heights() {
  // Answer 3 brings the group, 2 goes on to the stages below, and anything else ends the visit
  // with nothing recorded.
  const int16_t answer = dialog(10, 1, 2, 12, 4);
  if (answer == 3) {
    message(31, 1);
    group(5);
    return;
  }
  if (answer != 2) return;
  // The order of these tests is their precedence: a nonzero SDF 205,12 brings the group even to a
  // party holding special item 40, and item 40 in turn hides both the revival and the offer.
  if (sdf(205, 12) != 0) {
    message(54, 2);
    group(5);
  } else if (special_item_count(40) > 0) {
    text(80, 9);
  } else if (sdf(205, 13) != 0) {
    // SDF 205,13 is set by the payment below, so a party that has paid is revived on later visits
    // instead of being asked again.
    text(80, 7);
    revive();
    status_to_members(12, 8);
  } else if (dialog(16, 3, 40, 23) == 1) {
    message(14, 1);
  } else if (pay(5000)) {
    // Everything sold here hangs on pay succeeding. A party that cannot pay gets message 12 and
    // SDF 205,13 stays 0, so the offer remains open.
    message(66, 3);
    study(1, 21, 2, 0);
    study(1, 22, 2, 0);
    study(1, 23, 2, 0);
    set_sdf(205, 13, 1);
    special_item(61);
    reputation(-1);
  } else {
    message(12, 1);
  }
}

// Section 6, special 2: the shrine's keepers ask three questions before they trust the party.
void shrine_keepers() {
  if (dialog(35, 1, 2, 81) != 2) return;
  if (dialog(37, 2, 2, 60) != 2) return;
  // Stage 2 skips the third question and returns before the move at the end, so this party is not
  // sent away.
  if (sdf(206, 9) == 2) {
    message(54, 1);
    study(1, 20, 3, 14);
    return;
  }
  if (dialog(40, 2, 2, 190) == 2) {
    // A reputation of 25 is the least that gets past this test; 24 still ends in message 43.
    if (party_reputation() > 24) {
      // Whether SDF 206,9 is zero picks the wording here and, further down, the group: 4 for zero,
      // 5 otherwise.
      message(sdf(206, 9) != 0 ? 52 : 46, 1);
      if (find_party_item(570, false, false) || find_party_item(555, false, false)) {
        message(50, 1);
        group(sdf(206, 9) != 0 ? 5 : 4);
      } else {
        message(48, 1);
      }
    } else {
      message(43, 2);
    }
  } else {
    message(44, 1);
  }
  // Reached after either answer to the third question, whether or not a group came.
  move_to(323, 25);
}

// Section 8, special 2: the spring heals every character in use, silently.
void healing_spring() {
  if (dialog(10, 1, 2, 27) != 2) return;
  texts(80, 49, 50);
  for (int16_t slot = 0; slot < 8; ++slot) {
    if (!char_record_ok(g_chars[slot])) continue;
    heal_char(slot, 500, 0);
    restore_energy_char(slot, 500, 0);
  }
  // Row 208, column 2 is this spot's own once flag, so the spring works a single time. Declining
  // returns earlier and leaves it open.
  set_sdf(208, 2, 20);
}

// Section 9, specials 2-4: a toll of five rations. A party that can give four or more is let
// through and the spot stays; otherwise (or when it refuses) group n + 2 comes and the spot is
// used up.
void ration_toll(int16_t code) {
  if (dialog(10, code == 4 ? 3 : 2, 40, 192) == 2) {
    int16_t taken = 0;
    // Rations are taken one by one and nothing gives them back: a party with three loses all
    // three, reads text 31 and still meets the group.
    for (int i = 0; i < 5; ++i)
      if (party_take_food()) ++taken;
    if (taken >= 4) {
      text(80, 29);
      return;
    }
    text(80, 31);
  } else {
    text(80, 30);
  }
  group(static_cast<int16_t>(code + 2));
  set_sdf(209, code, 20);
}

// Section 14, specials 2 and 3: the two ends of one gorge.
void gorge_of_section_14(int16_t code) {
  const int16_t answer = dialog(10, 1, 2, 178, 4);
  // Answer 1 climbs to the other end and records nothing, so the gorge can be crossed again and
  // again.
  if (answer == 1) {
    if (code == 2) {
      move_to(282, 62);
    } else {
      move_to(280, 65);
    }
    return;
  }
  // Knowledge of 12 or more turns answer 2 into a peaceful end for both specials, with experience
  // and no group.
  if (answer == 2 && nature_lore() >= 12) {
    text(81, 21);
    xp(100, 23);
    set_sdf(214, 2, 20);
    set_sdf(214, 3, 20);
    return;
  }
  // Answer 2 with too little lore falls through to here: at 11 the party reads text 41 and then
  // meets group 4. Answer 3 meets the group without that text.
  if (answer == 2) text(81, 41);
  group(4);
  // Both ends are closed together, whichever one the party stood at; otherwise the same encounter
  // would wait at the other end.
  set_sdf(214, 2, 1);
  set_sdf(214, 3, 1);
}

}  // namespace

void outdoor_spots_0(int16_t section, int16_t code) {
  // Rows win over the switch: a case below for a section and code already listed in kRows would
  // not be reached.
  if (run_spot_row(kRows, section, code)) return;
  // Section and code make one key, so 1510 is section 15, code 10. Codes of 100 and more are
  // handled before this function is called, so two spots cannot share a key.
  switch (section * 100 + code) {
    case 1:
      if (herb_patch(300, 17, 22, 10, 1, 293)) give(293);
      // The group waits until SDF 300,17 is nonzero. Its text is remembered in SDF 200,9, apart
      // from the patch, so that it comes once.
      if (sdf(300, 17) != 0 && sdf(200, 9) == 0) {
        once_text(80, 23, flag(200, 9));
        group(4);
      }
      return;

    case 101:
      if (sdf(201, 9) != 0) return;
      text(80, knelt_four_times() ? 34 : 35);
      set_sdf(201, 1, 20);
      return;
    case 102:
      if (sdf(201, 9) != 0) return;
      text(80, knelt_four_times() ? 36 : 37);
      set_sdf(201, 2, 20);
      return;
    case 103:
      // Unlike its neighbours this special does nothing until the party has knelt four times, and
      // it stays open after moving the party. A nonzero SDF 201,9 closes it.
      if (sdf(201, 9) != 0) {
        set_sdf(201, 3, 20);
      } else if (knelt_four_times()) {
        text(80, 38);
        move_to(73, 32);
      }
      return;
    case 104:
      if (sdf(201, 9) != 0) return;
      text(80, knelt_four_times() ? 39 : 40);
      set_sdf(201, 4, 20);
      return;

    case 201:
    case 202:
    case 203:
      if (dialog(16, 1, 95, 4) == 2) {
        once_text(80, 41);
        group(4);
      } else {
        constexpr int16_t kBackY[] = {12, 20, 27};
        // Declining puts the party back beside the spot it came from: code 2 gives index 1, so
        // (101, 20).
        move_to(101, kBackY[code - 1]);
      }
      return;
    case 205:
      if (find(22, 1, {.item = 173, .coins = 400})) {
        // The find has just marked this spot's flag, and once_text uses the same one. Without
        // clearing it text 43 would stay unseen.
        set_sdf(202, 5, 0);
        once_text(80, 43);
        group(5);
      }
      return;
    case 211:
    case 212:
    case 213:
      // Codes 11 to 13 close specials 1 to 3: code 12 sets SDF 202,2, the once flag of code 2.
      set_sdf(202, static_cast<int16_t>(code - 10), 1);
      return;

    case 301:
      // Lore is tested only while SDF 300,14 is zero; after that herb_patch alone decides,
      // whatever the party knows.
      if (sdf(300, 14) == 0 && nature_lore() <= 9) {
        message(12, 1);
      } else if (herb_patch(300, 14, 17, 10, 1, 289)) {
        give(290);
        give(291);
      }
      return;

    case 401:
      // Answers 2 and 3 both leave a nonzero value and so close the spot; answer 1 leaves it open.
      switch (dialog(10, 2, 2, 46, 4)) {
        case 3:
          once_text(80, 12);
          group(4);
          set_sdf(204, 1, 1);
          return;
        case 2:
          message(16, 4);
          set_sdf(204, 1, 2);
          return;
      }
      return;
    case 402:
    case 405:
      // Reads what special 1 recorded; its values 1 and 2 count alike. The party is moved in
      // either case.
      if (sdf(204, 1) != 0) {
        message(24, 1);
      } else {
        message(26, 2);
      }
      if (code == 2) {
        move_to(197, 27);
      } else {
        move_to(210, 28);
      }
      return;
    case 403:
      if (herb_patch(300, 13, 33, 22, 1, 289)) give(289);
      return;
    case 404:
      if (dialog(28, 2, 2, 52) == 2) {
        texts(80, 15, 16);
      } else {
        text(80, 14);
      }
      set_sdf(204, 4, 20);
      return;

    case 501:
      set_sdf(205, 16, 1);
      if (sdf(205, 14) != 0) {
        // The seven extra items depend on the find succeeding, so a refused or used up find does
        // not hand them out.
        if (find(61, 1, {.item = 42, .coins = 7500}))
          for (int16_t item : {293, 294, 295, 296, 124, 238, 102}) give(item);
        return;
      }
      move_to(255, 36);
      hermit_of_the_heights();
      return;
    case 502:
      if (statistic(25) <= 14) {
        message(24, 1);
      } else if (herb_patch(300, 12, 8, 22, 1, 293)) {
        give(293);
      }
      return;
    case 503:
      if (dialog(28, 2, 2, 4) == 2) {
        set_sdf(205, 3, 1);
        group(4);
      } else {
        move_to(270, 16);
      }
      return;

    case 601:
      if (nature_lore() <= 13) {
        message(10, 1);
      } else if (herb_patch(300, 11, 1, 12, 1, 289)) {
        give(290);
        give(291);
      }
      return;
    case 602:
      shrine_keepers();
      return;

    case 802:
      healing_spring();
      return;

    case 901:
      terrain(24, 62, 320);
      text(80, 25);
      set_sdf(209, 1, 20);
      return;
    case 902:
    case 903:
    case 904:
      ration_toll(code);
      return;
    case 906:
      terrain(23, 50, 0);
      text(80, 26);
      set_sdf(209, 6, 1);
      return;

    case 1001:
      once_texts(81, 31, 32);
      group(4);
      group(5);
      group(6);
      return;

    case 1101:
      herb_patch(300, 16, 27, 10, 1, 292);
      return;
    case 1102:
      if (dialog(16, 3, 2, 46) == 2) {
        text(81, 29);
        group(4);
      } else {
        text(81, 28);
      }
      set_sdf(211, 2, 20);
      return;

    case 1202:
      // SDF 220,9 and 212,10 are shared with section 20, special 1. The long message shown at one
      // place leaves the short one for the other.
      if (sdf(220, 9) == 0) {
        message(16, 5);
        move_to(153, 52);
      } else if (sdf(212, 10) != 0) {
        message(26, 1);
      } else {
        message(22, 3);
        set_sdf(212, 10, 1);
      }
      return;
    case 1203:
      // The flag passed is the once flag of section 20, special 2, so the message shown here
      // closes that spot too.
      message_once(36, 4, flag(220, 2));
      return;

    case 1401:
      if (revealed(32)) {
        text(81, 19);
        set_sdf(214, 1, 20);
      } else {
        text(81, 20);
      }
      return;
    case 1402:
    case 1403:
      gorge_of_section_14(code);
      return;

    case 1502:
      if (dialog(22, 2, 2, 3) == 2) {
        set_sdf(215, 2, 1);
        give(6, 4);
        give(7, 3);
        give(243);
      }
      return;
    case 1504:
      if (sdf(301, 1) != 0) {
        text(81, 16);
      } else if (find(16, 1, {.item = 290}, flag(300, 10))) {
        // The find marks SDF 300,10 but the patch is recorded in SDF 301,10.
        set_sdf(301, 10, 250);
        give(290);
      }
      return;
    case 1510:
    case 1511:
    case 1512:
    case 1513:
      // Codes 10 to 13 have no once gate, so the four spots test one shared flag themselves; a
      // fight at one ends them all.
      if (sdf(215, 1) != 0) return;
      if (dialog(10, 4, 2, 4) == 2) {
        once_text(81, 13, flag(215, 1));
        group(4);
      } else {
        // Each code has its own square to retreat to: code 12 gives index 2, so (299, 94).
        constexpr int16_t kBack[][2] = {{299, 82}, {306, 88}, {299, 94}, {293, 87}};
        move_to(kBack[code - 10][0], kBack[code - 10][1]);
      }
      return;

    case 1601:
      if (find(10, 1, {.item = 228})) {
        give(229);
        give(252, 2);
      }
      return;

    case 1701:
    case 1703:
      // Special 3 has a once flag of its own, so this test is what silences it after a fight at
      // special 1 or 2.
      if (sdf(217, 1) != 0) return;
      if (dialog(10, 2, 2, 4) == 2) {
        group(4);
        set_sdf(217, 1, 1);
        message(16, 1);
      } else {
        move_to(394, code == 1 ? 56 : 60);
      }
      return;
    case 1702:
      text(81, 36);
      // The group was already met at special 1 or 3, so this spot shows what remains and closes.
      if (sdf(217, 1) != 0) {
        message(18, 1);
        set_sdf(217, 2, 20);
      } else if (dialog(10, 2, 2, 4) == 2) {
        message(16, 1);
        group(4);
        set_sdf(217, 1, 20);
        set_sdf(217, 2, 20);
      } else {
        move_to(419, 85);
      }
      return;
    case 1704:
      // Reaching this spot closes specials 1 and 2 and silences 3, without a group.
      set_sdf(217, 1, 20);
      set_sdf(217, 2, 20);
      return;
  }
}
