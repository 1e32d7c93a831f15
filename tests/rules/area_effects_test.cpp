// Area effects around a point: who each filter selects, the distance measures, the creature on
// the centre square for filters 3 and 4, the wall that protects, and the message that ignores
// walls but never reaches the one standing on the point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/area_effects.h"
#include "rules/rules_world.h"
#include "shell/shell_feedback.h"
#include "world/blockage.h"
#include "world/definition_records.h"
#include "world/scenario_file.h"

namespace {

constexpr int32_t kCentre = 10 * 256 + 128;  // the middle of tile (10, 10)
constexpr int16_t kWall = 7;

class AreaEffects : public qtest::RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    // Around tile (10, 10): the party member in slot 0, an ally (attitude 3), a neutral (5) and
    // a hostile (10), each within two squares; a hostile far away.
    put_char(0, 0, 10, 11, 0);
    put_char(8, 0, 11, 10, 3);
    put_char(9, 0, 9, 10, 5);
    put_char(10, 0, 10, 9, 10);
    put_char(11, 0, 30, 30, 10);
    for (int16_t slot : {0, 8, 9, 10, 11}) g_chars[slot].health = 50;
  }
  // The slots whose health changed from 50.
  static std::vector<int16_t> touched() {
    std::vector<int16_t> slots;
    for (int16_t slot : {0, 8, 9, 10, 11})
      if (g_chars[slot].health != 50) slots.push_back(slot);
    return slots;
  }
  static void reset_health() {
    for (int16_t slot : {0, 8, 9, 10, 11}) g_chars[slot].health = 50;
  }
};

TEST_F(AreaEffects, FiltersChooseTheSides) {
  struct filter_case {
    int16_t filter;
    std::vector<int16_t> healed, damaged;
  };
  const filter_case cases[] = {
      {0, {0}, {0, 8}},  // damage counts attitude 3 with the party
      {1, {10}, {10}},
      {2, {0, 8, 9, 10}, {0, 8, 9, 10}},
      {3, {}, {}},  // nobody stands on the centre square
      {4, {}, {}},
      {5, {}, {}},
  };
  for (const filter_case& c : cases) {
    reset_health();
    heal_nearby(kCentre, kCentre, 3, 20, c.filter);
    EXPECT_EQ(touched(), c.healed) << "heal, filter " << c.filter;
    reset_health();
    damage_nearby(kCentre, kCentre, 3, 20, 0, c.filter);
    EXPECT_EQ(touched(), c.damaged) << "damage, filter " << c.filter;
  }
}

// With a hostile on the centre square, filter 4 reaches its enemies (the party's side and the
// neutral) and 3 everyone else, itself included.
TEST_F(AreaEffects, CentreCreatureSidesForFilters3And4) {
  put_char(12, 0, 10, 10, 10).health = 50;
  damage_nearby(kCentre, kCentre, 3, 20, 0, 4);
  EXPECT_EQ(touched(), (std::vector<int16_t>{0, 8, 9}));
  EXPECT_EQ(g_chars[12].health, 50);
  reset_health();
  heal_nearby(kCentre, kCentre, 3, 20, 3);
  EXPECT_EQ(touched(), (std::vector<int16_t>{10}));
  EXPECT_EQ(g_chars[12].health, 70);
}

// Statuses measure whole squares between the candidate's square and the point's: radius 0 is
// the centre square alone.
TEST_F(AreaEffects, StatusRadiusInSquares) {
  // Haste (2): a status no resistance rolls against, so the strength given is the strength kept.
  put_char(12, 0, 10, 10, 10);
  status_nearby(kCentre, kCentre, 0, 2, 4, 2);
  EXPECT_EQ(g_chars[12].statuses[2], 4);
  for (int16_t slot : {0, 8, 9, 10}) EXPECT_EQ(g_chars[slot].statuses[2], 0) << slot;
  status_nearby(kCentre, kCentre, 1, 2, 4, 2);
  for (int16_t slot : {0, 8, 9, 10}) EXPECT_EQ(g_chars[slot].statuses[2], 4) << slot;
}

// A wall between the point and a candidate protects it from everything but the message, which
// never reaches the one standing exactly on the point.
TEST_F(AreaEffects, WallsProtectButNotFromMessages) {
  g_terrain_defs[kWall].block_rect1 = {0, 0, 256, 256};
  g_terrain_defs[kWall].blockage_type1 = kBlocksSight | kBlocksMove;
  g_town.levels[0].terrain[town_square_index(10, 12)] = kWall;
  put_char(12, 0, 10, 13, 0).health = 50;
  rebuild_town_blockage({0, 0, 16384, 16384});
  heal_nearby(kCentre, kCentre, 4, 20, 2);
  EXPECT_EQ(g_chars[12].health, 50);
  EXPECT_EQ(g_chars[0].health, 70);

  char_record& on_point = put_char(13, 0, 10, 10, 10);
  on_point.pos.x = kCentre;
  on_point.pos.y = kCentre;
  broadcast_char_message(kCentre, kCentre, 4, 77, -1);
  EXPECT_EQ(g_chars[12].message, 77);
  EXPECT_EQ(on_point.message, -1);
  EXPECT_EQ(g_chars[11].message, -1);  // too far
  broadcast_char_message(kCentre, kCentre, 4, 55, 3);
  EXPECT_EQ(g_chars[8].message, 55);
  EXPECT_EQ(g_chars[0].message, 77);
}

TEST_F(AreaEffects, EnergyDrainAndRestore) {
  for (int16_t slot : {0, 8}) {
    g_chars[slot].energy = 5;
    g_chars[slot].max_energy = 40;
  }
  g_chars[9].energy = 0;
  drain_energy_nearby(kCentre, kCentre, 3, 8, 2);
  EXPECT_EQ(g_chars[0].energy, 0);
  EXPECT_TRUE(logged("Slot 0 is drained of spell energy."));
  EXPECT_FALSE(logged("Slot 9 is drained of spell energy."));
  restore_energy_nearby(kCentre, kCentre, 3, 10, 0);
  EXPECT_EQ(g_chars[0].energy, 10);
  EXPECT_EQ(g_chars[8].energy, 0);
  restore_energy_nearby(kCentre, kCentre, 3, 10, 4);  // only filters 0..2 restore
  EXPECT_EQ(g_chars[0].energy, 10);
}

TEST_F(AreaEffects, ParticlesByStraightDistance) {
  install_shell_feedback();  // what the presentation makes of it is part of the test
  particle_nearby(kCentre, kCentre, 2, 1010, 11, 2);
  // Their positions (their boxes' corners) lie 202 to 326 units from the point.
  for (int16_t slot : {0, 8, 9, 10}) EXPECT_EQ(g_chars[slot].particles[0].kind, 1010) << slot;
  EXPECT_EQ(g_chars[11].particles[0].kind, -1);
}

}  // namespace
