// The outdoor spots of sections 36-53, map rows 4 and 5 (text libraries 83, 84 and 85).
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"
#include "encounters/outdoor_spot_rows.h"
#include "world/inventory.h"

using namespace terms;

namespace {

constexpr passage_spot kPassages[] = {
    {38, 30, 125, 222},
};

// Rows that repeat a text still have separate flags: the four spots of section 45 share text 24,
// and each can strike once, with group 5 for codes 1 and 3 and group 4 for codes 2 and 4.
constexpr ambush_spot kAmbushes[] = {
    {38, 1, 83, 1, 0, 4},   {38, 3, 83, 1, 0, 4},   {38, 2, 83, 52, 53, 5},
    {38, 4, 83, 52, 53, 5}, {42, 2, 84, 53, 54, 4}, {45, 1, 84, 24, 0, 5},
    {45, 2, 84, 24, 0, 4},  {45, 3, 84, 24, 0, 5},  {45, 4, 84, 24, 0, 4},
    {47, 3, 84, 9, 0, 5},   {48, 1, 84, 28, 0, -1}, {51, 1, 85, 36, 37, 4},
};

constexpr find_spot kFinds[] = {
    {41, 1, 22, 2, {.item = 85, .coins = 50}},
    {47, 5, 40, 1, {.item = 293}},
    {50, 6, 22, 1, {.item = 128}},
    {51, 3, 12, 1, {.item = 17}},
};

constexpr challenge_spot kChallenges[] = {
    {41, 2, {10, 2, 2, 12}, 84, 42, 4},
    {46, 2, {16, 1, 2, 164}, 84, 14, 4},
};

constexpr spot_tables kRows{.passages = kPassages,
                            .ambushes = kAmbushes,
                            .finds = kFinds,
                            .challenges = kChallenges};

// Section 36, specials 2-5: a party that knows the land may see the beasts' trail and turn
// aside (the spot is then used up); otherwise the beasts come.
void beast_trail(int16_t least_lore, int16_t warning, int16_t beasts) {
  // Lore is tested first, so a party below the limit gets no dialog and no hint that it missed
  // one. The flag is set by hand in this branch because no once text runs to mark it.
  if (nature_lore() >= least_lore && dialog(34, 1, 53, 54) == 1) {
    *the_flag() = 1;
    return;
  }
  once_text(83, warning);
  group(beasts);
}

// Section 39, specials 1-3: the farmers' watch on the road, until the party fought them
// (SDF 239,9).
void farmers_watch(int16_t code) {
  // SDF 239,9 makes all three spots hostile together, while the once text marks each spot by
  // itself, so every spot brings its own fight.
  if (sdf(239, 9) != 0) {
    once_text(83, 21);
    group(4);
    return;
  }
  switch (dialog(10, 3, 54, 53, 4)) {
    case 1:
      text(83, 7);
      // Codes 1 and 3 send the party back to their own side of the watch; code 2 shows the text
      // and leaves the party where it is. Nothing is recorded, so the watch asks again.
      if (code == 1) move_to(160, 226);
      if (code == 3) move_to(182, 221);
      return;
    case 3:
      set_sdf(239, 9, 1);
      once_text(83, 8);
      group(4);
      reputation(-2);
      return;
    case 2:
      // Holding special item 41 or item 225 turns this answer into a fight; without them it passes
      // with text 9 and no change of reputation.
      if (special_item_count(41) != 0 || find_party_item(225, false, false)) {
        set_sdf(239, 9, 1);
        // Marks the spot's flag, which is cleared again after the group. The farmers can therefore
        // meet the party here once more, by then through the hostile branch at the top.
        once_text(83, 10);
        group(4);
        *the_flag() = 0;
        reputation(-1);
      } else {
        text(83, 9);
      }
      return;
  }
}

// Section 48, special 2: the Ashara's bounty on item 191, 25 coins each; 50 in all end it.
void ashara_bounty() {
  // Answer 3 attacks and stays in place, 2 deals with the bounty, and 1 just leaves. The last two
  // end with the move at the bottom.
  const int16_t answer = dialog(28, 1, 2, 142, 4);
  if (answer == 3) {
    reputation(-4);
    message(18, 1);
    group(4);
    // The attack closes the spot for good and ends quest 63 as well, so no more bounty can be
    // collected here.
    set_sdf(248, 2, 1);
    quest_completed(63);
    return;
  }
  if (answer == 2) {
    quest_received(63);
    // The limit is tested before the handover, not during it. With 45 delivered and 10 in the
    // packs, all 10 are taken and paid, 250 coins and 100 experience, and the total becomes 55.
    if (sdf(248, 12) < 50 && dialog(34, 3, 2, 177) == 2) {
      // SDF 248,11 counts this visit alone and 248,12 all visits. Without the reset earlier
      // deliveries would be paid again.
      set_sdf(248, 11, 0);
      // Runs until no item 191 is found, so the call has to remove what it finds; the last
      // argument is true here and false where this file merely looks for an item.
      while (find_party_item(191, false, true)) {
        add_sdf(248, 11);
        add_sdf(248, 12);
      }
      const int16_t handed_in = sdf(248, 11);
      if (handed_in > 0) {
        coins(static_cast<int16_t>(25 * handed_in));
        xp(static_cast<int16_t>(10 * handed_in), 15);
        message(43, 1);
      } else {
        message(40, 2);
      }
    }
    // Tested after the handover, so the delivery that reaches 50 ends the quest in the same visit.
    // Later visits with answer 2 come here directly.
    if (sdf(248, 12) >= 50) {
      text(84, 31);
      quest_completed(63);
    }
  }
  move_to(163, 282);
}

// Section 48, special 4: the Ashara's shop, only for those they trust (special item 40).
void ashara_shop() {
  set_sdf(248, 3, 1);
  if (dialog(16, 1, 2, 41) == 2) {
    if (special_item_count(40) < 1) {
      text(84, 34);
    } else {
      // Remembered before the flag is set. The introduction counts as heard even if the party then
      // declines to trade.
      const bool met = sdf(248, 9) != 0;
      const int16_t answer = met ? dialog(30, 1, 2, 28) : dialog(22, 4, 2, 28);
      if (!met) set_sdf(248, 9, 1);
      if (answer == 2) {
        shop(81, 5, "Ashara Shop",
             "The Ashara have been working hard, using natural crystals, herbs, and prayer, to "
             "create substitutes for magical items. They have actually had some success.");
      } else {
        text(84, 35);
      }
    }
  }
  // Reached from all branches, so the party ends up here whether it entered, traded or was turned
  // away.
  move_to(184, 252);
}

// Section 50, specials 1-4: the bandits' camp. Each spot's ambush is remembered in
// SDF 250,(n + 10); afterwards the spot holds what the bandits left.
void bandit_camp(int16_t code) {
  // For code 3 this is SDF 250,13. The once flag SDF 250,3 stays clear after the fight, which lets
  // the party return for what is left.
  uint8_t* const fought = flag(250, static_cast<int16_t>(code + 10));
  if (fought == nullptr) return;
  if (*fought == 0) {
    if (dialog(10, 1, 2, 4) == 2) {
      once_text(85, 32, fought);
      group(code == 3 ? 5 : 4);
    }
    // Ends the visit after the ambush too, so the remains are found on the next one. Declining
    // changes nothing.
    return;
  }
  if (code == 2) {
    find(19, 1, {.item = 373});
  } else if (code == 3) {
    find(12, 2, {.item = 102});
  } else {
    *the_flag() = 1;
    // Codes 1 and 4 hold nothing. With no find to mark the spot, its flag is set by hand before
    // the message.
    message(12, 1);
  }
}

}  // namespace

