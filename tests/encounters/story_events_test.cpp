/*
 * Runs story events by number through run_hardcode and compares what they leave behind: flags,
 * special items, coins, quests and the conversation's text lines. Each test starts from
 * fresh_party, which fills the lines with marks of their own, so that a line set, hidden or left
 * alone can be told apart. Many events are rows of one table; those that touch members, map
 * objects, floor items or windows, or that need several calls, have tests of their own. Where a
 * window opens, its texts and the keys have to be ready before the call.
 */
#include "encounters/story_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encounter_world.h"
#include "script/dialogue.h"
#include "ui/message_log.h"
#include "ui/screens.h"
#include "world/char_record.h"
#include "world/items.h"
#include "world/map_objects.h"
#include "world/party_record.h"

namespace {

using qtest::kScanReturn;

// A place in the table of story flags, as store_sdf and get_sdf address it, with the value stored
// or expected there.
struct flag {
  int16_t row, column;
  uint8_t value;
};
struct count {
  int16_t index, value;
};

class StoryEvents : public qtest::EncounterWorld {
 protected:
  void SetUp() override {
    EncounterWorld::SetUp();
    fresh_party();
  }
  // Kept apart from SetUp because the table test calls it again for every row; without that, flags
  // and coins of one row would change what the next one reads.
  static void fresh_party() {
    reset_party_record();
    init_message_log();
    g_party.coins = 0;
    // A line still at 500 + i after the call was not touched by the event, while -1 means that the
    // event switched it off. Starting with the lines on makes hiding them something the event has
    // to do.
    for (int i = 0; i < kDialogLines; ++i) {
      g_talk_text_ids[i] = static_cast<int16_t>(500 + i);  // the node's own lines
      g_talk_flags[i] = 1;
    }
  }
  // The conversation's slot i as the event left it: its text reference, -1 hidden.
  static int16_t slot(int i) { return g_talk_flags[i] ? g_talk_text_ids[i] : -1; }
  // Key code for the dialog button numbered d, counting from 1: digit(2) presses buttons[1]. It
  // relies on the digit keys having consecutive codes, so d has to be from 1 to 9.
  static int digit(int d) { return qtest::kScanDigit1 + d - 1; }
};

// One call of an event over the flags, special items, coins and reputation it reads, and what
// it leaves: flags, special items, coins, quests and the conversation's two lines (the text
// references: 10000 + N from the town's library, 20000 + N from the dialogue library).
struct StoryCase {
  const char* name;
  int16_t event;
  std::vector<flag> flags_before;
  std::vector<count> spec_before;
  int32_t coins_before;
  int16_t reputation_before;
  // Only the flags listed are compared. A row that expects a flag to stay unset has to name it
  // with 0, as "4 before the chapter" does with (40, 13).
  std::vector<flag> flags_after;
  std::vector<count> spec_after;
  int32_t coins_after;
  std::vector<count> quests_after;  // quest and its status; 0: completed
  int16_t first, second;
};

// Some rows come in pairs on either side of a limit: event 30 sets flag (10, 9) to 1 at reputation
// 25 but leaves 0 at 24, and event 51 takes 4000 coins but leaves 3999 untouched. Others step one
// event through its stages, such as 107, where flag (308, 4) at 1 moves to 2 and two lines are
// set, while at 3 there is one line and flag (43, 11) is 0. Numbers 60 and 185 have no event and
// still hide the lines.
const StoryCase kCases[] = {
    {"1 hands in quest 15", 1, {}, {}, 0, 0, {{21, 11, 4}}, {}, 100, {{15, 0}}, 10042, 10043},
    {"4 before the chapter", 4, {}, {}, 0, 0, {{40, 13, 0}}, {}, 0, {}, 10076, -1},
    {"4 first time", 4, {{307, 3, 1}, {40, 12, 5}}, {}, 0, 0, {{40, 12, 0}, {40, 13, 1}}, {}, 0,
     {}, 10078, -1},
    {"4 again", 4, {{307, 3, 1}, {40, 13, 1}, {40, 12, 5}}, {}, 0, 0, {{40, 12, 5}}, {}, 0, {},
     10080, -1},
    {"9 gives quest 4", 9, {}, {}, 0, 0, {{0, 18, 1}, {307, 2, 1}}, {}, 0, {{4, 2}}, 10020,
     10021},
    {"15 gives special item 64", 15, {}, {}, 0, 0, {{24, 16, 2}}, {{64, 1}}, 0, {}, 10052, 10053},
    {"16 with special item 40", 16, {}, {{40, 1}}, 0, 0, {{126, 10, 2}}, {{40, 1}}, 0, {}, 10043,
     -1},
    {"18 takes special item 40", 18, {}, {{40, 3}}, 0, 0, {{4, 0, 1}}, {{40, 0}}, 0, {}, 10048,
     10049},
    {"29 has no texts", 29, {}, {}, 0, 0, {{133, 11, 1}}, {}, 0, {}, -1, -1},
    {"30 with reputation 25", 30, {}, {}, 0, 25, {{10, 9, 1}}, {}, 0, {}, 10072, 10073},
    {"30 with reputation 24", 30, {}, {}, 0, 24, {{10, 9, 0}}, {}, 0, {}, 10070, 10071},
    {"33 starts the countdown", 33, {}, {}, 0, 0, {{19, 9, 30}}, {}, 0, {}, 10026, 10027},
    {"34 later in the story", 34, {{19, 9, 20}, {308, 0, 1}}, {}, 0, 0, {{19, 9, 15}}, {}, 0, {},
     10044, 10045},
    {"45 fifth delivery", 45, {{18, 13, 4}}, {}, 0, 0, {{18, 13, 5}, {18, 12, 2}}, {}, 0, {},
     10062, 10063},
    {"45 second delivery", 45, {{18, 13, 1}}, {}, 0, 0, {{18, 13, 2}, {18, 12, 0}}, {}, 0, {},
     10062, -1},
    {"51 paid", 51, {}, {}, 4000, 0, {{34, 29, 1}}, {}, 0, {}, 10031, 10032},
    {"51 one coin short", 51, {}, {}, 3999, 0, {{34, 29, 0}}, {}, 3999, {}, 10034, -1},
    {"54 pays what it can not", 54, {}, {}, 100, 0, {}, {}, 100, {}, 10046, 10047},
    {"60 has no event", 60, {}, {}, 0, 0, {}, {}, 0, {}, -1, -1},
    {"101 the first chapter's reward", 101, {{307, 3, 2}, {307, 5, 2}}, {}, 0, 0,
     {{307, 3, 3}, {307, 5, 2}}, {}, 0, {}, 20004, -1},
    {"101 the fifth", 101, {{308, 5, 4}}, {}, 0, 0, {{308, 5, 5}}, {}, 0, {}, 20139, -1},
    {"101 nothing due", 101, {}, {}, 0, 0, {}, {}, 0, {}, 20003, -1},
    {"103 the third relic", 103, {}, {{29, 1}, {30, 1}}, 0, 0, {{309, 8, 1}, {308, 7, 0}},
     {{29, 0}, {30, 1}}, 0, {}, 20012, -1},
    {"107 not yet", 107, {}, {}, 0, 0, {{43, 11, 0}}, {}, 0, {}, -1, -1},
    {"107 stage 1", 107, {{308, 4, 1}}, {}, 0, 0, {{308, 4, 2}, {43, 11, 1}}, {}, 0, {}, 20021,
     20022},
    {"107 stage 3", 107, {{308, 4, 3}}, {}, 0, 0, {{43, 11, 0}}, {}, 0, {}, 20023, -1},
    {"108 before any chapter", 108, {}, {}, 0, 0, {}, {}, 0, {}, 20029, -1},
    {"108 a chapter begun", 108, {{307, 8, 1}}, {}, 0, 0, {}, {}, 0, {}, 20030, -1},
    {"108 in chapter 2", 108, {{308, 5, 2}, {308, 6, 1}}, {}, 0, 0, {}, {}, 0, {}, 20036, -1},
    {"108 the warning", 108, {{308, 5, 4}, {308, 6, 1}}, {}, 0, 0, {}, {}, 0, {}, 20032, -1},
    {"108 chapter 4", 108, {{308, 5, 4}}, {}, 0, 0, {}, {}, 0, {}, 20031, -1},
    {"108 after chapter 5", 108, {{308, 5, 6}}, {}, 0, 0, {}, {}, 0, {}, -1, -1},
    {"111 the first visit", 111, {}, {}, 0, 0, {{42, 15, 1}}, {}, 0, {{101, 2}}, 20040, 20041},
    {"111 after a choice", 111, {{42, 15, 2}, {42, 3, 2}, {300, 2, 4}}, {}, 0, 0, {}, {}, 0, {},
     20052, -1},
    {"112", 112, {}, {}, 0, 0, {{42, 15, 2}, {42, 3, 1}, {300, 2, 10}}, {}, 0, {}, 20042, -1},
    {"113", 113, {}, {}, 0, 0, {{42, 3, 2}}, {}, 0, {}, 20043, -1},
    {"114", 114, {}, {}, 0, 0, {{42, 3, 3}}, {}, 0, {}, 20044, -1},
    {"115 by the choice", 115, {{42, 3, 2}}, {}, 0, 0, {}, {}, 0, {}, 20047, 20049},
    {"116 short of the price", 116, {}, {}, 499, 0, {{42, 14, 0}}, {}, 499, {}, 20056, -1},
    {"119 nothing to hand in", 119, {}, {}, 0, 0, {}, {}, 0, {}, 20064, -1},
    {"123 first", 123, {}, {}, 0, 0, {{47, 8, 1}}, {}, 0, {}, 20078, 20079},
    {"123 with the note", 123, {{47, 8, 2}, {47, 28, 1}}, {}, 0, 0, {{47, 8, 3}}, {}, 0, {},
     20081, 20082},
    {"123 without it", 123, {{47, 8, 2}}, {{37, 2}}, 0, 0, {{47, 8, 3}, {47, 12, 1}}, {{37, 0}},
     0, {}, 20083, -1},
    {"124 quietly", 124, {}, {{38, 0}}, 0, 0, {{123, 9, 2}}, {{38, 0}}, 0, {}, 20088, 20089},
    {"125 visited", 125, {{127, 0, 3}}, {}, 0, 0, {{127, 0, 1}}, {}, 0, {}, 20093, -1},
    {"130 a member already", 130, {{4, 0, 3}}, {}, 0, 0, {}, {}, 0, {}, 20097, -1},
    {"130 the offer returned", 130, {}, {{40, 1}}, 0, 0, {{127, 6, 5}}, {{40, 0}}, 0, {}, 20099,
     20100},
    {"130 too few visits", 130, {{127, 5, 2}}, {}, 0, 0, {}, {}, 0, {}, 20094, 20095},
    {"133 first", 133, {}, {}, 0, 0, {{255, 9, 1}}, {}, 0, {{42, 2}}, 20113, -1},
    {"133 late", 133, {{255, 9, 3}}, {}, 0, 0, {}, {}, 0, {}, 20272, 20273},
    {"134 the place unknown", 134, {}, {}, 0, 0, {{135, 4, 0}}, {}, 0, {}, 20117, -1},
    {"135 step 1 done", 135, {{138, 0, 1}, {50, 9, 1}}, {}, 0, 0, {{138, 0, 2}}, {}, 1000, {},
     20123, -1},
    {"135 step 3 not yet", 135, {{138, 0, 3}}, {}, 0, 0, {{138, 0, 3}}, {}, 0, {}, 20124, 20125},
    {"136 with special item 58", 136, {{138, 1, 1}}, {{58, 1}}, 0, 0, {{138, 1, 2}}, {{58, 0}},
     0, {}, 20131, 20132},
    {"137 nothing to hand in", 137, {}, {}, 0, 0, {}, {}, 0, {}, 20135, -1},
    {"137 done", 137, {{141, 13, 91}}, {}, 0, 0, {}, {}, 0, {}, 20116, -1},
    {"141 the first visit", 141, {}, {}, 0, 0, {{10, 0, 1}}, {}, 0, {{106, 2}}, 20140, 20141},
    {"141 the errand done", 141, {{10, 0, 1}, {10, 9, 1}, {11, 0, 1}, {28, 14, 4}}, {}, 0, 0,
     {{10, 0, 2}, {28, 14, 0}}, {{42, 1}}, 0, {{49, 2}}, 20144, -1},
    {"141 the other way", 141, {{10, 0, 2}, {28, 8, 7}}, {{42, 1}}, 0, 0, {{10, 0, 3}}, {{42, 0}},
     500, {}, 20279, 20280},
    {"142 both found", 142, {{10, 0, 1}, {8, 12, 1}, {101, 9, 1}}, {}, 0, 0, {{11, 0, 1}}, {}, 0,
     {}, 20152, -1},
    {"143 paid quietly", 143, {}, {}, 1200, 0, {{10, 9, 1}}, {}, 200, {}, 20157, -1},
    {"143 too poor", 143, {}, {}, 999, 0, {{10, 9, 0}}, {}, 999, {}, 20159, -1},
    {"146 paid", 146, {{137, 9, 2}}, {}, 600, 0, {{137, 9, 3}}, {}, 100, {}, 20184, -1},
    {"146 enough", 146, {{137, 9, 3}}, {}, 600, 0, {}, {}, 600, {}, 20185, -1},
    {"148 paid", 148, {}, {{38, 2}}, 1000, 0, {{148, 8, 25}}, {{38, 1}}, 0, {}, 20171, -1},
    {"148 ready", 148, {{148, 8, 1}}, {}, 0, 0, {{148, 8, 0}, {148, 9, 2}, {148, 11, 1}}, {}, 0,
     {}, 20173, 20174},
    {"149 bought", 149, {}, {}, 2500, 0, {{147, 9, 1}}, {}, 500, {}, 20178, -1},
    {"152 the third return", 152, {{14, 12, 2}}, {{41, 1}}, 0, 5, {{14, 12, 3}, {14, 9, 1}},
     {{41, 0}}, 1000, {}, 20189, 20190},
    {"154 refused to the Ashara", 154, {{4, 0, 3}}, {}, 5000, 0, {{15, 9, 0}}, {}, 5000, {},
     20197, -1},
    {"155 the last relic", 155, {{15, 8, 1}, {30, 12, 3}}, {{48, 1}}, 0, 0,
     {{30, 12, 0}, {15, 8, 2}}, {{48, 0}}, 300, {}, 20282, -1},
    {"155 nothing brought", 155, {{15, 8, 1}}, {}, 0, 0, {{30, 12, 0}}, {}, 0, {}, 20199, -1},
    {"160 stage 3", 160, {{228, 9, 3}}, {}, 0, 0, {{228, 9, 4}}, {}, 500, {}, 20227, -1},
    {"160 stage 7", 160, {{228, 9, 7}}, {}, 0, 0, {}, {}, 0, {}, 20226, -1},
    {"162 the thief caught", 162, {{59, 8, 1}, {59, 5, 1}}, {}, 0, 0, {{59, 8, 2}}, {}, 0, {},
     20252, 20253},
    {"164 neither", 164, {{57, 7, 1}}, {}, 0, 0, {}, {}, 0, {}, 20240, 20239},
    {"164 both", 164, {{57, 7, 1}, {105, 6, 1}}, {{38, 2}}, 0, 0, {{57, 7, 2}}, {{38, 1}}, 0, {},
     20243, 20244},
    {"165 before any chapter", 165, {}, {}, 0, 0, {{17, 8, 0}}, {}, 0, {}, 20246, 20247},
    {"168 paid", 168, {}, {}, 3000, 0, {{171, 9, 1}}, {}, 0, {}, 20256, -1},
    {"169 first", 169, {}, {}, 0, 0, {{34, 8, 1}}, {}, 0, {}, 20259, 20260},
    {"169 later", 169, {{308, 0, 1}}, {}, 0, 0, {{34, 16, 1}}, {}, 0, {}, 20262, -1},
    {"170 the first part", 170, {}, {}, 0, 0, {{308, 8, 1}}, {{24, 1}}, 0, {{65, 2}}, 20263,
     20264},
    {"170 twice held", 170, {}, {{24, 2}}, 0, 0, {}, {}, 0, {}, 20268, -1},
    {"183", 183, {}, {}, 0, 0, {{8, 17, 2}}, {}, 0, {}, 20014, 20015},
    {"185 has no event", 185, {}, {}, 0, 0, {}, {}, 0, {}, -1, -1},
};

TEST_F(StoryEvents, TableOfEventsOverFlagsAndCoins) {
  for (const StoryCase& c : kCases) {
    SCOPED_TRACE(c.name);
    fresh_party();
    for (const flag& f : c.flags_before) store_sdf(f.row, f.column, f.value);
    for (const count& s : c.spec_before) g_party.spec_items[s.index] = s.value;
    g_party.coins = c.coins_before;
    g_party.reputation = c.reputation_before;
    // A quest to be completed is open; one to be given is unknown.
    for (const count& q : c.quests_after)
      if (q.value == 0) g_party.quest_status[q.index] = 1;
    run_hardcode(c.event);
    for (const flag& f : c.flags_after)
      EXPECT_EQ(get_sdf(f.row, f.column), f.value) << "flag " << f.row << "," << f.column;
    for (const count& s : c.spec_after)
      EXPECT_EQ(g_party.spec_items[s.index], s.value) << "special item " << s.index;
    EXPECT_EQ(g_party.coins, c.coins_after);
    // A status of 0 in the row stands for completion, stored as 3: quest 15 goes in as 1 and has
    // to come out as 3.
    for (const count& q : c.quests_after)
      EXPECT_EQ(g_party.quest_status[q.index], q.value == 0 ? 3 : q.value) << "quest " << q.index;
    EXPECT_EQ(slot(0), c.first);
    EXPECT_EQ(slot(1), c.second);
    // No row has more than two texts, so the remaining lines must be off; one left at its 500 mark
    // would still show the node's own text.
    for (int i = 2; i < kDialogLines; ++i) EXPECT_EQ(slot(i), -1) << "line " << i;
  }
  EXPECT_FALSE(watchdog_fired());
}

TEST_F(StoryEvents, MedalsLeaveTheConversationsLines) {
  // Number 60 in the table has no event and yet hides the lines; 1007 must leave all of them at
  // their 500 marks.
  run_hardcode(1007);
  for (int i = 0; i < kDialogLines; ++i) EXPECT_EQ(slot(i), 500 + i);
}

TEST_F(StoryEvents, FourDeliveriesCompleteTheQuest) {
  // Four deliveries are waiting, one flag each in columns 16 to 19. A call settles the lowest one
  // still at 1: the first turns column 16 to 2, the second column 17, for 500 coins apiece.
  for (int16_t column = 16; column <= 19; ++column) store_sdf(31, column, 1);
  g_party.quest_status[57] = 2;
  for (int call = 1; call <= 4; ++call) {
    SCOPED_TRACE(call);
    run_hardcode(32);
    EXPECT_EQ(g_party.coins, 500 * call);
    EXPECT_EQ(get_sdf(31, static_cast<int16_t>(15 + call)), 2);
    EXPECT_EQ(slot(0), 10058);
    if (call < 4) {
      EXPECT_EQ(get_sdf(30, 11), call);
      EXPECT_EQ(slot(1), -1);
      EXPECT_EQ(g_party.quest_status[57], 2);
    } else {
      // The fourth delivery sets the counter back to 0 instead of 4, and now flag (15, 11) and the
      // quest record that the whole errand is finished.
      EXPECT_EQ(get_sdf(30, 11), 0);
      EXPECT_EQ(get_sdf(15, 11), 2);
      EXPECT_EQ(slot(1), 10059);
      EXPECT_EQ(g_party.quest_status[57], 3);
    }
  }
  // With the four flags at 2 a further call pays nothing, so the coins stay at 4 times 500.
  run_hardcode(32);
  EXPECT_EQ(slot(0), 10054) << "nothing left to deliver";
  EXPECT_EQ(g_party.coins, 2000);
}

TEST_F(StoryEvents, TheDailyAllowanceOncePerDay) {
  // The days lie around the limit of a one-byte flag: in one, 256 would be kept as 0 and 257 as 1,
  // the same as day 1. The allowance must still be paid on each of them, and only once.
  for (uint32_t day : {1u, 255u, 256u, 257u}) {
    SCOPED_TRACE(day);
    // Day 1 starts at tick 0, hence day - 1; the 10 puts the time a little inside the day.
    g_party.game_time = (day - 1) * kTicksPerDay + 10;
    const int32_t before = g_party.coins;
    run_hardcode(100);
    EXPECT_EQ(g_party.coins, before + 25);
    EXPECT_EQ(slot(0), 20001);
    run_hardcode(100);
    EXPECT_EQ(g_party.coins, before + 25) << "once a day";
    EXPECT_EQ(slot(0), 20002);
  }
}

TEST_F(StoryEvents, TheBoatBecomesThePartys) {
  // 500 is the exact price: the table's row with 499 gets text 20056 and keeps its coins. Here the
  // payment leaves 0 and the ownership of map object 2 goes from 3 to 0.
  g_party.coins = 500;
  g_map_objects[2].ownership = 3;
  run_hardcode(116);
  EXPECT_EQ(g_party.coins, 0);
  EXPECT_EQ(g_map_objects[2].ownership, 0);
  EXPECT_EQ(get_sdf(42, 14), 2);
  EXPECT_EQ(slot(0), 20057);
}

TEST_F(StoryEvents, FloorItemsLoseTheirOwnerMark) {
  // With all sixteen bits set, 0x1FE is what remains: bits 1 to 8 stay, bit 0 and bits 9 to 15 go.
  // Slots 5 and 599 are far apart to show that the event walks the list and doesn't stop at the
  // first item.
  g_floor_items[5].flags = 0xFFFF;
  g_floor_items[599].flags = kItemFlagNotYours | kItemFlagHidden;
  run_hardcode(38);
  EXPECT_EQ(g_floor_items[5].flags, 0x1FE);
  EXPECT_EQ(g_floor_items[599].flags, kItemFlagHidden);
  EXPECT_EQ(get_sdf(107, 8), 2);
}

TEST_F(StoryEvents, RevealedPlacesAndTheQuestsThatNeedThem) {
  g_party.town_visible[92] = 0;
  store_sdf(255, 9, 2);
  run_hardcode(133);
  EXPECT_EQ(g_party.town_visible[92], 1);
  EXPECT_EQ(slot(0), 20114);

  // Event 134 needs town 26 to be visible already. Without it, as in the table, flag (135, 4)
  // stays 0 and the text is 20117.
  g_party.town_visible[26] = 1;
  run_hardcode(134);
  EXPECT_EQ(get_sdf(135, 4), 1);
  EXPECT_EQ(g_party.spec_items[39], 1);
  EXPECT_EQ(slot(0), 20118);
}

TEST_F(StoryEvents, MembersSkillsAreRaisedOrSet) {
  put_member(0, "Ama");
  put_member(1, "Bren", -1);  // unconscious
  put_member(2, "Cato");
  // Starts above 1, so that event 151 can be seen to raise a lower value to 1 but not to bring a
  // higher one down.
  g_chars[2].stats_acquired[84] = 3;
  run_hardcode(40);
  EXPECT_EQ(g_chars[0].stats_acquired[16], 1);
  EXPECT_EQ(g_chars[1].stats_acquired[16], 0) << "only members char_slot_ok accepts";
  EXPECT_EQ(g_chars[2].stats_acquired[16], 1);

  run_hardcode(151);
  EXPECT_EQ(g_chars[0].stats_acquired[84], 1);
  EXPECT_EQ(g_chars[1].stats_acquired[84], 1) << "all four records";
  EXPECT_EQ(g_chars[2].stats_acquired[84], 3);
  EXPECT_EQ(get_sdf(100, 11), 1);
}

TEST_F(StoryEvents, AShrineVisitAsksTheParty) {
  write_data_file("Scripts/testtxt.txt",
                  "begintextlibrary; 20 = \"A shrine.\"; 21 = \"It hums.\";");
  answer_keys({digit(2)});
  run_hardcode(127);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].lines[0], "A shrine.");
  EXPECT_EQ(shown()[0].lines[1], "It hums.");
  EXPECT_EQ(shown()[0].buttons[0], "Go Back");
  EXPECT_EQ(shown()[0].buttons[1], "Enter");
  // Flag (127, 5) goes up with the visit; event 130 makes its offer with that flag at 3 and turns
  // the party away at 2.
  EXPECT_EQ(get_sdf(127, 5), 1);
  EXPECT_EQ(get_sdf(127, 2), 1);
  EXPECT_EQ(slot(0), 20091);

  answer_keys({digit(1)});
  run_hardcode(125);
  EXPECT_EQ(shown()[0].lines[1], "") << "one text for shrine 125";
  EXPECT_EQ(get_sdf(127, 6), 1);
  EXPECT_EQ(slot(0), 20092);
  EXPECT_FALSE(watchdog_fired());
}

