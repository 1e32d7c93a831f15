/*
 * Checks the dice, percentage, rounding, timer, mode and trigonometry helpers. For the seeded
 * random checks, the game's generator and a ClassicRand start from the same number and the test
 * repeats the rolls by hand, so the number and form of the draws are tested along with the result.
 * The other checks compare fixed inputs with known answers or ranges. The mode test and the second
 * timer test work through global variables, which they set before the calls.
 */
#include "world/utilities.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/platform.h"
#include "shell/frame_loop.h"
#include "shell/shell_feedback.h"
#include "support/test_world.h"
#include "world/game_state.h"

namespace {

// An independent model of the game's generator (the classic C library sequence), so expected
// rolls are worked out here rather than read back from the code under test.
class ClassicRand {
 public:
  explicit ClassicRand(uint32_t seed) : state_(seed) {}
  int next() {
    // The state is unsigned so that the product may wrap at 32 bits; in a signed type the overflow
    // would be undefined.
    state_ = state_ * 214013u + 2531011u;
    // Bits 16 to 30 form the roll, 0 to 32767. Seed 77 gives state 19010012 and a first value of
    // 290, so a die of 1 to 6 shows 1 + 290 % 6 = 3.
    return static_cast<int>((state_ >> 16) & 0x7FFF);
  }

