/*
 * Checks how entries get into the diary and what the first sighting of a creature type leaves
 * behind: a seen mark, a flag, a pending text and, where its kind has one, a diary entry. The
 * functions under test take just a number and work on the global party record and pending text, so
 * the tests prepare those globals, make the call and read them back. The fixture sets both the
 * diary and the pending text to -1, which stands for empty, so anything else found there came from
 * the call.
 */
#include "encounters/diary.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_world.h"
#include "ui/message_log.h"
#include "world/party_record.h"
#include "world/zones.h"

namespace {

class Diary : public qtest::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    init_message_log();
    for (int i = 0; i < kDiaryEntries; ++i) g_party.diary_entries[i] = -1;
    g_pending_text = {-1, -1, -1};
  }
  static int count_log(const char* text) {
    int n = 0;
    for (const char* line : g_log_lines) n += std::string(line) == text;
    return n;
  }
  static int held(int16_t entry) {
    int n = 0;
    for (int16_t e : g_party.diary_entries) n += e == entry;
    return n;
  }
};

TEST_F(Diary, AnEntryIsAddedOnceWithItsDay) {
  g_party.game_time = 3 * kTicksPerDay + 17;  // day 4
  g_party.diary_entries[0] = 1;
  add_diary_entry(5);
  // The repeat finds 5 already held, so it takes no second slot and logs no second line. Slot 0
  // holds entry 1, which is why 5 lands in slot 1.
  add_diary_entry(5);
  EXPECT_EQ(held(5), 1);
  EXPECT_EQ(g_party.diary_entries[1], 5);
  EXPECT_EQ(g_party.diary_days[1], 4);
  EXPECT_EQ(count_log("Something was added to your Diary."), 1);
  // g_log_next is where the next line will go, so the newest line is one before it. Adding
  // kLogLines first keeps the index from going negative when g_log_next is 0.
  EXPECT_EQ(g_log_kinds[(g_log_next + kLogLines - 1) % kLogLines], kLogDebug);
}

TEST_F(Diary, AFullDiaryStoresNothingButStillSaysSo) {
  // The fillers start at 100, so a 7 found afterwards could only have replaced one of them.
  for (int i = 0; i < kDiaryEntries; ++i) g_party.diary_entries[i] = static_cast<int16_t>(100 + i);
  add_diary_entry(7);
  EXPECT_EQ(held(7), 0);
  EXPECT_EQ(count_log("Something was added to your Diary."), 1);
}

struct SightingCase {
  int16_t type;
  int16_t other;  // another type of the same kind, -1 none
  int16_t flag_row, flag_column;
  int16_t diary;  // -1 none
  int16_t library, string;
};

TEST_F(Diary, FirstSightingsExplainTheirKindOnce) {
  const SightingCase cases[] = {
      {206, 209, 273, 11, 4, 87, 31}, {209, 206, 273, 11, 4, 87, 31},
      {60, 63, 307, 4, 7, 68, 17},    {63, 60, 307, 4, 7, 68, 17},
      {144, 148, 307, 6, 9, 86, 12},  {148, 144, 307, 6, 9, 86, 12},
      {95, 99, 307, 7, 10, 84, 1},    {99, 95, 307, 7, 10, 84, 1},
      {125, 129, 307, 9, 12, 61, 80}, {129, 125, 307, 9, 12, 61, 80},
      {248, 249, 308, 1, 14, 61, 81}, {249, 248, 308, 1, 14, 61, 81},
      {100, -1, 76, 9, -1, 63, 41},
  };
  for (const SightingCase& c : cases) {
    SCOPED_TRACE(c.type);
    // Without this reset the flag set by one row would make the mirrored row, such as 206 then
    // 209, a second sighting.
    reset_party_record();
    for (int i = 0; i < kDiaryEntries; ++i) g_party.diary_entries[i] = -1;
    g_pending_text = {-1, -1, -1};
    note_creature_type_seen(c.type);
    EXPECT_EQ(g_party.creature_seen[c.type], 1);
    EXPECT_EQ(get_sdf(c.flag_row, c.flag_column), 1);
    if (c.diary >= 0) {
      EXPECT_EQ(g_party.diary_entries[0], c.diary);
    } else {
      EXPECT_EQ(g_party.diary_entries[0], -1);
    }
    EXPECT_EQ(g_pending_text.library, c.library);
    EXPECT_EQ(g_pending_text.string, c.string);
    EXPECT_EQ(g_pending_text.second, -1);
    // Types 206 to 209 set one more flag besides their own; the other rows must leave it at 0.
    EXPECT_EQ(get_sdf(307, 1), c.type >= 206 && c.type <= 209 ? 1 : 0);

    // A second sighting, or another type of the same kind, only marks itself seen.
    g_pending_text = {-1, -1, -1};
    note_creature_type_seen(c.type);
    if (c.other >= 0) note_creature_type_seen(c.other);
    EXPECT_EQ(g_pending_text.library, -1);
    EXPECT_EQ(g_party.diary_entries[1], -1);
    if (c.other >= 0) {
      EXPECT_EQ(g_party.creature_seen[c.other], 1);
    }
  }
}

TEST_F(Diary, OtherTypesAreOnlyMarkedSeen) {
  note_creature_type_seen(10);
  note_creature_type_seen(255);
  EXPECT_EQ(g_party.creature_seen[10], 1);
  EXPECT_EQ(g_party.creature_seen[255], 1);
  EXPECT_EQ(g_party.diary_entries[0], -1);
  EXPECT_EQ(g_pending_text.library, -1);
  // 255 above is the last valid type; 256 and -1 are the nearest values outside the range and log
  // one error each.
  note_creature_type_seen(256);
  note_creature_type_seen(-1);
  EXPECT_EQ(count_log("Error: Creature type out of range."), 2);
}

}  // namespace
