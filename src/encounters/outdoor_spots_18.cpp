// The outdoor spots of sections 18-35, map rows 2 and 3 (text libraries 81, 82 and 83).
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"
#include "encounters/outdoor_spot_rows.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/inventory.h"

using namespace terms;

namespace {

constexpr passage_spot kPassages[] = {
    {19, 30, 88, 121},  {23, 30, 271, 122}, {32, 30, 256, 148},
    {32, 31, 263, 167}, {32, 32, 250, 169},
};

constexpr ambush_spot kAmbushes[] = {
    {19, 3, 81, 7, 0, 4},   {19, 4, 81, 10, 0, 5},  {23, 4, 82, 30, 0, 5},
    {24, 5, 82, 39, 0, -1}, {28, 2, 82, 13, 0, -1}, {28, 4, 82, 6, 7, -1},
    {30, 2, 83, 16, 0, 4},  {30, 5, 83, 17, 0, 5},  {31, 3, 83, 20, 0, 4},
    {33, 2, 83, 43, 44, -1}, {33, 5, 83, 47, 48, -1},
};

constexpr find_spot kFinds[] = {
    {19, 2, 10, 2, {.item = 485, .coins = 500}},
    {28, 6, 53, 1, {.item = 395, .coins = 1500}},
    {30, 4, 35, 1, {.item = 365}},
    {30, 6, 41, 2, {.special_item = 45}},
    {31, 2, 16, 2, {.item = 128}},
};

// Two spots with the same dialog, text and group; each marks its own flag, so settling one leaves
// the other open.
constexpr challenge_spot kChallenges[] = {
    {32, 6, {26, 2, 2, 141}, 83, 38, 5},
    {32, 7, {26, 2, 2, 141}, 83, 38, 5},
};

constexpr stone_circle_spot kStoneCircles[] = {
    {30, 1, 20},
    {32, 3, 20},
};

constexpr spot_tables kRows{.passages = kPassages,
                            .ambushes = kAmbushes,
                            .finds = kFinds,
                            .challenges = kChallenges,
                            .stone_circles = kStoneCircles};

// Section 22, special 1: the herbalist's errand, by its stage in SDF 222,9.
void herbalists_errand() {
  if (dialog(17, 2, 2, 12) != 2) return;
  // Stage 0 is before the offer, 1 refused, 2 accepted and 3 rewarded. Other values do nothing.
  switch (sdf(222, 9)) {
    case 0:
      if (dialog(20, 4, 53, 54) == 1) {
        message(27, 1);
        set_sdf(222, 9, 2);
        give(284);
        quest_received(82);
      } else {
        // Refusal is lasting: stage 1 shows message 29 and offers no way back to the errand.
        set_sdf(222, 9, 1);
        message(25, 1);
      }
      return;
    case 1:
      message(29, 1);
      return;
    case 2:
      // The reward needs SDF 222,11 to be at least 6; at 5 the party gets message 31 and stays at
      // stage 2.
      if (sdf(222, 11) < 6) {
        // The main reward is tried first. If it cannot be handed over, nothing else is given and
        // the stage stays 2, so the party can return for it.
        message(31, 2);
      } else if (reward_give(368)) {
        message(34, 2);
        give(369);
        give(284);
        quest_completed(82);
        xp(100, 23);
        set_sdf(222, 9, 3);
      } else {
        message(39, 1);
      }
      return;
    case 3:
      message(37, 1);
      // Stage 3 has no further stage, so item 284 and the revival are repeated on later visits.
      give(284);
      revive();
      return;
  }
}

// Section 23, special 3: the bridge keeper's toll of 500.
void bridge_keepers_toll() {
  // Payment has a flag of its own, separate from the spot's once flag, which the texts announcing
  // the group use. Either one ends the toll.
  if (sdf(223, 15) != 0) return;
  // Answer 1 offers to pay; answers 2 and 3 are both refusals. A party that offers without having
  // the coins meets the same group under a different text.
  if (dialog(10, 2, 23, 4, 40) == 1) {
    if (pay(500)) {
      set_sdf(223, 15, 1);
      text(82, 28);
    } else {
      once_text(82, 54);
      group(4);
    }
  } else {
    once_text(82, 29);
    group(4);
  }
}

// Section 23, special 11: the hermit's hut, by its stage in SDF 223,5; the party always stands
// inside first.
void hermits_hut() {
  move_to(286, 104);
  // Code 11 has no once gate, so the stage alone decides what a visit brings: 0 not settled, 1
  // quest taken, 3 refused, and 2 the revival.
  switch (sdf(223, 5)) {
    case 0:
      if (dialog(28, 3, 54, 53) != 2) {
        // Backing out of the first dialog keeps stage 0, so the hermit asks again next time;
        // refusing the second sets stage 3, which shows text 41 from then on.
        message(40, 1);
      } else if (dialog(34, 3, 154, 169) == 2) {
        set_sdf(223, 5, 1);
        // The count is set through a returned reference, not raised, so the party holds exactly
        // one.
        special_item_count(50) = 1;
        text(82, 40);
        quest_received(64);
      } else {
        set_sdf(223, 5, 3);
        text(82, 32);
      }
      return;
    case 1:
      message(42, 1);
      return;
    case 2:
      text(82, 31);
      revive();
      status_to_members(11, 8);
      return;
    case 3:
      text(82, 41);
      return;
  }
}

// Section 24, specials 1-3 and 6-8: the watchtowers' sentries; 1 and 6, 2 and 7, 3 and 8 watch
// one place each and share its flag.
void watchtower_sentry(int16_t code) {
  // The remainder pairs the codes: 2 and 7 both give column 2 of row 224. The once gate reads
  // column 7 for code 7, so the shared flag has to be tested here.
  uint8_t* const watched = flag(224, static_cast<int16_t>(code % 5));
  if (watched == nullptr || *watched != 0) return;
  if (dialog(10, 1, 2, 4) == 2) {
    // A zero SDF 308,0 brings the group; otherwise the same answer gives a message and experience.
    // Both mark the shared flag.
    if (sdf(308, 0) == 0) {
      // The shared flag is passed because the default would be the spot's own, and for codes 6 to
      // 8 that is a different one.
      once_text(82, 35, watched);
      group(4);
    } else {
      message(12, 2);
      xp(100, 25);
      *watched = 1;
    }
    return;
  }
  constexpr int16_t kBack[][2] = {{293, 103}, {300, 104}, {309, 103},
                                  {293, 100}, {300, 101}, {309, 100}};
  // Closes the gap between the code ranges: 1 to 3 use rows 0 to 2, and 6 to 8 use rows 3 to 5.
  // Code 6 retreats to (293, 100).
  const int16_t row = static_cast<int16_t>(code <= 3 ? code - 1 : code - 3);
  move_to(kBack[row][0], kBack[row][1]);
}

// Kept apart because the first visit and later ones reach the shop through different dialogs.
void porrins_shop() {
  shop(99, 4, "Porrin's Potions",
       "Porrin makes all sorts of potions in his cramped little home. Most are given to the army, "
       "but he sells some for himself.");
}

// Section 29, special 2: Brento's lessons for 5000 coins.
void brentos_lessons() {
  // The dialog is chosen before SDF 229,11 is set on the next line; in the other order the longer
  // introduction would not appear.
  const int16_t answer = sdf(229, 11) != 0 ? dialog(22, 1, 54, 53) : dialog(16, 3, 54, 53);
  set_sdf(229, 11, 1);
  if (answer != 2) return;
  if (sdf(229, 14) != 0) {
    // The lessons are sold once, and this is tested before the coins, so a party that has had them
    // is not told it is too poor.
    message(37, 1);
  } else if (party_coins() < 5000) {
    // The balance is tested first, which is why the result of pay is not looked at below. Exactly
    // 5000 coins are enough.
    log_text("You don't have enough gold. Brento is annoyed.", 2);
  } else {
    set_sdf(229, 14, 1);
    pay(5000);
    message(32, 2);
    // Looks at slots 0 to 3 and passes over those that fail char_slot_ok, so the price is the same
    // for a smaller party.
    for (int16_t slot = 0; slot < 4; ++slot) {
      if (!char_slot_ok(slot)) continue;
      alter_char_stat(g_chars[slot], 6, 1, 0, 1);
      alter_char_stat(g_chars[slot], 17, 1, 0, 1);
    }
  }
}

}  // namespace

