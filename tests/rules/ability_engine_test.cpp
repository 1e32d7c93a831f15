// The ability engine's state, its setters and the targeting rules: who may be aimed at, which
// squares an ability reaches under each shape, and the refusals of each.
#include "rules/ability_engine.h"

#include <gtest/gtest.h>

#include <string>

#include "rules/ability_nodes.h"
#include "rules/rules_world.h"
#include "world/blockage.h"
#include "world/definition_records.h"
#include "world/game_state.h"

namespace {

constexpr int16_t kAbil = 40;

// Fixture for the engine's targeting tests. The engine keeps its state in globals, so a test
// places creatures with put_char, fills the engine through use_ability and aim_at_tile, and then
// asks the targeting functions. Tests change the one shared record, g_ability_defs[kAbil], between
// questions, and the next question must see the change without a new setup.
class AbilityEngine : public qtest::RulesWorld {
 protected:
  // Ability kAbil of a type with a reach of `range` tiles and no nodes, used by slot `user`.
  static ability_def& use_ability(int16_t user, int16_t type, int16_t range = 3) {
    ability_def& def = g_ability_defs[kAbil];
    def.abil_type = type;
    def.range = range;
    def.skill_ability_linked_to = -1;
    // A node_type of -1 leaves a node empty, so a test sees only the nodes it fills in itself.
    for (ability_node& node : def.nodes) node.node_type = -1;
    set_abil_user(user);
    // The ability number has no setter here and is written directly, whereas the user goes through
    // set_abil_user, which can refuse. The creature must therefore be placed before use_ability is
    // called.
    ability_used = kAbil;
    return def;
  }
  // A tile is 256 units wide and positions are in units, so tile 10 has its centre at 10 x 256 +
  // 128 = 2688.
  static int32_t centre(int32_t tile) { return tile * 256 + 128; }
  static void aim_at_tile(int32_t x, int32_t y) { set_abil_target_loc(centre(x), centre(y)); }
  static bool reaches(int16_t shape, int32_t x, int32_t y) {
    return abil_can_target_this_location(shape, centre(x), centre(y));
  }
};

TEST_F(AbilityEngine, ResetIsRefusedWhileAnAbilityIsInUse) {
  put_char(0, 0, 10, 10);
  set_abil_user(0);
  ability_used = 12;
  // Slot 9 holds no creature. Its roll is only a marker that shows whether the reset touched the
  // tables kept per slot.
  g_abil_roll1[9] = kRollCritical;
  g_abil_damage_pct = 140;
  g_abil_in_use = 1;

  reset_abil_engine();
  EXPECT_TRUE(logged("Wait for the current ability to be done."));
  EXPECT_EQ(g_abil_user, 0);
  EXPECT_EQ(ability_used, 12);
  EXPECT_EQ(g_abil_roll1[9], kRollCritical);
  EXPECT_EQ(g_abil_damage_pct, 140);

  // Lowering the flag is all that changes between the two resets. The second one goes through and
  // puts back the defaults: -1 for nothing chosen, 100 for a percentage, and a miss for each roll
  // checked.
  g_abil_in_use = 0;
  reset_abil_engine();
  EXPECT_EQ(g_abil_user, -1);
  EXPECT_EQ(ability_used, -1);
  EXPECT_EQ(g_abil_roll1[9], kRollMiss);
  EXPECT_EQ(g_abil_damage_pct, 100);
  EXPECT_EQ(g_abil_item.item_type, -1);
  EXPECT_EQ(g_abil_target_loc.x, -1);
  EXPECT_EQ(g_abil_node, -1);
}

// A refused setter must leave the earlier value standing. Each part therefore stores a good value
// first, offers a bad one, and checks that the good one is still there.
TEST_F(AbilityEngine, SettersRefuseWhatIsNotThere) {
  put_char(0, 0, 10, 10);
  set_abil_user(0);
  set_abil_user(50);  // an empty slot
  EXPECT_TRUE(logged("Inactive creature given as ability user."));
  EXPECT_EQ(g_abil_user, 0);
  set_abil_user(300);  // outside the table
  EXPECT_EQ(g_abil_user, 0);

  item_record empty;
  reset_item(empty);
  set_abil_item(empty);
  EXPECT_TRUE(logged("NULL item given to ability engine."));
  set_abil_weapon(empty);
  EXPECT_TRUE(logged("NULL weapon given to ability engine."));
  EXPECT_EQ(g_abil_item.item_type, -1);
  EXPECT_EQ(g_abil_weapon.item_type, -1);

  aim_at_tile(5, 6);
  set_abil_target_loc(-100, 400);  // outside the town
  // 16384 is 64 x 256, so a point at the start of tile 64 is already refused, just like a negative
  // coordinate.
  set_abil_target_loc(16384, 400);
  EXPECT_EQ(g_abil_target_loc.x, centre(5));
  EXPECT_EQ(g_abil_target_loc.y, centre(6));

  set_abil_target_char(77);
  EXPECT_TRUE(logged("Target char not present."));
  g_chars[0].pos.level = 1;  // on the other level of the town
  // The creature exists but stands on another level, so the aim point stays at tile (5, 6). Once
  // it is back on level 0 the same call moves the aim to its exact position.
  set_abil_target_char(0);
  EXPECT_EQ(g_abil_target_loc.x, centre(5));
  g_chars[0].pos.level = 0;
  set_abil_target_char(0);
  EXPECT_EQ(g_abil_target_loc.x, g_chars[0].pos.x);
  EXPECT_EQ(g_abil_target_loc.y, g_chars[0].pos.y);
}

// Nothing is put into the engine before these queries. Each must give a harmless answer, 0 or
// false, and log its own message instead of reading an ability that was never chosen.
TEST_F(AbilityEngine, QueriesOfAnEmptyEngine) {
  EXPECT_EQ(abil_range(), 0);
  EXPECT_TRUE(logged("Ability engine queried for range of empty ability."));
  EXPECT_FALSE(abil_can_target_this_char(0));
  EXPECT_TRUE(logged("abil_can_target_this_char called prematurely."));
  EXPECT_FALSE(abil_affects_this_combat_loc(centre(3), centre(3)));
  EXPECT_TRUE(logged("abil_affects_this_combat_loc called prematurely."));
  EXPECT_FALSE(abil_can_target_this_location(kShapeReach, centre(3), centre(3)));
  EXPECT_TRUE(logged("abil_can_target_this_location called prematurely."));
  ability_used = 400;  // a number no table holds
  play_abil_start();
  EXPECT_TRUE(logged("Tried to launch non-existant abil."));
  EXPECT_EQ(abil_def_in_use(), nullptr);
  // No user was set and no creature was placed, so there is no leader to fall back on and the
  // answer is -1.
  EXPECT_EQ(abil_user_or_leader(), -1);
}

TEST_F(AbilityEngine, OutdoorsTheEngineIsAlwaysFree) {
  g_abil_running = 1;
  g_abil_in_use = 1;
  EXPECT_TRUE(abil_in_use());
  EXPECT_TRUE(abil_is_running());
  g_abil_in_use = 0;
  g_game_mode = kModeOutdoors;
  // The query has a side effect: asked outdoors, it also clears g_abil_running. That is why the
  // flag is read only after this call.
  EXPECT_FALSE(abil_is_running());
  EXPECT_EQ(g_abil_running, 0);
  EXPECT_FALSE(abil_in_use());
}

// ---- Who may be aimed at ----

struct TargetCase {
  // Becomes the last part of the generated test's name, so it must be unique and made of letters,
  // digits or underscores.
  const char* name;
  int16_t type;
  int16_t user;
  int16_t user_attitude;
  int16_t target;
  // Attitudes 10 and 12 act as foes of the party in these cases, 0 and 2 as its friends, and 4 as
  // neutral.
  int16_t target_attitude;
  bool target_charmed;
  bool allowed;
  // The message expected in the log. With nullptr the log must stay empty, so an allowed target
  // may not produce any message.
  const char* refusal;
};

class AbilityTargetChar : public AbilityEngine,
                          public ::testing::WithParamInterface<TargetCase> {};

TEST_P(AbilityTargetChar, AnswersAndRefuses) {
  const TargetCase& c = GetParam();
  put_char(c.user, 0, 10, 10, c.user_attitude);
  // A nonzero status 35 is what makes the target charmed for these rules.
  put_char(c.target, 0, 11, 10, c.target_attitude).statuses[35] = c.target_charmed ? 5 : 0;
  use_ability(c.user, c.type);
  EXPECT_EQ(abil_can_target_this_char(c.target), c.allowed);
  if (c.refusal != nullptr) {
    EXPECT_TRUE(logged(c.refusal));
  } else {
    EXPECT_TRUE(log_lines().empty());
  }
}

constexpr const char* kOnlyAllies = "You can only cast this spell on allies.";
constexpr const char* kOnlyEnemies = "You can only cast this spell on enemies.";

// Friend and foe are judged from the user's side: a foe may cast type 10 on another foe but not on
// the party. A charmed party member still counts as an ally for types 10 and 22, but not for type
// 11. A neutral creature of attitude 4 is accepted by the ally spell of type 10 and refused by the
// attack of type 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, AbilityTargetChar,
    ::testing::Values(
        TargetCase{"PartyHealsPartyMember", 10, 0, 0, 1, 0, false, true, nullptr},
        TargetCase{"PartyHealsCharmedMember", 10, 0, 0, 1, 0, true, true, nullptr},
        TargetCase{"PartyBlessesCharmedMember", 22, 0, 0, 5, 0, true, true, nullptr},
        TargetCase{"CharmedMemberIsAFoeForOtherAllySpells", 11, 0, 0, 1, 0, true, false,
                   kOnlyAllies},
        TargetCase{"FoeCastsAllySpellOnParty", 10, 8, 10, 0, 0, false, false, kOnlyAllies},
        TargetCase{"FoeCastsAllySpellOnFoe", 10, 8, 10, 9, 10, false, true, nullptr},
        TargetCase{"AttackFoe", 0, 0, 0, 8, 10, false, true, nullptr},
        TargetCase{"AttackFriend", 0, 0, 0, 8, 2, false, false, kOnlyEnemies},
        TargetCase{"AttackNeutral", 2, 0, 0, 8, 4, false, false, kOnlyEnemies},
        TargetCase{"NearbyFoesOnFoe", 23, 0, 0, 8, 12, false, true, nullptr},
        TargetCase{"NearbyFoesOnFriend", 23, 0, 0, 1, 0, false, false, kOnlyEnemies},
        TargetCase{"AnyoneOnFriend", 4, 0, 0, 1, 0, false, true, nullptr},
        TargetCase{"AnyoneOnFoe", 4, 0, 0, 8, 10, false, true, nullptr},
        TargetCase{"AllySpellOnNeutral", 10, 0, 0, 8, 4, false, true, nullptr}),
    [](const ::testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

// User and ability are both valid here, so the refusals come from the slot numbers alone, one too
// high and one negative.
TEST_F(AbilityEngine, ATargetOutsideTheTableIsRefused) {
  put_char(0, 0, 10, 10);
  use_ability(0, 0);
  EXPECT_FALSE(abil_can_target_this_char(130));
  EXPECT_FALSE(abil_can_target_this_char(-3));
  EXPECT_TRUE(logged("Target char not present."));
}

// ---- Which squares it reaches ----

TEST_F(AbilityEngine, ReachOfTheUserIsTheRangeInTilesPlusHalfATile) {
  put_char(0, 0, 10, 10);
  // Range 3 gives a limit of 3 x 256 + 128 = 896 units, measured in a straight line. Two tiles off
  // in both directions is 724 units and inside, while three and two tiles is over 900 and outside.
  use_ability(0, 2, 3);
  EXPECT_TRUE(reaches(kShapeReach, 10, 10));
  EXPECT_TRUE(reaches(kShapeReach, 13, 10));   // 768 units
  EXPECT_FALSE(reaches(kShapeReach, 14, 10));  // 1024
  EXPECT_TRUE(reaches(kShapeReach, 12, 12));   // 724
  EXPECT_FALSE(reaches(kShapeReach, 13, 12));  // 922
  EXPECT_FALSE(abil_can_target_this_location(kShapeReach, -10, centre(10)));
  EXPECT_FALSE(abil_can_target_this_location(7, centre(11), centre(10)));  // no such shape

  // The linked skill's level picks the range of the nodes trained for it.
  ability_def& def = g_ability_defs[kAbil];
  def.skill_ability_linked_to = 18;
  // The 3 in the sixth place is the training the node asks for, and the 5 in the tenth place is
  // the range it then gives.
  def.nodes[0] = {60, 0, 1, 1, 0, 3, -1, 0, 0, 5, 100, 0, 0, -1};  // range 5 from level 3
  g_chars[0].stats_acquired[18] = 2;
  EXPECT_FALSE(reaches(kShapeReach, 15, 10));
  // Acquired 2 plus innate 1 make the required 3, so the limit grows from 896 to 5 x 256 + 128 =
  // 1408 units. Five tiles are 1280 and inside, six are 1536 and outside.
  g_chars[0].stats_innate[18] = 1;
  EXPECT_TRUE(reaches(kShapeReach, 15, 10));
  EXPECT_FALSE(reaches(kShapeReach, 16, 10));
}

TEST_F(AbilityEngine, AreaAroundTheAimPointNeedsTheAimWithinEightTiles) {
  put_char(0, 0, 10, 10);
  use_ability(0, 23, 3);
  // The aim is five tiles from the user. Range 3 is then measured from the aim point, so square 18
  // is reached although it lies eight tiles from the user.
  aim_at_tile(15, 10);
  EXPECT_TRUE(reaches(kShapeArea, 15, 10));
  EXPECT_TRUE(reaches(kShapeArea, 18, 10));
  EXPECT_FALSE(reaches(kShapeArea, 19, 10));
  EXPECT_TRUE(reaches(kShapeArea, 15, 13));

  aim_at_tile(19, 10);  // nine tiles from the user: nothing is reached
  EXPECT_FALSE(reaches(kShapeArea, 19, 10));
  EXPECT_FALSE(reaches(kShapeArea, 18, 10));
}

TEST_F(AbilityEngine, ConeFromTheUserTowardTheAimPoint) {
  put_char(0, 0, 10, 10);
  use_ability(0, 23, 3);
  // The aim point only gives the cone its direction. Its length is the range of 3 counted from the
  // user, which is why the aimed square itself, four tiles away, is not reached.
  aim_at_tile(14, 10);
  EXPECT_FALSE(reaches(kShapeCone, 10, 10));  // never the user's own square
  EXPECT_TRUE(reaches(kShapeCone, 11, 10));
  EXPECT_TRUE(reaches(kShapeCone, 13, 10));
  EXPECT_TRUE(reaches(kShapeCone, 13, 11));   // about 16 degrees off the axis
  EXPECT_FALSE(reaches(kShapeCone, 11, 11));  // nearest corner about 38 degrees off
  EXPECT_FALSE(reaches(kShapeCone, 12, 12));
  EXPECT_FALSE(reaches(kShapeCone, 7, 10));   // behind the user
  EXPECT_FALSE(reaches(kShapeCone, 14, 10));  // beyond the reach
}

// The nodes decide the shape, and the same squares are asked about again after each change of
// node.
TEST_F(AbilityEngine, AreaNodesDecideWhichSquaresAreHighlighted) {
  put_char(0, 0, 10, 10);
  ability_def& def = use_ability(0, 23, 3);
  aim_at_tile(15, 10);
  def.nodes[0].node_type = 0;  // a single attack covers no area
  EXPECT_FALSE(abil_affects_this_combat_loc(centre(15), centre(10)));
  def.nodes[1].node_type = 100;  // an area around the aim point
  EXPECT_TRUE(abil_affects_this_combat_loc(centre(15), centre(10)));
  EXPECT_TRUE(abil_affects_this_combat_loc(centre(17), centre(11)));
  // Four tiles from the aim point, beyond the range of 3.
  EXPECT_FALSE(abil_affects_this_combat_loc(centre(19), centre(10)));
  def.nodes[1].node_type = 80;  // a cone from the user
  EXPECT_TRUE(abil_affects_this_combat_loc(centre(12), centre(10)));
  // Two tiles from the user but at a right angle to the aim, so outside the cone.
  EXPECT_FALSE(abil_affects_this_combat_loc(centre(10), centre(12)));
  // A square that is not covered is an ordinary answer and not a refusal, so nothing may be
  // logged.
  EXPECT_TRUE(log_lines().empty());
}

TEST_F(AbilityEngine, AWallBlocksEveryShape) {
  put_char(0, 0, 10, 10);
  use_ability(0, 23, 5);
  aim_at_tile(14, 10);
  // A sight-blocking wall filling square (12, 10).
  add_blockage_rect(true, false, world_rect{10 * 256, 12 * 256, 11 * 256, 13 * 256});
  EXPECT_TRUE(reaches(kShapeReach, 11, 10));
  EXPECT_FALSE(reaches(kShapeReach, 13, 10));
  EXPECT_FALSE(reaches(kShapeCone, 13, 10));
  // The area looks from the aim point and not from the user. This square lies behind the wall as
  // the user sees it, yet is reached from (14, 10).
  EXPECT_TRUE(reaches(kShapeArea, 15, 10));
  EXPECT_FALSE(reaches(kShapeArea, 11, 10));  // the aim point's line crosses the wall
}

TEST_F(AbilityEngine, TheLeadersHardCodedAbilityLaunchesAtOnce) {
  put_char(0, 0, 10, 10);
  // A first node that waits and holds the engine keeps the ability running after its launch.
  define_held_ability(157).abil_type = 24;
  // No user is set beforehand: the call itself picks the leader, here slot 0 as the only creature,
  // chooses ability 157 and launches it.
  run_leader_hardcoded_abil();
  EXPECT_EQ(g_abil_user, 0);
  EXPECT_EQ(ability_used, 157);
  EXPECT_EQ(g_abil_running, 1);
}

}  // namespace
