// Missiles in flight: a bolt that flies to its target in the steps its speed gives and bursts
// there, delays, full tables, the rain that falls straight down, spirals, and the drawn missile
// over a creature.
#include <gtest/gtest.h>

#include <vector>

#include "shell/missiles.h"
#include "shell/scene_fixture.h"
#include "world/utilities.h"

namespace {

constexpr int16_t kBolt = 3;
constexpr int16_t kSpark = 4;

class Missiles : public qtest::SceneWindow {
 protected:
  void SetUp() override {
    SceneWindow::SetUp();
    init_trig_tables();
    projectile_def& bolt = g_projectile_defs[kBolt];
    bolt.speed = 64;
    bolt.flight_type = 0;
    bolt.graphic = graphic_ref{};
    bolt.graphic.template_num = 147;  // picture 2470
    g_template_defs[147].icon_width = 16;
    g_template_defs[147].icon_height = 16;
    g_template_defs[147].num_icons[0] = 4;
    g_projectile_defs[kSpark] = bolt;
  }
  // The firer: a creature box of 128 on tile (10, 10).
  static pos_record firer() {
    pos_record p{};
    init_pos_record(p, 10 * 256 + 64, 10 * 256 + 64, 128, 128, 20, 60);
    return p;
  }
  static int16_t in_flight(int16_t type) {
    int16_t n = 0;
    for (const missile_record& m : g_missiles) n = static_cast<int16_t>(n + (m.type == type ? 1 : 0));
    return n;
  }
};

// Fired east from (10, 10) at a creature four squares away: the bolt starts 3/4 of the firer's
// width ahead of it, flies 64 units a step, turns its frames over by the distance flown, and
// when its next step would cross the creature's box (grown by 32) it bursts: the record is
// freed and its nimbus of eight sparks sprays out from the creature.
TEST_F(Missiles, BoltArrivesInItsStepsAndBursts) {
  g_projectile_defs[kBolt].missile_nimbus = kSpark;
  g_projectile_defs[kBolt].missile_nimbus_num = 8;
  g_projectile_defs[kBolt].missile_nimbus_range = 2;
  char_record& target = place_creature(8, 14, 10);
  shift_pos_record(target.pos, 8, 0);  // box from x 3656: the grown box from 3624
  const pos_record from = firer();
  launch_missile(0, kBolt, 14 * 256 + 128, 10 * 256 + 128, &from, 5, 0, 0);
  missile_record& m = g_missiles[0];
  m.target_who = 8;
  ASSERT_EQ(m.type, kBolt);
  EXPECT_EQ(m.pos.x, 10 * 256 + 64 + 96 + 64);
  EXPECT_EQ(m.pos.y, 10 * 256 + 64 + 64);
  EXPECT_EQ(m.angle, 6);  // east
  EXPECT_EQ(m.height, 60 * 7 / 10);
  int steps = 0;
  int16_t last_frame = 0;
  while (g_missiles[0].type == kBolt && steps < 100) {
    fly_missile(0);
    ++steps;
    if (g_missiles[0].type == kBolt) {
      EXPECT_GE(g_missiles[0].frame, last_frame);
      last_frame = g_missiles[0].frame;
    }
  }
  // From x 2784, each step 64: the step from 3616 to 3680 crosses 3624.
  EXPECT_EQ(steps, 14);
  EXPECT_EQ(last_frame, 3);
  EXPECT_EQ(in_flight(kSpark), 8);
}

// A missile from no ability (source -1) bursts without its nimbus.
TEST_F(Missiles, UnsourcedMissileBurstsQuietly) {
  g_projectile_defs[kBolt].missile_nimbus = kSpark;
  place_creature(8, 12, 10);
  const pos_record from = firer();
  launch_missile(0, kBolt, 12 * 256 + 128, 10 * 256 + 128, &from, 0, 0, 0);
  g_missiles[0].target_who = 8;
  EXPECT_EQ(g_missiles[0].source, -1);
  for (int i = 0; i < 50 && g_missiles[0].type >= 0; ++i) fly_missile(0);
  EXPECT_EQ(g_missiles[0].type, -1);
  EXPECT_EQ(in_flight(kSpark), 0);
}

TEST_F(Missiles, DelayKeepsItWaiting) {
  const pos_record from = firer();
  launch_missile(0, kBolt, 14 * 256, 10 * 256, &from, -1, 0, 5);
  const int32_t x = g_missiles[0].pos.x;
  for (int i = 0; i < 5; ++i) {
    EXPECT_LT(g_missiles[0].frame, 0);
    fly_missile(0);
    EXPECT_EQ(g_missiles[0].pos.x, x);
  }
  EXPECT_EQ(g_missiles[0].frame, 0);
  fly_missile(0);
  EXPECT_GT(g_missiles[0].pos.x, x);
}

TEST_F(Missiles, FullTableLaunchesNothing) {
  for (missile_record& m : g_missiles) m.type = kBolt;
  const pos_record from = firer();
  launch_missile(7, kSpark, 0, 0, &from, -1, 0, 0);
  create_projectile_rain(12 * 256, 10 * 256, 5, kSpark, -1, 2);
  EXPECT_EQ(in_flight(kSpark), 0);
}

// A rain drop (flight type 3) falls straight down where it started and ends on the ground.
TEST_F(Missiles, RainFallsStraightDown) {
  projectile_def& drop = g_projectile_defs[kSpark];
  drop.flight_type = 3;
  drop.speed = 30;
  create_projectile_rain(12 * 256 + 128, 10 * 256 + 128, 1, kSpark, -1, 2);
  ASSERT_EQ(in_flight(kSpark), 1);
  missile_record& m = g_missiles[0];
  EXPECT_GE(m.height, 270);
  EXPECT_LE(m.height, 330);
  const location at = {m.pos.x, m.pos.y};
  const int height = m.height;
  int steps = 0;
  const int wait = -m.frame;
  while (m.type >= 0 && steps < 200) {
    fly_missile(0);
    ++steps;
    if (m.type >= 0) {
      EXPECT_EQ(m.pos.x, at.x);
      EXPECT_EQ(m.pos.y, at.y);
    }
  }
  EXPECT_EQ(steps, wait + (height + 29) / 30);
}

// A spiral turns away from its start and ends once it is as far out as its radius.
TEST_F(Missiles, SpiralEndsAtItsRadius) {
  g_projectile_defs[kSpark].flight_type = 6;
  g_projectile_defs[kSpark].speed = 10;
  create_missile_spiral(12 * 256 + 10, 10 * 256 + 10, kSpark, -1, 2, 0);
  missile_record& m = g_missiles[0];
  ASSERT_EQ(m.type, kSpark);
  EXPECT_EQ(m.start.x, 12 * 256 + 128);
  int steps = 0;
  int32_t farthest = 0;
  while (m.type >= 0 && steps < 200) {
    fly_missile(0);
    ++steps;
    if (m.type >= 0) farthest = std::max(farthest, euclid_dist(m.start.x, m.start.y, m.pos.x, m.pos.y));
  }
  // 20 units further each step: 512 is passed at step 26, seen at the next step.
  EXPECT_EQ(steps, 27);
  EXPECT_GE(farthest, 512);
  EXPECT_LT(farthest, 532);
}

}  // namespace
