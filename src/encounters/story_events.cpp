/*
 * Turns event numbers from conversations into story progress. run_hardcode hands an event to the
 * town or the dialogue switch; the chosen case reads and writes stuff-done flags, special items,
 * quests, coins and experience, then returns up to two text numbers. These become string ids in
 * the talk text slots and replace the lines of the node. The cases are linked through the shared
 * party state, where one event sets a flag that another waits for, so the meaning of a flag value
 * can't be changed in one case alone.
 */
#include "encounters/story_events.h"

#include <algorithm>
#include <functional>

#include "encounters/diary.h"
#include "encounters/encounter_helpers.h"
#include "encounters/party_actions.h"
#include "encounters/spell_study.h"
#include "rules/char_placement.h"
#include "script/dialogue.h"
#include "shell/settings.h"
#include "ui/encounter_window.h"
#include "ui/screens.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/inventory.h"
#include "world/items.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/town_setup.h"

namespace {

// Event 1034, for example, awards medal 34 and touches no conversation text.
constexpr int16_t kFirstMedalEvent = 1000;
// Event texts name strings of the town's own library below event 100 and of the special
// dialogue library from 100 up; the conversation reads them through these bases.
constexpr int16_t kTownTextBase = 10000;
// Town text 42 becomes id 10042 and dialogue text 140 becomes 20140, so the two libraries cannot
// collide in one slot.
constexpr int16_t kDialogueTextBase = 20000;
constexpr int16_t kOkLabel = 1;
constexpr int16_t kGoBackLabel = 54;
constexpr int16_t kEnterLabel = 53;
constexpr int16_t kJoinLabel = 166;
// The party's own four; allies are not taught or changed by the story.
constexpr int16_t kOwnPartySlots = 4;
constexpr int16_t kSpellMarks = 40;  // first spell mark; school 0's 25 marks follow
constexpr int16_t kSkillCount = 25;
// Taking a carried item again and again ends when the party has none left; a stack can hold at
// most this many.
constexpr int32_t kMostTaken = 32767;

// The texts an event chooses for the conversation node: -1 none.
struct event_texts {
  int16_t first = -1;
  int16_t second = -1;
};

int16_t sdf(int16_t row, int16_t column) { return get_sdf(row, column); }
// Flags are single bytes and the cast keeps the low eight bits, so values passed here must lie in
// 0 to 255.
void set_sdf(int16_t row, int16_t column, int16_t value) {
  store_sdf(row, column, static_cast<uint8_t>(value));
}
void raise_sdf(int16_t row, int16_t column) { inc_flag(row, column, 1); }
void quest_given(int16_t quest) { toggle_quest(quest, 1); }
void quest_done(int16_t quest) { toggle_quest(quest, 3); }
void xp(int16_t amount, int16_t level) { award_party_xp(amount, level, 1); }
// A negative amount takes coins away, as event 149 does with -2000 after testing the purse itself.
void coins(int32_t amount) { change_coins(amount, 1); }
void item(int16_t type) { reward_give(type); }
// True when a unit was found and removed, which lets take_all use it as a loop condition.
bool take(int16_t type) { return find_party_item(type, 0, 1); }
int16_t spec(int16_t s) { return g_party.spec_items[s]; }
// Overwrites the count, so a count of 0 drops all units at once, however many the party held.
void spec_set(int16_t s, int16_t count) { g_party.spec_items[s] = count; }
void spec_drop_quietly(int16_t s) {
  // Stops at 0, so a party without the item does not go to -1.
  g_party.spec_items[s] = static_cast<int16_t>(std::max(g_party.spec_items[s] - 1, 0));
}
void reveal_place(int16_t place) { g_party.town_visible[place] = 1; }
// Days count from 1: a game time of 0 up to kTicksPerDay - 1 is day 1.
int16_t today() { return static_cast<int16_t>(g_party.game_time / kTicksPerDay + 1); }

void each_member(const std::function<void(char_record&)>& act) {
  for (int16_t slot = 0; slot < kOwnPartySlots; ++slot)
    if (char_slot_ok(slot)) act(g_chars[slot]);
}

void floor_items_lose_owner_mark() {
  // The mask keeps bits 1 to 8 and clears bit 0 along with everything above bit 8, on every entry
  // of the floor list.
  for (item_record& it : g_floor_items) it.flags &= 0x1FE;
}

// Takes the item type as long as the party carries one; each taken unit raises the flag while
// it is below the limit. The number taken.
int32_t take_all(int16_t type, int16_t row, int16_t column, int16_t limit) {
  int32_t taken = 0;
  // The flag and the result part ways at the limit: with the flag at 98, a limit of 100 and five
  // items carried, all five are taken and returned but the flag stops at 100. The cap is tested
  // first, so no item is removed without being counted.
  while (taken < kMostTaken && take(type)) {
    ++taken;
    if (sdf(row, column) < limit) raise_sdf(row, column);
  }
  return taken;
}

void study_and_close(int16_t spell) {
  // Requirement 0 and level 3 offer advanced knowledge of a school 0 spell. Members of the Ashara
  // still get the refusal window, and the caller's reply is the same in both cases.
  study_spell(0, 0, spell, 3);
  clear_encounter_dialog();
}

// Events 1..55: quests handed in to the people of the towns.
event_texts town_event(int16_t n) {
  // A typical case moves a flag to its closing value, pays the party, closes the quest and returns
  // its reply. Numbers without a case, such as 8, 13 and 35, change nothing and return no texts.
  switch (n) {
    case 1:
      set_sdf(21, 11, 4); coins(100); item(111); change_reputation(1); xp(200, 3); quest_done(15);
      return {42, 43};
    case 2:
      set_sdf(21, 12, 2); change_reputation(1); spec_set(14, 0); xp(200, 1); quest_done(16);
      return {50, 51};
    case 3: {
      // The number is fixed before the loop because each take lowers it. Three items pay 40 * 3 =
      // 120 coins and 20 * 3 = 60 experience, and the cap keeps a huge count within int16_t before
      // the cast.
      const int16_t k = count_party_items(212);
      for (int16_t i = 0; i < k; ++i) take(212);
      coins(40 * k);
      xp(static_cast<int16_t>(std::min(20 * k, 32767)), 10);
      return {28, -1};
    }
    case 4:
      // Three answers in turn: 76 until flag 307,3 is set, then 78 once, recorded in flag 40,13,
      // and 80 from then on.
      if (sdf(307, 3) == 0) return {76, -1};
      if (sdf(40, 13) == 0) {
        set_sdf(40, 12, 0); set_sdf(40, 13, 1);
        return {78, -1};
      }
      return {80, -1};
    case 5:
      set_sdf(41, 13, 2); xp(100, 4); quest_done(21); item(444);
      return {35, 36};
    case 6:
      set_sdf(42, 18, 2); xp(100, 5); quest_done(22); item(251); item(252); item(292);
      return {20, 21};
    case 7:
      set_sdf(43, 12, 4); xp(200, 10); change_reputation(2); quest_done(23);
      return {22, 23};
    case 9:
      // Leaves flag 0,18 at 1, the value that event 118 requires before it pays for quest 4.
      set_sdf(0, 18, 1); set_sdf(307, 2, 1); add_diary_entry(5); quest_given(4);
      return {20, 21};
    case 10:
      set_sdf(0, 11, 2); xp(100, 7); change_reputation(1); quest_done(24);
      item(220); item(221); item(222);
      return {55, 56};
    case 11:
      set_sdf(0, 26, 1); quest_given(96);
      return {58, 59};
    case 12:
      take(170); set_sdf(0, 17, 2); xp(100, 8); quest_done(25); item(377);
      return {61, 62};
    case 14:
      take(562); set_sdf(24, 15, 2); xp(200, 1); quest_done(29);
      return {40, 41};
    case 15:
      set_sdf(24, 16, 2); xp(200, 1); quest_done(30); change_spec_item(64, 1);
      return {52, 53};
    case 16:
      set_sdf(126, 10, 2); xp(200, 10); quest_done(36); change_reputation(1);
      // The reward above is given either way. The two items and the second reply line are for a
      // party without special item 40.
      if (spec(40) == 0) {
        item(533); item(535);
        return {45, 46};
      }
      return {43, -1};
    case 17: {
      // Each own member gets -500 experience per unit of special item 66, so three units give
      // -1500. The product is worked out in 32 bits and held at -32768, so that 66 units (-33000)
      // still fit the cast. The count must be read before it is zeroed below.
      const int32_t loss = std::max(-500 * static_cast<int32_t>(spec(66)), -32768);
      each_member([loss](char_record& ch) { add_char_xp(ch, static_cast<int16_t>(loss)); });
      spec_set(66, 0);
      return {42, 43};
    }
    case 18:
      // Membership value 1 makes ashara_event answer with text 98 and withhold its offer.
      spec_set(40, 0); set_sdf(4, 0, 1);
      return {48, 49};
    case 19:
      set_sdf(4, 13, 2); xp(200, 10); quest_done(37); coins(500); change_reputation(1);
      spec_set(23, 0);
      return {54, 55};
    case 20:
      set_sdf(4, 14, 2); take(495); xp(100, 1); quest_done(38); change_reputation(2);
      return {60, 61};
    case 21:
      set_sdf(128, 13, 2); xp(200, 20); quest_done(39); item(104); change_reputation(-1);
      return {24, 25};
    case 22:
      set_sdf(129, 11, 2); xp(100, 10); quest_done(40); change_reputation(1);
      return {28, 29};
    case 23:
      change_spec_item(1, 1); set_sdf(129, 14, 1);
      return {31, 32};
    case 24:
      change_spec_item(1, 1); set_sdf(129, 14, 1);
      return {34, 35};
    case 25:
      set_sdf(131, 11, 2); xp(100, 20); quest_done(41); change_reputation(1); item(551);
      return {28, 29};
    case 26:
      change_spec_item(2, -1); set_sdf(95, 11, 2); xp(200, 12); quest_done(44);
      change_reputation(1); item(531);
      return {20, 21};
    case 27:
      set_sdf(133, 4, 2); xp(100, 1); quest_done(45); change_reputation(2); coins(100);
      change_spec_item(15, 1);
      return {32, 33};
    case 28:
      set_sdf(140, 11, 2); xp(100, 10); quest_done(51); change_reputation(1); item(75);
      return {26, 27};
    case 29:
      set_sdf(133, 11, 1);
      return {};
    case 30:
      if (g_party.reputation >= 25) {
        set_sdf(10, 9, 1);
        return {72, 73};
      }
      return {70, 71};
    case 31:
      set_sdf(143, 11, 2); xp(200, 18); quest_done(55); change_reputation(2);
      return {22, 23};
    case 32: {
      event_texts texts{54, -1};
      // One talk settles one column: the first of 16 to 19 that stands at 1 moves to 2, is paid
      // for and is counted in flag 30,11. With none ready the reply stays 54.
      for (int16_t column = 16; column <= 19; ++column) {
        if (sdf(31, column) != 1) continue;
        set_sdf(31, column, 2); xp(40, 18); coins(500); raise_sdf(30, 11);
        texts.first = 58;
        break;
      }
      // Tested in the same talk that counts the fourth, so the last delivery shows both 58 and 59.
      // Setting the counter back to 0 keeps the closing reward from being paid at the next talk.
      if (sdf(30, 11) >= 4) {
        item(164); quest_done(57); set_sdf(15, 11, 2); xp(40, 18); set_sdf(30, 11, 0);
        texts.second = 59;
      }
      return texts;
    }
    case 33:
      if (sdf(19, 9) == 0) set_sdf(19, 9, 30);
      if (sdf(308, 0) == 0) return {26, 27};
      return {32, 33};
    case 34:
      if (sdf(19, 9) == 0) set_sdf(19, 9, 30);
      if (sdf(308, 0) == 0) return {38, 39};
      // Replaces whatever the flag held, including the 30 that may have been written just above.
      set_sdf(19, 9, 15);
      return {44, 45};
    case 36:
      show_special_dialog(nullptr, 20, 3, kOkLabel, 0, 0, -1);
      spec_set(50, 0); quest_done(64); coins(300); change_reputation(1); xp(100, 24);
      set_sdf(223, 5, 2);
      return {21, -1};
    case 37:
      quest_done(8); change_reputation(4); xp(400, 25); coins(300); set_sdf(163, 12, 2);
      floor_items_lose_owner_mark();
      return {32, 33};
    case 38:
      set_sdf(107, 8, 2); floor_items_lose_owner_mark(); quest_done(81);
      return {40, 41};
    case 39:
      quest_done(71); change_reputation(1); xp(200, 20); item(374); set_sdf(12, 17, 2);
      return {40, 41};
    case 40:
      quest_done(72); change_reputation(1); xp(100, 20); set_sdf(152, 12, 2);
      each_member([](char_record& ch) { ++ch.stats_acquired[16]; });
      return {20, 21};
    case 41:
      quest_done(74); change_reputation(1); xp(100, 1); set_sdf(154, 11, 2); item(489);
      return {20, 21};
    case 42:
      if (sdf(307, 8) == 0 && sdf(308, 0) == 0) return {20, -1};
      return {22, -1};
    case 43:
      // Unlike the studies made through study_and_close, this one needs a lore total of 40. The
      // reply is the same whether or not the party learned.
      study_spell(40, 0, 17, 3);
      return {29, 30};
    case 44:
      quest_done(77); xp(100, 25); set_sdf(16, 13, 2);
      for (int16_t type : {226, 227, 228, 229, 230, 237}) item(type);
      return {76, 77};
    case 45:
      // The count is raised before the test, so the call that brings it to 5 is the one that
      // closes the quest.
      raise_sdf(18, 13); take(225);
      if (sdf(18, 13) >= 5) {
        set_sdf(18, 12, 2); quest_done(78);
        return {62, 63};
      }
      return {62, -1};
    case 46:
      if (g_party.reputation >= 50) return {82, -1};
      return {79, 80};
    case 47:
      coins(400); xp(100, 25); quest_done(79); change_reputation(1); set_sdf(160, 9, 2);
      return {24, 25};
    case 48:
      quest_done(80); change_reputation(1); xp(100, 24); set_sdf(163, 13, 2);
      return {35, 36};
    case 49:
      quest_done(83); spec_set(55, 0); xp(100, 25); set_sdf(171, 11, 2);
      return {22, 23};
    case 50:
      quest_done(83); spec_set(55, 0); xp(100, 25); item(471); set_sdf(171, 11, 2);
      return {25, 26};
    case 51:
      // pay_coins both tests and takes the price, so flag 34,29 rises only for a party that paid.
      if (pay_coins(4000)) {
        raise_sdf(34, 29);
        return {31, 32};
      }
      return {34, -1};
    case 52:
      quest_done(86); take(596); xp(100, 25); item(144); set_sdf(34, 19, 2);
      return {36, 37};
    case 53:
      change_spec_item(55, 1); set_sdf(34, 21, 1);
      return {39, 40};
    case 54:
      xp(300, 30); pay_coins(3000);
      return {46, 47};
    case 55:
      spec_set(15, 0); item(465);
      return {42, 43};
    default:
      return {};
  }
}

// Event 108: what the guide says of the road ahead, by the chapter (SDF 308,5).
event_texts guide_event() {
  // The order of the tests matters: chapters 1 and 2 are answered first and those above 5 get no
  // text, so the lines below see only 0, 3, 4 or 5.
  const int16_t chapter = sdf(308, 5);
  if (chapter == 1 || chapter == 2) return {36, -1};
  if (chapter > 5) return {};
  // This hint goes ahead of the plain chapter replies for as long as flag 308,6 is set and 49,11
  // is not.
  if (sdf(308, 6) != 0 && sdf(49, 11) == 0) return {32, -1};
  if (chapter >= 3) return {31, -1};
  // Only chapter 0 gets here. One of the four flags above 0 is enough to choose text 30 over 29.
  const bool begun =
      sdf(307, 3) > 0 || sdf(307, 5) > 0 || sdf(307, 8) > 0 || sdf(308, 0) > 0;
  return {static_cast<int16_t>(begun ? 30 : 29), -1};
}

// Events 125..129: the five shrines; each is visited once, and the party either enters or goes
// back.
event_texts shrine_event(int16_t n) {
  // Event 127 gives column 2. Columns 0 to 4 of row 127 mark the visited shrines, 5 counts those
  // entered and 6 those turned down.
  const int16_t column = static_cast<int16_t>(n - 125);
  if (sdf(127, column) > 0) {
    set_sdf(127, column, 1);
    return {93, -1};
  }
  const int16_t count = n == 127 || n == 129 ? 2 : 1;
  event_texts texts;
  // Button 2 is the enter button. A first visit raises exactly one of the two counters, which
  // ashara_event later weighs.
  if (show_special_dialog(nullptr, 20, count, kGoBackLabel, kEnterLabel, 0, -1) == 2) {
    raise_sdf(127, 5);
    texts = {91, -1};
  } else {
    raise_sdf(127, 6);
    texts = {92, -1};
  }
  // Set after either answer, so turning back uses up the shrine as well.
  set_sdf(127, column, 1);
  return texts;
}

// Event 130: the Ashara's offer of membership.
event_texts ashara_event() {
  const int16_t membership = sdf(4, 0);
  if (membership == 1 || membership == 2) return {98, -1};
  if (membership == 3) return {97, -1};
  if (membership != 0) return {};
  if (spec(40) > 0) {
    // A refusal count of 5 is above the limit of 2 tested below, so later talks without the item
    // answer 97 and the offer stays away.
    set_sdf(127, 6, 5); spec_set(40, 0);
    return {99, 100};
  }
  if (sdf(127, 6) > 2) return {97, -1};
  // With five shrines, the offer needs at least three entered and at most two turned down. A party
  // that entered two and turned down one is sent on its way with 94 and 95.
  if (sdf(127, 5) < 3) return {94, 95};
  // Declining changes no flag, so the same offer comes up at the next talk.
  if (show_special_dialog(nullptr, 22, 5, kGoBackLabel, kJoinLabel, 0, -1) != 2) return {111, -1};
  show_special_dialog(nullptr, 28, 4, kOkLabel, 0, 0, -1);
  // Value 3 is the membership that study_spell tests when it refuses school 0.
  set_sdf(4, 0, 3); change_spec_item(40, 1); add_diary_entry(32);
  // Joining wipes every member's knowledge of the first school's spells.
  each_member([](char_record& ch) {
    // The range is statistics 40 to 64; the marks of school 1 start at 65 and are kept.
    for (int16_t i = kSpellMarks; i < kSpellMarks + kSkillCount; ++i) {
      ch.stats_acquired[i] = 0;
      ch.stats_innate[i] = 0;
    }
  });
  award_medal(34);
  return {112, -1};
}

// Event 141: the long errand for the harbour master (SDF 10,0).
event_texts harbour_event() {
  // Flag 10,0 is the stage: 0 gives the first errand, 1 waits for two flags, 2 waits for the
  // outcome of the second errand, and anything later just answers 148.
  switch (sdf(10, 0)) {
    case 0:
      set_sdf(10, 0, 1); quest_given(106);
      return {140, 141};
    case 1:
      // Event 143 sets flag 10,9 and event 142 sets 11,0. Both are needed, and the reply shows
      // which is lacking, 10,9 before 11,0.
      if (sdf(10, 9) == 0) return {143, -1};
      if (sdf(11, 0) == 0) return {142, -1};
      set_sdf(10, 0, 2); set_sdf(28, 14, 0); change_spec_item(42, 1); add_diary_entry(28);
      quest_done(106); quest_given(49);
      return {144, -1};
    case 2:
      if (spec(44) > 0) {
        spec_set(44, 0); set_sdf(10, 0, 3); xp(200, 16); change_reputation(2); coins(500);
        quest_done(49);
        return {146, 147};
      }
      // Either of these flags also ends the errand without special item 44. The pay is the same,
      // but item 42 is cleared too and the replies differ.
      if (sdf(28, 8) == 7 || sdf(307, 8) > 0) {
        quest_done(49); set_sdf(10, 0, 3); spec_set(44, 0); spec_set(42, 0); xp(200, 16);
        coins(500); change_reputation(2);
        return {279, 280};
      }
      return {145, -1};
    default:
      return {148, -1};
  }
}

// Event 155: the four relics brought back one by one (SDF 30,12 counts them).
event_texts relic_event() {
  // The first talk only hands out the two quests; relics already carried wait for the next one.
  if (sdf(15, 8) == 0) {
    set_sdf(15, 8, 1); set_sdf(15, 11, 1); add_diary_entry(33); quest_given(56); quest_given(57);
    return {198, 281};
  }
  event_texts texts{199, -1};
  for (int16_t relic : {46, 47, 48, 49}) {
    // The break below limits a talk to one relic, in the order of the list, so a party with all
    // four must talk four times. Relic 46 brings coins but no experience.
    if (spec(relic) <= 0) continue;
    spec_set(relic, 0);
    if (relic != 46) xp(100, 18);
    coins(300); raise_sdf(30, 12);
    texts.first = 200;
    break;
  }
  // The fourth relic earns the closing reward in the same talk, and its text replaces 200. The
  // counter goes back to 0, and flag 15,8 at 2 keeps the quests from being handed out again.
  if (sdf(30, 12) >= 4) {
    item(94); quest_done(56); xp(100, 20); set_sdf(30, 12, 0); set_sdf(15, 8, 2);
    texts.first = 282;
  }
  return texts;
}

// Events 100..184: the special dialogue nodes.
event_texts dialogue_event(int16_t n) {
  // A flag holds one byte, so the day is kept modulo 256: day 300 is stored as 44.
  const int16_t day = static_cast<int16_t>(today() % 256);
  switch (n) {
    case 100:
      // Flag 21,27 tells a stored day from an unused flag. Without it, day 256, which is 0 modulo
      // 256, would look already paid to a party that never came.
      if (day == sdf(21, 7) && sdf(21, 27) == 1) return {2, -1};
      coins(25); set_sdf(21, 27, 1); set_sdf(21, 7, day);
      return {1, -1};
    case 101:
      // One reward per talk: the first flag standing at 2 pays its item and moves to 3, so several
      // finished tasks are collected over several talks, in this order. The last test does the
      // same with chapter 4, which goes to 5.
      if (sdf(307, 3) == 2) { item(172); set_sdf(307, 3, 3); return {4, -1}; }
      if (sdf(307, 5) == 2) { item(33); set_sdf(307, 5, 3); return {5, -1}; }
      if (sdf(307, 8) == 2) { item(370); set_sdf(307, 8, 3); return {6, -1}; }
      if (sdf(308, 0) == 2) { item(455); set_sdf(308, 0, 3); return {7, -1}; }
      if (sdf(308, 5) == 4) { item(136); set_sdf(308, 5, 5); return {139, -1}; }
      return {3, -1};
    case 102:
      if (day == sdf(21, 8) && sdf(21, 6) == 1) return {8, -1};
      item(257); set_sdf(21, 8, day); set_sdf(21, 6, 1);
      return {9, -1};
    case 103:
      // Takes one special item per talk, 27 before 28, 29 and 30, and turns it into a diary entry
      // and a flag.
      if (spec(27) > 0) {
        add_diary_entry(22); spec_set(27, 0); set_sdf(309, 0, 1);
        return {10, -1};
      }
      if (spec(28) > 0) {
        add_diary_entry(23); spec_set(28, 0); set_sdf(309, 1, 1);
        return {11, -1};
      }
      if (spec(29) > 0) {
        add_diary_entry(24); spec_set(29, 0); set_sdf(309, 8, 1);
        return {12, -1};
      }
      if (spec(30) > 0) {
        add_diary_entry(25); spec_set(30, 0); set_sdf(308, 7, 1);
        show_special_dialog(nullptr, 44, 5, kOkLabel, 0, 0, -1);
        reveal_place(87); set_sdf(41, 7, 1); quest_done(100);
        return {27, -1};
      }
      return {26, -1};
    case 104:
      if (sdf(308, 9) == 0) return {13, -1};
      set_sdf(21, 19, 1);
      return {269, 270};
    case 105:
      study_and_close(7);
      return {16, -1};
    case 106:
      study_and_close(21);
      return {19, -1};
    case 107: {
      // Stages 1 and 2 share the reply and the revealed place, and only stage 1 is moved on.
      // Stages 3 and later are answered without a change.
      const int16_t stage = sdf(308, 4);
      if (stage == 0) return {};
      if (stage >= 4) return {24, -1};
      if (stage == 3) return {23, -1};
      reveal_place(86); set_sdf(43, 11, 1);
      if (stage == 1) set_sdf(308, 4, 2);
      return {21, 22};
    }
    case 108:
      return guide_event();
    case 109:
      if (spec(31) <= 0) return {};
      item(485); set_sdf(40, 8, 2); spec_set(31, 0); quest_done(17); xp(100, 1);
      return {34, -1};
    case 110:
      if (spec(32) <= 0) return {};
      change_spec_item(26, 1); change_spec_item(32, -1); set_sdf(41, 11, 2); xp(200, 1);
      quest_done(19); change_reputation(1);
      return {38, 39};
    case 111:
      if (sdf(42, 15) == 0) {
        set_sdf(42, 15, 1); quest_given(101);
      }
      // Tested from the latest state back: flag 42,4 first, then a choice already stored in 42,3,
      // and the opening question last.
      if (sdf(42, 4) > 0) return {53, -1};
      if (sdf(42, 3) > 0) return sdf(300, 2) == 0 ? event_texts{50, 51} : event_texts{52, -1};
      return {40, 41};
    case 112:
    case 113:
    case 114:
      // Event 113 stores choice 113 - 111 = 2 and shows text 113 - 70 = 43.
      set_sdf(42, 15, 2); set_sdf(42, 3, n - 111); set_sdf(300, 2, 10); quest_done(101);
      return {static_cast<int16_t>(n - 70), -1};
    case 115:
      // The stored choice selects the text: 1, 2 and 3 give 46, 47 and 48, each followed by 49.
      return {static_cast<int16_t>(45 + sdf(42, 3)), 49};
    case 116:
      if (sdf(42, 14) > 1) return {58, -1};
      if (g_party.coins < 500) return {56, -1};
      pay_coins(500);
      g_map_objects[2].ownership = 0;  // the boat is the party's now
      set_sdf(42, 14, 2);
      return {57, -1};
    case 117:
      set_sdf(42, 6, 2); coins(300); change_reputation(1); xp(100, 1); quest_done(20);
      return {54, -1};
    case 118:
      // Needs flag 0,18 at the 1 that event 9 stored. Moving it to 2 keeps the reward from being
      // paid twice.
      if (sdf(307, 3) <= 0 || sdf(0, 18) != 1) return {};
      xp(400, 6); set_sdf(0, 18, 2); coins(1500); item(390); change_reputation(3); quest_done(4);
      return {65, 66};
    case 119: {
      const int16_t k = count_party_items(560);
      for (int16_t i = 0; i < k; ++i) take(560);
      // With nothing carried the loop above did nothing and the reply is 64. Four items pay 40
      // coins and 40 experience.
      if (k == 0) return {64, -1};
      coins(10 * k);
      xp(static_cast<int16_t>(std::min(10 * k, 32767)), 10);
      return {61, -1};
    }
    case 121:
      set_sdf(122, 0, 2); spec_set(22, 0); quest_done(27); item(38); xp(200, 7);
      return {74, 75};
    case 122:
      set_sdf(25, 21, 1);
      return {77, -1};
    case 123:
      switch (sdf(47, 8)) {
        case 0:
          set_sdf(47, 8, 1);
          return {78, 79};
        case 1:
          return {80, -1};
        case 2:
          // Stage 2 ends in one of two ways, chosen by flag 47,28. Both lead to stage 3, but the
          // second clears special item 37, whose count then decides between texts 85 and 84.
          if (sdf(47, 28) == 1) {
            add_diary_entry(31); set_sdf(47, 8, 3);
            return {81, 82};
          }
          spec_set(37, 0); set_sdf(47, 12, 1); set_sdf(47, 8, 3);
          return {83, -1};
        case 3:
          return {static_cast<int16_t>(spec(37) == 0 ? 85 : 84), -1};
        default:
          return {};
      }
    case 124:
      spec_drop_quietly(38); set_sdf(123, 16, 1); set_sdf(123, 9, 2); quest_done(28);
      xp(200, 7);
      return {88, 89};
    case 125:
    case 126:
    case 127:
    case 128:
    case 129:
      return shrine_event(n);
    case 130:
      return ashara_event();
    case 131:
      item(448); set_sdf(7, 0, 2); quest_done(5); quest_done(103); coins(2000); xp(400, 11);
      change_reputation(4);
      return {104, 105};
    case 132:
      if (spec(41) > 0) return {107, -1};
      if (sdf(6, 0) > 0) return {110, -1};
      set_sdf(6, 0, 1); quest_given(88);
      return {108, 109};
    case 133: {
      const int16_t stage = sdf(255, 9);
      // Stages 0 and 1 both get the quest. From stage 2 on flag 255,9 is only read, and its value
      // chooses between the two text pairs.
      if (stage < 2) {
        quest_given(42); set_sdf(255, 9, 1);
        return {113, -1};
      }
      reveal_place(92); quest_done(42);
      return stage == 2 ? event_texts{114, 115} : event_texts{272, 273};
    }
    case 134:
      if (sdf(135, 4) > 0) return {119, -1};
      if (g_party.town_visible[26] == 0) return {117, -1};
      set_sdf(135, 4, 1); change_spec_item(39, 1); quest_done(110);
      return {118, -1};
    case 135:
      // Two quests share this stage flag: the first runs from 0 to 2, the second from 2 to 4.
      // Stage 3 repeats the request, 124 and 125, until flag 51,11 is set.
      switch (sdf(138, 0)) {
        case 0:
          quest_given(46); set_sdf(138, 0, 1);
          return {120, 121};
        case 1:
          if (sdf(50, 9) <= 0) return {122, -1};
          set_sdf(138, 0, 2); coins(1000); quest_done(46); xp(200, 14); change_reputation(1);
          return {123, -1};
        case 2:
          quest_given(47); set_sdf(138, 0, 3);
          return {124, 125};
        case 3:
          if (sdf(51, 11) <= 0) return {124, 125};
          item(71); xp(200, 15); change_reputation(1); set_sdf(138, 0, 4); quest_done(47);
          return {127, 128};
        case 4:
          return {128, -1};
        default:
          return {};
      }
    case 136:
      if (sdf(138, 1) >= 2) return {133, -1};
      // Special item 58 is accepted only at stage 1. A party that already carries it at stage 0
      // first gets the quest and hands it over at the next talk.
      if (sdf(138, 1) == 1 && spec(58) > 0) {
        set_sdf(138, 1, 2);
        each_member([](char_record& ch) { ++ch.stats_acquired[8]; });
        spec_set(58, 0); xp(200, 12); change_reputation(-1); quest_done(87);
        return {131, 132};
      }
      set_sdf(138, 1, 1); set_sdf(85, 9, 1); quest_given(87);
      return {129, 130};
    case 137: {
      // Tested before anything is taken, so the sale that crosses 90 is still paid: from 89, five
      // items bring the flag to 94 and pay 500 coins, and the next talk closes the quest.
      if (sdf(141, 13) > 90) {
        quest_done(48);
        return {116, -1};
      }
      const int32_t k = take_all(579, 141, 13, 100);
      if (k == 0) return {135, -1};
      coins(100 * k);
      return {134, -1};
    }
    case 139:
      return {137, -1};
    case 140:
      set_sdf(52, 5, 20); set_sdf(52, 6, 20);
      return {138, -1};
    case 141:
      return harbour_event();
    case 142:
      if (sdf(10, 0) == 0) return {149, -1};
      if (sdf(11, 0) == 1) return {153, -1};
      // Flag 101,9 comes from cleansing the first altar of town 101 in stone_circle.cpp, and 8,12
      // from this event's own first talk. An altar cleansed beforehand is therefore rewarded at
      // the second talk.
      if (sdf(8, 12) > 0 && sdf(101, 9) > 0) {
        quest_done(50); set_sdf(11, 0, 1); xp(200, 13);
        return {152, -1};
      }
      quest_given(50); set_sdf(8, 12, 1);
      return {150, 151};
    case 143:
      if (g_party.coins < 1000) return {159, -1};
      g_party.coins -= 1000;  // paid without a word
      set_sdf(10, 9, 1);
      return {157, -1};
    case 144:
      // Flag 9,9 runs from 0 through 1, with the quest open, to 2 once special item 43 is handed
      // over. Event 145 reads the same flag and item without changing them.
      if (sdf(9, 9) == 0) {
        quest_given(59); set_sdf(9, 9, 1);
        return {160, -1};
      }
      if (sdf(9, 9) == 2) return {164, -1};
      if (spec(43) <= 0) return {161, -1};
      spec_set(43, 0); raise_sdf(9, 9); change_reputation(1); quest_done(59);
      for (int16_t type : {284, 285, 293, 435}) item(type);
      xp(100, 16);
      return {162, 163};
    case 145:
      if (sdf(9, 9) == 2) return {167, -1};
      if (spec(43) > 0) return {166, -1};
      set_sdf(9, 0, 1);
      return {165, -1};
    case 146:
      // At most three payments are taken, and a refused one leaves the count as it was.
      if (sdf(137, 9) >= 3) return {185, -1};
      if (!pay_coins(500)) return {186, -1};
      raise_sdf(137, 9);
      return {184, -1};
    case 147:
      if (sdf(137, 8) == 1) return {183, -1};
      if (!pay_coins(500)) return {182, -1};
      set_sdf(137, 8, 1);
      return {181, -1};
    case 148: {
      const int16_t stage = sdf(148, 8);
      // Payment stores 25 in this flag. Exactly 1 means the item is ready, and handing it over
      // frees the flag for another order; larger values answer 172.
      if (stage == 1) {
        item(81); set_sdf(148, 11, 1); set_sdf(148, 8, 0); set_sdf(148, 9, 2);
        return {173, 174};
      }
      if (stage > 1) return {172, -1};
      if (!pay_coins(1000)) return {170, -1};
      set_sdf(148, 8, 25); spec_drop_quietly(38); quest_done(61);
      return {171, -1};
    }
    case 149:
      if (sdf(147, 9) == 1) return {180, -1};
      if (g_party.coins < 2000) return {179, -1};
      coins(-2000); item(547); set_sdf(147, 9, 1);
      return {178, -1};
    case 150: {
      // Works like event 137 with other numbers: closed above 40, counted up to 50, and 75 coins
      // apiece, so four items pay 300.
      if (sdf(149, 12) > 40) {
        quest_done(52);
        return {116, -1};
      }
      const int32_t k = take_all(580, 149, 12, 50);
      if (k == 0) return {176, -1};
      coins(75 * k); set_sdf(149, 11, 1);
      return {175, -1};
    }
    case 151:
      // All four of the party's own records, present or not.
      for (int16_t slot = 0; slot < kOwnPartySlots; ++slot)
        if (g_chars[slot].stats_acquired[84] == 0) g_chars[slot].stats_acquired[84] = 1;
      set_sdf(100, 11, 1);
      return {187, -1};
    case 152:
      if (spec(41) == 0) return {static_cast<int16_t>(sdf(14, 9) == 0 ? 188 : 191), -1};
      spec_set(41, 0); set_sdf(14, 9, 1);
      // Flag 14,12 counts the deliveries up to 30. The first alone brings experience and the third
      // costs a point of reputation, while the coins are paid each time.
      if (sdf(14, 12) == 0) xp(100, 18);
      coins(1000); quest_done(88);
      if (sdf(14, 12) < 30) {
        raise_sdf(14, 12);
        if (sdf(14, 12) == 3) change_reputation(-1);
      }
      return {189, 190};
    case 153:
      // The terrain itself is the record: once the square is open, the second reply is given and
      // nothing changes.
      if (get_terrain_at(12, 19) != 0) {
        set_terrain(0, 12, 19, 0);
        return {192, -1};
      }
      return {193, -1};
    case 154:
      if (sdf(15, 9) > 0) return {195, -1};
      if (sdf(4, 0) == 3) return {197, -1};
      if (!pay_coins(2500)) return {194, -1};
      spec_set(40, 1); set_sdf(15, 9, 1);
      return {196, -1};
    case 155:
      return relic_event();
    case 156:
      if (sdf(308, 2) == 2) return {206, -1};
      if (sdf(13, 8) == 0) {
        add_diary_entry(15); set_sdf(308, 2, 1); set_sdf(13, 8, 1);
        return {203, 204};
      }
      return {205, -1};
    case 157:
      if (sdf(14, 1) == 4) return {210, -1};
      if (!pay_coins(600)) return {209, -1};
      raise_sdf(14, 1);
      return {208, -1};
    case 158:
      if (sdf(154, 9) > 1) return {213, -1};
      if (spec(45) <= 0) return {};
      quest_done(73); spec_set(45, 0); set_sdf(154, 9, 2); change_reputation(1); xp(100, 20);
      return {212, -1};
    case 160:
      // Quest 62 closes in two ways: 3 pays and moves to 4, so it pays once, while 5 closes the
      // quest without pay and stays.
      switch (sdf(228, 9)) {
        case 5:
          quest_done(62);
          return {228, -1};
        case 3:
          coins(500); set_sdf(228, 9, 4); quest_done(62); change_reputation(1); xp(100, 22);
          return {227, -1};
        case 4:
          return {229, -1};
        case 2:
          return {277, -1};
        case 0:
          set_sdf(228, 9, 1); quest_given(62);
          return {224, 225};
        default:
          return {226, -1};
      }
    case 161:
      if (sdf(128, 9) == 0) {
        quest_given(35); set_sdf(128, 9, 1);
        return {218, 219};
      }
      if (sdf(128, 9) == 1 && sdf(58, 11) == 0) return {220, -1};
      item(339); raise_sdf(128, 9); change_reputation(1); xp(200, 18); quest_done(35);
      return {221, 222};
    case 162:
      if (sdf(59, 8) == 0) {
        set_sdf(59, 8, 1); quest_given(84);
        return {230, 231};
      }
      if (sdf(59, 8) == 1 && sdf(59, 5) == 0) return {236, -1};
      if (sdf(59, 8) == 1 && sdf(59, 5) == 1) {
        // Flag 59,8 at 2 is also what event 163 requires.
        item(51); set_sdf(59, 8, 2); xp(200, 24); floor_items_lose_owner_mark(); quest_done(84);
        return {252, 253};
      }
      return {252, -1};
    case 163:
      if (sdf(59, 8) > 1) {
        set_sdf(59, 9, 1);
        return {233, 234};
      }
      return {235, -1};
    case 164:
      if (sdf(57, 7) == 2) return {245, -1};
      if (sdf(57, 7) == 0) {
        set_sdf(57, 7, 1); quest_done(75); quest_given(76);
        return {238, 239};
      }
      // Item and flag are both needed. Otherwise 242 answers a party with the item alone, 241 one
      // with the flag alone, and 240 one with neither.
      if (spec(38) > 0 && sdf(105, 6) > 0) {
        item(595); spec_drop_quietly(38); add_diary_entry(30); set_sdf(57, 7, 2); quest_done(76);
        return {243, 244};
      }
      if (spec(38) > 0) return {242, -1};
      if (sdf(105, 6) > 0) return {241, -1};
      return {240, 239};
    case 165:
      if (sdf(308, 0) > 0) {
        set_sdf(17, 8, 1);
        return {250, -1};
      }
      if (sdf(17, 8) > 0) return {251, -1};
      if (sdf(307, 3) == 0 && sdf(307, 5) == 0 && sdf(307, 8) == 0) return {246, 247};
      set_sdf(17, 8, 1);
      return {248, 249};
    case 167:
      return {255, -1};
    case 168:
      if (sdf(171, 9) > 0) return {258, -1};
      if (pay_coins(3000)) {
        set_sdf(171, 9, 1);
        return {256, -1};
      }
      return {257, -1};
    case 169:
      if (sdf(307, 8) == 0 && sdf(308, 0) == 0) {
        if (sdf(34, 8) != 0) return {261, -1};
        set_sdf(34, 8, 1);
        return {259, 260};
      }
      set_sdf(34, 16, 1);
      return {262, -1};
    case 170:
      // Item 25 is looked at first, so a party that still holds item 24 gets the closing reward
      // and not the reminder, 265.
      if (spec(25) > 0) {
        set_sdf(220, 9, 1); add_diary_entry(18); set_sdf(308, 3, 1); spec_set(25, 0);
        quest_done(65); xp(200, 30); change_reputation(1); quest_done(85); award_medal(7);
        return {266, 267};
      }
      if (spec(24) == 1) return {265, -1};
      if (spec(24) == 0) {
        change_spec_item(24, 1); add_diary_entry(16); set_sdf(308, 8, 1); quest_given(65);
        return {263, 264};
      }
      return {268, -1};
    case 180:
      study_and_close(11);
      return {17, -1};
    case 181:
      study_and_close(24);
      return {20, -1};
    case 182:
      set_sdf(146, 11, 2); xp(200, 18); quest_done(58); change_reputation(2); item(173);
      return {275, 276};
    case 183:
      set_sdf(8, 17, 2); xp(200, 18); quest_done(54); change_reputation(2);
      return {14, 15};
    case 184:
      set_sdf(8, 18, 2); xp(200, 18); quest_done(60); change_reputation(1);
      return {71, 72};
    default:
      return {};
  }
}

void show_event_text(int16_t slot, int16_t text, int16_t base) {
  // A negative text leaves the slot as clear_talk_flags left it.
  if (text < 0) return;
  g_talk_text_ids[slot] = static_cast<int16_t>(base + text);
  set_talk_choice_flag(slot);
}

}  // namespace

void run_hardcode(int16_t event) {
  if (event >= kFirstMedalEvent) {
    award_medal(static_cast<int16_t>(event - kFirstMedalEvent));
    return;
  }
  // The event's texts replace the node's own lines; an event without texts leaves none.
  clear_talk_flags();
  const bool from_town = event < 100;
  // The event runs to its end here, with its dialogs, payments and flags, before either text is
  // placed.
  const event_texts texts = from_town ? town_event(event) : dialogue_event(event);
  const int16_t base = from_town ? kTownTextBase : kDialogueTextBase;
  show_event_text(0, texts.first, base);
  show_event_text(1, texts.second, base);
}
