// Monster decisions and ability actions on a blank town in combat: closing in and striking,
// fleeing, shooting when the way is blocked, the threat memory choosing whom to strike, the
// decision cap, the when-to-use rules, the missile shots and the fights out of sight.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "rules/ability_engine.h"
#include "rules/combat_rounds.h"
#include "rules/monster_ai.h"
#include "rules/threat_memory.h"
#include "rules/walk_fixture.h"
#include "shell/missiles.h"
#include "shell/shell_feedback.h"
#include "world/anim_record.h"
#include "world/char_actions.h"
#include "world/definition_records.h"
#include "world/game_state.h"
#include "world/visual_records.h"

namespace {

using qtest::log_lines;
using qtest::WalkTown;

// Runs monster decisions and ability actions on an empty town and reads the outcome from the
// character records and the globals of the ability engine. The fixture defines three abilities and
// clears what an earlier action may have left in use; a test then places creature and party,
// rebuilds the derived maps where needed, and makes a single decision. That decision picks a foe
// and either starts a walk or starts an ability, so most tests check both sides. Shots, fleeing
// and fights out of sight are also called directly, without a decision before them.
constexpr int16_t kMonster = 9;
constexpr int16_t kClaw = 1;   // melee, range 1
constexpr int16_t kSpit = 3;   // missile shot, range 8
constexpr int16_t kHeal = 16;  // friendly

class MonsterAi : public WalkTown {
 protected:
  // The ability engine is shared by all characters, so it has to be idle at the start; with an
  // ability marked as in use a monster would just wait. Combat is the default mode, and tests of
  // other modes change it themselves.
  void SetUp() override {
    WalkTown::SetUp();
    define(kClaw, 0, 1, 0);
    define(kSpit, 2, 8, 0);
    // Rule 9 is one that monsters never apply, so the heal stays out of their choices unless a
    // test replaces the rule.
    define(kHeal, 10, 4, 9);
    g_abil_in_use = 0;
    reset_abil_engine();
    clear_missiles();
    g_cur_actor = -1;
    g_game_mode = kModeCombat;
  }

  static void define(int16_t a, int16_t type, int16_t range, int16_t when_use) {
    ability_def& def = g_ability_defs[a];
    def.abil_type = type;
    // Types below 10 are attacks and get damage type 0; the others get -1, which stands for no
    // harm.
    def.attack_type = type < 10 ? int16_t{0} : int16_t{-1};  // physical harm, or a blessing
    def.range = range;
    def.when_use = when_use;
  }

