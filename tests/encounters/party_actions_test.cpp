/*
 * Checks the actions that encounters apply to the whole party: paying, harming, removing, resting,
 * and splitting it up and rejoining it. Each test fills the global party and character records,
 * queues key presses for any dialog the action will open, calls the action, and then reads back
 * the records, the message log and the dialogs shown. Keys must be queued before the call, because
 * the action returns only once its dialog is answered. A recurring rule is that unconscious
 * members are passed over.
 */
#include "encounters/party_actions.h"

#include <gtest/gtest.h>

#include "encounter_world.h"
#include "ui/message_log.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/scenario_file.h"

namespace {

using qtest::kScanReturn;

class PartyActions : public qtest::EncounterWorld {
 protected:
  void SetUp() override {
    EncounterWorld::SetUp();
    init_message_log();
    // Town is the default because send_char_ahead logs an error outdoors; NobodySentOrOutdoors
    // switches the mode to check that.
    g_game_mode = kModeTown;
  }
  // Key for the d-th button, counted from 1, while the buttons array counts from 0: digit(3)
  // presses buttons[2].
  static int digit(int d) { return qtest::kScanDigit1 + d - 1; }
  // Four members; the one in slot 2 is unconscious.
  static void four_with_one_down() {
    put_member(0, "Ama").creature_type = 5;
    put_member(1, "Bren").creature_type = 0;
    put_member(2, "Cato", -1).creature_type = 7;
    put_member(3, "Dara").creature_type = 9;
  }
};

TEST_F(PartyActions, PayingExactlyAndOneShort) {
  g_party.coins = 500;
  EXPECT_TRUE(pay_coins(500));
  EXPECT_EQ(g_party.coins, 0);
  EXPECT_TRUE(logged("You lose 500 coins."));
  init_message_log();
  g_party.coins = 499;
  EXPECT_FALSE(pay_coins(500));
  EXPECT_EQ(g_party.coins, 499);
  // g_log_next is the slot to be written next, so the newest line is one before it; adding
  // kLogLines first keeps the index from going negative when g_log_next is 0.
  EXPECT_EQ(g_log_lines[(g_log_next + kLogLines - 1) % kLogLines][0], '\0') << "nothing logged";
}

TEST_F(PartyActions, SpeciesOfPresentMembersOnly) {
  put_member(0, "Ama").species = 2;
  put_member(1, "Bren", -1).species = 4;  // unconscious: not present
  put_member(5, "Ally").species = 6;      // allies count too
  EXPECT_TRUE(species_in_party(2));
  EXPECT_TRUE(species_in_party(6));
  EXPECT_FALSE(species_in_party(4));
  EXPECT_FALSE(species_in_party(3));
}

TEST_F(PartyActions, HarmAndRemovalSpareTheUnconscious) {
  four_with_one_down();
  damage_whole_party(5, 0);
  EXPECT_LT(g_chars[0].health, 10);
  EXPECT_LT(g_chars[1].health, 10);
  EXPECT_EQ(g_chars[2].health, -1);
  EXPECT_LT(g_chars[3].health, 10);

  remove_whole_party();
  EXPECT_EQ(g_chars[0].creature_type, -1);
  EXPECT_EQ(g_chars[1].creature_type, -1);
  EXPECT_EQ(g_chars[2].creature_type, 7) << "an unconscious member keeps the slot";
  EXPECT_EQ(g_chars[3].creature_type, -1);
}

TEST_F(PartyActions, AConcealedPassageOpensOnce) {
  const int32_t x = 10, y = 12;
  g_town.levels[g_party.cur_level].terrain[town_square_index(x, y)] = 40;
  ASSERT_EQ(get_terrain_at(x, y), 40);
  open_concealed_passage(x, y);
  EXPECT_TRUE(logged("You find a concealed passage in the cliff face!"));
  init_message_log();
  g_town.levels[g_party.cur_level].terrain[town_square_index(x, y)] = 0;  // as the passage left it
  open_concealed_passage(x, y);
  EXPECT_FALSE(logged("You find a concealed passage in the cliff face!")) << "a second visit is silent";
}

TEST_F(PartyActions, BedsDeclinedOrTaken) {
  answer_keys({digit(1)});
  // True means the party declined and stays as it was; false means it rested.
  EXPECT_TRUE(offer_beds_rest(5, 5));
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].lines[0].rfind("There are several comfortable, unused beds", 0), 0u);
  EXPECT_EQ(shown()[0].buttons[0], "Leave");
  EXPECT_EQ(shown()[0].buttons[1], "Rest");
  answer_keys({digit(2)});
  EXPECT_FALSE(offer_beds_rest(5, 5)) << "the party rested";
  EXPECT_FALSE(watchdog_fired());
}

TEST_F(PartyActions, SendingOneAheadHidesTheOthersUntilTheyRejoin) {
  four_with_one_down();
  answer_keys({digit(3)});  // the second candidate: Bren
  EXPECT_TRUE(send_char_ahead(20, 21));
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].lines[0], "Select a character to send on ahead.");
  EXPECT_EQ(shown()[0].buttons[0], "Don't send anyone.");
  EXPECT_EQ(shown()[0].buttons[1], "Send Ama.");
  EXPECT_EQ(shown()[0].buttons[2], "Send Bren.");
  // Buttons follow the list of candidates, not the slots: Cato in slot 2 is skipped, so Dara moves
  // up.
  EXPECT_EQ(shown()[0].buttons[3], "Send Dara.");
  EXPECT_EQ(shown()[0].buttons[4], "");

  // A hidden member's type is stored as -2000 - type, here -2000 - 5. The same sum restores it on
  // rejoining, and even type 0 becomes negative.
  EXPECT_EQ(g_chars[0].creature_type, -2005);
  EXPECT_EQ(g_chars[1].creature_type, 0) << "the one sent ahead";
  EXPECT_EQ(g_chars[2].creature_type, 7) << "the unconscious one is not hidden";
  EXPECT_EQ(g_chars[3].creature_type, -2009);
  EXPECT_EQ(g_chars[1].pos.tile_x, 20);
  EXPECT_EQ(g_chars[1].pos.tile_y, 21);

  rejoin_sent_chars(30, 31);
  EXPECT_EQ(g_chars[0].creature_type, 5);
  EXPECT_EQ(g_chars[1].creature_type, 0);
  EXPECT_EQ(g_chars[2].creature_type, 7);
  EXPECT_EQ(g_chars[3].creature_type, 9);
}

TEST_F(PartyActions, NobodySentOrOutdoors) {
  four_with_one_down();
  answer_keys({digit(1)});
  EXPECT_FALSE(send_char_ahead(20, 21));
  EXPECT_EQ(g_chars[0].creature_type, 5);
  EXPECT_EQ(g_chars[3].creature_type, 9);

  g_game_mode = kModeOutdoors;
  // Button 2 sends Ama this time, so Bren, whose type is 0, is among those hidden.
  answer_keys({digit(2)});
  EXPECT_TRUE(send_char_ahead(20, 21));
  EXPECT_TRUE(logged("Error: Called run_group_teleport outside of town."));
  EXPECT_EQ(g_chars[1].creature_type, -2000) << "the others stay hidden, type 0 too";
  rejoin_sent_chars(20, 21);
  EXPECT_EQ(g_chars[1].creature_type, 0);
}

}  // namespace
