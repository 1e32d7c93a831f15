// The field layer: priorities, decay with game time, the spread and its damage, and what a
// field does to whoever stands in it.
#include <gtest/gtest.h>

#include "rules/walk_fixture.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/map_fields.h"
#include "world/party_record.h"

namespace {

// Places fields on town squares, advances the game clock and checks what remains, where the
// spreading field has gone and whom it harmed. Ordinary fields and the spreading one are stored in
// separate arrays of g_fields, and get_field_type answers from both for the current level. Placing
// a field acts at once on whoever stands there, so tests call stand() before place_field(). Decay
// and spread happen in update_fields(), which works only when the game time has moved on, so the
// tests go through tick().
class MapFields : public qtest::WalkTown {
 protected:
  void SetUp() override {
    WalkTown::SetUp();
    clear_all_fields(true);
    g_party.game_time = 100;
    // An even step count, because outside combat the spread skips odd ones.
    g_party.step_count = 2;
  }
  // One game tick of the fields.
  static void tick() {
    g_party.game_time += 10;
    update_fields();
  }
  // A killed creature may have its slot emptied or just its health run out, so either counts.
  static bool dead(int16_t slot) {
    return g_chars[slot].creature_type < 0 || g_chars[slot].health <= 0;
  }
};

TEST_F(MapFields, AFieldReplacesOnlyOneOfEqualOrLowerPriority) {
  struct Case {
    int16_t first, second, expected;
  };
  // Priorities: 1 -> 1, 2 -> 2, 3 -> 4, 4 -> 5, 5 -> 3, 7 and 8 -> 10.
  const Case cases[] = {{3, 1, 3}, {1, 3, 3}, {2, 2, 2}, {5, 2, 5}, {4, 5, 4}, {5, 3, 3}, {7, 4, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
    // Without clearing, the field left by the previous case would compete with this one.
    clear_all_fields(true);
    place_field(0, 20, 20, c.first, 5);
    place_field(0, 20, 20, c.second, 5);
    EXPECT_EQ(get_field_type(0, 20, 20), c.expected);
  }
}

TEST_F(MapFields, NoLyingFieldOnASpreadingSquareAndNothingOutsideTheLevel) {
  place_field(0, 20, 20, kSpreadingField, 10);
  place_field(0, 20, 20, 4, 5);
  EXPECT_EQ(get_field_type(0, 20, 20), kSpreadingField);
  // The refused field must not be stored underneath either, or it would appear once the spreading
  // field was gone.
  EXPECT_EQ(g_fields.type[20 * 64 + 20], 0);
  place_field(0, 64, 20, 1, 5);
  place_field(0, -1, 20, 1, 5);
  EXPECT_EQ(get_field_type(0, 64, 20), 0);
  EXPECT_EQ(get_field_type(0, 20, -1), 0);
}

TEST_F(MapFields, AFieldLastsAsManyTicksAsItsStrengthAndOnlyOneTickPerGameTime) {
  place_field(0, 10, 10, 2, 1);
  place_field(0, 12, 10, 2, 5);
  tick();
  EXPECT_EQ(get_field_type(0, 10, 10), 0);
  // Starts at 2 because one tick has already passed; the field of strength 5 is still there after
  // the fourth and goes with the fifth.
  for (int t = 2; t <= 4; ++t) tick();
  EXPECT_EQ(get_field_type(0, 12, 10), 2);
  update_fields();  // the same game time again: no tick
  EXPECT_EQ(get_field_type(0, 12, 10), 2);
  tick();
  EXPECT_EQ(get_field_type(0, 12, 10), 0);
}

TEST_F(MapFields, TheSpreadKillsTheNeighbourItReachesAndTakesItsSquare) {
  // The party member stands far from the field so that the spread cannot reach it.
  stand(0, 40, 40);
  stand(9, 21, 20, 10);
  place_field(0, 20, 20, kSpreadingField, 10);
  EXPECT_EQ(g_fields.spreading, 1);
  tick();
  EXPECT_TRUE(dead(9));
  for (auto [x, y] : {std::pair{19, 20}, {20, 19}, {20, 21}})
    EXPECT_EQ(get_field_type(0, x, y), kSpreadingField) << x << "," << y;
  EXPECT_EQ(get_field_type(0, 22, 20), 0);  // a mark made in this pass does not spread
}

TEST_F(MapFields, OutsideCombatTheSpreadWaitsForAnEvenStep) {
  place_field(0, 20, 20, kSpreadingField, 10);
  g_party.step_count = 3;
  tick();
  EXPECT_EQ(get_field_type(0, 21, 20), 0);
  // In combat the step count is ignored: it is still 3, and the field spreads.
  g_game_mode = kModeCombat;
  tick();
  EXPECT_EQ(get_field_type(0, 21, 20), kSpreadingField);
}

TEST_F(MapFields, BorderSquaresReceiveTheSpreadButDoNotPassItOn) {
  place_field(0, 1, 30, kSpreadingField, 10);
  tick();
  EXPECT_EQ(get_field_type(0, 0, 30), kSpreadingField);
  // Clears all the spread except the border square (0, 30). Only that square could now reach (0,
  // 29) and (0, 31), so their staying empty shows that it passes nothing on.
  clear_fields(1, 30);
  clear_fields(2, 30);
  for (int y = 29; y <= 31; ++y) clear_fields(1, y);
  tick();
  tick();
  EXPECT_EQ(get_field_type(0, 0, 29), 0);
  EXPECT_EQ(get_field_type(0, 0, 31), 0);
}

TEST_F(MapFields, TheSpreadOnTheOtherLevelIsKeptAndDoesNotShowHere) {
  g_party.cur_level = 1;
  place_field(0, 20, 20, kSpreadingField, 10);
  g_party.cur_level = 0;
  EXPECT_EQ(get_field_type(0, 20, 20), 0);
  place_field(0, 20, 20, kSpreadingField, 10);
  // Each level has its own bit in the square's byte, and 3 means both are set. Placing the field
  // again sets a bit that is already there and must not flip or add to it.
  EXPECT_EQ(g_fields.spread[20 * 64 + 20], 3);
  place_field(0, 20, 20, kSpreadingField, 10);  // again on both: stays on both
  EXPECT_EQ(g_fields.spread[20 * 64 + 20], 3);
}

// Both walkers stand on a kind 1 field; only the one without ability 35 gets status 40.
TEST_F(MapFields, AFieldGivesItsStatusUnlessTheWalkerLeavesSuchFields) {
  stand(0, 10, 10);
  stand(1, 12, 10);
  g_chars[1].special_abil = 35;  // leaves kind 1 fields behind it
  place_field(0, 10, 10, 1, 5);
  place_field(0, 12, 10, 1, 5);
  EXPECT_EQ(g_chars[0].statuses[40], 3);
  EXPECT_EQ(g_chars[1].statuses[40], 0);
}

TEST_F(MapFields, BurningGooSetsItsStatusAndTheSpreadingFieldHurtsAtOnce) {
  stand(0, 10, 10);
  stand(9, 30, 30, 10);
  place_field(0, 10, 10, 4, 5);
  EXPECT_EQ(g_chars[0].statuses[7], 3);
  place_field(0, 30, 30, kSpreadingField, 10);
  // No tick has run, so the harm comes from the placement itself.
  EXPECT_TRUE(dead(9));
}

TEST_F(MapFields, ARadiusCoversTheSquaresWithinItsDistance) {
  // The distance table truncates: a diagonal step is 1, a knight's move 2.
  place_field_in_radius(20, 20, 1, 2, 5);
  // The loop reaches two squares past the radius on each side, so a field that spills over is
  // caught as well as one that falls short.
  for (int32_t x = 17; x <= 23; ++x)
    for (int32_t y = 17; y <= 23; ++y) {
      const bool within = x >= 19 && x <= 21 && y >= 19 && y <= 21;
      EXPECT_EQ(get_field_type(0, x, y), within ? 2 : 0) << x << "," << y;
    }
  clear_all_fields(true);
  place_field_in_radius(0, 63, 2, 1, 5);  // a corner: what lies past the edge is left out
  EXPECT_EQ(get_field_type(0, 2, 63), 1);
  EXPECT_EQ(get_field_type(0, 2, 61), 1);  // 2.8 squares off reads as 2
  EXPECT_EQ(get_field_type(0, 3, 63), 0);
  EXPECT_EQ(get_field_type(0, 0, 60), 0);
  place_field_in_radius(64, 10, 3, 1, 5);  // a centre off the level places nothing
  // This square is only 1 from the centre and well inside the radius of 3, so it stays empty only
  // because the centre itself is rejected.
  EXPECT_EQ(get_field_type(0, 63, 10), 0);
}

TEST_F(MapFields, NoFieldActsOutdoors) {
  stand(0, 10, 10);
  place_field(0, 10, 10, 1, 5);
  // Placing the field in town has already set the status, so it is cleared before the outdoor call
  // is judged.
  g_chars[0].statuses[40] = 0;
  g_game_mode = kModeOutdoors;
  apply_field_effects(0, 10, 10);
  EXPECT_EQ(g_chars[0].statuses[40], 0);
}

}  // namespace