  // A hostile creature with the claw in slot 0 and eight action points.
  static char_record& monster(int32_t x, int32_t y) {
    // Calling this again places the same slot anew, so a reference from an earlier call stays
    // valid and names the moved creature. The last argument is the attitude, 12 for a hostile one.
    char_record& ch = stand(kMonster, x, y, 12);
    ch.abil_slots[0].num = kClaw;
    // Action points are kept in thousandths, so 8000 is eight points.
    ch.action_points = 8000;
    ch.courage = 50;
    ch.aggression = 100;
    // The flee message is compared with this name, so it must follow the slot number.
    std::snprintf(ch.name, sizeof ch.name, "Slot %d", kMonster);
    return ch;
  }
  static char_record& member(int16_t slot, int32_t x, int32_t y) {
    char_record& ch = stand(slot, x, y, 0);
    ch.action_points = 8000;
    return ch;
  }
};

// Five squares are too far for a claw of range 1, so the first decision can only be a walk. From
// the square alongside, the second one is a strike.
TEST_F(MonsterAi, ACreatureClosesInThenStrikes) {
  char_record& m = monster(10, 10);
  member(0, 15, 10);
  rebuild_all();
  run_monster_ai(kMonster);
  EXPECT_EQ(m.foe_target, 0);
  EXPECT_TRUE(char_is_moving(m));
  EXPECT_EQ(g_abil_in_use, 0);

  // Arrived next to its foe, it strikes with the claw.
  monster(14, 10);
  m.foe_target = 0;
  rebuild_all();
  run_monster_ai(kMonster);
  EXPECT_EQ(g_abil_in_use, 1);
  EXPECT_EQ(g_abil_user, kMonster);
  EXPECT_EQ(ability_used, kClaw);
  // Slot 0 is where monster() put the claw.
  EXPECT_EQ(g_abil_slot_used, 0);
  EXPECT_EQ(m.anim.type, kAnimAction);
  EXPECT_EQ(get_threat(0, kMonster), 10);  // the struck one remembers its attacker
}

TEST_F(MonsterAi, AMonsterWithAForeignAbilityInUseWaits) {
  char_record& m = monster(14, 10);
  member(0, 15, 10);
  rebuild_all();
  // No user is set, so the ability belongs to somebody else. The monster must leave before it
  // picks a foe and before the decision is counted.
  g_abil_in_use = 1;
  run_monster_ai(kMonster);
  EXPECT_EQ(m.foe_target, -1);
  EXPECT_EQ(m.ai_calls, 0);
}

TEST_F(MonsterAi, WhenTheWayIsBlockedItShoots) {
  char_record& m = monster(10, 10);
  // Each slot is tried by a small chance in each pass; four make the choice all but sure.
  for (int16_t s = 2; s < 6; ++s) m.abil_slots[s].num = kSpit;
  member(0, 15, 10);
  // A ditch nobody can cross (walls to walking only) fences the creature in.
  for (int32_t y = 0; y < 64; ++y) g_blocked_map[12 * kWalkMapSize + y] = 1;
  // The wall fills column 12, between the creature at 10 and its foe at 15. It stops walking but
  // not sight, and five squares lie within the range of 8 of the spit.
  run_monster_ai(kMonster);
  EXPECT_FALSE(char_is_moving(m));
  EXPECT_EQ(ability_used, kSpit);
  // Which of the four slots is chosen depends on the rolls, so any slot from 2 up is accepted.
  EXPECT_GE(g_abil_slot_used, 2);
  EXPECT_EQ(m.ai_choice, g_abil_slot_used);
  EXPECT_EQ(m.anim.type, kAnimAction);
}

TEST_F(MonsterAi, TheHeaviestThreatNextToItIsStruck) {
  char_record& m = monster(10, 10);
  member(0, 11, 10);
  member(1, 9, 10);
  rebuild_all();
  // The present foe is the lesser threat, 5 against 40. Both members stand next to the creature,
  // so distance does not decide, and the foe has to change.
  m.foe_target = 0;
  add_threat(kMonster, 0, 5);
  add_threat(kMonster, 1, 40);
  run_monster_ai(kMonster);
  EXPECT_EQ(m.foe_target, 1);
  EXPECT_EQ(ability_used, kClaw);
  EXPECT_EQ(g_abil_target_loc.x, g_chars[1].pos.x);
}

TEST_F(MonsterAi, TheThirtiethDecisionEndsTheTurn) {
  char_record& m = monster(10, 10);
  member(0, 11, 10);
  rebuild_all();
  // The call below is therefore the thirtieth. The cap keeps a creature that can neither act nor
  // finish from deciding for ever; here it ends the turn even with a foe in reach.
  m.ai_calls = 29;
  run_monster_ai(kMonster);
  EXPECT_EQ(m.action_points, 0);
  EXPECT_EQ(g_abil_in_use, 0);
}

TEST_F(MonsterAi, ACharmedMemberOnlyStrikesWithItsWeapon) {
  char_record& pc = member(1, 10, 10);
  pc.attitude = 0;
  pc.statuses[35] = 3;  // charmed: it fights the party
  pc.aggression = 100;
  // The weapon gives its ability through the item definition, and item slot 0 supplies ability
  // slot 0.
  g_item_defs[7].ability = kClaw;
  pc.items[0].item_type = 7;
  // The other slots are filled with spit, so a choice that looked beyond the weapon would be
  // likely to show.
  for (int16_t s = 2; s < kCharAbilSlots; ++s) pc.abil_slots[s].num = kSpit;
  member(0, 11, 10);
  rebuild_all();
  run_monster_ai(1);
  EXPECT_EQ(pc.foe_target, 0);
  EXPECT_EQ(g_abil_slot_used, 0);
  EXPECT_EQ(ability_used, kClaw);
}

TEST_F(MonsterAi, ATerrifiedCreatureRunsFromItsFoe) {
  char_record& m = monster(10, 10);
  // Status 36 is terror. It outranks an attack that would be possible at once, as the foe stands
  // alongside.
  m.statuses[36] = 2;
  member(0, 11, 10);
  rebuild_all();
  run_monster_ai(kMonster);
  EXPECT_TRUE(char_is_moving(m));
  EXPECT_EQ(g_abil_in_use, 0);
}

TEST_F(MonsterAi, OutOfCombatAHostileInSightStartsCombat) {
  // In town mode the creature still picks the party member as its foe and walks, but the decision
  // is not counted, because the cap belongs to combat turns.
  g_game_mode = kModeTown;
  char_record& m = monster(10, 10);
  member(0, 20, 10);
  rebuild_all();
  // Out of the party's full view it walks toward the party instead.
  run_monster_ai(kMonster);
  EXPECT_EQ(m.foe_target, 0);
  EXPECT_TRUE(char_is_moving(m));
  EXPECT_EQ(m.ai_calls, 0);
}

// ---- Fleeing ----

struct flee_case {
  const char* name;
  // A foe of -1 means none. The species goes into the creature definition and the other values
  // into the record.
  int16_t health, courage, species, walk_speed, foe;
  bool flees;
};

class Flee : public MonsterAi, public ::testing::WithParamInterface<flee_case> {};

// check_flee is called directly, so no decision or movement takes part. The log must hold exactly
// the one line when the creature flees and must differ from it otherwise.
TEST_P(Flee, AtTheRoundStart) {
  const flee_case& c = GetParam();
  char_record& m = monster(10, 10);
  m.health = c.health;
  m.max_health = 100;
  m.courage = c.courage;
  g_creature_defs[m.creature_type].creature_type = c.species;
  m.walk_speed = c.walk_speed;
  m.foe_target = c.foe;
  member(0, 11, 10);
  check_flee(kMonster);
  EXPECT_EQ(m.statuses[36] > 0, c.flees);
  EXPECT_EQ(log_lines() == std::vector<std::string>{"Slot 9 flees in terror!"}, c.flees);
}

// The creatures are named after their slots.
const flee_case kFleeCases[] = {
    {"FearlessHealthyStays", 100, 100, 0, 4, 0, false},
    {"NoCourageFleesAtFullHealth", 100, 0, 0, 4, 0, true},
    {"NearDeathWithLittleCourage", 10, 1, 0, 4, 0, true},
    {"NearDeathButFearless", 10, 101, 0, 4, 0, false},
    {"NoFoeNoFear", 100, 0, 0, 4, -1, false},
    {"RootedCannotFlee", 100, 0, 0, 0, 0, false},
    {"MindlessNeverFlee", 100, 0, 8, 4, 0, false},
};
// The two ends of courage are tried at full health and at a tenth of it: 0 flees even when unhurt,
// 1 gives way near death, and 101 holds out there. A missing foe, no walking speed or species 8
// rules fleeing out even at courage 0.
INSTANTIATE_TEST_SUITE_P(Cases, Flee, ::testing::ValuesIn(kFleeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonsterAi, FleeingEmboldensForNextTime) {
  char_record& m = monster(10, 10);
  m.health = 10;
  m.max_health = 100;
  m.courage = 1;
  m.foe_target = 0;
  member(0, 11, 10);
  check_flee(kMonster);
  ASSERT_GT(m.statuses[36], 0);
  // Courage rises by 30, from 1 to 31, so the same creature is less ready to flee the next time.
  EXPECT_EQ(m.courage, 31);
}

// ---- When to use an ability ----

struct usable_case {
  const char* name;
  int16_t when_use, health;
  bool usable;
};

class WhenToUse : public MonsterAi, public ::testing::WithParamInterface<usable_case> {};

// The foe stands two squares away, which matters to the rules that look at distance.
TEST_P(WhenToUse, AsTheRuleSays) {
  const usable_case& c = GetParam();
  char_record& m = monster(10, 10);
  m.health = c.health;
  m.foe_target = 0;
  member(0, 12, 10);
  rebuild_all();
  // A copy, so that changing the rule leaves the shared ability table as it was.
  ability_def def = g_ability_defs[kHeal];
  def.when_use = c.when_use;
  location point;
  // Every rule below scores 100 or never, so the roll cannot change the answer.
  EXPECT_EQ(ai_ability_usable(def, kMonster, point), c.usable);
  // Only the self heal names a point, the creature's own, and makes the creature its own friend
  // target. Under the other rules the point keeps x at -1, even when the ability may be used.
  if (c.when_use == 1 && c.usable) {
    EXPECT_EQ(m.friend_target, kMonster);
    EXPECT_EQ(point.x, m.pos.x);
  } else {
    EXPECT_EQ(point.x, -1);
  }
}

const usable_case kUsableCases[] = {
    {"AlwaysWithoutARoll", 0, 20, true},
    {"SelfHealWhenHurt", 1, 10, true},
    {"SelfHealNotWhenWell", 1, 20, false},
    {"NeverByMonsters", 9, 20, false},
    {"TargetFarEnoughForASummonNearIt", 6, 20, false},  // two squares: too near
    {"PlainUse", 12, 20, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, WhenToUse, ::testing::ValuesIn(kUsableCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One square is well within the range of 8, so the refusal comes from the foe being alongside and
// not from distance.
TEST_F(MonsterAi, AMissileIsRefusedAgainstAFoeAlongside) {
  monster(10, 10).foe_target = 0;
  member(0, 11, 10);
  location point;
  EXPECT_FALSE(ai_ability_usable(g_ability_defs[kSpit], kMonster, point));
}

// ---- Attacks ----

TEST_F(MonsterAi, ContinuingWithoutAnAbilityIsReported) {
  monster(10, 10);
  // Ability 0 counts as none, so the call must stop with a message before it looks for a target.
  ability_used = 0;
  continue_attack(kMonster);
  EXPECT_EQ(log_lines(), std::vector<std::string>{"continue_attack no abil defined"});
}

TEST_F(MonsterAi, ContinuingWithoutActionPointsLosesTheTurn) {
  char_record& m = monster(10, 10);
  // Less than one whole point. The rest is taken away too, or the creature would be asked to act
  // again without being able to.
  m.action_points = 900;
  ability_used = kClaw;
  continue_attack(kMonster);
  EXPECT_EQ(m.action_points, 0);
}

TEST_F(MonsterAi, AnUnreachableTargetIsGivenUp) {
  char_record& m = monster(10, 10);
  member(0, 15, 10);
  for (int32_t y = 0; y < 64; ++y) g_blocked_map[12 * kWalkMapSize + y] = 1;
  // These four lines build an attack that is already under way, the state in which continue_attack
  // is normally called.
  m.foe_target = 0;
  g_abil_in_use = 1;
  g_abil_user = kMonster;
  ability_used = kClaw;
  continue_attack(kMonster);
  EXPECT_EQ(m.foe_target, -1);
  EXPECT_EQ(g_abil_in_use, 0);
  // Giving up costs one point, 8000 down to 7000, so a creature cannot try for the same target
  // endlessly without paying.
  EXPECT_EQ(m.action_points, 7000);
  EXPECT_EQ(m.action_state, 0);
}

TEST_F(MonsterAi, AHostileAbilityOutsideCombat) {
  g_game_mode = kModeOutdoors;
  member(0, 10, 10);
  // The third argument is the ability slot and the fourth the ability itself. The refusal comes
  // before the engine is marked as in use.
  use_abil(0, -1, 2, kSpit);
  EXPECT_EQ(log_lines(),
            std::vector<std::string>{"Use Ability: You can't use this ability when you are outdoors."});
  EXPECT_EQ(g_abil_in_use, 0);
}

TEST_F(MonsterAi, APlayersShotAsksForItsTarget) {
  member(0, 10, 10);
  std::snprintf(g_ability_defs[kSpit].name, sizeof g_ability_defs[kSpit].name, "Spit");
  // For a party member the ability is already in use while the player picks a target, so ability
  // and slot must be stored for the later step.
  use_abil(0, -1, 2, kSpit);
  EXPECT_EQ(g_ui_state, kUiTargetCreature);
  EXPECT_EQ(g_abil_in_use, 1);
  EXPECT_EQ(ability_used, kSpit);
  EXPECT_EQ(g_abil_slot_used, 2);
  EXPECT_EQ(log_lines(),
            std::vector<std::string>{"Spit: Select target (or hit Escape to cancel)."});
}

// ---- Missiles and fights out of sight ----

TEST_F(MonsterAi, TheFirstMissileOfAVolleyFliesAtThePoint) {
  install_shell_feedback();  // what the presentation makes of it is part of the test
  monster(10, 10);
  ability_used = kSpit;
  // Places are given in 256ths of a square, and the added 128 is the middle of one. The fifth
  // argument is the number of missiles.
  fire_abil_missiles(kMonster, 0, 0, 2, 3, 15 * 256 + 128, 10 * 256 + 128);
  EXPECT_EQ(g_missiles[0].type, 0);
  EXPECT_EQ(g_missiles[0].target, (location{15 * 256 + 128, 10 * 256 + 128}));
  EXPECT_EQ(g_missiles[0].source, kSpit);
  int launched = 0;
  // An unused missile record has the type -1.
  for (const missile_record& m : g_missiles) launched += m.type >= 0;
  EXPECT_EQ(launched, 3);  // an open town: every later try sees its point
  EXPECT_EQ(g_missiles[2].frame, -2);  // the third waits two steps
}

TEST_F(MonsterAi, AnAimedConeStaysWithinItsAngle) {
  monster(10, 10);
  ability_used = kSpit;
  // Ten squares due east of the creature, so the height should hardly change on the way.
  const location target = {20 * 256, 10 * 256};
  fire_abil_missiles(kMonster, 0, 3, 4, 10, target.x, target.y);
  const char_record& u = g_chars[kMonster];
  for (const missile_record& m : g_missiles) {
    if (m.type < 0) continue;
    EXPECT_GT(m.target.x, u.pos.x);  // eastward only, toward the target
    // The permitted stray grows with the distance: a missile aimed 2560 units east may be at most
    // 512 units, two squares, off the line.
    EXPECT_LE(std::abs(m.target.y - u.pos.y), (m.target.x - u.pos.x) / 5);
  }
}

TEST_F(MonsterAi, NoAbilityNoMissiles) {
  monster(10, 10);
  ability_used = -1;
  fire_abil_missiles(kMonster, 0, 0, 0, 2, 2560, 2560);
  EXPECT_EQ(g_missiles[0].type, -1);
  EXPECT_EQ(log_lines(), std::vector<std::string>{"Error: ability_used not set for ability."});
}

TEST_F(MonsterAi, AFightOutOfSightCostsNineActionPoints) {
  char_record& a = monster(10, 10);
  a.level = 30;
  char_record& t = stand(20, 11, 10, 2);
  t.level = 1;
  t.health = t.max_health = 200;
  a.action_points = 12000;
  // The target comes first and the attacker second. The blow costs 9000, which leaves 3000 of the
  // 12000.
  resolve_offscreen_attack(20, kMonster);
  EXPECT_EQ(a.action_points, 3000);
  EXPECT_LT(t.health, 200);  // 30 levels above: always hits
  a.action_points = 8000;
  const int16_t before = t.health;
  resolve_offscreen_attack(20, kMonster);
  // 8000 does not pay for a blow, so no attack takes place and the points are forfeited.
  EXPECT_EQ(a.action_points, 0);
  EXPECT_EQ(t.health, before);
}

TEST_F(MonsterAi, PartyMemberSlotsZeroAndOneAreItsWeapons) {
  char_record& pc = member(0, 10, 10);
  g_item_defs[7].ability = kClaw;
  pc.items[0].item_type = 7;
  pc.abil_slots[0].num = kSpit;  // ignored for a party member
  pc.abil_slots[3].num = kHeal;
  EXPECT_EQ(get_abil_slot_ability(0, 0), kClaw);
  // There is no weapon in the second hand, which is an ordinary case and logs nothing; the single
  // line checked at the end comes from slot 20.
  EXPECT_EQ(get_abil_slot_ability(1, 0), -1);
  EXPECT_EQ(get_abil_slot_ability(3, 0), kHeal);
  EXPECT_EQ(get_abil_slot_ability(20, 0), -1);
  EXPECT_EQ(log_lines(), std::vector<std::string>{"Abil slot out of range."});
}

}  // namespace