TEST_F(StoryEvents, JoiningTheAsharaWipesTheFirstSchool) {
  write_data_file("Scripts/testtxt.txt", "begintextlibrary; 22 = \"Join us.\"; 28 = \"Joined.\";");
  put_member(0, "Ama");
  // School 0 covers stats 40 to 64 and school 1 starts at 65, so these are a spell inside the
  // first school, its last one and the first of the other. Both stats_acquired and stats_innate
  // have to be wiped.
  g_chars[0].stats_acquired[47] = 1;
  g_chars[0].stats_innate[64] = 1;
  g_chars[0].stats_acquired[65] = 1;  // the other school stays
  store_sdf(127, 5, 3);
  // Declining leaves flag (4, 0) at 0, so the next call asks again.
  answer_keys({digit(1)});
  run_hardcode(130);
  EXPECT_EQ(slot(0), 20111) << "declined";
  EXPECT_EQ(get_sdf(4, 0), 0);

  // Two windows follow: digit 2 picks Join, and Return closes the one that confirms it.
  answer_keys({digit(2), kScanReturn});
  run_hardcode(130);
  ASSERT_EQ(shown().size(), 2u);
  EXPECT_EQ(shown()[0].buttons[1], "Join");
  EXPECT_EQ(shown()[1].lines[0], "Joined.");
  EXPECT_EQ(get_sdf(4, 0), 3);
  EXPECT_EQ(g_party.spec_items[40], 1);
  EXPECT_EQ(g_chars[0].stats_acquired[47], 0);
  EXPECT_EQ(g_chars[0].stats_innate[64], 0);
  EXPECT_EQ(g_chars[0].stats_acquired[65], 1);
  EXPECT_EQ(slot(0), 20112);
  EXPECT_FALSE(watchdog_fired());
}

TEST_F(StoryEvents, StudyEventsShowTheStudyThenLeaveTheWindowEmpty) {
  // String 25 is spell 24 of school 0, since the strings count from 1 and the spells from 0.
  write_data_file("Scripts/textspelldescs.txt", "begintextlibrary; 25 = \"Bog Light\";");
  put_member(0, "Ama");
  answer_keys({kScanReturn});
  run_hardcode(181);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].lines[2], "Ama gains advanced knowledge of the spell Bog Light.");
  EXPECT_EQ(g_chars[0].stats_innate[40 + 24], 1);
  // Text of the study left in these lines could carry over into the next window, so the event has
  // to empty them.
  for (int i = 0; i < kDialogLines; ++i) EXPECT_STREQ(g_dialog_lines[i], "");
  EXPECT_EQ(slot(0), 20020);
}

}  // namespace