void outdoor_spots_18(int16_t section, int16_t code) {
  if (run_spot_row(kRows, section, code)) return;
  switch (section * 100 + code) {
    case 1801:
      if (nature_lore() <= 11) {
        message(16, 2);
      } else if (herb_patch(300, 15, 1, 19, 2, 292)) {
        give(293);
      }
      return;

    case 1901:
      texts(81, 5, 6);
      set_sdf(219, 1, 1);
      return;
    case 1911:
      // Sets no flag, and code 11 is outside the once gate, so the lines are logged on each visit.
      log_text("When the end is near ...", 0);
      log_text("Pants on the west rune ...", 0);
      log_text("And step on the east rune.", 0);
      return;

    case 2001:
      // The counterpart of section 12, special 2, with the same two flags: while SDF 220,9 is zero
      // the party is sent to a square, and afterwards the first message at either place counts for
      // both.
      if (sdf(220, 9) == 0) {
        message(10, 5);
        move_to(121, 123);
      } else if (sdf(212, 10) != 0) {
        message(29, 1);
      } else {
        message(16, 3);
        set_sdf(212, 10, 1);
      }
      return;
    case 2002:
      message_once(24, 4);
      return;

    case 2201:
      herbalists_errand();
      return;

    case 2301:
      // SDF 223,9 is set after the group was met and turns later visits into a find. Until then
      // the party is moved to (254, 108) whether it fights or declines.
      if (sdf(223, 9) != 0) {
        find(22, 1, {.item = 399, .coins = 300});
        return;
      }
      if (dialog(16, 3, 2, 4) == 2) {
        group(6);
        set_sdf(223, 9, 1);
      }
      move_to(254, 108);
      return;
    case 2302:
      // When nothing is revealed no flag is set, so the party may try again.
      if (revealed(76)) once_text(82, 27);
      return;
    case 2303:
      bridge_keepers_toll();
      return;
    case 2311:
      hermits_hut();
      return;

    case 2401:
    case 2402:
    case 2403:
    case 2406:
    case 2407:
    case 2408:
      watchtower_sentry(code);
      return;
    case 2404:
      if (dialog(16, 2, 2, 4) == 2) {
        once_text(82, 36);
        group(5);
      } else {
        // Declining also closes the spot, so the choice is offered once.
        set_sdf(224, 4, 1);
      }
      return;

    case 2701:
      if (find(10, 1, {.item = 117, .coins = 700})) {
        // The find has marked the spot's own flag, so the text that follows needs another one, SDF
        // 227,9, to appear.
        once_text(82, 2, flag(227, 9));
        group(4);
      }
      return;
    case 2702:
      // Once SDF 227,11 is set a short dialog leads to the shop. It is set after the party goes
      // in, even if it buys nothing; turning away at the first dialog leaves the introduction for
      // next time.
      if (sdf(227, 11) != 0) {
        if (dialog(28, 1, 40, 28) == 2) porrins_shop();
      } else if (dialog(16, 2, 2, 41) == 2) {
        if (dialog(22, 5, 40, 28) == 2) {
          porrins_shop();
        } else {
          text(82, 3);
        }
        set_sdf(227, 11, 1);
      }
      return;

    case 2801:
      if (dialog(10, 1, 2, 46) == 2) {
        once_text(82, 5);
        group(4);
      } else {
        text(82, 18);
      }
      set_sdf(228, 1, 20);
      return;
    case 2803:
      // SDF 228,9 must be nonzero before the party gets a choice. Until then the spot shows
      // message 12 and stays open.
      if (sdf(228, 9) == 0) {
        message(12, 1);
        return;
      }
      switch (dialog(22, 2, 2, 46, 4)) {
        case 1:
          text(82, 10);
          return;
        case 2:
          message(28, 3);
          message(31, 3);
          // Section 37, special 3 waits for exactly this value. Answer 3 records 5 instead, so
          // that spot stays silent, and answer 1 changes nothing.
          set_sdf(228, 9, 2);
          set_sdf(228, 3, 20);
          return;
        case 3:
          texts(82, 8, 9);
          set_sdf(228, 3, 20);
          set_sdf(228, 9, 5);
          return;
      }
      return;
    case 2805:
      if (dialog(16, 1, 2, 46) == 2) {
        texts(82, 11, 12);
      } else {
        text(82, 18);
      }
      set_sdf(228, 5, 20);
      return;

    case 2901:
      if (nature_lore() < 14) {
        message(13, 1);
      } else if (find(10, 1, {.item = 9})) {
        // Brings the total to five, counting the one from the find.
        give(9, 4);
      }
      return;
    case 2902:
      brentos_lessons();
      return;

    case 3003:
      if (sdf(230, 11) != 0) {
        if (dialog(10, 1, 2, 41) == 2) message(26, 3);
      } else if (dialog(kethri_or_saurk() ? 47 : 10, 1, 2, 82) == 2) {
        message(16, 4);
        set_sdf(230, 11, 1);
      }
      return;

    case 3101:
      // Set before the dialog, so the spot is used up whichever answer follows.
      set_sdf(231, 1, 20);
      if (dialog(10, 1, 2, 46) == 2) {
        text(83, 19);
      } else {
        text(83, 18);
      }
      return;

    case 3202:
      // After the group was met the spot offers its coins and items instead. It closes when they
      // are taken, so declining leaves them there.
      if (sdf(232, 9) != 0) {
        if (dialog(10, 1, 2, 3) == 2) {
          coins(750);
          give(225, 4);
          set_sdf(232, 2, 20);
        }
        return;
      }
      switch (dialog(16, 3, 2, 12, 4)) {
        case 2:
          // Answer 2 ends in talk only if SDF 14,9 is nonzero: texts 56 and 57 the first time,
          // text 60 after that. With zero it falls through and has the same result as answer 3.
          if (sdf(14, 9) != 0) {
            if (sdf(232, 10) != 0) {
              text(83, 60);
            } else {
              texts(83, 56, 57);
              set_sdf(232, 10, 1);
            }
            return;
          }
          [[fallthrough]];
        case 3:
          // The fight is recorded in SDF 232,9, not in the spot's once flag. Marking SDF 232,2
          // here would shut the party out before it could collect what the branch above offers.
          once_text(83, 35, flag(232, 9));
          group(4);
          return;
      }
      return;
    case 3204:
      if (dialog(26, 2, 2, 141) == 2) text(83, 36);
      return;
    case 3205:
      if (dialog(26, 2, 2, 141) == 2) {
        text(83, 37);
        set_sdf(232, 5, 20);
        give(496, 5);
      }
      return;

    case 3301:
      if (dialog(10, 2, 7, 83) == 2) {
        once_text(83, 41);
        group(4);
      } else {
        text(83, 40);
      }
      // Reached after both answers; a party that declines gets text 40 and no second chance.
      set_sdf(233, 1, 20);
      return;
    case 3303:
      if (find(16, 1, {.item = 293})) give(293);
      return;
  }
}