void outdoor_spots_36(int16_t section, int16_t code) {
  if (run_spot_row(kRows, section, code)) return;
  switch (section * 100 + code) {
    case 3601:
      // Going on puts both statuses on the party before the group comes; declining sends it back
      // and leaves the spot open.
      if (dialog(10, 2, 2, 26) == 2) {
        status_to_members(6, 8);
        status_to_members(5, 8);
        once_texts(83, 23, 24);
        group(4);
      } else {
        move_to(16, 209);
      }
      return;
    case 3602:
    case 3603:
      beast_trail(10, 25, 5);
      return;
    case 3604:
    case 3605:
      beast_trail(12, 26, 6);
      return;
    case 3606:
      // The four extra items depend on the find, which marks the spot, so they are handed out
      // once.
      if (find(31, 2, {.item = 77, .coins = 600}))
        for (int16_t item : {572, 579, 580, 293}) give(item);
      return;

    case 3701:
      // Exactly 1 is needed here and at special 2; higher values silence both spots just as 0
      // does.
      if (sdf(272, 11) == 1) text(83, 27);
      return;
    case 3702:
      if (sdf(272, 11) == 1) find(10, 2, {.item = 470});
      return;
    case 3703:
      // Value 2 comes from answer 2 at section 28, special 3. The test stands before the dialog,
      // so nobody else is asked, and raising it to 3 below records the fight.
      if (sdf(228, 9) == 2 && dialog(16, 2, 2, 4) == 2) {
        group(4);
        set_sdf(237, 3, 1);
        set_sdf(228, 9, 3);
      }
      return;
    case 3704:
      if (dialog(22, 2, 2, 22) == 2) {
        // The group comes before the text here, so text 29 is read afterwards and marks the spot.
        group(5);
        once_text(83, 29);
      }
      return;
    case 3705:
      if (sdf(302, 8) != 0) {
        text(83, 30);
      } else if (find(28, 1, {.item = 291}, flag(300, 9))) {
        // The patch is marked in SDF 300,9 but read from SDF 302,8.
        set_sdf(300, 9, 250);
        give(291);
      }
      return;

    case 3808:
      if (dialog(10, 1, 2, 186) != 1) find(11, 1, {.item = 173});
      return;

    case 3901:
    case 3902:
    case 3903:
      farmers_watch(code);
      return;
    case 3904:
      // The tests run in order: the day first, then the Kethri test. The market opens only when
      // both are false. The herb farm at special 5 follows the same order with saurk.
      if (day(150, 2)) {
        text(83, 12);
      } else if (kethri()) {
        message(21, 1);
      } else if (dialog(16, 2, 2, 28) == 2) {
        shop(82, 2, "Farmer's Market",
             "This market contains a variety of delicious fruits and vegetables. Many in Quellan "
             "would pay well for even the least appealing foodstuffs before you.");
      }
      return;
    case 3905:
      if (day(180, 2)) {
        text(83, 12);
      } else if (saurk()) {
        message(24, 1);
      } else if (dialog(28, 1, 2, 28) == 2) {
        shop(83, 5, "Herb Farm",
             "The farmer has several bunches of alchemical herbs. They have been carefully dried "
             "and bound up for travel.");
      }
      return;
    case 3920:
    case 3921:
      log_text("You are able to ford the river.", 2);
      // Codes 20 and 21 lead to x 176 and 169 on the same row. Neither sets a flag, so the ford
      // can be used again.
      move_to(code == 20 ? 176 : 169, 205);
      return;

    case 4001:
      if (dialog(10, 3, 2, 4) == 2) {
        group(4);
        set_sdf(240, 1, 1);
      } else {
        text(84, 37);
        set_sdf(240, 1, 20);
        // Declining costs a point of reputation and closes the spot just as the fight does.
        reputation(-1);
      }
      return;
    case 4002:
      if (sdf(240, 9) == 0) {
        // The fight is kept in SDF 240,9 so that the spot's own flag stays clear. Later visits
        // then reach the branch below, which moves the party on.
        once_texts(84, 38, 39, flag(240, 9));
        group(5);
      } else {
        text(84, 41);
        move_to(227, 220);
      }
      return;
    case 4008:
      message(26, 2);
      move_to(230, 217);
      return;

    case 4103:
      if (herb_patch(300, 8, 33, 16, 2, 292)) give(289);
      return;

    case 4201:
      if (sdf(242, 9) != 0) {
        // The fight and the find have separate flags, SDF 242,9 and 242,8, and the find becomes
        // available on a visit after the fight.
        find(10, 1, {.item = 103, .coins = 450}, flag(242, 8));
      } else if (dialog(16, 3, 2, 4) == 2) {
        set_sdf(242, 9, 1);
        group(5);
      } else {
        move_to(313, 222);
      }
      return;
    case 4211:
      if (statistic(21) < 13) {
        text(84, 58);
      } else {
        text(84, 52);
        study(1, 6, 3, 0);
      }
      return;

    case 4508:
      if (sdf(307, 5) != 0) return;
      // A failed search leaves the flag alone, so texts 22 and 23 return until the party succeeds.
      if (revealed(26)) {
        message(12, 3);
        set_sdf(245, 8, 1);
      } else {
        texts(84, 22, 23);
      }
      return;

    case 4601:
      if (sdf(300, 2) == 0 && nature_lore() < 6) {
        text(84, 12);
      } else if (herb_patch(300, 2, 13, 22, 2, 291)) {
        give(291);
      }
      return;
    case 4603:
      if (sdf(246, 3) == 0) {
        if (dialog(10, 1, 2, 4) == 2) {
          text(84, 15);
        } else {
          text(84, 16);
        }
      }
      set_sdf(246, 3, 1);
      return;

    case 4701:
      // The patch is tried whatever the lore; 6 or more adds a second item. With the two tests
      // swapped, a less skilled party would get nothing.
      if (herb_patch(300, 4, 4, 10, 1, 292) && nature_lore() >= 6) give(292);
      return;
    case 4702:
      if (dialog(16, 1, 2, 4) == 2) {
        once_text(84, 5);
        group(4);
      } else {
        text(84, 6);
        set_sdf(247, 2, 1);
      }
      return;
    case 4711:
      if (dialog(22, 2, 2, 22) != 2) return;
      // Special item 40 shuts this door, while the shop of section 48 opens to those who have it.
      if (special_item_count(40) > 0) {
        message(28, 1);
      } else if ((sdf(247, 12) != 0 ? dialog(37, 1, 2, 28) : dialog(34, 2, 2, 28)) == 2) {
        set_sdf(247, 12, 1);
        shop(54, 4, "Rennow's Scrolls",
             "Rewnon is one of the few mages brave enough to practice his craft on the Isle of "
             "Hargle. He spends his time making powerful spell scrolls.");
      } else {
        text(84, 7);
      }
      return;

    case 4802:
      ashara_bounty();
      return;
    case 4803:
      if (herb_patch(300, 7, 33, 10, 1, 292)) give(292);
      return;
    case 4804:
      ashara_shop();
      return;

    case 4908:
      // Lore is tested first, so a party below 3 does not use up the find and may return for it.
      if (nature_lore() >= 3 && find(24, 1, {.item = 244})) give(295);
      return;
    case 4911:
      set_sdf(249, 21, 1);
      return;

    case 5001:
    case 5002:
    case 5003:
    case 5004:
      bandit_camp(code);
      return;
    case 5005:
      if (nature_lore() < 8) {
        log_text("You find some unusual, interesting looking plants. You can't", 2);
        log_text("  identify them, though.", 2);
      } else if (find(16, 2, {.item = 293})) {
        give(293);
        text(85, 35);
      }
      return;
    case 5014:
    case 5015:
    case 5016:
      // While SDF 56,12 is zero, each visit changes one square: code 15 gives index 1, so (279,
      // 259). No flag is set, so the change is repeated.
      if (sdf(56, 12) == 0) {
        constexpr int16_t kSquares[][2] = {{278, 258}, {279, 259}, {281, 259}};
        terrain(kSquares[code - 14][0], kSquares[code - 14][1], 336);
      }
      return;

    case 5102:
      once_text(85, 38);
      // Two groups follow one text; an ambush row names a single group, so this spot needs a case
      // of its own.
      group(5);
      group(5);
      return;
  }
}
