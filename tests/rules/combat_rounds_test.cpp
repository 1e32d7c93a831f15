// Combat rounds on a blank town: two party members against two creatures with set speeds. The
// turn order in both order settings, action points spent and refreshed each round, the round's
// tick of game time, the creatures that sit a round out, the hand-over when points run out, the
// deferred end when the last foe falls, and the busy tests that hold turns back.
#include "rules/combat_rounds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "rules/combat_start.h"
#include "rules/rules_world.h"
#include "shell/map_clicks.h"
#include "shell/settings.h"
#include "world/char_actions.h"
#include "world/definition_records.h"
#include "world/game_state.h"
#include "world/party_record.h"
#include "world/visual_records.h"

namespace {

constexpr int16_t kBeast = 5;
constexpr int16_t kStatDexterity = 1;

class CombatRounds : public qtest::RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    g_creature_defs[kBeast].width = g_creature_defs[kBeast].height = 128;
    g_settings.turn_order_option = 0;
    g_settings.walk_animation = 0;
    // Initiatives (dexterity + level 1): party 3 and 7 (mean 5, so the party acts at 9 and 8),
    // the quick beast 21, the slow one 2.
    fighter(0, 0, 10, 10, 2);
    fighter(1, 0, 11, 10, 6);
    fighter(8, kBeast, 14, 10, 20, 10);
    fighter(9, kBeast, 15, 10, 1, 10);
  }
  static char_record& fighter(int16_t slot, int16_t type, int32_t x, int32_t y, int16_t dex,
                              int16_t attitude = 0) {
    char_record& ch = put_char(slot, type, x, y, attitude);
    ch.level = 1;
    ch.stats_innate[kStatDexterity] = dex;
    return ch;
  }
  static std::vector<int16_t> order() {
    std::vector<int16_t> slots;
    for (int16_t s : g_turn_order)
      if (s >= 0) slots.push_back(s);
    return slots;
  }
  // The current actor spends all its points and the next combat step hands the turn over.
  static void finish_turn() {
    ASSERT_GE(g_cur_actor, 0);
    spend_action_points(g_chars[g_cur_actor], 32000);
    run_combat_frame();
  }
};

TEST_F(CombatRounds, PartyActsInRosterOrderAtItsMeanSpeed) {
  start_combat(false);
  EXPECT_EQ(order(), (std::vector<int16_t>{8, 0, 1, 9}));
  EXPECT_EQ(g_cur_actor, 8);  // the quick beast first: its script ran at once
}

TEST_F(CombatRounds, OwnInitiativeOrderWhenChosen) {
  g_settings.turn_order_option = 1;
  start_combat(false);
  EXPECT_EQ(order(), (std::vector<int16_t>{8, 1, 0, 9}));
}

TEST_F(CombatRounds, EqualSpeedsGoInSlotOrderAndALowMeanStillGivesFive) {
  g_chars[0].stats_innate[kStatDexterity] = 0;
  g_chars[1].stats_innate[kStatDexterity] = 0;  // mean 1: the party acts at 5 and 4
  g_chars[8].stats_innate[kStatDexterity] = 3;  // 4: ties with slot 1, which goes first
  g_chars[9].stats_innate[kStatDexterity] = 3;
  start_combat(false);
  EXPECT_EQ(order(), (std::vector<int16_t>{0, 1, 8, 9}));
  EXPECT_EQ(g_cur_actor, 0);
}

TEST_F(CombatRounds, TurnsFollowTheOrderAndTheRoundRefreshesActionPoints) {
  const uint32_t time = g_party.game_time;
  start_combat(false);
  EXPECT_TRUE(logged("Starting new round."));
  EXPECT_EQ(g_party.game_time, time + 1);
  for (int16_t slot : {0, 1, 8, 9}) EXPECT_EQ(g_chars[slot].action_points, 8000) << slot;

  ASSERT_EQ(g_cur_actor, 8);
  finish_turn();
  EXPECT_EQ(g_cur_actor, 0);
  EXPECT_EQ(g_active_char, 0);
  spend_action_points(g_chars[0], 3000);
  run_combat_frame();  // points left: still its turn
  EXPECT_EQ(g_cur_actor, 0);
  EXPECT_EQ(g_chars[0].action_points, 5000);
  finish_turn();
  EXPECT_EQ(g_cur_actor, 1);
  finish_turn();
  EXPECT_EQ(g_cur_actor, 9);
  EXPECT_EQ(g_chars[0].action_points, 0);

  finish_turn();  // the order is used up: a new round
  EXPECT_EQ(g_party.game_time, time + 2);
  EXPECT_EQ(g_cur_actor, 8);
  for (int16_t slot : {0, 1, 9}) EXPECT_EQ(g_chars[slot].action_points, 8000) << slot;
}

