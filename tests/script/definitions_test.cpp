// Definition record defaults and the ability queries.
#include "script/definitions.h"

#include <gtest/gtest.h>

namespace {

// Nothing here calls a reset, so the tables must already hold these values when the test starts. A
// test that changes a table therefore has to restore it. High indexes are read beside index 0 so
// that a fill which stops early shows up.
TEST(Definitions, TablesHoldTheirDefaultsBeforeMain) {
  EXPECT_STREQ(g_creature_defs[255].name, "Unused");
  EXPECT_EQ(g_creature_defs[0].default_courage, 75);
  EXPECT_EQ(g_creature_defs[0].width, 128);
  EXPECT_EQ(g_creature_defs[0].abils[19].step_of_launch, 7);
  EXPECT_EQ(g_creature_defs[0].start_item_chances[5], 100);
  EXPECT_EQ(g_floor_defs[0].surface_type, -1);
  EXPECT_EQ(g_terrain_defs[369].surface_type, 0);
  EXPECT_EQ(g_terrain_defs[369].ed_template, 60);
  EXPECT_EQ(g_item_defs[599].stats_addition[3], -1);
  EXPECT_EQ(g_object_defs[369].effect_when_slain, 90);
  EXPECT_EQ(g_ability_defs[309].nodes[11].probability, 100);
  EXPECT_EQ(g_ability_defs[309].range, 8);
  EXPECT_EQ(g_sfx_defs[255].ms_per_step, 100);
  EXPECT_EQ(g_projectile_defs[255].missile_nimbus_num, 8);
  EXPECT_STREQ(g_template_defs[399].name, "Unused");
}

// One terrain field and one ability node field are spoiled, then both resets run before either is
// checked.
TEST(Definitions, ResetUndoesChanges) {
  g_terrain_defs[3].ed_template = 5;
  g_ability_defs[7].nodes[2].node_type = 60;
  reset_defs_templates_to_items();
  reset_defs_objects_to_projectiles();
  EXPECT_EQ(g_terrain_defs[3].ed_template, 60);
  EXPECT_EQ(g_ability_defs[7].nodes[2].node_type, -1);
}

TEST(Definitions, AttackClass) {
  ability_def ability;
  init_ability_def(ability);
  // Each pair is an abil_type and the class expected for it. The classes do not simply rise with
  // the type: 23 gives 3, but 24 drops back to 2. A type of -1 gives -1.
  const int16_t cases[][2] = {{-1, -1}, {0, 0}, {1, 0}, {2, 1}, {9, 1}, {10, 2}, {23, 3}, {24, 2}};
  for (const auto& c : cases) {
    ability.abil_type = c[0];
    EXPECT_EQ(ability_attack_class(ability), c[1]) << c[0];
  }
}

TEST(Definitions, DamageType) {
  ability_def ability;
  init_ability_def(ability);
  EXPECT_EQ(ability_damage_type(ability), -1);
  ability.nodes[0].node_type = 50;  // neither damage nor status: passed over
  ability.nodes[1].node_type = 1;   // a status node
  ability.nodes[1].effect_type = 36;
  ability.nodes[2].node_type = 0;
  ability.nodes[2].effect_type = 9;
  // The search goes through the nodes in order and stops at node 1, whose status effect 36 gives
  // 7. The 9 in node 2 is not reached.
  EXPECT_EQ(ability_damage_type(ability), 7);
  const int16_t status_cases[][2] = {{6, 4}, {7, 5}, {8, 5}, {35, 7}, {38, 7}, {39, 3}, {0, 3}};
  for (const auto& c : status_cases) {
    ability.nodes[1].effect_type = c[0];
    EXPECT_EQ(ability_damage_type(ability), c[1]) << c[0];
  }
  ability.nodes[1].node_type = 85;  // a damage node gives its effect type
  ability.nodes[1].effect_type = 4;
  EXPECT_EQ(ability_damage_type(ability), 4);
  // An attack_type set on the ability itself outranks its nodes: the answer is 2 although node 1
  // would still give 4.
  ability.attack_type = 2;
  EXPECT_EQ(ability_damage_type(ability), 2);
}

TEST(Definitions, RangeAtLevel) {
  ability_def ability;
  init_ability_def(ability);
  ability.range = 5;
  EXPECT_EQ(ability_range_at_level(ability, 3), 5);
  ability.nodes[0] = ability.nodes[1];
  ability.nodes[0].node_type = 60;
  ability.nodes[0].effect_range = 9;
  ability.nodes[0].min_training = 2;
  ability.nodes[0].max_training = 4;
  ability.nodes[1].node_type = 120;  // outside 60..119
  ability.nodes[1].effect_range = 30;
  ability.nodes[2].node_type = 119;
  ability.nodes[2].effect_range = 7;
  // Level 1 lies below node 0's window of 2 to 4 and node 1 has the wrong type, so node 2 supplies
  // 7.
  EXPECT_EQ(ability_range_at_level(ability, 1), 7);
  EXPECT_EQ(ability_range_at_level(ability, 2), 9);
  EXPECT_EQ(ability_range_at_level(ability, 3), 9);
  EXPECT_EQ(ability_range_at_level(ability, 4), 7);  // the window is open at its top
}

}  // namespace
