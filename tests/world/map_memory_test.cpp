// Map memory: where each square's bit lies, the battle zones and the refusals; and the journal.
#include <gtest/gtest.h>

#include <string>

#include "support/scenario_builder.h"
#include "support/test_world.h"
#include "ui/message_log.h"
#include "world/game_state.h"
#include "world/journal.h"
#include "world/map_memory.h"
#include "world/party_record.h"

namespace {

// The fixture empties the log and the memory banks and puts the party in town zone 3, so that the
// byte offsets below can be worked out by hand.
class MapMemory : public qtest::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    init_message_log();
    clear_map_memory();
    g_game_mode = kModeTown;
    g_party.cur_zone = 3;
  }
};

TEST_F(MapMemory, TownSquaresLieAfterTheOutdoorMapOneBitEach) {
  remember_square(1, 9, 5);
  // The outdoor map takes 432 * 480 / 8 = 25920 bytes and each town 64 * 64 / 8 = 512. For x 9, y
  // 5 the byte is column group 9 / 8 = 1, row 5, and the bit is 9 % 8 = 1, hence the value 2.
  EXPECT_EQ(g_map_memory[1][25920 + 3 * 512 + 1 * 64 + 5], 2);
  EXPECT_TRUE(is_square_remembered(1, 9, 5));
  EXPECT_FALSE(is_square_remembered(0, 9, 5));  // the other level's bank
  g_party.cur_zone = 4;
  EXPECT_FALSE(is_square_remembered(1, 9, 5));

  g_game_mode = kModeOutdoors;
  remember_square(0, 13, 7);
  EXPECT_EQ(g_map_memory[0][1 * 480 + 7], 1 << 5);
  EXPECT_TRUE(is_square_remembered(0, 13, 7));
}

TEST_F(MapMemory, OutOfRangeSquaresAreNeitherKeptNorRemembered) {
  // Most rows step just past one bound: x 64 or -1 in a town, bank 2, zone -1, x 432 or y 480
  // outdoors. The title screen has no map at all.
  const struct {
    int16_t mode, zone, bank;
    int32_t x, y;
  } cases[] = {{kModeTown, 3, 0, 64, 0},        {kModeTown, 3, 0, -1, 0},
               {kModeTown, 3, 2, 0, 0},         {kModeTown, -1, 0, 1, 1},
               {kModeOutdoors, 0, 0, 432, 0},   {kModeOutdoors, 0, 0, 0, 480},
               {kModeTitle, 3, 0, 1, 1}};
  for (const auto& c : cases) {
    g_game_mode = c.mode;
    g_party.cur_zone = c.zone;
    remember_square(c.bank, c.x, c.y);
    EXPECT_FALSE(is_square_remembered(c.bank, c.x, c.y)) << c.mode << " " << c.x << "," << c.y;
  }
  // A stray write to another square would slip past the query above, so the banks are swept as
  // well.
  for (const auto& bank : g_map_memory)
    for (uint8_t byte : bank) ASSERT_EQ(byte, 0);
}

TEST_F(MapMemory, BattleZonesRememberEverythingAndKeepNothing) {
  g_party.cur_zone = 185;
  EXPECT_TRUE(is_square_remembered(0, 40, 40));
  remember_square(0, 40, 40);
  for (const auto& bank : g_map_memory)
    for (uint8_t byte : bank) ASSERT_EQ(byte, 0);
}

TEST_F(MapMemory, EachAreaRefusesTheOthersMaps) {
  store_outdoor_map(0);
  EXPECT_STREQ(g_log_lines[0], "Error: Can't access outdoor maps in town mode.");
  g_game_mode = kModeOutdoors;
  restore_town_map(0);
  EXPECT_STREQ(g_log_lines[1], "Error: Can't access town maps in outdoor mode.");
}

TEST(Journal, KeepsOneEntryPerDialogAndPlaceAndAtMostTwoHundred) {
  clear_journal();
  const char* at_mill[10] = {"The Mill", "Recorded in Brookmere:", "Flour", "", nullptr, "x"};
  // Differs from at_mill in text 5, which is not compared, so slot 0 keeps its "x".
  const char* same_but_tail[10] = {"The Mill", "Recorded in Brookmere:", "Flour", nullptr, "", "y"};
  const char* elsewhere[10] = {"The Mill", "Recorded:", "Flour"};
  add_journal_entry(at_mill);
  add_journal_entry(same_but_tail);  // texts 0..4 equal (absent and empty alike)
  add_journal_entry(elsewhere);
  EXPECT_EQ(g_journal[0].slot, 0);
  EXPECT_EQ(g_journal[0].texts[5], "x");
  EXPECT_EQ(g_journal[1].texts[1], "Recorded:");
  EXPECT_EQ(g_journal[2].slot, -1);

  // Two entries are in already, so slots 2 to 199 take "Entry 0" to "Entry 197" and the remaining
  // 52 are dropped.
  for (int i = 0; i < 250; ++i) {
    const std::string title = "Entry " + std::to_string(i);
    const char* texts[10] = {title.c_str()};
    add_journal_entry(texts);
  }
  EXPECT_EQ(g_journal[199].texts[0], "Entry 197");
  // With the journal full, slot 50 becomes the one free place, so the next entry must land there.
  free_journal_entry(g_journal[50]);
  EXPECT_EQ(g_journal[50].slot, -1);
  EXPECT_TRUE(g_journal[50].texts[0].empty());
  const char* late[10] = {"Late"};
  add_journal_entry(late);
  EXPECT_EQ(g_journal[50].texts[0], "Late");
  EXPECT_EQ(g_journal[50].slot, 50);
}

}  // namespace
