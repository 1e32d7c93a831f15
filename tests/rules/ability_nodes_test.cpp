// The effect nodes: each kind run to the end of a small ability on a test town, checked by the
// records it changed and its log lines; the step that advances, holds and ends the engine; the
// off-hand strike; the guards of two special abilities; bad kinds, statuses, creature types and
// teleport targets.
#include "rules/ability_nodes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "rules/ability_engine.h"
#include "rules/ability_launch.h"
#include "rules/rules_world.h"
#include "script/definitions.h"
#include "shell/frame_draw.h"
#include "shell/game_ticks.h"
#include "world/definition_records.h"
#include "world/game_state.h"
#include "world/party_record.h"

namespace {

// Every helper but define_ability works on this one record, so a test describes its ability by
// filling nodes of kAbil. The off-hand ability needs a record of its own because both are in use
// during one attack.
constexpr int16_t kAbil = 40;
constexpr int16_t kOffhandAbil = 41;
constexpr int16_t kBeast = 5;
constexpr int16_t kSword = 73;
constexpr int16_t kDagger = 74;

// The using lines make the inherited helpers public, because the lambdas in the case table and
// arm_with_two_weapons call them from outside the class.
class AbilityNodes : public qtest::RulesWorld {
 public:
  using RulesWorld::logged;
  using RulesWorld::log_lines;
  using RulesWorld::make_item;
  using RulesWorld::put_char;

  // The base fixture is set up first, and its state is then adjusted here. The creature type is
  // reset to 0 so that only the case that sets type 5 gets the extra damage.
  void SetUp() override {
    RulesWorld::SetUp();
    g_creature_defs[kBeast].sound_when_slain = -1;
    g_creature_defs[kBeast].creature_type = 0;
    // The clock moves only when a test writes it. The timing tests count from this 1000, so a wait
    // of 300 ends at 1300.
    g_now_ms = 1000;
    g_turn_passed = 0;
    define_ability();
  }

  // Ability abil with its defaults (no nodes, range 8, no linked skill): a melee attack of
  // Physical damage.
  static ability_def& define_ability(int16_t abil = kAbil) {
    ability_def& def = g_ability_defs[abil];
    init_ability_def(def);
    def.abil_type = 0;
    def.attack_type = 0;
    return def;
  }
  // Node i of kAbil: a kind, an effect type and a fixed amount.
  static ability_node& set_node(int i, int16_t kind, int16_t type = 0, int16_t amount = 0) {
    // Only these three fields are written; the rest keep what init_ability_def gave them. The
    // reference lets a caller add one more field, such as hold_abil, in the same statement. Nodes
    // that are never set stay empty, and an empty node ends the ability.
    ability_node& node = g_ability_defs[kAbil].nodes[i];
    node.node_type = kind;
    node.effect_type = type;
    node.base_amount = amount;
    return node;
  }

  // The party member in slot 0 on tile (10, 10), and a hostile level-0 creature in slot 8 on the
  // tile beside it.
  static char_record& hero() { return put_char(0, 0, 10, 10); }
  static char_record& beast(int16_t slot = 8, int32_t x = 11, int32_t y = 10) {
    char_record& ch = put_char(slot, kBeast, x, y, 10);
    ch.level = 0;
    return ch;
  }

