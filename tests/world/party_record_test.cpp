/*
 * Calls the functions that change the global party record and checks the fields they leave behind,
 * and often the exact lines they write to the message log. The fixture gives each test a new
 * record, an empty log and a party standing in town 5. Tables of cases that check the log empty it
 * again before each case, because logged() reads from the log's first line. Where a call must be
 * refused, the test compares a byte copy of the whole record from before the call with one from
 * after it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell/settings.h"
#include "support/test_world.h"
#include "ui/message_log.h"
#include "world/folders.h"
#include "world/game_state.h"
#include "world/party_record.h"

namespace {

// The defaulted equality lets a test compare the whole log as a vector, so a missing, extra or
// reordered line fails, and so does a right text of the wrong kind.
struct LogLine {
  std::string text;
  int kind;
  bool operator==(const LogLine&) const = default;
};

// gtest finds this operator through the argument's namespace and uses it in failure messages, so a
// mismatch shows as [1] "text".
std::ostream& operator<<(std::ostream& out, const LogLine& line) {
  return out << "[" << line.kind << "] \"" << line.text << "\"";
}

class PartyTest : public qtest::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    init_folders();
    // The names the messages show: special item 12, quests 7 and 250.
    write_data_file("Scripts/textspecitems.txt", "begintextlibrary; 12 = \"Silver Key\";");
    write_data_file("Scripts/textquests.txt", "begintextlibrary; 21 = \"Lost Cat\";");
    // Entry numbers are not quest numbers: ToggleQuestByHow expects quest 250 to be shown as "Old
    // Debt", which is entry 150 here.
    write_data_file("Scripts/textquests2.txt", "begintextlibrary; 150 = \"Old Debt\";");
    init_message_log();
    init_party_record();
    g_game_mode = kModeTown;
    // Later tests rely on this number: town 5 is the "current town" of the crime test and the row
    // of object_bits that the object flags land in.
    g_party.cur_zone = 5;
  }
  // The lines logged since the start of the test (the log is empty at start).
  static std::vector<LogLine> logged() {
    // g_log_next serves as the line count here, which holds only until the log wraps around. Tests
    // that log a lot must call init_message_log between their cases.
    std::vector<LogLine> lines;
    for (int i = 0; i < g_log_next; ++i) lines.push_back({g_log_lines[i], g_log_kinds[i]});
    return lines;
  }
  // The whole record, to show that a refused call changed nothing.
  static std::vector<uint8_t> snapshot() {
    // Raw bytes take in every field, so a write that lands in an unrelated part of the record
    // shows up as well.
    const auto* bytes = reinterpret_cast<const uint8_t*>(&g_party);
    return std::vector<uint8_t>(bytes, bytes + sizeof g_party);
  }
};

const LogLine kSdfRead{"Error: Accessed out of range Stuff Done Flag.", 1};
const LogLine kSdfWrite{"Error: Attempted to change out of range Stuff Done Flag.", 1};

// --- Stuff-done flags ------------------------------------------------------------------------

struct SdfIndex {
  // Signed, so that the table can try row -1 and column -1.
  int16_t row, col;
  bool in_range;
};

TEST_F(PartyTest, FlagAccessorsCheckTheirRange) {
  // Rows run from 0 to 319 and columns from 0 to 29; the cases take the last valid pair and a step
  // past each end.
  const SdfIndex cases[] = {{0, 0, true},    {319, 29, true}, {320, 0, false}, {0, 30, false},
                            {-1, 0, false},  {0, -1, false},  {310, 15, true}};
  for (const SdfIndex& c : cases) {
    init_message_log();
    const auto before = snapshot();
    EXPECT_EQ(is_sdf_in_range(c.row, c.col), c.in_range);
    // In range, 7 stored plus 3 added reads back as 10. Out of range, the store and the increment
    // each log a write error and the read logs a read error, in that order; the range check itself
    // must log nothing, or the count of three would be off.
    store_sdf(c.row, c.col, 7);
    inc_flag(c.row, c.col, 3);
    const uint8_t read = get_sdf(c.row, c.col);
    if (c.in_range) {
      EXPECT_EQ(read, 10) << c.row << "," << c.col;
      EXPECT_TRUE(logged().empty());
    } else {
      EXPECT_EQ(read, 0) << c.row << "," << c.col;
      EXPECT_EQ(snapshot(), before) << c.row << "," << c.col;
      EXPECT_EQ(logged(), (std::vector<LogLine>{kSdfWrite, kSdfWrite, kSdfRead}));
    }
  }
}

struct IncCase {
  uint8_t start;
  // Wider than the flag's byte and signed, so that one step can overshoot either end.
  int16_t amount;
  uint8_t expected;
};

TEST_F(PartyTest, IncFlagClampsToAByte) {
  // The sum has to be formed in something wider than a byte: 250 + 10 is 260, which would wrap to
  // 4 but must stop at 255, and 250 - 300 must stop at 0.
  const IncCase cases[] = {{250, 10, 255}, {250, -300, 0}, {0, -1, 0},
                           {0, 5, 5},      {10, -4, 6},    {0, 32767, 255}};
  for (const IncCase& c : cases) {
    store_sdf(4, 5, c.start);
    inc_flag(4, 5, c.amount);
    EXPECT_EQ(get_sdf(4, 5), c.expected) << int(c.start) << " + " << c.amount;
  }
}

// --- Time ------------------------------------------------------------------------------------

struct TimeCase {
  uint32_t start;
  int16_t ticks;
  uint32_t expected;
  bool new_day;
};

TEST_F(PartyTest, AdvanceTimeRoundsOutdoorTurnsAndAnnouncesTheDayOnce) {
  // A step of 10 ticks ends on a multiple of ten, rounded up: 33 + 10 = 43 becomes 50, and 4997 +
  // 10 = 5007 becomes 5010. Other steps are exact, as 33 + 5 = 38. A day dawns when the time
  // crosses a multiple of 5000, so 4999 to 5000 announces it and 5000 to 5001 does not.
  const TimeCase cases[] = {
      {4997, 10, 5010, true}, {4999, 1, 5000, true}, {5000, 1, 5001, false},
      {4990, 10, 5000, true}, {33, 10, 50, false},   {33, 5, 38, false},
      {9995, 10, 10010, true}, {0, 0, 0, false},
  };
  for (const TimeCase& c : cases) {
    init_message_log();
    g_party.game_time = c.start;
    // A nonzero start proves that the call clears the counter, even when it advances by 0 ticks.
    g_party.step_count = 9999;
    advance_time(c.ticks);
    EXPECT_EQ(g_party.game_time, c.expected) << c.start << " + " << c.ticks;
    EXPECT_EQ(g_party.step_count, 0);
    const auto lines = logged();
    if (c.new_day) {
      // An ASSERT, since the lines below index the first entry and must not run on an empty log.
      ASSERT_EQ(lines.size(), 1u) << c.start;
      // rfind with position 0 can match only at the start, so this is a prefix test.
      EXPECT_EQ(lines[0].text.rfind("A new day dawns: ", 0), 0u);
      // Days count from 1 and last 5000 ticks: time 5010 gives 5010 / 5000 + 1 = day 2, and 10010
      // gives day 3.
      const std::string day = "(Day " + std::to_string(c.expected / 5000 + 1) + ")";
      EXPECT_NE(lines[0].text.find(day), std::string::npos) << lines[0].text;
      EXPECT_EQ(lines[0].kind, 2);
    } else {
      EXPECT_TRUE(lines.empty()) << c.start;
    }
  }
}

TEST_F(PartyTest, AdvanceTimeNeverRunsBeforeTheStart) {
  g_party.game_time = 5;
  // 5 - 20 in unsigned arithmetic would wrap to an enormous time; the result must be 0 instead.
  advance_time(-20);
  EXPECT_EQ(g_party.game_time, 0u);
}

// --- Coins -----------------------------------------------------------------------------------

struct CoinCase {
  int32_t start, amount;
  // Zero keeps the change silent; the coins still change.
  int16_t announce;
  int32_t expected;
  const char* line;  // nullptr: nothing logged
};

TEST_F(PartyTest, ChangeCoinsCapsFloorsAndShowsTheAmountAsked) {
  // The total is held between 0 and 30000, while the message names the amount asked for: 29800 +
  // 500 stops at 30000 but still reads "You get 500 coins." A change of 0 logs nothing even when
  // announced. The last amount is the most negative one whose sign can still be turned within 32
  // bits.
  const CoinCase cases[] = {
      {29800, 500, 1, 30000, "You get 500 coins."},
      {100, -300, 1, 0, "You lose 300 coins."},
      {100, 50, 0, 150, nullptr},
      {100, 0, 1, 100, nullptr},
      {0, 40000, 1, 30000, "You get 40000 coins."},
      {30000, -2147483647, 1, 0, "You lose 2147483647 coins."},
  };
  for (const CoinCase& c : cases) {
    init_message_log();
    g_party.coins = c.start;
    // The return value is the new total after the limits, not the amount that was really added or
    // taken.
    EXPECT_EQ(change_coins(c.amount, c.announce), c.expected);
    EXPECT_EQ(g_party.coins, c.expected);
    if (c.line)
      EXPECT_EQ(logged(), (std::vector<LogLine>{{c.line, 0}}));
    else
      EXPECT_TRUE(logged().empty());
  }
}

// --- Quests ----------------------------------------------------------------------------------

TEST_F(PartyTest, QuestMarksAreAddedOnceAndAtMostSixteen) {
  mark_quest_location(100, 200, 1, 7);
  // The same place and quest again must neither take a second slot nor log a second line.
  mark_quest_location(100, 200, 1, 7);
  EXPECT_EQ(logged(), (std::vector<LogLine>{
                          {"A quest location has been marked on your world map.", 2}}));
  // Starts at 1 because the mark above already holds a slot, which leaves exactly kQuestMarks of
  // them in use.
  for (int i = 1; i < kQuestMarks; ++i) mark_quest_location(100 + i, 200, 1, 7);
  init_message_log();
  const auto before = snapshot();
  // Both the place and the quest are new, so this mark can only be refused because the list is
  // full, not as a duplicate.
  mark_quest_location(999, 999, 1, 8);
  EXPECT_EQ(snapshot(), before);
  EXPECT_TRUE(logged().empty());
}

TEST_F(PartyTest, CompletingAQuestOfStatusZeroStillFreesItsMarks) {
  mark_quest_location(100, 200, 0, 7);
  mark_quest_location(101, 200, 0, 9);
  init_message_log();
  // The quest was never received, so completing it leaves status 0 and logs nothing, yet its mark
  // goes. The mark of quest 9 stays in slot 1: freeing a slot does not move the later ones down.
  toggle_quest(7, 3);
  EXPECT_EQ(g_party.quest_status[7], 0);
  EXPECT_TRUE(logged().empty());
  EXPECT_EQ(g_party.quest_mark_locs[0].x, 0);
  EXPECT_EQ(g_party.quest_mark_quests[0], -1);
  EXPECT_EQ(g_party.quest_mark_locs[1].x, 101);
  EXPECT_EQ(g_party.quest_mark_quests[1], 9);
  // The freed slot takes the next mark.
  mark_quest_location(300, 300, 0, 11);
  EXPECT_EQ(g_party.quest_mark_quests[0], 11);
}

struct QuestCase {
  uint8_t status;
  int16_t how;
  uint8_t expected;
  const char* first_line;  // nullptr: nothing logged
  // Whether slot 0, which holds the case's only mark, is back to -1 after the call.
  bool marks_freed;
};

TEST_F(PartyTest, ToggleQuestByHow) {
  // By 1 the quest is received only from status 0, by 2 from 0 or 1. By 3 or 10 a received quest
  // becomes 3, and one already at 3 is not announced again. By 4 the status becomes 4 unless it is
  // 3. In these cases every how from 3 up frees the marks, even 7, which leaves the status alone.
  const QuestCase cases[] = {
      {0, 1, 2, "Quest Received: ", false},  {1, 1, 1, nullptr, false},
      {0, 2, 2, "Quest Received: ", false},  {1, 2, 2, "Quest Received: ", false},
      {2, 2, 2, nullptr, false},             {1, 3, 3, "Quest Completed: ", true},
      {2, 10, 3, "Quest Completed: ", true}, {3, 3, 3, nullptr, true},
      {2, 4, 4, nullptr, true},              {3, 4, 3, nullptr, true},
      {0, 4, 4, nullptr, true},              {0, 7, 0, nullptr, true},
  };
  for (const QuestCase& c : cases) {
    init_message_log();
    // A new record per case empties the mark slots, so the mark made below lands in slot 0, where
    // the check looks for it.
    init_party_record();
    // This count lives in the settings, not in the party record, so it is zeroed separately to
    // make the later check for exactly 1 hold.
    g_settings.statistics[kStatQuestsCompleted] = 0;
    g_party.quest_status[250] = c.status;
    mark_quest_location(10, 10, 0, 250);
    // Drops whatever marking the quest logged, so that the lines checked come from toggle_quest
    // alone.
    init_message_log();
    toggle_quest(250, c.how);
    EXPECT_EQ(g_party.quest_status[250], c.expected) << int(c.status) << " by " << c.how;
    EXPECT_EQ(g_party.quest_mark_quests[0] == -1, c.marks_freed) << int(c.status) << " by " << c.how;
    const auto lines = logged();
    if (!c.first_line) {
      EXPECT_TRUE(lines.empty()) << int(c.status) << " by " << c.how;
      continue;
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].text, std::string(c.first_line) + "Old Debt");
    EXPECT_EQ(lines[0].kind, 3);
    // Silent cases have left the loop by now. What remains is a quest received, with a second line
    // of advice, or one completed, with a single line and the statistic raised by one.
    if (c.expected == 2) {
      ASSERT_EQ(lines.size(), 2u);
      EXPECT_EQ(lines[1], (LogLine{"  (To see your quest list, press the Journal button.)", 3}));
    } else {
      EXPECT_EQ(lines.size(), 1u);
      EXPECT_EQ(g_settings.statistics[kStatQuestsCompleted], 1);
    }
  }
}

TEST_F(PartyTest, QuestOutOfRangeIsReportedAndChangesNothing) {
  for (int16_t quest : {int16_t{-1}, int16_t{300}}) {
    init_message_log();
    const auto before = snapshot();
    toggle_quest(quest, 1);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(logged(), (std::vector<LogLine>{{"Error: Quest out of range.", 1}}));
  }
}

// --- Special items and crime -----------------------------------------------------------------

TEST_F(PartyTest, SpecialItemsGainLoseAndRange) {
  change_spec_item(12, 3);
  EXPECT_EQ(g_party.spec_items[12], 3);
  // 3 - 5 stops at 0. Of the three calls only two log a line, because the change by 0 is silent.
  change_spec_item(12, -5);
  EXPECT_EQ(g_party.spec_items[12], 0);
  change_spec_item(12, 0);
  auto lines = logged();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "You gain an item: Silver Key.");
  EXPECT_EQ(lines[1].text, "You lose an item: Silver Key.");
  // Item 0 is refused just like the numbers past the end and below zero.
  for (int16_t item : {int16_t{0}, int16_t{100}, int16_t{-3}}) {
    init_message_log();
    const auto before = snapshot();
    change_spec_item(item, 1);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(logged(), (std::vector<LogLine>{{"Error: Special item out of range.", 1}}));
  }
}

TEST_F(PartyTest, CrimeLevelsStayWithinAByte) {
  // Town 0 keeps no crime level, so the call is ignored without touching the entry.
  change_crime_level(0, 5);
  EXPECT_EQ(g_party.town_crime[0], 0);
  change_crime_level(-1, 5);  // the current town
  EXPECT_EQ(g_party.town_crime[5], 5);
  change_crime_level(5, -20);
  EXPECT_EQ(g_party.town_crime[5], 0);
  // Levels stop at 255 rather than wrapping: 300 cut to a byte would have been 44.
  change_crime_level(7, 300);
  EXPECT_EQ(g_party.town_crime[7], 255);
  const auto before = snapshot();
  change_crime_level(200, 1);
  g_party.cur_zone = -1;
  change_crime_level(-1, 1);
  // cur_zone is itself part of the record, so it must be put back before the snapshots are
  // compared.
  g_party.cur_zone = 5;
  EXPECT_EQ(snapshot(), before);
}

// --- Killed and object bits ------------------------------------------------------------------

TEST_F(PartyTest, KilledAndObjectBitsOutsideBattleZones) {
  // The second argument works in reverse: 0 marks the creature as killed and 1 clears the mark.
  set_creature_killed_flag(12345, 0);
  EXPECT_TRUE(get_creature_killed_flag(12345));
  EXPECT_FALSE(get_creature_killed_flag(12346));
  // Id 12345 splits into row 123 and remainder 45; 45 = 5 * 8 + 5 gives byte 5, bit 5.
  EXPECT_EQ(g_party.killed_bits[123][5], 1 << 5);
  set_creature_killed_flag(12345, 1);
  EXPECT_FALSE(get_creature_killed_flag(12345));

  set_town_object_flag(399);
  EXPECT_TRUE(get_town_object_flag(399));
  // The row is the current town, and 399 = 49 * 8 + 7 gives byte 49, bit 7, which is 0x80. In town
  // 6 the same object number therefore reads as unset.
  EXPECT_EQ(g_party.object_bits[5][49], 0x80);
  g_party.cur_zone = 6;
  EXPECT_FALSE(get_town_object_flag(399));

  const auto before = snapshot();
  for (int16_t id : {int16_t{-1}, int16_t{18000}}) {
    set_creature_killed_flag(id, 0);
    EXPECT_FALSE(get_creature_killed_flag(id));
  }
  for (int16_t n : {int16_t{-1}, int16_t{400}}) {
    set_town_object_flag(n);
    EXPECT_FALSE(get_town_object_flag(n));
  }
  EXPECT_EQ(snapshot(), before);
}

TEST_F(PartyTest, KilledAndObjectBitsNeverInsideBattleZones) {
  for (int16_t mode : {kModeTown, kModeCombat}) {
    g_game_mode = kModeTown;
    g_party.cur_zone = 185;
    // Written straight into the array because the setters refuse to work in a battle zone. The
    // reads below must then give false although both bits are set.
    g_party.killed_bits[10][0] = 1;  // id 1000, set before the battle
    g_party.object_bits[185][0] = 1;
    g_game_mode = mode;
    const auto before = snapshot();
    set_creature_killed_flag(2000, 0);
    set_creature_killed_flag(1000, 1);
    set_town_object_flag(3);
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(get_creature_killed_flag(1000));
    EXPECT_FALSE(get_town_object_flag(0));
  }
  // Outdoors a town number of 180 or more is no battle zone.
  g_game_mode = kModeOutdoors;
  EXPECT_TRUE(get_creature_killed_flag(1000));
}

// --- Cloak and ward --------------------------------------------------------------------------

const LogLine kOneOnly{"  (You can only have one Cloak and one Ward around your group at one time.)",
                       2};

TEST_F(PartyTest, ANewCloakReplacesTheOldOneWithItsMessagesInOrder) {
  g_party.cloak_kind = 15;
  g_party.cloak_strength = 2;
  g_party.ward_kind = 14;
  g_party.ward_strength = 1;
  // The old cloak's fading is logged before the new one's arrival, and the ward keeps its kind and
  // strength, since each has its own pair of fields.
  apply_cloak_or_ward(29, 1);
  EXPECT_EQ(logged(), (std::vector<LogLine>{{"Your Cloak of Blades fades away.", 0},
                                            {"You are surrounded by a Cloak of Curses.", 2},
                                            kOneOnly}));
  EXPECT_EQ(g_party.cloak_kind, 29);
  EXPECT_EQ(g_party.cloak_strength, 1);
  EXPECT_EQ(g_party.ward_kind, 14);
  EXPECT_EQ(g_party.ward_strength, 1);

  // The same kind again strengthens it, up to 3, without fading.
  init_message_log();
  apply_cloak_or_ward(29, 2);
  EXPECT_EQ(logged(),
            (std::vector<LogLine>{{"You are surrounded by a Cloak of Curses.", 2}, kOneOnly}));
  EXPECT_EQ(g_party.cloak_strength, 2);
  // Strengths do not add up: a repeat keeps the stronger of old and new, so 1 on top of 2 leaves
  // 2, and 9 is cut to 3.
  apply_cloak_or_ward(29, 1);
  EXPECT_EQ(g_party.cloak_strength, 2);
  apply_cloak_or_ward(29, 9);
  EXPECT_EQ(g_party.cloak_strength, 3);
}

TEST_F(PartyTest, ANewWardReplacesTheOldWardOnly) {
  g_party.cloak_kind = 10;
  g_party.cloak_strength = 3;
  g_party.ward_kind = 9;
  g_party.ward_strength = 3;
  apply_cloak_or_ward(13, 1);
  EXPECT_EQ(logged(), (std::vector<LogLine>{{"Your Ward of Thoughts fades away.", 0},
                                            {"You are surrounded by a Ward of Elements.", 2},
                                            kOneOnly}));
  EXPECT_EQ(g_party.ward_kind, 13);
  EXPECT_EQ(g_party.ward_strength, 1);
  EXPECT_EQ(g_party.cloak_kind, 10);
  EXPECT_EQ(g_party.cloak_strength, 3);
}

TEST_F(PartyTest, KindsThatAreNeitherCloakNorWardDoNothing) {
  g_party.cloak_kind = 15;
  g_party.cloak_strength = 2;
  const auto before = snapshot();
  for (int16_t kind : {int16_t{0}, int16_t{8}, int16_t{11}, int16_t{12}, int16_t{30}})
    apply_cloak_or_ward(kind, 2);
  EXPECT_EQ(snapshot(), before);
  EXPECT_TRUE(logged().empty());
}

TEST_F(PartyTest, RestFadesCloakAndWard) {
  g_party.cloak_kind = 16;
  g_party.cloak_strength = 2;
  // No ward is active, only a leftover strength. It must be cleared without a line of its own, so
  // the log holds just the cloak's.
  g_party.ward_kind = 0;
  g_party.ward_strength = 2;
  fade_cloak_and_ward();
  EXPECT_EQ(logged(),
            (std::vector<LogLine>{{"Your enchanted cloak fades away while you rest.", 0}}));
  EXPECT_EQ(g_party.cloak_kind, 0);
  EXPECT_EQ(g_party.cloak_strength, 0);
  EXPECT_EQ(g_party.ward_strength, 0);
}

// --- Discovered places -----------------------------------------------------------------------

TEST_F(PartyTest, DiscoverLocationOnce) {
  // A table entry counts as a real place only when its x is above 0; the test needs one such entry
  // to mean anything.
  ASSERT_GT(g_town_locations[2].x, 0);
  const std::string name = g_town_locations[2].name;
  EXPECT_FALSE(is_location_discovered(2));
  discover_location(2);
  EXPECT_EQ(logged(), (std::vector<LogLine>{
                          {"You have discovered: " + name + ".", 2},
                          {"  (You can see all discovered locations on the World Map.)", 2}}));
  // Place 2 keeps its flag at row 310, column 2. With 30 columns a row, place 269 = 8 * 30 + 29
  // falls on row 318, column 29, the flag set by hand in the next test.
  EXPECT_EQ(get_sdf(310, 2), 1);
  EXPECT_TRUE(is_location_discovered(2));
  init_message_log();
  discover_location(2);
  EXPECT_TRUE(logged().empty());
}

TEST_F(PartyTest, UnusedAndOutOfRangePlacesAreNeverDiscovered) {
  ASSERT_LE(g_town_locations[269].x, 0);
  store_sdf(318, 29, 1);
  EXPECT_FALSE(is_location_discovered(269));  // flag set, but no such place
  const auto before = snapshot();
  discover_location(269);
  discover_location(270);
  discover_location(-1);
  EXPECT_EQ(snapshot(), before);
  EXPECT_TRUE(logged().empty());
  // Asking about place 270 logs a flag range error, whereas trying to discover it above was
  // silent.
  EXPECT_FALSE(is_location_discovered(270));
  EXPECT_EQ(logged(), (std::vector<LogLine>{kSdfRead}));
}

// --- Construction ----------------------------------------------------------------------------

TEST_F(PartyTest, ResetGivesNewGameValuesAndKeepsTheOutdoorGroups) {
  g_party.outdoor_groups[4].active = 1;
  g_party.outdoor_loc = {400, 450};
  g_party.coins = 5;
  g_party.sdf[3][3] = 9;
  // The new record takes its difficulty from the settings, so this is set before the reset.
  g_settings.difficulty = 2;
  reset_party_record();
  EXPECT_EQ(g_party.outdoor_groups[4].active, 1);
  EXPECT_EQ(g_party.outdoor_loc.x, 400);
  EXPECT_EQ(g_party.coins, 80);
  EXPECT_EQ(g_party.sdf[3][3], 0);
  EXPECT_EQ(g_party.difficulty, 2);
  EXPECT_EQ(g_party.quest_status[1], 1);
  EXPECT_EQ(g_party.quest_status[0], 0);
  // Last elements are checked here and below, to show that the arrays are filled with -1 to their
  // ends.
  EXPECT_EQ(g_party.shop_stock[139][24], -1);
  EXPECT_EQ(g_party.groups[59][19], -1);
  EXPECT_EQ(g_party.town_visible[21], 1);
  EXPECT_EQ(g_party.town_visible[22], 0);
  EXPECT_EQ(g_party.town_visible[92], 0);
  EXPECT_EQ(g_party.prism[0], 83);
  EXPECT_EQ(g_party.prism[7], -1);
  EXPECT_EQ(g_party.diary_entries[0], 1);
  EXPECT_EQ(g_party.diary_days[49], -1);
  EXPECT_EQ(g_party.event_day_override[9], -1);
  EXPECT_EQ(g_party.quest_mark_quests[15], -1);
  // Checked as a range of 0 to 279 rather than as one fixed value.
  EXPECT_GE(g_party.calendar_offset, 0);
  EXPECT_LT(g_party.calendar_offset, 280);

  // Unlike the reset, this also clears the outdoor groups and the outdoor position.
  init_party_record();
  EXPECT_EQ(g_party.outdoor_groups[4].active, 0);
  EXPECT_EQ(g_party.outdoor_groups[4].encounter.main_types[0], -1);
  EXPECT_EQ(g_party.outdoor_loc.x, 0);
}

TEST_F(PartyTest, ReputationHasNoBounds) {
  // A change of 0 logs the line for a worse reputation, which is why two lines are expected below.
  change_reputation(0);
  change_reputation(5);
  EXPECT_EQ(g_party.reputation, 5);
  EXPECT_EQ(logged(), (std::vector<LogLine>{{"You have a worse reputation now!", 2},
                                            {"Your reputation has improved!", 2}}));
}

// --- Boats -----------------------------------------------------------------------------------

TEST_F(PartyTest, BoardingChecksTheBoatNumberFirst) {
  // Boat 0 is out of range too, so valid numbers start at 1 and end before 20.
  for (int16_t boat : {int16_t{0}, int16_t{20}, int16_t{-1}}) {
    init_message_log();
    const auto before = snapshot();
    EXPECT_FALSE(board_boat(boat));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(logged(), (std::vector<LogLine>{{"Boat Error: Boat out of range.", 1}}));
  }
  // No boat was boarded, so there is none to leave or to step.
  EXPECT_FALSE(leave_boat());
  EXPECT_FALSE(step_boat());
}

}  // namespace
