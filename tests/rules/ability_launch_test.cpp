// Launching an ability: the hit, critical, parry and riposte rolls, each cost and its refusals,
// the speed procs, the user's percentages and power, and the reactions to a weapon hit.
#include "rules/ability_launch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "rules/ability_engine.h"
#include "rules/rules_world.h"
#include "world/definition_records.h"
#include "world/game_state.h"

namespace {

constexpr int16_t kAbil = 40;
constexpr int16_t kWand = 70;
constexpr int16_t kArrows = 71;
constexpr int16_t kDagger = 72;
constexpr int16_t kSword = 73;

// Fixture for the launch tests. A test describes kAbil with define_ability, then either runs the
// whole launch with launch_by or fills the engine with give_to and calls a single step, such as
// calc_abil_percentages, abil_power or apply_hit_reactions. Costs and results are read back from
// the creature's record and the engine's globals.
class AbilityLaunch : public qtest::RulesWorld {
 protected:
  void SetUp() override {
    // The base world has to be set up before the item and ability tables are filled for these
    // tests.
    RulesWorld::SetUp();
    define_item(kWand, 11, 0, 4);
    define_item(kArrows, 12, -1, 1);
    define_item(kDagger, 3, -1, 1);
    define_item(kSword, 3, 41, 3);
    // Links the sword's ability 41 to skill 5, so that power can follow the chain from weapon to
    // ability to skill.
    g_ability_defs[41].skill_ability_linked_to = 5;
  }
  static void define_item(int16_t type, int16_t variety, int16_t ability, int16_t level) {
    item_def& def = g_item_defs[type];
    def.variety = variety;
    // An ability of -1 means that the item has none, as with the arrows and the dagger.
    def.ability = ability;
    def.level = level;
  }
  // Ability kAbil: a type, a damage type (attack type), an energy cost and a weapon flag. Its one
  // node holds the engine (define_held_ability).
  static ability_def& define_ability(int16_t type, int16_t damage_type = 0, int16_t cost = 0,
                                     int16_t uses_weapon = 0) {
    // The held ability comes first and its fields are then overwritten, so the node that keeps the
    // engine running survives. Without it g_abil_running could not be checked after a launch.
    ability_def& def = define_held_ability(kAbil);
    def.abil_type = type;
    def.attack_type = damage_type;
    def.energy_cost = cost;
    def.uses_weapon = uses_weapon;
    def.fatigue = 0;
    def.when_use = 0;
    // No linked skill by default. Power and percentages then depend only on what a test adds.
    def.skill_ability_linked_to = -1;
    return def;
  }
  // The engine filled for one use of kAbil by slot user, then launched.
  static void launch_by(int16_t user) {
    // The reset is refused while an ability is in use, and the held node leaves the engine busy
    // after a launch. The flag is lowered here so that one test can launch several times.
    g_abil_in_use = 0;
    reset_abil_engine();
    set_abil_user(user);
    ability_used = kAbil;
    // Raised just before the launch, so a test can tell a refusal by finding it at 0 again.
    g_abil_in_use = 1;
    launch_abil();
  }
  // Fills the engine for kAbil by user without launching it.
  static void give_to(int16_t user) {
    // Same order as in launch_by, but the flag stays down. Anything a test adds, such as an item,
    // must come after this call, because the reset clears it.
    g_abil_in_use = 0;
    reset_abil_engine();
    set_abil_user(user);
    ability_used = kAbil;
  }
};

// ---- The rolls of one creature, for fixed percentages ----

struct RollCase {
  const char* name;
  // May lie outside the allowed bounds, like -40 or 99. The value after the bounds is expected in
  // stored_miss.
  int16_t miss;  // defence minus power, before the bounds
  int16_t critical;
  int16_t parry;
  int16_t riposte;
  bool dazed;
  int16_t abil_type;
  int16_t damage_type;
  int16_t stored_miss;
  // Includes criticals, so it is never below critical_rate.
  double hit_rate;  // hit or critical, either roll
  double critical_rate;
  double parry_rate;
  double riposte_rate;
};

class AbilityRolls : public AbilityLaunch, public ::testing::WithParamInterface<RollCase> {};

// The rolls are random, so the rates are compared over 4000 trials. The spread of a rate near one
// half is about 0.008, which leaves the tolerance of 0.03 nearly four times as wide.
TEST_P(AbilityRolls, OutcomesFollowThePercentages) {
  const RollCase& c = GetParam();
  constexpr int kTrials = 4000;
  int hits[2] = {0, 0}, criticals[2] = {0, 0}, parries = 0, ripostes = 0;
  for (int i = 0; i < kTrials; ++i) {
    // Cleared before each trial, so that a parry or riposte is counted only for the trial that
    // rolled it.
    g_abil_parried[9] = g_abil_riposte[9] = 0;
    roll_abil_outcome(9, c.miss, c.critical, c.parry, c.riposte, c.dazed, c.abil_type,
                      c.damage_type);
    // The bounded miss chance does not depend on the dice, so it is checked exactly in every
    // trial.
    ASSERT_EQ(g_abil_miss_pct[9], c.stored_miss);
    const uint8_t rolls[2] = {g_abil_roll1[9], g_abil_roll2[9]};
    for (int r = 0; r < 2; ++r) {
      // A critical is also counted as a hit, because only a miss is left out.
      hits[r] += rolls[r] != kRollMiss;
      criticals[r] += rolls[r] == kRollCritical;
    }
    if (g_abil_parried[9] == 1) {
      ++parries;
      ASSERT_EQ(rolls[0], kRollMiss);  // a parried blow misses with both strikes
      ASSERT_EQ(rolls[1], kRollMiss);
    }
    ripostes += g_abil_riposte[9] == 1;
  }
  for (int r = 0; r < 2; ++r) {
    EXPECT_NEAR(hits[r] / double(kTrials), c.hit_rate, 0.03) << "roll " << r + 1;
    EXPECT_NEAR(criticals[r] / double(kTrials), c.critical_rate, 0.03) << "roll " << r + 1;
  }
  EXPECT_NEAR(parries / double(kTrials), c.parry_rate, 0.03);
  EXPECT_NEAR(ripostes / double(kTrials), c.riposte_rate, 0.03);
}

// With a miss chance of 50 the rolls 50 to 100 hit, 51 of 100. A critical needs a roll of at least
// 100 minus its chance, so a chance of 0 still gives 1 in 100 and a chance of 10 gives 11. Parry
// and riposte are rolled on 0 to 100, so a chance of 50 passes 50 times in 101, and 101 is
// certain. The parried share is taken out of the hits: 0.96 x 51 / 101.
INSTANTIATE_TEST_SUITE_P(
    Cases, AbilityRolls,
    ::testing::Values(
        // Hit when the roll 1..100 reaches the miss chance: (101 - miss) / 100.
        RollCase{"EvenOdds", 50, 0, 0, 0, false, 0, 0, 50, 0.51, 0.01, 0, 0},
        RollCase{"MissChanceAtLeastFive", -40, 10, 0, 0, false, 0, 0, 5, 0.96, 0.11, 0, 0},
        RollCase{"PhysicalCapIs95", 99, 0, 0, 0, false, 0, 0, 95, 0.06, 0.01, 0, 0},
        RollCase{"FireCapIs90", 99, 0, 0, 0, false, 0, 2, 90, 0.11, 0.01, 0, 0},
        // A critical chance of 100 turns every roll into a critical hit, even a miss.
        RollCase{"CertainCritical", 95, 100, 0, 0, false, 0, 0, 95, 1.0, 1.0, 0, 0},
        RollCase{"CriticalFromAMiss", 95, 30, 0, 0, false, 0, 0, 95, 0.31, 0.31, 0, 0},
        // Parry and riposte: a roll 0..100 below the chance.
        RollCase{"ParryHalf", -40, 0, 50, 0, false, 0, 0, 5, 0.96 * 51 / 101, 0.01 * 51 / 101,
                 50 / 101.0, 0},
        RollCase{"MissileIsParried", 50, 0, 101, 101, false, 2, 0, 50, 0, 0, 1.0, 0},
        RollCase{"CloseAttackIsNotParried", 50, 0, 101, 101, false, 1, 0, 50, 0.51, 0.01, 0, 0},
        RollCase{"MeleeRiposte", 50, 0, 0, 30, false, 0, 0, 50, 0.51, 0.01, 0, 30 / 101.0},
        RollCase{"DazedNeitherParriesNorRipostes", 50, 0, 101, 101, true, 0, 0, 50, 0.51, 0.01,
                 0, 0}),
    [](const ::testing::TestParamInfo<RollCase>& info) { return std::string(info.param.name); });

TEST_F(AbilityLaunch, EachRollPassesAtItsBoundary) {
  // The rolls in their order: first strike, second strike (1..100), parry, riposte (0..100).
  seed(7);
  // Draws the same four numbers that the outcome roll will draw after seeding with 7. The chances
  // below can then be set exactly at each roll or one beside it.
  const int16_t r1 = get_ran(1, 1, 100), r2 = get_ran(1, 1, 100);
  const int16_t parry = get_ran(1, 0, 100), riposte = get_ran(1, 0, 100);
  // With the first roll between 6 and 94, both r1 and r1 + 1 lie within 5 to 95, so the bounds
  // cannot change the miss chance under test.
  ASSERT_GE(r1, 6);  // room for the bounds of the miss chance
  ASSERT_LT(r1, 95);
  auto roll = [&](int16_t miss, int16_t critical, int16_t parry_chance, int16_t riposte_chance) {
    // Seeding again on every call repeats the same dice, so only the chances differ from one call
    // to the next.
    seed(7);
    g_abil_parried[9] = g_abil_riposte[9] = 0;
    roll_abil_outcome(9, miss, critical, parry_chance, riposte_chance, false, 0, 0);
  };
  roll(r1, 0, 0, 0);  // a roll equal to the miss chance hits
  EXPECT_EQ(g_abil_roll1[9], kRollHit);
  roll(static_cast<int16_t>(r1 + 1), 0, 0, 0);
  EXPECT_EQ(g_abil_roll1[9], kRollMiss);
  roll(static_cast<int16_t>(r2 + 1), 0, 0, 0);
  // The second roll is not limited by the checks above. From 95 up, r2 + 1 is cut to 95 and the
  // strike lands after all.
  EXPECT_EQ(g_abil_roll2[9], r2 >= 95 ? kRollHit : kRollMiss);
  // A miss chance of 95 rules out an ordinary hit, so only the critical chance decides. If the
  // roll were 60, a chance of 40 would pass and 39 would fail.
  roll(95, static_cast<int16_t>(100 - r1), 0, 0);  // and equal to 100 - critical is critical
  EXPECT_EQ(g_abil_roll1[9], kRollCritical);
  roll(95, static_cast<int16_t>(99 - r1), 0, 0);
  EXPECT_EQ(g_abil_roll1[9], kRollMiss);
  roll(5, 0, parry, riposte);  // a chance equal to the roll fails
  EXPECT_EQ(g_abil_parried[9], 0);
  EXPECT_EQ(g_abil_riposte[9], 0);
  // Both pass in the same call, so a parried blow can still be answered by a riposte.
  roll(5, 0, static_cast<int16_t>(parry + 1), static_cast<int16_t>(riposte + 1));
  EXPECT_EQ(g_abil_parried[9], 1);
  EXPECT_EQ(g_abil_riposte[9], 1);
}

TEST_F(AbilityLaunch, RollsOutsideTheTableAreIgnored) {
  roll_abil_outcome(130, 50, 0, 0, 0, false, 0, 0);
  roll_abil_outcome(-1, 50, 0, 0, 0, false, 0, 0);
  // The whole table is checked, because a bad index could have written to any other slot.
  for (int16_t v : g_abil_miss_pct) EXPECT_EQ(v, 0);
}

// ---- The launch ----

TEST_F(AbilityLaunch, EveryPresentCreatureIsRolledAndTheAbilityRuns) {
  put_char(0, 0, 10, 10);
  put_char(8, 1, 11, 10, 10);
  // Present in the table but on another level, so it must not be rolled and its entry stays 0.
  put_char(20, 1, 12, 10, 10).pos.level = 1;  // another level of the town
  define_ability(0, 0);
  launch_by(0);
  EXPECT_EQ(g_abil_running, 1);
  // A physical defence of 20 (15 + 5 at level 0 with no statistics) against no power.
  EXPECT_EQ(g_abil_miss_pct[0], 20);  // the user is rolled like everyone else
  EXPECT_EQ(g_abil_miss_pct[8], 20);
  // An empty slot is not rolled either.
  EXPECT_EQ(g_abil_miss_pct[9], 0);
  EXPECT_EQ(g_abil_miss_pct[20], 0);

  define_ability(24, -1);  // no damage type: nobody is rolled
  launch_by(0);
  EXPECT_EQ(g_abil_running, 1);
  // The 20 left by the first launch must be gone, so this also shows that a new use does not
  // inherit old miss chances.
  EXPECT_EQ(g_abil_miss_pct[8], 0);
}

TEST_F(AbilityLaunch, EnergyIsPaidOnceByPartyAndAlliesOnly) {
  put_char(0, 0, 10, 10).energy = 50;
  put_char(4, 0, 11, 10).energy = 50;
  // Attitude 10 makes this one a foe. It launches the same ability for a cost of 10 and keeps all
  // of its energy.
  put_char(8, 1, 12, 10, 10).energy = 50;
  define_ability(24, -1, 10);
  launch_by(0);
  launch_by(4);
  launch_by(8);
  EXPECT_EQ(g_chars[0].energy, 40);
  EXPECT_EQ(g_chars[4].energy, 40);
  EXPECT_EQ(g_chars[8].energy, 50);

  g_chars[0].energy = 5;  // the cost is not compared with what is there
  launch_by(0);
  // 5 - 10 = -5: the launch neither refuses nor stops at zero, so code that reads energy after a
  // launch must cope with a negative value.
  EXPECT_EQ(g_chars[0].energy, -5);
}

TEST_F(AbilityLaunch, FatigueAndTheNoWalkFlag) {
  put_char(0, 0, 10, 10);
  define_ability(0, 0).fatigue = 3;
  launch_by(0);
  // The ability's fatigue of 3 is stored in the user's status 27.
  EXPECT_EQ(g_chars[0].statuses[27], 3);
  EXPECT_EQ(g_chars[0].quick_action, 1);

  put_char(1, 0, 11, 10);
  // An exact copy of the record, so the different result for walking can only come from the number
  // 17.
  g_ability_defs[17] = g_ability_defs[kAbil];
  // The steps of launch_by are repeated by hand because that helper always uses kAbil.
  g_abil_in_use = 0;
  reset_abil_engine();
  set_abil_user(1);
  ability_used = 17;  // the one ability that leaves walking allowed
  launch_abil();
  EXPECT_EQ(g_chars[1].quick_action, 0);
}

TEST_F(AbilityLaunch, ActionPointsArePaidOnce) {
  g_game_mode = kModeCombat;
  char_record& user = put_char(0, 0, 10, 10);
  // Action points are stored in thousandths: the plain ability costs 9 points and takes 9000,
  // leaving 11000.
  user.action_points = 20000;
  user.stun_latch = 1;  // no speed proc
  define_ability(0, 0);
  launch_by(0);
  EXPECT_EQ(user.action_points, 11000);

  user.items[25] = make_item(kWand, 3);  // an item costs 5 points
  give_to(0);
  set_abil_item(user.items[25]);
  // The item and its slot are given separately and both are needed: the launch looks into the slot
  // to find what it should charge.
  g_abil_item_slot = 25;
  launch_abil();
  // 11000 - 5000 = 6000, the item's cost alone without the 9 points of the ability.
  EXPECT_EQ(user.action_points, 6000);
}

TEST_F(AbilityLaunch, AMissileShotSpendsOneArrow) {
  char_record& user = put_char(0, 0, 10, 10);
  user.items[10] = make_item(kArrows, 5);
  // An arrow is spent only for type 2 together with the weapon flag. The next launch drops the
  // flag and leaves the quiver at 4.
  define_ability(2, 0, 0, 1);
  launch_by(0);
  EXPECT_EQ(user.items[10].amount, 4);

  define_ability(2, 0, 0, 0);  // a missile that needs no weapon
  launch_by(0);
  EXPECT_EQ(user.items[10].amount, 4);

  user.items[10].amount = 0;  // an empty quiver: nothing to spend, the shot still goes
  define_ability(2, 0, 0, 1);
  launch_by(0);
  // The stack stays in its slot with an amount of 0 and is not removed by the shot.
  EXPECT_EQ(user.items[10].item_type, kArrows);
  EXPECT_EQ(g_abil_running, 1);
}

TEST_F(AbilityLaunch, AnItemPaysOneChargeInsteadOfEnergy) {
  char_record& user = put_char(0, 0, 10, 10);
  user.energy = 50;
  user.items[25] = make_item(kWand, 3);
  // Energy cost and fatigue are both set, so the unchanged energy and status 27 below show that
  // the item's charge replaces the two of them.
  define_ability(24, -1, 10).fatigue = 2;
  give_to(0);
  set_abil_item(user.items[25]);
  g_abil_item_slot = 25;
  launch_abil();
  EXPECT_EQ(user.items[25].amount, 2);
  EXPECT_EQ(user.energy, 50);
  EXPECT_EQ(user.statuses[27], 0);
  EXPECT_EQ(g_abil_running, 1);
}

TEST_F(AbilityLaunch, AnItemNoLongerInItsSlotIsRefused) {
  char_record& user = put_char(0, 0, 10, 10);
  user.energy = 50;
  define_ability(24, -1, 10);
  // None of the three slots holds the wand: 25 is empty in this test, and -1 and 56 check that an
  // unusable slot number is refused as well.
  for (int16_t slot : {int16_t{25}, int16_t{-1}, int16_t{56}}) {
    give_to(0);
    set_abil_item(make_item(kWand, 3));
    g_abil_item_slot = slot;
    launch_abil();
    EXPECT_EQ(g_abil_running, 0) << slot;
  }
  EXPECT_TRUE(logged("Item being used not defined."));
  // The refusal comes before any payment, so the cost of 10 is not taken in any of the three
  // attempts.
  EXPECT_EQ(user.energy, 50);
}

TEST_F(AbilityLaunch, RefusalsOfUserPetAndAbility) {
  char_record& user = put_char(0, 0, 10, 10);
  user.energy = 50;
  define_ability(24, -1, 10).when_use = 5;
  launch_by(0);
  EXPECT_TRUE(logged("You have to have a pet to use this ability."));
  // A refusal must also free the engine and drop the ability, or the next use would be blocked by
  // this one.
  EXPECT_EQ(g_abil_in_use, 0);
  EXPECT_EQ(ability_used, -1);
  EXPECT_EQ(user.energy, 50);

  // Starts an empty log, so that the check below cannot trip over the refusal just logged.
  init_message_log();
  define_ability(24, -1, 10).when_use = 15;  // nobody has a pet yet: allowed
  launch_by(0);
  EXPECT_TRUE(log_lines().empty());
  EXPECT_EQ(user.energy, 40);

  launch_by(-1);
  EXPECT_TRUE(logged("Char using abil not present."));
  put_char(30, 1, 12, 12);
  g_game_mode = kModeOutdoors;  // creatures are not present outdoors
  launch_by(30);
  EXPECT_EQ(g_abil_running, 0);
  // Back to town, so that the last refusal is caused by the ability number and not by an absent
  // user.
  g_game_mode = kModeTown;

  give_to(0);
  // Replaces the number that give_to has stored, since neither helper takes an ability number.
  ability_used = 350;  // a number from a script that names no ability
  g_abil_in_use = 1;
  launch_abil();
  EXPECT_TRUE(logged("Tried to launch non-existant abil."));
  EXPECT_EQ(g_abil_in_use, 0);
  EXPECT_EQ(g_abil_running, 0);
}

TEST_F(AbilityLaunch, SpeedProcsNeedActionPointsAndAClearLatch) {
  g_game_mode = kModeCombat;
  char_record& user = put_char(0, 0, 10, 10);
  user.statuses[2] = 5;  // hasted
  define_ability(0, 0);
  auto proc_rate = [&](int16_t action_points, int trials) {
    int procs = 0;
    for (int i = 0; i < trials; ++i) {
      // A proc sets the latch and a set latch blocks further procs, so both it and the action
      // points are restored before each launch.
      user.stun_latch = 0;
      user.action_points = action_points;
      launch_by(0);
      procs += user.stun_latch == 1;
    }
    return procs / double(trials);
  };
  // Haste passes on a roll of 0 to 100 below 35, which is 35 cases in 101.
  EXPECT_NEAR(proc_rate(6000, 3000), 35 / 101.0, 0.03);
  EXPECT_TRUE(logged("Slot 0 experiences a sudden burst of speed."));
  // 5000 is not enough for a proc, and the rate must be exactly zero, so far fewer trials will do.
  EXPECT_EQ(proc_rate(5000, 300), 0.0);

  // Haste is removed first, so that the next rate measures skill 17 alone: level 4 gives 4 x 5 =
  // 20.
  user.statuses[2] = 0;
  user.stats_acquired[17] = 4;  // snipe: a roll below 20
  define_ability(2, 0, 0, 1);
  EXPECT_NEAR(proc_rate(6000, 3000), 20 / 101.0, 0.03);
  EXPECT_TRUE(logged("Slot 0 fires off a shot very quickly."));

  user.stun_latch = 1;
  user.action_points = 20000;
  init_message_log();
  launch_by(0);
  EXPECT_TRUE(log_lines().empty());
}

// ---- Percentages ----

struct PercentCase {
  const char* name;
  // Changes the user or the ability for one case. It runs after the engine has been filled, so it
  // may also set engine fields that a reset would clear.
  std::function<void(char_record&, ability_def&)> setup;
  int16_t to_hit, damage, status, heal;
};

class AbilityPercentages : public AbilityLaunch,
                           public ::testing::WithParamInterface<PercentCase> {};

TEST_P(AbilityPercentages, FromTheUserAndTheAbility) {
  const PercentCase& c = GetParam();
  char_record& user = put_char(0, 0, 10, 10);
  ability_def& def = define_ability(0, 0);
  // Has to come before the setup: the reset inside would wipe the item that the last case stores
  // in g_abil_item.
  give_to(0);
  c.setup(user, def);
  calc_abil_percentages();
  EXPECT_EQ(g_abil_to_hit, c.to_hit);
  EXPECT_EQ(g_abil_damage_pct, c.damage);
  EXPECT_EQ(g_abil_status_pct, c.status);
  EXPECT_EQ(g_abil_heal_pct, c.heal);
}

// The type stays 0, so the weapon flag alone turns the plain ability into a melee weapon attack.
void melee_weapon(ability_def& def) { def.uses_weapon = 1; }
void missile_weapon(ability_def& def) {
  def.abil_type = 2;
  def.uses_weapon = 1;
}
// Unlike the plain case, this one has type 24 and an energy cost, and with them skill 20 counts.
void spell(ability_def& def) {
  def.abil_type = 24;
  def.energy_cost = 5;
}

// An attack bonus adds the same 7 to all four values, while weapon skills leave status and healing
// at 100. Per level, melee skill adds 3 damage (4 gives 112), missile skill adds 4 (3 gives 112)
// and spell skill adds 2 to all but the hit chance (5 gives 110). The all-round skill adds half
// its level to hit, rounded down, so 7 gives 3. Each lasting wound takes 5 and at most 15 count:
// 100 - 75 = 25.
INSTANTIATE_TEST_SUITE_P(
    Cases, AbilityPercentages,
    ::testing::Values(
        PercentCase{"Plain", [](char_record&, ability_def&) {}, 0, 100, 100, 100},
        PercentCase{"AttackBonus", [](char_record& u, ability_def&) { u.attack_bonus = 7; }, 7,
                    107, 107, 107},
        PercentCase{"MeleeWeaponSkill",
                    [](char_record& u, ability_def& d) {
                      melee_weapon(d);
                      u.stats_acquired[9] = 4;
                    },
                    4, 112, 100, 100},
        PercentCase{"OffHandWeapon",
                    [](char_record& u, ability_def& d) {
                      melee_weapon(d);
                      // Slot 3 holds the second weapon. The factor of 75 becomes the damage, and
                      // its distance from 100 becomes a penalty of 25 to hit.
                      u.items[3].item_type = kDagger;
                      u.stats_innate[15] = 5;  // off-hand factor 75
                    },
                    -25, 75, 100, 100},
        PercentCase{"MissileWeaponSkill",
                    [](char_record& u, ability_def& d) {
                      missile_weapon(d);
                      u.stats_acquired[12] = 3;
                    },
                    3, 112, 100, 100},
        PercentCase{"SpellSkill",
                    [](char_record& u, ability_def& d) {
                      spell(d);
                      u.stats_acquired[20] = 5;
                    },
                    0, 110, 110, 110},
        PercentCase{"AllRoundSkill", [](char_record& u, ability_def&) { u.stats_acquired[27] = 7; },
                    3, 107, 107, 107},
        PercentCase{"Blessed", [](char_record& u, ability_def&) { u.statuses[0] = 3; }, 2, 110,
                    100, 100},
        PercentCase{"Cursed", [](char_record& u, ability_def&) { u.statuses[1] = 3; }, -3, 85,
                    100, 100},
        PercentCase{"MissileCloak",
                    [](char_record& u, ability_def& d) {
                      missile_weapon(d);
                      u.statuses[10] = 2;  // for a party member the party's cloak counts
                      g_party.cloak_kind = 10;
                      // A cloak of strength 2 adds 40 damage, 20 for each step, and leaves the hit
                      // chance alone.
                      g_party.cloak_strength = 2;
                    },
                    0, 140, 100, 100},
        PercentCase{"Shocked", [](char_record& u, ability_def&) { u.statuses[42] = 1; }, 0, 85,
                    85, 85},
        PercentCase{"FourLastingWounds", [](char_record& u, ability_def&) { u.statuses[43] = 4; },
                    0, 80, 80, 80},
        PercentCase{"WoundsCountAtMostFifteen",
                    [](char_record& u, ability_def&) { u.statuses[43] = 20; }, 0, 25, 25, 25},
        PercentCase{"Trait60", [](char_record& u, ability_def&) { u.traits[60] = 2; }, -4, 96, 96,
                    96},
        PercentCase{"SpecialItems",
                    [](char_record&, ability_def&) {
                      g_party.spec_items[62] = 1;
                      g_party.spec_items[63] = 1;
                    },
                    0, 105, 105, 110},
        PercentCase{"StoryFlagHelpsAllButWeapons",
                    [](char_record&, ability_def&) { store_sdf(4, 0, 3); }, 0, 125, 125, 125},
        PercentCase{"StoryFlagAndAWeapon",
                    [](char_record&, ability_def& d) {
                      // The weapon flag is the only difference from the case before, and it
                      // removes the whole bonus of 25.
                      melee_weapon(d);
                      store_sdf(4, 0, 3);
                    },
                    0, 100, 100, 100},
        PercentCase{"CombatType",
                    [](char_record& u, ability_def&) {
                      u.creature_type = 5;
                      // The bonus comes from the creature's type record and not from the creature
                      // itself. The next case uses a type number beyond that table, which must
                      // simply add nothing.
                      g_creature_defs[5].combat_type = 2;
                    },
                    0, 130, 100, 100},
        PercentCase{"CreatureTypeOutsideTheTable",
                    [](char_record& u, ability_def&) { u.creature_type = 256; }, 0, 100, 100,
                    100},
        PercentCase{"AnItemKeepsTheResetValues",
                    [](char_record& u, ability_def&) {
                      // Attack bonus and blessing would both show in the results. That all four
                      // values stay at their defaults proves that an item ignores its user's
                      // bonuses.
                      u.attack_bonus = 7;
                      u.statuses[0] = 3;
                      g_abil_item.item_type = kWand;
                    },
                    0, 100, 100, 100}),
    [](const ::testing::TestParamInfo<PercentCase>& info) {
      return std::string(info.param.name);
    });

// ---- Power ----

TEST_F(AbilityLaunch, PowerOfAnItemIsItsLevel) {
  put_char(0, 0, 10, 10).rank = 1;
  define_ability(24, 2);
  give_to(0);
  set_abil_item(make_item(kWand, 3));  // level 4
  // Mode 1 takes the item's level of 4 as it is, and mode 0 counts it five times, as 20. The level
  // comes from the item's definition, so the 3 charges play no part.
  EXPECT_EQ(abil_power(1), 4 + 0 + 2);  // rank 1: + P / 10 + 2 x M
  EXPECT_EQ(abil_power(0), 20 + 2 + 10);
}

TEST_F(AbilityLaunch, PowerFromLevelStatisticsAndSkills) {
  char_record& user = put_char(0, 0, 10, 10);
  user.level = 10;
  user.stats_acquired[0] = 8;  // Strength
  user.stats_acquired[1] = 3;  // Dexterity
  user.stats_acquired[2] = 6;  // Intelligence
  define_ability(0, 0);        // melee, Physical
  give_to(0);
  // Mode 0 counts 2.5 for each level and 5 for each point of the statistic: 10 levels give 25 and
  // Strength 8 gives 40. Mode 1 below takes half the level and the plain statistic, 5 + 8.
  EXPECT_EQ(abil_power(0), 25 + 40);
  EXPECT_EQ(abil_power(1), 5 + 8);

  // No new give_to is needed after a change of definition, because the engine still names kAbil
  // and power reads the record at each call.
  define_ability(2, 0);  // a Physical missile counts Dexterity
  EXPECT_EQ(abil_power(1), 5 + 3);
  define_ability(24, 2);  // Fire counts Intelligence
  EXPECT_EQ(abil_power(1), 5 + 6);
  define_ability(24, 9);  // an unnamed type counts no statistic
  EXPECT_EQ(abil_power(1), 5);

  define_ability(24, 2).skill_ability_linked_to = 4;
  user.stats_innate[4] = 7;
  EXPECT_EQ(abil_power(0), 25 + 30 + 7);  // the linked skill counts once, in both modes

  // The hit bonus of 6 and the 3 from the blessed dagger count in mode 0 only. Mode 1 remains at 5
  // + 6 + 7.
  g_abil_to_hit = 6;
  user.items[2] = make_item(kDagger, 0);
  user.items[2].flags = kItemFlagBlessed;
  user.items[30] = user.items[2];  // the pack beyond slot 20 is not counted
  EXPECT_EQ(abil_power(0), 25 + 30 + 7 + 6 + 3);
  EXPECT_EQ(abil_power(1), 5 + 6 + 7);

  ability_used = 60;  // a mage spell adds the mage skill
  g_ability_defs[60] = g_ability_defs[kAbil];
  // Unlinked, so that the 7 of skill 4 does not mix with the 9 of the mage skill.
  g_ability_defs[60].skill_ability_linked_to = -1;
  user.stats_acquired[18] = 9;
  EXPECT_EQ(abil_power(1), 5 + 6 + 9);
}

TEST_F(AbilityLaunch, PowerOfAWeaponAndOfTheAbilitySlot) {
  char_record& user = put_char(0, 0, 10, 10);
  user.level = 4;
  user.stats_innate[4] = 2;
  user.stats_innate[5] = 9;
  define_ability(0, -1, 0, 1).skill_ability_linked_to = 4;
  give_to(0);
  // Level 4 gives 2, and skill 4 gives the other 2.
  EXPECT_EQ(abil_power(1), 2 + 2);  // no weapon held: the ability's own skill
  user.items[0] = make_item(kSword, 0);
  // With the sword in hand, skill 5 takes the place of the ability's own skill 4 and is not added
  // to it.
  EXPECT_EQ(abil_power(1), 2 + 9 + 3);  // the sword's ability names skill 5; level 3 dice

  g_abil_slot_used = 1;
  user.abil_slots[1].level = 3;
  // The ability slot adds 5 for each of its levels, 3 x 5 = 15.
  EXPECT_EQ(abil_power(1), 2 + 9 + 3 + 15);
  user.special_abil = 26;  // this creature's slot levels are void
  EXPECT_EQ(abil_power(1), 2 + 9 + 3);
  // Asking for the power also wipes the stored slot level, so the loss remains after the query.
  EXPECT_EQ(user.abil_slots[1].level, 0);
}

// ---- Reactions to a hit ----

TEST_F(AbilityLaunch, MissedAndParryAreShownOnce) {
  g_abil_parried[9] = 1;
  show_miss_or_parry(9);
  // A parry goes from 1, rolled, to 2, shown, so a second call can tell that nothing is left to
  // show.
  EXPECT_EQ(g_abil_parried[9], 2);
  EXPECT_EQ(g_abil_miss_shown[9], 1);
  show_miss_or_parry(10);
  // Slot 10 had no parry, so only the mark for a shown miss is set.
  EXPECT_EQ(g_abil_miss_shown[10], 1);
  show_miss_or_parry(200);  // nothing outside the table
}

TEST_F(AbilityLaunch, ARiposteHitsBackOnce) {
  put_char(0, 0, 10, 10);
  put_char(8, 1, 11, 10, 10);
  define_ability(2, 0);  // even a missile is answered by a riposte rolled for it
  give_to(0);
  // Set by hand in place of a roll, so the test does not depend on chance.
  g_abil_riposte[8] = 1;
  apply_hit_reactions(8, 12, 10);
  EXPECT_TRUE(logged("Slot 8 ripostes the attack."));
  EXPECT_TRUE(logged("Slot 0 takes 12 points of physical damage. (0 blocked.)"));
  EXPECT_EQ(g_chars[0].health, 88);
  // The value 2 marks the riposte as spent. The second call therefore leaves the health at 100 -
  // 12 = 88.
  EXPECT_EQ(g_abil_riposte[8], 2);
  apply_hit_reactions(8, 12, 10);
  EXPECT_EQ(g_chars[0].health, 88);
}

TEST_F(AbilityLaunch, SpinesHurtMeleeAttackersOnly) {
  put_char(0, 0, 10, 10);
  put_char(8, 1, 11, 10, 10).statuses[20] = 4;
  define_ability(0, 0);
  // Slot 0 is the attacker on whom the spines act. The struck creature is the first argument of
  // apply_hit_reactions.
  give_to(0);
  apply_hit_reactions(8, 30, 10);
  // Ten rolls of 1 or 2 add up to 10 to 20 points, so a health of 100 ends between 80 and 90.
  EXPECT_LE(g_chars[0].health, 90);  // ten rolls of 1..2
  EXPECT_GE(g_chars[0].health, 80);

  // Healed again, so that the missile's result does not carry the damage of the melee blow.
  g_chars[0].health = 100;
  define_ability(2, 0);
  apply_hit_reactions(8, 30, 10);
  EXPECT_EQ(g_chars[0].health, 100);
}

TEST_F(AbilityLaunch, SpecialAbilitiesStrikeBackAndStrikeHome) {
  char_record& user = put_char(0, 0, 10, 10);
  user.level = 12;
  hold_max_health(user);  // the maximum stays 100 when a status recomputes it
  char_record& foe = put_char(8, 1, 11, 10, 10);
  define_ability(0, 0);
  give_to(0);

  // The first two special abilities belong to the struck creature and hurt the attacker.
  foe.special_abil = 3;
  apply_hit_reactions(8, 30, 10);
  EXPECT_TRUE(logged("Slot 0 is sprayed by acid from the wound."));
  // The user's level 12 gives 12 / 6 + 2 = 4.
  EXPECT_EQ(user.statuses[7], 12 / 6 + 2);

  foe.special_abil = 8;
  apply_hit_reactions(8, 30, 10);
  EXPECT_TRUE(logged("Slot 0 is wounded by spines."));
  EXPECT_EQ(user.health, 94);

  // Cleared on the struck creature before the attacker gets its own, so each reaction is seen
  // alone. From here the effect runs the other way, from attacker to target.
  foe.special_abil = 0;
  user.special_abil = 12;
  apply_hit_reactions(8, 30, 10);
  EXPECT_TRUE(logged("Slot 0 overwhelms Slot 8 with terror."));
  // In whole numbers 12 / 10 is 1, so the status becomes 3.
  EXPECT_EQ(foe.statuses[36], 12 / 10 + 2);

  init_message_log();
  define_ability(2, 0);  // a missile carries none of them
  apply_hit_reactions(8, 30, 10);
  EXPECT_TRUE(log_lines().empty());
}

}  // namespace