  // The engine given kAbil by user, aimed at the centre of tile (x, y), running; every present
  // creature was hit by the launch's first roll.
  static void start(int16_t user, int32_t x, int32_t y, uint8_t roll = kRollHit) {
    // The engine is put into its running state by hand, without launch_abil, so the rolls are
    // fixed and no node runs until the test steps it. The in-use flag is down while the user,
    // ability and target are set, and goes up last, as in the launch test below.
    g_abil_in_use = 0;
    reset_abil_engine();
    set_abil_user(user);
    ability_used = kAbil;
    // A tile is 256 units wide, so tile 11 has its centre at 11 * 256 + 128 = 2944.
    g_abil_target_loc = {x * 256 + 128, y * 256 + 128};
    // All slots get the same first roll, the user's included. A test that wants another result for
    // one slot must write it after start, or it is overwritten here. The second rolls, used by the
    // off-hand strike, are not set.
    for (int16_t i = 0; i < kCharSlots; ++i) g_abil_roll1[i] = roll;
    g_abil_in_use = 1;
    g_abil_running = 1;
  }
  // Steps the engine until the ability ends (at most 100 steps); the steps taken.
  static int run_to_end() {
    // The clock stands still inside this loop, so a node that holds for time would never be
    // released. The limit of 100 turns that into a failed check on g_abil_running instead of an
    // endless loop.
    int steps = 0;
    while (g_abil_running && steps < 100) {
      run_abil_node();
      ++steps;
    }
    return steps;
  }
};

// ---- Each kind on a small ability ----

struct KindCase {
  // This becomes part of the test's name, so it must be unique in the table and made of letters,
  // digits or underscores.
  const char* name;
  int16_t kind;
  int16_t type;
  int16_t amount;
  std::function<void()> setup;  // after the hero and the beast are placed
  // The slot's position is read after setup has run, so setup may itself place the character that
  // is aimed at.
  int16_t aim_slot;             // the character aimed at (its tile)
  std::function<void()> check;
  const char* expected_line;  // "" none
};

class NodeKind : public AbilityNodes, public ::testing::WithParamInterface<KindCase> {};

TEST_P(NodeKind, RunsToTheEnd) {
  const KindCase& c = GetParam();
  hero();
  beast();
  // Slot 1 serves as the friendly target and as the witness that blows at foes spare the party.
  put_char(1, 0, 9, 10);  // a second party member
  set_node(0, c.kind, c.type, c.amount);
  // The target given here is a placeholder. start has to come before setup because it resets the
  // engine and fills the rolls, and several setups then change a roll, the miss percentage or the
  // summoned slot.
  start(0, 0, 0);
  c.setup();
  const pos_record& aim = g_chars[c.aim_slot].pos;
  g_abil_target_loc = {aim.tile_x * 256 + 128, aim.tile_y * 256 + 128};
  run_to_end();
  EXPECT_EQ(g_abil_running, 0);
  EXPECT_EQ(g_abil_in_use, 0);
  c.check();
  // An empty line only skips this check; it does not require the log to be empty. A case that
  // needs silence checks log_lines itself.
  if (c.expected_line[0] != '\0') {
    EXPECT_TRUE(logged(c.expected_line)) << ::testing::PrintToString(log_lines());
  }
}

void nothing() {}

// In these cases slot 0 is the user, slot 1 its companion and slot 8 the foe beside it. Characters
// start with 100 health, so a plain hit of 10 leaves 90 and a critical one, 10 + 5, leaves 85.
const KindCase kKindCases[] = {
    {"AttackHits", 0, 0, 10, [] { g_abil_miss_pct[8] = 25; }, 8,
     [] {
       // The 25 in g_abil_miss_pct shows up in the log as 100 - 25 = 75 percent. It does not
       // decide the result, which comes from the roll already stored by start.
       EXPECT_EQ(g_chars[8].health, 90);
       EXPECT_EQ(g_chars[8].last_attacker, 0);
     },
     "Slot 0 attacks Slot 8. (75%)"},
    {"AttackCriticalAddsHalf", 0, 0, 10, [] { g_abil_roll1[8] = kRollCritical; }, 8,
     [] { EXPECT_EQ(g_chars[8].health, 85); }, "Slot 8 takes 15 points of physical damage. (0 blocked.)"},
    {"AttackMissesOnItsRoll", 0, 0, 10, [] { g_abil_roll1[8] = kRollMiss; }, 8,
     [] { EXPECT_EQ(g_chars[8].health, 100); }, "Slot 0 attacks Slot 8. (100%)"},
    {"AttackFailsItsNodeRoll", 0, 0, 10,
     [] { g_ability_defs[kAbil].nodes[0].probability = 0; }, 8,
     [] {
       // Health alone could not tell this from a missed attack. The empty log does: a miss still
       // writes its attack line, while a node that fails its own probability writes nothing.
       EXPECT_EQ(g_chars[8].health, 100);
       EXPECT_TRUE(AbilityNodes::log_lines().empty());
     },
     ""},
    {"SpeciesFiveTakesHalfAgain", 0, 0, 10, [] { g_creature_defs[kBeast].creature_type = 5; }, 8,
     [] { EXPECT_EQ(g_chars[8].health, 85); }, ""},
    {"StatusOnHit", 1, 6, 4, nothing, 8, [] { EXPECT_EQ(g_chars[8].statuses[6], 4); }, ""},
    {"RoachBiteWounds", 1, 43, 2, nothing, 8, [] { EXPECT_EQ(g_chars[8].statuses[43], 2); },
     "The roach bite leaves a painful, festering wound."},
    {"StatusMissShowsNothingGiven", 1, 6, 4, [] { g_abil_roll1[8] = kRollMiss; }, 8,
     [] { EXPECT_EQ(g_chars[8].statuses[6], 0); }, ""},
    {"VenomAndBlessings", 8, 0, 0, nothing, 8,
     [] {
       // The node carries type 0 and amount 0, so the strengths 2 and 10 come from the kind
       // itself, and both the venom and the blessings land on the character aimed at.
       EXPECT_EQ(g_chars[8].statuses[6], 2);
       for (int s : {0, 4, 20, 21, 24}) EXPECT_EQ(g_chars[8].statuses[s], 10) << s;
     },
     ""},
    {"HealTarget", 20, 0, 10, [] { g_chars[1].health = 50; }, 1,
     [] { EXPECT_EQ(g_chars[1].health, 60); }, "Slot 1 is healed for 10."},
    {"StatusToTarget", 21, 2, 5, nothing, 1, [] { EXPECT_EQ(g_chars[1].statuses[2], 5); }, ""},
    {"CureHostile", 22, 0, 1, [] { g_chars[1].statuses[6] = 5; g_chars[1].statuses[5] = 3; }, 1,
     [] {
       EXPECT_EQ(g_chars[1].statuses[6], 0);
       EXPECT_EQ(g_chars[1].statuses[5], 3);  // one point of strength cures one status
     },
     "Slot 1 is cured."},
    {"CureMental", 23, 0, 2, [] { g_chars[1].statuses[37] = 5; g_chars[1].statuses[36] = 9; }, 1,
     [] {
       // With strength 2 both statuses are reached, but not equally: 37 drops from 5 to 0, while
       // 36 drops from 9 only to 1.
       EXPECT_EQ(g_chars[1].statuses[37], 0);
       EXPECT_EQ(g_chars[1].statuses[36], 1);
     },
     ""},
    {"EnergyToTarget", 24, 0, 10, [] { g_chars[1].max_energy = 20; }, 1,
     [] { EXPECT_EQ(g_chars[1].energy, 10); }, "Slot 1 gains 10 energy."},
    {"HealAlliesInReachNotFoes", 40, 0, 10,
     [] {
       g_chars[0].health = 50;
       g_chars[1].health = 50;
       g_chars[8].health = 50;
       AbilityNodes::put_char(2, 0, 30, 30).health = 50;  // out of reach
     },
     0,
     [] {
       EXPECT_EQ(g_chars[0].health, 60);
       EXPECT_EQ(g_chars[1].health, 60);
       // The foe is one tile from the aim point, nearer than the reach that matters for slot 2, so
       // its unchanged health shows the choice of side and not of distance.
       EXPECT_EQ(g_chars[8].health, 50);
       EXPECT_EQ(g_chars[2].health, 50);
     },
     ""},
    {"HealAlliesSkipsNeutrals", 40, 0, 10,
     [] { AbilityNodes::put_char(9, kBeast, 12, 12, 4).health = 50; }, 0,
     [] { EXPECT_EQ(g_chars[9].health, 50); }, ""},
    {"StatusToAllies", 41, 2, 3, nothing, 0,
     [] {
       EXPECT_EQ(g_chars[0].statuses[2], 3);
       EXPECT_EQ(g_chars[1].statuses[2], 3);
       EXPECT_EQ(g_chars[8].statuses[2], 0);
     },
     ""},
    {"FoesInReachAreHit", 60, 0, 10, [] { AbilityNodes::beast(9, 12, 12); }, 8,
     [] {
       EXPECT_EQ(g_chars[8].health, 90);
       EXPECT_EQ(g_chars[9].health, 90);
       EXPECT_EQ(g_chars[1].health, 100);
     },
     ""},
    {"FoesInReachMissedOnTheirRoll", 60, 0, 10, [] { g_abil_roll1[8] = kRollMiss; }, 8,
     [] { EXPECT_EQ(g_chars[8].health, 100); }, ""},
    {"StatusToFoesInReach", 61, 6, 4, nothing, 8, [] { EXPECT_EQ(g_chars[8].statuses[6], 4); },
     ""},
    {"AreaHitsFoesAroundTheAimPoint", 100, 0, 10,
     [] {
       // The aim point is on tile 11, so this foe is 5 tiles away and still inside the area, while
       // the next one is 14 tiles away.
       AbilityNodes::beast(9, 16, 10);
       AbilityNodes::beast(10, 25, 10);  // far from the aim point
     },
     8,
     [] {
       EXPECT_EQ(g_chars[8].health, 90);
       EXPECT_EQ(g_chars[9].health, 90);
       EXPECT_EQ(g_chars[10].health, 100);
     },
     ""},
    {"HealUser", 120, 0, 10, [] { g_chars[0].health = 50; }, 8,
     [] { EXPECT_EQ(g_chars[0].health, 60); }, "Slot 0 is healed for 10."},
    {"StatusToUser", 121, 0, 4, nothing, 8, [] { EXPECT_EQ(g_chars[0].statuses[0], 4); }, ""},
    {"PartyWideStatusSetsTheCloak", 121, 15, 3, nothing, 8,
     [] {
       // This status is kept in the party record: the node's effect type becomes the kind of cloak
       // and its amount the strength.
       EXPECT_EQ(g_party.cloak_kind, 15);
       EXPECT_EQ(g_party.cloak_strength, 3);
     },
     ""},
    {"CureUser", 122, 0, 1, [] { g_chars[0].statuses[6] = 2; }, 8,
     [] { EXPECT_EQ(g_chars[0].statuses[6], 0); }, ""},
    {"SpeedUp", 123, 0, 3, [] { g_chars[0].action_points = 1000; }, 8,
     [] { EXPECT_EQ(g_chars[0].action_points, 4000); }, ""},
    {"EnergyToUser", 125, 0, 7, [] { g_chars[0].max_energy = 20; }, 8,
     [] { EXPECT_EQ(g_chars[0].energy, 7); }, ""},
    {"WithoutAPetNoPetHeal", 167, 0, 10, nothing, 8, nothing,
     "You can't cast this spell unless you have a pet."},
    {"StatusToTheSummoned", 176, 2, 6, [] { g_abil_summoned = 1; }, 8,
     [] { EXPECT_EQ(g_chars[1].statuses[2], 6); }, ""},
    {"OlvaniKnowledge", 175, 0, 0, nothing, 8, [] { EXPECT_EQ(g_party.spec_items[64], 1); },
     "Your mind fills with valuable knowledge about the olvani!"},
    {"LessonRaisesASkill", 175, 3, 0, [] { g_chars[0].stats_acquired[22] = 4; }, 8,
     [] { EXPECT_EQ(g_chars[0].stats_acquired[22], 5); }, ""},
    {"RitualFlags", 180, 0, 0, [] { store_sdf(301, 1, 3); store_sdf(305, 4, 7); }, 8,
     [] {
       EXPECT_EQ(get_sdf(301, 0), 1);
       EXPECT_EQ(get_sdf(301, 1), 5);
       // Setup stored 7 here, so reading 0 proves that the node cleared the flag and did not
       // merely leave it alone.
       EXPECT_EQ(get_sdf(305, 4), 0);
       EXPECT_EQ(get_sdf(305, 5), 10);
     },
     ""},
    {"TeleportToTheAimTile", 174, 0, 0, [] { AbilityNodes::put_char(2, 0, 15, 12); }, 2,
     [] {
       // The aim tile holds slot 2: the first free neighbour in direction order (north).
       EXPECT_EQ(g_chars[0].pos.tile_x, 15);
       EXPECT_EQ(g_chars[0].pos.tile_y, 11);
     },
     ""},
    {"UndefinedKind", 10, 0, 0, nothing, 8, nothing, "Undefined node in ability."},
    {"KindAboveTheTable", 181, 0, 0, nothing, 8, nothing, "Undefined node in ability."},
    {"StatusOutOfRange", 21, 60, 3, nothing, 1, nothing, "Error: Status type out of range."},
    {"SummonedTypeOutOfRange", 163, 300, 5, nothing, 8, nothing,
     "Error: Creature type out of range."},
};

INSTANTIATE_TEST_SUITE_P(Kinds, NodeKind, ::testing::ValuesIn(kKindCases),
                         [](const ::testing::TestParamInfo<KindCase>& info) {
                           return std::string(info.param.name);
                         });

// ---- The step ----

TEST_F(AbilityNodes, SpentRequireHitNodeLetsTheNextOneRun) {
  hero();
  beast();
  // The node demands a hit and all rolls are misses, so it is spent without being carried out.
  set_node(0, 0, 0, 10).require_hit = 1;
  set_node(1, 121, 2, 3);
  start(0, 11, 10, kRollMiss);
  run_to_end();
  EXPECT_EQ(g_chars[8].health, 100);
  // An ordinary missed attack would log this line, so its absence shows that the node never
  // reached the attack.
  EXPECT_FALSE(logged("Slot 0 attacks Slot 8. (100%)"));
  EXPECT_EQ(g_chars[0].statuses[2], 3);
}

TEST_F(AbilityNodes, TrainingWindowSpendsTheNode) {
  hero().stats_acquired[5] = 3;
  beast();
  // The training windows below are measured against this skill, which the hero has at 3. By
  // default an ability has no linked skill.
  g_ability_defs[kAbil].skill_ability_linked_to = 5;
  set_node(0, 121, 2, 3).min_training = 4;
  // Training 3 is shut out by a maximum of 3 but admitted by a minimum of 3, so the window is min
  // <= training < max. Of the three nodes only the last one acts.
  set_node(1, 121, 4, 3).max_training = 3;
  set_node(2, 121, 0, 3).min_training = 3;
  start(0, 11, 10);
  run_to_end();
  EXPECT_EQ(g_chars[0].statuses[2], 0);
  EXPECT_EQ(g_chars[0].statuses[4], 0);
  EXPECT_EQ(g_chars[0].statuses[0], 3);
}

TEST_F(AbilityNodes, EmptyNodeEndsTheAbilityAndPassesATownTurn) {
  hero();
  // Node 1 is left empty, and reaching it is what ends the ability and passes the turn.
  set_node(0, 160);
  start(0, 12, 12);
  run_to_end();
  EXPECT_EQ(g_abil_running, 0);
  EXPECT_EQ(g_turn_passed, 1);
}

TEST_F(AbilityNodes, TwelveUsedNodesEndWithoutATownTurn) {
  hero();
  for (int i = 0; i < kAbilityNodes; ++i) set_node(i, 160);
  start(0, 12, 12);
  const int steps = run_to_end();
  // Each of the twelve nodes takes one step, and a thirteenth finds the list used up. That way of
  // ending does not pass a turn, unlike reaching an empty node.
  EXPECT_EQ(steps, 13);
  EXPECT_EQ(g_abil_running, 0);
  EXPECT_EQ(g_turn_passed, 0);
}

TEST_F(AbilityNodes, LaunchRunsAShortAbilityAtOnce) {
  hero();
  set_node(0, 121, 2, 3);
  g_abil_in_use = 0;
  reset_abil_engine();
  set_abil_user(0);
  ability_used = kAbil;
  set_abil_target_loc(12 * 256 + 128, 12 * 256 + 128);
  g_abil_in_use = 1;
  // No run_to_end follows, so launch_abil itself must carry out node 0, reach the empty node after
  // it and clear both flags before it returns.
  launch_abil();
  EXPECT_EQ(g_chars[0].statuses[2], 3);
  EXPECT_EQ(g_abil_in_use, 0);
  EXPECT_EQ(g_abil_running, 0);
}

TEST_F(AbilityNodes, WaitNodeHoldsForItsMilliseconds) {
  hero();
  // This kind takes its milliseconds from the effect type, not from the amount. hold_abil keeps
  // the engine on the node until they have passed.
  set_node(0, 165, 300).hold_abil = 1;
  set_node(1, 121, 2, 3);
  start(0, 12, 12);
  // Repeated steps without any change of the clock must not use up the wait: the engine stays on
  // node 0.
  for (int i = 0; i < 10; ++i) run_abil_node();
  EXPECT_EQ(g_abil_node, 0);
  g_now_ms = 1299;
  run_abil_node();
  EXPECT_EQ(g_chars[0].statuses[2], 0);
  // At 1000 + 300 the wait is over, and the same call that releases it also carries out node 1.
  g_now_ms = 1300;
  run_abil_node();
  EXPECT_EQ(g_chars[0].statuses[2], 3);
}

TEST_F(AbilityNodes, ShakeHoldsWhileItLastsButNeverPastFiveSeconds) {
  hero();
  // Here the amount is the duration. 30000 is cut to 5000, so the hold ends at 1000 + 5000 = 6000
  // and is still in force at 5999.
  set_node(0, 161, 0, 30000).hold_abil = 1;
  set_node(1, 121, 2, 3);
  start(0, 12, 12);
  run_abil_node();
  EXPECT_TRUE(abil_node_waiting());
  g_now_ms = 5999;
  run_abil_node();
  EXPECT_EQ(g_chars[0].statuses[2], 0);
  g_now_ms = 6000;
  run_abil_node();
  EXPECT_EQ(g_chars[0].statuses[2], 3);
  // The screen must be back in its place once the hold is cut short, although the shake asked for
  // far longer.
  EXPECT_EQ(g_shake_offset.x, 0);
  EXPECT_EQ(g_shake_offset.y, 0);
}

TEST_F(AbilityNodes, ShortShakeEndsByItself) {
  hero();
  set_node(0, 161, 0, 200).hold_abil = 1;
  start(0, 12, 12);
  run_abil_node();
  // No step is run between these checks, so the answer follows the clock alone: still waiting at
  // 1199, finished at 1000 + 200 = 1200.
  g_now_ms = 1199;
  EXPECT_TRUE(abil_node_waiting());
  g_now_ms = 1200;
  EXPECT_FALSE(abil_node_waiting());
}

TEST_F(AbilityNodes, TwoThousandStepsEndAHeldAbility) {
  hero();
  // The clock is never advanced, so this wait cannot run out, and only the count of steps can end
  // the ability.
  set_node(0, 165, 30000).hold_abil = 1;
  start(0, 12, 12);
  // run_to_end gives up after 100 steps, so the test needs its own loop. It stops one step short
  // to show that the 2000th step, and no earlier one, ends the ability.
  for (int i = 0; i < 1999 && g_abil_running; ++i) run_abil_node();
  EXPECT_EQ(g_abil_running, 1);
  run_abil_node();
  EXPECT_EQ(g_abil_running, 0);
  EXPECT_EQ(g_abil_in_use, 0);
}

TEST_F(AbilityNodes, RaisedDamagePercentServesLaterNodes) {
  hero();
  beast();
  // The amount is added to a starting 100 percent, and the result is still in force when node 1
  // strikes.
  set_node(0, 164, 0, 100);
  set_node(1, 0, 0, 10);
  start(0, 11, 10, kRollCritical);
  run_to_end();
  // 10 at 200 % = 20, then the critical hit: 30.
  EXPECT_EQ(g_chars[8].health, 70);
}

TEST_F(AbilityNodes, SureCriticalTurnsAHitIntoACriticalOne) {
  hero();
  beast();
  // start stored plain hits, so the 15 points of damage, 10 + 5, can only come from this node's
  // effect on the later attack.
  set_node(0, 168);
  set_node(1, 0, 0, 10);
  start(0, 11, 10);
  run_to_end();
  EXPECT_EQ(g_chars[8].health, 85);
}

// The hero holds a weapon whose melee attack is kAbil (a blow of 10) and an off-hand weapon of
// variety 3 whose ability strikes for 7; its skills give the off hand full strength.
void arm_with_two_weapons(char_record& h) {
  // This rewrites shared definitions as well as the hero, and must run before start. Item place 0
  // holds the main weapon and place 3 the off-hand one.
  g_item_defs[kSword].variety = 3;
  g_item_defs[kSword].ability = kAbil;
  g_item_defs[kDagger].variety = 3;
  g_item_defs[kDagger].ability = kOffhandAbil;
  h.items[0] = AbilityNodes::make_item(kSword);
  h.items[3] = AbilityNodes::make_item(kDagger);
  // 65 + 2 x 13 + 3 x 3: the off-hand factor is 100 percent.
  h.stats_acquired[15] = 13;
  h.traits[22] = 3;
  g_ability_defs[kAbil].uses_weapon = 1;
  AbilityNodes::set_node(0, 0, 0, 10);
  // define_ability resets the whole record, so it comes before the fields are filled in. The node
  // is written directly because set_node reaches only kAbil.
  ability_def& off = AbilityNodes::define_ability(kOffhandAbil);
  off.uses_weapon = 1;
  off.nodes[0].node_type = 0;
  off.nodes[0].base_amount = 7;
}

TEST_F(AbilityNodes, OffHandWeaponStrikesAgainWithTheSecondRoll) {
  arm_with_two_weapons(hero());
  beast();
  start(0, 11, 10);
  // start leaves the second rolls alone, so the off-hand strike's result is chosen here,
  // separately from the main blow's.
  g_abil_roll2[8] = kRollHit;
  run_to_end();
  EXPECT_EQ(g_chars[8].health, 100 - 10 - 7);
}

TEST_F(AbilityNodes, OffHandStrikeMissesWhenItsRollMissed) {
  arm_with_two_weapons(hero());
  beast();
  start(0, 11, 10);
  g_abil_roll2[8] = kRollMiss;
  run_to_end();
  // Only the main blow's 10 is taken off; its hit does not carry over to the off hand.
  EXPECT_EQ(g_chars[8].health, 90);
}

TEST_F(AbilityNodes, MindCloudingFoeTurnsTheAttackAside) {
  hero();
  beast().special_abil = 23;
  set_node(0, 0, 0, 10);
  start(0, 11, 10);
  run_to_end();
  EXPECT_EQ(g_chars[8].health, 100);
  EXPECT_TRUE(logged("Something clouds your mind. The attack is turned aside."));
}

TEST_F(AbilityNodes, EnlightenedUserSeesThroughTheCloud) {
  // This status is the only difference from the test before, so it alone accounts for the blow
  // landing.
  hero().statuses[25] = 5;
  beast().special_abil = 23;
  set_node(0, 0, 0, 10);
  start(0, 11, 10);
  run_to_end();
  EXPECT_EQ(g_chars[8].health, 90);
}

TEST_F(AbilityNodes, NetherFoeLetsTheBlowPassThrough) {
  hero();
  beast().special_abil = 24;
  set_node(0, 0, 0, 10);
  start(0, 11, 10);
  run_to_end();
  EXPECT_EQ(g_chars[8].health, 100);
  EXPECT_TRUE(logged(
      "Your foe is partially in the nether realms. Your blow passes through its target."));
}

// An area around a party member: friendly fire reaches the party only on Hard and Torment, only
// for the kinds that allow it, and no area kind acts outdoors.
TEST_F(AbilityNodes, AreaFriendlyFireByDifficultyKindAndPlace) {
  struct Case {
    int16_t mode;
    int16_t difficulty;
    int16_t kind;
    int16_t health;  // of the party member in the area afterwards
  };
  // A hit of 10 on a party member: x 3/2 on Hard, x 2 on Torment.
  const Case cases[] = {
      {kModeTown, 1, 100, 100},    {kModeTown, 2, 100, 85},     {kModeTown, 3, 100, 80},
      {kModeTown, 2, 104, 100},    {kModeCombat, 2, 100, 85},   {kModeOutdoors, 2, 100, 100},
      {kModeTown, 2, 60, 100},
  };
  for (const Case& c : cases) {
    // The fixture is set up once for all the cases, so each round places both characters afresh.
    // Without that, slot 1 would carry its lost health from one case into the next.
    hero();
    put_char(1, 0, 14, 14);
    g_game_mode = c.mode;
    g_party.difficulty = c.difficulty;
    set_node(0, c.kind, 0, 10);
    start(0, 14, 14);
    run_to_end();
    EXPECT_EQ(g_chars[1].health, c.health) << c.mode << " " << c.difficulty << " " << c.kind;
  }
}

TEST_F(AbilityNodes, SummonsOutdoorsWandersAway) {
  hero();
  g_game_mode = kModeOutdoors;
  set_node(0, 162, 3, 10);
  start(0, 11, 10);
  run_abil_node();
  EXPECT_TRUE(logged("You summon a pet. It wanders away."));
}

TEST_F(AbilityNodes, SummonWithNoFreeSlotFails) {
  hero();
  // All creature slots are filled, each creature on a tile of its own: slot 8 goes to (8, 20) and
  // slot 65 would go to (5, 21).
  for (int16_t i = kFirstCreatureSlot; i < kCharSlots; ++i) beast(i, i % 60, 20 + i / 60);
  set_node(0, 163, kBeast, 10);
  set_node(1, 121, 2, 3);
  start(0, 12, 12);
  run_to_end();
  EXPECT_TRUE(logged("Spell Failed: Too many creatures already around."));
  // -1 stands for no summoned creature, in the same variable that the kind giving a status to the
  // summoned one reads.
  EXPECT_EQ(g_abil_summoned, -1);
  EXPECT_EQ(g_chars[0].statuses[2], 3);  // the ability goes on
}

TEST_F(AbilityNodes, TeleportBeyondThirtySquaresOfTheGroupIsRefusedInCombat) {
  hero();
  // This companion is the group that the distance is measured from: tile (40, 40) lies 38 squares
  // from it on each axis, well past 30.
  put_char(1, 0, 2, 2);
  g_game_mode = kModeCombat;
  set_node(0, 174);
  start(0, 40, 40);
  run_to_end();
  EXPECT_TRUE(logged("You can't teleport more than 30 spaces from your group."));
  EXPECT_EQ(g_chars[0].pos.tile_x, 10);
}

TEST_F(AbilityNodes, TeleportWithoutAnAimPointIsRefused) {
  hero();
  set_node(0, 174);
  start(0, 12, 12);
  // start always stores a tile's centre, so the missing aim point has to be written after it.
  g_abil_target_loc = {-1, -1};
  run_to_end();
  EXPECT_TRUE(logged("Error: Teleport target out of range."));
  EXPECT_EQ(g_chars[0].pos.tile_x, 10);
}

TEST_F(AbilityNodes, LeapLandsBesideTheTarget) {
  hero();
  beast(8, 15, 15);
  set_node(0, 4);
  start(0, 15, 15);
  run_to_end();
  const pos_record& p = g_chars[0].pos;
  // The exact landing tile is left open; it must lie within two squares of the foe, and not on the
  // foe's own tile, which is occupied.
  EXPECT_LE(std::abs(p.tile_x - 15), 2);
  EXPECT_LE(std::abs(p.tile_y - 15), 2);
  EXPECT_FALSE(p.tile_x == 15 && p.tile_y == 15);
}

}  // namespace