 private:
  uint32_t state_;
};

class Dice : public qtest::TestWorld {};

TEST_F(Dice, GetRanSumsRollsOfTheRange) {
  struct Case {
    int16_t count, min, max;
  } cases[] = {{3, 1, 6}, {1, 0, 99}, {5, -3, 3}, {2, 7, 7}, {4, 0, 32767}};
  for (const Case& c : cases) {
    seed(77);
    ClassicRand model(77);
    int expected = 0;
    for (int i = 0; i < c.count; ++i) expected += c.min + model.next() % (c.max - c.min + 1);
    // Four rolls of up to 32767 can add up to 131068, so the sum is narrowed like the 16-bit
    // result: 40000 would become -25536.
    EXPECT_EQ(get_ran(c.count, c.min, c.max), static_cast<int16_t>(expected))
        << c.count << " " << c.min << " " << c.max;
  }
}

TEST_F(Dice, GetRanEmptyCasesAreZeroAndDrawNothing) {
  struct Case {
    int16_t count, min, max;
  } cases[] = {{2, 5, 4}, {0, 1, 6}, {-3, 1, 6}};
  for (const Case& c : cases) {
    seed(5);
    EXPECT_EQ(get_ran(c.count, c.min, c.max), 0);
    // A fresh model gives the first value after the seed. The game's generator can only match it
    // if get_ran left the sequence untouched.
    ClassicRand model(5);
    EXPECT_EQ(kit::rand_classic(), model.next()) << "a roll was drawn";
  }
}

TEST_F(Dice, GetRanStaysInRange) {
  for (int i = 0; i < 500; ++i) {
    const int16_t r = get_ran(3, 1, 6);
    ASSERT_GE(r, 3);
    ASSERT_LE(r, 18);
  }
}

// A count of zero or below comes back unchanged. Otherwise each unit rolls 1 to 100 and succeeds
// at or under the percentage, so 100 cannot fail and 0 cannot succeed.
TEST_F(Dice, CountPercentSuccesses) {
  EXPECT_EQ(count_percent_successes(0, 50), 0);
  EXPECT_EQ(count_percent_successes(-4, 50), -4);
  EXPECT_EQ(count_percent_successes(20, 100), 20);
  EXPECT_EQ(count_percent_successes(20, 0), 0);
  seed(9);
  ClassicRand model(9);
  int expected = 0;
  for (int i = 0; i < 40; ++i)
    if (model.next() % 100 + 1 <= 37) ++expected;
  EXPECT_EQ(count_percent_successes(40, 37), expected);
}

// The percentage is a change, not a factor: 300 on 7 adds three times 7 and gives 28, while -100
// or lower leaves nothing. Whole hundreds are certain; only the remainder depends on rolls.
TEST_F(Dice, ScaleByPercent) {
  struct Case {
    int16_t percent, count, expected;
  } certain[] = {
      {0, 17, 17}, {100, 10, 20}, {200, 10, 30}, {300, 7, 28}, {-100, 10, 0}, {-500, 10, 0},
  };
  for (const Case& c : certain)
    EXPECT_EQ(scale_by_percent(c.percent, c.count), c.expected) << c.percent << " " << c.count;

  // 150%: one whole extra count, then the remaining 50% rolled per unit.
  seed(3);
  ClassicRand model(3);
  int extra = 0;
  for (int i = 0; i < 10; ++i)
    if (model.next() % 100 + 1 <= 50) ++extra;
  EXPECT_EQ(scale_by_percent(150, 10), 20 + extra);

  // -30%: 70% of the units survive, each rolled.
  seed(4);
  ClassicRand model2(4);
  int kept = 0;
  for (int i = 0; i < 10; ++i)
    if (model2.next() % 100 + 1 <= 70) ++kept;
  EXPECT_EQ(scale_by_percent(-30, 10), kept);
}

// Each unit is lost when a roll of 0 to 100 is below the percentage. That is 101 outcomes, so 101
// percent is needed for a certain loss, unlike the 1 to 100 rolls above. The rolls run over the
// size of the amount and the sign is put back: -25 with 10 removed gives -15.
TEST_F(Dice, ReduceByPercent) {
  EXPECT_EQ(reduce_by_percent(0, 50), 0);
  EXPECT_EQ(reduce_by_percent(-10, 0), -10);
  EXPECT_EQ(reduce_by_percent(10, 101), 0);
  EXPECT_EQ(reduce_by_percent(-10, 101), 0);
  seed(11);
  ClassicRand model(11);
  int removed = 0;
  for (int i = 0; i < 25; ++i)
    if (model.next() % 101 < 40) ++removed;
  EXPECT_EQ(reduce_by_percent(-25, 40), -(25 - removed));
  // The extreme negative amount keeps its sign and does not overflow.
  EXPECT_EQ(reduce_by_percent(-32768, 0), -32768);
}

// Ties move toward positive infinity, not away from zero: -2.5 gives -2, and only below that, as
// at -2.51, is the result -3.
TEST(RoundHalfUp, HalvesGoUp) {
  struct Case {
    double value;
    int16_t expected;
  } cases[] = {{2.5, 3}, {2.49, 2}, {-2.5, -2}, {-2.51, -3}, {0.0, 0}, {-0.5, 0}, {7.0, 7}};
  for (const Case& c : cases) EXPECT_EQ(round_half_up(c.value), c.expected) << c.value;
}

TEST(ClampShort, Bounds) {
  EXPECT_EQ(clamp_short(0, 10, -5), 0);
  EXPECT_EQ(clamp_short(0, 10, 15), 10);
  EXPECT_EQ(clamp_short(0, 10, 4), 4);
}

// A timer is normally due once the clock has reached its stamp. Two guards reverse that answer
// when clock and stamp seem to lie on opposite sides of a wrap, and the pairs one apart, such as
// 2147483 and 2147484, pin down where each guard begins.
TEST(TimerReached, Rules) {
  init_timer_guards();
  struct Case {
    uint32_t now, stamp;
    bool due;
  } cases[] = {
      {5000, 5000, true},
      {5000, 5001, false},
      {5000, 15000, false},            // exactly 10,000 ahead: waits, no re-base
      {0, kAlwaysDue, true},
      {4000000000u, kAlwaysDue, true},
      {2147484, 9999, false},          // a long-running clock against a stamp set after a wrap
      {2147483, 9999, true},           // at the guard itself the plain comparison holds
      {1073740, 2147484, true},        // a young clock against a stamp from before the wrap
      {1073741, 2147484, false},       // at the guard the plain comparison holds
      {3000000000u, 2999999999u, true},
  };
  for (const Case& c : cases) EXPECT_EQ(timer_reached(c.now, c.stamp), c.due) << c.now << " " << c.stamp;
}

// The stamp is 10,001 ahead, one past the longest accepted wait. The call answers not due and also
// restarts the global timers, each at its own interval from g_now_ms rather than from the 5000
// passed in.
TEST(TimerReached, StampFarAheadRebasesEveryTimer) {
  install_shell_feedback();  // what the presentation makes of it is part of the test
  init_timer_guards();
  g_anim_tick_ms = 123456789;
  g_frame_second_ms = 123456789;
  g_next_draw_ms = 123456789;
  g_sight_tick_ms = 123456789;
  EXPECT_FALSE(timer_reached(5000, 15001));
  EXPECT_EQ(g_anim_tick_ms, g_now_ms + 32);
  EXPECT_EQ(g_frame_second_ms, g_now_ms + 1000);
  EXPECT_EQ(g_next_draw_ms, g_now_ms);
  EXPECT_EQ(g_tick16_ms, g_now_ms + 16);
  EXPECT_EQ(g_sight_tick_ms, g_now_ms + 250);
  EXPECT_LT(g_now_ms, 123456789u);
}

// Combat follows the mode alone, whatever the UI state. Focus appears only in rows with state 0,
// and the title mode lacks it even then. Both talking rows are also modal, but state 33 is modal
// without talking.
TEST(ModeTests, FollowModeAndUiState) {
  struct Case {
    int16_t mode, state;
    bool combat, focus, modal, talking;
  } cases[] = {
      {kModeTitle, 0, false, false, false, false}, {kModeTitle, 33, false, false, true, false},
      {kModeOutdoors, 0, false, true, false, false}, {kModeTown, 7, false, false, false, false},
      {kModeTown, 18, false, false, true, true},    {kModeCombat, 0, true, true, false, false},
      {kModeCombat, 34, true, false, true, true},   {5, 20, false, false, false, false},
      {kModeCombat + 1, 0, false, false, false, false},  {kModeCombat + 1, 20, false, false, false, false},
  };
  for (const Case& c : cases) {
    g_game_mode = c.mode;
    g_ui_state = c.state;
    EXPECT_EQ(is_combat(), c.combat) << c.mode << "/" << c.state;
    EXPECT_EQ(world_view_has_focus(), c.focus) << c.mode << "/" << c.state;
    EXPECT_EQ(is_modal_screen_open(), c.modal) << c.mode << "/" << c.state;
    EXPECT_EQ(is_talking(), c.talking) << c.mode << "/" << c.state;
  }
}

TEST(TrigTables, Values) {
  init_trig_tables();
  EXPECT_DOUBLE_EQ(g_pi, std::acos(-1.0));
  EXPECT_NEAR(g_dir_angle[0], g_pi / 2, 1e-12);
  // Sixteen steps make 90 degrees, so one direction step is 5.625 degrees, counted from 90 at
  // index 0.
  EXPECT_NEAR(g_dir_cos[16], -1.0, 1e-12);  // 90 + 90 degrees
  EXPECT_NEAR(g_dir_cos[48], 1.0, 1e-12);   // 90 + 270 = 360, reduced to 0
  EXPECT_NEAR(g_dir_angle[48], 0.0, 1e-12);
  // A sector starts half a step, 2.8125 degrees, before its direction.
  EXPECT_NEAR(g_dir_sector_start[0], (90 - 2.8125) * g_pi / 180, 1e-12);
  EXPECT_NEAR(g_sin360[90], 1.0, 1e-12);
  EXPECT_NEAR(g_cos360[180], -1.0, 1e-12);
  // Distances are cut down to whole numbers, not rounded: 127 by 127 is about 179.6 and is stored
  // as 179.
  EXPECT_EQ(g_dist_table[3][4], 5);
  EXPECT_EQ(g_dist_table[1][1], 1);
  EXPECT_EQ(g_dist_table[127][127], 179);
  // Angles are first brought into one turn: -90 becomes 270 degrees and 765 becomes 45.
  EXPECT_NEAR(degrees_to_radians(-90), 1.5 * g_pi, 1e-12);
  EXPECT_NEAR(degrees_to_radians(720 + 45), g_pi / 4, 1e-12);
}

}  // namespace
