// Meetings with the wandering groups of encounters 1 to 399.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"
#include "encounters/group_meeting_rows.h"
#include "world/char_record.h"
#include "world/inventory.h"

using namespace terms;

namespace {

// Rows without a library go straight from the yes to the fight: 52 asks message 59 and shows no
// text, while 20 shows text 80:42 first.
constexpr challenge_row kChallenges[] = {
    {20, 20, 10, 2, 80, 42},
    {52, 52, 59, 1},
    {100, 100, 10, 2, 80, 42},
    {140, 140, 16, 1},
    {181, 181, 22, 3},
    {240, 240, 22, 1},
};

constexpr warning_row kWarnings[] = {
    {182, 182, 45, 1},
    {320, 320, 22, 2},
    {321, 321, 32, 1},
    {324, 324, 40, 1},
    {331, 331, 22, 1},
};

// A range shares one flag, so a greeting from 30 also silences 31. These rows leave quiet_row at
// -1, so that flag alone decides.
constexpr greeting_row kGreetings[] = {
    {30, 31, 203, 11, 16, 2},
    {32, 33, 203, 12, 20, 2},
    {110, 110, 211, 11, 22, 1},
    {120, 121, 212, 11, 28, 1},
    {371, 371, 237, 12, 34, 1},
};

using enum attack_when;
// Encounter e marks its departure at SDF row 200 + e / 10, column 20 + e % 10, as many cases below
// do too. For 142 that is 214,22, reached here as column 21 plus 142 - 141. The flag_clear rows
// test SDF 308,0; in the reputation_below rows 50 or 17 is the threshold and the 0 after it is
// unused. Only 280 and 283 name an ask, so there the party may decline the fight.
constexpr stand_aside_row kStandAside[] = {
    {10, 13, reputation_below, 50, 0, 10, 2, 201, 20},
    {21, 22, reputation_below, 50, 0, 28, 2, 202, 21},
    {43, 44, flag_clear, 308, 0, 34, 1, 204, 23, 50, 24},
    {130, 130, flag_clear, 308, 0, 28, 1, 213, 20, 50, 25},
    {141, 143, flag_clear, 308, 0, 20, 2, 214, 21, 100, 24},
    {150, 152, flag_clear, 308, 0, 28, 2, 215, 20, 50, 24},
    {230, 232, flag_clear, 308, 0, 46, 1, 223, 20, 50, 24},
    {280, 280, reputation_below, 17, 0, 34, 2, 228, 20, 0, 0, 38, 2},
    {283, 283, reputation_below, 17, 0, 34, 2, 228, 23, 0, 0, 38, 2},
};

// Below reputation 20 they attack unasked; from 20 upwards the party chooses.
constexpr wary_row kWary[] = {
    {311, 312, reputation_below, 20, 22, 1},
};

// Roadside folk who greet a well-known party and may turn on strangers of the other species:
// if SDF row,met: no fight. Else message P (1), then: if the reputation is at least the
// threshold, message welcome (1), SDF row,met := 1, no fight; else if a Kethri or Saurk,
// message hostile (1), SDF row,angry := 1, fight; else message plain (1), SDF row,met := 1, no
// fight.
struct roadside_row {
  int16_t first;
  int16_t last;
  int16_t row;
  int16_t met;
  int16_t angry;
  int16_t message;
  // A reputation equal to the threshold already earns the welcome.
  int16_t threshold;
  int16_t welcome;
  int16_t hostile;
  int16_t plain;
};
// Slots 0 to 3, the first half of kWholeParty; the gains from raise_base_stat stop there, while
// the blessing of encounter 2 reaches all eight slots.
constexpr int16_t kOwnParty = 4;
constexpr int16_t kWholeParty = 8;

// Both encounters of a range use the same flags, so being greeted by 325 settles 326 as well.
constexpr roadside_row kRoadside[] = {
    {325, 326, 232, 11, 12, 44, 20, 48, 56, 52},
    {332, 333, 233, 11, 12, 26, 22, 30, 38, 34},
};

// At 325, reputation 20 brings messages 44 and 48, sets 232,11 and avoids the fight. At reputation
// 19 a party with a Kethri or Saurk gets 44 and 56, sets 232,12 and fights.
bool meet_roadside(const roadside_row& r) {
  if (sdf(r.row, r.met)) return no_fight;
  message(r.message, 1);
  if (party_reputation() >= r.threshold) {
    message(r.welcome, 1);
    set_sdf(r.row, r.met, 1);
    return no_fight;
  }
  if (kethri_or_saurk()) {
    message(r.hostile, 1);
    // The met flag stays clear on this path, so a further meeting goes through the whole exchange
    // again.
    set_sdf(r.row, r.angry, 1);
    return fight;
  }
  message(r.plain, 1);
  set_sdf(r.row, r.met, 1);
  return no_fight;
}

// The base value of statistic stat of each party slot 0-3 that passes char_slot_ok +1.
void raise_base_stat(int16_t stat) {
  for (int16_t slot = 0; slot < kOwnParty; ++slot)
    if (char_slot_ok(slot)) ++g_chars[slot].stats_acquired[stat];
}

// Plays the meetings that fit none of the table shapes. dialog returns the position of the chosen
// answer, counted from 1, so the numbers after the message and count are listed in the order of
// the cases. Where an inner switch uses break, control goes on to the shared ending behind it.
bool meet_by_case(int16_t e) {
  switch (e) {
    case 1:
    case 3:
      switch (dialog(16, 3, 2, 88, 97)) {
        case 3: message(20, 1); return fight;
        case 2:
          // Too few coins change nothing: the group stays and makes the same offer at the next
          // meeting.
          if (party_coins() < 500) { message(41, 1); return no_fight; }
          pay(500); remove_group(); message(40, 1);
          return no_fight;
        default: return no_fight;
      }
    case 2:
      // The paid blessing is offered from reputation 40 upwards; below that the party can only
      // choose whether to fight.
      if (party_reputation() < 40) return yes_no(38, 2);
      if (dialog(24, 2, 40, 88) != 2) return no_fight;
      if (party_coins() < 5000) { message(30, 1); return no_fight; }
      pay(5000); message(34, 3);
      for (int16_t slot = 0; slot < kWholeParty; ++slot) {
        if (!char_slot_ok(slot)) continue;
        // The bonus values, beside the base values that training raises.
        ++g_chars[slot].stats_innate[9];
        ++g_chars[slot].stats_innate[20];
        log_text("A character is infused with the power of immortality.", 2);
      }
      remove_group(); set_sdf(200, 22, 1);
      return no_fight;
    case 50:
    case 51:
      // The order of these tests is the rule: 205,14 overrides everything, then comes the
      // hostility earned by refusing twice, and only then the flags that let the party pass. 50
      // and 51 share them all, so dealing with one settles the other.
      if (sdf(205, 14)) return fight;
      if (sdf(205, 12)) { message(55, 1); return fight; }
      if (sdf(205, 13)) { message(57, 1); return no_fight; }
      if (sdf(205, 11)) { message(73, 1); return no_fight; }
      if (dialog(34, 2, 40, 23) == 2) {
        // A party with fewer than 100 coins hands over all it has and still counts as having paid;
        // the amount is then small enough for int16_t.
        if (party_coins() >= 100) { pay(100); message(39, 1); }
        else { pay(static_cast<int16_t>(party_coins())); message(47, 1); }
        set_sdf(205, 11, 1); message(75, 1);
        return no_fight;
      }
      // The first refusal sets 205,15 and ends peacefully; the second finds it set, marks 205,12
      // and starts the fight.
      if (sdf(205, 15)) { message(43, 1); set_sdf(205, 12, 1); return fight; }
      set_sdf(205, 15, 1); message(77, 2);
      return no_fight;
    case 60:
      // Flag 206,11 selects a different opening for later meetings, with the same three answers.
      switch (sdf(206, 11) ? dialog(30, 1, 40, 42, 202) : dialog(16, 3, 40, 42, 202)) {
        case 2:
          if (party_coins() < 2000) { message(22, 1); break; }
          pay(2000); give(552); message(26, 2); set_sdf(206, 20, 1); remove_group();
          break;
        // This answer yields item 552 without payment, and two special items besides.
        case 3:
          message(32, 2); give(552); set_sdf(206, 20, 1); remove_group();
          special_item(65); special_item(66);
          break;
      }
      // Set after every answer, even when the party could not afford the 2000 coins.
      set_sdf(206, 11, 1);
      return no_fight;
    case 83:
      // With 36,9 clear the group departs peacefully and marks 208,23; once that flag is set, it
      // attacks.
      if (sdf(36, 9) == 0) { set_sdf(208, 23, 1); message(16, 2); remove_group(); return no_fight; }
      message(19, 1);
      return fight;
    case 90:
      if (sdf(173, 9)) return fight;
      if (sdf(209, 11)) return no_fight;
      set_sdf(209, 11, 1); message(16, party_reputation() < 40 ? 1 : 2);
      return no_fight;
    case 91:
      if (dialog(24, 1, 7, 12) != 2) { message(28, 1); return no_fight; }
      if (dialog(32, 1, 180, 181) != 2) { message(44, 1); return no_fight; }
      // Both outcomes remove the group and set 209,21; flag 307,8 decides whether the party loses
      // or gains a point of reputation.
      if (sdf(307, 8) == 0) { message(40, 2); set_sdf(209, 21, 1); reputation(-1); remove_group(); }
      else { message(36, 3); reputation(1); set_sdf(209, 21, 1); remove_group(); }
      return no_fight;
    case 104:
      switch (dialog(16, 1, 2, 4, 12)) {
        case 3:
          if (party_reputation() >= 40) message(24, 2); else message(20, 1);
          return no_fight;
        case 2: message(27, 1); return fight;
        default: return no_fight;
      }
    case 122:
      log_text("These scrawny, abandoned cows moo at you as you pass.", 2);
      return no_fight;
    case 123:
      message(32, 2); set_sdf(212, 23, 1); remove_group();
      return no_fight;
    case 131:
      if (party_reputation() < 25) { message(36, 1); return fight; }
      message(32, 1);
      return no_fight;
    case 144:
      if (dialog(24, 2, 54, 53) != 2) { message(36, 1); return no_fight; }
      // The group leaves either way, but reputation is gained only once 308,0 is set, the flag
      // that the flag_clear rows of kStandAside test.
      if (sdf(308, 0) == 0) { message(32, 2); set_sdf(214, 24, 1); remove_group(); }
      else { message(28, 1); reputation(1); set_sdf(214, 24, 1); remove_group(); }
      return no_fight;
    case 153:
      switch (dialog(32, 1, 13, 52, 4)) {
        case 3: set_sdf(215, 23, 1); message(38, 1); remove_group(); break;
        // The purchase needs 308,0, a second agreement and 3000 coins. Failing at one of these
        // breaks out with the group still in place, so the party can try again.
        case 2:
          if (sdf(308, 0) == 0) { message(36, 1); break; }
          if (dialog(40, 2, 40, 88) != 2) break;
          if (party_coins() < 3000) { message(44, 1); break; }
          pay(3000); message(46, 2); set_sdf(215, 23, 1); remove_group(); special_item(63);
          break;
      }
      return no_fight;
    case 180:
      // Not a challenge_row, because the refusal shows a text of its own.
      if (yes_no(10, 2)) { text(81, 2); return fight; }
      text(81, 3);
      return no_fight;
    case 183:
      if (party_reputation() < 30) { message(26, 1); remove_group(); return no_fight; }
      switch (dialog(30, 3, 2, 88, 138)) {
        case 2:
          if (party_coins() < 1000) { message(39, 1); break; }
          pay(1000); message(35, 3); set_sdf(218, 11, 1); set_sdf(218, 23, 1); remove_group();
          break;
        case 3: message(41, 1); set_sdf(218, 23, 1); remove_group(); break;
      }
      return no_fight;
    case 200:
    case 201:
      if (sdf(220, 11)) return no_fight;
      // 200 and 201 share 220,11, so the message appears once for both, with a count of 3 instead
      // of 2 when 220,9 is set.
      message(31, sdf(220, 9) ? 3 : 2); set_sdf(220, 11, 1);
      return no_fight;
    case 206:
      message(37, 3); set_sdf(220, 26, 1); remove_group();
      return no_fight;
    case 210:
      // 221,11 records that she was met and 221,12 that the second answer was chosen. Without the
      // latter message 30 returns each time; with it message 34 comes once, guarded by 221,9, and
      // afterwards just the log line.
      if (sdf(221, 11)) {
        if (sdf(221, 12) == 0) message(30, 1);
        else if (sdf(221, 9) == 0) { message(34, 1); set_sdf(221, 9, 1); }
        else log_text("The beggar woman nods to you when you pass.", 2);
        return no_fight;
      }
      switch (dialog(10, 2, 2, 70, 176)) {
        case 1: message(14, 1); set_sdf(221, 11, 1); break;
        case 2:
          if (party_coins() >= 5) { pay(5); message(22, 1); } else { message(18, 1); }
          // Applies to both branches above, so a party with fewer than 5 coins also gains the
          // reputation.
          reputation(1); set_sdf(221, 11, 1); set_sdf(221, 12, 1);
          break;
        case 3:
          message(26, 1); reputation(-2); coins(30); give(448); set_sdf(221, 20, 1); remove_group();
          break;
      }
      return no_fight;
    case 211:
      if (sdf(221, 13)) return no_fight;
      if (!kethri_or_saurk()) { message(38, 2); set_sdf(221, 13, 1); return no_fight; }
      // No flag is set before this fight, so the reputation is tested afresh at another meeting.
      if (party_reputation() < 25) { message(47, 1); return fight; }
      set_sdf(221, 13, 1); message(42, 2);
      return no_fight;
    case 220:
      if (sdf(222, 12)) {
        if (dialog(15, 1, 7, 28) == 2) shop(111, 3, "Travelling Merchants", kCaravanDescription);
        return no_fight;
      }
      if (dialog(10, 2, 7, 28) == 2) shop(111, 3, "Travelling Merchants", kCaravanDescription);
      // Set whether or not the party traded; it only changes which message opens the next meeting,
      // and the shop stays available.
      set_sdf(222, 12, 1);
      return no_fight;
    case 221: case 222: case 223: case 224: case 225: case 226:
      if (dialog(41, 1, 2, 4) != 2) return no_fight;
      // A statistic of 9 is the least that succeeds. After a failure the group remains and the
      // party may try again.
      if (statistic(25) > 8) { message(45, 1); add_sdf(222, 11); remove_group(); }
      else { message(43, 1); }
      return no_fight;
    case 241:
      log_text("You encounter some lost cows. They move away as you approach.", 2);
      return no_fight;
    case 242:
      if (sdf(224, 13)) return no_fight;
      message(26, 1);
      if (party_reputation() >= 20) message(30, 1);
      else if (kethri_or_saurk()) message(38, 2);
      else message(34, 1);
      set_sdf(224, 13, 1);
      return no_fight;
    case 271:
      if ((sdf(227, 12) ? dialog(46, 1, 23, 4) : dialog(36, 2, 23, 4)) == 2) return fight;
      // A party that cannot pay the 50 coins is attacked, just as if it had chosen to fight. Flag
      // 227,12 changes only the wording, so the toll is due at every meeting.
      if (party_coins() < 50) { message(44, 1); return fight; }
      pay(50); set_sdf(227, 12, 1); message(40, 1);
      return no_fight;
    case 281:
      if (dialog(42, 2, 12, 4) == 2) return fight;
      message(50, 2);
      return no_fight;
    case 290:
    case 291:
      if (sdf(229, 12)) return no_fight;
      if (!kethri_or_saurk()) { message(26, 2); set_sdf(229, 12, 1); return no_fight; }
      // Sets 229,13 and leaves 229,12 clear, so this meeting does not count as settled.
      if (party_reputation() < 20) { message(34, 2); set_sdf(229, 13, 1); return fight; }
      set_sdf(229, 12, 1); message(29, 2);
      return no_fight;
    case 292: case 293: case 294:
      log_text("You encounter a group of livestock. They nervously move away.", 2);
      return no_fight;
    case 300:
    case 301:
      log_text("Some soldiers pass you on the road.", 2);
      log_text("They look you over, shrug, and keep moving.", 2);
      return no_fight;
    case 302:
      if (dialog(51, 1, 7, 175) != 2) return no_fight;
      // Nature Lore of 16 or more earns a choice about fighting; below that the group is removed
      // without a fight.
      if (nature_lore() >= 16) return yes_no(59, 2);
      message(55, 1); remove_group();
      return no_fight;
    case 322:
    case 323:
      log_text("You encounter a group of grazing cows. They slowly wander away.", 2);
      return no_fight;
    case 330:
      // A warning_row can name only a message, so this text before a fight needs its own case.
      text(83, 50);
      return fight;
    case 360: case 361: case 362:
      if (sdf(58, 11) == 0) return fight;
      message(36, 2);
      return no_fight;
    case 363:
      // 363 and 370 are rival sides. Accepting this one's quest sets 236,11, and 237,20 is what
      // 370 sets when it leaves. While that is clear, the party is only asked whether to fight;
      // once it is set, the next branch gives the reward.
      if (sdf(236, 11) && sdf(237, 20) == 0) return yes_no(29, 2);
      if (sdf(236, 11)) {
        message(25, 4); xp(100, 22); set_sdf(236, 23, 1); remove_group();
        // Both quests are closed whichever side is served, since the other one can no longer be
        // finished.
        quest_completed(69); quest_completed(68); raise_base_stat(25);
        return no_fight;
      }
      switch (dialog(16, 2, 2, 52, 4)) {
        case 3: return fight;
        case 2:
          // Here answer 2 turns the quest down, so the flag and the quest are set only for the
          // other answer.
          if (dialog(19, 3, 169, 40) == 2) { message(13, 1); return no_fight; }
          message(14, 1); set_sdf(236, 11, 1); quest_received(69);
          return no_fight;
        default: return no_fight;
      }
    case 370:
      // The mirror of 363: 236,12 marks this side's quest as accepted and 236,23 the departure of
      // 363. The reward raises base statistic 16 instead of 25.
      if (sdf(236, 12) && sdf(236, 23) == 0) return yes_no(51, 1);
      if (sdf(236, 12)) {
        message(47, 3); xp(100, 22); set_sdf(237, 20, 1); quest_completed(69);
        quest_completed(68); remove_group(); raise_base_stat(16);
        return no_fight;
      }
      switch (dialog(38, 1, 2, 12, 4)) {
        case 3: return fight;
        case 2:
          if (dialog(41, 4, 169, 40) == 2) { message(30, 1); return no_fight; }
          message(32, 1); set_sdf(236, 12, 1); quest_received(68);
          return no_fight;
        default: return no_fight;
      }
    case 380:
    case 381:
      message(16, 1);
      return no_fight;
    case 382: case 383: case 393: case 394:
      // The skilled party is the one that fights: Nature Lore of 5 or more leads to the attack,
      // less leaves the group alone.
      if (nature_lore() >= 5) { message(44, 1); add_sdf(238, 11); return fight; }
      message(43, 1);
      return no_fight;
    case 390: case 391: case 392:
      if (sdf(239, 9)) return fight;
      // Tested before 239,11, so a party that passed peacefully once is still attacked if it
      // returns with one of these items.
      if (special_item_count(41) == 1 || find_party_item(225, false, false)) {
        message(32, 2);
        return fight;
      }
      if (sdf(239, 11)) return no_fight;
      message(sdf(307, 8) ? 40 : 36, 1); set_sdf(239, 11, 1);
      return no_fight;
  }
  // Numbers from 1 to 399 without a row or a case, such as 5, attack outright.
  return fight;
}

}  // namespace

// Tables come first, then the roadside rows, then the switch, so a number listed twice follows the
// earliest. The condition tests whether a row was found and not what it decided, so a no_fight
// from a table is returned here as well.
bool group_meetings_1(int16_t e) {
  if (auto outcome = meet_by_rows(e, kChallenges, kWarnings, kGreetings, kStandAside, kWary))
    return *outcome;
  if (const roadside_row* row = row_for<roadside_row>(e, kRoadside)) return meet_roadside(*row);
  return meet_by_case(e);
}
