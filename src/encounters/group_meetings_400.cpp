// Meetings with the wandering groups of encounters 400 to 1005.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"
#include "encounters/group_meeting_rows.h"
#include "rules/char_placement.h"
#include "world/inventory.h"

using namespace terms;

namespace {

// None of the encounter numbers in the five tables has a case in meet_by_case, and a number should
// live in one place only, as a row hides a case. The rows of 840 and 841 go on to fill two more
// places, with 88 and 61; the shorter rows leave those at their defaults.
constexpr challenge_row kChallenges[] = {
    {450, 450, 10, 1},
    {451, 451, 16, 1},
    {591, 591, 21, 1},
    {632, 632, 14, 1},
    {702, 702, 30, 2},
    {721, 721, 47, 1},
    {731, 731, 31, 3},
    {741, 742, 14, 1},
    {750, 750, 12, 1},
    {782, 782, 18, 1},
    {802, 802, 43, 2},
    {823, 824, 44, 2},
    {835, 835, 34, 1},
    {836, 836, 42, 1},
    {840, 840, 28, 2, 88, 61},
    {841, 841, 34, 1, 88, 61},
    {850, 850, 10, 1},
    {851, 851, 14, 1},
    {880, 880, 32, 3},
    {890, 890, 24, 2},
    {893, 893, 42, 2},
};

constexpr warning_row kWarnings[] = {
    {730, 730, 26, 2},
    {834, 834, 30, 1},
};

// The third and fourth numbers are a stuff-done flag, which must not collide with the flags of the
// cases below. Cases 600 and 601 use columns 11 to 14 of row 260, so 602 and 603 hold 15 and 16;
// cases 703 and 704 use 12 to 15 of row 270, so 700 holds 16.
constexpr greeting_row kGreetings[] = {
    {540, 541, 254, 11, 22, 3},
    {570, 571, 257, 12, 25, 1},
    {572, 572, 257, 13, 28, 2, 307, 8},
    {573, 573, 257, 14, 32, 2, 307, 8},
    {602, 602, 260, 15, 34, 1},
    {603, 603, 260, 16, 37, 1},
    {670, 672, 267, 11, 10, 1},
    {700, 701, 270, 16, 28, 1},
    {780, 780, 278, 12, 10, 1},
    {781, 781, 278, 13, 14, 1},
    {852, 853, 285, 11, 22, 1},
};

using enum attack_when;
// The pair after the text numbers follows the same pattern as the removal flags in meet_by_case:
// 200 plus a tenth of the first encounter, then 20 plus its last digit. The row of 493 thus has
// 249, 23 and the row of 842 has 284, 22. The row of 690 carries no such pair.
constexpr stand_aside_row kStandAside[] = {
    {410, 411, flag_clear, 307, 8, 32, 1, 241, 20, 0, 0, 28, 2},
    {420, 423, flag_clear, 71, 11, 22, 1, 242, 20},
    {480, 482, flag_clear, 307, 8, 47, 2, 248, 20},
    {493, 495, flag_clear, 307, 8, 22, 1, 249, 23},
    {502, 504, flag_clear, 307, 8, 28, 1, 250, 22},
    {510, 513, flag_clear, 71, 11, 10, 1, 251, 20},
    {690, 692, flag_clear, 52, 9, 24, 1},
    {751, 752, mean_level_below, 8, 0, 28, 1, 275, 21},
    {810, 811, flag_clear, 307, 3, 33, 2, 281, 20},
    {842, 843, flag_clear, 307, 3, 40, 1, 284, 22},
};

constexpr wary_row kWary[] = {
    {674, 675, nature_lore_below, 9, 18, 1},
    {764, 764, nature_lore_below, 8, 56, 1},
    {771, 771, nature_lore_below, 6, 18, 1},
};

constexpr const char* kBeroldDescription =
    "Upper Quellan is still being built. This is a natural opportunity for a hard-working "
    "merchant like Berold. He mostly sells farming supplies to new arrivals, but he does carry "
    "some adventuring supplies.";

// The last argument decides whether the item leaves the party; false only looks, so this can be
// asked before the player has agreed to anything.
bool carries(int16_t item_type) { return find_party_item(item_type, false, false); }
// Drops the result of the search, so callers first make sure with carries() that there is an item
// to take.
void take_one(int16_t item_type) { find_party_item(item_type, false, true); }

// Plays one meeting and returns whether it ends in a fight. The first two numbers of message and
// dialog are the first string and how many follow from it. An encounter's own flags tend to sit in
// row 200 + e / 10, so 544 uses row 254, though 470 and 1005 depart from this. Where a case
// records that its group is gone, the column is 20 plus the last digit of e: 412 sets 241, 22.
bool meet_by_case(int16_t e) {
  switch (e) {
    case 400: case 401: case 402: case 403:
      if (sdf(307, 8)) {
        // One flag per group: 400 sets column 20 and 403 sets column 23, which leaves 24 for case
        // 404.
        message(24, 1); remove_group(); set_sdf(240, e - 380, 1);
        return no_fight;
      }
      // A reputation below 22 means a fight without a question; from 22 on, the player's answer is
      // itself the outcome.
      if (party_reputation() < 22) return fight;
      return yes_no(21, 1);
    case 404:
      if (sdf(240, 9)) { remove_group(); message(18, 1); return no_fight; }
      if (dialog(16, 1, 2, 169) == 2) {
        set_sdf(240, 3, 20); set_sdf(240, 8, 1); set_sdf(240, 24, 1); text(84, 50);
        quest_received(70); remove_group();
      }
      return no_fight;
    case 412:
      if (sdf(307, 8) == 0) { message(36, 3); return no_fight; }
      message(36, 1); message(54, 2); xp(100, 18); remove_group(); set_sdf(241, 22, 1);
      return no_fight;
    case 413:
      // Any answer but the second leads to the toll: exactly 50 coins is enough, and a poorer
      // party gets another text but still no fight. The second answer is a test of reputation,
      // where 24 fights and 25 earns experience and removes the group.
      if (dialog(40, 1, 88, 4) != 2) {
        if (party_coins() >= 50) { pay(50); message(44, 1); } else { message(48, 1); }
        return no_fight;
      }
      if (party_reputation() < 25) { message(52, 1); return fight; }
      message(57, 2); xp(100, 16); remove_group(); set_sdf(241, 23, 1);
      return no_fight;
    case 452:
      // The healers bring the fallen round with one die of health, not the three of a temple.
      switch (dialog(22, 2, 40, 4, 165)) {
        case 2: return fight;
        case 3:
          // Flag 245, 11 goes from 0 to 1 with the first healing, which has the longer text. At 1
          // the healing can be repeated without limit, and a higher value, which this case never
          // writes, turns the request into a fight.
          if (sdf(245, 11) == 0) {
            set_sdf(245, 11, 1); message(31, 4); revive_party(1, 0, 1);
            return no_fight;
          }
          if (sdf(245, 11) == 1) { message(41, 1); revive_party(1, 0, 1); return no_fight; }
          return fight;
        default: message(27, 1); return no_fight;
      }
    case 460:
      if (sdf(4, 0) == 2) { message(28, 1); return fight; }
      // A party that already carries item 227 gets the quest and goes straight on to the offer in
      // the same meeting. Without the item it leaves with the flag at 1, and later meetings show a
      // reminder until the item is there.
      if (sdf(246, 11) == 0) {
        message(32, 2); quest_received(34); set_sdf(246, 11, 1);
        if (!carries(227)) return no_fight;
      } else if (sdf(246, 11) > 1) {
        return no_fight;
      } else if (!carries(227)) {
        message(50, 2);
        return no_fight;
      }
      // SDF 246,11 is 1 and the party carries the item.
      if (dialog(37, 1, 54, 53) == 2) {
        take_one(227); message(41, 2); quest_completed(34); xp(200, 10); coins(200); reputation(1);
      } else {
        message(46, 1);
      }
      // Both answers end the matter: the group goes even if the party keeps the item, and quest 34
      // then gets no completion here.
      set_sdf(246, 20, 1); remove_group();
      return no_fight;
    // The three encounters share flag 265, 11, so progress with one counts for the others. The
    // first accepted talk sets it to 1 and the second to 2, after which just the two log lines
    // remain. Declining leaves it as it was.
    case 470: case 650: case 660:
      if (sdf(4, 0) == 2) { text(86, 50); return fight; }
      if (sdf(4, 0) == 3) { text(86, 51); return no_fight; }
      if (special_item_count(40) > 0) { text(86, 52); return no_fight; }
      if (sdf(265, 11) <= 1) {
        if (dialog(45, 1, 54, 53) != 2) return no_fight;
        if (sdf(265, 11) == 1) { texts(86, 55, 56); set_sdf(265, 11, 2); }
        else { texts(86, 53, 54); set_sdf(265, 11, 1); }
        return no_fight;
      }
      log_text("You meet some Ashara priests and make small talk with them.", 2);
      log_text("  Not learning anything new, you move on.", 2);
      return no_fight;
    case 471:
      if (sdf(247, 11) == 0) message(kethri_or_saurk() ? 46 : 50, 1);
      set_sdf(247, 11, 1);
      return no_fight;
    case 472:
      if (sdf(247, 13) == 0) message(kethri_or_saurk() ? 46 : 49, 1);
      set_sdf(247, 13, 1);
      return no_fight;
    case 473: case 474:
      log_text("You meet some sheep. They graze contentedly.", 0);
      return no_fight;
    case 483:
      if (saurk()) { message(54, 2); return fight; }
      message(51, 2);
      return no_fight;
    case 490: case 491:
      // Encounter 491 reads one string more than 490 before the question, strings 10 to 12 instead
      // of 10 and 11.
      if (!yes_no(10, e == 490 ? 2 : 3)) return no_fight;
      message(19, 1);
      return fight;
    // These need a case although they do nothing, because a number without one falls out of the
    // switch into a fight.
    case 542: case 543: case 651: case 793:
      return no_fight;
    case 544:
      if (sdf(254, 12)) {
        if (dialog(30, 1, 7, 28) == 2) shop(43, 4, "Travelling Merchants", kCaravanDescription);
        return no_fight;
      }
      if (dialog(26, 2, 7, 28) == 2) shop(43, 4, "Travelling Merchants", kCaravanDescription);
      set_sdf(254, 12, 1);
      return no_fight;
    case 550:
      // The two texts have separate flags. A party that first comes here with 307, 5 set gets
      // string 28 now, string 32 at the next meeting, and nothing after that.
      if (sdf(307, 5) && sdf(255, 12) == 0) {
        message(28, 3); set_sdf(255, 12, 1);
        return no_fight;
      }
      if (sdf(255, 13)) return no_fight;
      message(32, 3); set_sdf(255, 13, 1);
      return no_fight;
    case 554:
      switch (dialog(36, 1, 7, 82, 4)) {
        case 3: message(44, 1); set_sdf(255, 24, 1); remove_group(); return no_fight;
        case 2:
          // Flag 255, 14 is the state of quest 33: 0 gives the quest, 1 waits for special item 1,
          // and a higher value means a fight. Declining to hand the item over changes nothing, so
          // the offer can come again.
          if (sdf(255, 14) == 0) {
            message(kethri() ? 49 : 48, 1); message(50, 3); quest_received(33); set_sdf(255, 14, 1);
            return no_fight;
          }
          if (sdf(255, 14) > 1) return fight;
          if (special_item_count(1) <= 0) { message(54, 2); return no_fight; }
          if (dialog(56, 1, 162, 161) != 2) { message(55, 1); return no_fight; }
          // The call yields a reference to the count, so this clears the party's whole stock of
          // the item and does not just lower it by one.
          special_item_count(1) = 0;
          message(64, 2); give(315); xp(200, 10); quest_completed(33); set_sdf(255, 14, 2);
          set_sdf(255, 24, 1); remove_group();
          return no_fight;
        default: message(40, 1); return no_fight;
      }
    case 560:
      if (saurk()) { message(10, 1); return fight; }
      if (sdf(256, 11) == 0) message(sdf(307, 5) ? 18 : 14, 2);
      set_sdf(256, 11, 1);
      return no_fight;
    case 590:
      if (!yes_no(10, 2)) return no_fight;
      if (party_reputation() < 24) return fight;
      message(19, 1); remove_group(); set_sdf(259, 20, 1);
      return no_fight;
    case 600: case 601: {
      // Each encounter has two columns, 11 and 13 for 600, 12 and 14 for 601. The first marks a
      // party that was greeted as kethri or saurk, and meeting the group again then means a fight.
      // The second marks a party that was neither; it is tested first, so such a party is left in
      // peace even if its members change later.
      const int16_t c = e == 600 ? 11 : 12;
      if (sdf(260, c + 2)) return no_fight;
      if (sdf(260, c)) {
        if (kethri()) { message(24, 1); return fight; }
        if (saurk()) { message(27, 1); return fight; }
        return no_fight;
      }
      if (kethri()) { message(10, 2); set_sdf(260, c, 1); remove_group(); }
      else if (saurk()) { message(15, 2); set_sdf(260, c, 1); remove_group(); }
      else { message(20, 1); set_sdf(260, c + 2, 1); }
      return no_fight;
    }
    case 610: case 611: case 612: case 613: case 614:
      if (party_reputation() < 30) { text(86, 28); return fight; }
      text(86, 58); remove_group();
      return no_fight;
    case 615: case 616:
      // The bar is 40 here against 30 for 610 to 614, and a reputation of exactly 40 passes.
      if (party_reputation() >= 40) { text(86, 58); remove_group(); return no_fight; }
      text(86, 29);
      return fight;
    case 631:
      // Both texts share one flag, so what the party holds at the first meeting decides which of
      // them it gets.
      if (special_item_count(40) > 0) message_once(12, 1, flag(263, 11));
      else message_once(10, 1, flag(263, 11));
      return no_fight;
    case 640:
      return dialog(15, 1, 2, 12) == 2 ? fight : no_fight;
    case 661:
      if (sdf(266, 11)) return no_fight;
      if (kethri_or_saurk()) message(32, 1);
      else if (sdf(307, 8) == 0) message(40, 1);
      else message(36, 2);
      set_sdf(266, 11, 1);
      return no_fight;
    case 673:
      if (dialog(14, 1, 7, 28) == 2)
        shop(64, 4, "Tinker", "This lone, friendly tinker is very eager to deal with you.");
      return no_fight;
    case 682:
      if (sdf(268, 12)) return no_fight;
      message(10, 1); set_sdf(268, 12, 1); set_sdf(268, 22, 1); remove_group();
      return no_fight;
    case 703:
      // The text for 308, 9 takes precedence, but once it has been given the second branch is open
      // again. A party that missed string 35 therefore still gets it at a later meeting. Case 704
      // works the same way.
      if (sdf(308, 9) == 1 && sdf(270, 14) == 0) { message(38, 2); set_sdf(270, 14, 1); }
      else if (sdf(270, 12) == 0) { message(35, 2); set_sdf(270, 12, 1); }
      return no_fight;
    case 704:
      if (sdf(270, 2)) return no_fight;
      if (sdf(308, 9) == 1 && sdf(270, 15) == 0) { message(44, 2); set_sdf(270, 15, 1); }
      else if (sdf(270, 13) == 0) { message(41, 2); set_sdf(270, 13, 1); }
      return no_fight;
    case 710:
      if (sdf(309, 0) || sdf(308, 7) || sdf(307, 8)) {
        set_sdf(271, 20, 1); message(16, 2); remove_group();
        return no_fight;
      }
      message(20, 2);
      return no_fight;
    case 714:
      if (!yes_no(24, 1)) return no_fight;
      // The status is applied before the fight is returned, so the members go into battle with it.
      message(36, 1); status_to_members(3, 4, 0);
      return fight;
    case 720:
      if (dialog(37, 2, 2, 12) != 2) return no_fight;
      if (sdf(307, 3)) { message(43, 3); reputation(1); set_sdf(272, 20, 1); remove_group(); }
      else { message(39, 2); }
      return no_fight;
    case 740:
      if (sdf(307, 3) == 0) { message(10, 2); return no_fight; }
      if (dialog(20, 2, 2, 28) == 2) shop(19, 3, "Travelling Merchants", kCaravanDescription);
      return no_fight;
    case 753:
      if (sdf(275, 14)) { message(58, 1); return no_fight; }
      switch (dialog(32, 1, 2, 4, 12)) {
        case 2: return fight;
        case 3:
          if (!kethri()) { message(36, 1); return no_fight; }
          // The dialog comes first, so it is shown whether or not the party has item 262. A party
          // that brings the item and agrees completes quest 95 without having received it before.
          // Agreeing without the item, or keeping it, gives the quest and leaves 275, 14 clear, so
          // the talk can be repeated.
          if (dialog(40, 2, 54, 53) == 2 && carries(262)) {
            if (dialog(44, 1, 54, 53) == 2) {
              take_one(262); message(48, 2); give(93); xp(100, 8); quest_completed(95);
              set_sdf(275, 14, 1);
            } else {
              quest_received(95); message(56, 1);
            }
            return no_fight;
          }
          quest_received(95); message(52, 1);
          return no_fight;
        default: return no_fight;
      }
    case 760: case 761:
      if (sdf(276, 11) == 1) return fight;
      // Agreeing sets the flag that also makes 762 and 763 hostile; a refusal leaves them peaceful
      // and the question open for next time.
      if (yes_no(10, 1)) { set_sdf(276, 11, 1); return fight; }
      if (kethri()) message(14, 2); else message(19, 1);
      return no_fight;
    case 762: case 763:
      return sdf(276, 11) ? fight : no_fight;
    case 770:
      if (sdf(277, 11)) return no_fight;
      message(saurk() ? 14 : 10, 1); set_sdf(277, 11, 1);
      return no_fight;
    case 790:
      if (sdf(279, 14)) {
        if (dialog(32, 1, 2, 28) == 2) shop(2, 4, "Berold the Merchant", kBeroldDescription);
        return no_fight;
      }
      set_sdf(279, 14, 1);
      if (dialog(28, 3, 2, 28) == 2) shop(2, 4, "Berold the Merchant", kBeroldDescription);
      return no_fight;
    case 791:
      message_once(34, 1, flag(279, 15));
      return no_fight;
    case 792:
      message_once(36, 1, flag(279, 16));
      return no_fight;
    case 794:
      switch (dialog(38, 2, 2, 4, 52)) {
        case 2: message(41, 1); return fight;
        case 3: message(43, 2); return fight;
        default: return no_fight;
      }
    case 800:
      if (sdf(280, 10)) { message(67, 1); return fight; }
      if (dialog(46, 2, 2, 4) == 2) { message(65, 1); remove_group(); set_sdf(280, 20, 1); }
      else { message(38, 1); }
      return no_fight;
    case 801:
      // The same question changes its meaning with 308, 7. Before it is set, the second answer is
      // peaceful and marks 280, 11; afterwards that answer starts a fight, and the other one sends
      // the group away for good.
      if (sdf(308, 7) == 0) {
        if (sdf(280, 11)) return no_fight;
        if (dialog(49, 2, 2, 12) == 2) { message(53, 2); set_sdf(280, 11, 1); }
        else { message(56, 1); }
        return no_fight;
      }
      if (dialog(49, 3, 2, 12) == 2) { message(60, 2); return fight; }
      message(58, 1); remove_group(); set_sdf(280, 21, 1);
      return no_fight;
    case 812: case 813: {
      const int16_t c = e == 812 ? 11 : 12;
      // A dialog with a single answer just holds the text on screen, so its result is dropped.
      if (saurk()) { dialog(37, 2, 91); return fight; }
      if (kethri()) { dialog(41, 2, 91); return fight; }
      if (sdf(281, c)) return no_fight;
      message(sdf(307, 3) ? 45 : 49, 2); set_sdf(281, c, 1);
      return no_fight;
    }
    case 820:
      // The texts before and after 307, 3 have their own flags, 282, 11 and 282, 12, so a party
      // can get both, one in each period.
      if (sdf(307, 3)) {
        if (sdf(282, 12)) return no_fight;
        message(13, 2);
        if (kethri()) message(36, 1); else if (saurk()) message(37, 1);
        set_sdf(282, 12, 1);
        return no_fight;
      }
      if (sdf(282, 11)) return no_fight;
      message(10, 2);
      if (kethri_or_saurk()) message(28, 1);
      set_sdf(282, 11, 1);
      return no_fight;
    case 821:
      if (yes_no(17, 1)) return fight;
      message(20, 3); set_sdf(282, 21, 1); remove_group();
      return no_fight;
    case 822:
      if (sdf(282, 14)) return no_fight;
      message_once(24, 1, flag(282, 14));
      return no_fight;
    case 830: case 831: {
      // After the chapter's turn the group has a second thing to say, with a flag of its own.
      const int16_t c = sdf(307, 3) ? 12 : 11;
      if (sdf(283, c)) return no_fight;
      message(sdf(307, 3) ? 14 : 10, 3);
      if (kethri()) message(18, 1); else if (saurk()) message(22, 1);
      set_sdf(283, c, 1);
      return no_fight;
    }
    case 832: case 833:
      if (sdf(283, 13)) return no_fight;
      message_once(25, 1, flag(283, 13));
      return no_fight;
    case 881:
      if (sdf(42, 18) == 0) {
        if (dialog(38, 2, 2, 86) == 2) message(43, 1);
        return no_fight;
      }
      message(38, 2); message(41, 1); set_sdf(288, 22, 1);
      return no_fight;
    case 891:
      // Flag 289, 9 is spent on the second answer alone, so a party that declines can be asked
      // again. After 308, 9 a new round uses 289, 10, and there either answer to the second
      // question spends it, which gives one chance at the reputation.
      if (sdf(308, 9) == 0) {
        if (sdf(289, 9)) return no_fight;
        if (dialog(27, 2, 95, 12) == 2) message_once(32, 2, flag(289, 9)); else message(30, 1);
        return no_fight;
      }
      if (sdf(289, 10)) return no_fight;
      if (dialog(27, 2, 95, 12) != 2) { message(30, 1); return no_fight; }
      if (dialog(35, 1, 54, 53) == 2) { message_once(39, 2, flag(289, 10)); reputation(1); }
      else { message_once(37, 1, flag(289, 10)); }
      return no_fight;
    case 894: {
      // A party of low mean level reads one more line in either dialog.
      const int16_t extra = mean_level() < 3 ? 1 : 0;
      int16_t answer;
      if (sdf(289, 15) == 0) {
        set_sdf(289, 15, 1);
        answer = dialog(45, 3 + extra, 193, 4);
      } else {
        answer = dialog(57, 1 + extra, 193, 4);
      }
      if (answer == 2) return fight;
      if (party_coins() >= 10) { pay(10); message(49, 1); } else { message(50, 1); }
      return no_fight;
    }
    case 895:
      // Both branches start at string 54 but have separate flags. A party that met the group
      // before 45, 11 was set gets 54 again, now followed by 55.
      if (sdf(45, 11) == 0) message_once(54, 1, flag(289, 12));
      else message_once(54, 2, flag(289, 11));
      return no_fight;
    case 1002:
      text(88, 29);
      return fight;
    case 1003:
      text(88, 6);
      return fight;
    case 1005:
      message_once(29, 2, flag(288, 11));
      return no_fight;
  }
  // A number without a case means a fight, so a peaceful encounter must be listed above or in a
  // table.
  return fight;
}

}  // namespace

bool group_meetings_400(int16_t e) {
  // The tables are searched first, and an empty result means that no row settled the meeting.
  if (auto outcome = meet_by_rows(e, kChallenges, kWarnings, kGreetings, kStandAside, kWary))
    return *outcome;
  return meet_by_case(e);
}
