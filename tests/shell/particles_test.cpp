// Attached particles and spot effects: the patterns, the stepping of limited, hovering and
// delayed particles, full slot tables, the status particles, the half drawn behind and the half
// in front of the owner, and the marker and stains on squares.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/particles.h"
#include "shell/scene_fixture.h"
#include "world/pictures.h"
#include "world/utilities.h"

namespace {

using qtest::rgb;

class Particles : public qtest::SceneWindow {
 protected:
  void SetUp() override {
    SceneWindow::SetUp();
    init_trig_tables();
    g_now_ms = 1000;
  }
  // One step of every particle of the creature in slot 8, 32 ms later.
  static void step_all() {
    g_now_ms += 32;
    for (particle_slot& p : g_chars[8].particles) step_particle(p);
  }
  static int count(int16_t kind) {
    int n = 0;
    for (const particle_slot& p : g_chars[8].particles) n += p.kind == kind ? 1 : 0;
    return n;
  }
};

TEST_F(Particles, PatternsSetTheirMotion) {
  place_creature(8, 10, 10);
  struct pattern_case {
    int16_t pattern, mode, lifetime, repeats;
  };
  const pattern_case cases[] = {{0, 0, 30, 0}, {5, 0, 50, 2}, {7, 0, 50, 2}, {8, 1, 0, 0},
                                {10, 0, 100, 0}, {11, 0, 18, 0}, {12, 2, 0, 0}, {13, 2, 0, 0}};
  for (const pattern_case& c : cases) {
    for (particle_slot& p : g_chars[8].particles) p.kind = -1;
    spawn_char_particles(1, 8, 1010, c.pattern, 0, 0x10);
    const particle_slot& p = g_chars[8].particles[0];
    EXPECT_EQ(p.kind, 1010);
    EXPECT_EQ(p.mode, c.mode) << "pattern " << c.pattern;
    EXPECT_EQ(p.lifetime, c.lifetime) << "pattern " << c.pattern;
    EXPECT_EQ(p.repeats, c.repeats) << "pattern " << c.pattern;
    EXPECT_EQ(p.look_flags, 0x10);
    EXPECT_EQ(p.angle % 10, 0);
    EXPECT_LT(p.angle, 3600);
  }
  EXPECT_EQ(g_chars[8].particles[0].angular_vel, -80);  // pattern 13 turns the other way
}

// A limited particle lives its lifetime (and its repeats) and then frees its slot.
TEST_F(Particles, LimitedLifeEndsAfterItsRepeats) {
  place_creature(8, 10, 10);
  const int16_t slot = add_char_particle(8, 2, 0, 1010, 0);
  ASSERT_EQ(slot, 0);
  particle_slot& p = g_chars[8].particles[0];
  EXPECT_EQ(p.lifetime, 35);
  EXPECT_EQ(p.vertical_vel, 20);
  p.repeats = 1;
  int steps = 0;
  while (p.kind != -1 && steps < 200) {
    step_all();
    ++steps;
  }
  EXPECT_EQ(steps, 2 * 36);
  // A step only comes when it is due.
  add_char_particle(8, 0, 0, 1010, 0);
  step_particle(g_chars[8].particles[0]);
  EXPECT_EQ(g_chars[8].particles[0].age, 0);
}

// A hovering particle never ends by itself and keeps to its band of heights; one spawned with
// age -64 waits 64 steps without moving.
TEST_F(Particles, HoveringParticleStaysAndWaitsFirst) {
  place_creature(8, 10, 10);
  spawn_char_particles(1, 8, 1059, 8, 0, 0);
  particle_slot& p = g_chars[8].particles[0];
  const int16_t height = p.height, angle = p.angle;
  for (int i = 0; i < 63; ++i) step_all();
  EXPECT_EQ(p.age, -1);
  EXPECT_EQ(p.height, height);
  EXPECT_EQ(p.angle, angle);
  step_all();  // the 64th step starts it
  EXPECT_EQ(p.age, 0);
  for (int i = 0; i < 3000; ++i) step_all();
  EXPECT_EQ(p.kind, 1059);
  EXPECT_GT(p.height, -200);
  EXPECT_LT(p.height, 800);
  remove_char_particles(8, 1059);
  EXPECT_EQ(p.kind, -1);
}

// With all 20 slots taken a spawn without replace is dropped; with replace it overwrites one.
TEST_F(Particles, FullSlotsDropOrReplace) {
  place_creature(8, 10, 10);
  spawn_char_particles(20, 8, 1010, 0, 0, 0);
  EXPECT_EQ(count(1010), 20);
  spawn_char_particles(1, 8, 1020, 0, 0, 0);
  EXPECT_EQ(count(1020), 0);
  spawn_char_particles(1, 8, 1020, 0, 1, 0);
  EXPECT_EQ(count(1020), 1);
  EXPECT_EQ(count(1010), 19);
  EXPECT_EQ(add_char_particle(8, 0, 0, 1030, 0), -1);
}

// Statuses 36, 37, 35 keep three hovering particles of their kind; statuses 2, 0 and 4 share
// one kind. They go when the status does.
TEST_F(Particles, StatusParticlesFollowTheStatuses) {
  char_record& ch = place_creature(8, 10, 10);
  ch.statuses[36] = 3;
  ch.statuses[4] = 1;
  update_status_particles(8);
  EXPECT_EQ(count(1059), 3);
  EXPECT_EQ(count(1051), 3);
  EXPECT_TRUE(char_has_particle(1059, 8));
  update_status_particles(8);  // none added while they are there
  EXPECT_EQ(count(1059), 3);
  ch.statuses[36] = 0;
  ch.statuses[4] = 0;
  ch.statuses[0] = 2;
  update_status_particles(8);
  EXPECT_EQ(count(1059), 0);
  EXPECT_EQ(count(1051), 3);
}

// A small particle is drawn in the front pass while its angle is below 180 degrees and in the
// behind pass from 180 on; a large one draws its lower half in front and its upper half behind.
TEST_F(Particles, HalfBehindHalfInFront) {
  const uint32_t kPink = rgb(220, 100, 160);
  std::vector<uint8_t> png;
  ASSERT_TRUE(kit::encode_png(qtest::make_image(420, 420, [&](int, int) { return kPink; }), png));
  for (int n : {146, 147}) {
    write_data_file("Quellan 3 Graphics Core/G" + std::to_string(n) + ".png", std::string(png.begin(), png.end()));
    ASSERT_TRUE(load_pict(g_picture_slots[n], n));
  }
  char_record& ch = place_creature(8, 10, 10);
  const int16_t slot = add_char_particle(8, 0, 20, 1010, 0);
  particle_slot& p = ch.particles[slot];
  const auto drawn = [&](int16_t pass) {
    clear();
    draw_particle(p, pass, ch.pos.box, ch.pos.screen_box);
    const std::vector<uint32_t> frame = shown();
    int lit = 0;
    for (uint32_t px : frame) lit += px != 0 ? 1 : 0;
    return lit;
  };
  p.angle = 1799;
  EXPECT_GT(drawn(0), 0);
  EXPECT_EQ(drawn(1), 0);
  p.angle = 1800;
  EXPECT_EQ(drawn(0), 0);
  EXPECT_GT(drawn(1), 0);
  p.kind = 2001;
  EXPECT_GT(drawn(0), 0);
  EXPECT_GT(drawn(1), 0);
  p.age = -1;  // waiting: nothing
  EXPECT_EQ(drawn(0), 0);
  for (int n : {146, 147}) {
    delete g_picture_slots[n];
    g_picture_slots[n] = nullptr;
  }
}

// A character's second spot effect replaces its first; the move marker goes when its counter
// runs out, a stain stays.
TEST_F(Particles, SpotEffectsReplaceAndAge) {
  place_creature(8, 10, 10);
  set_char_spot_effect(8, 2, 3, 12 * 256 + 200, 11 * 256 + 10);
  set_char_spot_effect(8, 2, 3, 13 * 256, 11 * 256);
  int markers = 0;
  for (const spot_effect_record& s : g_spot_effects) markers += s.kind == 2 ? 1 : 0;
  EXPECT_EQ(markers, 1);
  const spot_effect_record& marker = g_spot_effects[0];
  EXPECT_EQ(marker.pos.x, 13 * 256 + 64);
  EXPECT_EQ(marker.pos.box.right - marker.pos.box.left, 128);
  for (int i = 0; i < 3; ++i) age_spot_effects();
  EXPECT_EQ(marker.kind, -1);
  set_char_spot_effect(8, 12, 2, 13 * 256, 11 * 256);
  for (int i = 0; i < 5; ++i) age_spot_effects();
  // Another character's effect does not replace it.
  place_creature(9, 11, 11);
  set_char_spot_effect(9, 2, 5, 13 * 256, 11 * 256);
  EXPECT_EQ(g_spot_effects[0].kind, 12);
  EXPECT_EQ(g_spot_effects[0].counter, 0);
}

// A stain laid with counter 12 is invisible for five ticks, then brightens additively until its
// counter reaches 0, and then lies at half strength.
TEST_F(Particles, FreshStainFadesIn) {
  g_template_defs[34].icon_width = 20;
  g_template_defs[34].icon_height = 20;
  const uint32_t kStain = rgb(160, 0, 0);
  write_sheet(1340, [&](int x, int y) { return qtest::SceneWindow::solid_cells(x, y, 20, 20, kStain); });
  write_sheet(1341, [&](int x, int y) { return qtest::SceneWindow::solid_cells(x, y, 20, 20, kStain); });
  place_creature(8, 10, 10);
  set_char_spot_effect(8, 10, 12, 10 * 256, 10 * 256);
  spot_effect_record& s = g_spot_effects[0];
  s.pos.screen_box = {40, 60, 60, 80};
  const auto red = [&] {
    clear();
    draw_spot_effect(0);
    return (at(shown(), 70, 58) >> 16) & 0xFF;
  };
  std::vector<uint32_t> seen;
  for (int tick = 0; tick <= 12; ++tick) {
    seen.push_back(red());
    age_spot_effects();
  }
  for (int tick = 0; tick < 5; ++tick) EXPECT_EQ(seen[tick], 0u) << "tick " << tick;
  for (int tick = 5; tick < 12; ++tick) EXPECT_GT(seen[tick + 1], seen[tick]) << "tick " << tick;
  EXPECT_NEAR(static_cast<int>(seen[12]), 80, 3);  // half strength at rest
}

}  // namespace