TEST_F(CombatRounds, AnIdleCreatureLosesItsTurnAfterFiveCalls) {
  start_combat(false);
  ASSERT_EQ(g_cur_actor, 8);
  for (int i = 0; i < 4; ++i) run_ai_combat_turn();
  EXPECT_EQ(g_chars[8].action_points, 8000);
  run_ai_combat_turn();
  EXPECT_EQ(g_chars[8].action_points, 0);
}

TEST_F(CombatRounds, AFarCreatureWithoutActAtDistanceNeverGetsATurn) {
  put_char(9, kBeast, 10, 30, 10);  // 20 squares: 5000 units from the party
  start_combat(false);
  EXPECT_EQ(order(), (std::vector<int16_t>{8, 0, 1}));
  EXPECT_EQ(g_chars[9].action_points, 0);
}

TEST_F(CombatRounds, ARoundWaitsForPartyMembersWithPointsLeft) {
  start_combat(false);
  g_turn_pos = kTurnOrderLength;
  start_combat_round();  // members 0 and 1 still hold their points
  EXPECT_TRUE(logged("Combat: Some characters still have APs."));
  EXPECT_EQ(g_turn_pos, 0);
}

TEST_F(CombatRounds, PeaceWhileAFoeIsInSightEndsTheFightAtTheRoundsEnd) {
  start_combat(false);
  request_end_combat(false);
  EXPECT_TRUE(logged("End Combat: An enemy is visible. Combat will end at the end of this round."));
  EXPECT_EQ(g_end_combat_pending, 1);
  request_end_combat(false);  // twice: the end is called off
  EXPECT_TRUE(logged("End Combat: Canceled. Combat will continue."));
  EXPECT_EQ(g_end_combat_pending, 0);
  request_end_combat(false);
  ASSERT_EQ(g_end_combat_pending, 1);

  // The last foes fall; the fight runs to the round's end, where it stops.
  g_chars[8].creature_type = -1;
  g_chars[9].creature_type = -1;
  for (int turns = 0; turns < 4 && is_combat(); ++turns) finish_turn();
  EXPECT_EQ(g_game_mode, kModeTown);
  EXPECT_TRUE(logged("Ending Combat Mode."));
}

TEST_F(CombatRounds, NoHostileInSightEndsAtOnce) {
  g_chars[8].attitude = 2;
  g_chars[9].attitude = 2;
  start_combat(false);
  request_end_combat(false);
  EXPECT_EQ(g_game_mode, kModeTown);
}

TEST_F(CombatRounds, BusyWhileAnythingMovesButNotForMarkerTexts) {
  start_combat(false);
  EXPECT_FALSE(anything_is_moving());
  effect_record& e = g_effects[3];
  e.kind = 1001;
  e.owner = 1;
  std::strcpy(e.text, "nodelay");
  EXPECT_FALSE(anything_is_moving());
  std::strcpy(e.text, "Active");
  EXPECT_FALSE(game_is_busy());
  std::strcpy(e.text, "Hit!");
  EXPECT_TRUE(game_is_busy());
  e.kind = -1;
  g_chars[9].action_state = 2;
  EXPECT_TRUE(anything_is_moving());
  g_chars[9].action_state = 0;
  g_missiles[0].type = 4;
  g_missiles[0].source = 0;
  EXPECT_TRUE(anything_is_moving());
  g_ui_state = kUiInventory;  // a modal screen: the world waits for nothing
  EXPECT_FALSE(game_is_busy());
}

TEST_F(CombatRounds, OthersStillActingOnACreaturesTurn) {
  EXPECT_FALSE(others_still_acting());  // outside combat
  start_combat(false);
  ASSERT_EQ(g_cur_actor, 8);
  EXPECT_TRUE(others_still_acting());
  EXPECT_TRUE(logged("Start Action: Not until actions of other characters are finished."));
  finish_turn();
  EXPECT_FALSE(others_still_acting());
}

}  // namespace
